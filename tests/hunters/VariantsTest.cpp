// Vovuvad's errands, his nap and his shot at the sleeping body; the Remake
// hunter's reach, her pick-ups and when she lets go; the chase music with two
// hunters chasing. The fixture is the hunter fixture (its floor, doors, player
// and Vethra) with Vovuvad and the Remake added as the scene wires them.
#include <set>

#include "HunterTestSupport.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_BedVovuvad.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vovuvad.h"
#include "hunters/VovuvadRagDoll.h"
#include "hunters/VovuvadRespawn.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"
#include "player/ItemNum.h"
#include "player/ItemsManager.h"
#include "player/PickUp.h"

namespace hh::test {
namespace {

// With a parent the position is local, without one it is in the world, so {} under a hunter means
// at its feet and not at the centre of the floor.
GameObject* at(Scene& s, const std::string& name, Vector3 pos, GameObject* parent = nullptr) {
    GameObject* o = s.CreateObject(name, parent);
    if (parent)
        o->transform().setLocalPosition(pos);
    else
        o->transform().setPosition(pos);
    return o;
}

// Each clip lasts 1 s; those in loops repeat, those in once end by themselves. Nothing plays on
// its own, so a running clip shows that some script asked for it.
Animation* clips(GameObject& o, std::initializer_list<const char*> loops, std::initializer_list<const char*> once) {
    auto* a = o.AddComponent<Animation>();
    a->playAutomatically = false;
    for (const char* c : loops) a->AddClip(std::make_shared<AnimationClip>(c, 1.0f, WrapMode::Loop));
    for (const char* c : once) a->AddClip(std::make_shared<AnimationClip>(c, 1.0f));
    return a;
}

// Sets Vovuvad and the Remake beside Vethra, links the hunters once all exist, then runs one frame
// so that they start. The tests set sight, flags and places by hand and step on from there.
class Variants : public HunterScene {
protected:
    /// Vovuvad's nine search positions: the ordinary ones west of the monitor (6), the bed (7) and the radio (8).
    static Vector3 HisPoint(int i) {
        if (i == game::AI_Vovuvad::kMonitorIndex) return {8, 0, -8};
        if (i == game::AI_Vovuvad::kBedIndex) return {-8, 0, 3};
        if (i == game::AI_Vovuvad::kRadioIndex) return {8, 0, 3};
        // The ordinary points run east from x = -9 in steps of 2.5 along z = -9: index 0 is at -9,
        // index 2 at -4.
        return {-9.0f + 2.5f * float(i), 0, -9};
    }

    void SetUp() override {
        HunterScene::SetUp();
        // A failed ASSERT in the base class leaves only the base's SetUp. Going on from there
        // could use pointers that it never set.
        if (HasFatalFailure()) return;
        Scene& s = *scene;
        items = gc->gameObject().AddComponent<game::ItemsManager>();
        // Disabled, so its own frame code stays out of the tests while its item lists remain
        // usable. PickUp below is treated the same way.
        items->setEnabled(false);
        spawnPos = at(s, "All_SpawnPos", {});
        items->SpanwPos = spawnPos;
        items->ItemsName_Eng.assign(game::kItemCount, "Thing");
        items->ItemsName_Eng[26] = "Cellar Key";
        items->ItemsName_CH.assign(game::kItemCount, "东西");
        items->ItemsName_JP.assign(game::kItemCount, "物");
        // One inactive template per number, pushed in order so that the list index equals ItemID.
        // The names matter: the tests count what was put down as "Shotgun" for 9 and "Item26" for
        // 26.
        for (int id = 0; id < game::kItemCount; ++id) {
            GameObject* t = at(s, id == 9 ? "Shotgun" : "Item" + std::to_string(id), {0, -80, 0});
            t->AddComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
            t->AddComponent<Rigidbody>()->setIsKinematic(true);
            t->AddComponent<game::ItemNum>()->ItemID = id;
            t->SetActive(false);
            items->All_Spanw_Obj.push_back(t);
        }
        GameObject* pickObj = at(s, "PickUp", {0, 1.6f, 0}, player);
        pick = pickObj->AddComponent<game::PickUp>();
        pick->setEnabled(false);
        GameObject* line = at(s, "UI_RemakeVethraText", {});
        line->AddComponent<Text>();
        // Hidden at first, so that seeing it active later proves that the pick-up showed the
        // message.
        line->SetActive(false);
        pick->UI_RemakeVethraText = line;
        buildVovuvad(s);
        buildRemake(s);
        vovuvad->AI_Vethra = vethra;
        vovuvad->AI_RemakeVethra = remake;
        vethra->AI_Vovuvad = vovuvad;
        remake->AI_Vovuvad = vovuvad;
        Step();  // they start: reset, first search position
    }

    // Scripts start with the first step, so their fields may still be filled in after
    // AddComponent. The bed stands 1.5 m beyond his bed point and stays switched off until he lies
    // down.
    void buildVovuvad(Scene& s) {
        GameObject* v = at(s, "Vovuvad", {0, 0, -6});
        v->setTag("Vovuvad");
        vAgent = v->AddComponent<NavMeshAgent>();
        vAgent->radius = 0.3f;
        GameObject* model = at(s, "VovuvadAnimatedTest3", {}, v);
        vAnim = clips(*model, {"idle_3", "search", "walk_1", "dancing"}, {"underbed", "attack", "shootGun_0", "arrowHit"});
        v->AddComponent<AudioSource>();
        GameObject* body = at(s, "AnimaControll", {}, v);
        body->setTag("Vovuvad");
        body->setLayer(8);
        auto* capsule = body->AddComponent<CapsuleCollider>();
        capsule->setHeight(1.8f);
        capsule->setRadius(0.35f);
        capsule->setCenter({0, 0.9f, 0});

        std::vector<Ref<GameObject>> search;
        for (int i = 0; i < 9; ++i) search.push_back(at(s, "HisSearch" + std::to_string(i), HisPoint(i)));
        radio = at(s, "Radio", HisPoint(game::AI_Vovuvad::kRadioIndex) + Vector3{0, 1, 1});
        auto* song = at(s, "VethrasHouseSong", {}, radio)->AddComponent<AudioSource>();
        song->clip = Synth::Clip("VethrasHouseSong", Synth::Sine(20, 330, 0.2f));
        // Lets the song begin whenever the radio is shown, so that switching the radio off and on
        // starts it over.
        song->playOnAwake = true;

        GameObject* ragdoll = at(s, "VovuvadRagdoll", {0, -70, 0});
        ragdoll->AddComponent<game::VovuvadRagDoll>();
        ragdoll->SetActive(false);

        bed = at(s, "VovuvadBed", HisPoint(game::AI_Vovuvad::kBedIndex) + Vector3{0, 0.5f, 1.5f});
        sleeper = bed->AddComponent<game::AI_BedVovuvad>();
        GameObject* sleeping = at(s, "VovuvadOnBed", {}, bed);
        sleeping->AddComponent<BoxCollider>()->setSize({0.6f, 0.4f, 1.7f});
        sleeping->setLayer(8);
        sleeper->Body = sleeping;
        sleeper->Vovuvad = v;
        sleeper->Anima = clips(*bed, {"sleeping"}, {"sleepingElectric"});
        sleeper->ShotGun = at(s, "BedShotGun", {0.8f, 0, 0}, bed);
        sleeper->SecurityKey = at(s, "BedSecurityKey", {-0.8f, 0, 0}, bed);
        GameObject* bell = at(s, "Bell", {1, 0, 0}, bed);
        sleeper->Bell = bell->AddComponent<AudioSource>();
        sleeper->Bell->clip = Synth::Clip("Bell", Synth::Square(1.5f, 1500, 0.3f));
        bed->SetActive(false);

        vovuvad = v->AddComponent<game::AI_Vovuvad>();
        sleeper->AI_Vovuvad = vovuvad;
        vovuvad->GameControll = gc;
        vovuvad->Tavik_Helper = gc->GetComponent<game::Tavik_Helper>();
        vovuvad->ItemsManager = items;
        vovuvad->AI = vAgent;
        vovuvad->PlayerManager = pm;
        vovuvad->HurtingMusic = music;
        vovuvad->Animation_Ani = vAnim;
        vovuvad->VovuvadRagdoll = ragdoll;
        vovuvad->AnimaControll = body;
        vovuvad->DoorRay = at(s, "DoorRay", {0, 1, 0.3f}, v);
        vovuvad->Player = player;
        vovuvad->VovuvadCam = at(s, "VovuvadCam", {0, 1.7f, 0.2f}, v);
        // These two objects are Vethra's own, shared with him and with the Remake, so moving one
        // moves it for all three hunters.
        vovuvad->PlayerLastPos = vethra->PlayerLastPos;
        vovuvad->FollowPoint = vethra->FollowPoint;
        vovuvad->AllSearchPos = search;
        vovuvad->VethraRestartPos = {at(s, "HisRestart0", {0, 0, -6}), at(s, "HisRestart1", {1, 0, -6}),
                                     at(s, "HisRestart2", {2, 0, -6})};
        vovuvad->ShotGun = at(s, "ShotGun", {0.3f, 1.2f, 0.4f}, v);
        vovuvad->Radio = radio;
        vovuvad->VovuvadBed = bed;
        gc->VovuvadReStartPos = vovuvad->VethraRestartPos[0];
        gc->Vovuvad = v;
        game::Tavik_Helper::Vovuvad = vovuvad;  // as the helper takes him from the controller when it starts
    }

    void buildRemake(Scene& s) {
        GameObject* r = at(s, "RemakeVethra", {6, 0, -10});
        r->setTag("RemakeVethra");
        rAgent = r->AddComponent<NavMeshAgent>();
        rAgent->radius = 0.3f;
        clips(*r, {"idle", "Look", "Walk"}, {"Attact", "lookBed", "tomato"});
        auto* capsule = r->AddComponent<CapsuleCollider>();
        capsule->setHeight(1.8f);
        capsule->setRadius(0.3f);
        capsule->setCenter({0, 0.9f, 0});
        // The reach for items is a trigger box wider than the solid capsule: 0.55 m to each side,
        // and from the floor up to 1.2 m. An item 0.5 m above her position lies inside it.
        auto* reach = r->AddComponent<BoxCollider>();
        reach->setIsTrigger(true);
        reach->setSize({1.1f, 1.2f, 1.1f});
        reach->setCenter({0, 0.6f, 0});
        r->setLayer(8);
        GameObject* hand = at(s, "RemakeHand", {0.3f, 1, 0.2f}, r);
        std::vector<Ref<GameObject>> held;
        // The list index equals the item number here too, so All_HandObj[26] is what she shows
        // while holding item 26.
        for (int id = 0; id < game::kItemCount; ++id) {
            GameObject* h = at(s, "HandObj" + std::to_string(id), {}, hand);
            h->SetActive(false);
            held.push_back(h);
        }
        remake = r->AddComponent<game::AI_RemakeVethra>();
        remake->GameControll = gc;
        remake->Tavik_Helper = gc->GetComponent<game::Tavik_Helper>();
        remake->AI = rAgent;
        remake->PlayerManager = pm;
        remake->HurtingMusic = music;
        remake->ItemsManager = items;
        remake->PickUp = pick;
        remake->Animation_Ani = r->GetComponent<Animation>();
        remake->Player = player;
        remake->PlayerLastPos = vethra->PlayerLastPos;
        remake->FollowPoint = vethra->FollowPoint;
        remake->DoorRay = at(s, "RemakeDoorRay", {0, 1, 0.3f}, r);
        // A single point serves as search target and as restart place, so there is no choice to
        // draw and her position stays the same from case to case.
        remake->AllSearchPos = {at(s, "HerSearch0", {6, 0, -10})};
        remake->VethraRestartPos = {remake->AllSearchPos[0]};
        // Lies 0.8 m behind her, beyond the 0.55 m of the trigger box, so what she puts down is
        // not at once within reach again.
        remake->DropPos = at(s, "DropPos", {0, 0.3f, -0.8f}, r);
        remake->All_HandObj = held;
    }

    /// Holds a hunter where it stands: no walking, so distances stay exact.
    template <class H>
    void hold(H* h) {
        // Zero speed alone would leave a distant target to head for, so the target is moved to her
        // or his own spot as well. The tests call this after a reset, not before it.
        h->WalkSpeed = h->RunSpeed = 0;
        h->Target = h->transform().position();
    }

    /// An item the house placed: under "All_SpawnPos", tagged "Items", with its number.
    GameObject* placeItem(int id, Vector3 where, GameObject* parent) {
        GameObject* item = at(*scene, "Item", where);
        item->setTag("Items");
        item->AddComponent<BoxCollider>()->setSize({0.2f, 0.2f, 0.2f});
        // Kinematic, so the item stays where the test put it instead of falling out of reach.
        item->AddComponent<Rigidbody>()->setIsKinematic(true);
        item->AddComponent<game::ItemNum>()->ItemID = id;
        // The true keeps the world position while the parent changes, so the item stays at the
        // given place wherever the parent is.
        item->transform().SetParent(&parent->transform(), true);
        return item;
    }

    // Counts items really put down in the house. Templates fail the test as inactive and without
    // this parent, items from placeItem are named "Item", and a copy waiting for its destruction
    // no longer counts.
    int spawnedNamed(const std::string& name) const {
        int n = 0;
        for (GameObject* o : scene->FindAllByName(name))
            if (o->activeInHierarchy() && o->parent() == spawnPos && !o->destroyPending()) ++n;
        return n;
    }

    game::AI_Vovuvad* vovuvad = nullptr;
    game::AI_RemakeVethra* remake = nullptr;
    game::AI_BedVovuvad* sleeper = nullptr;
    game::ItemsManager* items = nullptr;
    game::PickUp* pick = nullptr;
    NavMeshAgent* vAgent = nullptr;
    NavMeshAgent* rAgent = nullptr;
    Animation* vAnim = nullptr;
    GameObject* radio = nullptr;
    GameObject* bed = nullptr;
    GameObject* spawnPos = nullptr;
};

// Recovers the errand from the target's position, as a draw leaves no index to read here. -1 means
// that he is heading for none of the search points, as when something else set the target.
int HisIndex(const game::AI_Vovuvad& v) {
    for (size_t i = 0; i < v.AllSearchPos.size(); ++i)
        if (Vector3::Distance(v.AllSearchPos[i]->transform().position(), v.Target) < 1e-4f) return int(i);
    return -1;
}

/// Sends him to errand `index` from right beside it.
void SendTo(game::AI_Vovuvad& v, int index) {
    const Vector3 spot = v.AllSearchPos[size_t(index)]->transform().position();
    // The agent is off during the move, so that it picks up from the new place instead of holding
    // him to the old one. He lands 0.5 m from the spot and arrives within moments.
    v.AI->setEnabled(false);
    v.transform().setPosition(spot + Vector3{0.5f, 0, 0});
    v.AI->setEnabled(true);
    // The three flags follow from the index, so at most one is set; for an ordinary point all are
    // false. Clearing the flags and the search time below makes him begin the errand afresh, even
    // right after the same one.
    v.GonaDancing = index == game::AI_Vovuvad::kRadioIndex;
    v.GonaCam = index == game::AI_Vovuvad::kMonitorIndex;
    v.GonaBed = index == game::AI_Vovuvad::kBedIndex;
    v.RadioPlay = v.EvenPlay = false;
    v.SearchTime = 0;
    v.Target = spot;
}

// ---- Vovuvad's errands ----

TEST_F(Variants, at_the_radio_its_song_starts_over_he_dances_15_s_and_the_next_draw_is_never_the_radio) {
    AudioSource* song = radio->transform().Find("VethrasHouseSong")->gameObject().GetComponent<AudioSource>();
    std::set<int> next;
    for (uint32_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        SendTo(*vovuvad, game::AI_Vovuvad::kRadioIndex);
        // Silenced first, so that the song playing once he dances must come from his arrival at
        // the radio.
        song->Stop();
        ASSERT_GE(RunUntil([&] { return vAnim->IsPlaying("dancing"); }, 3), 0);
        EXPECT_TRUE(song->isPlaying()) << "shown again, the radio plays from the start";
        EXPECT_TRUE(vovuvad->EvenPlay);
        const double danced = RunUntil([&] { return !vovuvad->GonaDancing; }, 20);
        EXPECT_NEAR(danced, game::AI_Vovuvad::kDanceTime, 0.1);
        // Leaving the dance draws the next target in the same frame, so it can be read here. The
        // set collects the draws of all 24 seeds, as a single one could not show that monitor and
        // bed stay possible.
        next.insert(HisIndex(*vovuvad));
        EXPECT_NE(HisIndex(*vovuvad), game::AI_Vovuvad::kRadioIndex);
    }
    EXPECT_TRUE(next.count(game::AI_Vovuvad::kMonitorIndex) || next.count(game::AI_Vovuvad::kBedIndex))
        << "the monitor and the bed may follow an errand";
}

// EvenPlay bars the radio from the next draw. The first call, with nothing in between, is the
// control: it must never get the radio, while a noise or a chase must lift the bar.
TEST_F(Variants, a_chase_or_a_noise_between_lets_the_radio_come_up_again) {
    const auto radioDrawn = [&](const std::function<void()>& between) {
        for (uint32_t seed = 1; seed <= 60; ++seed) {
            SendTo(*vovuvad, game::AI_Vovuvad::kRadioIndex);
            vovuvad->EvenPlay = true;  // the dance is done
            between();
            // Seeded after the step in between, so that random numbers used there cannot shift the
            // draw and each variant is judged on the same 60 seeds.
            Random::InitState(seed);
            vovuvad->NextSearchPos();
            if (HisIndex(*vovuvad) == game::AI_Vovuvad::kRadioIndex) return true;
        }
        return false;
    };
    EXPECT_FALSE(radioDrawn([] {}));
    EXPECT_TRUE(radioDrawn([&] { game::Tavik_Helper::VovuvadHearing(player); }));
    // The chase is played by a single call with sight on. Sight goes off again before the draw, so
    // that NextSearchPos is tested on a hunter who no longer sees the player.
    EXPECT_TRUE(radioDrawn([&] {
        vovuvad->SeePlayer = true;
        vovuvad->HutingPlayer();
        vovuvad->SeePlayer = false;
    }));
}

TEST_F(Variants, at_the_monitor_he_stays_50_s) {
    SendTo(*vovuvad, game::AI_Vovuvad::kMonitorIndex);
    // RadioPlay marks that he has settled at the monitor. The 50 s are measured from this moment,
    // so the short walk does not count.
    ASSERT_GE(RunUntil([&] { return vovuvad->RadioPlay; }, 3), 0);
    EXPECT_TRUE(vovuvad->EvenPlay);
    const double watched = RunUntil([&] { return !vovuvad->GonaCam; }, 60);
    EXPECT_NEAR(watched, game::AI_Vovuvad::kWatchTime, 0.1);
}

TEST_F(Variants, the_nap_lasts_30_to_59_whole_seconds_with_the_bell_10_s_before_he_gets_up) {
    std::set<int> naps;
    // No frame runs in this loop: each StartAI only draws a new nap. More than ten different
    // lengths over 40 seeds show that the time varies and is not stuck at one end of the range.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        sleeper->StartAI();
        naps.insert(int(sleeper->BedTime));
        EXPECT_EQ(sleeper->BedTime, float(int(sleeper->BedTime)));
    }
    EXPECT_GE(*naps.begin(), 30);
    EXPECT_LE(*naps.rbegin(), 59);
    EXPECT_GT(naps.size(), 10u);
    vovuvad->gameObject().SetActive(true);  // each nap above put him to bed

    SendTo(*vovuvad, game::AI_Vovuvad::kBedIndex);
    ASSERT_GE(RunUntil([&] { return bed->activeSelf(); }, 3), 0);
    EXPECT_FALSE(vovuvad->gameObject().activeSelf());
    EXPECT_EQ(sleeper->Body->name(), "VovuvadOnBed");
    // Read after he has lain down, because going to bed draws a new time that replaces the last
    // one from the loop.
    const float nap = sleeper->BedTime;
    const double start = Now();
    // A nap of 42 s, for example, rings the bell at 32 s and ends at 42 s. The longest, 59 s,
    // rings at 49 s, within the limit of 60 s, and 11 s are enough for the remaining 10.
    ASSERT_GE(RunUntil([&] { return AudioSource::PlayCount("Bell") == 1; }, 60), 0);
    EXPECT_NEAR(Now() - start, nap - game::AI_BedVovuvad::kBellBefore, 0.05);
    ASSERT_GE(RunUntil([&] { return vovuvad->gameObject().activeSelf(); }, 11), 0);
    EXPECT_NEAR(Now() - start, nap, 0.05);
    EXPECT_FALSE(bed->activeSelf());
    EXPECT_EQ(AudioSource::PlayCount("Bell"), 1);
}

TEST_F(Variants, a_shot_into_the_sleeping_body_knocks_him_down_and_hides_the_bed) {
    // He needs a gun to lose: the checks below want it gone from him and exactly one lying in the
    // house.
    vovuvad->haveGun = true;
    SendTo(*vovuvad, game::AI_Vovuvad::kBedIndex);
    ASSERT_GE(RunUntil([&] { return bed->activeSelf(); }, 3), 0);
    sleeper->DieByShotGun = true;  // what the gun's row for "VovuvadOnBed" sets
    Step();
    EXPECT_FALSE(bed->activeSelf());
    // Hiding the bed normally goes with his getting up. Here he must stay away, because the single
    // ragdoll copy now lies in his place.
    EXPECT_FALSE(vovuvad->gameObject().activeSelf());
    EXPECT_EQ(scene->FindAllByName("VovuvadRagdoll(Clone)").size(), 1u);
    EXPECT_FALSE(vovuvad->haveGun);
    EXPECT_EQ(spawnedNamed("Shotgun"), 1) << "his gun falls on the bed";
}

// ---- two hunters, one chase music ----

TEST_F(Variants, with_both_chasing_the_music_runs_until_both_have_lost_the_player) {
    // Both stand still, so following ends only through the sight flags set below and not through
    // distances that change as they walk.
    hold(vethra);
    hold(vovuvad);
    vethra->SeePlayer = vovuvad->SeePlayer = true;
    Step();
    ASSERT_TRUE(vethra->FollowPlayer && vovuvad->FollowPlayer);
    EXPECT_TRUE(music->HuntingStart);
    // She loses sight first; he keeps the player in view 3 s longer.
    vethra->SeePlayer = false;
    // His loss of the player begins 3 s after hers, so she gives up first. That leaves a stretch
    // with one hunter still chasing, in which the music must not stop.
    Run(3);
    vovuvad->SeePlayer = false;
    ASSERT_GE(RunUntil([&] { return !vethra->FollowPlayer; }, 6), 0);
    EXPECT_TRUE(vovuvad->FollowPlayer);
    EXPECT_TRUE(music->HuntingStart) << "he still chases";
    EXPECT_FALSE(music->HuntingStop);
    // The stop may come only with the last chaser, so it is checked in the very frame in which he
    // gives up.
    ASSERT_GE(RunUntil([&] { return !vovuvad->FollowPlayer; }, 4), 0);
    EXPECT_TRUE(music->HuntingStop) << "both have lost the player";
}

// ---- the Remake hunter ----

struct ReachCase {
    float distance;
    bool caught;
};

TEST_F(Variants, the_remake_catches_only_below_2_5_m) {
    // The limit itself is excluded: exactly 2.5 m must not catch, 2.45 m must. The catching case
    // comes last, and its effects are cleared at the top of the loop in any case.
    const ReachCase cases[] = {{3.0f, false}, {2.5f, false}, {2.45f, true}};
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.distance);
        remake->ResetAllDate();
        pm->Die = false;
        gc->LookatRemakeVethra = false;
        hold(remake);
        // Lets her settle after the reset before the player is moved, so the distance is measured
        // from where she really stands.
        Run(0.2);
        player->transform().setPosition(remake->transform().position() + Vector3{0, 0, c.distance});
        remake->SeePlayer = true;
        Run(0.1);
        EXPECT_EQ(pm->Die, c.caught);
        EXPECT_EQ(gc->LookatRemakeVethra, c.caught);
        // Sight off before the next round, or she would be chasing during its 0.2 s of settling,
        // with the player still at the old distance.
        remake->SeePlayer = false;
    }
}

TEST_F(Variants, the_remake_takes_an_item_of_the_house_with_its_message_and_puts_it_down_30_s_later) {
    hold(remake);
    Run(0.2);
    // The same kind of item in the same place but under another parent: it must be left alone, so
    // only the parent can make the difference to the next one.
    GameObject* elsewhere = at(*scene, "Shelf", {});
    placeItem(26, remake->transform().position(), elsewhere);
    Run(0.1);
    EXPECT_FALSE(remake->HaveItem) << "only what lies under All_SpawnPos";

    placeItem(26, remake->transform().position() + Vector3{0, 0.5f, 0}, spawnPos);
    Run(0.1);
    ASSERT_TRUE(remake->HaveItem);
    EXPECT_EQ(remake->ItemID, 26);
    EXPECT_TRUE(remake->All_HandObj[26]->activeSelf());
    EXPECT_EQ(pick->UI_RemakeVethraText->GetComponent<Text>()->text, "Vethra pick up your Cellar Key");
    EXPECT_TRUE(pick->UI_RemakeVethraText->activeSelf());
    // A second valid item within her reach while her hands are full; her number must stay 26 and
    // not change to 3.
    placeItem(3, remake->transform().position() + Vector3{0, 0.6f, 0}, spawnPos);
    Run(0.1);
    EXPECT_EQ(remake->ItemID, 26) << "one item at a time";

    const double held = RunUntil([&] { return !remake->HaveItem; }, 31);
    // Two runs of 0.1 s have passed since she took it, so 0.2 s of the holding time are already
    // gone when this count begins.
    EXPECT_NEAR(held, game::AI_RemakeVethra::kHoldTime - 0.2, 0.05);
    EXPECT_FALSE(remake->All_HandObj[26]->activeSelf());
    EXPECT_EQ(spawnedNamed("Item26"), 1) << "put down at her drop point";
}

TEST_F(Variants, the_remake_lets_go_of_her_item_in_the_frame_she_catches_or_is_knocked_down) {
    const char* const ways[] = {"catch", "knock-down"};
    for (const char* way : ways) {
        SCOPED_TRACE(way);
        remake->ResetAllDate();
        remake->gameObject().SetActive(true);
        pm->Die = false;
        hold(remake);
        Run(0.2);
        placeItem(26, remake->transform().position() + Vector3{0, 0.5f, 0}, spawnPos);
        Run(0.1);
        ASSERT_TRUE(remake->HaveItem);
        // The first round leaves its item lying in the house, so the second must compare with a
        // count taken beforehand and not with 1.
        const int before = spawnedNamed("Item26");
        if (std::string(way) == "catch") {
            player->transform().setPosition(remake->transform().position() + Vector3{0, 0, 1});
            remake->SeePlayer = true;
            // Stops in the first frame in which the player is caught, so the checks below see that
            // same frame. The knock-down does likewise with a single step.
            ASSERT_GE(RunUntil([&] { return pm->Die; }, 0.2), 0);
        } else {
            remake->DieByShotGun = true;
            Step();
            EXPECT_TRUE(remake->SpawnRagdoll);
        }
        EXPECT_FALSE(remake->HaveItem) << "in the same frame";
        EXPECT_EQ(spawnedNamed("Item26"), before + 1);
        remake->SeePlayer = false;
    }
}

TEST_F(Variants, the_remake_throws_at_a_player_she_sees_holding_still_for_the_throw) {
    hold(remake);
    remake->PickAble = true;
    remake->StartCoroutine(remake->DropDymanite());
    // At 6 m the player is well outside the 2.5 m of a catch, so only the throw can answer her
    // sight.
    player->transform().setPosition(remake->transform().position() + Vector3{0, 0, 6});
    remake->SeePlayer = true;
    const double aimed = RunUntil([&] { return remake->ShootTomato; }, 10);
    EXPECT_NEAR(aimed, game::Tavik_Helper::EnmeyShotTimeForDiff(), 0.05);
    EXPECT_TRUE(remake->Animation_Ani->IsPlaying("tomato"));
    EXPECT_EQ((*remake->Animation_Ani)["tomato"].speed, 1.0f) << "difficulty 1 throws at speed 1";
    EXPECT_TRUE(remake->FacePlayer);
    Run(0.05);
    EXPECT_FALSE(rAgent->enabled()) << "she stands for the throw";
    // The throw began 0.05 s earlier, during the run above, so that time is added back before
    // comparing with wait + wait1, the two parts of the throw.
    const double thrown = RunUntil([&] { return !remake->ShootTomato; }, 2);
    EXPECT_NEAR(thrown + 0.05, remake->wait + remake->wait1, 0.05);
    EXPECT_FALSE(pm->Die) << "a tomato is no catch";
}

}  // namespace
}  // namespace hh::test
