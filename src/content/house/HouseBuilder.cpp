/*
 * Turns a JSON layout into scene objects with their colliders, looks, doors, clips and lamps, and
 * fills the scene's HouseIndex with what it made. Materials, door families and storeys are read
 * first, because rooms, walls, stairs and nested group nodes look them up by name. While nodes and
 * doors are built, list entries gather in a pending table that is sorted into final lists at the
 * end. A mistake inside a group node is recorded and the next node goes on; one outside the
 * groups' nodes stops the build where it stands. Text that can't be read or parsed gives a bare
 * yard instead.
 */
#include "content/house/HouseBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "content/house/HouseDoor.h"
#include "content/house/HouseFall.h"
#include "content/house/HouseGeometry.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseLayers.h"
#include "content/house/HouseLook.h"
#include "content/house/HouseMarker.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/nav/NavMeshNotWalkable.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/DataFolder.h"
#include "platform/store/Files.h"

namespace hh::content {

using json = nlohmann::json;

namespace layers {
// Both entry paths run this before they build anything, the bare yard included, so the layers
// behave the same whether or not the layout could be read.
void ApplyCollisionMatrix() {
    Physics::IgnoreLayerCollision(NotWithPlayer, Player, true);
    // A storey-wide volume overlaps every door and drawer of its storey; only the player's body matters to it.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != Player) Physics::IgnoreLayerCollision(PlayerZone, layer, true);
}
}  // namespace layers

namespace {

// The layout is small; anything past this is not ours.
constexpr size_t kLayoutCap = 4u << 20;
// Positions in a list: the longest list of the house has a few dozen. [Limit: 0 to kMaxListIndex]
constexpr int kMaxListIndex = 1023;
// Physics layers are 0 to 31.
constexpr int kMaxLayer = 31;
// Stairs of one flight. [Limit: 1 to kMaxSteps]
constexpr int kMaxSteps = 60;
// Children in children: the house goes four deep; a file that goes on and on must not use up the stack.
constexpr int kMaxNesting = 32;

// A mistake in the layout, with a message for the problem list. It is caught as std::exception,
// together with the JSON library's own errors: around each top node in buildGroups, and around the
// whole build in BuildHouseFromText.
struct BadLayout : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The name in what goes into the message, so the reader of the log knows which value to look for.
Vector3 vec3(const json& j, const char* what) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        throw BadLayout(std::string(what) + " expects [x, y, z]");
    Vector3 v{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    // This check comes after the conversion because a number such as 1e39 is valid JSON but too
    // large for a float. An infinite position would otherwise spread to whatever is placed
    // relative to it.
    if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        throw BadLayout(std::string(what) + " is not finite");
    return v;
}

// The fallback covers a missing key and nothing else: a key that is present with a wrong value,
// null included, throws instead of being quietly replaced.
Vector3 vec3Or(const json& node, const char* key, Vector3 fallback) {
    auto it = node.find(key);
    return it == node.end() ? fallback : vec3(*it, key);
}

// Follows the same rule as vec3Or: missing gives the fallback, present but wrong throws. The
// fallback itself is returned unchecked.
float num(const json& node, const char* key, float fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_number()) throw BadLayout(std::string(key) + " expects a number");
    float v = it->get<float>();
    if (!std::isfinite(v)) throw BadLayout(std::string(key) + " is not finite");
    return v;
}

// A whole number from the layout within [lo, hi]; anything else is the layout's mistake.
int whole(const json& node, const char* key, int fallback, int lo, int hi) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    // A value that is not a number becomes NaN, which fails both comparisons below. That is why
    // the range test is written as a negated "inside" test: "v < lo || v > hi" would let NaN
    // through.
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    if (!(v >= lo && v <= hi) || v != std::trunc(v))
        throw BadLayout(std::string(key) + " expects a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi) + ", not " + it->dump());
    // The cast can't overflow or drop a fraction, since v is now whole and within two int bounds.
    // In the layout 3 and 3.0 both pass and 3.5 is refused.
    return static_cast<int>(v);
}

// The item ids a place may carry: the hand items 0 to 26, and the grappling
// gun (-8), the lighter (-9) and the helicopter manual (-10) outside the hand.
constexpr int kNoItem = -100;
// Without an item the result is kNoItem, which lies outside both accepted ranges and so can't be
// mistaken for an id. Numbers from -7 to -1 are refused along with the rest.
int itemOf(const json& node) {
    auto it = node.find("item");
    if (it == node.end()) return kNoItem;
    const double v = it->is_number() ? it->get<double>() : std::nan("");
    const bool hand = v >= 0 && v <= 26, outside = v >= -10 && v <= -8;
    if (!(hand || outside) || v != std::trunc(v))
        throw BadLayout("item expects an item id (0 to 26, -8, -9 or -10), not " + it->dump());
    return static_cast<int>(v);
}

// With no fallback given, a missing key reads as an empty string, and callers such as makeObject
// and addShape treat that as "not given".
std::string str(const json& node, const char* key, const std::string& fallback = "") {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_string()) throw BadLayout(std::string(key) + " expects a string");
    return it->get<std::string>();
}

// 0 and 1 are not accepted in place of false and true.
bool flag(const json& node, const char* key, bool fallback) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (!it->is_boolean()) throw BadLayout(std::string(key) + " expects true or false");
    return it->get<bool>();
}

// Three components give an opaque colour, since alpha then becomes 1. A component that is text
// makes the JSON library throw, which ends up in the same handlers as a BadLayout.
Color color(const json& j) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw BadLayout("a colour expects [r, g, b] or [r, g, b, a]");
    Color c{j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return c;
}

// buildDoor works out the settings before the door object exists and copies them over once the
// component is attached. The copy goes field by field, so a new setting has to be added here too
// or the door keeps its default.
void copyDoorSetup(HouseDoor& to, const HouseDoor& from) {
    to.family = from.family;
    to.Name = from.Name;
    to.Anima = from.Anima;
    to.state = from.state;
    to.kind = from.kind;
    to.openAmount = from.openAmount;
    to.clipLength = from.clipLength;
    to.IsLoda = from.IsLoda;
    to.IsSecurityDoor = from.IsSecurityDoor;
    to.IsSecurityDoorLock = from.IsSecurityDoorLock;
    to.IsHideLocker = from.IsHideLocker;
    to.CanbeLock = from.CanbeLock;
}

// One object's claim on a place in a named list, kept until the whole layout has been read,
// because a free place can't be known before then.
struct ListEntry {
    int index;  // -1: in document order
    int order;
    Ref<GameObject> object;
};

// Holds the state the build steps share. One instance serves one Build call and is then dropped;
// what lasts lives in the scene and in the index.
class Builder {
public:
    Builder(Scene& scene, HouseIndex& index) : scene_(scene), index_(index) {}

    void Build(const json& doc);

private:
    // ---- the parts of the layout ----
    void readMaterials(const json& doc);
    void readFamilies(const json& doc);
    void readStoreys(const json& doc);
    void buildRooms(const json& doc);
    void buildWalls(const json& doc);
    void buildStairs(const json& doc);
    void buildGroups(const json& doc);
    // buildNode and buildDoor call each other, since a door leaf can carry nodes. Both pass the
    // depth on so the nesting limit holds across the two.
    void buildNode(const json& node, GameObject* parent, int depth = 0);
    void finishLists();
    void buildSkies();

    // ---- pieces ----
    GameObject* makeObject(const std::string& name, GameObject* parent, const Vector3& localPos,
                           const Vector3& euler);
    void addShape(GameObject* o, const Vector3& size, const std::string& mat, const std::string& shape,
                  const std::string& collider, bool visualChild, const Vector3& center = {});
    void addBox(GameObject* o, const Vector3& size, const Vector3& center, bool trigger);
    GameObject* solidBox(const std::string& name, GameObject* parent, const Vector3& center, const Vector3& size,
                         const std::string& mat, const std::string& tag = "");
    void buildDoor(const json& node, GameObject* frame, int depth);
    void makeLockPos(GameObject* door, float side, float w, float t);
    void buildDoorLeafLook(GameObject* door, const HouseDoor& setup, float w, float h, float t, float side,
                           const std::string& mat);
    void buildLouvredLeafLook(GameObject* door, float w, float h, float t, float side, const std::string& mat);
    void addClips(const json& node, GameObject* o);
    void addLight(const json& j, GameObject* o);
    void addToLists(const json& node, GameObject* o);
    void mesh(GameObject* o, LookShape shape, const std::string& mat);
    float storeyY(const std::string& name) const;
    void problem(const std::string& what);

    Scene& scene_;
    HouseIndex& index_;
    GameObject* root_ = nullptr;
    // The parent object for each storey, by name, plus "Outside" at the origin. It is filled by
    // readStoreys, and rooms and walls look names up with at(), so an unknown storey throws.
    std::map<std::string, GameObject*> storeyRoots_;
    HouseLook look_;
    // The families stay as JSON and are checked when a door uses them, so a faulty family shows up
    // as a problem of that door.
    json families_;
    // Entries waiting under their list name. Nodes, doors and lock positions add to it;
    // finishLists turns it into the index's lists.
    std::map<std::string, std::vector<ListEntry>> pending_;
    int order_ = 0;
};

// For faults the build can live with: it goes on, but one recorded problem is enough for
// BuildHouseFromText to return false.
void Builder::problem(const std::string& what) {
    Log::Error("house layout: " + what);
    index_.problems.push_back(what);
}

// An unknown material does not stop the object from being drawn, so a misspelt name costs its
// colour and a recorded problem.
void Builder::mesh(GameObject* o, LookShape shape, const std::string& mat) {
    if (!look_.HasMaterial(mat)) problem("no material \"" + mat + "\"; it is drawn grey");
    look_.AddMesh(o, shape, mat);
}

float Builder::storeyY(const std::string& name) const {
    if (name.empty() || name == "Outside") return 0;
    if (auto* s = index_.storey(name)) return s->y;
    throw BadLayout("no storey \"" + name + "\"");
}

// Position and angles are relative to the parent, so under a storey's root a height of 0 is that
// storey's floor.
GameObject* Builder::makeObject(const std::string& name, GameObject* parent, const Vector3& localPos,
                                const Vector3& euler) {
    // This catches a node whose name was left out, which str reads as an empty string.
    if (name.empty()) throw BadLayout("an object without a name");
    GameObject* o = scene_.CreateObject(name, parent);
    o->transform().setLocalPosition(localPos);
    if (euler.x != 0 || euler.y != 0 || euler.z != 0) o->transform().setLocalEulerAngles(euler);
    return o;
}

void Builder::addBox(GameObject* o, const Vector3& size, const Vector3& center, bool trigger) {
    auto* box = o->AddComponent<BoxCollider>();
    // The size comes from the layout, so a refusal by the collider is reported with the object's
    // path.
    if (!box->setSize(size)) throw BadLayout(o->path() + ": a box needs a positive size");
    box->setCenter(center);
    box->setIsTrigger(trigger);
}

// A shape with no children of its own is scaled in place (one object per wall
// piece); an object that holds children keeps scale one so they are not
// stretched, and draws its shape on a child added after them.
void Builder::addShape(GameObject* o, const Vector3& size, const std::string& mat, const std::string& shape,
                       const std::string& collider, bool visualChild, const Vector3& center) {
    // With a visual child the object keeps scale one and the box takes the real size and centre.
    // Otherwise the box is 1 by 1 by 1 and the object's scale, set below, stretches it: a size of
    // {2, 0.2, 3} gives a box of just that size.
    if (collider == "solid" || collider == "trigger") {
        if (visualChild)
            addBox(o, size, center, collider == "trigger");
        else
            addBox(o, {1, 1, 1}, {}, collider == "trigger");
    } else if (collider != "none") {
        throw BadLayout(o->path() + ": collider is \"solid\", \"trigger\" or \"none\"");
    }
    // An object with nothing to draw still needs its scale, since the unit box made above has no
    // size of its own.
    if (shape == "none" || mat.empty()) {
        if (!visualChild) o->transform().setLocalScale(size);
        return;
    }
    LookShape type = LookShape::Box;
    Vector3 meshScale = size;
    if (shape == "cylinder") {
        type = LookShape::Cylinder;
        meshScale.y = size.y / 2;  // the primitive is 2 m tall
    } else if (shape == "sphere") {
        type = LookShape::Sphere;
    } else if (shape == "capsule") {
        type = LookShape::Capsule;
        meshScale.y = size.y / 2;
    } else if (shape != "box") {
        throw BadLayout(o->path() + ": unknown shape \"" + shape + "\"");
    }
    GameObject* target = o;
    // The shape goes on a child at the given centre, which lets the object's origin be a hinge
    // while its shape sits to one side.
    if (visualChild) {
        target = scene_.CreateObject(o->name() + "_Model", o);
        target->transform().setLocalPosition(center);
        target->transform().setLocalScale(meshScale);
    } else {
        o->transform().setLocalScale(meshScale);
        // For a cylinder 1 m high the scale in y is 0.5, so the box becomes 2 high in its own
        // units and 2 * 0.5 gives back the 1 m. A sphere's scale is not halved, so its box stays
        // at 1.
        if (type != LookShape::Box && (collider == "solid" || collider == "trigger")) {
            // the collider was made for a unit box on the object's scale: undo the mesh's halving
            if (auto* b = o->GetComponent<BoxCollider>()) b->setSize({1, size.y / meshScale.y, 1});
        }
    }
    mesh(target, type, mat);
}

// The box is scaled in place, so nothing should be parented to the object returned: it would be
// stretched with it. The centre is relative to the parent.
GameObject* Builder::solidBox(const std::string& name, GameObject* parent, const Vector3& center,
                              const Vector3& size, const std::string& mat, const std::string& tag) {
    GameObject* o = makeObject(name, parent, center, {});
    addShape(o, size, mat, "box", "solid", false);
    if (!tag.empty()) o->setTag(tag);
    return o;
}

void Builder::readMaterials(const json& doc) {
    for (auto& [name, def] : doc.at("materials").items()) {
        // A material is either a bare colour array or an object with a colour and options. The
        // bare form gets the Standard shader, no emission and no fade.
        const bool full = def.is_object();
        const Color emission = full && def.contains("emission") ? color(def.at("emission")) : Color(0, 0, 0, 0);
        look_.DefineMaterial(name, color(full ? def.at("color") : def), full ? str(def, "shader", "Standard") : "Standard",
                             emission, full && flag(def, "fade", false));
    }
}

void Builder::readFamilies(const json& doc) { families_ = doc.at("doorFamilies"); }

void Builder::readStoreys(const json& doc) {
    for (auto& s : doc.at("storeys")) {
        HouseStorey st;
        st.name = str(s, "name");
        st.y = num(s, "y", 0);
        st.height = num(s, "height", 2.8f);
        index_.storeys.push_back(st);
        // The root stands at the storey's height, so floors, walls and nodes below it give their
        // heights from that storey's floor.
        GameObject* g = makeObject("Storey_" + st.name, root_, {0, st.y, 0}, {});
        storeyRoots_[st.name] = g;
    }
    // Outside has a root but gets no entry in index_.storeys here, so a wall placed there relies
    // on the fallback height in buildWalls.
    storeyRoots_["Outside"] = makeObject("Outside", root_, {}, {});
}

// Floors: one slab per room, its top at the storey's floor, with the holes cut
// out (stairwells, the trapdoor) as the rectangles left around them.
void Builder::buildRooms(const json& doc) {
    for (auto& r : doc.at("rooms")) {
        HouseRoom room;
        room.name = str(r, "name");
        room.storey = str(r, "storey");
        auto& rect = r.at("rect");
        // The outline is given as x0, z0, x1, z1 with the smaller corner first; corners in the
        // other order count as an empty outline and are refused.
        room.x0 = rect.at(0).get<float>(), room.z0 = rect.at(1).get<float>();
        room.x1 = rect.at(2).get<float>(), room.z1 = rect.at(3).get<float>();
        if (room.x1 <= room.x0 || room.z1 <= room.z0) throw BadLayout("room " + room.name + ": an empty outline");
        room.floorTag = str(r, "floorTag", "golv");
        // The room is recorded before the floor is considered, so one without a floor still counts
        // in the index and in the house's bounds.
        index_.rooms.push_back(room);
        if (!flag(r, "floor", true)) continue;

        // Starts from the whole outline and cuts each hole out of the pieces the earlier ones
        // left. Holes use the same coordinates as the outline, not offsets from its corner: a room
        // of 0, 0, 4, 3 with a hole of 1, 1, 2, 2 keeps 11 of its 12 square metres.
        std::vector<Rect> pieces{{room.x0, room.z0, room.x1, room.z1}};
        if (r.contains("holes"))
            for (auto& h : r.at("holes"))
                pieces = Subtract(pieces, {h.at(0).get<float>(), h.at(1).get<float>(), h.at(2).get<float>(),
                                           h.at(3).get<float>()});
        GameObject* parent = storeyRoots_.at(room.storey);
        const float slab = num(r, "slab", 0.2f);
        const std::string mat = str(r, "floorMat", "floor");
        for (auto& p : pieces) {
            // The centre lies half a slab below the storey's floor, so a slab of 0.2 reaches from
            // -0.2 to 0 and a change of thickness does not move the walking surface.
            GameObject* f = solidBox(str(r, "floorName", "Floor_" + room.name), parent,
                                     {(p.x0 + p.x1) / 2, -slab / 2, (p.z0 + p.z1) / 2},
                                     {p.x1 - p.x0, slab, p.z1 - p.z0}, mat, room.floorTag);
            f->setLayer(layers::Default);
        }
    }
}

// Walls run along x or z; openings (doorways, windows) are cut into them and
// the wall is made of the solid pieces left: beside, above and below each.
void Builder::buildWalls(const json& doc) {
    for (auto& w : doc.at("walls")) {
        const std::string storey = str(w, "storey");
        GameObject* parent = storeyRoots_.at(storey);
        const auto& from = w.at("from");
        const auto& to = w.at("to");
        WallSpec plan;
        plan.x0 = from.at(0).get<float>(), plan.z0 = from.at(1).get<float>();
        plan.x1 = to.at(0).get<float>(), plan.z1 = to.at(1).get<float>();
        plan.thick = num(w, "thick", 0.2f);
        // The wall's own height comes first, then its storey's, then 2.8.
        plan.height = num(w, "height", index_.storey(storey) ? index_.storey(storey)->height : 2.8f);
        plan.base = num(w, "base", 0);
        if (w.contains("openings"))
            for (auto& o : w.at("openings"))
                plan.openings.push_back({num(o, "at", 0), num(o, "width", 1), num(o, "height", 2.1f),
                                         num(o, "sill", 0)});
        std::vector<WallPiece> pieces;
        std::string fault;
        // CutWall gives its reason in fault, and the message adds both end points because walls
        // need no name of their own in the layout.
        if (!CutWall(plan, pieces, fault)) throw BadLayout("wall " + from.dump() + "-" + to.dump() + ": " + fault);
        const std::string mat = str(w, "mat", "wall");
        const float y = storeyY(storey);
        // windows get a pane, unless a climbable window leaf of their own fills them
        if (w.contains("openings"))
            for (auto& o : w.at("openings")) {
                // A sill above the floor is what makes an opening a window. A doorway, with its
                // sill at 0, gets no pane.
                if (num(o, "sill", 0) <= 0 || !flag(o, "glass", true)) continue;
                WallSpec one = plan;
                one.openings = {{num(o, "at", 0), num(o, "width", 1), num(o, "height", 1), num(o, "sill", 0)}};
                one.thick = 0.03f;
                const float along = one.openings[0].at;
                const bool alongX = std::fabs(plan.z1 - plan.z0) < 1e-4f;
                // The offset "at" runs from the wall's "from" end to the middle of the opening, so
                // a wall drawn toward smaller coordinates has to count down. From x = 5 to x = 1
                // with at = 1.5 the pane's middle is at x = 3.5.
                const float sign = alongX ? (plan.x1 > plan.x0 ? 1.0f : -1.0f) : (plan.z1 > plan.z0 ? 1.0f : -1.0f);
                // The pane's middle is half its height above the sill: base 0, sill 0.9 and height
                // 1.2 put it at 1.5.
                Vector3 c{alongX ? plan.x0 + sign * along : plan.x0, plan.base + one.openings[0].sill + one.openings[0].height / 2,
                          alongX ? plan.z0 : plan.z0 + sign * along};
                Vector3 size{alongX ? one.openings[0].width : 0.03f, one.openings[0].height,
                             alongX ? 0.03f : one.openings[0].width};
                solidBox("WindowGlass", parent, c, size, "glass");
            }
        for (auto& p : pieces) {
            solidBox(str(w, "name", "Wall"), parent, p.center, p.size, mat);
            // Only pieces that start within 0.3 of the wall's base go into the index as
            // footprints. The piece over a 2.1 m doorway starts at 2.1 and is left out, so the
            // doorway stays open on the plan, while the piece under a window sill is kept and
            // closes it.
            if (p.center.y - p.size.y / 2 < plan.base + 0.3f)
                index_.walls.push_back({storey, p.center.x - p.size.x / 2, p.center.z - p.size.z / 2,
                                        p.center.x + p.size.x / 2, p.center.z + p.size.z / 2});
        }
        (void)y;
    }
}

// Stairs are solid steps from the lower floor up, each named "Stair" (the
// grappling hook knows the name) and tagged as wooden floor.
void Builder::buildStairs(const json& doc) {
    for (auto& s : doc.at("stairs")) {
        StairSpec flight;
        // Stairs hang under Outside, which stands at the origin, so the start's y is a height in
        // the house and not above a storey's floor.
        const Vector3 start = vec3(s.at("from"), "stairs from");
        flight.x = start.x, flight.y = start.y, flight.z = start.z;
        flight.dir = str(s, "dir", "+z");
        flight.width = num(s, "width", 1.2f);
        // The count is bounded before the steps are made, since each one becomes an object with
        // its own collider.
        flight.steps = whole(s, "steps", 15, 1, kMaxSteps);
        flight.rise = num(s, "rise", 0.2f);
        flight.run = num(s, "run", 0.28f);
        std::vector<WallPiece> steps;
        std::string fault;
        if (!MakeStairs(flight, steps, fault)) throw BadLayout("stairs " + str(s, "name") + ": " + fault);
        GameObject* parent = makeObject(str(s, "name", "Stairs"), storeyRoots_.at("Outside"), {}, {});
        for (auto& p : steps) solidBox("Stair", parent, p.center, p.size, str(s, "mat", "stair"), "golv");
    }
}

void Builder::addLight(const json& j, GameObject* o) {
    LampSpec lamp;
    lamp.type = str(j, "type", "point");
    // A lamp without a colour keeps the default that LampSpec starts with.
    if (j.contains("color")) lamp.color = color(j.at("color"));
    lamp.intensity = num(j, "intensity", 1);
    lamp.range = num(j, "range", 6);
    lamp.angle = num(j, "angle", 60);
    lamp.shadows = flag(j, "shadows", false);
    look_.AddLight(o, lamp);
}

void Builder::addToLists(const json& node, GameObject* o) {
    std::vector<std::string> names;
    // "list" goes in before "lists", so with both present it is the first name, the one that takes
    // the index and appears on the marker.
    if (node.contains("list")) names.push_back(str(node, "list"));
    if (node.contains("lists"))
        for (auto& l : node.at("lists")) names.push_back(l.get<std::string>());
    const int idx = whole(node, "index", -1, -1, kMaxListIndex);
    // The index holds for the first list alone. With lists A and B and index 4, the object claims
    // place 4 in A and takes the next free place in B.
    for (size_t i = 0; i < names.size(); ++i) pending_[names[i]].push_back({i == 0 ? idx : -1, order_++, o});
    // An item or a note is reason enough for a marker, even when the object is in no list; the
    // marker's list is then empty.
    const bool marked = !names.empty() || node.contains("item") || node.contains("note");
    if (!marked) return;
    auto* m = o->AddComponent<HouseMarker>();
    m->list = names.empty() ? "" : names[0];
    m->index = idx;
    m->item = itemOf(node);
    m->note = str(node, "note");
}

// Clip keys are offsets from the pose the object is built in, so the data
// says "the lid turns 80 degrees" rather than repeating where the lid is.
void Builder::addClips(const json& node, GameObject* o) {
    // Runs after the node's children and doors have been built, since a track finds its target by
    // path among them.
    auto it = node.find("clips");
    if (it == node.end()) return;
    auto* anim = o->GetComponent<Animation>();
    if (!anim) {
        anim = o->AddComponent<Animation>();
        anim->playAutomatically = false;
    }
    for (auto& c : *it) {
        const std::string name = str(c, "name");
        auto clip = std::make_shared<AnimationClip>(name, num(c, "length", 1),
                                                    flag(c, "loop", false) ? WrapMode::Loop : WrapMode::Once);
        // A clip that moves one thing may put its keys straight on the clip; it is then read as
        // its own single track.
        std::vector<json> tracks;
        if (c.contains("tracks"))
            for (auto& t : c.at("tracks")) tracks.push_back(t);
        else
            tracks.push_back(c);
        for (auto& t : tracks) {
            const std::string path = str(t, "path");
            Transform* target = path.empty() ? &o->transform() : o->transform().Find(path);
            // A path that finds nothing is refused here, where the clip and the child can still be
            // named, rather than leaving a clip that moves nothing.
            if (!target) throw BadLayout(o->path() + ": clip " + name + " names no child \"" + path + "\"");
            if (t.contains("rot")) {
                std::vector<Key<Vector3>> keys;
                Vector3 base = target->localEulerAngles();
                // Angles above 180 are brought to their negative equal before the offsets are
                // added. A lid at 350 counts as -10, so an offset of 20 ends at 10 and not at 370.
                if (base.x > 180) base.x -= 360;
                if (base.y > 180) base.y -= 360;
                if (base.z > 180) base.z -= 360;
                // A key is a time and an offset in degrees, added axis by axis to the pose the
                // target has now.
                for (auto& k : t.at("rot")) keys.push_back({k.at(0).get<float>(), base + vec3(k.at(1), "rot key")});
                clip->eulerRotation(path, std::move(keys), Interp::Smooth);
            }
            // Position keys are offsets as well: a target at y = 1 with a key of 0.5 in y goes to
            // 1.5.
            if (t.contains("pos")) {
                std::vector<Key<Vector3>> keys;
                for (auto& k : t.at("pos"))
                    keys.push_back({k.at(0).get<float>(), target->localPosition() + vec3(k.at(1), "pos key")});
                clip->position(path, std::move(keys), Interp::Smooth);
            }
            // These keys are the state itself, not an offset: the object is on or off from that
            // time, whatever it was built as.
            if (t.contains("active")) {
                std::vector<Key<bool>> keys;
                for (auto& k : t.at("active")) keys.push_back({k.at(0).get<float>(), k.at(1).get<bool>()});
                clip->active(path, std::move(keys));
            }
        }
        if (c.contains("events"))
            for (auto& e : c.at("events")) clip->event(e.at(0).get<float>(), e.at(1).get<std::string>());
        anim->AddClip(clip);
    }
}

// The order of steps matters here: door and children come before the shape, which depends on
// whether there are any, and clips come after both because they look up children by path.
void Builder::buildNode(const json& node, GameObject* parent, int depth) {
    if (depth > kMaxNesting) throw BadLayout("children nest deeper than " + std::to_string(kMaxNesting));
    const std::string name = str(node, "name");
    // A full "rot" wins over "yaw", which is the short form for a turn about the upright axis.
    GameObject* o = makeObject(name, parent, vec3Or(node, "pos", {}),
                               node.contains("rot") ? vec3(node.at("rot"), "rot") : Vector3{0, num(node, "yaw", 0), 0});
    if (node.contains("tag")) o->setTag(str(node, "tag"));
    if (node.contains("layer")) o->setLayer(whole(node, "layer", 0, 0, kMaxLayer));

    // The node itself becomes the door's frame. Its own children hang on the frame and stay put,
    // while the children listed inside "door" hang on the leaf and move with it.
    if (node.contains("door")) buildDoor(node, o, depth);
    if (node.contains("children"))
        for (auto& child : node.at("children")) buildNode(child, o, depth + 1);
    // "box" and "size" give the same measure with different defaults: "box" is solid and drawn as
    // furniture, "size" has no collider and no material, so it draws nothing until one is named.
    if (node.contains("box") || node.contains("size")) {
        const Vector3 size = vec3(node.contains("box") ? node.at("box") : node.at("size"), "box");
        // an object that holds children, or turns about a hinge away from its middle, keeps scale one
        const bool holds = !o->children().empty() || node.contains("center");
        const std::string defCollider = node.contains("box") ? "solid" : "none";
        addShape(o, size, str(node, "mat", node.contains("box") ? "furniture" : ""), str(node, "shape", "box"),
                 str(node, "collider", defCollider), holds, vec3Or(node, "center", {}));
    }
    if (node.contains("light")) addLight(node.at("light"), o);
    // Ceilings and roofs block walkers beneath them, but no walker gets onto them.
    if (!flag(node, "walkable", true)) o->AddComponent<NavMeshNotWalkable>();
    if (node.contains("body")) {
        auto* rb = o->AddComponent<Rigidbody>();
        // Just the word "kinematic" gives a body moved by clips or code; other text gives one that
        // physics moves.
        rb->setIsKinematic(str(node, "body") == "kinematic");
        rb->setMass(num(node, "mass", 1));
    }
    if (flag(node, "audio", false)) {
        auto* a = o->AddComponent<AudioSource>();
        a->spatialBlend = 1;
        a->maxDistance = 25;
    }
    if (node.contains("fall")) {
        const json& fall = node.at("fall");
        auto* f = o->AddComponent<HouseFall>();
        f->respawn = flag(fall, "respawn", false);
        f->notCollider = flag(fall, "notCollider", false);
    }
    addClips(node, o);
    addToLists(node, o);
    // Switched off last, so an object that starts hidden still has its components and its place in
    // the lists.
    if (!flag(node, "active", true)) o->SetActive(false);
}

// A door is a frame at the doorway (on the wall's axis, forward = the side it
// opens to) and the door object at its hinge. The leaf sits just in front of
// the wall face, so it swings a quarter turn without touching the frame, and
// leaves the doorway clear but for its own thickness. A drawer is the same
// with a slide instead of a swing.
void Builder::buildDoor(const json& node, GameObject* frame, int depth) {
    const json& d = node.at("door");
    const std::string family = str(d, "family");
    if (!families_.contains(family)) throw BadLayout(frame->path() + ": no door family \"" + family + "\"");
    const json& fam = families_.at(family);
    const std::string state = str(d, "state", "Close");

    HouseDoor setup;
    setup.family = family;
    // The order of the three is fixed: names for open, closed and locked, and clips for opening,
    // closing and rattling. The indices further down rely on it.
    for (auto& n : fam.at("names")) setup.Name.push_back(n.get<std::string>());
    for (auto& c : fam.at("clips")) setup.Anima.push_back(c.get<std::string>());
    if (setup.Name.size() != 3 || setup.Anima.size() != 3) throw BadLayout("door family " + family + ": 3 names, 3 clips");
    setup.state = state;
    // The door's own value goes before the family's, and the family's before the built-in one. The
    // time and the material follow the same order.
    setup.kind = str(d, "kind", str(fam, "kind", "swing"));
    setup.clipLength = num(d, "time", num(fam, "time", 0.8f));
    setup.IsLoda = flag(fam, "IsLoda", false);
    setup.IsHideLocker = flag(fam, "IsHideLocker", false);
    setup.IsSecurityDoor = flag(fam, "IsSecurityDoor", false);
    setup.IsSecurityDoorLock = state == "Locked" && setup.IsSecurityDoor;
    setup.CanbeLock = flag(d, "lockable", false);

    // A state other than Open or Locked takes the closed name.
    const int nameIdx = state == "Open" ? 0 : state == "Locked" ? 2 : 1;
    std::string doorName = str(d, "name", setup.Name[nameIdx]);
    // A family may leave a name empty for a state it does not have; this stops a door that asks
    // for that state without giving a name of its own.
    if (doorName.empty()) throw BadLayout(frame->path() + ": family " + family + " has no " + state + " name");

    const float w = num(d, "width", 0.9f), h = num(d, "height", 2.05f), t = num(d, "thick", 0.05f);
    const float wall = num(d, "wall", 0.2f);
    const std::string mat = str(d, "mat", str(fam, "mat", "door"));
    GameObject* door = nullptr;
    Vector3 closedPos;
    std::shared_ptr<AnimationClip> open, close, rattle;
    const float len = setup.clipLength;

    if (setup.kind == "swing") {
        const float side = str(d, "hinge", "left") == "left" ? 1.0f : -1.0f;  // the leaf runs from the hinge toward +x*side
        // the hinge line is the leaf's back edge, so no corner ever swings behind the wall's face
        closedPos = {-side * (w / 2), 0, wall / 2 + 0.005f};
        door = makeObject(doorName, frame, closedPos, {});
        // Has to come before buildDoorLeafLook, which adds children of its own to the door.
        if (setup.CanbeLock) makeLockPos(door, side, w, t);
        // a quarter turn that takes the free edge toward the frame's forward
        Vector3 free = Quaternion::Euler(0, 90, 0) * Vector3{side, 0, 0};
        float angle = num(d, "swing", num(fam, "swing", 90));
        if (free.z < 0) angle = -angle;
        // For a swinging door this is an angle in degrees with its sign; for a drawer it is the
        // distance travelled.
        setup.openAmount = angle;
        // The door's origin is its hinge, so the box is shifted by half the width toward the free
        // edge, half the height up and half the thickness forward.
        addBox(door, {w, h, t}, {side * (w / 2), h / 2, t / 2}, false);
        open = std::make_shared<AnimationClip>(setup.Anima[0], len);
        // An empty path means the object the clip plays on. The keys start at zero because the
        // door was made without a turn relative to its frame.
        open->eulerRotation("", {{0, {0, 0, 0}}, {len, {0, angle, 0}}}, Interp::Smooth);
        close = std::make_shared<AnimationClip>(setup.Anima[1], len);
        close->eulerRotation("", {{0, {0, angle, 0}}, {len, {0, 0, 0}}}, Interp::Smooth);
        if (!setup.Anima[2].empty()) {
            // The rattle goes two short steps toward the side the door opens to and ends at zero,
            // so a locked door is left exactly shut.
            const float a = angle > 0 ? 2.5f : -2.5f;
            rattle = std::make_shared<AnimationClip>(setup.Anima[2], 0.4f);
            rattle->eulerRotation("", {{0, {0, 0, 0}}, {0.1f, {0, a, 0}}, {0.2f, {0, 0, 0}}, {0.3f, {0, a, 0}},
                                      {0.4f, {0, 0, 0}}});
        }
        buildDoorLeafLook(door, setup, w, h, t, side, mat);
        // The pose is set on the door itself, so the leaf, the handles and the lock position turn
        // with it and the clips need no special case for a door that starts open.
        if (state == "Open") door->transform().setLocalEulerAngles({0, angle, 0});
    } else if (setup.kind == "slide") {
        // Within this branch depth is how deep the drawer is; it hides the nesting depth of the
        // same name, which is needed again after the branch.
        const float depth = num(d, "depth", 0.45f);
        // The slide stops short of the full depth, so the drawer stays partly in its housing: a
        // depth of 0.45 travels 0.3825 and keeps 0.0675 inside.
        const float travel = depth * 0.85f;
        setup.openAmount = travel;
        closedPos = {0, 0, 0};
        door = makeObject(doorName, frame, closedPos, {});
        // the front is what the ray touches; the tray behind it holds what lies in the drawer
        addBox(door, {w, h, t}, {0, h / 2, 0}, false);
        // The tray's parts lie on the negative z side of the front, and the drawer slides toward
        // positive z. They are under the door object, so they travel with it.
        auto* tray = makeObject(door->name() + "_Tray", door, {}, {});
        solidBox("DrawerBottom", tray, {0, 0.01f, -depth / 2}, {w - 0.04f, 0.02f, depth}, mat);
        solidBox("DrawerSide", tray, {-(w / 2 - 0.03f), h * 0.4f, -depth / 2}, {0.02f, h * 0.7f, depth}, mat);
        solidBox("DrawerSide", tray, {(w / 2 - 0.03f), h * 0.4f, -depth / 2}, {0.02f, h * 0.7f, depth}, mat);
        solidBox("DrawerBack", tray, {0, h * 0.4f, -depth + 0.01f}, {w - 0.04f, h * 0.7f, 0.02f}, mat);
        open = std::make_shared<AnimationClip>(setup.Anima[0], len);
        // Positions in the keys are in the frame's space, hence closedPos in both clips; closing
        // runs the same two points backwards.
        open->position("", {{0, closedPos}, {len, closedPos + Vector3{0, 0, travel}}}, Interp::Smooth);
        close = std::make_shared<AnimationClip>(setup.Anima[1], len);
        close->position("", {{0, closedPos + Vector3{0, 0, travel}}, {len, closedPos}}, Interp::Smooth);
        GameObject* look = makeObject(door->name() + "_Model", door, {0, h / 2, 0}, {});
        look->transform().setLocalScale({w, h, t});
        mesh(look, LookShape::Box, mat);
        GameObject* knob = makeObject("Knob", door, {0, h / 2, t / 2 + 0.02f}, {});
        knob->transform().setLocalScale({0.08f, 0.03f, 0.03f});
        mesh(knob, LookShape::Box, "brass");
        if (state == "Open") door->transform().setLocalPosition(closedPos + Vector3{0, 0, travel});
    } else {
        throw BadLayout(frame->path() + ": door kind is \"swing\" or \"slide\"");
    }

    auto* anim = door->AddComponent<Animation>();
    // The clips would otherwise be free to start on their own and move a door away from the state
    // it was built in.
    anim->playAutomatically = false;
    anim->AddClip(open);
    anim->AddClip(close);
    if (rattle) anim->AddClip(rattle);
    // a kinematic body: the clips move it, and the walkable mesh runs through the doorway under it
    door->AddComponent<Rigidbody>()->setIsKinematic(true);
    door->AddComponent<AudioSource>()->spatialBlend = 1;
    copyDoorSetup(*door->AddComponent<HouseDoor>(), setup);
    if (setup.IsHideLocker && state == "Open") door->setLayer(layers::Enemy);

    if (setup.kind == "swing" && !flag(d, "noObstacle", false)) {
        auto* ob = door->AddComponent<NavMeshObstacle>();
        ob->carving = true;
        // The added 0.1 makes the carved strip thicker than the leaf.
        ob->size = {w, h, t + 0.1f};
        // The side is read back from the hinge's position, because the variable for it ends with
        // the swing branch. A hinge at x = -0.45 gives +0.45, the middle of the leaf as seen from
        // the hinge.
        ob->center = {(closedPos.x < 0 ? 1.0f : -1.0f) * (w / 2), h / 2, t / 2};
        // hunters path through a closed door and open it when their door ray meets it; the
        // door controller switches the carving on while the leaf stands open in the room.
        // A door locked from the start (the cellar's bolt, the painting door) carves its doorway
        // until someone opens it: a hunter who walked up to it would stand rattling it for good.
        ob->setEnabled(state == "Open" || (state == "Locked" && !setup.IsSecurityDoor));
    }

    // These nodes use the leaf's space, so what is mounted on a door or lies in a drawer keeps its
    // place whether it starts open or closed.
    if (d.contains("children"))
        for (auto& child : d.at("children")) buildNode(child, door, depth + 1);
    index_.doors.push_back(door);
    // The day reset closes every door of the list; one the house keeps open for a hunter's errand stays out.
    if (flag(d, "dayReset", true)) pending_["GameControll.AllDoor"].push_back({-1, order_++, door});
}

// The lock position is the door's first child: the lock code takes the first child.
void Builder::makeLockPos(GameObject* door, float side, float w, float t) {
    // On a leaf 0.9 wide and 0.05 thick this is 0.75 from the hinge, 1 m up and 3 cm in front of
    // the face. Multiplying by side keeps it near the free edge for either hinge.
    GameObject* lockPos = makeObject("LockPos", door, {side * (w - 0.15f), 1.0f, t + 0.03f}, {});
    GameObject* target = makeObject("DoorLockPosCollider", lockPos, {}, {});
    target->setTag("DoorLockPos");
    target->setLayer(layers::IngnoreRaycast);
    // A trigger, so it can be found by the lock without stopping anyone. This inner object, not
    // LockPos, is what goes into the list.
    addBox(target, {0.18f, 0.22f, 0.08f}, {}, true);
    pending_["ItemsManager.All_LockPos"].push_back({-1, order_++, target});
}

// Adds looks without colliders. What blocks or is touched is the one box on the door object, so
// the look can change without changing how the door behaves.
void Builder::buildDoorLeafLook(GameObject* door, const HouseDoor& setup, float w, float h, float t, float side,
                                const std::string& mat) {
    if (setup.IsHideLocker) {
        buildLouvredLeafLook(door, w, h, t, side, mat);
    } else {
        GameObject* leaf = makeObject(door->name() + "_Model", door, {side * (w / 2), h / 2, t / 2}, {});
        leaf->transform().setLocalScale({w, h, t});
        mesh(leaf, LookShape::Box, mat);
    }
    // a handle on both faces, at the free edge, so a door never reads as a wall
    for (float face : {1.0f, -1.0f}) {
        // The leaf reaches from z = 0 to z = t, so with t = 0.05 the handles sit at 0.08 and
        // -0.03, each 3 cm off its face.
        GameObject* knob = makeObject("Handle", door, {side * (w - 0.12f), 1.0f, t / 2 + face * (t / 2 + 0.03f)}, {});
        knob->transform().setLocalScale({0.12f, 0.03f, 0.04f});
        mesh(knob, LookShape::Box, "brass");
    }
    (void)setup;
}

// A hiding locker's leaf: a solid lower panel, then slats with gaps the hidden player looks out
// through. Its collider stays one whole box, so a hunter's eye still meets a closed door.
void Builder::buildLouvredLeafLook(GameObject* door, float w, float h, float t, float side, const std::string& mat) {
    const float stile = 0.06f, panelTop = 1.1f, rail = 0.08f, slat = 0.035f, gap = 0.045f;
    // Takes x from the hinge, 0 to w, and y from the floor. The factor side mirrors the piece, so
    // the calls below are the same for either hinge.
    auto piece = [&](const char* name, float x0, float x1, float y0, float y1) {
        GameObject* p = makeObject(name, door, {side * ((x0 + x1) / 2), (y0 + y1) / 2, t / 2}, {});
        p->transform().setLocalScale({x1 - x0, y1 - y0, t});
        mesh(p, LookShape::Box, mat);
    };
    piece("LockerStile", 0, stile, 0, h);
    piece("LockerStile", w - stile, w, 0, h);
    piece("LockerPanel", stile, w - stile, 0, panelTop);
    piece("LockerRail", stile, w - stile, h - rail, h);
    // A slat and its gap take 0.08 together. At a height of 2.05 the first slat starts at 1.145
    // and the last at 1.865, ten in all, since an eleventh would reach past 1.97, where the top
    // rail begins.
    for (float y = panelTop + gap; y + slat <= h - rail; y += slat + gap) piece("LockerSlat", stile, w - stile, y, y + slat);
}

void Builder::buildGroups(const json& doc) {
    for (auto& g : doc.at("groups")) {
        const std::string storey = str(g, "storey", "Outside");
        auto it = storeyRoots_.find(storey);
        // Thrown outside the try below, so an unknown storey ends the whole build and not just
        // this group.
        if (it == storeyRoots_.end()) throw BadLayout("group on unknown storey \"" + storey + "\"");
        GameObject* parent = it->second;
        // A named group gets an object of its own at the storey's origin; a group without a name
        // puts its nodes straight on the storey.
        if (g.contains("name")) parent = makeObject(str(g, "name"), parent, {}, {});
        for (auto& node : g.at("nodes")) {
            // The catch sits at the top nodes, so a fault deep in a child ends the rest of its
            // whole top node. What that node had made by then stays in the scene.
            try {
                buildNode(node, parent);
            } catch (const std::exception& e) {
                problem(str(node, "name", "?") + ": " + e.what());
            }
        }
    }
}

// A list fills its explicit indices first and puts the others, in the order
// the layout gives them, into the gaps and after.
void Builder::finishLists() {
    // With entries A at 2, B, C at 0 and D, the first pass gives C, empty, A; then B takes place 1
    // and D goes on at 3.
    for (auto& [name, entries] : pending_) {
        std::vector<Ref<GameObject>> out;
        std::vector<ListEntry> loose;
        for (auto& e : entries) {
            if (e.index < 0) {
                loose.push_back(e);
                continue;
            }
            if (size_t(e.index) >= out.size()) out.resize(size_t(e.index) + 1);
            // The later entry wins the place and the earlier one drops out of the list, which is
            // why it is recorded.
            if (out[size_t(e.index)]) problem("list " + name + " has two entries at index " + std::to_string(e.index));
            out[size_t(e.index)] = e.object;
        }
        // This never has to go back: the places before it are filled by the time it has moved past
        // them.
        size_t next = 0;
        for (auto& e : loose) {
            while (next < out.size() && out[next]) ++next;
            if (next == out.size()) out.push_back({});
            out[next] = e.object;
        }
        // A gap is one fault however wide it is.
        for (size_t i = 0; i < out.size(); ++i) {
            if (out[i]) continue;
            // Looks ahead to the last empty place in a row. A list with entries at 0 and 4 alone
            // gives one problem for 1 to 3, and the gap stays in the list so the other positions
            // still hold.
            size_t end = i;
            while (end + 1 < out.size() && !out[end + 1]) ++end;
            problem("list " + name + (end == i ? " has no entry at index " + std::to_string(i)
                                               : " has no entries at indices " + std::to_string(i) + " to " +
                                                     std::to_string(end)));
            i = end;
        }
        index_.lists[name] = std::move(out);
    }
}

void Builder::buildSkies() { look_.SetupSkies(index_, *scene_.CreateObject("HouseLook")); }

// The order is fixed by what the steps look up: materials before anything drawn, families before
// doors, storeys before what stands on them, and lists after the last object that can join one.
void Builder::Build(const json& doc) {
    root_ = scene_.CreateObject("House");
    // Set at once, so the index knows the root even when a later step throws.
    index_.root = root_;
    readMaterials(doc);
    readFamilies(doc);
    readStoreys(doc);
    buildRooms(doc);
    buildWalls(doc);
    buildStairs(doc);
    buildGroups(doc);
    finishLists();
    buildSkies();
    // The bounds are taken from the rooms alone; walls, stairs and what stands outside do not
    // widen them.
    for (auto& r : index_.rooms) {
        index_.minX = std::min(index_.minX, r.x0), index_.maxX = std::max(index_.maxX, r.x1);
        index_.minZ = std::min(index_.minZ, r.z0), index_.maxZ = std::max(index_.maxZ, r.z1);
    }
}

// Ground to stand on when there is no house: 40 by 40, with its middle at -0.1 and a thickness of
// 0.2, so its top is at height 0.
void buildFallback(Scene& scene) {
    GameObject* floor = scene.CreateObject("Backyard");
    floor->transform().setPosition({0, -0.1f, 0});
    floor->transform().setLocalScale({40, 0.2f, 40});
    floor->setTag("Dirty");
    floor->AddComponent<BoxCollider>();
}

}  // namespace

// Finds the folder through the standard layout file, so a layout path given in the options does
// not change the result.
std::string HouseAssetsDir() {
    return std::filesystem::path(DataFolder::Find("house/layout.json")).parent_path().string();
}

// True means a house without a single recorded problem. False can still mean a nearly whole house,
// so callers that need to know more should look at the index's problems.
bool BuildHouse(Scene& scene, const HouseBuildOptions& options) {
    const std::string path = options.layoutPath.empty() ? HouseAssetsDir() + "/layout.json" : options.layoutPath;
    std::string error;
    // A file that can't be read comes back empty with the reason in error, and the yard is built
    // in its place.
    auto text = Files::ReadAllText(path, kLayoutCap, &error);
    if (!text) {
        layers::ApplyCollisionMatrix();
        auto& index = scene.system<HouseIndex>();
        Log::Error("house layout " + path + ": " + error + "; the house is a bare yard");
        index.problems.push_back(error);
        buildFallback(scene);
        return false;
    }
    return BuildHouseFromText(scene, *text, path);
}

bool BuildHouseFromText(Scene& scene, std::string_view text, const std::string& origin) {
    auto& index = scene.system<HouseIndex>();
    layers::ApplyCollisionMatrix();
    // The last argument turns exceptions off, so broken text comes back as a discarded value. A
    // list or a bare number parses but is refused too, since the layout is read by its keys.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        const std::string why = "not a JSON object";
        Log::Error("house layout " + origin + ": " + why + "; the house is a bare yard");
        index.problems.push_back(why);
        buildFallback(scene);
        return false;
    }
    try {
        Builder(scene, index).Build(doc);
    } catch (const std::exception& e) {
        Log::Error("house layout " + origin + ": " + e.what());
        index.problems.push_back(e.what());
    }
    // Without a room there may be no floor at all, as when the build stopped at the materials, so
    // the yard is added beside whatever was made.
    if (!index.root || index.rooms.empty()) buildFallback(scene);
    // Problems already in the index before this call count as well, since the list is not cleared
    // here.
    index.complete = index.problems.empty();
    return index.complete;
}

// The result is dropped because the game goes on with whatever was built; the problems remain in
// the log and the index.
void BuildGameHouse(Scene& scene) { BuildHouse(scene); }

}  // namespace hh::content
