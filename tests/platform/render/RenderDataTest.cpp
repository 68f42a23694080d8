// Headless parts of the renderer: materials, meshes, the effect profile, the
// stylizer's settings and the camera shaker, which keeps time without a display.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"

#include <array>
#include <cmath>

#include "platform/core/Core.h"
#include "platform/render/CameraShaker.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/RetroStylizer.h"

namespace hh {
namespace {

// Puts render data through its public calls and compares the results with tables of expected
// values or with geometry worked out on the spot, so no picture is drawn. Loops over cases tag
// their failures with a shader, mesh or effect name, since one failing line serves many cases. The
// mesh factories hand out shared meshes, and some checks compare pointers to prove it. The log's
// quiet flag and the time scale are global, so the tests that change them put them back. Only the
// shake test runs an engine, in fixed steps of 1/60 s, which keeps its timing independent of the
// machine.
TEST(Materials, keywords_the_game_flips_choose_the_blend_mode_and_queue) {
    struct Case {
        const char* shader;
        std::vector<const char*> keywords;
        BlendMode mode;
        int queue;
    };
    // The mode comes from shader and keywords together: "Fade" blends with no keyword at all,
    // while "Standard" needs one. The queue follows the mode, 2000 for Opaque, 2450 for Cutout and
    // 3000 for Fade.
    const Case cases[] = {
        {"Standard", {}, BlendMode::Opaque, 2000},
        {"Standard", {"_ALPHATEST_ON"}, BlendMode::Cutout, 2450},
        {"Standard", {"_ALPHABLEND_ON"}, BlendMode::Fade, 3000},
        {"Standard", {"_ALPHAPREMULTIPLY_ON"}, BlendMode::Fade, 3000},
        {"Fade", {}, BlendMode::Fade, 3000},
        {"Unlit/Scenery", {}, BlendMode::Opaque, 2000},
    };
    for (const Case& c : cases) {
        Material m(c.shader);
        for (const char* k : c.keywords) m.EnableKeyword(k);
        EXPECT_EQ(m.blendMode(), c.mode) << c.shader;
        EXPECT_EQ(m.renderQueue(), c.queue) << c.shader;
    }
    // What the present box does when it starts to fade: the keywords and factors by hand.
    Material box("Standard");
    box.SetInt("_SrcBlend", 5);
    box.SetInt("_DstBlend", 10);
    box.DisableKeyword("_ALPHATEST_ON");
    box.EnableKeyword("_ALPHABLEND_ON");
    EXPECT_EQ(box.blendMode(), BlendMode::Fade);
    // SetBlendMode works in the other direction: it brings the keywords and _ZWrite into line with
    // the mode, so no blend keyword is left to contradict it.
    box.SetBlendMode(BlendMode::Opaque);
    EXPECT_FALSE(box.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(box.GetInt("_ZWrite"), 1);
    // A queue set by hand wins over the one derived from the mode, which would be 2000 here.
    box.setRenderQueue(2100);
    EXPECT_EQ(box.renderQueue(), 2100);
}

TEST(Materials, an_unknown_shader_leaves_the_surface_as_it_was) {
    Material m("Unlit/Scenery");
    m.setShader(Shader::Find("No/Such/Shader"));
    EXPECT_EQ(m.shader()->name(), "Unlit/Scenery");
    // A new material has no earlier shader to keep, so an unknown name falls back to "Standard"
    // instead.
    EXPECT_EQ(Material("No/Such/Shader").shader()->name(), "Standard");
    // Properties that were never set still read as something definite: 0 for a float, white for
    // the colour.
    EXPECT_EQ(m.GetFloat("_Missing"), 0);
    EXPECT_EQ(m.color(), Color::white());
}

TEST(Materials, a_renderer_copy_of_a_material_leaves_the_shared_one_alone) {
    Material shared("Standard");
    shared.setColor(Color::red());
    // The copy must take its own colour and keyword set; if either were shared, the writes below
    // would show up in the first material.
    Material own(shared);
    own.setColor(Color::blue());
    own.EnableKeyword("_EMISSION");
    EXPECT_EQ(shared.color(), Color::red());
    EXPECT_FALSE(shared.IsKeywordEnabled("_EMISSION"));
}

TEST(Materials, a_colour_clip_fades_a_mesh_renderer_through_its_own_material) {
    Scene scene("Fade");
    GameObject* a = scene.CreateObject("PuffA");
    GameObject* b = scene.CreateObject("PuffB");
    auto shared = std::make_shared<Material>("Fade");
    shared->setColor(Color::white());
    auto* ra = a->AddComponent<MeshRenderer>(shared);
    auto* rb = b->AddComponent<MeshRenderer>(shared);
    ColorTarget* target = ra;
    // Both renderers were built from one material pointer, so this write has to land on a material
    // belonging to ra alone. Writing to the shared one would recolour rb too.
    target->setAnimatedColor(Color(0.2f, 0.2f, 0.2f, 0.25f));
    EXPECT_EQ(ra->material()->color(), Color(0.2f, 0.2f, 0.2f, 0.25f));
    EXPECT_EQ(target->animatedColor(), Color(0.2f, 0.2f, 0.2f, 0.25f));
    EXPECT_EQ(shared->color(), Color::white()) << "the other puffs keep theirs";
    EXPECT_EQ(rb->sharedMaterial()->color(), Color::white());
}

TEST(Meshes, primitives_face_outward_and_have_the_editor_sizes) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
                          {PrimitiveType::Capsule, {1, 2, 1}},  {PrimitiveType::Cylinder, {1, 2, 1}},
                          {PrimitiveType::Quad, {1, 1, 0}},     {PrimitiveType::Plane, {10, 0, 10}}};
    for (const Case& c : cases) {
        auto m = Mesh::Primitive(c.type);
        ASSERT_TRUE(m->valid()) << m->name;
        // Extents are half sizes: a capsule 2 high has extents.y of 1.
        Vector3 size = m->bounds().extents * 2;
        EXPECT_NEAR(size.x, c.size.x, 1e-3f) << m->name;
        EXPECT_NEAR(size.y, c.size.y, 1e-3f) << m->name;
        EXPECT_NEAR(size.z, c.size.z, 1e-3f) << m->name;
        // Every triangle's winding agrees with its normals (front = outside).
        for (size_t t = 0; t < m->triangles.size(); t += 3) {
            uint32_t a = m->triangles[t], b = m->triangles[t + 1], d = m->triangles[t + 2];
            Vector3 face = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[d] - m->vertices[a]);
            // A triangle with no area has no facing, and its dot product of about 0 would fail the
            // strict check below.
            if (face.sqrMagnitude() < 1e-12f) continue;
            // Corner normals of a curved surface lean away from the flat face, so their sum stands
            // in for the triangle's direction.
            Vector3 n = m->normals[a] + m->normals[b] + m->normals[d];
            EXPECT_GT(Vector3::Dot(face, n), 0) << m->name << " triangle " << t / 3;
        }
    }
}

TEST(Meshes, a_box_split_into_a_grid_is_the_box_face_for_face_and_texel_for_texel) {
    EXPECT_EQ(Mesh::GridBox(1, 1, 1), Mesh::Box());
    EXPECT_EQ(Mesh::GridBox(2, 3, 4), Mesh::GridBox(2, 3, 4)) << "one mesh per split, shared";
    EXPECT_EQ(Mesh::CutBox({0, 1, 0}), Mesh::Box()) << "bit 0 is the box's own end";
    EXPECT_EQ(Mesh::CutBox({0x50, 0, 0}, 0), Mesh::Box()) << "no face to cut";
    EXPECT_EQ(Mesh::CutBox({0x50, 0, 0x6}), Mesh::CutBox({0x50, 0, 0x6})) << "one mesh per set of cuts, shared";
    // Each face's right and up axes as the box maps its texture (u along r, v along up).
    struct Face {
        Vector3 n, r, u;
    };
    const Face faces[] = {{{0, 0, 1}, {1, 0, 0}, {0, 1, 0}},  {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
                          {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
                          {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
    // Cells along X, Y and Z and the faces split; the others stay one cell.
    struct Case {
        std::shared_ptr<const Mesh> mesh;
        int nx, ny, nz;
        unsigned split;
    };
    Mesh::AxisCuts far;  // cuts at both ends of the axis and one in the middle
    far.set(1), far.set(128), far.set(size_t(Mesh::kCutSteps - 1));
    // Cuts make one cell more than their number: 0b1010'0100 has three bits set, hence 4 cells
    // along X. The mask has one bit per face in the order of the faces table, so 0x25 (bits 0, 2
    // and 5) splits +Z, +X and -Y.
    const Case cases[] = {
        {Mesh::GridBox(2, 3, 4), 2, 3, 4, 0x3f},
        {Mesh::GridBox(1, 8, 1), 1, 8, 1, 0x3f},
        {Mesh::GridBox(3, 2, 5, 0x25), 3, 2, 5, 0x25},
        {Mesh::CutBox({0b1010'0100, 0, far}), 4, 1, 4, 0x3f},
        {Mesh::CutBox({far, 1ull << 63, 0x0f0}, 0x12), 4, 2, 5, 0x12},
    };
    for (const Case& k : cases) {
        const Mesh* m = k.mesh.get();
        auto cells = [&](int face, int a, int b) { return k.split & (1u << face) ? a * b : 1; };
        ASSERT_TRUE(m->valid());
        EXPECT_TRUE(m->flatNormals());
        EXPECT_NEAR(m->bounds().extents.x, 0.5f, 1e-6f);
        EXPECT_NEAR(m->bounds().extents.y, 0.5f, 1e-6f);
        EXPECT_NEAR(m->bounds().extents.z, 0.5f, 1e-6f);
        // Faces across Z divide by X and Y, those across X by Z and Y, those across Y by X and Z.
        // The 2, 3, 4 box has 6+6+12+12+8+8 = 52 cells, so 312 indices.
        const int allCells = cells(0, k.nx, k.ny) + cells(1, k.nx, k.ny) + cells(2, k.nz, k.ny) + cells(3, k.nz, k.ny) +
                             cells(4, k.nx, k.nz) + cells(5, k.nx, k.nz);
        EXPECT_EQ(m->triangles.size(), size_t(6 * allCells)) << m->name << ": three corners of two triangles a cell";
        for (size_t i = 0; i < m->vertices.size(); ++i) {
            const Vector3 p = m->vertices[i];
            const Face* f = nullptr;
            for (const Face& c : faces)
                if (Vector3::Dot(c.n, m->normals[i]) > 0.99f) f = &c;
            // Stops here if the normal points along no axis, before the null face is used.
            ASSERT_TRUE(f);
            EXPECT_NEAR(Vector3::Dot(p, f->n), 0.5f, 1e-6f) << "on its face";
            // The box spans -0.5 to 0.5, so adding 0.5 gives the texture coordinate: a corner at x
            // = -0.25 on the +Z face has u = 0.25, however the face is split.
            EXPECT_NEAR(m->uv[i].x, Vector3::Dot(p, f->r) + 0.5f, 1e-5f);
            EXPECT_NEAR(m->uv[i].y, Vector3::Dot(p, f->u) + 0.5f, 1e-5f);
        }
        // Outward, and together each face's cells cover it once: an area of 1.
        float area[6] = {};
        for (size_t t = 0; t < m->triangles.size(); t += 3) {
            const uint32_t a = m->triangles[t], b = m->triangles[t + 1], c = m->triangles[t + 2];
            const Vector3 cross = Vector3::Cross(m->vertices[b] - m->vertices[a], m->vertices[c] - m->vertices[a]);
            // Unlike the primitives, these boxes may hold no triangle without area.
            EXPECT_GT(Vector3::Dot(cross, m->normals[a]), 0) << "triangle " << t / 3;
            for (int f = 0; f < 6; ++f)
                if (Vector3::Dot(faces[f].n, m->normals[a]) > 0.99f) area[f] += cross.magnitude() * 0.5f;
        }
        for (float a : area) EXPECT_NEAR(a, 1.0f, 1e-4f);
    }
}

TEST(Meshes, a_mesh_with_bad_indices_is_refused_and_draws_nothing) {
    Log::SetQuiet(true);
    Mesh m;
    m.name = "Broken";
    m.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 is out of range, as three vertices allow only 0 to 2.
    m.triangles = {0, 1, 7};
    EXPECT_FALSE(m.Apply());
    EXPECT_FALSE(m.valid());
    m.triangles = {0, 2, 1};
    EXPECT_TRUE(m.Apply());
    EXPECT_EQ(m.normals.size(), 3u);  // filled in when missing
    // One texture coordinate for three vertices: a list that is present must match the vertex
    // count.
    m.uv = {{0, 0}};
    EXPECT_FALSE(m.Apply());
    // EXPECT carries on after a failure, so this is reached; an ASSERT above could leave the log
    // quiet for later tests.
    Log::SetQuiet(false);
}

TEST(EffectProfile, effects_switch_by_the_names_the_game_uses) {
    PostProcessProfile p;
    EXPECT_FALSE(p.anyActive());
    for (const char* n : {"Grain", "Sharpen", "ColorGrading", "AmbientOcclusion", "Bloom", "MotionBlur", "Posterize",
                          "EdgeDetection", "DoubleVision", "ColorSplit", "Colorize", "RadialBlur"}) {
        EXPECT_TRUE(p.SetActive(n, true)) << n;
        EXPECT_TRUE(p.IsActive(n)) << n;
        EXPECT_TRUE(p.anyActive());
        // Switched off before the next name, so anyActive() answers for one effect at a time.
        p.SetActive(n, false);
        EXPECT_FALSE(p.IsActive(n));
    }
    // The result tells whether the name is known, not whether the effect is on.
    EXPECT_FALSE(p.SetActive("Lensflare", true));
    EXPECT_FALSE(p.anyActive());
}

TEST(Stylizer, pixel_scales_of_the_menu_are_kept_and_nonsense_is_clamped) {
    RetroStylizer s;
    for (float f : {1.0f, 0.05f, 0.1f, 0.2f, 0.3f}) {
        s.pixelScale = f;
        EXPECT_FLOAT_EQ(s.effectiveScale(), f);
    }
    // NaN has no nearest limit, so it gives full size, while 0 is raised to the lower limit of
    // 0.01.
    s.pixelScale = NAN;
    EXPECT_FLOAT_EQ(s.effectiveScale(), 1);
    s.pixelScale = 0;
    EXPECT_FLOAT_EQ(s.effectiveScale(), 0.01f);
    // Index 9 is brought down to 3, and the pointer comparison shows that built-in palettes are
    // shared.
    s.SetPaletteIndex(9);
    EXPECT_EQ(s.palette, StylizerPalette::Builtin(3));
    for (int i = 0; i < 4; ++i) EXPECT_GE(StylizerPalette::Builtin(i)->colors.size(), 4u);
}

TEST(CameraShake, one_shake_rises_fades_and_ends_without_moving_the_transform) {
    Engine engine;
    engine.SetActiveScene(std::make_unique<Scene>("Shake"));
    GameObject* cam = ActiveScene()->CreateObject("CameraShakeAnim");
    cam->transform().setPosition({1, 2, 3});
    auto* shaker = cam->AddComponent<CameraShaker>();
    engine.Frame(1.0f / 60);
    shaker->ShakeOnce(3, 4, 0.5f, 1.0f);
    float peak = 0;
    for (int i = 0; i < 30; ++i) {  // half a second: the rise
        engine.Frame(1.0f / 60);
        // The shake swings, so a single frame may sit near zero; the largest offset is kept
        // instead.
        peak = std::max(peak, shaker->rotationOffset().magnitude());
    }
    EXPECT_GT(peak, 0.5f);
    EXPECT_EQ(shaker->activeShakes(), 1);
    // The rise has used its 0.5 s and the fade lasts 1.0 s, so 1.1 s more passes the end by a
    // tenth.
    engine.Advance(1.1, 1.0f / 60);
    EXPECT_EQ(shaker->activeShakes(), 0);
    EXPECT_EQ(shaker->positionOffset(), Vector3{});
    // The shake lives in the shaker's offsets, so the transform needs no restoring afterwards.
    EXPECT_EQ(cam->transform().position(), (Vector3{1, 2, 3}));
    // Paused game time pauses the shake too.
    shaker->ShakeOnce(1, 1, 0, 0.5f);
    Time::setTimeScale(0);
    // Two seconds is four times this shake's 0.5 s, so it survives only because scaled time stands
    // still.
    engine.Advance(2, 1.0f / 60);
    EXPECT_EQ(shaker->activeShakes(), 1);
    // Restored for later tests; no frame runs after this, so the earlier shake still counts as the
    // one active below.
    Time::setTimeScale(1);
    shaker->ShakeOnce(NAN, 1, 0, 1);  // a broken call adds nothing
    EXPECT_EQ(shaker->activeShakes(), 1);
}

}  // namespace
}  // namespace hh
