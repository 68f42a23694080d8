/*
 * Builds the menu's scenery from simple shapes under one root object; the moon and the camera rig
 * stand outside it. Things that replace each other or appear only at times are created up front
 * and left inactive, so showing one later needs no building. A holder is made before its parts,
 * because each part takes its parent as it is created.
 */
#include "content/menuset/MenuSet.h"

#include "content/menuset/SetPieces.h"
#include "platform/audio/AudioSource.h"

namespace hh::content {

using namespace sets;

void BuildMenuSet(Scene& s) {
    NightLook(s, 0.03f);
    GameObject* set = s.CreateObject("MenuSet");
    const Color grass(0.16f, 0.24f, 0.10f), gravel(0.36f, 0.34f, 0.30f), water(0.10f, 0.18f, 0.20f);
    // The centre lies 0.1 below zero and the slab is 0.2 thick, so its top is at height 0. In
    // depth it covers -20 to 0 and the backyard 12 to 32, which leaves 0 to 12 for the house
    // walls.
    Piece(s, "FrontYard", set, {0, -0.1f, -10}, {60, 0.2f, 20}, grass);
    Piece(s, "Backyard", set, {0, -0.1f, 22}, {60, 0.2f, 20}, gravel);
    HouseFront(s, set, {0, 0, 0});
    // the two waters the "Water2" option switches between
    Piece(s, "Water", set, {16, -0.05f, 24}, {12, 0.02f, 10}, water, Shape::Box, false);
    Piece(s, "Water2", set, {16, -0.04f, 24}, {12, 0.02f, 10}, Color(0.05f, 0.12f, 0.25f), Shape::Box, false)->SetActive(false);

    // the hunters in the yard with their hand items (entry 1 is the weapon variant's)
    GameObject* vethra = Figure(s, "VethraParent", set, {-2, 0, 20}, Color(0.5f, 0.45f, 0.4f), "VethraModel");
    // Both hand items hang at the same point with no offset, so only one of them should be active
    // at a time.
    GameObject* vw = Point(s, "VethraWeapon", vethra, {0.4f, 1.0f, 0.2f});
    Piece(s, "VethraBat", vw, {0, 0, 0}, {0.08f, 0.8f, 0.08f}, Color(0.4f, 0.28f, 0.15f), Shape::Cylinder, false);
    Piece(s, "VethraDynamite", vw, {0, 0, 0}, {0.1f, 0.3f, 0.1f}, Color(0.7f, 0.1f, 0.05f), Shape::Cylinder, false)
        ->SetActive(false);
    GameObject* vovuvad = Figure(s, "VovuvadParent", set, {2, 0, 21}, Color(0.35f, 0.38f, 0.3f), "VovuvadModel");
    GameObject* gw = Point(s, "VovuvadWeapon", vovuvad, {0.4f, 1.0f, 0.2f});
    Piece(s, "VovuvadCane", gw, {0, 0, 0}, {0.06f, 0.9f, 0.06f}, Color(0.2f, 0.15f, 0.1f), Shape::Cylinder, false);
    Piece(s, "VovuvadShotgun", gw, {0, 0, 0}, {0.08f, 0.08f, 0.9f}, Color(0.1f, 0.1f, 0.1f), Shape::Box, false)
        ->SetActive(false);
    // The call returns the figure's root, so switching it off hides body and head together.
    Figure(s, "RemakeVethra", set, {-5, 0, 19}, Color(0.6f, 0.3f, 0.3f), "RemakeVethraModel")->SetActive(false);
    Piece(s, "Rat", set, {1, 0.1f, 17}, {0.3f, 0.2f, 0.5f}, Color(0.2f, 0.18f, 0.16f), Shape::Capsule, false)->SetActive(false);
    // The holder is the switch: pieces added under it appear and vanish with the season.
    GameObject* christmas = Point(s, "Christmas", set, {});
    Piece(s, "ChristmasTree", christmas, {-7, 1.5f, -3}, {2, 3, 2}, Color(0.1f, 0.3f, 0.08f), Shape::Sphere, false);
    christmas->SetActive(false);
    GameObject* halloween = Point(s, "Halloween", set, {});
    Piece(s, "Pumpkin", halloween, {-2, 0.25f, -1.5f}, {0.5f, 0.45f, 0.5f}, Color(0.8f, 0.45f, 0.05f), Shape::Sphere, false);
    halloween->SetActive(false);
    GameObject* lighter = Point(s, "LighterLight", set, {0, 1.5f, -8});
    lighter->SetActive(false);

    // the camera rig and its two stations: 0 faces the house, 1 looks over the yard
    GameObject* rig = Point(s, "CameraMoveHolder", nullptr, {0, 1.7f, -14});
    CameraAt(s, "Cam", rig, {}, {-8, 0, 0});
    GameObject* p0 = Point(s, "CameraPos0", set, {0, 1.7f, -14});
    p0->transform().setLocalEulerAngles({0, 0, 0});
    GameObject* p1 = Point(s, "CameraPos1", set, {0, 2.2f, 13});
    p1->transform().setLocalEulerAngles({8, 0, 0});
    GameObject* music = Point(s, "BackYard_BGM", set, {0, 1, 20});
    // Only looping is set here; the source has no clip until one is assigned.
    music->AddComponent<AudioSource>()->loop = true;
    Point(s, "BGM_Holder", set, {})->AddComponent<AudioSource>()->loop = true;
    Point(s, "BGM_InMenu", set, {})->AddComponent<AudioSource>()->loop = true;
}

}  // namespace hh::content
