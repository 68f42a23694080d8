// The fallen bodies: Vovuvad's slumped coat that fades like Vethra's, with
// his cane (or, at Halloween, a broom) and his key falling beside him, and
// the Remake's split body that lies until she is back.
#include "content/RigParts.h"
#include "content/hunters/VethraParts.h"
#include "content/items/ItemLooks.h"
#include "content/menuset/SetPieces.h"
#include "content/variants/VariantParts.h"
#include "hunters/RagDollSounds.h"
#include "hunters/RemakeVethraRagDoll.h"
#include "hunters/VethraRespawn.h"
#include "hunters/VovuvadRagDoll.h"
#include "hunters/VovuvadRespawn.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Shader.h"
#include "player/ItemNum.h"

namespace hh::content::variants {

using sets::Piece;
using sets::Point;
using sets::Shape;

namespace {

constexpr int kEnemyRagLayer = 9, kTriggerObjLayer = 7;
constexpr int kKeyItem = 14;  // ItemsID::SecurityKey

/// The thud when the body meets the floor.
void addThud(Scene& s, GameObject* body, const Vector3& at) {
    GameObject* thud = Point(s, "RagDollSounds", body, at);
    auto* volume = thud->AddComponent<BoxCollider>();
    volume->setIsTrigger(true);
    volume->setSize({0.8f, 0.9f, 0.7f});
    auto* sound = thud->AddComponent<AudioSource>();
    sound->clip = hunters::BodyFallSound();
    sound->spatialBlend = 1;
    sound->minDistance = 2;
    sound->maxDistance = 30;
    thud->AddComponent<game::RagDollSounds>();
}

Rigidbody* heavyBody(GameObject* bone, float radius, float height, float mass) {
    auto* capsule = bone->AddComponent<CapsuleCollider>();
    capsule->setRadius(radius);
    capsule->setHeight(height);
    auto* body = bone->AddComponent<Rigidbody>();
    body->setMass(mass);
    body->setDrag(0.2f);
    body->setAngularDrag(1.5f);
    return body;
}

}  // namespace

GameObject* BuildVovuvadRagdollTemplate(Scene& s, GameObject* parent) {
    GameObject* r = Point(s, "VovuvadRagdoll", parent, {});
    GameObject* model = Point(s, "VovuvadAnimatedTest3", r, {});
    GameObject* armature = Point(s, "Armature", model, {});
    GameObject* bone = Point(s, "Bone", armature, {0, 0.95f, 0});
    bone->transform().setLocalEulerAngles({8, 0, 0});
    heavyBody(bone, 0.36f, 1.9f, 90);
    GameObject* coat = Piece(s, "VovuvadBody", bone, {0, -0.1f, 0.02f}, {0.66f, 1.6f, 0.5f}, Color(0.52f, 0.42f, 0.28f),
                             Shape::Capsule, false);
    Piece(s, "Head", bone, {0, 0.82f, 0.04f}, {0.26f, 0.3f, 0.27f}, Color(0.72f, 0.58f, 0.5f), Shape::Sphere, false);
    Piece(s, "Beard", bone, {0, 0.7f, 0.13f}, {0.22f, 0.2f, 0.12f}, Color(0.88f, 0.87f, 0.82f), Shape::Sphere, false);
    GameObject* cane = Point(s, "Cane", bone, {0.42f, -0.3f, 0.15f});
    Piece(s, "CaneShaft", cane, {}, {0.04f, 0.85f, 0.04f}, Color(0.42f, 0.28f, 0.15f), Shape::Cylinder, false);
    cane->SetActive(false);
    GameObject* broom = Point(s, "Witch_Broom", bone, {0.42f, -0.2f, 0.15f});
    Piece(s, "BroomStick", broom, {0, 0.2f, 0}, {0.04f, 1.3f, 0.04f}, Color(0.42f, 0.3f, 0.16f), Shape::Cylinder, false);
    Piece(s, "BroomTwigs", broom, {0, -0.55f, 0}, {0.2f, 0.35f, 0.2f}, Color(0.55f, 0.45f, 0.2f), Shape::Cylinder, false);
    broom->SetActive(false);
    // The key he carries falls out of his coat: the player can take it while he lies there.
    GameObject* key = Point(s, "SecurityKey", bone, {-0.3f, -0.2f, 0.25f});
    AddItemModel(*key, kKeyItem);
    key->setTag("Items");
    auto* keyBox = key->AddComponent<BoxCollider>();
    keyBox->setIsTrigger(true);
    keyBox->setSize({0.25f, 0.12f, 0.25f});
    key->AddComponent<game::ItemNum>()->ItemID = kKeyItem;
    key->SetActive(false);
    addThud(s, bone, {0, 0.4f, 0});
    SetLayerDeep(r, kEnemyRagLayer);
    SetLayerDeep(key, kTriggerObjLayer);  // the player's ray reaches it, the body's fall does not

    GameObject* respawn = Point(s, "VovuvadRespawn", parent, {});
    respawn->setTag("Gprespawn");
    respawn->AddComponent<game::VovuvadRespawn>();

    auto* rag = r->AddComponent<game::VovuvadRagDoll>();
    rag->Cane = cane;
    rag->Witch_Broom = broom;
    rag->SecurityKey = key;
    rag->VovuvadRespawn = respawn;
    rag->VovuvadBody = coat;
    rag->Fade_Shader = Shader::Find("Fade");
    return r;
}

GameObject* BuildBodySplitTemplate(Scene& s, GameObject* parent, GameObject* vethraRespawn) {
    GameObject* r = Point(s, "BodySplit", parent, {});
    r->SetActive(false);
    // Torn at the waist: the legs stay standing a moment, the upper half goes down.
    const Color dress(0.82f, 0.8f, 0.76f), blood(0.45f, 0.02f, 0.02f), skin(0.86f, 0.83f, 0.8f);
    GameObject* legs = Piece(s, "Legs", r, {0, 0.45f, 0}, {0.42f, 0.9f, 0.34f}, dress, Shape::Cylinder, false);
    Piece(s, "Wound", legs, {0, 0.46f, 0}, {0.44f, 0.05f, 0.36f}, blood, Shape::Cylinder, false);
    GameObject* upper = Point(s, "Upper", r, {0, 1.4f, 0.3f});
    heavyBody(upper, 0.24f, 1.0f, 30);
    Piece(s, "Chest", upper, {}, {0.42f, 0.7f, 0.3f}, dress, Shape::Capsule, false);
    Piece(s, "Face", upper, {0, 0.5f, 0}, {0.22f, 0.28f, 0.24f}, skin, Shape::Sphere, false);
    Piece(s, "Blood", upper, {0, -0.36f, 0}, {0.4f, 0.06f, 0.3f}, blood, Shape::Cylinder, false);
    addThud(s, upper, {0, 0.1f, 0});
    SetLayerDeep(r, kEnemyRagLayer);

    // Vethra's count serves her too (tag "Vrespawn", so the day reset finds it).
    GameObject* respawn = vethraRespawn;
    if (!respawn) {
        respawn = Point(s, "VethraRespawn", parent, {});
        respawn->setTag("Vrespawn");
        respawn->AddComponent<game::VethraRespawn>();
    }
    auto* split = r->AddComponent<game::RemakeVethraRagDoll>();
    split->VethraRespawn = respawn;
    return r;
}

}  // namespace hh::content::variants
