// Draws the game's launcher icon: a black house under a night sky with a pale
// moon, one warm window upstairs and two red eyes in the open door.
//
// The picture is a short list of shapes on a 64 x 64 canvas; the same list is
// written once as SVG (the scalable icon) and rasterised into PNGs of the
// usual launcher sizes, so every size shows the same drawing.
//
// usage: hushhouse-icon OUTPUT_FOLDER   (writes hushhouse.svg, hushhouse-N.png)
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr float kCanvas = 64.0f;
constexpr int kSizes[] = {16, 32, 48, 64, 128, 256};

struct Colour {
    float r, g, b;
};

struct Point {
    float x, y;
};

struct Shape {
    enum Kind { Polygon, Circle } kind;
    Colour colour;
    std::vector<Point> points;  // polygon corners
    Point centre{};             // circle
    float radius = 0;
    bool sky = false;           // painted with the sky behind it, not `colour`
};

Shape polygon(Colour c, std::vector<Point> p) { return {Shape::Polygon, c, std::move(p)}; }
Shape rect(Colour c, float x, float y, float w, float h) {
    return polygon(c, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}});
}
Shape circle(Colour c, float x, float y, float r) { return {Shape::Circle, c, {}, {x, y}, r}; }
Shape skyCircle(float x, float y, float r) { return {Shape::Circle, {}, {}, {x, y}, r, true}; }

// The sky fills a rounded square; the colour runs from its top to its bottom.
constexpr Colour kSkyTop{0.06f, 0.07f, 0.16f};
constexpr Colour kSkyBottom{0.24f, 0.12f, 0.30f};
constexpr float kCorner = 12.0f;

std::vector<Shape> drawing() {
    const Colour moon{0.93f, 0.92f, 0.80f}, house{0.02f, 0.02f, 0.03f}, lamp{1.0f, 0.74f, 0.30f},
        eye{0.95f, 0.08f, 0.06f}, ground{0.01f, 0.01f, 0.02f}, hall{0.16f, 0.09f, 0.12f};
    return {
        circle(moon, 47, 15, 7),
        skyCircle(44, 12.5f, 6),  // the moon's dark side: a crescent
        rect(house, 40, 14, 5, 12),     // chimney
        polygon(house, {{8, 30}, {32, 10}, {56, 30}}),
        rect(house, 12, 29, 40, 27),
        rect(ground, 0, 54, 64, 10),
        rect(lamp, 29, 19, 6, 7),  // the attic window
        rect(house, 31.5f, 19, 1, 7),
        rect(hall, 27, 40, 10, 14),  // the open door
        circle(eye, 30, 45, 1.2f),
        circle(eye, 34, 45, 1.2f),
    };
}

bool insideRoundedSquare(float x, float y) {
    const float cx = std::clamp(x, kCorner, kCanvas - kCorner), cy = std::clamp(y, kCorner, kCanvas - kCorner);
    return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= kCorner * kCorner;
}

bool inside(const Shape& s, float x, float y) {
    if (s.kind == Shape::Circle) return (x - s.centre.x) * (x - s.centre.x) + (y - s.centre.y) * (y - s.centre.y) <= s.radius * s.radius;
    bool in = false;  // even-odd rule
    for (size_t i = 0, j = s.points.size() - 1; i < s.points.size(); j = i++) {
        const Point a = s.points[i], b = s.points[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

Colour sky(float y) {
    const float t = y / kCanvas;
    return {kSkyTop.r + (kSkyBottom.r - kSkyTop.r) * t, kSkyTop.g + (kSkyBottom.g - kSkyTop.g) * t,
            kSkyTop.b + (kSkyBottom.b - kSkyTop.b) * t};
}

std::vector<uint8_t> rasterise(const std::vector<Shape>& shapes, int size) {
    constexpr int kSamples = 4;  // per side of a pixel, for smooth edges
    std::vector<uint8_t> rgba(size_t(size) * size * 4);
    const float scale = kCanvas / float(size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            float r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float x = (px + (sx + 0.5f) / kSamples) * scale, y = (py + (sy + 0.5f) / kSamples) * scale;
                    if (!insideRoundedSquare(x, y)) continue;
                    Colour c = sky(y);
                    for (const auto& s : shapes)
                        if (inside(s, x, y)) c = s.sky ? sky(y) : s.colour;
                    r += c.r, g += c.g, b += c.b, a += 1;
                }
            uint8_t* out = &rgba[(size_t(py) * size + px) * 4];
            const float n = kSamples * kSamples;
            // Colours are averaged over covered samples only, so edges fade out instead of darkening.
            const float k = a > 0 ? 1.0f / a : 0.0f;
            out[0] = uint8_t(std::lround(r * k * 255)), out[1] = uint8_t(std::lround(g * k * 255));
            out[2] = uint8_t(std::lround(b * k * 255)), out[3] = uint8_t(std::lround(a / n * 255));
        }
    return rgba;
}

std::string hex(Colour c) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                  int(std::lround(c.b * 255)));
    return text;
}

std::string fill(const Shape& s) { return s.sky ? std::string("url(#sky)") : hex(s.colour); }

std::string num(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string svg(const std::vector<Shape>& shapes) {
    std::string out =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\" viewBox=\"0 0 64 64\">\n"
        "  <defs><linearGradient id=\"sky\" gradientUnits=\"userSpaceOnUse\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"64\">"
        "<stop offset=\"0\" stop-color=\"" + hex(kSkyTop) + "\"/><stop offset=\"1\" stop-color=\"" + hex(kSkyBottom) +
        "\"/></linearGradient>\n"
        "  <clipPath id=\"frame\"><rect width=\"64\" height=\"64\" rx=\"12\"/></clipPath></defs>\n"
        "  <g clip-path=\"url(#frame)\">\n"
        "    <rect width=\"64\" height=\"64\" fill=\"url(#sky)\"/>\n";
    for (const auto& s : shapes) {
        if (s.kind == Shape::Circle) {
            out += "    <circle cx=\"" + num(s.centre.x) + "\" cy=\"" + num(s.centre.y) +
                   "\" r=\"" + num(s.radius) + "\" fill=\"" + fill(s) + "\"/>\n";
            continue;
        }
        out += "    <polygon points=\"";
        for (const auto& p : s.points) out += num(p.x) + "," + num(p.y) + " ";
        out.back() = '"';
        out += " fill=\"" + fill(s) + "\"/>\n";
    }
    return out + "  </g>\n</svg>\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hushhouse-icon OUTPUT_FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    const auto shapes = drawing();
    std::ofstream vector(folder + "/hushhouse.svg");
    vector << svg(shapes);
    if (!vector.flush()) {
        std::fprintf(stderr, "hushhouse-icon: cannot write %s/hushhouse.svg\n", folder.c_str());
        return 1;
    }
    for (int size : kSizes) {
        const std::string path = folder + "/hushhouse-" + std::to_string(size) + ".png";
        if (!stbi_write_png(path.c_str(), size, size, 4, rasterise(shapes, size).data(), size * 4)) {
            std::fprintf(stderr, "hushhouse-icon: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
