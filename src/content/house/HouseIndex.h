// The house's own index of what it built, kept per scene: the named lists in
// index order (search positions, restart positions, item layouts, ...), the
// storeys and rooms with their outlines, the wall pieces and every door. The
// builders that come after the house (hunters, items, the game controller)
// read their lists here instead of searching the scene:
//
//   auto& house = scene.system<HouseIndex>();
//   for (auto& p : house.list("AI_Vethra.AllSearchPos")) vethra->AllSearchPos.push_back(&p->transform());
//
// List names are "Component.field" as the game's design names the field the
// list fills ("GameControll.AllDoor", "ItemsSpawnManager.P1").
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Core.h"

namespace hh {
class Material;
}

namespace hh::content {

struct HouseStorey {
    std::string name;  // "Cellar", "Ground", "First", "Attic"
    float y = 0;       // floor top [Units: m]
    float height = 2.8f;  // floor to ceiling [Units: m]
};

struct HouseRoom {
    std::string name;
    std::string storey;
    float x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // outline [Units: m]
    std::string floorTag;
};

/// An axis-aligned solid piece of wall, for the plans. [Units: m]
struct HouseWallPiece {
    std::string storey;
    float x0, z0, x1, z1;
};

class HouseIndex : public SceneSystem {
public:
    explicit HouseIndex(Scene& scene) : scene_(scene) {}

    /// The list of that name in index order; empty when there is none.
    const std::vector<Ref<GameObject>>& list(const std::string& name) const;
    bool hasList(const std::string& name) const { return lists.count(name) > 0; }

    /// The storey whose floor-to-ceiling span holds height `y`, or null (outside, above the roof).
    const HouseStorey* storeyAt(float y) const;
    const HouseStorey* storey(const std::string& name) const;

    std::map<std::string, std::vector<Ref<GameObject>>> lists;
    std::vector<HouseStorey> storeys;
    std::vector<HouseRoom> rooms;
    std::vector<HouseWallPiece> walls;
    /// Every object carrying a HouseDoor, in build order.
    std::vector<Ref<GameObject>> doors;
    /// One sky per theme: 0 Default, 1 Christmas, 2 Halloween, 3 Nightmare.
    std::vector<std::shared_ptr<Material>> skyboxes;
    /// The top object of the house ("House").
    Ref<GameObject> root;
    /// Outline of everything built, for the plans. [Units: m]
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
    /// False until a layout was built without a fault.
    bool complete = false;
    /// Faults met while building (each also logged).
    std::vector<std::string> problems;

private:
    Scene& scene_;
};

}  // namespace hh::content
