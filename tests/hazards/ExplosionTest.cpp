// Blasts: who they kill and knock down, how they throw bodies, their fuses,
// and the sound and smoke that outlive them and then go.
#include "HazardTestSupport.h"
#include "content/hazards/HazardParts.h"
#include "hazards/Dynamite.h"
#include "hazards/ExplosionSound.h"
#include "hazards/Handgranat.h"
#include "hunters/AI_RemakeVethra.h"
#include "hunters/AI_Vovuvad.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"

namespace hh::test {
namespace {

// Takes an empty reference and a destroy still pending as the same answer, so a check holds in the
// very frame an object is destroyed as well as in later ones.
bool Gone(const Ref<GameObject>& o) { return !o || o->destroyPending(); }

// The first two flags are put on the player before the blast; the last is the outcome expected
// from it.
struct PlayerCase {
    const char* what;
    bool dead, window, killed;
};

TEST_F(HazardScene, a_blast_at_the_players_feet_kills_unless_dead_already_or_in_a_window_and_then_is_gone) {
    const PlayerCase cases[] = {
        {"standing", false, false, true},
        {"already dead", true, false, false},
        {"climbing a window", false, true, false},
    };
    for (const PlayerCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one player, so each pass writes all four values again: the first case
        // leaves Die and playerDie set, and ExploerObj must be back at zero to show that a blast
        // which kills nobody leaves it alone.
        pm->Die = c.dead;
        pm->UseWindow = c.window;
        gc->playerDie = false;
        gc->ExploerObj = {};
        const Vector3 at = Feet() + Vector3{0.3f, 0, 0};
        Ref<GameObject> blast = Blast(at);
        Transform* audio = blast->transform().Find("Audio");
        ASSERT_NE(audio, nullptr);
        // Taken while the sound still hangs under the blast; after the steps it has no parent, and
        // a search from the blast would no longer find it.
        GameObject* sound = &audio->gameObject();
        Step();
        Step();
        EXPECT_TRUE(Gone(blast)) << "it goes as soon as it reaches the player";
        EXPECT_EQ(sound->parent(), nullptr) << "its sound plays on";
        EXPECT_FALSE(sound->destroyPending());
        EXPECT_EQ(gc->playerDie, c.killed);
        // Die also holds in the second case because the case itself set it; playerDie is what
        // shows that the blast added no second death.
        EXPECT_EQ(pm->Die, c.killed || c.dead);
        if (c.killed) EXPECT_LT(Vector3::Distance(gc->ExploerObj, at), 1e-4f);
        else EXPECT_EQ(gc->ExploerObj, Vector3{});
        Step();
    }
}

TEST_F(HazardScene, a_blast_throws_a_body_harder_the_farther_its_centre_is) {
    const Vector3 centre{6, 0.5f, -3};
    Rigidbody* near = Crate("Near", centre + Vector3{1, 0, 0});
    // Both crates have the default 10 kg and lie on different axes, 1 m along x and 2 m along z,
    // so each push can be read from one component of the velocity.
    Rigidbody* far = Crate("Far", centre + Vector3{0, 0, 2});
    Step();
    Blast(centre);
    RunUntil([&] { return near->velocity().x > 0.01f; }, 0.5);
    Step();
    EXPECT_GT(near->velocity().x, 0.1f) << "away from the centre";
    // Offsets of 1 and 2 give forces of 150 and 300; on equal masses the speeds keep that ratio,
    // and 1.8 to 2.2 passes.
    EXPECT_NEAR(far->velocity().z / near->velocity().x, 2.0f, 0.2f) << "force = offset x 150";
    EXPECT_FALSE(gc->playerDie) << "the player stood out of reach";
}

TEST_F(HazardScene, a_blast_knocks_down_the_hunter_it_reaches_but_not_one_already_down) {
    for (const char* tag : {"Vethra", "Untagged"}) {
        SCOPED_TRACE(tag);
        vethra->DieByShotGun = false;
        // The flag is cleared in both passes and only this tag differs, so the tag is what decides
        // whether the blast takes her down.
        vethra->AnimaControll->setTag(tag);
        Blast(vethra->transform().position() + Vector3{0.5f, 0.5f, 0.5f});
        Run(0.3);
        // Made a std::string so that the text is compared and not two pointers.
        EXPECT_EQ(vethra->DieByShotGun, std::string(tag) == "Vethra");
    }
}

// A body for the blast to reach: the hunter's collider under its own component, switched off.
template <class Hunter>
Hunter* Standing(Scene& scene, const char* tag, Vector3 at) {
    GameObject* h = scene.CreateObject(tag);
    h->transform().setPosition(at);
    auto* ai = h->AddComponent<Hunter>();
    ai->setEnabled(false);
    GameObject* body = scene.CreateObject("AnimaControll", h);
    body->setTag(tag);
    auto* capsule = body->AddComponent<CapsuleCollider>();
    capsule->setRadius(0.3f);
    capsule->setHeight(1.9f);
    // Half of the 1.9 height, so the capsule's lower end rests on the object's origin.
    capsule->setCenter({0, 0.95f, 0});
    return ai;
}

TEST_F(HazardScene, a_blast_knocks_down_vovuvad_and_the_remake_hunter_too) {
    auto* vovuvad = Standing<game::AI_Vovuvad>(*scene, "Vovuvad", {6, 0, 3});
    auto* remake = Standing<game::AI_RemakeVethra>(*scene, "RemakeVethra", {-6, 0, 3});
    Blast(vovuvad->transform().position() + Vector3{0.5f, 0.5f, 0.5f});
    Run(0.3);
    EXPECT_TRUE(vovuvad->DieByShotGun);
    // The two stand 12 m apart, so the first blast must leave this one up; the flag checked last
    // can then only come from the second blast.
    EXPECT_FALSE(remake->DieByShotGun);
    Blast(remake->transform().position() + Vector3{0.5f, 0.5f, 0.5f});
    Run(0.3);
    EXPECT_TRUE(remake->DieByShotGun);
}

TEST_F(HazardScene, the_blast_lives_0_2_s_and_its_sound_and_smoke_go_when_the_sound_ends_so_nothing_piles_up) {
    const int before = Count("Audio");  // the template's own
    for (int i = 0; i < 5; ++i) {
        Ref<GameObject> blast = Blast({6, 0.5f, -3.0f + float(i)});
        GameObject* sound = &blast->transform().Find("Audio")->gameObject();
        const double lived = RunUntil([&] { return Gone(blast); }, 1);
        // With frames of 1/60 s this accepts about 0.183 to 0.25 s.
        EXPECT_NEAR(lived, 0.2 + kDt, 2 * kDt) << "it starts in the frame after it is made";
        EXPECT_EQ(sound->parent(), nullptr);
        Run(1);
    }
    EXPECT_GT(Count("Audio"), before);
    GameObject* last = scene->FindAllByName("Audio").back();
    ASSERT_NE(last->GetComponent<game::ExplosionSound>(), nullptr);
    EXPECT_TRUE(last->GetComponent<AudioSource>()->isPlaying());
    EXPECT_GT(AudioSource::PlayCount("Explosion"), 4);
    // The last sound was still playing 1 s after its blast; this waits it out, and the count must
    // then fall back to the number taken before the first blast.
    Run(3.5);
    EXPECT_EQ(Count("Audio"), before);
}

TEST_F(HazardScene, dynamite_goes_off_2_1_s_after_the_throw_turned_upright_and_is_gone) {
    Ref<GameObject> stick = scene->CreateObject("NewDymanite");
    stick->transform().setPosition({5, 0.05f, 0});
    stick->AddComponent<game::Dynamite>()->Explosion = blastTemplate;
    // Counts the copy's name, not the template's, so the loop ends in the frame the stick makes
    // its blast.
    const double fuse = RunUntil([&] { return Count("Explosion(Clone)") > 0; }, 3);
    EXPECT_NEAR(fuse, game::Dynamite::kFuse, 2 * kDt);
    EXPECT_TRUE(Gone(stick));
    GameObject* blast = scene->Find("Explosion(Clone)");
    EXPECT_LT(Vector3::Distance(blast->transform().position(), {5, 0.05f, 0}), 1e-4f);
    EXPECT_LT(Quaternion::Angle(blast->transform().rotation(), Quaternion::Euler(90, 0, 0)), 0.01f);
}

TEST_F(HazardScene, a_grenade_sets_off_its_own_blast_3_s_after_the_throw_where_it_lies) {
    Ref<GameObject> grenade = scene->CreateObject("Handgranat");
    grenade->transform().setPosition({5, 0.05f, 1});
    GameObject* blast = scene->Instantiate(*blastTemplate, grenade->transform().position(), Quaternion::identity(),
                                           &grenade->transform());
    // Takes the place of the name Instantiate gave the copy. The child is named and switched off
    // before the component is added, so it is ready when the grenade first runs and cannot go off
    // early.
    blast->setName("Explosion");
    blast->SetActive(false);
    grenade->AddComponent<game::Handgranat>();
    const double thrown = Now();
    RunUntil([&] { return blast->activeSelf(); }, 4);
    // If the blast never woke, the loop would stop after 4 s and this range would fail, so the
    // loop's own result need not be checked.
    EXPECT_NEAR(Now() - thrown, game::Handgranat::kFuse + kDt, 2 * kDt) << "it starts in the frame after it is made";
    EXPECT_EQ(blast->parent(), nullptr);
    EXPECT_TRUE(Gone(grenade));
    EXPECT_LT(Vector3::Distance(blast->transform().position(), {5, 0.05f, 1}), 1e-4f);
}

TEST_F(HazardScene, a_grenade_that_lands_beside_her_downs_her_when_it_goes_off) {
    GameObject* model = content::hazards::BuildGrenadeTemplate(*scene, shelf);
    GameObject* g = scene->Instantiate(*model, vethra->transform().position() + Vector3{1.2f, 0.3f, 0.5f}, Quaternion::identity());
    (void)g;
    // The 3 s fuse leaves about 0.1 s for the blast to start and reach her; her component is off,
    // so she has not walked away.
    Run(3.1);
    EXPECT_TRUE(vethra->DieByShotGun);
}

}  // namespace
}  // namespace hh::test
