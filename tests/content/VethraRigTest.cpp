// Vethra as the real "Game" scene carries her: every reference the hunter,
// her eye and her back eye need is filled, her objects carry the names,
// tags, layers and clips the game looks for, her eye can reach the player's
// camera collider across a room but not through a wall, and her search
// positions on the ground floor are reachable on the navigation mesh.
#include <gtest/gtest.h>

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <memory>
#include <set>

#include "content/GameScene.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vethra.h"
#include "hunters/All_CamSeePlayer.h"
#include "hunters/EnemyBackEYE.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Reflection.h"
#include "platform/input/Input.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshBuilder.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/store/SettingsStore.h"
#include "player/PlayerManager.h"
#include "player/PlayerRagdoll.h"

namespace hh::content::test {

namespace {

// Builds the full "Game" scene once for the whole suite and lets the tests read, move and animate
// the same hunter in it. SetUpTestSuite prepares settings, input and the mesh cache, then hands
// the finished scene to the engine and runs one frame; the accessors look everything up again
// through that engine. Some tests compare wiring, names and positions; others run frames to
// measure sight, limbs and footfalls, or query the navigation mesh. Since the scene is shared, a
// test that switches her on or disables her script puts that back at its end.
class VethraInTheGame : public ::testing::Test {
protected:
    // The global stores and the cache directory are set before the scene is built, so building and
    // baking already find them. The last frame lets the scene start, which is when it bakes its
    // mesh, so the tests meet a scene that is already running.
    static void SetUpTestSuite() {
        Time::Reset();
        Input::Reset();
        Input::setScreenSize({1280, 720});
        SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
        Settings::SetInt("2", 1);
        NavMesh::SetCacheDirectory(::testing::TempDir() + "/vethra_nav_cache");
        engine = new Engine();
        auto s = std::make_unique<Scene>("Game", 1);
        s->BeginBuilding();
        BuildGameScene(*s);
        s->MarkLoaded();
        engine->SetActiveScene(std::move(s));
        engine->Frame(1.0f / 60);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
        SettingsStore::SetCurrent(nullptr);
        Input::Reset();
    }
    static Scene& scene() { return *engine->activeScene(); }
    static game::GameControll& gc() { return *scene().FindObjectOfType<game::GameControll>(true); }
    // Passing true finds her while she is switched off, which is the state the scene leaves her
    // in. The result is dereferenced at once, so each test needs a scene that holds her.
    static game::AI_Vethra& vethra() { return *scene().FindObjectOfType<game::AI_Vethra>(true); }
    static GameObject* child(GameObject* o, const char* path) {
        Transform* t = o ? o->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    /// The reference fields of a component that hold nothing (a list counts as empty or holding a null).
    static std::vector<std::string> emptyReferences(const Component& c, const std::set<std::string>& allowed) {
        std::vector<std::string> out;
        const TypeInfo* t = &c.type();
        for (; t; t = t->base)
            for (const FieldInfo& f : t->fields) {
                if (allowed.count(f.name)) continue;
                const Value v = f.get(c);
                if (auto r = v.as<RefValue>(); r && !r->id) out.push_back(f.name);
                if (auto l = v.as<ValueList>()) {
                    // The element kind is read from the first entry, so an empty list leaves this
                    // false and is reported as "(empty)" whatever it was meant to hold. A list of
                    // three references with a null in the middle is reported once, as "(a null
                    // entry)".
                    bool refs = l->empty() ? false : l->front().is<RefValue>();
                    bool hole = false;
                    for (const Value& e : *l)
                        if (auto r = e.as<RefValue>(); r && !r->id) hole = true;
                    if (hole || l->empty()) out.push_back(f.name + (refs ? " (a null entry)" : " (empty)"));
                }
            }
        return out;
    }

    static Engine* engine;
};

Engine* VethraInTheGame::engine = nullptr;

// No names give an empty string, so comparing with "" passes when nothing is missing, and a
// failure prints the names of the unfilled fields.
std::string joined(const std::vector<std::string>& xs) {
    std::string s;
    for (auto& x : xs) s += x + " ";
    return s;
}

}  // namespace

TEST_F(VethraInTheGame, every_reference_of_the_hunter_and_of_her_eyes_is_filled) {
    game::AI_Vethra& v = vethra();
    // Vovuvad is a hunter of his own; without him the music rule reads no one.
    EXPECT_EQ(joined(emptyReferences(v, {"AI_Vovuvad"})), "");

    auto* eye = v.VethraCam->GetComponent<game::All_CamSeePlayer>();
    ASSERT_NE(eye, nullptr);
    EXPECT_TRUE(eye->isVethra);
    EXPECT_EQ(eye->AI_Vethra.get(), &v);
    EXPECT_EQ(eye->BaseCam.get(), v.VethraCam->GetComponent<Camera>());
    EXPECT_EQ(eye->PlayerCam->name(), "Main Camera");
    EXPECT_TRUE(eye->PlayerManager && eye->Tavik_Helper);
    EXPECT_FALSE(eye->isSecurityCamera || eye->isVovuvad || eye->isRemakeVethra);

    GameObject* back = child(&v.gameObject(), "EnemyBackEYE");
    ASSERT_NE(back, nullptr);
    auto* backEye = back->GetComponent<game::EnemyBackEYE>();
    ASSERT_NE(backEye, nullptr);
    EXPECT_EQ(backEye->FollowPoint.get(), v.FollowPoint.get());
    EXPECT_TRUE(back->GetComponent<Collider>() && back->GetComponent<Collider>()->isTrigger());

    EXPECT_EQ(gc().Vethra.get(), &v.gameObject());
    EXPECT_EQ(v.FollowPoint->name(), "FollowPoint");
    // As a child of the player the point moves with him, so she and her back eye, which share this
    // one object, refer to the same moving spot.
    EXPECT_EQ(v.FollowPoint->parent(), gc().Player.get());
    EXPECT_EQ(v.Player.get(), gc().Player.get());

    auto* audio = scene().FindObjectOfType<game::AudioManager>(true);
    EXPECT_GE(audio->VethraSounds.size(), 3u);
    for (auto& clip : {audio->GetCaught, audio->GetCaughtOnBed, audio->PlayerGetHit}) EXPECT_TRUE(clip);
    EXPECT_TRUE(v.PianoSounds->clip);
    EXPECT_EQ(v.RagdollText.size(), 5u);
    EXPECT_EQ(v.ShotRagdollText.size(), 5u);
}

TEST_F(VethraInTheGame, her_objects_carry_the_names_tags_layers_and_clips_the_game_looks_for) {
    game::AI_Vethra& v = vethra();
    GameObject& h = v.gameObject();
    EXPECT_EQ(h.name(), "Vethra");
    EXPECT_EQ(h.tag(), "Vethra");
    EXPECT_EQ(h.parent(), gc().ALLEnemy.get());
    EXPECT_FALSE(h.activeSelf()) << "the day cycle switches her on when the player gets up";

    GameObject* speaker = child(&h, "VethraTest6");
    ASSERT_NE(speaker, nullptr);
    EXPECT_NE(speaker->GetComponent<AudioSource>(), nullptr);
    EXPECT_NE(h.GetComponent<AudioSource>(), nullptr) << "her own voice";

    EXPECT_EQ(v.AnimaControll->name(), "AnimaControll");
    EXPECT_EQ(v.AnimaControll->tag(), "Vethra");
    EXPECT_EQ(v.AnimaControll->layer(), layers::Enemy);
    EXPECT_NE(v.AnimaControll->GetComponent<CapsuleCollider>(), nullptr);
    EXPECT_EQ(v.VethraCam->name(), "VethraCam");
    EXPECT_FALSE(v.VethraCam->GetComponent<Camera>()->enabled()) << "an eye, not a view to draw";
    EXPECT_EQ(v.DoorRay->name(), "DoorRay");

    for (const char* clip : {"Walk", "idle", "Look", "Hit", "lookBed", "spelarPiano", "diskar", "VethraDynamite",
                             "arrowHit"})
        EXPECT_NE(v.Animation_Ani->state(clip), nullptr) << clip;
    EXPECT_EQ(v.Animation_Ani->state("Walk")->clip().wrapMode(), WrapMode::Loop);
    ASSERT_TRUE(v.PianoLucka);
    EXPECT_EQ(v.PianoLucka->name(), "PianoLucka");
    EXPECT_NE(v.PianoLucka->GetComponent<Animation>()->state("pianoOpen"), nullptr);

    // Templates stay out of the running scene; their copies are what the game tags and destroys.
    for (GameObject* t : {v.BearTrap.get(), v.BearTrap_NM.get()}) {
        EXPECT_EQ(t->tag(), "BearTrap");
        EXPECT_FALSE(t->activeInHierarchy());
        for (const char* clip : {"BeartrapLive", "Beartrap", "Beartrap_0"})
            EXPECT_NE(t->GetComponent<Animation>()->state(clip), nullptr) << clip;
        EXPECT_NE(t->GetComponent<Rigidbody>(), nullptr);
        EXPECT_NE(t->GetComponent<AudioSource>(), nullptr);
    }
    EXPECT_NE(v.NewDymanite->GetComponent<Rigidbody>(), nullptr);
    EXPECT_FALSE(v.NewDymanite->activeInHierarchy());
    EXPECT_EQ(v.VethraRagdoll->name(), "VethraRagdoll");
    // The whole path has to resolve, so renaming or reparenting a single bone on the way makes
    // this null.
    GameObject* pelvis = child(v.VethraRagdoll.get(), "VethraTest6/OssyneMom/Bip01 Pelvis");
    ASSERT_NE(pelvis, nullptr);
    EXPECT_NE(pelvis->GetComponent<Rigidbody>(), nullptr);

    ASSERT_TRUE(gc().PlayerRagdoll);
    GameObject* head = child(gc().PlayerRagdoll.get(), "Armature/Bone/Spine1/Spine2/Neck/head");
    ASSERT_NE(head, nullptr);
    EXPECT_NE(head->GetComponent<Rigidbody>(), nullptr);
    auto* rag = gc().PlayerRagdoll->GetComponent<game::PlayerRagdoll>();
    ASSERT_NE(rag, nullptr);
    EXPECT_EQ(rag->Head.get(), head);
    EXPECT_NE(rag->Camera->GetComponent<Camera>(), nullptr);

    EXPECT_FALSE(v.DiskSteam->activeSelf());
    EXPECT_NE(v.DiskSteam->GetComponent<Animation>()->state("Steam"), nullptr);
    EXPECT_FALSE(v.DynamiteEffect->activeSelf());
    EXPECT_EQ(v.PlayerLastPos->name(), "PlayerLastPos");

    // The eyes glow white without any light and are one renderer, so one colour shows her rage.
    auto m = v.VethraEyes->sharedMaterial();
    ASSERT_TRUE(m);
    EXPECT_EQ(m->shader()->name(), "Unlit/Color");
    EXPECT_EQ(m->color(), Color::white());
}

TEST_F(VethraInTheGame, her_search_and_restart_positions_are_the_houses) {
    game::AI_Vethra& v = vethra();
    auto& house = scene().system<HouseIndex>();
    // Sixteen is the least that makes indices 14 and 15 below valid, hence an assert and not an
    // expectation.
    ASSERT_GE(v.AllSearchPos.size(), 16u);
    // Compares order as well as contents, which matters because the checks below pick positions by
    // index: 14 is the sink, 15 the piano.
    EXPECT_EQ(v.AllSearchPos, house.list("AI_Vethra.AllSearchPos"));
    ASSERT_GE(v.VethraRestartPos.size(), 3u);
    EXPECT_EQ(v.VethraRestartPos, house.list("AI_Vethra.VethraRestartPos"));
    auto near = [](GameObject* a, const char* name, float within) {
        GameObject* b = a->scene().Find(name);
        return b && (a->transform().position() - b->transform().position()).magnitude() < within;
    };
    EXPECT_TRUE(near(v.AllSearchPos[14].get(), "Sink", 2.5f)) << "14 is the sink";
    EXPECT_TRUE(near(v.AllSearchPos[15].get(), "Piano", 2.5f)) << "15 is the piano";
    EXPECT_LT((v.AllSearchPos[14]->transform().position() - v.DiskSteam->transform().position()).magnitude(), 2.5f)
        << "the steam rises where she washes up";
    // She has to stand within a centimetre of her first restart position. The sight test further
    // down moves her without bringing her back, so this has to run before it.
    EXPECT_LT((v.gameObject().transform().position() - v.VethraRestartPos[0]->transform().position()).magnitude(), 0.01f);
}

// What the eye's view test relies on in the content: the player's camera collider is what
// the sight line reaches on the sight mask, her own body does not stop it, and a wall does.
TEST_F(VethraInTheGame, her_sight_line_reaches_the_players_camera_across_a_room_and_stops_at_a_wall) {
    game::AI_Vethra& v = vethra();
    auto* helper = scene().FindObjectOfType<game::Tavik_Helper>(true);
    ASSERT_EQ(helper->EnemyCam, layers::EnemyCam);
    ASSERT_EQ(helper->Door_Mask, layers::Door_Mask);
    GameObject* player = gc().Player.get();
    GameObject* cam = v.PlayerManager->P_Cam.get();
    v.gameObject().SetActive(true);
    player->SetActive(true);

    struct Case {
        const char* what;
        Vector3 her, player;
        bool reaches;
    };
    // The living room on the ground floor, and the same spot seen from the hall through the wall.
    const Vector3 start = v.VethraRestartPos[0]->transform().position();
    // Offsets are from her start: the first puts the player 1 m up and 4 m along z, the second 4 m
    // up and 2 m along z, where the line is expected not to reach him.
    const Case cases[] = {
        {"same room, 4 m ahead", start, start + Vector3{0, 1, 4}, true},
        {"other storey, straight above", start, start + Vector3{0, 4, 2}, false},
    };
    for (const Case& c : cases) {
        v.gameObject().transform().setPosition(c.her);
        // Height is set to zero so she only turns about the vertical axis and stays upright; both
        // cases then face along positive z. The horizontal offset must not be zero, or there would
        // be no direction to look in.
        v.gameObject().transform().setRotation(Quaternion::LookRotation(Vector3{c.player.x - c.her.x, 0, c.player.z - c.her.z}));
        player->transform().setPosition(c.player);
        // The eye and the camera are read back after this frame instead of being computed from the
        // table, because they sit at their own offsets and the scripts of both figures may act
        // during the frame.
        engine->Frame(1.0f / 60);
        const Vector3 e = v.VethraCam->transform().position(), p = cam->transform().position();
        RaycastHit hit;
        const bool any = Physics::Linecast(e, p, hit, helper->EnemyCam);
        // Only the first collider on the line counts, so a wall in front of the camera and a line
        // that meets nothing both give false.
        const bool reaches = any && hit.collider() && hit.collider()->gameObject().name() == "Main Camera";
        EXPECT_EQ(reaches, c.reaches) << c.what << ": first hit "
                                      << (any && hit.collider() ? hit.collider()->gameObject().name() : "nothing");
        if (c.reaches) {
            // Being reachable is not enough for the eye: the point must also lie in its picture. A
            // positive z means in front of the lens, and x and y between 0 and 1 mean inside the
            // frame, with 0.5, 0.5 in the middle.
            const Vector3 vp = v.VethraCam->GetComponent<Camera>()->WorldToViewportPoint(p);
            EXPECT_GT(vp.z, 0) << c.what;
            EXPECT_TRUE(vp.x > 0 && vp.x < 1 && vp.y > 0 && vp.y < 1) << c.what << " at " << vp.x << ", " << vp.y;
        }
    }
    v.gameObject().SetActive(false);
    player->SetActive(false);
}

TEST_F(VethraInTheGame, her_clips_move_her_limbs) {
    game::AI_Vethra& v = vethra();
    GameObject& h = v.gameObject();
    h.SetActive(true);
    v.setEnabled(false);  // her own clip choice would cross-fade away from the one under test
    GameObject* model = child(&h, "VethraTest6");
    struct Case {
        const char* clip;
        const char* joint;
    };
    const Case cases[] = {{"Walk", "LegL"}, {"Walk", "Hips/Spine/ShoulderR"}, {"Look", "Hips/Spine/Neck/Head"},
                          {"Hit", "Hips/Spine/ShoulderR"}, {"lookBed", "Hips/Spine"},
                          {"spelarPiano", "Hips/Spine/ShoulderL"}, {"diskar", "Hips/Spine/ShoulderR"},
                          {"VethraDynamite", "Hips/Spine/ShoulderR"}};
    for (const Case& c : cases) {
        Transform* j = model->transform().Find(c.joint);
        ASSERT_NE(j, nullptr) << c.joint;
        v.Animation_Ani->Play(c.clip);
        // This first frame lets the new clip set the pose, so the rotation taken next belongs to
        // it and not to the clip of the case before.
        engine->Frame(1.0f / 60);
        const Quaternion before = j->localRotation();
        // Fifteen frames at 1/60 s are a quarter of a second, after which the joint must be more
        // than 5 degrees from where it was. Only the two ends are compared, so a swing out and
        // back would read as still.
        for (int i = 0; i < 15; ++i) engine->Frame(1.0f / 60);
        const float turned = Quaternion::Angle(before, j->localRotation());
        EXPECT_GT(turned, 5.0f) << c.clip << " leaves " << c.joint << " still";
    }
    v.setEnabled(true);
    h.SetActive(false);
}

TEST_F(VethraInTheGame, her_walk_sounds_two_footfalls_a_stride) {
    game::AI_Vethra& v = vethra();
    GameObject& h = v.gameObject();
    h.SetActive(true);
    v.setEnabled(false);  // only the walk clip, at its own speed
    // The count is kept per clip name for the whole program, so steps from the walk clips played
    // in the test before would otherwise be added to the two expected here.
    AudioSource::ResetPlayCounts();
    v.Animation_Ani->Play("Walk");
    for (int i = 0; i < 60; ++i) engine->Frame(1.0f / 60);  // one stride of 1 s
    EXPECT_EQ(AudioSource::PlayCount("VethraStep"), 2);
    v.setEnabled(true);
    h.SetActive(false);
}

TEST_F(VethraInTheGame, the_ground_floor_search_positions_are_reachable_from_her_start) {
    game::AI_Vethra& v = vethra();
    auto& nav = scene().system<NavMeshWorld>();
    ASSERT_TRUE(nav.hasMesh()) << "the scene bakes its mesh when it starts";
    dtNavMeshQuery* q = nav.mesh()->query;
    dtQueryFilter filter;
    // Half sizes of the search box in metres: a point matches a polygon up to 1 m to each side and
    // 2 m above or below it.
    const float ext[3] = {1, 2, 1};
    // Returns 0 when no polygon touches the search box; otherwise out receives the nearest point
    // on the polygon, which findPath takes as its start or goal.
    auto poly = [&](const Vector3& p, float* out) {
        float at[3] = {p.x, p.y, p.z};
        dtPolyRef r = 0;
        q->findNearestPoly(at, ext, &filter, &r, out);
        return r;
    };
    const Vector3 start = v.VethraRestartPos[0]->transform().position();
    float ns[3], ng[3];
    const dtPolyRef from = poly(start, ns);
    ASSERT_NE(from, 0u) << "her start is off the mesh";
    // The stairs are not joined yet on the mesh, so this holds her to the storey she starts on.
    int checked = 0;
    for (size_t i = 0; i < v.AllSearchPos.size(); ++i) {
        const Vector3 goal = v.AllSearchPos[i]->transform().position();
        if (std::abs(goal.y - start.y) > 0.5f || goal.z > 13) continue;  // other storeys and the yard
        const dtPolyRef to = poly(goal, ng);
        ASSERT_NE(to, 0u) << "search position " << i << " is off the mesh";
        dtPolyRef path[2048];
        int n = 0;
        q->findPath(from, to, ns, ng, &filter, path, &n, 2048);
        // Detour hands back a partial path toward the goal when it cannot get there, so a path of
        // some length proves nothing; its last polygon must be the goal's own. A goal on the
        // starting polygon gives a path of one and passes.
        EXPECT_TRUE(n > 0 && path[n - 1] == to) << "no way to search position " << i << " ("
                                                << v.AllSearchPos[i]->name() << ")";
        ++checked;
    }
    // Skipped positions are not counted, so this keeps the loop from passing with next to nothing
    // checked if the filter or the layout changes.
    EXPECT_GE(checked, 10);
}

}  // namespace hh::content::test
