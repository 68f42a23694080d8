// The items fixture with the escapes attached as the game attaches them: the
// "Gas" and "StartButton" controls, both fuel fillers on the player's view,
// the boat's start zone beside the player and the game-over films; an empty
// "End" scene to load.
#pragma once

#include "../player/ItemsTestSupport.h"
#include "escape/EscapeManager.h"
#include "escape/FillGasline.h"
#include "escape/FillGasline2.h"
#include "escape/GameOver.h"
#include "escape/StartBoatTrigger.h"

namespace hh::test {

class EscapeScene : public ItemsScene {
protected:
    void Extend(Scene& s) override;
    void SetUp() override;
    void TearDown() override;

    /// Sets every requirement of the three routes.
    void CompleteAll();
    bool Shown(const std::string& name);

    game::FillGasline* boatFill = nullptr;
    game::FillGasline2* heliFill = nullptr;
    game::StartBoatTrigger* boatStart = nullptr;
    game::GameOver* gameOver = nullptr;
};

}  // namespace hh::test
