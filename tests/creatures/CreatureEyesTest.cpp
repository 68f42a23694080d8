// The rat's and the monster's eyes: each writes its own creature's sighting
// every frame, and neither sees a player under a bed or in a hiding place.
#include "creatures/AI_NosMonster.h"
#include "creatures/AI_Rat.h"
#include "hunters/SensesTestSupport.h"

namespace hh::test {

namespace {

class CreatureEyes : public SensesScene {
protected:
    void SetUp() override {
        SensesScene::SetUp();
        eye->isVethra = false;  // the hunter's eye of the room stays shut
        rat = scene->CreateObject("Rat")->AddComponent<game::AI_Rat>();
        rat->setEnabled(false);
        nos = scene->CreateObject("Nosferatu")->AddComponent<game::AI_NosMonster>();
        nos->setEnabled(false);
        ratEye = Eye("RatEye", &game::All_CamSeePlayer::isRat);
        ratEye->AI_Rat = rat;
        nosEye = Eye("NosCam", &game::All_CamSeePlayer::IsMonster);
        nosEye->AI_NosMonster = nos;
    }
    game::AI_Rat* rat = nullptr;
    game::AI_NosMonster* nos = nullptr;
    game::All_CamSeePlayer* ratEye = nullptr;
    game::All_CamSeePlayer* nosEye = nullptr;
};

}  // namespace

TEST_F(CreatureEyes, each_eye_writes_its_own_creatures_sight_and_a_hidden_player_is_never_seen) {
    struct Case {
        const char* name;
        float ahead;
        bool bed, hide, closet;
        bool seen;
    } cases[] = {{"in view", 5, false, false, false, true},
                 {"behind the eyes", -5, false, false, false, false},
                 {"under a bed", 5, true, false, false, false},
                 {"in a hiding place", 5, false, true, false, false},
                 {"in a closet with its door open", 5, false, false, true, true},
                 {"in view again", 5, false, false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerAhead(c.ahead);
        player->HideOnBed = c.bed;
        player->PlayerHide = c.hide;
        player->HideOnCloset = c.closet;
        Step();
        EXPECT_EQ(rat->SeePlayer, c.seen);
        EXPECT_EQ(nos->SeePlayer, c.seen);
        EXPECT_FALSE(vethra->SeePlayer);
    }
}

}  // namespace hh::test
