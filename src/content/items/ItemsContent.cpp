/*
 * Puts the items into a scene and wires them to the game's managers. AttachItems looks up the
 * parts of the game that exist, adds the managers, and builds a template per item id, the models
 * held in the hand and the interface. If the scene has a HouseIndex, fillHouse then lays items at
 * the house's places, mostly as copies of the templates, which therefore come first. The landing
 * components are connected after that, so one pass reaches templates and laid items alike. Lists
 * of items are indexed by id, which is why missing looks still get an entry.
 */
#include "content/items/ItemsContent.h"

#include <string>

#include "content/house/HouseIndex.h"
#include "content/house/HouseMarker.h"
#include "content/items/ItemClips.h"
#include "content/items/ItemLooks.h"
#include "content/items/ItemsInterface.h"
#include "escape/EscapeManager.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "player/DoorLock.h"
#include "player/DoorRay.h"
#include "player/ItemDrop.h"
#include "player/ItemNum.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"
#include "player/ItemsSpawnManager.h"
#include "player/MainDoorControll.h"
#include "player/PickUp.h"
#include "player/PlayerManager.h"

namespace hh::content {

namespace {

using game::ItemsID;
using game::kItemCount;

// The layer that ordinary ray casts skip, so an item's trigger doesn't get in front of the solid
// box the player's ray should hit.
constexpr int kIgnoreRaycast = 2;
/// Walls and moving doors stop a drop (layers 0 and 6).
constexpr int kNearlyWallMask = 65;
/// The trigger reaches this far past the solid box, so it touches what the item rests on. [Units: m]
constexpr float kTriggerMargin = 0.02f;
/// A ray must be able to catch even a key. [Units: m]
constexpr float kSmallestBox = 0.1f;

// Passes over objects already marked for destruction: they can still be found by name, but a
// reference to one would soon be dead.
GameObject* anyByName(Scene& s, const std::string& name) {
    for (GameObject* o : s.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return nullptr;
}

GameObject* child(Scene& s, GameObject* parent, const std::string& name, Vector3 local = {}, Vector3 euler = {}) {
    GameObject* o = s.CreateObject(name, parent);
    o->transform().setLocalPosition(local);
    if (euler.x != 0 || euler.y != 0 || euler.z != 0) o->transform().setLocalEulerAngles(euler);
    return o;
}

// Grows the sides that are too small to aim at and leaves the others alone: the lighter's {0.06,
// 0.08, 0.05} becomes {0.1, 0.08, 0.1}. The height may go down to 0.05 m, half of kSmallestBox.
Vector3 catchBox(Vector3 box) {
    return {std::max(box.x, kSmallestBox), std::max(box.y, kSmallestBox * 0.5f), std::max(box.z, kSmallestBox)};
}

// ---- templates ----

void addDart(Scene& s, GameObject& taser) {
    // Just ahead of the taser's dark front, which ends at x = 0.11, and level with the body's
    // middle. The scale goes on the child "Dart", so "TaserArrow" keeps a plain one.
    GameObject* dart = child(s, &taser, "TaserArrow", {0.13f, 0.018f, 0});
    GameObject* tip = child(s, dart, "Dart");
    tip->transform().setLocalScale({0.05f, 0.012f, 0.012f});
    AddShellModel(*tip);
}

// The body isn't made kinematic, so a copy can fall; laySupplyBoxes changes that for the shells it
// lays out.
GameObject* makeShellTemplate(Scene& s, GameObject* parent) {
    GameObject* shell = child(s, parent, "Ammo");
    AddShellModel(*shell);
    auto* box = shell->AddComponent<BoxCollider>();
    box->setSize({0.1f, 0.05f, 0.05f});
    box->setCenter({0, 0.025f, 0});
    shell->AddComponent<Rigidbody>()->setMass(0.1f);
    return shell;
}

// The lock as it hangs on a door: the item's shape, no landing of its own, the lock's clock.
GameObject* makeHangingLock(Scene& s, GameObject* parent, game::ItemsManager* im) {
    GameObject* lock = MakeItem(s, game::Id(ItemsID::DoorLock), parent, "DoorLockInPlace");
    // The ItemDrop sits on the trigger, so switching that off keeps a lock on a door from landing
    // like an item.
    if (Transform* t = lock->transform().Find("Trigger")) t->gameObject().SetActive(false);
    lock->AddComponent<game::DoorLock>()->ItemsManager = im;
    return lock;
}

// ---- the hand ----

GameObject* handObject(Scene& s, GameObject* anchor, int id, const std::string& name) {
    const ItemLook* look = LookOf(id);
    // Two levels: the outer object is placed and switched, the inner one carries the hand scale,
    // so the scale doesn't touch the outer one. The crowbar's 0.6 makes its 0.64 m rod about 0.38
    // m long in the hand.
    GameObject* held = child(s, anchor, name);
    // For ids other than the shotgun the name is "Model", which buildHand relies on when it looks
    // for the lighter's.
    GameObject* model = child(s, held, id == game::Id(ItemsID::OldShotgun) ? "ShotgunHand" : "Model");
    const float scale = look ? look->handScale : 1;
    model->transform().setLocalScale({scale, scale, scale});
    AddItemModel(*model, id);
    if (id == game::Id(ItemsID::OldShotgun)) AddShotgunHandClips(*model);
    held->SetActive(false);
    return held;
}

struct Hand {
    std::vector<Ref<GameObject>> items;
    GameObject* lighter = nullptr;
    GameObject* grap = nullptr;
    GameObject* dropPoint = nullptr;
    GameObject* dropPointCellarKey = nullptr;
};

Hand buildHand(Scene& s, GameObject& view) {
    Hand hand;
    // Held low on the right, turned so that long things point ahead and flat ones show their face.
    GameObject* anchor = child(s, &view, "HandItems", {0.24f, -0.22f, 0.62f}, {-30, -70, 0});
    // Ids rise without gaps, so hand.items[id] belongs to item `id`; one without a look still gets
    // an entry, "Item_Hand".
    for (int id = 0; id < kItemCount; ++id) {
        const ItemLook* look = LookOf(id);
        hand.items.push_back(handObject(s, anchor, id, (look ? look->templateName : "Item") + "_Hand"));
    }
    hand.lighter = handObject(s, anchor, game::kLighterItem, "LighterOnHnad");
    // The anchor's turn with the signs flipped. The two are separate constants, so a new turn for
    // the anchor leaves this one as it is.
    hand.lighter->transform().setLocalEulerAngles({30, 70, 0});
    hand.lighter->transform().setLocalPosition({0.05f, 0.02f, -0.1f});
    // The flame is made inside the model to take on its place and scale, starts unlit, and is then
    // moved up to be a direct child of the lighter without shifting in the world.
    AddFlameModel(hand.lighter->transform().Find("Model")->gameObject())->SetActive(false);
    AddLighterClips(*hand.lighter);
    // The clip names the flame by its path under the clip player.
    if (Transform* model = hand.lighter->transform().Find("Model"))
        if (Transform* flame = model->Find("Flame")) flame->SetParent(&hand.lighter->transform(), true);
    hand.grap = handObject(s, anchor, game::kGrapGunItem, "GunOnHnad");
    // A dropped item starts a little ahead of the eyes and flies the way the player looks.
    hand.dropPoint = child(s, &view, "DropPoint", {0, -0.15f, 0.7f});
    hand.dropPointCellarKey = child(s, &view, "DropPoint_CellarKey", {0, -0.3f, 0.6f});
    return hand;
}

// The game's own parent wins. Without one, a canvas with a stretched holder is made, and the
// holder is stored in `gc`, if there is one, so that a later call finds it again.
GameObject* controlsParent(Scene& s, game::GameControll* gc) {
    if (gc && gc->InteractionUIParent) return gc->InteractionUIParent.get();
    EventSystem::Ensure(s);
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* controls = child(s, canvas, "InteractionUIParent");
    controls->AddComponent<RectTransform>()->Stretch();
    if (gc) gc->InteractionUIParent = controls;
    return controls;
}

// ---- the house ----

/// A scene item of `id` lying at `place` (as its child), resting silently until taken.
GameObject* lay(Scene& s, int id, GameObject& place, const std::vector<Ref<GameObject>>& templates) {
    // The index is the id, so negative ids, such as the lighter's, and ids past the end have no
    // template and are made from scratch by MakeItem.
    const GameObject* original = id >= 0 && id < int(templates.size()) ? templates[size_t(id)].get() : nullptr;
    GameObject* item = original ? s.Instantiate(*original, &place.transform())
                                : MakeItem(s, id, &place, LookOf(id) ? LookOf(id)->templateName : "Item");
    if (!item) return nullptr;
    item->SetActive(true);
    item->setName(original ? original->name() : item->name());
    // The place alone decides where the item is and how it faces. An item's origin is at its
    // bottom, so zero sets it on the surface and not halfway into it.
    item->transform().setLocalPosition({});
    item->transform().setLocalRotation(Quaternion::identity());
    if (Transform* t = item->transform().Find("Trigger")) t->gameObject().SetActive(false);
    return item;
}

int markedItem(const GameObject& place) {
    const auto* m = place.GetComponent<HouseMarker>();
    // -100 means a place without a marker. It has neither template nor look, so lay() makes an
    // item there with MakeItem's default box and no shape.
    return m ? m->item : -100;
}

// The result matches `places` position for position: a missing place leaves a null at its index
// instead of shifting the items after it. The items start switched off.
std::vector<Ref<GameObject>> layList(Scene& s, const std::vector<Ref<GameObject>>& places,
                                     const std::vector<Ref<GameObject>>& templates) {
    std::vector<Ref<GameObject>> items;
    for (const auto& p : places) {
        GameObject* place = p.get();
        GameObject* item = place ? lay(s, markedItem(*place), *place, templates) : nullptr;
        if (item) item->SetActive(false);
        items.push_back(item);
    }
    return items;
}

// The three painting pieces lie stacked at each painting spot; a spot shows when chosen.
void layPaintingSpots(Scene& s, const std::vector<Ref<GameObject>>& spots,
                      const std::vector<Ref<GameObject>>& templates) {
    const ItemsID pieces[] = {ItemsID::VovuvadTavelbit1, ItemsID::VovuvadTavelbit2, ItemsID::VovuvadTavelbit3};
    for (const auto& r : spots) {
        GameObject* spot = r.get();
        if (!spot) continue;
        // The pieces lie at 0, 0.021 and 0.042 m, turned by -8, 0 and 8 degrees, so the edges of
        // the lower ones show. A piece is 0.017 m high, which leaves 4 mm between them. Their
        // solid boxes are 0.05 m high and overlap, but push nothing, since MakeItem makes the
        // bodies kinematic.
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = lay(s, game::Id(pieces[i]), *spot, templates);
            if (!piece) continue;
            piece->transform().setLocalPosition({0, 0.021f * float(i), 0});
            piece->transform().setLocalEulerAngles({0, -8.0f + 8.0f * float(i), 0});
        }
        spot->SetActive(false);
    }
}

// A supply box with a shotgun shell on it; the seeded placement shows one of them.
void laySupplyBoxes(Scene& s, const std::vector<Ref<GameObject>>& boxes, const GameObject& shell) {
    for (const auto& r : boxes) {
        GameObject* spot = r.get();
        if (!spot) continue;
        GameObject* crate = child(s, spot, "SupplyBox");
        const Vector3 size = AddSupplyBoxModel(*crate);
        auto* box = crate->AddComponent<BoxCollider>();
        box->setSize(size);
        box->setCenter({0, size.y / 2, 0});
        GameObject* ammo = s.Instantiate(shell, &spot->transform());
        ammo->setName("Ammo");
        // 1 mm above the lid, at 0.211 m, so the shell doesn't start out inside the crate's
        // collider.
        ammo->transform().setLocalPosition({0.05f, size.y + 0.001f, 0});
        // The shell template's body is free to fall; this copy has to lie still on the lid.
        ammo->GetComponent<Rigidbody>()->setIsKinematic(true);
        spot->SetActive(false);
    }
}

GameObject* layAt(Scene& s, const char* placeName, int id, const std::vector<Ref<GameObject>>& templates) {
    GameObject* place = anyByName(s, placeName);
    return place ? lay(s, id, *place, templates) : nullptr;
}

GameObject* paintingDoor(Scene& s) {
    GameObject* frame = anyByName(s, "PaintingDoorFrame");
    if (!frame) return nullptr;
    // The door is known by its component, not by name, and is looked for just one level below the
    // frame.
    for (GameObject* c : frame->children())
        if (c->GetComponent<game::MainDoorControll>()) return c;
    return nullptr;
}

// The extreme key as it sits in its lock once turned.
GameObject* keyInPlace(Scene& s) {
    GameObject* place = anyByName(s, "ExtremeExtraLockKeyPlace");
    if (!place || !place->parent()) return nullptr;
    GameObject* key = child(s, place->parent(), "ExtremeExtraLockKeyInPlace");
    // Offset and turn are relative to the place, so the key fits whichever way the lock faces.
    // They are worked out once, and as a sibling of the place the key doesn't follow if the place
    // alone moves later.
    key->transform().setPosition(place->transform().position() + place->transform().forward() * 0.08f);
    key->transform().setRotation(place->transform().rotation() * Quaternion::Euler(-90, 90, 0));
    AddItemModel(*key, game::Id(ItemsID::ExtremeExtraLockKey));
    key->SetActive(false);
    return key;
}

// Copies im.All_Spanw_Obj and pick.SpawnAmmo, so both must be filled before the call. A name the
// house lacks leaves its field null.
void fillHouse(Scene& s, game::ItemsManager& im, game::PickUp& pick, game::ItemsSpawnManager& spawn,
               game::GameControll* gc) {
    auto& house = s.system<HouseIndex>();
    const auto& templates = im.All_Spanw_Obj;
    auto list = [&house](const char* field) { return house.list(std::string("ItemsSpawnManager.") + field); };

    im.SpanwPos = anyByName(s, "All_SpawnPos");
    im.All_LockPos = house.list("ItemsManager.All_LockPos");

    // These fields receive laid items, chosen by the id on each place's marker. Lists further
    // down, such as AllMeatSpawn, take the places themselves.
    spawn.P1 = layList(s, list("P1"), templates);
    spawn.P2 = layList(s, list("P2"), templates);
    spawn.P3 = layList(s, list("P3"), templates);
    spawn.P4 = layList(s, list("P4"), templates);
    spawn.P5 = layList(s, list("P5"), templates);
    spawn.All_SecurityKey = layList(s, list("All_SecurityKey"), templates);
    spawn.All_ExtraKey = layList(s, list("All_ExtraKey"), templates);
    spawn.Granatbox = list("Granatbox");
    layPaintingSpots(s, spawn.Granatbox, templates);
    spawn.All_RandomBox = list("All_RandomBox");
    if (const GameObject* shell = pick.SpawnAmmo.get()) laySupplyBoxes(s, spawn.All_RandomBox, *shell);
    spawn.AllMeatSpawn = list("AllMeatSpawn");
    spawn.All_SPRandomPos = list("All_SPRandomPos");
    spawn.All_RandomPos = list("All_RandomPos");
    spawn.All_RandomSpawnSecurityPos = list("All_RandomSpawnSecurityPos");
    spawn.All_RandomSpawnExtraLockKeyPos = list("All_RandomSpawnExtraLockKeyPos");

    spawn.Vas = layAt(s, "VasPos", game::Id(ItemsID::Vas), templates);
    spawn.ShotGun = layAt(s, "ShotGunPlace", game::Id(ItemsID::OldShotgun), templates);
    spawn.Lighter = layAt(s, "LighterPos", game::kLighterItem, templates);
    GameObject* grap = layAt(s, "GrapGunPos", game::kGrapGunItem, templates);
    layAt(s, "HelicopterManualPos", game::kHelicopterManualItem, templates);
    spawn.DoorCellar_Locked = anyByName(s, "DoorCellar_Locked");
    spawn.LitenDoorBom = anyByName(s, "LitenDoorBom");
    spawn.ExtraLock_Hard = anyByName(s, "ExtraLock_Hard");
    spawn.ExtraLock_Extreme = anyByName(s, "ExtraLock_Extreme");
    spawn.ExtraLock_Impossible = anyByName(s, "ExtraLock_Impossible");
    spawn.NormalStaff = anyByName(s, "NormalStaff");
    spawn.ExtremeStuff = anyByName(s, "ExtremeStuff");

    pick.Nos = s.FindByPath("ChainedFigure/Nos");
    pick.STOP = anyByName(s, "STOP");
    pick.SpawnAmmoPos = anyByName(s, "SpawnAmmoPos");
    pick.PaintingPuzzleDoor = paintingDoor(s);
    pick.ExtremeExtraLockKeyInPlace = keyInPlace(s);

    // References that the scene has already set are kept; just the empty ones are filled.
    if (gc) {
        if (!gc->GrapGun) gc->GrapGun = grap;
        if (!gc->ItemResetPos) gc->ItemResetPos = anyByName(s, "ItemResetPos");
        if (!gc->ItemResetOutWorldPos) gc->ItemResetOutWorldPos = anyByName(s, "ItemResetOutWorldPos");
    }
}

void names(game::ItemsManager& im) {
    // Three lists in step, indexed by id. An item without a look gets empty names, so those after
    // it keep their index.
    for (int id = 0; id < kItemCount; ++id) {
        const ItemLook* look = LookOf(id);
        im.ItemsName_Eng.push_back(look ? look->english : "");
        im.ItemsName_CH.push_back(look ? look->chinese : "");
        im.ItemsName_JP.push_back(look ? look->japanese : "");
    }
}

}  // namespace

// An unknown id still gives a working item: a 0.2 by 0.1 by 0.2 m box, a metal landing and no
// shape. The name "Trigger" matters, as lay() and makeHangingLock look the child up by it.
GameObject* MakeItem(Scene& s, int id, GameObject* parent, const std::string& name) {
    const ItemLook* look = LookOf(id);
    const Vector3 box = catchBox(look ? look->box : Vector3{0.2f, 0.1f, 0.2f});
    GameObject* item = child(s, parent, name);
    item->setTag("Items");
    item->AddComponent<game::ItemNum>()->ItemID = id;
    auto* body = item->AddComponent<Rigidbody>();
    // Kinematic, so gravity and knocks leave the item where it was put until something makes the
    // body dynamic.
    body->setIsKinematic(true);
    body->setDrag(0.3f);
    auto* solid = item->AddComponent<BoxCollider>();
    solid->setSize(box);
    solid->setCenter({0, box.y / 2, 0});
    auto* sound = item->AddComponent<AudioSource>();
    sound->clip = LandingSound(look ? look->material : ItemMaterial::Metal);
    sound->spatialBlend = 1;
    sound->maxDistance = 25;
    GameObject* model = child(s, item, "Model");
    AddItemModel(*model, id);
    if (id == game::Id(ItemsID::TaserGun)) addDart(s, *item);

    GameObject* trigger = child(s, item, "Trigger");
    trigger->setLayer(kIgnoreRaycast);
    auto* hears = trigger->AddComponent<BoxCollider>();
    // The margin counts twice, once for either side: the taser's 0.22 by 0.06 by 0.16 m box
    // becomes 0.26 by 0.1 by 0.2. The centre is shared, so the trigger reaches 0.02 m below the
    // origin, into whatever the item rests on.
    hears->setSize(box + Vector3{kTriggerMargin, kTriggerMargin, kTriggerMargin} * 2);
    hears->setCenter({0, box.y / 2, 0});
    hears->setIsTrigger(true);
    // Its GameControll and AudioManager are filled in near the end of AttachItems. An item made by
    // a direct call after that doesn't get them this way.
    trigger->AddComponent<game::ItemDrop>();
    return item;
}

ItemsParts AttachItems(Scene& scene) {
    ItemsParts parts;
    auto* gc = scene.FindObjectOfType<game::GameControll>(true);
    auto* helper = scene.FindObjectOfType<game::Tavik_Helper>(true);
    auto* pm = scene.FindObjectOfType<game::PlayerManager>(true);
    auto* ray = scene.FindObjectOfType<game::DoorRay>(true);
    // The manager goes on the GameControll's object, else on one of that name, else on a new one.
    // `view` has a fallback too, so neither is null when the components are added.
    GameObject* holder = gc ? &gc->gameObject() : anyByName(scene, "GameControll");
    if (!holder) holder = scene.CreateObject("GameControll");
    GameObject* view = pm && pm->P_Cam ? pm->P_Cam.get() : nullptr;
    if (!view) view = scene.CreateObject("ItemsView");

    auto* im = holder->AddComponent<game::ItemsManager>();
    auto* pick = view->AddComponent<game::PickUp>();
    auto* spawn = scene.CreateObject("ItemsSpawnManager")->AddComponent<game::ItemsSpawnManager>();
    auto* escape = scene.CreateObject("EscapeManager")->AddComponent<game::EscapeManager>();
    parts = {im, pick, spawn, escape};

    // The templates wait, switched off, for their copies.
    GameObject* templates = scene.CreateObject("ItemTemplates");
    for (int id = 0; id < kItemCount; ++id) {
        const ItemLook* look = LookOf(id);
        im->All_Spanw_Obj.push_back(MakeItem(scene, id, templates, look ? look->templateName : "Item"));
    }
    pick->DoorLockInPlace = makeHangingLock(scene, templates, im);
    pick->SpawnAmmo = makeShellTemplate(scene, templates);
    // Just the parent is switched off. The templates' own switches stay on, so a copy placed under
    // an active parent is active at once.
    templates->SetActive(false);

    names(*im);
    Hand hand = buildHand(scene, *view);
    im->All_Hand_Obj = hand.items;
    im->LighterOnHnad = hand.lighter;
    im->GunOnHnad = hand.grap;
    im->DropPoint = hand.dropPoint;
    im->DropPoint_CellarKey = hand.dropPointCellarKey;

    GameObject* group = gc ? gc->InteractionUI.get() : nullptr;
    Transform* handButton = group ? group->transform().Find("Hand") : nullptr;
    ItemsInterface ui =
        BuildItemsInterface(scene, *controlsParent(scene, gc), handButton ? &handButton->gameObject() : nullptr);
    im->LighterShootText = ui.lighter;
    im->HandgranatThrowText = ui.grenade;
    im->TaserGunShootText = ui.taser;
    im->GunShootText = ui.grap;
    im->HelicopterManualPic = ui.manualPicture;
    im->GunAmmoTex = ui.shells;
    im->GameControll = gc;
    im->PickUp = pick;

    pick->Interact_UI = ui.hand;
    pick->Drop_Button = ui.drop;
    pick->UI_Text = ui.hoverName;
    pick->UI_NeedText = ui.messageLine;
    pick->UI_RatText = ui.ratLine;
    pick->UI_RemakeVethraText = ui.remakeLine;
    pick->NearlyWallMask = kNearlyWallMask;
    pick->LightOn = true;
    pick->ItemsSpawnManager = spawn;
    pick->EscapeManager = escape;
    pick->GameControll = gc;
    pick->Tavik_Helper = helper;
    pick->ItemsManager = im;
    pick->PlayerManager = pm;

    spawn->GameControll = gc;
    spawn->EscapeManager = escape;
    spawn->ItemsManager = im;
    // Copied after the loop above has filled the list; both lists refer to the same templates.
    spawn->NormalSpanwItem = im->All_Spanw_Obj;
    // The shotgun, the keys for some games only and the vase have places of their own; the meat
    // comes with the presets only.
    spawn->AllItem.assign(size_t(kItemCount), false);
    for (ItemsID own :
         {ItemsID::OldShotgun, ItemsID::SecurityKey, ItemsID::ExtremeExtraLockKey, ItemsID::Vas, ItemsID::Meat})
        spawn->AllItem[size_t(game::Id(own))] = true;
    spawn->SpawnSecurity = im->All_Spanw_Obj[size_t(game::Id(ItemsID::SecurityKey))];
    spawn->ExtraLockKey = im->All_Spanw_Obj[size_t(game::Id(ItemsID::ExtremeExtraLockKey))];

    // Has to come after the templates, which it copies, and before the loop below, which must also
    // find the triggers of the items laid here.
    if (scene.findSystem<HouseIndex>()) fillHouse(scene, *im, *pick, *spawn, gc);

    // Every landing knows the game's state and sounds before its item first starts; copies keep them.
    game::AudioManager* audio = gc ? gc->AudioManager.get() : nullptr;
    if (audio && !audio->SnowDrop) audio->SnowDrop = SnowLanding();
    // `true` takes in switched-off objects, which matters here: the templates, and the triggers
    // that lay() silenced, are off by now and would be missed.
    for (game::ItemDrop* landing : scene.FindObjectsOfType<game::ItemDrop>(true)) {
        landing->GameControll = gc;
        landing->AudioManager = audio;
    }

    // The way back: parts that were in the scene before learn of the new managers, as far as those
    // parts exist.
    if (gc) {
        gc->ItemManager = im;
        gc->PickUp = pick;
        gc->ItemsSpawnManager = spawn;
    }
    if (ray) {
        ray->ItemsManager = im;
        ray->PickUp = pick;
    }
    if (pm) pm->EscapeManager = escape;
    return parts;
}

}  // namespace hh::content
