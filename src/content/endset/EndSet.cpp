/*
 * Builds the ending's stage in one pass: ground and house front, car, tree, seasonal decorations,
 * two figures with their props, a third figure, named standing points and a camera. What only some
 * endings need is created switched off, so BuildEndSet decides no outcome itself. Movements are
 * stored as clips that do not start on their own. Names tie the set to the code that plays the
 * ending, so renaming an object or clip breaks that link.
 */
#include "content/endset/EndSet.h"

#include "content/menuset/SetPieces.h"
#include "platform/anim/Animation.h"

namespace hh::content {

using namespace sets;

namespace {

// Adds a clip that moves and turns the object by the given amounts from its present local pose, so
// place the object first. The first call creates the Animation; later calls add to it, which lets
// the camera hold three clips.
void AddClip(GameObject* o, const std::string& name, float length, const Vector3& to, const Vector3& turn) {
    auto* a = o->GetComponent<Animation>();
    if (!a) {
        a = o->AddComponent<Animation>();
        a->playAutomatically = false;
    }
    auto clip = std::make_shared<AnimationClip>(name, length);
    const Vector3 p = o->transform().localPosition();
    clip->position("", {{0, p}, {length, p + to}}, Interp::Smooth);
    clip->eulerRotation("", {{0, o->transform().localEulerAngles()}, {length, o->transform().localEulerAngles() + turn}},
                        Interp::Smooth);
    a->AddClip(clip);
}

}  // namespace

void BuildEndSet(Scene& s) {
    NightLook(s, 0.02f);
    GameObject* set = s.CreateObject("EndSet");
    Piece(s, "FrontYard", set, {0, -0.1f, -10}, {60, 0.2f, 30}, Color(0.16f, 0.24f, 0.10f));
    // Its top lies at 0.02 and the yard's at 0, so the two surfaces do not flicker through each
    // other.
    Piece(s, "Driveway", set, {8, -0.08f, -8}, {4, 0.2f, 16}, Color(0.36f, 0.34f, 0.30f));
    HouseFront(s, set, {0, 0, 0});

    GameObject* car = Point(s, "Car", set, {8, 0, -10});
    Piece(s, "CarBody", car, {0, 0.6f, 0}, {1.8f, 0.8f, 4.2f}, Color(0.25f, 0.3f, 0.45f));
    Piece(s, "CarTop", car, {0, 1.25f, -0.3f}, {1.6f, 0.6f, 2.2f}, Color(0.25f, 0.3f, 0.45f));
    car->SetActive(false);

    GameObject* tree = Point(s, "Tree", set, {-9, 0, -6});
    Piece(s, "Trunk", tree, {0, 1.5f, 0}, {0.5f, 3, 0.5f}, Color(0.25f, 0.17f, 0.1f), Shape::Cylinder);
    Piece(s, "Crown", tree, {0, 4, 0}, {3.5f, 3, 3.5f}, Color(0.1f, 0.3f, 0.08f), Shape::Sphere, false);
    GameObject* christmas = Point(s, "Christmas", set, {});
    Piece(s, "Snowman", christmas, {-4, 0.5f, -5}, {1, 1, 1}, Color(0.9f, 0.9f, 0.92f), Shape::Sphere, false);
    christmas->SetActive(false);
    GameObject* halloween = Point(s, "Halloween", set, {});
    Piece(s, "Pumpkin", halloween, {-2, 0.25f, -1.5f}, {0.5f, 0.45f, 0.5f}, Color(0.8f, 0.45f, 0.05f), Shape::Sphere, false);
    halloween->SetActive(false);

    // the figures and where the ending puts them
    GameObject* vethra = Figure(s, "Vethra", set, {-1.5f, 0, -2}, Color(0.5f, 0.45f, 0.4f), "VethraTest6");
    // The clip goes on the model inside the figure, so it plays relative to wherever the figure
    // has been placed. Without that child the figure itself is animated.
    AddClip(vethra->transform().Find("VethraTest6") ? &vethra->transform().Find("VethraTest6")->gameObject() : vethra,
            "VethraInCar", 3, {0, -0.4f, 0}, {0, 90, 0});
    Piece(s, "Dynimate", vethra, {0.4f, 1.0f, 0.2f}, {0.1f, 0.3f, 0.1f}, Color(0.7f, 0.1f, 0.05f), Shape::Cylinder, false)
        ->SetActive(false);
    GameObject* vovuvad = Figure(s, "Vovuvad", set, {1.5f, 0, -2}, Color(0.35f, 0.38f, 0.3f), "VovuvadAnimatedTest3");
    AddClip(&vovuvad->transform().Find("VovuvadAnimatedTest3")->gameObject(), "Vovuvad_Suspicious", 4, {0, 0, 0},
            {0, 40, 0});
    Piece(s, "ShotGun", vovuvad, {0.4f, 1.0f, 0.2f}, {0.08f, 0.08f, 0.9f}, Color(0.1f, 0.1f, 0.1f), Shape::Box, false)
        ->SetActive(false);
    Figure(s, "RemakeVethra", set, {-3, 0, -2}, Color(0.6f, 0.3f, 0.3f), "RemakeVethraModel")->SetActive(false);
    Point(s, "VethraPos", set, {-1.5f, 0, -1.5f}, 180);
    Point(s, "VovuvadPos", set, {1.5f, 0, -1.5f}, 180);
    Point(s, "VethraAlonePos", set, {0, 0, -1.5f}, 180);
    Point(s, "VovuvadAlonePos", set, {0, 0, -1.5f}, 180);
    // The car points lie half a metre either side of the car's middle at x 8.
    Point(s, "VethraCarPos", set, {7.5f, 0.3f, -10}, 0);
    Point(s, "VovuvadCarPos", set, {8.5f, 0.3f, -10}, 0);
    GameObject* lighter = Point(s, "LighterLight", set, {0, 1.5f, -12});
    lighter->SetActive(false);

    GameObject* cam = CameraAt(s, "Cam", nullptr, {0, 1.7f, -16}, {-5, 0, 0});
    // The three clips are alternatives from the same start at height 1.7, z -16. This one rises to
    // 3.2 at z -10 and levels the view; the next stops at z -8, and BothHome comes closest, to z
    // -6.
    AddClip(cam, "NoHome", 8, {0, 1.5f, 6}, {5, 0, 0});
    AddClip(cam, "VethraOrVovuvadHome", 8, {0, 0, 8}, {0, 0, 0});
    AddClip(cam, "BothHome", 8, {0, -0.2f, 10}, {0, 0, 0});
}

}  // namespace hh::content
