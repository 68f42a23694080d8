/*
 * Puts items and hand targets into the player fixture and drives them through the same buttons a
 * player uses. Extend attaches the item components and keeps their pointers, and SetUp then
 * connects them to the player's ray, so Extend must have run by that point. A test places
 * something ahead of the eyes, taps, and reads the result back from the hand, the message line or
 * the world copies. Positions follow the camera at the moment of the call, so the view has to be
 * turned before anything is placed.
 */
#include "ItemsTestSupport.h"

#include "content/items/ItemsContent.h"
#include "flow/Tavik_Helper.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Text.h"
#include "player/ItemNum.h"

namespace hh::test {

void ItemsScene::Extend(Scene& s) {
    content::ItemsParts parts = content::AttachItems(s);
    im = parts.manager;
    pick = parts.pickUp;
    escape = parts.escape;
    spawn = parts.spawn;
    auto* control = s.FindObjectOfType<game::GameControll>(true);
    GameObject* hear = s.CreateObject("HearObj");
    control->HearObj = hear;
    GameObject* sewer = s.CreateObject("ItemResetPos");
    sewer->transform().setPosition({-6, 0.5f, -6});
    control->ItemResetPos = sewer;
    GameObject* cellar = s.CreateObject("ItemResetOutWorldPos");
    cellar->transform().setPosition({6, 0.5f, -6});
    control->ItemResetOutWorldPos = cellar;
}

void ItemsScene::SetUp() {
    PlayerScene::SetUp();
    ray->PickUp = pick;
    // The fixture's shared-state holder never starts: the hunters' helper learns the hand from here.
    game::Tavik_Helper::PickUp = pick;
    Settle();
}

GameObject* ItemsScene::Ahead(float distance, float lift) {
    const Transform& eye = pm->P_Cam->transform();
    GameObject* p = scene->CreateObject("Ahead");
    // The lift is added along world up, not along the camera's own up, and the rotation takes the
    // yaw only, so an item stays upright even when the view is pitched.
    p->transform().setPosition(eye.position() + eye.forward() * distance + Vector3{0, lift, 0});
    p->transform().setRotation(Quaternion::Euler(0, pm->mouseLock.x, 0));
    return p;
}

GameObject* ItemsScene::ItemAhead(int id, float distance) {
    GameObject* at = Ahead(distance, -0.04f);
    Ref<GameObject> copy = id >= 0 ? im->SpawnObj(id, at, false) : Ref<GameObject>{};
    if (id < 0) {
        // The three outside the hand slots have no template: the house lays them itself.
        copy = content::MakeItem(*scene, id, nullptr, "Outside");
        copy->transform().setPositionAndRotation(at->transform().position(), at->transform().rotation());
        copy->transform().Find("Trigger")->gameObject().SetActive(false);
    }
    // The marker only carries the pose and is removed once the copy has it.
    scene->Destroy(at);
    return copy.get();
}

void ItemsScene::TapHand() {
    Rest(0.05);
    TapButton("Hand");
}

void ItemsScene::Hold(int id) {
    ItemAhead(id);
    TapHand();
    // The id is used as an index, so only items with a hand slot may be passed; a negative one
    // would become a huge index.
    ASSERT_TRUE(im->All_Item_Bool[size_t(id)]) << "item " << id << " was taken";
    Run(0.05);
}

GameObject* ItemsScene::TargetAhead(const std::string& name, GameObject* parent, float distance) {
    GameObject* t = scene->CreateObject(name, parent);
    const Transform& eye = pm->P_Cam->transform();
    // Set in world space after parenting, so the target lands ahead of the eyes wherever its
    // parent stands.
    t->transform().setPosition(eye.position() + eye.forward() * distance);
    t->AddComponent<BoxCollider>()->setSize({0.4f, 0.4f, 0.1f});
    return t;
}

std::string ItemsScene::Message() {
    GameObject* line = pick->UI_NeedText.get();
    if (!line || !line->activeInHierarchy()) return "";
    return line->GetComponent<Text>()->text;
}

std::vector<GameObject*> ItemsScene::WorldCopies(int id) {
    std::vector<GameObject*> out;
    for (auto* n : scene->FindObjectsOfType<game::ItemNum>(false))
        if (n->ItemID == id && !n->gameObject().destroyPending()) out.push_back(&n->gameObject());
    return out;
}

}  // namespace hh::test
