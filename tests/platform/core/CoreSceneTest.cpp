/*
 * Covers what a scene keeps besides running its components: lookups by name, tag, path and type,
 * handles to destroyed objects, copying of object trees, the transform hierarchy, and access to
 * fields and operations by name. Much of this is stored between calls, so the tests often read
 * once, change something, and read again to catch a stale answer. Linker supplies references and
 * plain fields to copy and set. The random number tests at the end need no scene; they seed the
 * shared generator themselves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "CoreTestComponents.h"

using namespace hh;
using hh::test::Linker;

namespace {

struct SceneTest : ::testing::Test {
    Engine engine;
    Scene* scene = nullptr;
    void SetUp() override {
        engine.SetActiveScene(std::make_unique<Scene>("Test"));
        scene = engine.activeScene();
    }
};

TEST_F(SceneTest, an_inactive_object_is_not_found_by_name_or_tag_but_by_child_path) {
    GameObject* house = scene->CreateObject("House");
    GameObject* door = scene->CreateObject("Door", house);
    GameObject* leaf = scene->CreateObject("Leaf", door);
    leaf->setTag("door");
    // Leaf's own flag stays on; it is inactive only through its parent, and that is enough to hide
    // it from Find and FindWithTag.
    door->SetActive(false);
    EXPECT_EQ(scene->Find("Leaf"), nullptr);
    EXPECT_EQ(scene->FindWithTag("door"), nullptr);
    // This path begins below the transform it is called on, while FindByPath begins at the root
    // object.
    EXPECT_EQ(house->transform().Find("Door/Leaf"), &leaf->transform());
    EXPECT_EQ(scene->FindByPath("House/Door/Leaf"), leaf);
    door->SetActive(true);
    EXPECT_EQ(scene->Find("Leaf"), leaf);
    EXPECT_EQ(scene->FindWithTag("door"), leaf);
}

TEST_F(SceneTest, renaming_and_retagging_keep_the_indexes_right) {
    GameObject* d = scene->CreateObject("HouseDoor_Close");
    d->setName("HouseDoor_Open");
    EXPECT_EQ(scene->Find("HouseDoor_Close"), nullptr);
    EXPECT_EQ(scene->Find("HouseDoor_Open"), d);
    d->setTag("golv");
    EXPECT_EQ(scene->FindGameObjectsWithTag("golv").size(), 1u);
    // The scene holds only this object, so any hit under the old tag would be an entry left behind
    // by setTag.
    EXPECT_TRUE(scene->FindGameObjectsWithTag("Untagged").empty());
}

TEST_F(SceneTest, a_destroyed_objects_handle_reads_null_from_the_next_frame_on) {
    GameObject* a = scene->CreateObject("A");
    auto* link = a->AddComponent<Linker>();
    // The handle is to the component while the object is what gets destroyed: its components go
    // with it.
    Ref<Linker> ref(link);
    scene->Destroy(a);
    EXPECT_EQ(ref.get(), link);
    engine.Frame(0.02f);
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_EQ(scene->Find("A"), nullptr);
    // A new object may reuse the slot; the old handle must still read null.
    GameObject* b = scene->CreateObject("B");
    b->AddComponent<Linker>();
    EXPECT_EQ(ref.get(), nullptr);
}

// Lookups by type keep one list per type asked for: it must follow every add, copy and destroy
// made after the first lookup, keep creation order and still see derived types.
TEST_F(SceneTest, lookups_by_type_follow_adds_copies_and_destroys_in_creation_order) {
    using hh::test::Idle;
    GameObject* a = scene->CreateObject("A");
    auto* first = a->AddComponent<Linker>();
    // Makes the list for Linker while there is only one, so the later ones can show up only if the
    // list is kept up to date.
    EXPECT_EQ(scene->FindObjectOfType<Linker>(), first);
    // A type with no instance yet is asked for too: an empty answer must not be kept as final.
    EXPECT_EQ(scene->FindObjectOfType<Idle>(), nullptr);
    const size_t all = scene->FindObjectsOfType<Component>(true).size();

    GameObject* b = scene->CreateObject("B");
    auto* second = b->AddComponent<Linker>();
    auto* idle = b->AddComponent<Idle>();
    GameObject* copy = scene->Instantiate(*b);
    auto* third = copy->GetComponent<Linker>();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(scene->FindObjectsOfType<Linker>(), (std::vector<Linker*>{first, second, third}));
    EXPECT_EQ(scene->FindObjectsOfType<Idle>(), (std::vector<Idle*>{idle, copy->GetComponent<Idle>()}));
    // The four are the Linker and the Idle on B and their two copies; the objects' transforms add
    // nothing to this count.
    EXPECT_EQ(scene->FindObjectsOfType<Component>(true).size(), all + 4);

    // Inactive ones are left out unless asked for; a destroyed one goes at the frame's end.
    b->SetActive(false);
    EXPECT_EQ(scene->FindObjectsOfType<Linker>(), (std::vector<Linker*>{first, third}));
    EXPECT_EQ(scene->FindObjectsOfType<Linker>(true), (std::vector<Linker*>{first, second, third}));
    scene->Destroy(a);
    engine.Frame(0.02f);
    // B is still inactive, so its Linker is listed only because inactive ones are asked for.
    EXPECT_EQ(scene->FindObjectsOfType<Linker>(true), (std::vector<Linker*>{second, third}));
    GameObject* c = scene->CreateObject("C");
    auto* fourth = c->AddComponent<Linker>();
    EXPECT_EQ(scene->FindObjectsOfType<Linker>(true), (std::vector<Linker*>{second, third, fourth}));
}

TEST_F(SceneTest, a_copy_points_its_inner_references_into_the_copy) {
    GameObject* outside = scene->CreateObject("Outside");
    GameObject* root = scene->CreateObject("Trap");
    GameObject* jaw = scene->CreateObject("Jaw", root);
    auto* a = root->AddComponent<Linker>();
    auto* b = jaw->AddComponent<Linker>();
    a->target = jaw;
    a->peer = b;
    // One reference into the tree and one out of it, so each element has to be decided by itself.
    a->list = {Ref<GameObject>(jaw), Ref<GameObject>(outside)};
    b->target = outside;
    // The two Linkers point at each other, so neither copy can get its final peer before both
    // copies exist.
    b->peer = a;
    a->number = 7;

    GameObject* copy = scene->Instantiate(*root, {5, 0, 0}, Quaternion::Euler(0, 90, 0));
    // Only the root of a copy gets "(Clone)" added, so the child is found under its old name.
    GameObject* copyJaw = &copy->transform().Find("Jaw")->gameObject();
    auto* ca = copy->GetComponent<Linker>();
    auto* cb = copyJaw->GetComponent<Linker>();
    ASSERT_NE(ca, nullptr);
    ASSERT_NE(cb, nullptr);
    EXPECT_EQ(copy->name(), "Trap(Clone)");
    EXPECT_EQ(copyJaw->name(), "Jaw");
    EXPECT_EQ(ca->target.get(), copyJaw);
    EXPECT_EQ(ca->peer.get(), cb);
    EXPECT_EQ(ca->list[0].get(), copyJaw);
    EXPECT_EQ(ca->list[1].get(), outside) << "references out of the tree stay";
    EXPECT_EQ(cb->target.get(), outside);
    EXPECT_EQ(cb->peer.get(), ca);
    EXPECT_EQ(ca->number, 7);
    EXPECT_NEAR(copy->transform().position().x, 5, 1e-5);
    EXPECT_EQ(a->target.get(), jaw) << "the original is untouched";
}

TEST_F(SceneTest, world_and_local_transforms_agree_through_the_hierarchy) {
    GameObject* p = scene->CreateObject("P");
    p->transform().setPosition({10, 0, 0});
    p->transform().setRotation(Quaternion::Euler(0, 90, 0));
    GameObject* c = scene->CreateObject("C", p);
    c->transform().setLocalPosition({0, 0, 2});  // two metres ahead of the parent
    Vector3 w = c->transform().position();
    // A quarter turn about y takes the parent's forward from z to x, so the child's 2 along z is
    // added to the parent's 10 along x.
    EXPECT_NEAR(w.x, 12, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    Vector3 f = c->transform().forward();
    EXPECT_NEAR(f.x, 1, 1e-5);
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 12, 1e-4) << "world pose kept on unparenting";
    Vector3 e = Quaternion::Euler(30, 200, 10).eulerAngles();
    EXPECT_NEAR(e.x, 30, 1e-3);
    // An angle above 180 must come back as 200, not as -160.
    EXPECT_NEAR(e.y, 200, 1e-3);
    EXPECT_NEAR(e.z, 10, 1e-3);
    // The direction isn't of unit length, which must not matter; halfway between z and x is a turn
    // of 45 degrees.
    Quaternion look = Quaternion::LookRotation({1, 0, 1});
    EXPECT_NEAR(look.eulerAngles().y, 45, 1e-3);
}

// World poses are kept between reads: whatever changes above an object, or moves it to another
// parent, must show in its next read, exactly as if it were worked out afresh.
TEST_F(SceneTest, a_kept_world_pose_follows_every_change_above_it) {
    GameObject* g = scene->CreateObject("G");
    GameObject* p = scene->CreateObject("P", g);
    GameObject* c = scene->CreateObject("C", p);
    GameObject* other = scene->CreateObject("Other");
    other->transform().setPosition({0, 5, 0});
    p->transform().setLocalPosition({0, 0, 1});
    c->transform().setLocalPosition({0, 0, 2});
    // Worked out level by level from the locals, as nothing else keeps it.
    const auto fresh = [](const Transform& t) {
        // Walks up from the object and at each level scales, then turns, then shifts. With c at
        // (0, 0, 2) under p at (0, 0, 1), the first change gives (3, 0, 3), the quarter turn of g
        // makes it (6, 0, 0), and doubling p's scale makes it (8, 0, 0).
        Vector3 pos = t.localPosition();
        for (const Transform* a = t.parent(); a; a = a->parent())
            pos = a->localPosition() + a->localRotation() * Vector3::Scale(a->localScale(), pos);
        return pos;
    };
    struct Change {
        // Names the change in the failure message, as the loop shares its checks.
        const char* what;
        std::function<void()> apply;
    };
    // The order counts: each change acts on what the ones before it left, so the later ones run on
    // a tree that is already turned and scaled.
    const std::vector<Change> changes{
        {"grandparent moved", [&] { g->transform().setPosition({3, 0, 0}); }},
        {"grandparent turned", [&] { g->transform().setLocalEulerAngles({0, 90, 0}); }},
        {"parent scaled", [&] { p->transform().setLocalScale({2, 2, 2}); }},
        {"parent turned", [&] { p->transform().Rotate({0, 45, 0}); }},
        {"moved to another parent, keeping its local pose", [&] { c->transform().SetParent(&other->transform(), false); }},
        {"that parent moved", [&] { other->transform().Translate({1, 0, 0}); }},
        {"back under the first parent", [&] { c->transform().SetParent(&p->transform(), false); }},
    };
    for (const Change& change : changes) {
        (void)c->transform().position();  // read, and kept
        // The read just before this gives the transform something to keep, which the change must
        // then make invalid.
        change.apply();
        const Vector3 want = fresh(c->transform());
        const Vector3 got = c->transform().position();
        EXPECT_NEAR(got.x, want.x, 1e-4) << change.what;
        EXPECT_NEAR(got.y, want.y, 1e-4) << change.what;
        EXPECT_NEAR(got.z, want.z, 1e-4) << change.what;
    }
    // A copy placed under a parent stands relative to it from its first read.
    (void)c->transform().position();
    // The original's pose was read just now, so a copy that took the kept pose along would report
    // the original's place.
    GameObject* copy = scene->Instantiate(*p, {0, 0, 0}, Quaternion::identity(), &other->transform());
    Transform* copied = copy->transform().Find("C");
    ASSERT_NE(copied, nullptr);
    const Vector3 want = fresh(*copied);
    EXPECT_NEAR(copied->position().y, want.y, 1e-4);
    EXPECT_NEAR(copied->position().x, want.x, 1e-4);
}

TEST_F(SceneTest, reflection_reads_and_writes_fields_and_calls_operations_by_name) {
    GameObject* o = scene->CreateObject("O");
    auto* l = o->AddComponent<Linker>();
    const TypeInfo* t = TypeRegistry::Find("Linker");
    ASSERT_NE(t, nullptr);
    // A whole number fits a float field and is converted.
    EXPECT_TRUE(t->findField("speed")->set(*l, Value(3)));
    EXPECT_FLOAT_EQ(l->speed, 3.0f);
    EXPECT_FALSE(t->findField("speed")->set(*l, Value("fast"))) << "a value that does not fit is refused";
    EXPECT_FLOAT_EQ(l->speed, 3.0f);
    // This is -2^31, exact as a float and the lowest int, so the range check must include its
    // lower end.
    EXPECT_TRUE(t->findField("number")->set(*l, Value(-2147483648.0f)));
    EXPECT_EQ(l->number, INT32_MIN);
    // Too high, too low, far too high and not a number: converting any of these to int is
    // undefined in C++, so they have to be refused before the conversion.
    for (float past : {3e9f, -3e9f, 1e20f, std::nanf("")})
        EXPECT_FALSE(t->findField("number")->set(*l, Value(past))) << past << " does not fit an int";
    EXPECT_EQ(l->number, INT32_MIN) << "a refused value leaves the field as it was";
    // Back to zero, so that the Bump below can be seen as 1.
    l->number = 0;
    EXPECT_TRUE(t->findField("offset")->set(*l, Value(ValueList{1, 2, 3})));
    EXPECT_EQ(l->offset, Vector3(1, 2, 3));
    // Text given to a reference field is taken as an object's name and looked up.
    EXPECT_TRUE(t->findField("target")->set(*l, Value("O")));
    EXPECT_EQ(l->target.get(), o);
    Value result;
    std::string error;
    EXPECT_TRUE(t->findOperation("Add")->invoke(*l, {2, 3}, result, error));
    EXPECT_EQ(result.toString(), "5");
    // One argument short: the call is refused and the reason put into error.
    EXPECT_FALSE(t->findOperation("Add")->invoke(*l, {2}, result, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(l->SendOperation("Bump"));
    EXPECT_EQ(l->number, 1);
    EXPECT_EQ(scene->FindComponentByType("Linker"), l);
}

TEST(RandomTest, the_same_seed_gives_the_same_sequence_and_bounds_hold) {
    Random::InitState(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i) a.push_back(Random::Range(0, 1000));
    // The generator is shared state, so seeding again restarts the sequence.
    Random::InitState(42);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::Range(0, 1000), a[size_t(i)]);

    bool sawMin = false, sawMaxMinusOne = false;
    // With three possible results, 2000 draws leave practically no chance of missing one, and the
    // seed set above makes the run repeat exactly.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3) << "integer draws never return max";
        sawMin |= v == 0;
        sawMaxMinusOne |= v == 2;
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty or reversed range gives its first bound instead of failing: both calls return 5.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, float_draws_can_return_both_bounds) {
    Random::InitState(1);
    bool lo = false, hi = false;
    // Hitting a bound exactly is rare among floats, hence the high limit; the loop ends as soon as
    // both were seen.
    for (int i = 0; i < 4'000'000 && !(lo && hi); ++i) {
        float v = Random::Range(0.0f, 1.0f);
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo |= v == 0.0f;
        hi |= v == 1.0f;
    }
    EXPECT_TRUE(lo);
    EXPECT_TRUE(hi);
}

}  // namespace
