// The film after the fifth capture: the house is left behind and one of four
// short scenes plays, chosen at random (the torture tub, the water monster,
// the baby, the electricity; with the Remake Vethra only the first two, which
// have her in them). The game only sets each film going; its clips carry the
// rest and their events fade out and return to the menu.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace hh {
class Animation;
}

namespace hh::game {

class GameControll;

class GameOver : public Component {
    HH_COMPONENT(GameOver)
public:
    std::vector<Ref<GameObject>> All_Vethra, All_RemakeVethra;
    /// The sparks of the electricity film.
    Ref<GameObject> Elec;
    /// The baby's clip player in the baby film.
    Ref<Animation> BabyAnima;
    Ref<hh::game::GameControll> GameControll;
    /// Hidden when a film starts.
    std::vector<Ref<GameObject>> DisableObj;
    std::vector<Ref<GameObject>> All_Weapon_Vethra, All_Weapon_Vovuvad;
    Ref<GameObject> BGM;
    Ref<GameObject> Player;
    /// The four film roots.
    std::vector<Ref<GameObject>> All_GameOver;
    /// Its parent holds the torture tub of film 0.
    Ref<GameObject> TortyrTub;
    /// Set by the day cycle after the fifth day.
    bool StartGameOver = false;
    /// A film is playing.
    bool IsOver = false;
    /// The film chosen, -1 before.
    int Film = -1;

    void Update() override;

    Routine Start1();
    Routine Start2();
    Routine Start3();
    Routine Start4();

private:
    void choose();
    GameObject* filmRoot(int n) const;
};

}  // namespace hh::game
