// The content check: every name of assets/house/manifest.json is where the game looks for it.
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "ItemsGameFixture.h"
#include "content/HouseFixture.h"
#include "content/house/HouseDoor.h"
#include "content/house/HouseMarker.h"
#include "platform/anim/Animation.h"
#include "platform/physics/Collider.h"

namespace hh::content::test {

using json = nlohmann::json;

namespace {

// With exceptions switched off, text that does not parse, or a file that could not be opened,
// gives a discarded value instead of a throw. A discarded value is not an object, so a caller can
// test for that before using keys.
json LoadManifest() {
    std::ifstream in(HouseAssetsDir() + "/manifest.json");
    std::stringstream ss;
    ss << in.rdbuf();
    return json::parse(ss.str(), nullptr, false);
}

// A plain name gives every object of that name. A name with a slash is split at the first one:
// "A/B/C" looks for the path B/C under every object named A and gives at most one result for each.
std::vector<GameObject*> Candidates(Scene& s, const std::string& name) {
    if (name.find('/') != std::string::npos) {
        // every object with that path under any object of the first name
        std::vector<GameObject*> out;
        const auto slash = name.find('/');
        for (auto* top : s.FindAllByName(name.substr(0, slash)))
            if (auto* t = top->transform().Find(name.substr(slash + 1))) out.push_back(&t->gameObject());
        return out;
    }
    return s.FindAllByName(name);
}

// A null parent counts as having no child, so callers can pass the parent of a root object
// unchecked.
bool HasChild(GameObject* parent, const std::string& path) {
    return parent && parent->transform().Find(path) != nullptr;
}

/// Empty when `o` meets every constraint of the entry; otherwise what it misses.
std::string Misses(Scene& s, GameObject* o, const json& e) {
    // Each key is optional and checked only when the entry has it. The first miss is returned, so
    // an object with several faults reports just one at a time.
    if (e.contains("active") && o->activeSelf() != e["active"].get<bool>()) return "active should be " + e["active"].dump();
    if (e.contains("layer") && o->layer() != e["layer"].get<int>()) return "layer " + std::to_string(o->layer());
    if (e.contains("tag") && o->tag() != e["tag"].get<std::string>()) return "tag " + o->tag();
    if (e.contains("tag_not") && o->tag() == e["tag_not"].get<std::string>()) return "must not carry tag " + o->tag();
    if (e.contains("trigger")) {
        auto* c = o->GetComponent<Collider>();
        if (!c || !c->isTrigger()) return "no trigger collider";
    }
    // The sibling is looked up as a path from the parent, so a root object always misses this one.
    if (e.contains("sibling_of") && !HasChild(o->parent(), e["sibling_of"].get<std::string>()))
        return "no sibling " + e["sibling_of"].get<std::string>();
    // The key reads from the object's side: the value names the child that `o` must have, not its
    // parent.
    if (e.contains("parent_of") && !HasChild(o, e["parent_of"].get<std::string>()))
        return "no child " + e["parent_of"].get<std::string>();
    if (e.contains("grandchild_of")) {
        // Both steps up can be null; an object less than two levels deep is a miss, not a crash.
        GameObject* g = o->parent() ? o->parent()->parent() : nullptr;
        if (!g || g->name() != e["grandchild_of"].get<std::string>()) return "grandparent is not " + e["grandchild_of"].dump();
    }
    if (e.contains("door")) {
        auto* d = o->GetComponent<HouseDoor>();
        if (!d || d->family != e["door"].get<std::string>()) return "not a door of family " + e["door"].dump();
    }
    // Only child 0 is looked at, so the order in which the children were added matters here.
    if (e.contains("first_child_door")) {
        if (o->children().empty()) return "no first child";
        auto* d = o->children()[0]->GetComponent<HouseDoor>();
        if (!d || d->family != e["first_child_door"].get<std::string>()) return "first child is no " + e["first_child_door"].dump();
    }
    if (e.contains("parent") && (!o->parent() || o->parent()->name() != e["parent"].get<std::string>()))
        return "parent is not " + e["parent"].dump();
    if (e.contains("components"))
        for (auto& c : e["components"])
            if (!o->GetComponentByTypeName(c.get<std::string>())) return "no " + c.get<std::string>();
    if (e.contains("clips")) {
        auto* a = o->GetComponent<Animation>();
        if (!a) return "no clip player";
        // The player must know every listed clip by name; the first unknown one is reported.
        for (auto& c : e["clips"])
            if (!a->state(c.get<std::string>())) return "no clip " + c.get<std::string>();
    }
    (void)s;
    return "";
}

}  // namespace

/// Checks every entry of `section` against the scene.
static void CheckObjects(Scene& scene, const json& section) {
    for (auto& e : section) {
        const std::string name = e["name"];
        auto found = Candidates(scene, name);
        // names looked up from another object: the relation is checked from that object
        for (const char* rel : {"under_parent_of", "under_grandparent_of"}) {
            if (!e.contains(rel)) continue;
            bool ok = false;
            // The search starts at each object named by the relation, goes up one level, or two
            // for the grandparent, and follows `name` down from there as a path. One start that
            // succeeds is enough.
            for (auto* from : scene.FindAllByName(e[rel].get<std::string>())) {
                GameObject* up = from->parent();
                if (std::string(rel) == "under_grandparent_of" && up) up = up->parent();
                if (HasChild(up, name)) ok = true;
            }
            // Adding 6 skips "under_", so the message says "parent_of" or "grandparent_of".
            EXPECT_TRUE(ok) << name << ": not found by path under the " << (rel + 6) << " " << e[rel];
        }
        // Later checks need a candidate. Moving on to the next entry lets one run report all the
        // missing names.
        if (found.empty()) {
            ADD_FAILURE() << "missing: \"" << name << "\"";
            continue;
        }
        // Counts cover every object of that name, whether or not it meets the entry's other
        // constraints.
        if (e.contains("count")) {
            EXPECT_EQ(found.size(), e["count"].get<size_t>()) << name;
        }
        if (e.contains("min_count")) {
            EXPECT_GE(found.size(), e["min_count"].get<size_t>()) << name;
        }
        std::string why;
        bool ok = false;
        // Names may repeat, so one candidate that meets all constraints at once is enough; two
        // that each meet half are not. `why` is overwritten on every turn, so a failure quotes the
        // last candidate's miss.
        for (auto* o : found) {
            why = Misses(scene, o, e);
            if (why.empty()) ok = true;
        }
        EXPECT_TRUE(ok) << "\"" << name << "\": " << why;
    }
}

TEST_F(HouseTest, every_object_of_the_manifest_is_where_the_game_looks) {
    json m = LoadManifest();
    // Must come before m["objects"], because looking up a key in a discarded value throws.
    ASSERT_TRUE(m.is_object()) << "assets/house/manifest.json is not readable JSON";
    CheckObjects(scene(), m["objects"]);
}

// The items' names in the whole scene as it is built, before any item takes its display name.
TEST(ItemsManifest, every_item_name_of_the_manifest_is_where_the_game_looks) {
    json m = LoadManifest();
    ASSERT_TRUE(m.contains("items"));
    ItemsGame game({}, false);
    CheckObjects(game.scene(), m["items"]);
}

TEST_F(HouseTest, every_tag_of_the_manifest_is_carried) {
    json m = LoadManifest();
    for (auto& t : m["tags"]) {
        const std::string tag = t["tag"];
        size_t n = 0;
        for (auto* r : scene().roots()) {
            std::vector<GameObject*> stack{r};
            while (!stack.empty()) {
                auto* o = stack.back();
                stack.pop_back();
                // The comparison adds 1 for a match and 0 otherwise, over the whole tree under
                // every root.
                n += o->tag() == tag;
                for (auto* c : o->children()) stack.push_back(c);
            }
        }
        EXPECT_GE(n, t["min"].get<size_t>()) << "tag " << tag;
        if (t.contains("max")) {
            EXPECT_LE(n, t["max"].get<size_t>()) << "tag " << tag;
        }
    }
}

TEST_F(HouseTest, every_list_is_long_enough_and_holds_its_places_at_their_indices) {
    json m = LoadManifest();
    for (auto& l : m["lists"]) {
        const std::string name = l["list"];
        const auto& list = house().list(name);
        EXPECT_GE(list.size(), l["min"].get<size_t>()) << "list " << name;
        if (l.contains("max")) {
            EXPECT_LE(list.size(), l["max"].get<size_t>()) << "list " << name;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            // A list can hold null where an index was left unfilled. ASSERT ends the test before
            // the lines below follow the pointer.
            ASSERT_TRUE(list[i]) << name << "[" << i << "] is empty";
            EXPECT_NE(list[i]->name(), "Used") << name << "[" << i << "] starts as \"Used\"";
            if (l.contains("tag")) {
                EXPECT_EQ(list[i]->tag(), l["tag"].get<std::string>()) << name << "[" << i << "]";
            }
        }
        if (l.contains("meaning")) {
            for (auto& [idx, note] : l["meaning"].items()) {
                // JSON object keys are strings, so the index has to be converted; std::stoul
                // throws if the key does not start with a number.
                const size_t i = std::stoul(idx);
                // A manifest index past the end of the list must stop the test here, before
                // list[i] is read.
                ASSERT_LT(i, list.size()) << name;
                // The place is identified by its marker's note, so two places that were swapped
                // fail even though the list keeps its length.
                auto* mk = list[i]->GetComponent<HouseMarker>();
                EXPECT_TRUE(mk && mk->note == note.get<std::string>()) << name << "[" << i << "] should be the " << note;
            }
        }
        if (l.contains("near")) {
            for (auto& [idx, what] : l["near"].items()) {
                const size_t i = std::stoul(idx);
                ASSERT_LT(i, list.size()) << name;
                // If several objects share the name, the distance is measured to the first one
                // found.
                GameObject* target = scene().FindAllByName(what.get<std::string>()).empty()
                                         ? nullptr
                                         : scene().FindAllByName(what.get<std::string>())[0];
                ASSERT_TRUE(target) << what;
                Vector3 a = list[i]->transform().position(), b = target->transform().position();
                // Height is ignored and only the distance on the floor counts: offsets of 1.5 and
                // 1.5 give about 2.12 and pass, 2 and 2 give about 2.83 and fail.
                EXPECT_LT(std::hypot(a.x - b.x, a.z - b.z), 2.5f) << name << "[" << i << "] is not at the " << what;
            }
        }
        if (l.contains("storeys")) {
            for (auto& [idx, st] : l["storeys"].items()) {
                const size_t i = std::stoul(idx);
                ASSERT_LT(i, list.size()) << name;
                // The storey is worked out from the object's height, not from the group it was
                // listed in, and may be null.
                auto* s = house().storeyAt(list[i]->transform().position().y);
                EXPECT_TRUE(s && s->name == st.get<std::string>()) << name << "[" << i << "] should be on " << st;
            }
        }
        if (l.contains("some_named")) {
            bool any = false;
            // One object with the name is enough, at whatever index.
            for (auto& r : list) any |= r->name() == l["some_named"].get<std::string>();
            EXPECT_TRUE(any) << name << " has no " << l["some_named"];
        }
    }
}

TEST_F(HouseTest, a_misspelled_name_is_reported_by_that_name) {
    // Tests the checker itself: a name one letter short must find nothing, or a typing mistake in
    // the manifest would go unnoticed.
    json e = {{"name", "PianoLuka"}};
    EXPECT_TRUE(Candidates(scene(), e["name"]).empty());
    json wrongClip = {{"name", "PianoLucka"}, {"clips", {"pianoopen"}}};
    // The whole message is compared, so the report has to name the wrong clip and not just fail.
    EXPECT_EQ(Misses(scene(), Candidates(scene(), "PianoLucka")[0], wrongClip), "no clip pianoopen");
}

}  // namespace hh::content::test
