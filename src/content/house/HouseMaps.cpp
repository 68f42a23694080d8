/*
 * Draws a built house as PNG plans, one per storey and one of the yard. WriteHouseMaps reads
 * rooms, walls, doors and lists from the scene's HouseIndex and finds the stairs by object name.
 * Every plan is painted on its own Canvas from the bottom up: floors, walls, stairs, doors,
 * places, title. Later paint covers earlier paint, so the order of the calls decides what stays
 * visible.
 */
#include "content/house/HouseMaps.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "content/house/HouseBuilder.h"
#include "content/house/HouseDoor.h"
#include "content/house/HouseIndex.h"
#include "content/house/HouseMarker.h"
#include "platform/render/RenderPipeline.h"
#include "platform/ui/FontLibrary.h"

namespace hh::content {

namespace {

struct Rgb {
    uint8_t r, g, b;
};

// A plan in pixels: x east, z north (north up), `ppm` pixels per metre.
class Canvas {
public:
    // The size in pixels is metres times `ppm`: the yard plan spans 84 m at 12, so it is 1008
    // pixels square. Fill may be called in the body because the members are set by then.
    Canvas(float x0, float z0, float x1, float z1, float ppm)
        : x0_(x0), z1_(z1), ppm_(ppm), w_(int((x1 - x0) * ppm)), h_(int((z1 - z0) * ppm)),
          px_(size_t(w_) * size_t(h_) * 4, 255) {
        Fill(x0, z0, x1, z1, {24, 24, 28});
    }
    // Rounding down rather than towards zero puts a point just left of the plan at -1, where Set
    // drops it, instead of in column 0.
    int px(float x) const { return int(std::floor((x - x0_) * ppm_)); }
    // Image rows run downwards while z runs north, so z counts from the north edge: on the yard
    // plan z 52 is row 0 and z 0 is row 624.
    int py(float z) const { return int(std::floor((z1_ - z) * ppm_)); }
    void Set(int x, int y, Rgb c, float a = 1) {
        // All drawing ends up here, so this one check clips shapes that reach past the plan.
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        uint8_t* p = &px_[(size_t(y) * size_t(w_) + size_t(x)) * 4];
        p[0] = uint8_t(p[0] + (c.r - p[0]) * a), p[1] = uint8_t(p[1] + (c.g - p[1]) * a);
        p[2] = uint8_t(p[2] + (c.b - p[2]) * a), p[3] = 255;
    }
    void Fill(float xa, float za, float xb, float zb, Rgb c) {
        // Corners may come in either order. Both end pixels are included, so even a very thin wall
        // paints at least one pixel across.
        for (int y = py(std::max(za, zb)); y <= py(std::min(za, zb)); ++y)
            for (int x = px(std::min(xa, xb)); x <= px(std::max(xa, xb)); ++x) Set(x, y, c);
    }
    void Dot(float x, float z, int radius, Rgb c) {
        const int cx = px(x), cy = py(z);
        for (int y = -radius; y <= radius; ++y)
            for (int xx = -radius; xx <= radius; ++xx)
                if (xx * xx + y * y <= radius * radius) Set(cx + xx, cy + y, c);
    }
    void Line(float xa, float za, float xb, float zb, Rgb c) {
        // About one sample per pixel of length; the added 1 keeps `n` above zero for a line
        // without length.
        const int n = int(std::hypot(xb - xa, zb - za) * ppm_) + 1;
        for (int i = 0; i <= n; ++i) {
            float t = float(i) / float(n);
            Set(px(xa + (xb - xa) * t), py(za + (zb - za) * t), c);
        }
    }
    /// Text with its left end at (x, z); quietly nothing without a font.
    void Label(float x, float z, const std::string& text, Rgb c, float size = 11) {
        const Font* font = FontLibrary::EnsureDefaults() ? FontLibrary::Get(FontLibrary::English) : nullptr;
        if (!font) return;
        const float scale = font->ScaleForEm(size);
        float pen = float(px(x));
        // The baseline sits a third of the text size below the point, which roughly centres the
        // letters on it.
        const int base = py(z) + int(size / 3);
        for (char ch : text) {
            // Through unsigned char, a byte above 127 can't become a negative code point.
            const int g = font->GlyphIndex(char32_t(static_cast<unsigned char>(ch)));
            GlyphBitmap bm = font->Rasterize(g, scale);
            for (int y = 0; y < bm.height; ++y)
                for (int xx = 0; xx < bm.width; ++xx) {
                    const float a = bm.pixels[size_t(y) * size_t(bm.width) + size_t(xx)] / 255.0f;
                    // The glyph's coverage serves as opacity, giving smooth edges. `pen` stays a
                    // float and is cut to a pixel only here, so rounding doesn't add up along the
                    // text.
                    if (a > 0) Set(int(pen) + bm.xOffset + xx, base + bm.yOffset + y, c, a);
                }
            pen += font->Advance(g) * scale;
        }
    }
    bool Save(const std::string& path) const { return WritePng(path, w_, h_, px_); }

private:
    float x0_, z1_, ppm_;
    // Members are initialised in the order they are declared, so these must stay ahead of `px_`,
    // whose size comes from them.
    int w_, h_;
    std::vector<uint8_t> px_;
};

// An object half a metre beyond the outline still counts as inside. Whatever is off the outline or
// between storeys goes to "Outside", so an object is never on both the yard plan and a storey
// plan.
bool OnStorey(const HouseIndex& house, const GameObject& o, const std::string& storey) {
    const HouseStorey* s = house.storeyAt(o.transform().position().y);
    const Vector3 p = o.transform().position();
    const bool inside = p.x >= house.minX - 0.5f && p.x <= house.maxX + 0.5f && p.z >= house.minZ - 0.5f &&
                        p.z <= house.maxZ + 0.5f;
    if (storey == "Outside") return !inside || !s;
    return inside && s && s->name == storey;
}

void DrawPlaces(Canvas& c, const HouseIndex& house, const std::string& storey) {
    struct Kind {
        const char* list;
        Rgb color;
        const char* prefix;
    };
    // Entries without a prefix get a smaller dot and no label. Later entries paint over earlier
    // ones where places coincide.
    const Kind kinds[] = {
        {"ItemsSpawnManager.All_RandomPos", {230, 200, 40}, nullptr},
        {"ItemsSpawnManager.All_SPRandomPos", {230, 90, 220}, nullptr},
        {"GameControll.All_Hide", {60, 200, 90}, "hide"},
        {"PlayerHide.Closets", {60, 200, 90}, "closet"},
        {"PlayerHide.OpenSpots", {60, 200, 90}, "spot"},
        {"AI_Vethra.AllSearchPos", {235, 70, 60}, "V"},
        {"AI_Vovuvad.AllSearchPos", {80, 140, 255}, "G"},
        {"AI_Vethra.VethraRestartPos", {255, 150, 120}, "Vr"},
    };
    for (auto& k : kinds) {
        const auto& list = house.list(k.list);
        for (size_t i = 0; i < list.size(); ++i) {
            GameObject* o = list[i].get();
            // Empty references are skipped, but `i` still counts them, so a label's number matches
            // the index in the list.
            if (!o || !OnStorey(house, *o, storey)) continue;
            const Vector3 p = o->transform().position();
            const bool drawer = o->name() == "RandomPos_Draw";
            c.Dot(p.x, p.z, k.prefix ? 4 : 3, drawer ? Rgb{255, 140, 30} : k.color);
            if (k.prefix) {
                // "Vr" begins with V and so is numbered too, as in "Vr0"; the hiding places show
                // the bare word.
                const bool indexed = k.prefix[0] == 'V' || k.prefix[0] == 'G';
                c.Label(p.x + 0.15f, p.z + 0.1f, indexed ? std::string(k.prefix) + std::to_string(i) : k.prefix,
                        {240, 240, 240}, 12);
            }
        }
    }
}

// Each door needs a parent, since its frame gives the hinge side and the place of the name.
void DrawDoors(Canvas& c, const HouseIndex& house, const std::string& storey) {
    for (auto& ref : house.doors) {
        GameObject* d = ref.get();
        if (!d || !OnStorey(house, *d, storey)) continue;
        auto* setup = d->GetComponent<HouseDoor>();
        Transform& frame = d->parent()->transform();
        // the leaf as a line from its hinge, and its name beside the frame
        const Vector3 hinge = d->transform().position();
        // A hinge on the frame's negative x side has its leaf along the door's own +x, otherwise
        // along -x. Going through the door's transform draws it at its current angle; 0.9 is a
        // fixed length, not the leaf's real width.
        const Vector3 tip = d->transform().TransformPoint({(frame.InverseTransformPoint(hinge).x < 0 ? 1.0f : -1.0f) * 0.9f, 0, 0});
        // Drawers and cabinet doors get a duller colour and no name, which keeps crowded furniture
        // readable. A door without a HouseDoor counts as full size.
        const bool small = setup && (setup->IsLoda || setup->family.find("Cabinett") != std::string::npos);
        const Rgb col = small ? Rgb{170, 120, 70} : Rgb{230, 120, 40};
        c.Line(hinge.x, hinge.z, tip.x, tip.z, col);
        c.Dot(hinge.x, hinge.z, 2, col);
        if (!small) c.Label(frame.position().x + 0.2f, frame.position().z - 0.35f, d->name(), {240, 170, 110}, 10);
    }
}

}  // namespace

// Returns how many images were saved: at most one per storey plus the yard, and 0 when there is no
// house.
int WriteHouseMaps(Scene& scene, const std::string& dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An error here isn't reported; if the folder can't be written, it shows as a lower count from
    // Save.
    fs::create_directories(dir, ec);
    auto* house = scene.findSystem<HouseIndex>();
    if (!house || house->storeys.empty()) {
        Log::Error("map: the scene has no house to draw");
        return 0;
    }
    int written = 0;
    std::vector<std::string> storeys;
    for (auto& s : house->storeys) storeys.push_back(s.name);
    storeys.push_back("Outside");
    for (auto& name : storeys) {
        const bool outside = name == "Outside";
        const float m = outside ? 0 : 2;
        // The yard has fixed bounds and a coarse scale. A storey takes the house outline plus 2 m
        // on each side, so a house 10 m wide gives 14 m at 48, or 672 pixels.
        Canvas c(outside ? -32 : house->minX - m, outside ? -32 : house->minZ - m, outside ? 52 : house->maxX + m,
                 outside ? 52 : house->maxZ + m, outside ? 12.0f : 48.0f);
        for (auto& r : house->rooms) {
            // The yard plan shows the ground storey's rooms in one dull colour, without names, as
            // the footprint of the house.
            if (r.storey != name && !(outside && r.storey == "Ground")) continue;
            const Rgb floor = outside ? Rgb{70, 60, 55}
                              : r.floorTag == "glov2" ? Rgb{120, 130, 140}
                                                      : Rgb{150, 120, 90};
            c.Fill(r.x0, r.z0, r.x1, r.z1, floor);
            if (!outside) c.Label(r.x0 + 0.2f, r.z1 - 0.45f, r.name, {250, 250, 250}, 13);
        }
        for (auto& w : house->walls)
            if (w.storey == name || (outside && w.storey == "Ground")) c.Fill(w.x0, w.z0, w.x1, w.z1, {10, 10, 10});
        // stairs: each step's footprint on the storey its tread belongs to
        for (auto* step : scene.FindAllByName("Stair")) {
            const Vector3 p = step->transform().position(), sz = step->transform().lossyScale();
            // A step is placed by its tread, not its centre, because the tall block of a high step
            // has its centre far below. The sample lies 5 cm under the tread, and `lossyScale` is
            // taken as the block's size.
            const HouseStorey* st = house->storeyAt(p.y + sz.y / 2 - 0.05f);
            if (outside || !st || st->name != name) continue;
            // Higher steps are lighter, which shows the way up: a tread 0.6 m above the floor gets
            // 0.55, and from 1.95 m on it is the full 1.
            const float shade = std::min(1.0f, 0.35f + (p.y + sz.y / 2 - st->y) / 3.0f);
            c.Fill(p.x - sz.x / 2, p.z - sz.z / 2, p.x + sz.x / 2, p.z + sz.z / 2,
                   {uint8_t(90 * shade + 40), uint8_t(70 * shade + 30), uint8_t(50 * shade + 20)});
        }
        DrawDoors(c, *house, name);
        DrawPlaces(c, *house, name);
        // The title goes into the margin north of the house.
        c.Label(outside ? -31 : house->minX - 1.8f, outside ? 51 : house->maxZ + 1.6f,
                "Hushhouse - " + name + (outside ? " (yard)" : "") + "   north is up", {255, 255, 255}, 14);
        const std::string path = dir + "/house_" + name + ".png";
        if (c.Save(path)) ++written;
    }
    return written;
}

// Builds the default house in a scene of its own, for use without a running game. The result of
// BuildHouse isn't checked, so a layout with faults still yields plans if any storeys were
// recorded.
int WriteHouseMaps(const std::string& dir) {
    Scene scene("Game", 1);
    scene.BeginBuilding();
    BuildHouse(scene);
    return WriteHouseMaps(scene, dir);
}

}  // namespace hh::content
