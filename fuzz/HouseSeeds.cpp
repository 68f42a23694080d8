// Makes the house fuzzer's seeds from the project's layout: besides the whole
// file, small layouts that keep its materials, door families and storeys and
// hold a few rooms, walls, stairs or nodes each, so the fuzzer starts from
// houses it can build a thousand times a second.
//
//   fuzz_house_seeds assets/house/layout.json OUT_DIR
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

using json = nlohmann::json;

namespace {

constexpr size_t kPerSeed = 4;

int g_written = 0;

void write(const std::string& dir, const json& layout) {
    std::ofstream(dir + "/seed-" + std::to_string(g_written++) + ".json") << layout.dump();
}

// One seed per few entries of `part`, the other parts of the house left empty.
void slices(const std::string& dir, const json& whole, const json& base, const char* part) {
    const json& all = whole.at(part);
    for (size_t at = 0; at < all.size(); at += kPerSeed) {
        json layout = base;
        layout[part] = json::array();
        for (size_t i = at; i < at + kPerSeed && i < all.size(); ++i) layout[part].push_back(all[i]);
        write(dir, layout);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LAYOUT.json OUT_DIR\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1]);
    const json whole = json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    if (!whole.is_object()) {
        std::fprintf(stderr, "%s is not a layout\n", argv[1]);
        return 1;
    }
    const std::string dir = argv[2];
    write(dir, whole);

    json base = json::object();
    for (const char* keep : {"materials", "doorFamilies", "storeys"}) base[keep] = whole.at(keep);
    base["rooms"] = json::array({whole.at("rooms").at(0)});
    for (const char* empty : {"walls", "stairs", "groups"}) base[empty] = json::array();
    slices(dir, whole, base, "rooms");
    slices(dir, whole, base, "walls");
    slices(dir, whole, base, "stairs");
    for (const json& group : whole.at("groups")) {
        const json& nodes = group.at("nodes");
        for (size_t at = 0; at < nodes.size(); at += kPerSeed) {
            json g = group;
            g["nodes"] = json::array();
            for (size_t i = at; i < at + kPerSeed && i < nodes.size(); ++i) g["nodes"].push_back(nodes[i]);
            json layout = base;
            layout["groups"] = json::array({g});
            write(dir, layout);
        }
    }
    std::printf("%d seeds in %s\n", g_written, dir.c_str());
    return 0;
}
