/*
 * Builds the hiding places, passages and noisy things that the player tests walk through, and
 * offers short moves for using them. Extend first attaches the items, then creates the objects and
 * enters them in the HouseIndex lists, and only at the end calls the content code that wires them.
 * SetUp runs the base fixture's SetUp first and then looks up by name what Extend created, so the
 * names here are part of the contract with the tests. Afterwards the tests place the player with
 * PutPlayer or LieDown, which let time pass so that the triggers take notice, and read the result.
 */
#include "HidingTestSupport.h"

#include "content/house/HouseFall.h"
#include "content/house/HouseIndex.h"
#include "content/items/ItemsContent.h"
#include "flow/Tavik_Helper.h"
#include "content/player/PlayerContent.h"
#include "platform/anim/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"

namespace hh::test {

namespace {

// An empty object at a position relative to its parent. Without a parent the numbers are world
// coordinates.
GameObject* point(Scene& s, const std::string& name, GameObject* parent, Vector3 local) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().setLocalPosition(local);
    return o;
}

// A box that notices the body but does not stop it. The size is the full length of each side, so 4
// m reaches 2 m to either side of the centre.
GameObject* volume(Scene& s, const std::string& name, GameObject* parent, Vector3 local, Vector3 size, int layer = 2) {
    GameObject* o = point(s, name, parent, local);
    auto* box = o->AddComponent<BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(true);
    o->setLayer(layer);
    return o;
}

// Returns the trigger, not the place that holds it. The holder gets the suffix "Place" so that a
// search for the plain name does not find it, and the points are siblings of the trigger. For
// "Trigger" at (-8, 0, -8) the outside point is (-8, 0.5, -5.8), still 0.6 m inside the trigger's
// front edge.
GameObject* lyingPlace(Scene& s, const std::string& name, Vector3 at, GameObject* parent = nullptr) {
    GameObject* place = point(s, name + "Place", parent, at);
    GameObject* trigger = volume(s, name, place, {0, 0.5f, 0.8f}, {2, 1, 4});
    point(s, "PlayerBedPos", place, {0, -0.93f, 0.35f});
    point(s, "OutPos", place, {0, 0.5f, 2.2f});
    return trigger;
}

// The clip has a name and a length but moves nothing, which is enough to ask what is playing and
// for how long.
void clip(Animation& a, const std::string& name, float length) {
    a.AddClip(std::make_shared<AnimationClip>(name, length));
}

// Something that falls: a kinematic body hanging in the air with its landing trigger.
GameObject* fallingThing(Scene& s, const std::string& name, Vector3 at, bool respawn, bool notCollider) {
    GameObject* thing = point(s, name, nullptr, at);
    thing->AddComponent<BoxCollider>()->setSize({0.2f, 0.3f, 0.2f});
    auto* body = thing->AddComponent<Rigidbody>();
    // Kinematic, so gravity leaves it hanging until something knocks it loose.
    body->setIsKinematic(true);
    volume(s, "TriggerByPlayer", thing, {0, 0, 0}, {1, 1.4f, 1});
    // Larger than the solid box by 3 cm on each side, so it already overlaps the floor when the
    // solid box comes to rest on it.
    GameObject* landing = volume(s, "FallTrigger", thing, {0, 0, 0}, {0.26f, 0.36f, 0.26f});
    auto* fall = landing->AddComponent<content::HouseFall>();
    fall->respawn = respawn;
    fall->notCollider = notCollider;
    return thing;
}

}  // namespace

// The base SetUp has to come first: the lookups below and the hand in pick depend on what Extend
// built.
void HidingScene::SetUp() {
    PlayerScene::SetUp();
    vethra = scene->FindObjectOfType<game::AI_Vethra>(true);
    helicopter = scene->FindAllByName("Helicopter")[0];
    interaction = scene->FindAllByName("InteractionButton")[0];
    // The fixture's shared-state holder never starts: the hunters' helper learns the hand from here.
    game::Tavik_Helper::PickUp = pick;
}

// The locals interaction, vethra and helicopter hide the members of the same names. The members
// are filled in SetUp, so code added here must not count on them.
void HidingScene::Extend(Scene& s) {
    content::ItemsParts parts = content::AttachItems(s);
    im = parts.manager;
    pick = parts.pickUp;
    escape = parts.escape;
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    GameObject* interaction = s.CreateObject("InteractionButton");
    gc->InteractionUI = interaction;
    GameObject* hear = point(s, "HearObj", nullptr, {0, -20, 0});
    gc->HearObj = hear;
    GameObject* her = point(s, "Vethra", nullptr, {0, 0, 9});
    auto* vethra = her->AddComponent<game::AI_Vethra>();
    vethra->setEnabled(false);
    gc->Vethra = her;

    auto& house = s.system<content::HouseIndex>();
    GameObject* helicopter = point(s, "Helicopter", nullptr, {-5, 0, -1.5f});
    GameObject* seat = lyingPlace(s, "Trigger4", {}, helicopter);
    // Put beside the seat's trigger, under the helicopter, so that Sibling finds it and it moves
    // with the flight.
    point(s, "CrashOutPos", seat->parent(), {3, 0.5f, 0});
    // Places in a row are 3 m apart and their triggers 2 m wide, which leaves 1 m between them, so
    // the triggers of two places do not overlap.
    house.lists["GameControll.All_Hide"] = {lyingPlace(s, "Trigger", {-8, 0, -8}), lyingPlace(s, "Trigger2", {-5, 0, -8}),
                                            lyingPlace(s, "Trigger3", {-8, 0, -1.5f}), seat};

    GameObject* lader = point(s, "Lader", nullptr, {3, 0, -8});
    auto* rungs = lader->AddComponent<BoxCollider>();
    rungs->setSize({0.6f, 3.9f, 0.12f});
    rungs->setCenter({0, 1.95f, 0});
    point(s, "DownPos", lader, {0, 0.5f, -0.6f});
    point(s, "UpPos", lader, {0, 3.5f, 0.9f});
    volume(s, "LaderTrigger", lader, {0, 1, -0.6f}, {1.2f, 2, 1});
    point(s, "LaderSound", lader, {0, 1.5f, 0});

    GameObject* frame = point(s, "TestWindow", nullptr, {6.5f, 0, -6});
    // The leaf's origin is at the side edge of the frame and its pane is shifted by half its width
    // of 1.4 m. Turning the leaf therefore swings it like a hinge and not around its middle.
    GameObject* leaf = point(s, "Window", frame, {-0.7f, 1.45f, 0});
    auto* pane = leaf->AddComponent<BoxCollider>();
    pane->setSize({1.4f, 1.1f, 0.05f});
    pane->setCenter({0.7f, 0, 0});
    auto* swing = leaf->AddComponent<Animation>();
    swing->playAutomatically = false;
    clip(*swing, "windowOpenClose", 2.1f);
    point(s, "RoomPos", frame, {0, 0.5f, 0.9f});
    point(s, "OutPos", frame, {0, 0.5f, -0.9f});
    // The two volumes begin 0.7 m from the frame, and "RoomPos" and "OutPos" are 0.9 m from it. A
    // player set down at either point is thus inside the volume of that side.
    volume(s, "RoomTrigger", frame, {0, 1, 1.25f}, {1.6f, 2, 1.1f});
    volume(s, "OutTrigger", frame, {0, 1, -1.25f}, {1.6f, 2, 1.1f});

    fallingThing(s, "Jar", {0, 1.5f, -8}, true, true);
    fallingThing(s, "Broom", {0, 1.5f, -5.5f}, false, true);

    volume(s, "FallluckaTrigger", nullptr, {-6, 0.4f, 6}, {1, 0.8f, 1});
    auto* lid = point(s, "FallLucka", nullptr, {-6, 0, 6})->AddComponent<Animation>();
    lid->playAutomatically = false;
    clip(*lid, "FalluckaNer", 0.3f);
    clip(*lid, "FalluckaUpp", 1.0f);
    // Starts switched off, so it can do nothing before the trapdoor arms it. It begins at z 6.5,
    // exactly where the trapdoor's volume ends.
    volume(s, "PlayerFall", nullptr, {-6, 0.9f, 7.1f}, {1.2f, 1.6f, 1.2f})->SetActive(false);

    GameObject* board = point(s, "KnarrPoint", nullptr, {-2, 0, 6});
    volume(s, "KnarrTrigger", board, {0, 0.5f, 0}, {1, 1, 1});
    house.lists["KnarrPoints"] = {board};
    volume(s, "PlayerAudioTrigger", nullptr, {2, 1, 6}, {1.2f, 2, 1.2f});

    GameObject* closet = volume(s, "HideCloset", nullptr, {-8.5f, 1, 6}, {0.7f, 1.8f, 0.6f});
    point(s, "Pos", closet, {0, -0.9f, -0.05f});
    GameObject* spot = point(s, "HideSpot", nullptr, {-8.5f, 0, 8.5f});
    volume(s, "HideTrigger", spot, {0, 0.9f, 0}, {0.8f, 1.8f, 0.8f});
    point(s, "PlayerPos", spot, {0, 0, 0.2f});
    house.lists["PlayerHide.Closets"] = {closet};
    // Here the volume is a child of the spot, while the closet is its own volume. The list takes
    // the volumes, so the child has to be looked up.
    house.lists["PlayerHide.OpenSpots"] = {&spot->transform().Find("HideTrigger")->gameObject()};

    const char* zones[] = {"OnCellar", "OnFloor1", "OnFloor2", "OnFloor3"};
    // The index picks the corner: 0 is (6, 6), 1 is (6, 8.5), 2 is (8.5, 6) and 3 is (8.5, 8.5).
    // Sides of 1.6 m leave 0.9 m between neighbours, so a player can leave one before entering the
    // next.
    for (int i = 0; i < 4; ++i)
        volume(s, zones[i], nullptr, {i < 2 ? 6.0f : 8.5f, 1, i % 2 ? 8.5f : 6.0f}, {1.6f, 2, 1.6f}, 10);

    // Comes last because the objects and the lists above must be there by the time the wiring
    // runs.
    content::AttachHidingAndTraversal(s);
}

// Several objects may share a name, so the first one that carries a BedHide is taken. Null if
// there is none.
game::BedHide* HidingScene::Place(const std::string& name) const {
    for (GameObject* o : scene->FindAllByName(name))
        if (auto* bed = o->GetComponent<game::BedHide>()) return bed;
    return nullptr;
}

// Searches beneath the holder of this one place, because each place, and the window too, has an
// "OutPos" of its own. Null if the place or the point is missing.
GameObject* HidingScene::Sibling(const std::string& place, const std::string& name) const {
    game::BedHide* bed = Place(place);
    Transform* t = bed ? bed->transform().parent()->Find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

// The player jumps there without passing the points between. The short rest afterwards is what
// lets entries and exits of triggers be noticed, so checks may follow directly.
void HidingScene::PutPlayer(Vector3 at, float yaw) {
    pm->transform().setPosition(at);
    pm->SetPlayerLookpos(yaw, 0);
    Rest(0.1);
}

// Does not check that the player really lies down. Tests that depend on it assert a flag
// themselves, and some use it just to have the tap tried.
void HidingScene::LieDown(const std::string& place) {
    PutPlayer(Sibling(place, "OutPos")->transform().position());
    TapButton("Hide");
}

// Markers that are already due to be destroyed can still be found by name, so they are left out of
// the count.
int HidingScene::Noises() const {
    int n = 0;
    for (GameObject* o : scene->FindAllByName("VethraHear")) n += !o->destroyPending();
    return n;
}

// The step at the end lets the destruction take effect, so the next count starts from zero.
void HidingScene::ClearNoises() {
    for (GameObject* o : scene->FindAllByName("VethraHear")) scene->Destroy(o);
    Step();
}

// False also when the player has no controller at all.
bool HidingScene::BodyOn() const { return pm->controller && pm->controller->enabled(); }

}  // namespace hh::test
