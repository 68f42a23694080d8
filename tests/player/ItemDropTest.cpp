// An item landing: on a wooden floor it is a noise Vethra runs to, on tiles
// and outdoor earth only a sound, a mat silences it, and an item that falls
// out of the house or into the water comes back at its reset point with a
// message. Then the languages of every message the hand shows.
#include "ItemsTestSupport.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "player/ItemDrop.h"
#include "player/ItemNum.h"

namespace hh::test {
namespace {

using game::Id;
using game::ItemsID;

// One kind of ground and what is expected of it. The noise is the marker for Vethra and the sound
// is what the player hears; they are separate because some grounds give a sound without a marker.
struct Ground {
    const char* name;
    const char* tag;
    bool trigger;
    bool noise;
    bool sound;
};
// Lets GoogleTest name the failing case by its ground instead of printing the raw bytes of the
// struct.
void PrintTo(const Ground& g, std::ostream* os) { *os << g.name << " tagged \"" << g.tag << "\""; }

class Drops : public ItemsScene {
protected:
    /// Drops a wrench onto a slab of the given ground away from the fixture's floor.
    GameObject* DropOnto(const Ground& g) {
        GameObject* slab = scene->CreateObject(g.name);
        slab->transform().setPosition({30, 0, 0});
        if (*g.tag) slab->setTag(g.tag);
        // A trigger ground gets the layer that the hiding scene uses for its volumes; a solid slab
        // stays on layer 0.
        slab->setLayer(g.trigger ? 2 : 0);
        auto* box = slab->AddComponent<BoxCollider>();
        box->setSize({4, 0.2f, 4});
        box->setIsTrigger(g.trigger);
        GameObject* above = scene->CreateObject("Above");
        // The slab's top is at 0.1, so the item falls not quite 0.9 m, which takes less than half
        // a second. The run of 1.2 s also covers the time it needs to settle.
        above->transform().setPosition({30, 1, 0});
        GameObject* wrench = im->SpawnObj(Id(ItemsID::Wrench), above, true).get();
        // Forgets sounds made up to the spawning, so the counts that the tests read belong to the
        // landing.
        AudioSource::ResetPlayCounts();
        Run(1.2);
        return wrench;
    }
};

class Landing : public Drops, public ::testing::WithParamInterface<Ground> {};

TEST_P(Landing, a_landing_is_heard_by_the_ground_it_lands_on) {
    const Ground g = GetParam();
    GameObject* wrench = DropOnto(g);
    ASSERT_TRUE(wrench);
    EXPECT_EQ(scene->FindAllByName("VethraHear").size(), g.noise ? 1u : 0u) << g.name << " " << g.tag;
    // Asks only whether it sounded, as the number of plays does not matter here. The marker above
    // is counted exactly: one or none.
    EXPECT_EQ(AudioSource::PlayCount("ItemDrop_Metal") > 0, g.sound) << g.name << " " << g.tag;
    if (g.noise) {
        EXPECT_LT((scene->FindAllByName("VethraHear")[0]->transform().position() - wrench->transform().position())
                      .magnitude(),
                  0.5f)
            << "the noise is where the item lies";
    }
}

// The last two values of each row are the expected noise and sound. "Matta" carries the same tag
// as "Floor_Hall" and is still silent, so the name of the mat has to win over the tag.
INSTANTIATE_TEST_SUITE_P(Grounds, Landing,
                         ::testing::Values(Ground{"Floor_Hall", "golv", false, true, true},
                                           Ground{"Floor_Kitchen", "glov2", false, false, true},
                                           Ground{"Backyard", "Dirty", false, false, true},
                                           Ground{"Shelf", "", false, false, false},
                                           Ground{"Matta", "golv", false, false, false}));

// The wrench is the same object on both landings. The second is on a floor that would normally
// give a sound and a marker, so the silence must stay with the item and not with the mat.
TEST_F(Drops, a_mat_silences_the_item_for_good) {
    GameObject* wrench = DropOnto({"Matta", "", false, false, false});
    wrench->transform().setPosition({0, 1, 0});  // over the fixture's wooden floor
    Run(1.2);
    EXPECT_EQ(AudioSource::PlayCount("ItemDrop_Metal"), 0);
    EXPECT_TRUE(scene->FindAllByName("VethraHear").empty());
}

// The volume the item falls into, the object where it must reappear, and the exact message shown.
struct Reset {
    const char* volume;
    const char* point;
    const char* message;
};
void PrintTo(const Reset& r, std::ostream* os) { *os << r.volume; }
class ResetVolume : public Drops, public ::testing::WithParamInterface<Reset> {};

TEST_P(ResetVolume, an_item_that_leaves_the_house_comes_back_at_its_point_with_a_message) {
    const Reset r = GetParam();
    // The slab is a trigger here, so the item passes into it instead of landing on it, and the
    // entry is what sends it back.
    GameObject* wrench = DropOnto({r.volume, "", true, false, false});
    const Vector3 at = scene->Find(r.point)->transform().position();
    const Vector3 now = wrench->transform().position();
    // Height is left out on purpose: by now the item has dropped from the point to the floor below
    // it, so just the horizontal distance says where it came back.
    EXPECT_LT(std::hypot(now.x - at.x, now.z - at.z), 0.3f) << "it came back at " << r.point;
    EXPECT_EQ(Message(), r.message);
    EXPECT_GT(scene->FindAllByName("VethraHear").size(), 0u) << "and fell on the wooden floor there";
}

// Two of the volumes share a point and a message, while "ResetFloor" has its own of each. A mix-up
// between the two kinds is therefore seen in both the place and the text.
INSTANTIATE_TEST_SUITE_P(
    Volumes, ResetVolume,
    ::testing::Values(Reset{"ResetFloor", "ItemResetOutWorldPos", "Wrench was out map, its will spawn on cellar."},
                      Reset{"ObjectReset", "ItemResetPos", "Wrench was washed into the sewer."},
                      Reset{"MonsterTrigger", "ItemResetPos", "Wrench was washed into the sewer."}));

// With "Lan" 2 from the start every message the hand shows is Japanese.
class Japanese : public ItemsScene {
protected:
    void Extend(Scene& s) override {
        // Must come before the items are attached, so that the language is already set when they
        // are wired.
        Settings::SetInt("Lan", 2);
        ItemsScene::Extend(s);
    }
};

// Goes through the messages in turn, first those that appear in play and then those asked for
// directly. The font index is checked too, because the text needs the font that belongs to
// language 2.
TEST_F(Japanese, every_message_of_the_hand_is_japanese) {
    GameObject* wrench = ItemAhead(Id(ItemsID::Wrench));
    Rest(0.1);
    EXPECT_EQ(wrench->name(), "レンチ") << "an item takes its Japanese name";
    EXPECT_EQ(pick->UI_Text->GetComponent<Text>()->text, "レンチ");
    EXPECT_EQ(pick->UI_Text->GetComponent<Text>()->font, 2);
    // Removed so that it does not lie in front of the hand when the next target is set ahead. The
    // safe is removed for the same reason.
    scene->Destroy(wrench);

    GameObject* safe = TargetAhead("SafeDoor");
    TapHand();
    EXPECT_EQ(Message(), "金庫の鍵が必要だ");
    scene->Destroy(safe);
    EXPECT_EQ(pick->UI_NeedText->GetComponent<Text>()->font, 2);

    GameObject* manual = ItemAhead(game::kHelicopterManualItem, 1.2f);
    Rest(0.1);
    EXPECT_EQ(manual->name(), "ヘリコプターマニュアル");
    TapHand();
    EXPECT_EQ(Message(), "今、あなたは安全にヘリコプターを操縦できます");

    Hold(Id(ItemsID::Wrench));
    // Stands the player close to the wall with the wrench in hand, so that the drop is refused.
    // The expected text says that it cannot be thrown away towards a wall.
    pm->transform().setPosition({-3, 0.5f, 3.1f});
    Run(0.1);
    Rest(0.05);
    TapButton("Drop");
    EXPECT_EQ(Message(), "壁に向かってそれを捨てることはできない");

    pick->TextShow(Id(ItemsID::CellarKey));
    EXPECT_EQ(Message(), "地下室の鍵が必要だ");
    // These last two take the language as an argument and are compared as plain strings, without
    // an item being washed away or a gun being full.
    EXPECT_EQ(game::ItemDrop::WashedText("レンチ", 2), "レンチ下水に流された.");
    EXPECT_EQ(pick->AmmoFullText(2), "この銃の弾薬はすでに満タンです。");
}

}  // namespace
}  // namespace hh::test
