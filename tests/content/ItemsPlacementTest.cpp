// The items of the real "Game" scene: the components are wired, the preset
// layouts hold real items, a seed places every item at the same place each
// time (and the outline option takes part in the draws), a preset shows its
// layout with its keys, the meat and the painting spot, and Impossible takes
// the vase away and opens the cellar door with its bolt.
#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "ItemsGameFixture.h"
#include "content/house/HouseIndex.h"
#include "escape/EscapeManager.h"
#include "flow/GameControll.h"
#include "platform/anim/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "player/DoorRay.h"
#include "player/ItemNum.h"
#include "player/ItemsManager.h"
#include "player/ItemsSpawnManager.h"
#include "player/MainDoorControll.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::content::test {

namespace {

using game::Id;
using game::ItemsID;

// Two houses built from these settings can differ only through Outline, since the seed stays at
// 4242. ItemsPreset 3 is set on purpose beside RSeed, so a test can show that the seed wins over
// the preset.
std::map<std::string, int> seeded(int outline) {
    return {{"RSeed", 1}, {"Seed", 4242},       {"Vovuvad", 2},    {"ExtraLocks", 1},
            {"Diff", 3},  {"Outline", outline}, {"ItemsPreset", 3}};
}

/// Every item copied into the house, by item and place (rounded to a millimetre).
std::vector<std::tuple<int, int, int, int>> placedItems(Scene& s) {
    std::vector<std::tuple<int, int, int, int>> out;
    auto* im = s.FindObjectOfType<game::ItemsManager>(true);
    std::vector<GameObject*> stack;
    // Only direct children of these roots are examined below, so an item hanging under some other
    // parent, such as a preset layout's place, does not count as copied in.
    if (im->SpanwPos) stack.push_back(im->SpanwPos.get());
    // Copies in drawers lie under their drawer's place.
    for (const auto& p : s.FindObjectOfType<game::ItemsSpawnManager>(true)->All_RandomPos) stack.push_back(p.get());
    for (GameObject* root : stack)
        for (GameObject* c : root->children())
            if (auto* n = c->GetComponent<game::ItemNum>()) {
                // World position, so copies under different parents compare alike. Whole
                // millimetres let tuples be compared with ==: an x of 2.0504 becomes 2050.
                const Vector3 p = c->transform().position();
                out.emplace_back(n->ItemID, int(std::lround(p.x * 1000)), int(std::lround(p.y * 1000)),
                                 int(std::lround(p.z * 1000)));
            }
    // Sorting takes the order of roots and children out of the result, so two lists are equal
    // exactly when they hold the same items at the same places. Duplicates stay, which lets
    // callers count copies by size.
    std::sort(out.begin(), out.end());
    return out;
}

// Walks the reflected fields of the component's type and then of each base type, and returns the
// names of references whose id is zero. Names in allowed are skipped wherever they occur in that
// chain.
std::vector<std::string> emptyReferences(const Component& c, const std::set<std::string>& allowed) {
    std::vector<std::string> out;
    for (const TypeInfo* t = &c.type(); t; t = t->base)
        for (const FieldInfo& f : t->fields) {
            if (allowed.count(f.name)) continue;
            const Value v = f.get(c);
            if (auto r = v.as<RefValue>(); r && !r->id) out.push_back(f.name);
            // A list is taken for a list of references by its first entry. An empty list is not
            // reported, so the caller checks sizes itself where they matter.
            if (auto l = v.as<ValueList>(); l && !l->empty() && l->front().is<RefValue>()) {
                for (const Value& e : *l)
                    if (auto r = e.as<RefValue>(); r && !r->id) {
                        out.push_back(f.name + " (a null entry)");
                        // One report per list is enough: ids 7, 0, 0 give a single entry.
                        break;
                    }
            }
        }
    return out;
}

// The result is "" only when the list is empty, so comparing with "" makes a failed check print
// the offending field names.
std::string joined(const std::vector<std::string>& xs) {
    std::string s;
    for (auto& x : xs) s += x + " ";
    return s;
}

}  // namespace

TEST(ItemsInTheGame, the_item_components_are_wired_to_the_house_and_the_player) {
    // No frame is run, so the references are seen as the scene builder left them, before the
    // placement.
    ItemsGame g({}, false);
    Scene& s = g.scene();
    auto* im = s.FindObjectOfType<game::ItemsManager>(true);
    auto* pick = s.FindObjectOfType<game::PickUp>(true);
    auto* spawn = s.FindObjectOfType<game::ItemsSpawnManager>(true);
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    ASSERT_TRUE(im && pick && spawn && gc);
    // The weapons' controllers and the Remake hunter come with their own parts.
    EXPECT_EQ(
        joined(emptyReferences(*im, {"GrapGunControll", "HandgranatThrow", "TaserGunControll", "ShotGunControll"})),
        "");
    EXPECT_EQ(joined(emptyReferences(*pick, {"AI_RemakeVethra"})), "");
    EXPECT_EQ(joined(emptyReferences(*spawn, {})), "");
    // These lists are indexed by item id, as the shotgun checks below do, so each needs one entry
    // for every id.
    EXPECT_EQ(im->All_Spanw_Obj.size(), size_t(game::kItemCount));
    EXPECT_EQ(im->All_Hand_Obj.size(), size_t(game::kItemCount));
    EXPECT_EQ(im->ItemsName_Eng.size(), size_t(game::kItemCount));
    EXPECT_EQ(im->SpanwPos->name(), "All_SpawnPos");
    EXPECT_EQ(gc->ItemManager.get(), im);
    EXPECT_EQ(gc->PickUp.get(), pick);
    EXPECT_EQ(gc->ItemsSpawnManager.get(), spawn);
    EXPECT_EQ(s.FindObjectOfType<game::DoorRay>(true)->PickUp.get(), pick);
    EXPECT_EQ(&pick->gameObject(), pick->PlayerManager->P_Cam.get()) << "the hand looks where the player looks";
    EXPECT_NE(pick->PaintingPuzzleDoor->GetComponent<game::MainDoorControll>(), nullptr);
    EXPECT_EQ(im->All_Spanw_Obj[size_t(Id(ItemsID::OldShotgun))]->name(), "Shotgun");
    EXPECT_EQ(im->ItemsName_Eng[size_t(Id(ItemsID::OldShotgun))], "Shotgun")
        << "a dropped shotgun keeps the name the day's reset and Vovuvad look for";
}

TEST(ItemsInTheGame, every_place_of_the_preset_layouts_holds_its_real_item) {
    ItemsGame g({}, false);
    Scene& s = g.scene();
    auto* spawn = s.FindObjectOfType<game::ItemsSpawnManager>(true);
    auto& house = s.system<HouseIndex>();
    // The order here must match names below, because index l picks both the layout and the house
    // list it is checked against.
    const std::vector<Ref<GameObject>>* layouts[] = {
        &spawn->P1, &spawn->P2, &spawn->P3, &spawn->P4, &spawn->P5, &spawn->All_SecurityKey, &spawn->All_ExtraKey};
    const char* names[] = {"P1", "P2", "P3", "P4", "P5", "All_SecurityKey", "All_ExtraKey"};
    for (int l = 0; l < 7; ++l) {
        // The house keeps the places under the manager's field name, for example
        // "ItemsSpawnManager.P1". Item i of a layout belongs to place i, so the sizes must agree
        // before the loop indexes both.
        const auto& places = house.list(std::string("ItemsSpawnManager.") + names[l]);
        ASSERT_EQ(layouts[l]->size(), places.size()) << names[l];
        std::set<int> ids;
        for (size_t i = 0; i < places.size(); ++i) {
            GameObject* item = (*layouts[l])[i].get();
            ASSERT_TRUE(item) << names[l] << "[" << i << "]";
            EXPECT_EQ(item->parent(), places[i].get());
            EXPECT_EQ(item->tag(), "Items");
            EXPECT_FALSE(item->activeSelf()) << "hidden until the placement shows its layout";
            ids.insert(item->GetComponent<game::ItemNum>()->ItemID);
        }
        // The set drops repeated ids, so ids 4, 7, 4 at three places would give 2 and fail. The
        // two key lists are exempt from this check.
        if (l < 5) {
            EXPECT_EQ(ids.size(), places.size()) << names[l] << " holds each item once";
        }
    }
}

TEST(ItemsInTheGame, the_same_seed_and_options_give_the_same_house_and_the_outline_takes_part) {
    std::vector<std::tuple<int, int, int, int>> first, again, other;
    {
        // Each game lives in its own block because its destructor clears the shared settings store
        // and input. One that overlapped the next would take the store away from it. The list
        // holds plain numbers and outlives the scene.
        ItemsGame g(seeded(5));
        first = placedItems(g.scene());
    }
    {
        ItemsGame g(seeded(5));
        again = placedItems(g.scene());
    }
    {
        ItemsGame g(seeded(1));
        other = placedItems(g.scene());
    }
    // Every item but the shotgun, the vase, the meat and the two keys is scattered, plus those keys.
    EXPECT_EQ(first.size(), size_t(game::kItemCount - 5 + 2));
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other) << "the random outline colours draw from the placement's generator";
}

TEST(ItemsInTheGame, a_seeded_house_ignores_the_presets_and_lays_no_meat) {
    ItemsGame g(seeded(0));
    Scene& s = g.scene();
    auto* spawn = s.FindObjectOfType<game::ItemsSpawnManager>(true);
    for (const auto* layout : {&spawn->P1, &spawn->P2, &spawn->P3, &spawn->P4, &spawn->P5})
        for (const auto& item : *layout) EXPECT_FALSE(item->activeSelf());
    for (const auto& spot : spawn->Granatbox) EXPECT_FALSE(spot->activeSelf());
    for (const auto& [id, x, y, z] : placedItems(s)) EXPECT_NE(id, Id(ItemsID::Meat));
    int boxes = 0;
    for (const auto& b : spawn->All_RandomBox) boxes += b->activeSelf();
    EXPECT_EQ(boxes, 1) << "one supply box";
    // The placement marks a special place as taken by renaming it, so the name tells whether it
    // was filled.
    for (const auto& p : spawn->All_SPRandomPos) EXPECT_EQ(p->name(), "Used") << "every special place is filled";
}

TEST(ItemsInTheGame, preset_three_shows_its_layout_with_its_keys_the_meat_and_the_chosen_painting) {
    ItemsGame g({{"ItemsPreset", 3}, {"PaintingPreset", 2}, {"Vovuvad", 2}, {"ExtraLocks", 1}});
    Scene& s = g.scene();
    auto* spawn = s.FindObjectOfType<game::ItemsSpawnManager>(true);
    for (const auto& item : spawn->P3) EXPECT_TRUE(item->activeSelf());
    for (const auto* layout : {&spawn->P1, &spawn->P2, &spawn->P4, &spawn->P5})
        for (const auto& item : *layout) EXPECT_FALSE(item->activeSelf());
    // ItemsPreset counts from one, so preset 3 shows the keys at index 2.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(spawn->All_SecurityKey[size_t(i)]->activeSelf(), i == 2) << i;
        EXPECT_EQ(spawn->All_ExtraKey[size_t(i)]->activeSelf(), i == 2) << i;
    }
    // PaintingPreset 2 shows the spot at index 2, with no shift by one as there is for
    // ItemsPreset.
    for (int i = 0; i < int(spawn->Granatbox.size()); ++i)
        EXPECT_EQ(spawn->Granatbox[size_t(i)]->activeSelf(), i == 2) << i;
    auto placed = placedItems(s);
    // Must stop the test on failure, since placed[0] is read next.
    ASSERT_EQ(placed.size(), 1u) << "only the meat is copied in";
    EXPECT_EQ(std::get<0>(placed[0]), Id(ItemsID::Meat));
    bool atMeatPlace = false;
    // The tuple holds rounded millimetres and the place a float in metres, so a small tolerance is
    // needed: 3.2504 gives 3250.4 against 3250, a difference of 0.4.
    for (const auto& p : spawn->AllMeatSpawn)
        atMeatPlace |= std::abs(p->transform().position().x * 1000 - float(std::get<1>(placed[0]))) < 2;
    EXPECT_TRUE(atMeatPlace);
}

TEST(ItemsInTheGame, on_impossible_the_vase_is_gone_and_the_cellar_door_and_its_bolt_are_open) {
    ItemsGame g({{"Diff", 4}});
    Scene& s = g.scene();
    auto* spawn = s.FindObjectOfType<game::ItemsSpawnManager>(true);
    EXPECT_FALSE(spawn->Vas->activeSelf());
    // Looked at right after the first frame, while the opening clip is still running.
    EXPECT_TRUE(spawn->LitenDoorBom->GetComponent<Animation>()->IsPlaying("litenBomOpen"));
    EXPECT_TRUE(spawn->DoorCellar_Locked->GetComponent<game::MainDoorControll>()->Opened);
    EXPECT_TRUE(spawn->ExtraLock_Impossible->activeSelf());
    EXPECT_TRUE(s.FindObjectOfType<game::EscapeManager>(true)->ExtraScrewLock);
    // The door gets its open name only as frames pass, so about a second is played before the name
    // is read.
    g.Run(1);
    EXPECT_EQ(spawn->DoorCellar_Locked->name(), "DoorCellar_Open");
}

TEST(ItemsInTheGame, the_sewers_reset_point_lies_clear_of_the_water_that_sends_items_there) {
    ItemsGame g({}, false);
    Scene& s = g.scene();
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    ASSERT_TRUE(gc->ItemResetPos && gc->ItemResetOutWorldPos);
    const Vector3 at = gc->ItemResetPos->transform().position();
    for (const char* volume : {"ObjectReset", "MonsterTrigger"})
        for (GameObject* v : s.FindAllByName(volume)) {
            auto* box = v->GetComponent<BoxCollider>();
            ASSERT_TRUE(box);
            // The volume's box, and the fall below the point, stay apart.
            const Vector3 local = v->transform().InverseTransformPoint(at);
            // The point is in the volume's own space, so a turned box needs no special case.
            // Height is left out because an item dropped at the point falls. With a width of 4 the
            // half is 2, and the point counts as over within 2.3 of the centre, provided z is
            // within its limit too.
            const Vector3 half = box->size() * 0.5f;
            const bool over = std::abs(local.x - box->center().x) < half.x + 0.3f &&
                              std::abs(local.z - box->center().z) < half.z + 0.3f;
            EXPECT_FALSE(over) << "ItemResetPos lies over " << volume;
        }
}

}  // namespace hh::content::test
