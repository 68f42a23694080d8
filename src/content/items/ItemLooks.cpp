/*
 * Builds items out of plain boxes, cylinders and balls and synthesizes the sounds of their
 * landings. A static table maps an item id to its look and its parts; LookOf hands out the look,
 * and AddItemModel turns the parts into child objects with a mesh each. The shell, the supply box
 * and the flame have no row there but go through the same addParts. Parts name their material by
 * string, so the name must be one that looks() defines. Table, materials and sounds are built on
 * first use and then kept.
 */
#include "content/items/ItemLooks.h"

#include <map>

#include "content/house/HouseLook.h"
#include "platform/audio/Synth.h"

namespace hh::content {

namespace {

enum class S { Box, Cyl, Ball };

/// One primitive of an item: its centre, its size (a cylinder's length along its own y) and turn.
struct Part {
    S shape;
    // Centre relative to the item's origin, which is at the item's bottom: a box 0.02 m high
    // resting on the floor has y = 0.01.
    Vector3 at;
    // Full extents, not half ones. For a cylinder x and z are diameters, so {0.03, 0.64, 0.03} is
    // a rod 0.03 m thick and 0.64 m long.
    Vector3 size;
    const char* mat;
    Vector3 euler{};
};

// A cylinder's length runs along its own y; a quarter turn about z lays it along x, and one about
// x lays it along z. The length stays in size.y either way.
constexpr Vector3 kAlongX{0, 0, 90};
constexpr Vector3 kAlongZ{90, 0, 0};

struct Recipe {
    ItemLook look;
    std::vector<Part> parts;
};

// A key lying flat, its bow at -x: `scale` 1 is a door key, the bow and the bit in `bowMat`/`mat`.
std::vector<Part> key(float scale, const char* mat, const char* bowMat) {
    // The thickness, 8 mm at scale 1. Parts are centred at t / 2, so the underside stays at y = 0
    // at any scale. At scale 1 the bow spans x = -0.065 to -0.025, the shaft goes on from there to
    // 0.055, and the bit starts 2 mm inside the shaft's edge, so no gap shows.
    const float t = 0.008f * scale;
    return {{S::Cyl, {-0.045f * scale, t / 2, 0}, {0.04f * scale, t, 0.04f * scale}, bowMat},
            {S::Box, {0.015f * scale, t / 2, 0}, {0.08f * scale, t, 0.012f * scale}, mat},
            {S::Box, {0.04f * scale, t / 2, 0.012f * scale}, {0.02f * scale, t, 0.016f * scale}, mat}};
}

// Takes `a` by value, so the parts of `b` go onto a copy. The boat and helicopter keys use it to
// add one more box to the shared key shape.
std::vector<Part> with(std::vector<Part> a, const std::vector<Part>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A map rather than an array, because three of the ids are negative. It is not changed once built,
// so pointers to its looks stay good while the program runs.
const std::map<int, Recipe>& recipes() {
    // A row holds the template name, the English, Chinese and Japanese names, the ray box, then if
    // needed the landing material and hand scale, which default to Metal and 1; the parts follow.
    // The crowbar names Metal because its scale comes after it. Where faces would coincide, one
    // part is slightly larger: the hand wheel's dark disc tops out at 0.0215 m in a rim that ends
    // at 0.02, so the two don't flicker.
    static const std::map<int, Recipe> all = {
        {0,
         {{"DoorLock", "Door Lock", "门锁", "ドアロック", {0.16f, 0.16f, 0.1f}},
          {{S::Box, {0, 0.045f, 0}, {0.09f, 0.09f, 0.04f}, "itemBrass"},
           {S::Cyl, {-0.03f, 0.115f, 0}, {0.016f, 0.05f, 0.016f}, "itemMetal"},
           {S::Cyl, {0.03f, 0.115f, 0}, {0.016f, 0.05f, 0.016f}, "itemMetal"},
           {S::Box, {0, 0.14f, 0}, {0.076f, 0.016f, 0.016f}, "itemMetal"},
           {S::Cyl, {0, 0.04f, 0.021f}, {0.014f, 0.004f, 0.014f}, "itemDark", kAlongZ}}}},
        {1,
         {{"CuttingPliers", "Cutting Pliers", "钳子", "ペンチ", {0.12f, 0.06f, 0.34f}},
          {{S::Box, {-0.015f, 0.01f, -0.08f}, {0.022f, 0.02f, 0.2f}, "itemRed", {0, 6, 0}},
           {S::Box, {0.015f, 0.01f, -0.08f}, {0.022f, 0.02f, 0.2f}, "itemRed", {0, -6, 0}},
           {S::Box, {0, 0.012f, 0.06f}, {0.045f, 0.024f, 0.08f}, "itemMetal"},
           {S::Cyl, {0, 0.012f, 0.025f}, {0.02f, 0.03f, 0.02f}, "itemDark"}}}},
        {2,
         {{"Crowbar", "Crowbar", "撬棍", "バール", {0.7f, 0.06f, 0.12f}, ItemMaterial::Metal, 0.6f},
          {{S::Cyl, {0, 0.015f, 0}, {0.03f, 0.64f, 0.03f}, "itemRed", kAlongX},
           {S::Box, {0.33f, 0.02f, 0.035f}, {0.03f, 0.025f, 0.09f}, "itemRed", {0, 25, 0}},
           {S::Box, {-0.33f, 0.012f, 0}, {0.04f, 0.01f, 0.035f}, "itemMetal"}}}},
        {3,
         {{"Safekey", "Safe Key", "保险箱钥匙", "金庫の鍵", {0.14f, 0.05f, 0.08f}},
          key(1.1f, "itemMetal", "itemMetal")}},
        {4,
         {{"PadlockKey", "Padlock Key", "挂锁钥匙", "南京錠の鍵", {0.12f, 0.05f, 0.08f}},
          key(0.8f, "itemBrass", "itemBrass")}},
        {5,
         {{"DoorHand", "Door Handle", "门把手", "ドアノブ", {0.18f, 0.05f, 0.08f}},
          {{S::Cyl, {-0.05f, 0.005f, 0}, {0.06f, 0.01f, 0.06f}, "itemBrass"},
           {S::Cyl, {-0.05f, 0.02f, 0}, {0.02f, 0.03f, 0.02f}, "itemBrass"},
           {S::Box, {0.01f, 0.035f, 0}, {0.13f, 0.018f, 0.025f}, "itemBrass"}}}},
        {6,
         {{"SparkPlug", "Spark Plug", "火花塞", "点火プラグ", {0.12f, 0.05f, 0.06f}},
          {{S::Cyl, {-0.03f, 0.011f, 0}, {0.022f, 0.05f, 0.022f}, "itemWhite", kAlongX},
           {S::Cyl, {0.01f, 0.013f, 0}, {0.026f, 0.025f, 0.026f}, "itemMetal", kAlongX},
           {S::Cyl, {0.035f, 0.011f, 0}, {0.014f, 0.025f, 0.014f}, "itemMetal", kAlongX},
           {S::Cyl, {0.052f, 0.011f, 0}, {0.005f, 0.012f, 0.005f}, "itemDark", kAlongX}}}},
        {7,
         {{"BoatKey", "Boat Key", "船钥匙", "ボートの鍵", {0.16f, 0.05f, 0.08f}},
          with(key(0.9f, "itemMetal", "itemMetal"),
               {{S::Box, {-0.1f, 0.014f, 0}, {0.05f, 0.028f, 0.032f}, "itemOrange"}})}},
        {8,
         {{"GasCan", "Gas Can", "汽油桶", "ガソリン缶", {0.32f, 0.4f, 0.18f}, ItemMaterial::Can, 0.45f},
          {{S::Box, {0, 0.17f, 0}, {0.3f, 0.34f, 0.16f}, "itemRed"},
           {S::Box, {-0.03f, 0.36f, 0}, {0.16f, 0.03f, 0.04f}, "itemRed"},
           {S::Cyl, {0.12f, 0.37f, 0}, {0.03f, 0.07f, 0.03f}, "itemDark", {0, 0, -25}},
           {S::Box, {0, 0.17f, 0.081f}, {0.22f, 0.24f, 0.004f}, "itemDark"}}}},
        {9,
         {{"Shotgun", "Shotgun", "霰弹枪", "ショットガン", {0.95f, 0.08f, 0.1f}, ItemMaterial::Wood, 0.7f},
          {{S::Cyl, {0.22f, 0.03f, 0}, {0.026f, 0.56f, 0.026f}, "itemDark", kAlongX},
           {S::Cyl, {0.2f, 0.012f, 0}, {0.022f, 0.45f, 0.022f}, "itemDark", kAlongX},
           {S::Box, {-0.1f, 0.025f, 0}, {0.14f, 0.05f, 0.04f}, "itemMetal"},
           {S::Box, {-0.32f, 0.028f, 0}, {0.3f, 0.055f, 0.04f}, "itemWood", {0, 0, -6}},
           {S::Box, {0.12f, 0.01f, 0}, {0.16f, 0.02f, 0.035f}, "itemWood"}}}},
        {10,
         {{"HandWheel", "Hand Wheel", "手轮", "ハンドホイール", {0.32f, 0.06f, 0.32f}, ItemMaterial::Metal, 0.55f},
          {{S::Cyl, {0, 0.01f, 0}, {0.3f, 0.02f, 0.3f}, "itemRed"},
           {S::Cyl, {0, 0.011f, 0}, {0.24f, 0.021f, 0.24f}, "itemDark"},
           {S::Box, {0, 0.014f, 0}, {0.26f, 0.016f, 0.02f}, "itemRed"},
           {S::Box, {0, 0.014f, 0}, {0.02f, 0.016f, 0.26f}, "itemRed"},
           {S::Cyl, {0, 0.025f, 0}, {0.06f, 0.05f, 0.06f}, "itemMetal"}}}},
        {11,
         {{"BoatWheel", "Boat Wheel", "船舵", "ボートの舵輪", {0.56f, 0.06f, 0.56f}, ItemMaterial::Wood, 0.45f},
          {{S::Cyl, {0, 0.015f, 0}, {0.42f, 0.03f, 0.42f}, "itemWood"},
           {S::Cyl, {0, 0.016f, 0}, {0.34f, 0.031f, 0.34f}, "itemDark"},
           {S::Box, {0, 0.02f, 0}, {0.54f, 0.025f, 0.03f}, "itemWood"},
           {S::Box, {0, 0.02f, 0}, {0.03f, 0.025f, 0.54f}, "itemWood"},
           {S::Box, {0, 0.021f, 0}, {0.54f, 0.024f, 0.03f}, "itemWood", {0, 45, 0}},
           {S::Box, {0, 0.021f, 0}, {0.54f, 0.024f, 0.03f}, "itemWood", {0, -45, 0}},
           {S::Cyl, {0, 0.03f, 0}, {0.08f, 0.06f, 0.08f}, "itemBrass"}}}},
        {12,
         {{"TaserGun", "Taser Gun", "电击枪", "テーザー銃", {0.22f, 0.06f, 0.16f}},
          {{S::Box, {0.01f, 0.018f, 0}, {0.17f, 0.036f, 0.05f}, "itemYellow"},
           {S::Box, {-0.05f, 0.018f, -0.065f}, {0.045f, 0.034f, 0.1f}, "itemDark", {0, -12, 0}},
           {S::Box, {0.1f, 0.018f, 0}, {0.02f, 0.04f, 0.055f}, "itemDark"}}}},
        {13,
         {{"WeaponKey", "Weapon Locker Key", "武器柜钥匙", "武器庫の鍵", {0.14f, 0.05f, 0.08f}},
          key(1.0f, "itemMetal", "itemRed")}},
        {14,
         {{"SecurityKey", "Security Key", "安保室钥匙", "警備室の鍵", {0.12f, 0.05f, 0.08f}},
          {{S::Box, {0, 0.003f, 0}, {0.085f, 0.006f, 0.055f}, "itemBlue"},
           {S::Box, {0, 0.0065f, -0.012f}, {0.085f, 0.002f, 0.012f}, "itemWhite"},
           {S::Cyl, {-0.032f, 0.007f, 0.016f}, {0.01f, 0.002f, 0.01f}, "itemDark"}}}},
        {15,
         {{"Wrench", "Wrench", "扳手", "レンチ", {0.32f, 0.05f, 0.08f}},
          {{S::Box, {-0.02f, 0.008f, 0}, {0.24f, 0.014f, 0.03f}, "itemMetal"},
           {S::Box, {0.12f, 0.008f, 0}, {0.04f, 0.016f, 0.06f}, "itemMetal"},
           {S::Box, {0.15f, 0.008f, 0.02f}, {0.04f, 0.016f, 0.018f}, "itemMetal"},
           {S::Box, {0.15f, 0.008f, -0.02f}, {0.04f, 0.016f, 0.018f}, "itemMetal"}}}},
        {16,
         {{"ExtremeExtraLockKey", "Heavy Lock Key", "重锁钥匙", "重い錠の鍵", {0.2f, 0.05f, 0.1f}},
          key(1.6f, "itemDark", "itemRed")}},
        {17,
         {{"Vas", "Vase", "花瓶", "花瓶", {0.24f, 0.36f, 0.24f}, ItemMaterial::Glass, 0.55f},
          {{S::Cyl, {0, 0.015f, 0}, {0.12f, 0.03f, 0.12f}, "itemBlue"},
           {S::Ball, {0, 0.13f, 0}, {0.22f, 0.22f, 0.22f}, "itemWhite"},
           {S::Cyl, {0, 0.28f, 0}, {0.08f, 0.12f, 0.08f}, "itemWhite"},
           {S::Cyl, {0, 0.34f, 0}, {0.1f, 0.02f, 0.1f}, "itemBlue"},
           {S::Cyl, {0, 0.13f, 0}, {0.225f, 0.04f, 0.225f}, "itemBlue"}}}},
        {18,
         {{"Meat", "Piece of Meat", "一块肉", "肉", {0.24f, 0.1f, 0.14f}, ItemMaterial::Soft},
          {{S::Ball, {-0.02f, 0.05f, 0}, {0.18f, 0.1f, 0.13f}, "itemMeat"},
           {S::Cyl, {0.09f, 0.04f, 0}, {0.025f, 0.08f, 0.025f}, "itemWhite", kAlongX},
           {S::Ball, {0.13f, 0.04f, 0}, {0.035f, 0.035f, 0.035f}, "itemWhite"}}}},
        {19,
         {{"HelicopterKey", "Helicopter Key", "直升机钥匙", "ヘリコプターの鍵", {0.16f, 0.05f, 0.08f}},
          with(key(0.9f, "itemMetal", "itemGreen"),
               {{S::Box, {-0.095f, 0.003f, 0}, {0.04f, 0.006f, 0.025f}, "itemGreen"}})}},
        {20,
         {{"DuctTape", "Duct Tape", "胶带", "ダクトテープ", {0.13f, 0.06f, 0.13f}, ItemMaterial::Soft},
          {{S::Cyl, {0, 0.025f, 0}, {0.12f, 0.05f, 0.12f}, "itemGrey"},
           {S::Cyl, {0, 0.025f, 0}, {0.07f, 0.052f, 0.07f}, "itemDark"}}}},
        {21,
         {{"VovuvadTavelbit1",
           "Painting Piece 1",
           "画的碎片1",
           "絵の破片1",
           {0.3f, 0.04f, 0.7f},
           ItemMaterial::Wood,
           0.35f},
          {{S::Box, {0, 0.005f, 0}, {0.3f, 0.01f, 0.7f}, "itemWood"},
           {S::Box, {0, 0.013f, 0}, {0.27f, 0.008f, 0.66f}, "itemRed"}}}},
        {22,
         {{"VovuvadTavelbit2",
           "Painting Piece 2",
           "画的碎片2",
           "絵の破片2",
           {0.3f, 0.04f, 0.7f},
           ItemMaterial::Wood,
           0.35f},
          {{S::Box, {0, 0.005f, 0}, {0.3f, 0.01f, 0.7f}, "itemWood"},
           {S::Box, {0, 0.013f, 0}, {0.27f, 0.008f, 0.66f}, "itemGreen"}}}},
        {23,
         {{"VovuvadTavelbit3",
           "Painting Piece 3",
           "画的碎片3",
           "絵の破片3",
           {0.3f, 0.04f, 0.7f},
           ItemMaterial::Wood,
           0.35f},
          {{S::Box, {0, 0.005f, 0}, {0.3f, 0.01f, 0.7f}, "itemWood"},
           {S::Box, {0, 0.013f, 0}, {0.27f, 0.008f, 0.66f}, "itemYellow"}}}},
        {24,
         {{"Glassfuse", "Glass Fuse", "玻璃保险丝", "ガラスヒューズ", {0.12f, 0.05f, 0.06f}, ItemMaterial::Glass},
          {{S::Cyl, {0, 0.013f, 0}, {0.024f, 0.06f, 0.024f}, "itemGlass", kAlongX},
           {S::Cyl, {0, 0.013f, 0}, {0.004f, 0.058f, 0.004f}, "itemDark", kAlongX},
           {S::Cyl, {-0.034f, 0.014f, 0}, {0.028f, 0.012f, 0.028f}, "itemMetal", kAlongX},
           {S::Cyl, {0.034f, 0.014f, 0}, {0.028f, 0.012f, 0.028f}, "itemMetal", kAlongX}}}},
        {25,
         {{"Handgranat", "Hand Grenade", "手榴弹", "手榴弾", {0.1f, 0.12f, 0.1f}},
          {{S::Ball, {0, 0.045f, 0}, {0.07f, 0.09f, 0.07f}, "itemGreen"},
           {S::Cyl, {0, 0.095f, 0}, {0.026f, 0.02f, 0.026f}, "itemMetal"},
           {S::Box, {0.022f, 0.07f, 0}, {0.012f, 0.06f, 0.016f}, "itemMetal", {0, 0, -10}},
           {S::Cyl, {-0.022f, 0.1f, 0}, {0.022f, 0.004f, 0.022f}, "itemBrass", kAlongZ}}}},
        {26,
         {{"CellarKey", "Cellar Key", "地下室钥匙", "地下室の鍵", {0.18f, 0.05f, 0.08f}},
          key(1.4f, "itemDark", "itemDark")}},
        {-8,
         {{"GrapGun", "Grappling Gun", "绳索枪", "ロープガン", {0.32f, 0.1f, 0.14f}},
          {{S::Box, {-0.02f, 0.03f, 0}, {0.2f, 0.05f, 0.05f}, "itemDark"},
           {S::Box, {-0.07f, 0.03f, -0.06f}, {0.04f, 0.04f, 0.09f}, "itemDark"},
           {S::Cyl, {0.11f, 0.03f, 0}, {0.03f, 0.08f, 0.03f}, "itemMetal", kAlongX},
           {S::Box, {0.16f, 0.03f, 0}, {0.03f, 0.06f, 0.012f}, "itemOrange", {0, 0, 30}},
           {S::Box, {0.16f, 0.03f, 0}, {0.03f, 0.012f, 0.06f}, "itemOrange", {0, 30, 0}}}}},
        {-9,
         {{"Lighter", "Lighter", "打火机", "ライター", {0.06f, 0.08f, 0.05f}},
          {{S::Box, {0, 0.025f, 0}, {0.028f, 0.05f, 0.014f}, "itemRed"},
           {S::Box, {0, 0.057f, 0}, {0.028f, 0.014f, 0.014f}, "itemMetal"}}}},
        {-10,
         {{"HelicopterManual",
           "Helicopter Manual",
           "直升机手册",
           "ヘリコプターマニュアル",
           {0.22f, 0.05f, 0.28f},
           ItemMaterial::Soft},
          {{S::Box, {0, 0.015f, 0}, {0.2f, 0.03f, 0.27f}, "itemBlue"},
           {S::Box, {0.004f, 0.015f, 0}, {0.195f, 0.024f, 0.26f}, "itemPaper"},
           {S::Box, {0, 0.031f, 0.04f}, {0.12f, 0.002f, 0.05f}, "itemYellow"}}}},
    };
    return all;
}

// The one HouseLook behind the items' meshes. The static's initializer defines the materials, so
// they exist before the first AddMesh names one. The object is never deleted and so outlives the
// meshes that use it, even at program exit.
HouseLook& looks() {
    static HouseLook* look = [] {
        auto* l = new HouseLook();
        const struct {
            const char* name;
            Color color;
            Color emission;
            // Set for itemGlass alone, whose alpha of 0.45 lets the thin dark rod inside the fuse
            // be seen; the other colours have alpha 1.
            bool fade;
        } mats[] = {
            {"itemMetal", {0.55f, 0.57f, 0.6f, 1}, {0, 0, 0, 0}, false},
            {"itemBrass", {0.85f, 0.65f, 0.2f, 1}, {0.12f, 0.08f, 0.01f, 1}, false},
            {"itemRed", {0.75f, 0.08f, 0.06f, 1}, {0, 0, 0, 0}, false},
            {"itemWood", {0.45f, 0.28f, 0.13f, 1}, {0, 0, 0, 0}, false},
            {"itemDark", {0.08f, 0.08f, 0.09f, 1}, {0, 0, 0, 0}, false},
            {"itemWhite", {0.9f, 0.9f, 0.88f, 1}, {0, 0, 0, 0}, false},
            {"itemYellow", {0.9f, 0.75f, 0.1f, 1}, {0, 0, 0, 0}, false},
            {"itemGreen", {0.15f, 0.5f, 0.15f, 1}, {0, 0, 0, 0}, false},
            {"itemBlue", {0.15f, 0.3f, 0.75f, 1}, {0, 0, 0, 0}, false},
            {"itemOrange", {0.95f, 0.45f, 0.05f, 1}, {0, 0, 0, 0}, false},
            {"itemGrey", {0.6f, 0.6f, 0.62f, 1}, {0, 0, 0, 0}, false},
            {"itemPaper", {0.92f, 0.9f, 0.8f, 1}, {0, 0, 0, 0}, false},
            {"itemMeat", {0.7f, 0.25f, 0.25f, 1}, {0, 0, 0, 0}, false},
            {"itemGlass", {0.7f, 0.85f, 0.95f, 0.45f}, {0, 0, 0, 0}, true},
            {"itemFlame", {1.0f, 0.7f, 0.2f, 1}, {1.0f, 0.6f, 0.1f, 1}, false},
        };
        for (const auto& m : mats) l->DefineMaterial(m.name, m.color, "Standard", m.emission, m.fade);
        return l;
    }();
    return *look;
}

// Adds no collider: the boxes that rays and bodies meet belong to the whole item, not to its
// parts.
void addPart(GameObject& parent, const Part& p, int index) {
    GameObject* o = parent.scene().CreateObject("Part" + std::to_string(index), &parent);
    o->transform().setLocalPosition(p.at);
    if (p.euler.x != 0 || p.euler.y != 0 || p.euler.z != 0) o->transform().setLocalEulerAngles(p.euler);
    Vector3 scale = p.size;
    LookShape shape = LookShape::Box;
    if (p.shape == S::Cyl) {
        shape = LookShape::Cylinder;
        // So the length is halved: the crowbar's 0.64 m rod gets a y scale of 0.32, and 2 m times
        // 0.32 is 0.64 m again. The diameters in x and z stay as they are.
        scale.y = p.size.y / 2;  // the primitive is 2 m tall
    } else if (p.shape == S::Ball) {
        shape = LookShape::Sphere;
    }
    o->transform().setLocalScale(scale);
    looks().AddMesh(o, shape, p.mat);
}

// Numbers the names from 0 on every call, so a second call on the same parent repeats "Part0" and
// so on. The flame avoids this by having an object of its own.
void addParts(GameObject& parent, const std::vector<Part>& parts) {
    int i = 0;
    for (const Part& p : parts) addPart(parent, p, i++);
}

// Makes one knock: noise narrowed to a band around `centre`, with a sine of `ring` Hz mixed in for
// things that ring. The decay follows the mix so that noise and ring fade together, and the level
// is set last because the steps before it change the peak.
AudioClipRef landing(const char* name, float seconds, float centre, float q, float decay, uint32_t seed, float ring) {
    auto b = Synth::WhiteNoise(seconds, 1, seed);
    Synth::BandPass(b, centre, q);
    // A ring of 0 means none, as for wood and soft things; metal rings at 1900 Hz, glass at 3100
    // and a can at 420.
    if (ring > 0) Synth::Mix(b, Synth::Sine(seconds, ring, 0.5f));
    Synth::Decay(b, decay);
    Synth::Normalize(b, 0.85f);
    return Synth::Clip(name, std::move(b));
}

}  // namespace

// The pointer leads into the static table: the caller may keep it but doesn't own it. Callers must
// expect null for an id without a row and bring their own default name, box or scale.
const ItemLook* LookOf(int id) {
    auto it = recipes().find(id);
    return it == recipes().end() ? nullptr : &it->second.look;
}

// An id without a row adds nothing and reports nothing, so the parent stays empty.
void AddItemModel(GameObject& parent, int id) {
    auto it = recipes().find(id);
    if (it != recipes().end()) addParts(parent, it->second.parts);
}

// The red tube spans x = -0.025 to 0.025 and the brass cap -0.034 to -0.022, so they overlap by 3
// mm.
void AddShellModel(GameObject& parent) {
    addParts(parent, {{S::Cyl, {0, 0.012f, 0}, {0.024f, 0.05f, 0.024f}, "itemRed", kAlongX},
                      {S::Cyl, {-0.028f, 0.012f, 0}, {0.026f, 0.012f, 0.026f}, "itemBrass", kAlongX}});
}

Vector3 AddSupplyBoxModel(GameObject& parent) {
    addParts(parent, {{S::Box, {0, 0.1f, 0}, {0.5f, 0.2f, 0.35f}, "itemGreen"},
                      {S::Box, {0, 0.2f, 0}, {0.52f, 0.02f, 0.37f}, "itemDark"},
                      {S::Box, {0, 0.1f, 0.176f}, {0.2f, 0.06f, 0.002f}, "itemYellow"}});
    // The lid is 0.02 m thick around y = 0.2, so the top is at 0.21 m; the caller uses this for
    // the collider and for laying a shell on it. Width and depth are the body's, and the lid juts
    // out 1 cm past them on each side.
    return {0.5f, 0.21f, 0.35f};
}

// An object of its own instead of one more part of the lighter, so it can be switched and found by
// name. The ball runs from y = 0.06 to 0.09 and so starts just inside the lighter's metal top,
// which ends at 0.064.
GameObject* AddFlameModel(GameObject& lighter) {
    GameObject* flame = lighter.scene().CreateObject("Flame", &lighter);
    addParts(*flame, {{S::Ball, {0, 0.075f, 0}, {0.014f, 0.03f, 0.014f}, "itemFlame"}});
    return flame;
}

// Duller than what landing() makes: pink noise with the highs above about 1800 Hz cut, no ring,
// and a level of 0.6 against 0.85. It is made once and then shared.
AudioClipRef SnowLanding() {
    static const AudioClipRef sound = [] {
        auto b = Synth::PinkNoise(0.3f, 1, 251);
        Synth::LowPass(b, 1800);
        Synth::Decay(b, 0.06f);
        Synth::Normalize(b, 0.6f);
        return Synth::Clip("SnowDrop", std::move(b));
    }();
    return sound;
}

AudioClipRef LandingSound(ItemMaterial material) {
    // In the order of ItemMaterial, since the enum value is the index: Glass is 2 and takes the
    // third entry. A new material needs its sound at the same position, or the lookup picks a
    // wrong one or runs past the end. The first call makes the whole set.
    static const AudioClipRef sounds[] = {
        landing("ItemDrop_Metal", 0.35f, 2600, 4, 0.05f, 201, 1900),
        landing("ItemDrop_Wood", 0.3f, 700, 1.5f, 0.04f, 211, 0),
        landing("ItemDrop_Glass", 0.45f, 4200, 6, 0.08f, 221, 3100),
        landing("ItemDrop_Soft", 0.2f, 300, 0.8f, 0.03f, 231, 0),
        landing("ItemDrop_Can", 0.4f, 900, 2.5f, 0.07f, 241, 420),
    };
    return sounds[int(material)];
}

}  // namespace hh::content
