// Knocked down and back: the fallen body where she stood, its fade, the
// noise of the fall, the respawn by the player's storey and the kick of a
// shot, on the hunter fixture with the house's own ragdoll template.
#include <set>

#include "HunterTestSupport.h"
#include "content/hunters/VethraParts.h"
#include "flow/Tavik_Helper.h"
#include "hazards/ShotGunPower.h"
#include "hunters/VethraRagDoll.h"
#include "hunters/OssyneLookatPlayer.h"
#include "hunters/RagdollFade.h"
#include "hunters/RemakeVethraRagDoll.h"
#include "hunters/VethraRespawn.h"
#include "hunters/VovuvadRagDoll.h"
#include "hunters/VovuvadRespawn.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/store/SettingsStore.h"

namespace hh::test {
namespace {

// Adds what a fall needs to the hunter scene: a body template, kept dormant under an inactive
// parent, five restart points and the noise marker. The helpers look up by name on each call, so
// null means that none is there now.
class KnockDown : public HunterScene {
protected:
    void SetUp() override {
        HunterScene::SetUp();
        GameObject* prefabs = scene->CreateObject("Prefabs");
        prefabs->SetActive(false);
        vethra->VethraRagdoll = content::hunters::BuildVethraRagdollTemplate(*scene, prefabs);
        // Restart points 0 and 1 on the ground floor, 2 to 4 upstairs (as far as this floor goes).
        vethra->VethraRestartPos.clear();
        for (int i = 0; i < 5; ++i) {
            GameObject* p = scene->CreateObject("Restart" + std::to_string(i));
            p->transform().setPosition({-8.0f + 4.0f * float(i), 0, -9});
            vethra->VethraRestartPos.push_back(p);
        }
        // The noise markers' templates: hers (the scene's marker) and the other hunter's ("HearObj").
        GameObject* marker = scene->CreateObject("HearObj");
        // Parked 20 m under the floor, so a marker found beside a body must have been put there by
        // the fall.
        marker->transform().setPosition({0, -20, 0});
        game::Tavik_Helper::HearObj = marker;
    }

    GameObject* Body() const { return scene->Find("VethraRagdoll(Clone)"); }
    GameObject* Respawn() const { return scene->Find("VethraRespawn"); }
    bool Up() const { return vethra->gameObject().activeSelf(); }
};

// One knock-down with the times it must take. standing is 0 for a shot, whose body must be there
// after the very frame of the hit; an arrow leaves her upright for 2.5 s first.
struct DownCase {
    const char* what;
    int diff;
    bool arrow;
    double standing;  // from the hit to the fall [s]
    double fadeFrom;  // from the fall to the fade's start [s]
    double back;      // from the fall to her return [s]
};

TEST_F(KnockDown, she_falls_fades_after_her_death_time_and_is_back_after_it_plus_the_extra_time) {
    const DownCase cases[] = {
        {"Impossible, shot", 4, false, 0, 7.5, 15},
        {"Extreme, shot", 3, false, 0, 15, 30},
        {"Easy, arrow", 0, true, 2.5, 90, 90},
    };
    for (const DownCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The difficulty is held twice, in the settings and in her own field. Both are set, so
        // that neither keeps the value of the last case.
        Settings::SetInt("Diff", c.diff);
        vethra->diff = c.diff;
        vethra->ResetAllDate();
        Step();
        (c.arrow ? vethra->DieByArrow : vethra->DieByShotGun) = true;
        Step();
        ASSERT_TRUE(vethra->SpawnRagdoll);
        if (c.arrow) {
            EXPECT_TRUE(Playing("arrowHit"));
            // The limit of 4 s leaves room beyond the expected 2.5 s. A timeout gives -1 and fails
            // the next check, whose 0.03 s is just under two frames of 1/60 s.
            const double fell = RunUntil([&] { return Body() != nullptr; }, 4);
            EXPECT_NEAR(fell, c.standing, 0.03);
            EXPECT_TRUE(Playing("arrowHit") || !Up());
        }
        ASSERT_NE(Body(), nullptr);
        const double down = Now();
        EXPECT_FALSE(Up());
        ASSERT_NE(Respawn(), nullptr);
        EXPECT_EQ(Respawn()->tag(), "Vrespawn");

        auto* body = Body()->GetComponent<game::VethraRagDoll>();
        double fade = -1, gone = -1, back = -1;
        // For the arrow the fade starts only at 90 s, as she returns, so the body goes last; after
        // a shot her return may be the later event. The limit takes whichever is later plus 1 s,
        // and a time never reached stays -1 and fails below.
        RunUntil(
            [&] {
                const double t = Now() - down;
                // Body() is asked first because body is a plain pointer that must not be followed
                // once the fallen copy is destroyed.
                if (fade < 0 && (!Body() || body->StartFade)) fade = t;
                if (gone < 0 && !Body()) gone = t;
                if (back < 0 && Up()) back = t;
                return gone >= 0 && back >= 0;
            },
            std::max(c.back, c.fadeFrom + game::RagdollFade::kFadeTime) + 1);
        EXPECT_NEAR(fade, c.fadeFrom, 0.03);
        EXPECT_NEAR(gone, c.fadeFrom + game::RagdollFade::kFadeTime, 0.05);
        EXPECT_NEAR(back, c.back, 0.03);
        EXPECT_EQ(Respawn(), nullptr);
        Step();
        EXPECT_FALSE(vethra->SpawnRagdoll || vethra->DieByArrow || vethra->DieByShotGun);
        EXPECT_EQ(vethra->gameObject().tag(), "Vethra");
        EXPECT_EQ(vethra->AnimaControll->tag(), "Vethra");
        EXPECT_TRUE(agent->enabled());
    }
}

TEST_F(KnockDown, the_fading_body_goes_black_and_clear_and_its_small_parts_vanish) {
    Settings::SetInt("Diff", 4);
    vethra->DieByShotGun = true;
    Step();
    auto* body = Body()->GetComponent<game::VethraRagDoll>();
    ASSERT_NE(body, nullptr);
    ASSERT_FALSE(body->VethraParts.empty());
    RunUntil([&] { return body->StartFade; }, 9);
    // Samples the fade midway: a steady fade of 5 s gives an alpha of 1 - 2.5 / 5 = 0.5 here, and
    // the tolerance of 0.02 then covers 0.1 s, or six frames.
    Run(2.5);
    const Color dress = body->VethraBody->GetComponent<Renderer>()->material()->color();
    EXPECT_NEAR(dress.a, 0.5f, 0.02f);
    EXPECT_EQ(dress.r, 0);
    EXPECT_EQ(body->VethraHair->GetComponent<Renderer>()->material()->color(), dress);
    EXPECT_EQ(body->VethraBody->GetComponent<Renderer>()->material()->shader(), Shader::Find("Fade"));
    // These parts are switched off outright instead of fading. The list was checked above because
    // an empty one would let this loop pass without testing anything.
    for (const auto& part : body->VethraParts) EXPECT_FALSE(part->activeSelf());
}

TEST_F(KnockDown, the_fall_calls_both_hunters_to_the_body) {
    vethra->DieByShotGun = true;
    Step();
    const Vector3 at = Body()->transform().position();
    GameObject* his = scene->Find("VovuvadHear");
    ASSERT_NE(his, nullptr);
    EXPECT_LT(Vector3::Distance(his->transform().position(), at), 1e-4f);
    ASSERT_NE(scene->Find("VethraHear"), nullptr);
    EXPECT_LT(Vector3::Distance(scene->Find("VethraHear")->transform().position(), at), 1e-4f);
}

TEST_F(KnockDown, a_shot_throws_the_body_away_from_the_player_and_it_lands_with_one_thud) {
    // With the player 4 m off on the -z side, "away" means +z, so one component of the velocity is
    // enough to judge the throw.
    player->transform().setPosition(vethra->transform().position() + Vector3{0, 0, -4});
    vethra->DieByShotGun = true;
    Step();
    Transform* boneAt = Body()->transform().Find(game::AI_Vethra::kRagdollBone);
    GameObject* bone = boneAt ? &boneAt->gameObject() : nullptr;
    ASSERT_NE(bone, nullptr);
    ASSERT_NE(bone->GetComponent<game::ShotGunPower>(), nullptr);
    EXPECT_FALSE(bone->GetComponent<game::ShotGunPower>()->IsVethra);
    const Vector3 start = bone->transform().position();
    Run(0.3);
    EXPECT_GT(bone->GetComponent<Rigidbody>()->velocity().z, 0.5f) << "away from the player, who stands at -z";
    Run(3);
    EXPECT_LT(bone->transform().position().y, 0.6f) << "lying on the floor";
    EXPECT_GT(bone->transform().position().z, start.z);
    // The count is a total, so a bounce or a further limb touching the floor must not sound again.
    EXPECT_EQ(AudioSource::PlayCount("RagDollSounds"), 1);
}

TEST_F(KnockDown, she_shows_her_bat_or_at_halloween_the_broom_only_in_her_plain_variant) {
    // Two settings decide together: in variant 0, theme 2 swaps the bat for the broom, while
    // variant 1 shows neither under both themes tried.
    struct Case {
        int vethraType, snow;
        bool bat, broom;
    } cases[] = {{0, 0, true, false}, {0, 2, false, true}, {1, 0, false, false}, {1, 2, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "variant " << c.vethraType << ", theme " << c.snow);
        Settings::SetInt("Vethra", c.vethraType);
        Settings::SetInt("Snow", c.snow);
        // The copy goes with the following step. If it stayed, Body() could return it in the next
        // case and the checks would read the old bat and broom.
        if (GameObject* old = Body()) scene->Destroy(old);
        Step();
        // The last shot left her inactive, so she is stood up by hand here instead of waiting for
        // her respawn.
        vethra->gameObject().SetActive(true);
        vethra->ResetAllDate();
        vethra->DieByShotGun = true;
        Step();
        auto* body = Body()->GetComponent<game::VethraRagDoll>();
        EXPECT_EQ(body->Bat->activeSelf(), c.bat);
        EXPECT_EQ(body->Witch_Broom->activeSelf(), c.broom);
        if (GameObject* r = Respawn()) scene->Destroy(r);
    }
}

// Tests the index alone, without a scene. In the cellar the draw covers the first cellarCount
// points, on the ground floor 0 and 1, upstairs 2 up to the end of the list. -1 means no point to
// choose, as upstairs with only two points.
TEST(VethraRespawnPoint, the_restart_point_follows_the_players_storey) {
    struct Case {
        const char* where;
        bool cellar, floor1;
        int count, cellarCount;
        std::set<int> seen;
    } cases[] = {
        {"Vethra, the player in the cellar", true, false, 5, 5, {0, 1, 2, 3, 4}},
        {"Vovuvad, the player in the cellar", true, false, 5, 3, {0, 1, 2}},
        {"the ground floor", false, true, 5, 5, {0, 1}},
        {"upstairs", false, false, 5, 5, {2, 3, 4}},
        {"no storey flag, a short list", false, false, 2, 2, {-1}},
        {"the cellar, no points", true, false, 0, 0, {-1}},
    };
    Random::InitState(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        game::GameControll gc;
        gc.OnCellar = c.cellar;
        gc.OnFloor1 = c.floor1;
        std::set<int> seen;
        // Comparing whole sets checks both sides: no index outside the storey's range, and none
        // inside it left out. With five equal chances, 200 draws would miss a given one with
        // probability 0.8^200; the fixed seed makes the result repeatable.
        for (int i = 0; i < 200; ++i) seen.insert(game::VethraRespawn::RestartIndex(&gc, c.count, c.cellarCount));
        EXPECT_EQ(seen, c.seen);
    }
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

// The runs bracket two moments. One frame plus 9.7 s is 9.72 s, before 9.8 s, and 0.15 s more is
// 9.87 s, after it. Then 20.27 s and 20.42 s lie on either side of 9.8 + 10.5 = 20.3 s.
TEST_F(HunterScene, the_ossyne_head_watches_the_player_closes_after_9_8_s_and_is_gone_10_5_s_later) {
    GameObject* holder = scene->CreateObject("OssyneHeadHolder");
    holder->transform().setPosition({3, 1, 3});
    GameObject* head = scene->CreateObject("OssyneHead", holder);
    auto* clips = head->AddComponent<Animation>();
    // Off, so the clip runs only when the head's script starts it. Its 0.5 s outlast the check,
    // which comes less than 0.1 s after the start.
    clips->playAutomatically = false;
    clips->AddClip(std::make_shared<AnimationClip>("HeadClose", 0.5f));
    auto* look = head->AddComponent<game::OssyneLookatPlayer>();
    look->Player = player;
    Step();
    const Vector3 toPlayer = (player->transform().position() - head->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(head->transform().forward(), toPlayer), 0.999f);
    Run(9.7);
    EXPECT_FALSE(clips->IsPlaying("HeadClose"));
    Run(0.15);
    EXPECT_TRUE(clips->IsPlaying("HeadClose"));
    Run(10.4);
    EXPECT_TRUE(holder->activeSelf());
    Run(0.15);
    EXPECT_FALSE(holder->activeSelf());
}

}  // namespace
}  // namespace hh::test

namespace hh::test {
namespace {

/// The other hunters' fallen bodies on the fixture: their hunter objects stand in for them.
class OtherBodies : public HunterScene {
protected:
    void BeforeStart() override { Settings::SetInt("Diff", 4); }
    void SetUp() override {
        HunterScene::SetUp();
        // Templates hang here. The inactive parent keeps them out of the frames, and the checks by
        // name rely on Find passing over them, since the respawn copies bear the same names.
        shelf = scene->CreateObject("Shelf");
        shelf->SetActive(false);
        // Four points at x = -6, -2, 2 and 6. With the player in the cellar his draw covers the
        // first three, so the fourth exposes a draw that goes too far.
        for (int i = 0; i < 4; ++i) {
            GameObject* p = scene->CreateObject("HisPoint" + std::to_string(i));
            p->transform().setPosition({-6.0f + 4.0f * float(i), 0, -9});
            points.push_back(p);
        }
        gc->OnCellar = true;
        GameObject* marker = scene->CreateObject("HearObj");
        marker->transform().setPosition({0, -20, 0});
        game::Tavik_Helper::HearObj = marker;
    }
    // Starts at z = -4, away from the points at z = -9, and untagged, so place and tag at the end
    // prove that the return set them.
    GameObject* Hunter(const std::string& tag) {
        GameObject* h = scene->CreateObject(tag);
        h->transform().setPosition({2, 0, -4});
        h->setTag("Untagged");
        return h;
    }
    GameObject* shelf = nullptr;
    std::vector<Ref<GameObject>> points;
};

TEST_F(OtherBodies, his_body_is_heard_shows_his_cane_fades_and_he_is_back_at_one_of_his_first_three_points) {
    GameObject* vovuvad = Hunter("Vovuvad");
    GameObject* model = scene->CreateObject("VovuvadRagdoll", shelf);
    auto* rag = model->AddComponent<game::VovuvadRagDoll>();
    GameObject* body = scene->CreateObject("VovuvadBody", model);
    body->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard"));
    rag->VovuvadBody = body;
    rag->Cane = scene->CreateObject("Cane", model);
    rag->Cane->SetActive(false);
    GameObject* back = scene->CreateObject("VovuvadRespawn", shelf);
    back->setTag("Gprespawn");
    back->AddComponent<game::VovuvadRespawn>();
    rag->VovuvadRespawn = back;
    rag->EctraTime = game::VethraRagDoll::ShotExtraTime(4);

    GameObject* copy = scene->Instantiate(*model, vovuvad->transform().position(), Quaternion::identity());
    auto* fallen = copy->GetComponent<game::VovuvadRagDoll>();
    // SetData comes first, since it hands over the points and the hunter to bring back. The
    // coroutine runs up to its first wait at once, which is why the checks below need no frame in
    // between.
    fallen->SetData(points, vovuvad);
    fallen->StartCoroutine(fallen->NorStart());
    EXPECT_FALSE(vovuvad->activeSelf());
    EXPECT_TRUE(fallen->Cane->activeSelf());
    EXPECT_NE(scene->Find("VovuvadHear"), nullptr);
    EXPECT_NE(scene->Find("VethraHear"), nullptr);
    ASSERT_NE(scene->Find("VovuvadRespawn"), nullptr);
    EXPECT_EQ(scene->Find("VovuvadRespawn")->tag(), "Gprespawn");
    Ref<GameObject> lying = copy;
    // Running total from the fall: 7.4 s no fade yet, 7.6 s fading, 12.7 s body gone, 14.9 s he is
    // still away, 15.1 s he is back.
    Run(7.4);
    EXPECT_FALSE(fallen->StartFade);
    Run(0.2);
    EXPECT_TRUE(fallen->StartFade);
    Run(5.1);
    EXPECT_FALSE(lying && !lying->destroyPending());
    Run(2.2);
    EXPECT_FALSE(vovuvad->activeSelf());
    Run(0.2);
    EXPECT_TRUE(vovuvad->activeSelf()) << "15 s after the fall";
    EXPECT_EQ(vovuvad->tag(), "Vovuvad");
    bool atOneOfThree = false;
    for (int i = 0; i < 3; ++i)
        atOneOfThree |= Vector3::Distance(vovuvad->transform().position(), points[size_t(i)]->transform().position()) < 1e-4f;
    EXPECT_TRUE(atOneOfThree);
    EXPECT_EQ(scene->Find("VovuvadRespawn"), nullptr);
}

// The split body has no fade of its own: it must last until the respawn object brings her back.
// One frame plus 14.9 s ends at 14.92 s, still before the 15 s; the next 0.2 s pass it, and hunter
// and body change places.
TEST_F(OtherBodies, the_remakes_split_body_lies_until_she_is_back_then_goes) {
    GameObject* remake = Hunter("RemakeVethra");
    GameObject* back = scene->CreateObject("VethraRespawn", shelf);
    back->setTag("Vrespawn");
    back->AddComponent<game::VethraRespawn>();
    GameObject* model = scene->CreateObject("BodySplit", shelf);
    model->AddComponent<game::RemakeVethraRagDoll>()->VethraRespawn = back;

    Ref<GameObject> split = scene->Instantiate(*model, remake->transform().position(), Quaternion::identity());
    split->GetComponent<game::RemakeVethraRagDoll>()->SetData(points, remake, game::VethraRagDoll::ShotExtraTime(4));
    Step();
    EXPECT_FALSE(remake->activeSelf());
    GameObject* count = scene->Find("VethraRespawn");
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->GetComponent<game::VethraRespawn>()->IsRemakeVethra);
    Run(14.9);
    EXPECT_FALSE(remake->activeSelf());
    EXPECT_TRUE(split && !split->destroyPending()) << "it does not fade";
    Run(0.2);
    EXPECT_TRUE(remake->activeSelf());
    EXPECT_EQ(remake->tag(), "RemakeVethra");
    EXPECT_FALSE(split && !split->destroyPending());
}

}  // namespace
}  // namespace hh::test
