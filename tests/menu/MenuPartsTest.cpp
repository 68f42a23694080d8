// The small parts of the menu's subsystem on fixture scenes: the minimap's
// zoom, bundle scrambling and the test loader, and the texture switchers'
// shaders and blending.
#include <cmath>

#include "FlowTestSupport.h"
#include "flow/GameControll.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "menu/ChangerNightmareTexture.h"
#include "menu/ChangerNightmareWithTwoTexture.h"
#include "menu/EncyptAssets.h"
#include "menu/LoadBundleAssets.h"
#include "menu/MiniMap.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextureRegistry.h"
#include "platform/ui/RawImage.h"
#include "platform/store/Files.h"

namespace hh::test {
namespace {

using game::MiniMap;

// These tests build small scenes by hand, step them frame by frame and compare the resulting
// component, settings and log state with expected values. The minimap tests read a camera back,
// the bundle tests put scrambled text into a scratch folder for a loader component to pick up, and
// the switcher tests see what a frame does to marked materials. The settings store, the asset mask
// and the streaming path are reached through statics, so order matters: the mask is reloaded after
// its setting changes, and a bundle is readable only under the mask it was scrambled with.
class MenuParts : public FlowScene {};

// ---- the minimap ----

struct ZoomCase {
    // Stored as the size before the map exists, and expected on the camera after its first frame.
    float start;
    float wheel;  // per frame, while the key is held
    int frames;
    float expected;
};

TEST_F(MenuParts, the_minimap_zooms_with_the_wheel_while_its_key_is_held_and_stops_at_12_and_60) {
    Time::setTimeScale(1);
    // With 10 a notch, 35 goes to 45 or 25 in one frame. Thirty frames would run far past either
    // end, 58 + 30 would be 88 and 13 - 30 would be -17, so those cases must stop at 60 or 12.
    const ZoomCase cases[] = {
        {35, 1, 1, 45}, {35, -1, 1, 25}, {35, 1, 30, 60}, {35, -1, 30, 12}, {58, 3, 1, 60}, {13, -3, 1, 12},
    };
    for (const ZoomCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " by " + std::to_string(c.wheel));
        // Stored before the component is added, because the first frame must already show this
        // size.
        Settings::SetFloat("Size", c.start);
        GameObject* o = scene->CreateObject("MiniMapCamera");
        auto* cam = o->AddComponent<Camera>();
        auto* keys = o->AddComponent<game::KeyControll>();
        auto* map = o->AddComponent<MiniMap>();
        map->Cam = cam;
        map->KeyControll = keys;
        map->Speed = 600;  // 10 a notch at 60 frames a second
        Step();
        EXPECT_FLOAT_EQ(cam->orthographicSize, c.start);
        for (int i = 0; i < c.frames; ++i)
            Step([&] {
                Input::SetKey(keys->MapSize, true);
                Input::AddScroll({0, c.wheel});
            });
        EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-3f);
        EXPECT_NEAR(Settings::GetFloat("Size"), c.start, 1e-6f) << "the zoom is not stored";
        Step([&] { Input::SetKey(keys->MapSize, false); });
        // Taken after a frame with the key up and no wheel, so the next frame differs from it by
        // the wheel alone. The first two cases rest at 45 and 25, away from both limits, where a
        // wheel that still worked would show.
        const float held = cam->orthographicSize;
        Step([&] { Input::AddScroll({0, c.wheel}); });
        EXPECT_EQ(cam->orthographicSize, held) << "without the key the wheel leaves the map alone";
        // The object gets a frame to go, so that the next case does not share the scene with the
        // old map.
        scene->Destroy(o);
        Step();
    }
}

TEST_F(MenuParts, the_minimap_draws_into_a_picture_of_its_own_that_goes_with_the_scene) {
    GameObject* o = scene->CreateObject("MiniMapCamera");
    auto* map = o->AddComponent<MiniMap>();
    map->Cam = o->AddComponent<Camera>();
    map->Picture = scene->CreateObject("MiniMapPicture")->AddComponent<RawImage>();
    Step();
    // A reference into the camera, so it may be used only until the object is destroyed below. The
    // id is a copied integer and stays usable after that.
    const auto& target = map->Cam->targetTexture;
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->width(), 256);
    EXPECT_EQ(target->height(), 256);
    EXPECT_EQ(target->depth(), 16);
    const int id = map->Picture->texture;
    EXPECT_EQ(TextureRegistry::Get(id), target);
    scene->Destroy(o);
    Step();
    // The picture's own object is still alive here; the registry entry must go with the map's
    // object all the same.
    EXPECT_EQ(TextureRegistry::Get(id), nullptr);
}

TEST_F(MenuParts, a_stored_minimap_size_the_camera_cannot_draw_with_gives_the_first_run_size) {
    // Zero, a negative size and infinity are all numbers the store can hold, so the map itself has
    // to turn them down when it reads the setting.
    for (float bad : {0.0f, -8.0f, std::numeric_limits<float>::infinity()}) {
        Settings::SetFloat("Size", bad);
        GameObject* o = scene->CreateObject("MiniMapCamera");
        auto* map = o->AddComponent<MiniMap>();
        map->Cam = o->AddComponent<Camera>();
        Step();
        EXPECT_EQ(map->Cam->orthographicSize, MiniMap::kDefaultSize) << bad;
        scene->Destroy(o);
        Step();
    }
}

// ---- scrambled bundles ----

std::vector<std::uint8_t> bytes(const std::string& s) { return {s.begin(), s.end()}; }

TEST_F(MenuParts, scrambling_twice_gives_the_bytes_back_and_uses_the_stored_mask) {
    // Each byte is XORed with one mask byte, starting from the lowest: 0x10 ^ 0x04 = 0x14, 0x20 ^
    // 0x03 = 0x23. Six bytes are used so that the mask has to start over at the fifth: 0x50 ^ 0x04
    // = 0x54.
    Settings::SetInt("AssetMask", 0x01020304);
    game::EncyptAssets::ReloadMask();
    std::vector<std::uint8_t> b{0x10, 0x20, 0x30, 0x40, 0x50, 0xff};
    const auto original = b;
    game::EncyptAssets::EncyptAssetsData(b);
    EXPECT_EQ(b, (std::vector<std::uint8_t>{0x14, 0x23, 0x32, 0x41, 0x54, 0xfc}));  // lowest byte first
    game::EncyptAssets::UnLockAssetsData(b);
    EXPECT_EQ(b, original);
    std::vector<std::uint8_t> empty;
    game::EncyptAssets::EncyptAssetsData(empty);
    EXPECT_TRUE(empty.empty());
    // Without a stored mask the key table's default is used, not a mask of zeros.
    SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
    game::EncyptAssets::ReloadMask();
    const auto& m = game::EncyptAssets::Mask();
    // The OR of the four bytes is zero only if every one of them is zero, so one non-zero byte is
    // enough to pass.
    EXPECT_NE(m[0] | m[1] | m[2] | m[3], 0);
}

class BundleLoader : public MenuParts {
protected:
    // The base fixture goes first. The mask is then reloaded so that one left by an earlier test
    // is not used, and the subfolder is made because the bundles are written below it.
    void SetUp() override {
        MenuParts::SetUp();
        StreamingAssets::SetPath(folder.path());
        game::EncyptAssets::ReloadMask();
        std::filesystem::create_directories(folder.path() + "/bundles");
    }
    // The streaming path is static and would otherwise still name this test's folder in the tests
    // that follow.
    void TearDown() override {
        StreamingAssets::SetPath("");
        MenuParts::TearDown();
    }
    // Uses the mask in force at the time of the call. The string is built from a range, so a byte
    // that scrambles to zero does not cut the text short.
    void WriteScrambled(const std::string& name, const std::string& text) {
        auto b = bytes(text);
        game::EncyptAssets::EncyptAssetsData(b);
        folder.Write(name, std::string(b.begin(), b.end()));
    }
    // The fields are filled after the component is added, so the loader may not read them before
    // the next Step.
    game::LoadBundleAssets* Loader(const std::string& path, const std::string& asset) {
        auto* l = scene->CreateObject("Loader")->AddComponent<game::LoadBundleAssets>();
        l->BundlePath = path;
        l->AssetName = asset;
        return l;
    }
    ScratchFolder folder;
    LogCapture log;
};

// Two top-level objects, so the loader has to choose by name, and one child to show that the copy
// brings its hierarchy along.
const char* kBundle = R"({"objects": [
    {"name": "TestCube", "shape": "Cube", "color": [1, 0, 0], "scale": [2, 2, 2],
     "children": [{"name": "Lid", "shape": "Quad", "position": [0, 1, 0]}]},
    {"name": "Holder"}]})";

TEST_F(BundleLoader, a_scrambled_bundle_gives_one_copy_of_its_asset_and_the_bundle_goes) {
    WriteScrambled("bundles/TestBundle", kBundle);
    auto* loader = Loader("bundles/TestBundle", "TestCube");
    Step();
    GameObject* copy = loader->Loaded.get();
    ASSERT_NE(copy, nullptr) << (log.messages.empty() ? "" : log.messages.back());
    EXPECT_EQ(copy->name(), "TestCube(Clone)");
    EXPECT_TRUE(copy->activeInHierarchy());
    // The bundle gives three colour components; the missing alpha has to come out as 1.
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_NE(copy->transform().Find("Lid"), nullptr);
    Step();
    // The bundle's object may be gone already or still be listed while its destruction is pending;
    // both count as gone.
    EXPECT_TRUE(scene->FindAllByName("AssetBundle").empty() ||
                scene->FindAllByName("AssetBundle").front()->destroyPending());
    EXPECT_EQ(scene->FindAllByName("TestCube").size(), 0u);
}

struct BadBundleCase {
    const char* path;
    const char* asset;
    const char* text;  // written scrambled at "bundles/TestBundle"; null: nothing written
};

TEST_F(BundleLoader, a_bundle_that_cannot_be_used_is_reported_and_nothing_is_made) {
    // Where a path or asset name is wrong, a good bundle still lies at the usual place, so only
    // the bad name can cause the failure.
    const BadBundleCase cases[] = {
        {"bundles/TestBundle", "TestCube", nullptr},             // missing
        {"../TestBundle", "TestCube", kBundle},                  // outside the streaming assets
        {"/etc/passwd", "TestCube", kBundle},                    // an absolute path
        {"bundles/TestBundle", "NoSuchAsset", kBundle},          // no such asset
        {"bundles/TestBundle", "TestCube", "{\"objects\": ["},   // broken
        {"bundles/TestBundle", "TestCube", R"({"objects": [{"name": "TestCube", "shape": "Teapot"}]})"},
        {"bundles/TestBundle", "TestCube", R"({"objects": [{"name": "TestCube", "scale": [1, "x", 1]}]})"},
    };
    for (const BadBundleCase& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.asset + " " + (c.text ? c.text : "(none)"));
        // Removes the previous case's file; otherwise the case that writes nothing would find a
        // bundle.
        std::filesystem::remove(folder.path() + "/bundles/TestBundle");
        if (c.text) WriteScrambled("bundles/TestBundle", c.text);
        // Cleared so that the message found below comes from this case.
        log.messages.clear();
        auto* loader = Loader(c.path, c.asset);
        Step();
        EXPECT_EQ(loader->Loaded.get(), nullptr);
        EXPECT_FALSE(log.messages.empty());
        // One more frame, so that a copy turning up late would be noticed too.
        Step();
        EXPECT_TRUE(scene->FindAllByName("TestCube(Clone)").empty());
    }
    // Scrambled with another mask, the bundle reads as noise.
    Settings::SetInt("AssetMask", 0x11111111);
    game::EncyptAssets::ReloadMask();
    WriteScrambled("bundles/TestBundle", kBundle);
    // The opening brace 0x7b is written as 0x6a under the first mask and read as 0x48 under this
    // one, which is the letter H and cannot start the JSON.
    Settings::SetInt("AssetMask", 0x22222222);
    game::EncyptAssets::ReloadMask();
    auto* loader = Loader("bundles/TestBundle", "TestCube");
    Step();
    EXPECT_EQ(loader->Loaded.get(), nullptr);
}

// ---- texture switchers ----

class Switchers : public MenuParts {
protected:
    // At most two materials, since each takes its texture from the two entries of original. The
    // bump texture and the metallic value of 0.8 are there so that a switcher clearing them can be
    // seen.
    GameObject* Model(const std::string& name, int materials = 1) {
        GameObject* o = scene->CreateObject(name);
        auto* r = o->AddComponent<MeshRenderer>();
        for (int i = 0; i < materials; ++i) {
            auto m = std::make_shared<Material>("Unlit/Color");
            m->setMainTexture(original[size_t(i)]);
            m->SetTexture("_BumpTex", bump);
            m->SetFloat("_Metallic", 0.8f);
            r->sharedMaterials.push_back(m);
        }
        return o;
    }
    // Textures are compared by pointer in these tests, so their pixels do not matter.
    std::shared_ptr<Texture> tex(const char* name) {
        auto t = std::make_shared<Texture2D>(2, 2);
        t->name = name;
        return t;
    }
    std::shared_ptr<Texture> original[2] = {tex("Or0"), tex("Or1")};
    std::shared_ptr<Texture> nightmare[2] = {tex("NM0"), tex("NM1")};
    std::shared_ptr<Texture> bump = tex("Bump");
};

TEST_F(Switchers, the_game_variant_dresses_once_for_the_controllers_theme_with_the_lit_shader_and_its_blending) {
    GameObject* root = scene->CreateObject("GameControll");
    auto* gc = root->AddComponent<game::GameControll>();
    gc->setEnabled(false);  // its day cycle is not under test
    auto* helper = root->AddComponent<game::Tavik_Helper>();
    gc->Festival = 3;
    // The flags are copied to the switcher; mode and nightmare are what one frame must make of
    // them. With self set the model keeps its own texture but still gets the shader.
    struct Case {
        bool fade, cutout, self;
        BlendMode mode;
        bool nightmare;
    };
    for (const Case c : {Case{false, false, false, BlendMode::Opaque, true}, Case{true, false, false, BlendMode::Fade, true},
                         Case{false, true, false, BlendMode::Cutout, true}, Case{false, false, true, BlendMode::Opaque, false}}) {
        GameObject* o = Model("Model");
        auto* sw = o->AddComponent<game::ChangerNightmareTexture>();
        sw->Renderer = o->GetComponent<MeshRenderer>();
        sw->NightMare = nightmare[0];
        sw->IsFade = c.fade;
        sw->isCutout = c.cutout;
        sw->IsSelf = c.self;
        Step();
        EXPECT_TRUE(sw->OnGame);
        EXPECT_TRUE(sw->ChangeOnce);
        // A raw pointer that stays in use across the theme change, so the model must not be
        // destroyed before the last check.
        Material* m = sw->Renderer->material().get();
        EXPECT_EQ(m->mainTexture(), c.nightmare ? nightmare[0] : original[0]);
        EXPECT_EQ(m->blendMode(), c.mode);
        EXPECT_EQ(m->shader(), helper->Standard);
        if (!c.fade) {
            EXPECT_EQ(m->GetTexture("_BumpTex"), nullptr);
            EXPECT_EQ(m->GetFloat("_Metallic"), 0);
        }
        if (c.fade) {
            EXPECT_EQ(m->GetFloat("_DstBlend"), 10);
        }
        if (c.cutout) {
            EXPECT_EQ(m->GetFloat("_ZWrite"), 1);
        }
        // Nothing in the game clears the mark: a later theme change does not dress it again.
        gc->Festival = 0;
        Step();
        EXPECT_EQ(m->mainTexture(), c.nightmare ? nightmare[0] : original[0]);
        // The controller is shared by all cases, so the theme is put back before the next model is
        // made.
        gc->Festival = 3;
        scene->Destroy(o);
        Step();
    }
}

TEST_F(Switchers, the_two_material_switcher_dresses_both_and_fades_the_one_it_names) {
    GameObject* root = scene->CreateObject("GameControll");
    auto* gc = root->AddComponent<game::GameControll>();
    gc->setEnabled(false);
    root->AddComponent<game::Tavik_Helper>();
    // The number counts from 1: 1 fades material 0, 2 fades material 1, and 0 leaves both opaque.
    for (int fabe : {0, 1, 2}) {
        for (int theme : {0, 3}) {
            SCOPED_TRACE("FabeNum " + std::to_string(fabe) + " theme " + std::to_string(theme));
            gc->Festival = theme;
            GameObject* o = Model("Model2", 2);
            auto* sw = o->AddComponent<game::ChangerNightmareWithTwoTexture>();
            sw->GameControll = gc;
            sw->Renderers = o->GetComponent<MeshRenderer>();
            sw->NightmareTextures = {nightmare[0], nightmare[1]};
            sw->FabeNum = fabe;
            Step();
            // A reference into the renderer, read only before the model is destroyed.
            auto& mats = sw->Renderers->sharedMaterials;
            for (int i = 0; i < 2; ++i) {
                EXPECT_EQ(mats[size_t(i)]->mainTexture(), theme == 3 ? nightmare[i] : original[i]) << i;
                // Both slots lose the bump texture, whatever the theme and whichever slot fades.
                EXPECT_EQ(mats[size_t(i)]->GetTexture("_BumpTex"), nullptr) << i;
                EXPECT_EQ(mats[size_t(i)]->blendMode(), fabe == i + 1 ? BlendMode::Fade : BlendMode::Opaque) << i;
            }
            scene->Destroy(o);
            Step();
        }
    }
}

}  // namespace
}  // namespace hh::test
