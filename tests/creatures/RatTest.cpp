// The evil rat on the flat floor, with the items it can take: the theft on
// touch and its messages, the squeal that keeps a second touch from
// counting, loose items (only those under "All_SpawnPos", only with its
// mouth empty), the flight that never ends on the player's storey, the drop
// near the flight point, and death, which drops what it carries once.
#include <memory>
#include <set>
#include <string>

#include "NosRatTestSupport.h"
#include "creatures/AI_Rat.h"
#include "hazards/Explosion.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "player/ItemNum.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"

namespace hh::test {

namespace {

using game::AI_Rat;
using game::kItemCount;

// Adds the rat, the item manager and the message line to the flat floor. Hold, TouchPlayer and
// Calm set up one encounter at a time, and the tests then read the rat's flags, the player's hand
// and the items lying under All_SpawnPos.
class Rat : public NosRatScene {
protected:
    void SetUp() override {
        NosRatScene::SetUp();
        // The base fixture has already made this object, so the item manager joins the controller
        // and the helper on it.
        GameObject* root = scene->Find("GameControll");
        items = root->AddComponent<game::ItemsManager>();
        items->GameControll = gc;
        // Dropped items become children of this object, which is where CopiesOf counts them.
        spawned = Point("All_SpawnPos", {});
        items->SpanwPos = spawned;
        GameObject* templates = Point("Templates", {0, -30, 0});
        // The templates hang under an inactive parent, so they take no part in the scene
        // themselves.
        templates->SetActive(false);
        // The item number is the index into each of these lists, so names, templates and hand
        // objects must be filled in the same order and to the same length.
        for (int i = 0; i < kItemCount; ++i) {
            items->ItemsName_Eng.push_back("Item" + std::to_string(i));
            items->ItemsName_CH.push_back("物品" + std::to_string(i));
            items->ItemsName_JP.push_back("アイテム" + std::to_string(i));
            items->All_Spanw_Obj.push_back(Item(i, "Template" + std::to_string(i), templates));
            GameObject* hand = Point("Hand" + std::to_string(i), {}, player);
            hand->SetActive(false);
            items->All_Hand_Obj.push_back(hand);
        }

        GameObject* pickObj = Point("PickUp", {});
        pick = pickObj->AddComponent<game::PickUp>();
        pick->setEnabled(false);  // only its message line
        pick->Drop_Button = Point("Drop", {});
        GameObject* line = Point("UI_RatText", {});
        ratText = line->AddComponent<Text>();
        // The tests read the text straight from the component, so the line may stay hidden.
        line->SetActive(false);
        pick->UI_RatText = line;
        items->PickUp = pick;

        GameObject* r = Point("Rat", {0, 0, 8});
        agent = r->AddComponent<NavMeshAgent>();
        agent->radius = 0.25f;
        box = r->AddComponent<BoxCollider>();
        box->setSize({0.3f, 0.3f, 0.7f});
        box->setCenter({0, 0.17f, 0});
        // Kinematic, so that the agent and not the physics moves the rat.
        r->AddComponent<Rigidbody>()->setIsKinematic(true);
        clips = r->AddComponent<Animation>();
        clips->playAutomatically = false;
        for (const char* c : {"Idle2", "Ratrun"}) clips->AddClip(std::make_shared<AnimationClip>(c, 0.5f, WrapMode::Loop));
        // ClampForever holds the last pose, so a death clip of 0.5 s still counts as playing when
        // the test looks after a full second.
        for (const char* c : {"Die", "Die2"}) clips->AddClip(std::make_shared<AnimationClip>(c, 0.5f, WrapMode::ClampForever));
        squeal = r->AddComponent<AudioSource>();
        // Half a second long. The tests rely on that length, since a touch has no effect while it
        // sounds.
        squeal->clip = Synth::Clip("RatSqueal", Synth::Sine(0.5f, 3000, 0.5f));
        GameObject* touch = Point("RatTrigger", {0, 0.2f, 0}, r);
        auto* sphere = touch->AddComponent<SphereCollider>();
        // TouchPlayer leaves the rat 0.5 m from the player, whose capsule has a radius of 0.3.
        // Together with 0.45 that makes 0.75, so the two overlap.
        sphere->setRadius(0.45f);
        sphere->setIsTrigger(true);
        GameObject* mouth = Point("RatMouth", {0, 0.15f, 0.35f}, r);

        rat = r->AddComponent<AI_Rat>();
        rat->PlayerManager = pm;
        rat->DropPos = Point("DropPos", {0, 0.3f, 0.4f}, r);
        // One object in the mouth for each item number, hidden until the rat carries that item.
        for (int i = 0; i < kItemCount; ++i) {
            GameObject* m = Point("Mouth" + std::to_string(i), {}, mouth);
            m->SetActive(false);
            rat->All_RatObj.push_back(m);
        }
        rat->GameControll = gc;
        rat->PickUp = pick;
        rat->ItemsManager = items;
        rat->AI = agent;
        rat->PlayerLastPos = lastPos;
        // Its one wander point lies far from where the tests put it, so it never drops on the way there.
        rat->AllSearchPos = {Point("RatSearch0", {-12, 0, 8})};
        // The cellar points lie at y = -3, the ground floor at 0 and the first floor at 3, so the
        // height of a goal tells its storey. The flee test depends on that.
        rat->AllCellarPos = {Point("Cellar0", {-9, -3, 9}), Point("Cellar1", {-9, -3, -9})};
        rat->AllFloor1Pos = {Point("Floor1_0", {9, 0, 9}), Point("Floor1_1", {9, 0, -9})};
        rat->AllFloor2Pos = {Point("Floor2_0", {0, 3, 9}), Point("Floor2_1", {0, 3, -9})};
        Step();
    }

    /// A world item of number `id`: a body with a box, its item number and its landing trigger.
    GameObject* Item(int id, const std::string& name, GameObject* parent, Vector3 at = {}) {
        GameObject* o = Point(name, at, parent);
        o->setTag("Items");
        o->AddComponent<BoxCollider>()->setSize({0.2f, 0.1f, 0.2f});
        // Kinematic, so the item stays where the test lays it.
        o->AddComponent<Rigidbody>()->setIsKinematic(true);
        o->AddComponent<game::ItemNum>()->ItemID = id;
        Point("Trigger", {}, o)->SetActive(false);
        return o;
    }
    void Hold(int id) {
        // Clears the earlier item first, so that one item at most is held. A negative number stops
        // there and leaves the hands empty.
        items->All_Item_Bool.assign(kItemCount, false);
        if (id < 0) return;
        items->All_Item_Bool[size_t(id)] = true;
        items->All_Hand_Obj[size_t(id)]->SetActive(true);
    }
    /// The rat set down beside the player; the touch arrives in the next physics step.
    void TouchPlayer() {
        // The player's origin is 1 m above the floor, so -1 sets the rat on the ground: for a
        // player at (0, 1, -8) it lands at (0, 0, -7.5).
        agent->Warp(player->transform().position() + Vector3{0, -1, 0.5f});
        Run(0.1);
    }
    /// The rat far from the player, calm and empty-mouthed, its squeal over.
    void Calm() {
        // The rat leaves first and a few frames pass, so that the next TouchPlayer is a new
        // contact. Stopping the squeal before that lets the new touch count, and a new wander goal
        // replaces the flight.
        agent->Warp({0, 0, 8});
        Run(0.05);  // a physics step or two: the touch ends
        squeal->Stop();
        rat->Afraid = rat->HaveItem = false;
        for (const auto& m : rat->All_RatObj) m->SetActive(false);
        rat->NextNavPos();
    }
    // Copies already marked for destruction are left out, as are children without an item number.
    int CopiesOf(int id) const {
        int n = 0;
        for (GameObject* c : spawned->children())
            if (!c->destroyPending() && c->GetComponent<game::ItemNum>() && c->GetComponent<game::ItemNum>()->ItemID == id) ++n;
        return n;
    }

    game::ItemsManager* items = nullptr;
    game::PickUp* pick = nullptr;
    Text* ratText = nullptr;
    GameObject* spawned = nullptr;
    AI_Rat* rat = nullptr;
    NavMeshAgent* agent = nullptr;
    BoxCollider* box = nullptr;
    Animation* clips = nullptr;
    AudioSource* squeal = nullptr;
};

}  // namespace

TEST_F(Rat, touching_the_player_it_takes_the_item_in_hand_says_so_in_their_language_squeals_and_flees) {
    // The fourth row uses a language without a message, the fifth a player with nothing to steal.
    // A held number of -1 means empty hands.
    struct Case {
        const char* name;
        int held, lan;
        const char* message;
    } cases[] = {
        {"English", 3, 0, "Evil Rat stole your Item3"},
        {"Chinese", 7, 1, "邪恶老鼠抢走了你的 物品7"},
        {"Japanese", 12, 2, "悪いネズミが君のを盗んだんだ ... アイテム12"},
        {"another language: no message, the theft all the same", 5, 4, ""},
        {"empty hands: shaken and heard, nothing taken", -1, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calm();
        Settings::SetInt("Lan", c.lan);
        // Emptied so that the rows expecting no message do not see the one from the row before.
        ratText->text.clear();
        // Switched on first, since only then can the theft be seen to switch it off.
        pick->Drop_Button->SetActive(true);
        Hold(c.held);
        // Removes the noise marker of the row before, so that the one found below comes from this
        // touch.
        if (GameObject* marker = scene->Find("VethraHear")) scene->Destroy(marker);
        // The play count keeps growing over the rows, so each row checks for one more than before.
        const int squeals = AudioSource::PlayCount("RatSqueal");
        TouchPlayer();

        EXPECT_EQ(AudioSource::PlayCount("RatSqueal"), squeals + 1);
        EXPECT_NE(scene->Find("VethraHear"), nullptr) << "Vethra hears the rat";
        EXPECT_TRUE(rat->Afraid);
        EXPECT_EQ(ratText->text, c.message);
        // Holds for all rows: the item is either stolen or was not there to begin with.
        EXPECT_EQ(items->HandItem(), -1);
        if (c.held < 0) {
            // With nothing taken, the rat still flees and squeals, but the drop button stays as it
            // was.
            EXPECT_FALSE(rat->HaveItem);
            EXPECT_TRUE(pick->Drop_Button->activeSelf());
            continue;
        }
        EXPECT_TRUE(rat->HaveItem);
        EXPECT_EQ(rat->ItemID, c.held);
        EXPECT_FALSE(items->All_Hand_Obj[size_t(c.held)]->activeSelf());
        EXPECT_TRUE(rat->All_RatObj[size_t(c.held)]->activeSelf());
        EXPECT_FALSE(pick->Drop_Button->activeSelf());
    }
}

TEST_F(Rat, a_touch_while_its_squeal_still_sounds_does_nothing) {
    Hold(-1);
    TouchPlayer();
    ASSERT_TRUE(rat->Afraid);
    // Back at the player's side at once, with the pliers in hand now.
    agent->Warp({0, 0, 8});
    // Ends the first contact, so that the next one is a new touch. By the end of it about 0.25 s
    // have passed since the first, and the squeal of 0.5 s is still sounding.
    Run(0.05);
    Hold(1);
    TouchPlayer();
    EXPECT_FALSE(rat->HaveItem);
    EXPECT_EQ(AudioSource::PlayCount("RatSqueal"), 1);
    EXPECT_EQ(items->HandItem(), 1);

    // Together with the time already gone, this takes the clock well past the end of the squeal.
    Run(0.5);  // the squeal ends
    // Away and back once more: the rat is still beside the player, and a contact that merely goes
    // on would not be a new touch.
    agent->Warp({0, 0, 8});
    Run(0.05);
    TouchPlayer();
    EXPECT_TRUE(rat->HaveItem);
    EXPECT_EQ(AudioSource::PlayCount("RatSqueal"), 2);
}

TEST_F(Rat, it_flees_to_a_storey_the_player_is_not_on) {
    // No storey flag at all stands for the attic. From there and from the first floor, the cellar
    // alone is expected, while the other two rows allow two storeys each.
    struct Case {
        const char* name;
        bool cellar, floor1, floor2;
        std::set<float> storeys;  // the heights of the points it may run to
    } cases[] = {
        {"player in the cellar", true, false, false, {0, 3}},
        {"player on the ground floor", false, true, false, {3, -3}},
        {"player on the first floor", false, false, true, {-3}},
        {"player in the attic", false, false, false, {-3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gc->OnCellar = c.cellar;
        gc->OnFloor1 = c.floor1;
        gc->OnFloor2 = c.floor2;
        std::set<float> seen;
        // The storey is a random pick, so one call would prove little. Forty make it very unlikely
        // that an allowed storey is missed, and the fixed seed keeps the outcome the same from run
        // to run.
        for (int i = 0; i < 40; ++i) {
            // Cleared before each call, so that the check below proves this call set it.
            rat->Afraid = false;
            rat->Flee();
            EXPECT_TRUE(rat->Afraid);
            // The height is enough to tell the storeys apart, and the set drops repeats.
            seen.insert(rat->Goal().y);
        }
        EXPECT_EQ(seen, c.storeys) << "every storey but the player's, each of them some of the time";
    }
}

TEST_F(Rat, it_takes_loose_items_from_the_floor_only_with_an_empty_mouth) {
    struct Case {
        const char* name;
        bool carrying, underSpawnPos;
        bool takes;
    } cases[] = {
        {"a loose item, mouth empty", false, true, true},
        {"a loose item while it carries one", true, true, false},
        {"an item of the house's own furniture", false, false, false},
    };
    Settings::SetInt("Lan", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Calm();
        ratText->text.clear();
        // Set by hand instead of through a theft, which would also start a squeal and a flight.
        if (c.carrying) {
            rat->HaveItem = true;
            rat->ItemID = 2;
        }
        // The parent is what sets the first row apart from the third: the same item at the same
        // spot, once under All_SpawnPos and once under a shelf.
        GameObject* parent = c.underSpawnPos ? spawned : Point("Shelf", {});
        // The reference reads as null once the item is destroyed, which is how the test sees that
        // it has left the floor.
        const Ref<GameObject> loose = Item(6, "SparkPlug", parent, {3, 0.05f, 8});
        Step();
        // Sets the rat down 0.2 m from the item, well inside the touch sphere of 0.45.
        agent->Warp({3, 0, 7.8f});
        Run(0.1);
        EXPECT_EQ(loose.get() == nullptr, c.takes) << "the item taken leaves the floor";
        EXPECT_EQ(rat->Afraid, c.takes);
        EXPECT_EQ(rat->ItemID, c.takes ? 6 : c.carrying ? 2 : rat->ItemID);
        if (c.takes) {
            EXPECT_TRUE(rat->All_RatObj[6]->activeSelf());
            EXPECT_EQ(ratText->text, "Evil Rat pick up your Item6");
        }
        // An item left lying would still be there for the next row's rat, so it is removed, and
        // the step below lets that take effect.
        if (GameObject* left = loose.get()) scene->Destroy(left);
        Step();
    }
}

TEST_F(Rat, near_its_flight_point_it_drops_what_it_carries_where_it_cannot_pick_it_straight_up) {
    gc->OnCellar = true;  // the flight points on the ground floor are the only ones on the mesh here
    // With the player in the cellar the rat may choose either upper storey. Giving both the same
    // points makes the goal reachable whichever it picks.
    rat->AllFloor2Pos = rat->AllFloor1Pos;
    Hold(4);
    TouchPlayer();
    ASSERT_TRUE(rat->HaveItem);
    // Read before the run, because the rat may choose another goal once it has dropped the item.
    const Vector3 goal = rat->Goal();
    EXPECT_GT(RunUntil([&] { return !rat->HaveItem; }, 10), 0);
    // The extra half metre allows for the way the rat still covers around the drop.
    EXPECT_LT((rat->transform().position() - goal).magnitude(), AI_Rat::kDropReach + 0.5f);
    EXPECT_EQ(CopiesOf(4), 1);
    EXPECT_FALSE(rat->All_RatObj[4]->activeSelf());
    // Long enough for the rat to stand and move off. An empty mouth and still one copy afterwards
    // show that it did not take its own item back.
    Run(6);  // it stands over the item, then wanders off
    EXPECT_FALSE(rat->HaveItem);
    EXPECT_EQ(CopiesOf(4), 1);
}

// The same rat with the floor cut in two. Level is called from the base SetUp before the bake, so
// the mesh comes out as two halves with no path between them.
class RatBehindDoor : public Rat {
protected:
    /// A wall across the whole floor at z = 0: the far half is out of reach on foot.
    void Level() override {
        // Centred at half its height of 3, so it stands on the floor, and as wide as the floor's
        // 30 m, so there is no way round the ends.
        GameObject* wall = Point("Wall", {0, 1.5f, 0});
        wall->AddComponent<BoxCollider>()->setSize({30, 3, 0.2f});
    }
};

TEST_F(RatBehindDoor, a_closed_way_to_its_flight_point_it_slips_through_and_drops_there) {
    gc->OnCellar = true;
    // Both storeys lead to one point at z = 9, while the touch happens near z = -8, so whichever
    // is picked lies behind the wall.
    rat->AllFloor1Pos = rat->AllFloor2Pos = {Point("BeyondTheDoor", {6, 0, 9})};
    Hold(4);
    TouchPlayer();
    ASSERT_TRUE(rat->HaveItem);
    EXPECT_GT(RunUntil([&] { return !rat->HaveItem; }, 8), 0);
    // The wall is 0.2 thick around z = 0, so a rat beyond 0.5 is clear of it and not stuck inside.
    EXPECT_GT(rat->transform().position().z, 0.5f) << "it came out on the far side";
    EXPECT_LT((rat->transform().position() - rat->Goal()).magnitude(), AI_Rat::kDropReach);
    EXPECT_EQ(CopiesOf(4), 1);
}

TEST_F(Rat, killed_it_drops_what_it_carries_once_and_stays_dead) {
    enum class Death { Shot, Dart, Blast };
    struct Case {
        const char* name;
        Death death;
        const char* clip;
    } cases[] = {{"shot", Death::Shot, "Die"}, {"struck by a dart", Death::Dart, "Die2"}, {"in a blast", Death::Blast, "Die"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Compares addresses to recognise the first row, which uses the scene the framework has
        // already set up. The later rows need a new one, since a dead rat stays dead.
        if (&c != cases) {  // a fresh house for each death
            TearDown();
            SetUp();
        }
        Hold(9);
        TouchPlayer();
        ASSERT_TRUE(rat->HaveItem);
        // Gives the rat time to get under way, so that it dies in flight with the item in its
        // mouth.
        Run(0.3);
        if (c.death == Death::Blast) {
            // Small enough to leave the player a metre away alone.
            GameObject* blast = Point("Explosion", rat->transform().position() + Vector3{0, 0.2f, 0});
            auto* volume = blast->AddComponent<SphereCollider>();
            volume->setRadius(0.4f);
            volume->setIsTrigger(true);
            blast->AddComponent<game::Explosion>();
        } else {
            // The shot and the dart differ here just in the clip passed in; the blast goes through
            // a real Explosion volume set on the rat.
            rat->Killed(c.clip);
        }
        // Twice the length of a death clip, so a second drop during or after it would show in the
        // count.
        Run(1);
        EXPECT_TRUE(rat->Die);
        EXPECT_FALSE(rat->HaveItem);
        EXPECT_EQ(CopiesOf(9), 1);
        EXPECT_FALSE(agent->enabled());
        EXPECT_FALSE(box->enabled());
        EXPECT_TRUE(clips->IsPlaying(c.clip));

        // Dead, it touches nobody.
        squeal->Stop();
        Hold(1);
        // Death switched the agent off, and the warp in TouchPlayer needs it on. Only the rat's
        // own dead state is then left to stop a theft.
        agent->setEnabled(true);
        TouchPlayer();
        // The player still holds the new item and no further copy has appeared, so the touch had
        // no effect.
        EXPECT_EQ(items->HandItem(), 1);
        EXPECT_EQ(CopiesOf(9), 1);
    }
}

}  // namespace hh::test
