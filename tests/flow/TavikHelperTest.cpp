/*
 * Exercises the static helpers and the component of Tavik_Helper in a small test scene: values
 * looked up by difficulty, random numbers, array switches, moving, aiming, firing, fades, timed
 * text, picking in the interface and post-processing switches. A test sets the input that a helper
 * reads, such as a stored setting, the frame time or the static Profile and PickUp, then calls it
 * and checks the result. Where a coroutine or the start-up copying of references is involved, the
 * component is added to an object and the scene is stepped. The statics outlive a test, so the
 * fixture clears the ones that other tests expect to be empty.
 */
#include <cmath>
#include <set>

#include "FlowTestSupport.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vethra.h"
#include "player/PickUp.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/CameraShaker.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/Shader.h"
#include "platform/ui/Ui.h"

using namespace hh;
using namespace hh::game;
using TH = hh::game::Tavik_Helper;

namespace {

struct HelperTest : test::FlowScene {
    // Profile and PickUp are static and would carry over into the next test. The pick test expects
    // null before it sets PickUp, and the switch test calls SetBloom before there is a profile, so
    // both depend on this reset.
    void TearDown() override {
        TH::PickUp.reset();
        TH::Profile.reset();
        test::FlowScene::TearDown();
    }
};

// ---- difficulty tables ----

struct DiffCase {
    int diff;
    // The two inputs come first. The expected results follow in the order in which the loop checks
    // them.
    int superSpeed;
    float speed, anima, lock, see, death, shot;
};

// Both settings are written for each row, so rows do not affect one another. Outside the table the
// getters split: for 7 and -1 the speed, animation speed and lock time are 0, while sight range,
// death time and shot time equal those of difficulty 4.
TEST_F(HelperTest, the_difficulty_getters_follow_the_table_for_every_difficulty) {
    const DiffCase cases[] = {
        {0, 0, 2.7f, 1.2f, 25, 200, 90, 3},
        {1, 0, 3.5f, 1.5f, 25, 400, 60, 3},
        {2, 0, 5.0f, 1.7f, 20, 700, 30, 1.5f},
        {3, 0, 8.5f, 4.0f, 12, 800, 15, 1.5f},
        {4, 0, 11.5f, 5.0f, 10, 1300, 7.5f, 1.2f},
        // super speed changes the run only
        {0, 1, 80, 5, 25, 200, 90, 3},
        {4, 1, 80, 5, 10, 1300, 7.5f, 1.2f},
        // a difficulty outside the table
        {7, 0, 0, 0, 0, 1300, 7.5f, 1.2f},
        {-1, 0, 0, 0, 0, 1300, 7.5f, 1.2f},
    };
    for (const DiffCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "Diff " << c.diff << " SuperSpeedY " << c.superSpeed);
        Settings::SetInt("Diff", c.diff);
        Settings::SetInt("SuperSpeedY", c.superSpeed);
        // The stored number comes back unclamped, even 7 or -1, so code that indexes by it has to
        // check the range itself.
        EXPECT_EQ(TH::GameDiff(), c.diff);
        EXPECT_FLOAT_EQ(TH::GetEnemySpeed(), c.speed);
        EXPECT_FLOAT_EQ(TH::GetEnemyAnimaSpeed(), c.anima);
        EXPECT_FLOAT_EQ(TH::GetDoorLockTime(), c.lock);
        EXPECT_FLOAT_EQ(TH::GetEnemySeeRange(), c.see);
        EXPECT_FLOAT_EQ(TH::GetEnmeyDeathTime(), c.death);
        EXPECT_FLOAT_EQ(TH::EnmeyShotTimeForDiff(), c.shot);
        // The two walking values stay the same in each row, whatever the difficulty or super
        // speed.
        EXPECT_FLOAT_EQ(TH::GetEnemyNormalWalkSpeed(), 1.3f);
        EXPECT_FLOAT_EQ(TH::GetEnemyNormalWalkSpeedAnima(), 1.1f);
    }
}

TEST_F(HelperTest, a_stored_hunter_variant_of_two_is_none_and_any_other_nonzero_value_is_one) {
    const int stored[] = {0, 1, 2, 5, -3};
    const int expected[] = {0, 1, 2, 1, 1};
    // The bound matches the length of both arrays, which are read in parallel: stored 5 and -3
    // must both come back as 1.
    for (int i = 0; i < 5; ++i) {
        Settings::SetInt("Vethra", stored[i]);
        Settings::SetInt("Vovuvad", stored[i]);
        EXPECT_EQ(TH::GetVethraType(), expected[i]) << stored[i];
        EXPECT_EQ(TH::GetVovuvadType(), expected[i]) << stored[i];
    }
}

TEST_F(HelperTest, start_publishes_the_scene_references_and_the_attack_pause_of_the_difficulty) {
    Settings::SetInt("Diff", 2);
    GameObject* root = scene->CreateObject("GameControll");
    auto* gc = root->AddComponent<GameControll>();
    // The component still serves as the source the helper copies from while it is disabled.
    gc->setEnabled(false);  // only its references matter here
    auto* helper = root->AddComponent<TH>();
    helper->GameControll = gc;
    auto profile = std::make_shared<PostProcessProfile>();
    // Switched on beforehand, so that the checks below can tell an effect that was reset from one
    // that was never on.
    profile->colorSplit.active = profile->radialBlur.active = profile->bloom.active = true;
    helper->SetProfile = profile;
    GameObject* hunter = scene->CreateObject("Vethra");
    auto* ai = hunter->AddComponent<AI_Vethra>();
    gc->Vethra = hunter;
    gc->HearObj = scene->CreateObject("HearObj");
    auto* shaker = scene->CreateObject("Pivot")->AddComponent<CameraShaker>();
    gc->CameraShake = shaker;
    auto* pick = scene->CreateObject("Interaction")->AddComponent<PickUp>();
    gc->PickUp = pick;
    // The helper copies the references during this step, so everything it reads from gc has to be
    // assigned before it.
    Step();

    EXPECT_EQ(TH::Profile, profile);
    EXPECT_FALSE(profile->colorSplit.active);
    EXPECT_FALSE(profile->radialBlur.active);
    EXPECT_TRUE(profile->bloom.active);  // only the four capture effects are reset
    // gc holds the hunter's object, whereas the static holds the AI component found on it.
    EXPECT_EQ(TH::Vethra.get(), ai);
    EXPECT_EQ(TH::HearObj.get(), gc->HearObj.get());
    EXPECT_EQ(TH::Shake.get(), shaker);
    EXPECT_EQ(TH::PickUp.get(), pick);
    EXPECT_FLOAT_EQ(helper->GetEnmeyShotTime, 1.5f);
    // The call finds its shaker through the static Shake published above, so the count also proves
    // that this link works.
    TH::ShakeOnce(4, 4, 4, 4);
    EXPECT_EQ(shaker->activeShakes(), 1);
    ASSERT_NE(helper->Standard, nullptr);
    EXPECT_EQ(helper->Standard->name(), "Standard");
}

// ---- random numbers ----

TEST_F(HelperTest, RanI_never_returns_its_upper_bound_so_it_is_a_safe_index) {
    // A fixed seed makes the draws the same on each run.
    Random::InitState(11);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int v = TH::RanI(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // Equal bounds are the exception to the excluded upper bound: the bound itself is returned.
    EXPECT_EQ(TH::RanI(4, 4), 4);
    // The range holds one value, -2. A draw such as -1.5 cut toward zero would give -1, so this
    // catches wrong rounding below zero.
    for (int i = 0; i < 2000; ++i) ASSERT_EQ(TH::RanI(-2, -1), -2);
}

TEST_F(HelperTest, RanF_reaches_both_of_its_bounds) {
    Random::InitState(3);
    bool low = false, high = false;
    // Stops as soon as both ends have been drawn. The exact ends may come up seldom, so the seed
    // and the limit belong together: changing either can make the test miss one.
    for (int i = 0; i < 400000 && !(low && high); ++i) {
        const float v = TH::RanF(1, 2);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 2);
        low |= v == 1;
        high |= v == 2;
    }
    EXPECT_TRUE(low && high);
}

// ---- arrays ----

TEST_F(HelperTest, array_operations) {
    // An empty array passes for either flag, because no entry contradicts it. Callers that need at
    // least one entry must check for that themselves.
    EXPECT_TRUE(TH::IfBoolActiveOnArray({}, true));
    EXPECT_TRUE(TH::IfBoolActiveOnArray({}, false));
    EXPECT_TRUE(TH::IfBoolActiveOnArray({true, true}, true));
    EXPECT_FALSE(TH::IfBoolActiveOnArray({true, false}, true));
    EXPECT_EQ(TH::BoolExistsOnArray({false, false, false}), -1);
    EXPECT_EQ(TH::BoolExistsOnArray({}), -1);
    // The result is the index of the first true entry, here 1 and not 2. With no true entry it is
    // -1.
    EXPECT_EQ(TH::BoolExistsOnArray({false, true, true}), 1);

    std::vector<Ref<GameObject>> list;
    for (int i = 0; i < 3; ++i) list.push_back(scene->CreateObject("O" + std::to_string(i)));
    list.push_back(nullptr);  // an empty entry is skipped
    TH::ArraySetActive(list, false);
    // Stops at 3 because the fourth entry is null and cannot be dereferenced here.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(list[size_t(i)]->activeSelf());
    // The entry at the given index gets the opposite of the flag: 0 and 2 go on, 1 goes off.
    TH::ArraySetActive_OneDiff(list, true, 1);
    EXPECT_TRUE(list[0]->activeSelf());
    EXPECT_FALSE(list[1]->activeSelf());
    TH::ArraySetActive_OneDiff(list, false, 9);  // no such entry: all follow the flag
    EXPECT_FALSE(list[0]->activeSelf());
    EXPECT_FALSE(list[1]->activeSelf());
    TH::ArraySetLayer(list, int(TH::Layer::TriggerObj));
    EXPECT_EQ(list[2]->layer(), 7);
}

// ---- moving and turning ----

TEST_F(HelperTest, MoveTowards_steps_by_speed_and_lands_exactly_on_the_target) {
    GameObject* o = scene->CreateObject("Mover");
    // Set by hand, as no step runs here: 4 units a second over 0.5 s moves the object 2 units.
    Time::state().deltaTime = 0.5f;
    TH::MoveTowards(&o->transform(), {10, 0, 0}, 4);
    EXPECT_NEAR(o->transform().position().x, 2, 1e-5);
    // The step would be 50 units but 1 is left, so it must stop at the target. The check is for
    // equality because landing merely near it would not do.
    TH::MoveTowards(&o->transform(), {3, 0, 0}, 100);
    EXPECT_EQ(o->transform().position().x, 3);
    EXPECT_EQ(o->transform().position().y, 0);
}

TEST_F(HelperTest, FaceTarget_turns_at_most_forty_radians_a_second_and_stays_level) {
    GameObject* o = scene->CreateObject("Hunter");
    GameObject* target = scene->CreateObject("Target");
    target->transform().setPosition({10, 5, 0});  // to the right and above
    Time::state().deltaTime = 0.001f;             // 0.04 rad: about 2.3 degrees
    TH::FaceTarget(&target->transform(), &o->transform());
    const Vector3 f = o->transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-5);
    EXPECT_NEAR(Vector3::Angle(f, Vector3::forward()), 0.04f * kRad2Deg, 0.3f);
    // A whole second allows 40 rad, far more than the quarter turn that is left, so the turn must
    // end on the target without passing it.
    Time::state().deltaTime = 1;
    TH::FaceTarget(&target->transform(), &o->transform());
    EXPECT_NEAR(Vector3::Angle(o->transform().forward(), Vector3::right()), 0, 0.01f);
}

TEST_F(HelperTest, FaceTarget_turns_round_to_a_target_straight_behind_and_higher) {
    GameObject* o = scene->CreateObject("Hunter");
    GameObject* target = scene->CreateObject("Target");
    // The shortest arc from straight ahead to a higher point behind runs over the top, not round
    // the side. The height therefore has to be out of the direction before the turn is worked out.
    target->transform().setPosition({0, 1.2f, -5});  // a head behind her back
    Time::state().deltaTime = 0.02f;                 // one physics step: 0.8 rad
    TH::FaceTarget(&target->transform(), &o->transform());
    EXPECT_NEAR(Vector3::Angle(o->transform().forward(), Vector3::forward()), 0.8f * kRad2Deg, 0.5f);
    // With the first call this allows 5 × 0.8 = 4 rad, more than the 3.14 of a half turn, so she
    // ends facing back.
    for (int i = 0; i < 4; ++i) TH::FaceTarget(&target->transform(), &o->transform());
    EXPECT_NEAR(Vector3::Angle(o->transform().forward(), Vector3::back()), 0, 0.01f);
}

// ---- firing ----

struct ShootTest : HelperTest {
    GameObject* gun = nullptr;
    GameObject* muzzle = nullptr;
    Rigidbody* bulletTemplate = nullptr;
    void SetUp() override {
        HelperTest::SetUp();
        gun = scene->CreateObject("Eye");
        gun->transform().setPosition({0, 1, 0});
        muzzle = scene->CreateObject("Muzzle");
        // One unit beside the gun, so that a direction taken from the gun differs from one taken
        // from the muzzle.
        muzzle->transform().setPosition({1, 1, 0});
        GameObject* templates = scene->CreateObject("Templates");
        GameObject* t = scene->CreateObject("ShootTaser", templates);
        bulletTemplate = t->AddComponent<Rigidbody>();
        bulletTemplate->setUseGravity(false);
    }
};

TEST_F(ShootTest, a_shot_with_nothing_ahead_flies_straight_along_the_aim) {
    Rigidbody* shot = TH::ShootObj(&gun->transform(), bulletTemplate, &muzzle->transform(), 20);
    ASSERT_NE(shot, nullptr);
    // The copy carries the template's plain name, with no "(Clone)" after it.
    EXPECT_EQ(shot->gameObject().name(), "ShootTaser");
    EXPECT_NEAR(shot->transform().position().x, 1, 1e-5);
    const Vector3 v = shot->velocity();
    EXPECT_NEAR(v.x, 0, 1e-4);
    EXPECT_NEAR(v.z, 20, 1e-4);
    EXPECT_NEAR(Vector3::Angle(shot->transform().forward(), Vector3::forward()), 0, 0.01f);
}

TEST_F(ShootTest, a_shot_aims_from_the_muzzle_at_what_the_ray_hits) {
    GameObject* wall = scene->CreateObject("Wall");
    wall->transform().setPosition({0, 1, 10});
    wall->AddComponent<BoxCollider>()->setSize({20, 20, 0.2f});
    Rigidbody* shot = TH::ShootObj(&gun->transform(), bulletTemplate, &muzzle->transform(), 10);
    ASSERT_NE(shot, nullptr);
    // The wall's near face is at 10 - 0.1 = 9.9. From the muzzle the way there is (-1, 0, 9.9),
    // about 9.95 long, which at speed 10 gives a velocity of about (-1.005, 0, 9.95).
    const Vector3 expected = (Vector3{0, 1, 9.9f} - Vector3{1, 1, 0}).normalized() * 10;
    EXPECT_NEAR(shot->velocity().x, expected.x, 1e-3);
    EXPECT_NEAR(shot->velocity().z, expected.z, 1e-3);
}

// ---- fades and timed text ----

TEST_F(HelperTest, ImageGradient_fades_in_shows_the_image_and_fading_out_hides_it) {
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* flash = scene->CreateObject("Bloom", canvas);
    auto* image = flash->AddComponent<Image>();
    image->color = Color{1, 0.5f, 0, 0};
    flash->SetActive(false);
    auto* runner = scene->CreateObject("Runner")->AddComponent<TH>();

    // The arguments are the starting alpha, the final alpha and the change per second. The first
    // stretch of the coroutine runs at once, so the hidden object is active before any step.
    runner->StartCoroutine(TH::ImageGradient(flash, 0, 1, 2));  // half a second
    EXPECT_TRUE(flash->activeSelf());
    Run(0.25);
    EXPECT_NEAR(image->color.a, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(image->color.g, 0.5f);  // the colour is kept
    // Brings the total to 0.55 s, just past the end of the first fade, so the second one does not
    // compete with it for the alpha.
    Run(0.3);
    EXPECT_GT(image->color.a, 0.95f);
    EXPECT_TRUE(flash->activeSelf());

    runner->StartCoroutine(TH::ImageGradient(flash, 1, 0, 2));
    Run(0.6);
    EXPECT_LT(image->color.a, 0.05f);
    EXPECT_FALSE(flash->activeSelf());
}

TEST_F(HelperTest, RagText_shows_the_entry_of_the_difficulty_for_three_seconds) {
    Settings::SetInt("Diff", 2);
    std::vector<Ref<GameObject>> texts;
    // One text for each difficulty from 0 to 4, hidden at first.
    for (int i = 0; i < 5; ++i) {
        texts.push_back(scene->CreateObject("Rag" + std::to_string(i)));
        texts.back()->SetActive(false);
    }
    auto* helper = scene->CreateObject("Helper")->AddComponent<TH>();
    helper->IsEnd = true;
    Step();
    helper->RagText(texts);
    EXPECT_TRUE(texts[2]->activeSelf());
    EXPECT_FALSE(texts[0]->activeSelf());
    // 2.9 s and then 0.2 s more put one check on each side of the 3 s limit.
    Run(2.9);
    EXPECT_TRUE(texts[2]->activeSelf());
    Run(0.2);
    EXPECT_FALSE(texts[2]->activeSelf());

    Settings::SetInt("Diff", 9);  // no entry for it: nothing shows and nothing breaks
    helper->RagText(texts);
    for (auto& t : texts) EXPECT_FALSE(t->activeSelf());
}

// ---- interface pick ----

TEST_F(HelperTest, the_pick_names_the_topmost_element_and_falls_back_to_the_interaction_object) {
    GameObject* canvas = scene->CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* b = scene->CreateObject("Option", canvas);
    // Placed so that (150, 150) lies inside the element and (500, 500) outside it, the two points
    // picked below.
    b->AddComponent<RectTransform>()->Place({0, 0}, {100, 100}, {100, 100}, {0, 0});
    b->AddComponent<Image>();
    EXPECT_EQ(TH::GetFirstPickGameObject({500, 500}), nullptr);  // nothing to fall back on yet
    GameObject* interaction = scene->CreateObject("Interaction");
    TH::PickUp = interaction->AddComponent<PickUp>();
    GameObject* got = TH::GetFirstPickGameObject({150, 150});
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->name(), "Option");
    EXPECT_EQ(TH::GetFirstPickGameObject({500, 500}), interaction);
}

// ---- post-processing ----

TEST_F(HelperTest, each_switch_turns_its_effect_on_exactly_for_one) {
    TH::SetBloom(1);  // no profile yet: nothing to switch
    auto p = std::make_shared<PostProcessProfile>();
    TH::Profile = p;
    struct Case {
        // Pairs a setter with the profile member it should change, through a pointer to that
        // member.
        void (*set)(int);
        PostEffect PostProcessProfile::*effect;
    } cases[] = {{TH::SetGrain, &PostProcessProfile::grain},
                 {TH::SetSharpen, &PostProcessProfile::sharpen},
                 {TH::SetColorGrading, &PostProcessProfile::colorGrading},
                 {TH::SetAmbientOcclusion, &PostProcessProfile::ambientOcclusion},
                 {TH::SetBloom, &PostProcessProfile::bloom},
                 {TH::SetMotionBlur, &PostProcessProfile::motionBlur},
                 {TH::SetRBW, &PostProcessProfile::posterize},
                 {TH::SetRBW, &PostProcessProfile::edgeDetection}};
    // SetRBW has two rows because it drives two effects, posterize and edgeDetection.
    for (const Case& c : cases) {
        c.set(1);
        EXPECT_TRUE(((*p).*c.effect).active);
        c.set(2);
        EXPECT_FALSE(((*p).*c.effect).active);
        // Switched on again first, otherwise the check for 0 would pass on the state that 2 left
        // behind.
        c.set(1);
        c.set(0);
        EXPECT_FALSE(((*p).*c.effect).active);
    }
}

TEST_F(HelperTest, the_pointer_lock_follows_MonseSet) {
    // The first argument is the lock, the second the visibility. The second call reverses both, so
    // neither check can pass on a default alone.
    TH::MonseSet(true, false);
    EXPECT_TRUE(Input::cursorLocked());
    EXPECT_FALSE(Input::cursorVisible());
    TH::MonseSet(false, true);
    EXPECT_FALSE(Input::cursorLocked());
    EXPECT_TRUE(Input::cursorVisible());
}

}  // namespace
