// One frame of the "Game" scene in the middle of a fight, headless: Vethra
// shot down and lying as her fallen body (its respawn counting), a bear trap
// on the floor, a hand grenade in flight and a taser dart in flight, on top
// of what BM_GameFrame measures. A grenade that has come to rest and a dart
// that has struck are replaced outside the timing, so each frame has both in
// the air; she is knocked down again should she come back.
#include <benchmark/benchmark.h>

#include "AwakeGame.h"
#include "flow/GameControll.h"
#include "hunters/AI_Vethra.h"
#include "platform/physics/Rigidbody.h"

namespace {

using namespace hh;

struct Fight {
    Scene& scene;
    game::AI_Vethra* vethra;
    GameObject* grenadeModel;
    GameObject* dartModel;
    Ref<GameObject> grenade, dart, trap;
    int thrown = 0, fired = 0;

    /// Thrown up the hall from its far end, well away from the player.
    void throwGrenade() {
        if (grenade) scene.Destroy(grenade.get());
        GameObject* g = scene.Instantiate(*grenadeModel, {10.3f, 1.5f, 10.5f}, Quaternion::identity());
        g->GetComponent<Rigidbody>()->setVelocity({0, 7, -1.5f});
        grenade = g;
        ++thrown;
    }
    /// Down the length of the hall, toward the main door.
    void fireDart() {
        if (dart) scene.Destroy(dart.get());
        const Vector3 from{9.0f, 1.7f, 11.0f}, way{0, 0, -1};
        GameObject* d = scene.Instantiate(*dartModel, from, Quaternion::LookRotation(way));
        d->GetComponent<Rigidbody>()->setVelocity(way * 60);
        dart = d;
        ++fired;
    }
    bool grenadeFlying() const {
        const Rigidbody* body = grenade ? grenade->GetComponent<Rigidbody>() : nullptr;
        return body && body->velocity().sqrMagnitude() > 0.25f;
    }
    bool dartFlying() const {
        const Rigidbody* body = dart ? dart->GetComponent<Rigidbody>() : nullptr;
        return body && !body->isKinematic() && body->velocity().sqrMagnitude() > 25;
    }
    bool needsWork() const { return !grenadeFlying() || !dartFlying() || !vethra->SpawnRagdoll || !trap; }
    void keepUp() {
        if (!grenadeFlying()) throwGrenade();
        if (!dartFlying()) fireDart();
        if (!vethra->SpawnRagdoll) vethra->DieByShotGun = true;
        if (!trap)
            if (GameObject* model = vethra->BearTrap.get()) {
                trap = scene.Instantiate(*model, {10.5f, 0.05f, 5.5f}, Quaternion::identity());
                trap->setName("BearTrap");
            }
    }
};

void BM_GameFrameFight(benchmark::State& state) {
    bench::AwakeGame game;
    Scene& s = *game.scene;
    auto* vethra = s.FindObjectOfType<game::AI_Vethra>();
    GameObject* grenade = s.FindByPath("HazardPrefabs/Handgranat");
    GameObject* dart = s.FindByPath("HazardPrefabs/ShootTaser");
    if (!vethra || !grenade || !dart) {
        state.SkipWithError("the fight's pieces are not in the scene");
        return;
    }
    Fight fight{s, vethra, grenade, dart};
    fight.keepUp();
    for (int i = 0; i < 30; ++i) game.Frame();  // she is down, the trap has landed
    fight.keepUp();
    for (auto _ : state) {
        if (fight.needsWork()) {
            state.PauseTiming();
            fight.keepUp();
            state.ResumeTiming();
        }
        game.Frame();
    }
    state.counters["grenades"] = double(fight.thrown);
    state.counters["darts"] = double(fight.fired);
    state.counters["down"] = vethra->SpawnRagdoll ? 1 : 0;
    state.counters["frames"] = double(state.iterations());
}
BENCHMARK(BM_GameFrameFight)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
