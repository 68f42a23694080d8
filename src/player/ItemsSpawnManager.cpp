/*
 * Prepares the scene in a fixed order: difficulty props first, then either a hand-made layout or a
 * seeded scatter, chosen by RSeed. The layout route mostly switches on objects already in the
 * scene, while the seeded route copies templates to drawn places through ItemsManager. Seeded
 * results depend on the number and order of random draws, rejected ones included. A place is
 * marked as taken by renaming its object, and AllItem marks the items already dealt with.
 */
#include "player/ItemsSpawnManager.h"

#include <algorithm>

#include "escape/EscapeManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/core/Random.h"
#include "platform/core/ReflectionRef.h"
#include "platform/store/SettingsStore.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"

namespace hh::game {

HH_REFLECT(ItemsSpawnManager) {
    HH_FIELD(Vas);
    HH_FIELD(DoorCellar_Locked);
    HH_FIELD(LitenDoorBom);
    HH_FIELD(ExtraLock_Impossible);
    HH_FIELD(ExtraLock_Extreme);
    HH_FIELD(ExtraLock_Hard);
    HH_FIELD(All_RandomBox);
    HH_FIELD(GameControll);
    HH_FIELD(EscapeManager);
    HH_FIELD(ItemsManager);
    HH_FIELD(AllItem);
    HH_FIELD(All_SPRandomPos);
    HH_FIELD(All_RandomPos);
    HH_FIELD(NormalSpanwItem);
    HH_FIELD(SpawnSecurity);
    HH_FIELD(All_RandomSpawnSecurityPos);
    HH_FIELD(ExtraLockKey);
    HH_FIELD(All_RandomSpawnExtraLockKeyPos);
    HH_FIELD(ShotGun);
    HH_FIELD(Lighter);
    HH_FIELD(NormalStaff);
    HH_FIELD(ExtremeStuff);
    HH_FIELD(Granatbox);
    HH_FIELD(AllMeatSpawn);
    HH_FIELD(P1);
    HH_FIELD(P2);
    HH_FIELD(P3);
    HH_FIELD(P4);
    HH_FIELD(P5);
    HH_FIELD(All_SecurityKey);
    HH_FIELD(All_ExtraKey);
    HH_FIELD(Preset);
    HH_OP(SpanwMeat);
    HH_OP(SpawnWithPreset);
    HH_OP(SpawnWithSeed);
}

namespace {

constexpr int kImpossible = 4;
constexpr int kVovuvadShotgun = 1, kVovuvadAbsent = 2;

int setting(const char* key) {
    return Settings::GetInt(key);
}
bool extraLocks() {
    return setting("ExtraLocks") == 1;
}

void setActive(const Ref<GameObject>& r, bool on) {
    if (GameObject* o = r.get()) o->SetActive(on);
}

void showEntry(const std::vector<Ref<GameObject>>& list, int i) {
    if (i >= 0 && i < int(list.size())) setActive(list[size_t(i)], true);
}

void play(const Ref<GameObject>& r, const char* clip) {
    GameObject* o = r.get();
    if (auto* a = o ? o->GetComponent<Animation>() : nullptr) a->Play(clip);
}

// An empty reference counts as used, so a place that passes this test can be dereferenced. The
// mark sits on the object's name, not in a list: a place shared by two lists is taken in both at
// once.
bool used(const Ref<GameObject>& place) {
    return !place || place->name() == "Used";
}

bool anyFree(const std::vector<Ref<GameObject>>& places) {
    return std::any_of(places.begin(), places.end(), [](const Ref<GameObject>& p) { return !used(p); });
}

}  // namespace

void ItemsSpawnManager::Awake() {
    setActive(Lighter, setting("Stylizer") == 1 && setting("Dithering") != 0);
}

void ItemsSpawnManager::Start() {
    difficultyExtras();
    if (Tavik_Helper::GetVovuvadType() == kVovuvadShotgun) {
        setActive(ShotGun, false);
        if (hh::game::ItemsManager* im = ItemsManager.get()) {
            // For this type the game starts with two shells loaded; indicators 0 and 2 are lit,
            // and entry 1 is not touched here.
            im->GunAmmo = 2;
            showEntry(im->GunAmmoTex, 0);
            showEntry(im->GunAmmoTex, 2);
        }
    }
    if (setting("RSeed") != 0) {
        SpawnWithSeed();
        return;
    }
    Preset = setting("ItemsPreset");
    SpawnWithPreset();
}

void ItemsSpawnManager::difficultyExtras() {
    const int diff = setting("Diff");
    if (diff == kImpossible) {
        setActive(Vas, false);
        play(DoorCellar_Locked, "HouseDoorOpen_0");
        play(LitenDoorBom, "litenBomOpen");
    }
    // With ExtraLocks off, Diff 2 shows the Hard lock, 3 adds Extreme and 4 adds Impossible. With
    // ExtraLocks at 1, Hard and Extreme show at any Diff, but Impossible still needs 4.
    setActive(ExtraLock_Impossible, diff == kImpossible);
    setActive(ExtraLock_Extreme, extraLocks() || diff > 2);
    setActive(ExtraLock_Hard, extraLocks() || diff > 1);
    if (hh::game::EscapeManager* e = EscapeManager.get()) e->ExtraScrewLock = extraLocks() || diff > 1;
    if (setting("SuperSpeedY") != 0) {
        setActive(NormalStaff, false);
        setActive(ExtremeStuff, false);
    } else {
        // Diff 0 shows neither group, 1 and 2 show the normal one, 3 and 4 show both.
        setActive(NormalStaff, diff != 0);
        setActive(ExtremeStuff, diff > 2);
    }
    if (hh::game::GameControll* gc = GameControll.get()) setActive(gc->GrapGun, setting("Gun") == 1);
}

void ItemsSpawnManager::SpanwMeat() {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!im || AllMeatSpawn.empty()) return;
    // RanI leaves out its upper bound, so passing the size gives a valid index.
    const int at = Tavik_Helper::RanI(0, int(AllMeatSpawn.size()));
    im->SpawnObj(Id(ItemsID::Meat), AllMeatSpawn[size_t(at)], false);
}

void ItemsSpawnManager::showLayout(int n) {
    const std::vector<Ref<GameObject>>* layouts[] = {&P1, &P2, &P3, &P4, &P5};
    // Layouts count from 1 and the key lists from 0: n = 3 shows P3 and uses key entry 2. A number
    // outside 1 to 5 shows no layout and no keys.
    if (n < 1 || n > 5) return;
    Tavik_Helper::ArraySetActive(*layouts[n - 1], true);
    // Each layout has its own places for the keys that only some games need.
    if (Tavik_Helper::GetVovuvadType() == kVovuvadAbsent) showEntry(All_SecurityKey, n - 1);
    if (extraLocks() || setting("Diff") > 2) showEntry(All_ExtraKey, n - 1);
}

void ItemsSpawnManager::SpawnWithPreset() {
    SpanwMeat();
    // RanI(1, 6) yields 1 to 5. The drawn number is not stored, so Preset stays 0.
    showLayout(Preset == 0 ? Tavik_Helper::RanI(1, 6) : Preset);
    const int painting = setting("PaintingPreset") != 0 ? setting("PaintingPreset") : Tavik_Helper::RanI(0, 3);
    showEntry(Granatbox, painting);
}

bool ItemsSpawnManager::eligibleForSpecial(int index) const {
    if (std::find(std::begin(kNotSpecial), std::end(kNotSpecial), index) != std::end(kNotSpecial)) return false;
    return !(size_t(index) < AllItem.size() && AllItem[size_t(index)]);
}

void ItemsSpawnManager::SpawnWithSeed() {
    // Seeding has to come before the first draw; a draw moved ahead of it would not follow the
    // seed.
    Random::InitState(uint32_t(setting("Seed")));
    hh::game::ItemsManager* im = ItemsManager.get();
    const int items = int(NormalSpanwItem.size());
    // Values set in the scene survive the resize and added entries start false. An item already
    // true is skipped by both loops below.
    AllItem.resize(NormalSpanwItem.size(), false);

    // The draws repeat until they succeed; a scene short of items or places stops instead of
    // drawing for ever.
    for (size_t round = 0; round < All_SPRandomPos.size(); ++round) {
        bool anyItem = false;
        for (int i = 0; i < items && !anyItem; ++i) anyItem = eligibleForSpecial(i);
        // The two draw loops below can end only if an eligible item and a free place exist. With
        // four special places, one of them an empty reference, and enough items, three rounds
        // place something and the fourth stops here.
        if (!anyItem || !anyFree(All_SPRandomPos)) break;
        int a = Tavik_Helper::RanI(0, items);
        while (!eligibleForSpecial(a)) a = Tavik_Helper::RanI(0, items);
        int b = Tavik_Helper::RanI(0, int(All_SPRandomPos.size()));
        while (used(All_SPRandomPos[size_t(b)])) b = Tavik_Helper::RanI(0, int(All_SPRandomPos.size()));
        // This call also outlines the copy, so a random outline takes its three draws between one
        // placement and the next.
        if (im) im->SpawnObjWithObj(NormalSpanwItem[size_t(a)], All_SPRandomPos[size_t(b)], false, true);
        AllItem[size_t(a)] = true;
        All_SPRandomPos[size_t(b)]->setName("Used");
    }
    // Places what is left, including indices 1, 2, 3, 12 and 20, which eligibleForSpecial refuses.
    for (int i = 0; i < items; ++i) {
        if (AllItem[size_t(i)]) continue;
        SpawnRandomItem(NormalSpanwItem[size_t(i)], All_RandomPos);
        AllItem[size_t(i)] = true;
    }
    // This draw is conditional and precedes the one for the box, so the same seed can pick another
    // box when the type differs.
    if (Tavik_Helper::GetVovuvadType() == kVovuvadAbsent) SpawnRandomItem(SpawnSecurity, All_RandomSpawnSecurityPos);
    showEntry(All_RandomBox, Tavik_Helper::RanI(0, int(All_RandomBox.size())));
    if (extraLocks() || setting("Diff") > 2) SpawnRandomItem(ExtraLockKey, All_RandomSpawnExtraLockKeyPos);
}

void ItemsSpawnManager::SpawnRandomItem(Ref<GameObject> item, std::vector<Ref<GameObject>>& positions) {
    hh::game::ItemsManager* im = ItemsManager.get();
    if (!anyFree(positions)) return;
    int at = Tavik_Helper::RanI(0, int(positions.size()));
    while (used(positions[size_t(at)])) at = Tavik_Helper::RanI(0, int(positions.size()));
    GameObject* place = positions[size_t(at)].get();
    Ref<GameObject> copy = im ? im->SpawnObjWithObj(item, place, false, true) : Ref<GameObject>{};
    // The name has to be read before the rename below replaces it. The new parent takes the place
    // of SpanwPos, set when the copy was made.
    if (copy && place->name() == "RandomPos_Draw") copy->transform().SetParent(&place->transform(), true);
    place->setName("Used");
}

}  // namespace hh::game
