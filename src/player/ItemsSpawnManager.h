// Fills the house with its items when the game scene starts. First the
// difficulty's extras: the vase, the open cellar door on Impossible, the
// extra locks, the harder difficulties' props, the grappling gun. Then the
// items, in one of two ways:
//   - a preset ("RSeed" 0): one of the five hand-made layouts P1 to P5
//     ("ItemsPreset" 1 to 5, or one drawn at random for 0) with its security
//     and extra-lock keys, a painting spot and a piece of meat for the baby;
//   - a seed ("RSeed" on): the generator is seeded with "Seed" and the items
//     are scattered over candidate places, so one seed and one set of options
//     always give the same house (the outline colours draw from the same
//     generator). A place used once is named "Used"; a copy put into a drawer
//     ("RandomPos_Draw") moves with it.
// It also lays a new piece of meat whenever the baby has been fed.
#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace hh::game {

class EscapeManager;
class GameControll;
class ItemsManager;

class ItemsSpawnManager : public Component {
    HH_COMPONENT(ItemsSpawnManager)
public:
    /// Item indices of `NormalSpanwItem` that never go to a special place.
    static constexpr int kNotSpecial[] = {1, 2, 3, 12, 20};

    Ref<GameObject> Vas;
    Ref<GameObject> DoorCellar_Locked;
    Ref<GameObject> LitenDoorBom;
    Ref<GameObject> ExtraLock_Impossible, ExtraLock_Extreme, ExtraLock_Hard;
    std::vector<Ref<GameObject>> All_RandomBox;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::EscapeManager> EscapeManager;
    Ref<hh::game::ItemsManager> ItemsManager;
    /// Parallel to `NormalSpanwItem`: the item is placed already (a scene value of true keeps it out).
    std::vector<bool> AllItem;
    std::vector<Ref<GameObject>> All_SPRandomPos;
    std::vector<Ref<GameObject>> All_RandomPos;
    std::vector<Ref<GameObject>> NormalSpanwItem;
    Ref<GameObject> SpawnSecurity;
    std::vector<Ref<GameObject>> All_RandomSpawnSecurityPos;
    Ref<GameObject> ExtraLockKey;
    std::vector<Ref<GameObject>> All_RandomSpawnExtraLockKeyPos;
    Ref<GameObject> ShotGun;
    Ref<GameObject> Lighter;
    Ref<GameObject> NormalStaff, ExtremeStuff;
    /// The painting spots, by "PaintingPreset" (1 to 3) or a draw among 0 to 2.
    std::vector<Ref<GameObject>> Granatbox;
    std::vector<Ref<GameObject>> AllMeatSpawn;
    std::vector<Ref<GameObject>> P1, P2, P3, P4, P5;
    /// The security key and the extra-lock key of each layout.
    std::vector<Ref<GameObject>> All_SecurityKey, All_ExtraKey;
    int Preset = 0;

    void Awake() override;
    void Start() override;

    /// One piece of meat at a random meat place, resting there.
    void SpanwMeat();
    /// The layout `Preset` (0: one drawn at random) with its keys, the painting spot and the meat.
    void SpawnWithPreset();
    /// The generator seeded with "Seed", then every item to its drawn place.
    void SpawnWithSeed();
    /// `item` copied to a free place of `positions` drawn at random; nothing when none is free.
    void SpawnRandomItem(Ref<GameObject> item, std::vector<Ref<GameObject>>& positions);

private:
    void difficultyExtras();
    void showLayout(int n);
    bool eligibleForSpecial(int index) const;
};

}  // namespace hh::game
