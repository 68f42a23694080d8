// A small level for the player and its doors: a floor, a wall with two
// doorways (a house door that opens, a locked one), a bed, the game's shared
// components and the player rig.
#include "content/player/PlayerContent.h"
#include "content/player/PlayerRig.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/anim/Animation.h"
#include "platform/app/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/PostProcessProfile.h"
#include "player/MainDoorControll.h"
#include "player/PlayerManager.h"
#include "player/Soplucka_Controll.h"

namespace hh::content {

namespace {

// Position is the middle of the box, not its foot: something resting on the ground needs y at half
// its height. An empty tag leaves the object's own tag untouched.
GameObject* box(Scene& scene, const std::string& name, Vector3 centre, Vector3 size, const std::string& tag = "") {
    GameObject* o = scene.CreateObject(name);
    o->transform().setPosition(centre);
    o->AddComponent<BoxCollider>()->setSize(size);
    if (!tag.empty()) o->setTag(tag);
    return o;
}

// A leaf hinged at its object's origin, reaching +x; it swings away from -z.
GameObject* door(Scene& scene, const std::string& name, Vector3 hinge, float width, const char* open,
                 const char* close, const char* rattle) {
    GameObject* d = scene.CreateObject(name);
    d->transform().setPosition(hinge);
    auto* collider = d->AddComponent<BoxCollider>();
    collider->setSize({width, 2.2f, 0.06f});
    // The collider is shifted by half its size so that the origin stays at the hinge edge and the
    // foot. A 1.2 wide leaf hinged at x -0.6 covers -0.6 to 0.6 and turns about its edge, not its
    // middle.
    collider->setCenter({width / 2, 1.1f, 0});
    auto* anim = d->AddComponent<Animation>();
    anim->playAutomatically = false;
    auto clip = [](const char* n, float len, Vector3 from, Vector3 to) {
        auto c = std::make_shared<AnimationClip>(n, len);
        // The empty path aims the curve at the door itself. The angles replace the door's own
        // rotation, so a leaf placed with another yaw would jump to these when a clip starts.
        c->eulerRotation("", {{0, from}, {len, to}}, Interp::Smooth);
        return c;
    };
    anim->AddClip(clip(open, 0.8f, {0, 0, 0}, {0, -95, 0}));
    // Starts at the -95 degrees where the opening clip ends, so the leaf doesn't jump between the
    // two.
    anim->AddClip(clip(close, 0.8f, {0, -95, 0}, {0, 0, 0}));
    auto jiggle = std::make_shared<AnimationClip>(rattle, 0.3f);
    jiggle->eulerRotation("", {{0, {0, 0, 0}}, {0.08f, {0, -1.5f, 0}}, {0.16f, {0, 0.5f, 0}}, {0.3f, {0, 0, 0}}});
    anim->AddClip(jiggle);
    // The result isn't checked here: a name outside the door families would leave a leaf with a
    // collider and clips but no controller.
    AttachDoorController(*d);
    return d;
}

}  // namespace

void BuildPlayerFixture(Scene& scene) {
    // The shared components come before the rig, because BuildPlayerRig looks them up by type and
    // stores what it finds in the player's parts.
    GameObject* root = scene.CreateObject("GameControll");
    auto* gc = root->AddComponent<game::GameControll>();
    gc->setEnabled(false);  // a holder of the shared state here: no day cycle, no menu loading
    gc->DayCount = 1;
    auto* helper = root->AddComponent<game::Tavik_Helper>();
    helper->GameControll = gc;
    helper->SetProfile = std::make_shared<PostProcessProfile>();
    helper->Step_Mask = 1;
    // Layers 0, 6 and 8, together 321. The player's layer 3 and the camera collider's layer 1 are
    // left out.
    helper->InteractionMask = 1 | (1 << 6) | (1 << 8);
    // Starts without clips; BuildPlayerRig fills in the player's sounds.
    gc->AudioManager = root->AddComponent<game::AudioManager>();

    box(scene, "Floor", {0, -0.1f, 0}, {20, 0.2f, 20}, "golv");
    // The wall at z = 4 with doorways at x -0.6..0.6 and 2.9..4.1, 2.25 high.
    box(scene, "WallWest", {-3.3f, 1.4f, 4}, {5.4f, 2.8f, 0.2f});
    // Middle 1.75 and width 2.3 give x 0.6 to 2.9, exactly from one doorway to the next. Moving a
    // doorway means changing both neighbouring walls, its lintel and its door's hinge.
    box(scene, "WallMiddle", {1.75f, 1.4f, 4}, {2.3f, 2.8f, 0.2f});
    box(scene, "WallEast", {5.05f, 1.4f, 4}, {1.9f, 2.8f, 0.2f});
    box(scene, "Lintel1", {0, 2.525f, 4}, {1.2f, 0.55f, 0.2f});
    box(scene, "Lintel2", {3.5f, 2.525f, 4}, {1.2f, 0.55f, 0.2f});
    // The leaf lies at z 3.82 to 3.88, just before the wall's face at 3.9, and its 2.2 height
    // leaves 0.05 under the lintel.
    door(scene, "HouseDoor_Close", {-0.6f, 0, 3.85f}, 1.2f, "HouseDoorOpen_2", "HouseDoorClose_2", "HouseDoorLocked_1");
    door(scene, "HouseDoor_Locked", {2.9f, 0, 3.85f}, 1.2f, "HouseDoorOpen_2", "HouseDoorClose_2", "HouseDoorLocked_1");
    box(scene, "Bed", {-1.6f, 0.3f, -3}, {1.2f, 0.6f, 2.2f});
    GameObject* reset = scene.CreateObject("PlayerResetPos");
    reset->transform().setPosition({0, 0.5f, -3});
    // Has to be set before the rig is built, which takes the player's ResetPoint from it.
    gc->PlayerResetPos = reset;
    gc->InteractionUI = nullptr;

    PlayerRigParts rig = BuildPlayerRig(scene, nullptr);
    // The rig builder sets the player's scale but not its position, so a new player has to be
    // placed here.
    rig.player->transform().setPosition(reset->transform().position());
    rig.manager->SetPlayerLookpos(0, 0);
    rig.manager->ResetPoint = reset;
    // Filled by hand, since this scene attaches its doors one by one and doesn't go through
    // AttachPlayerAndDoors.
    gc->AllDoor = {scene.Find("HouseDoor_Close"), scene.Find("HouseDoor_Locked")};
}

void RegisterPlayerScenes() { SceneManager::Register("PlayerFixture", -1, BuildPlayerFixture); }

void AttachPlayerAndDoors(Scene& scene) {
    // An old player waiting to be destroyed can still be found by name, so it is passed over. With
    // several left the last one wins; with none the rig builder gets null and makes a new one.
    GameObject* player = nullptr;
    for (GameObject* o : scene.FindAllByName("Player"))
        if (!o->destroyPending()) player = o;
    BuildPlayerRig(scene, player);

    game::GameControll* gc = scene.FindObjectOfType<game::GameControll>(true);
    std::vector<GameObject*> all;
    for (GameObject* r : scene.roots()) all.push_back(r);
    // Walks the tree level by level while the list grows under it. It goes by index because
    // push_back may move the storage, which would break an iterator.
    for (size_t i = 0; i < all.size(); ++i)
        for (GameObject* c : all[i]->children()) all.push_back(c);
    std::vector<Ref<GameObject>> doors;
    for (GameObject* o : all)
        if (AttachDoorController(*o)) doors.push_back(o);
    // A list the scene already carries is kept; the doors found here only fill an empty one.
    if (gc && gc->AllDoor.empty()) gc->AllDoor = doors;
}

}  // namespace hh::content
