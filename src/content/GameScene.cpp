#include "content/GameScene.h"

#include "content/creatures/CreaturesRig.h"
#include "content/creatures/NosRig.h"
#include "content/creatures/RatRig.h"
#include "content/escape/EscapeContent.h"
#include "content/flow/FlowFixture.h"
#include "content/hazards/CamerasRig.h"
#include "content/hazards/GunsRig.h"
#include "content/hazards/HazardsRig.h"
#include "content/house/HouseBuilder.h"
#include "content/house/HouseWiring.h"
#include "content/hunters/VethraRig.h"
#include "content/items/ItemsContent.h"
#include "content/menu/DesktopHud.h"
#include "content/menu/MiniMapContent.h"
#include "content/menu/OptionPanel.h"
#include "content/player/PlayerContent.h"
#include "platform/nav/NavMeshSurface.h"

namespace hh::content {

namespace {
GameObject* anyByName(Scene& s, const char* name) {
    for (GameObject* o : s.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return nullptr;
}

/// The day cycle's set stands at the origin; move the bed view and the player to where the house wakes them.
void placeAtWakingSpot(Scene& s) {
    GameObject* start = anyByName(s, "PlayerStart");
    if (!start) start = anyByName(s, "PlayerResetPos");
    if (!start) return;
    Vector3 at = start->transform().position();
    Quaternion facing = start->transform().rotation();
    if (GameObject* bed = anyByName(s, "PlayerOnBed")) bed->transform().setPositionAndRotation(at + Vector3{0, 0.6f, 0}, facing);
    if (GameObject* hud = anyByName(s, "HUD")) hud->transform().setPositionAndRotation(at + Vector3{0, 0.6f, 0}, facing);
    if (GameObject* player = anyByName(s, "Player")) player->transform().setPositionAndRotation(at + Vector3{0, 1, 0}, facing);
}
}  // namespace

void BuildGameScene(Scene& scene) {
    BuildGameHouse(scene);
    BuildFlowFixture(scene);
    placeAtWakingSpot(scene);
    AttachPlayerAndDoors(scene);
    AttachVethra(scene);
    AttachHazards(scene);
    WireHouseToGame(scene);
    AttachItems(scene);
    AttachHidingAndTraversal(scene);
    AttachGuns(scene);
    AttachEscapes(scene);
    AttachCreatures(scene);
    AttachSecurityCameras(scene);
    AttachNosMonster(scene);
    AttachChainedFigure(scene);
    AttachRat(scene);
    menu::WireOptionPanel(scene);
    // The hunters walk a mesh baked when the scene starts (from the cache after the first run);
    // their 0.3 m radius passes every doorway of the house.
    GameObject* nav = scene.CreateObject("NavMesh");
    nav->AddComponent<NavMeshSurface>()->agentRadius = 0.3f;
    menu::AttachMiniMap(scene);
    menu::AttachDesktopHud(scene);
}

}  // namespace hh::content
