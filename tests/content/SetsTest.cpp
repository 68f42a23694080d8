// The menu and end sets carry the objects their controllers look for.
#include <gtest/gtest.h>

#include "content/endset/EndSet.h"
#include "content/menuset/MenuSet.h"
#include "platform/anim/Animation.h"

namespace hh::content::test {

namespace {

// Builds the menu and end sets into bare scenes and checks that objects, clips and a camera can be
// looked up in them. One table pairs a scene name with its build function and the names expected
// from it; a second test looks up clips on named objects. Neither test creates an engine or runs a
// frame, so only what the build functions leave behind is checked.
struct SetCase {
    const char* scene;
    void (*build)(Scene&);
    std::vector<const char*> names;
};

}  // namespace

TEST(SetsTest, each_set_has_every_object_its_scene_names) {
    const std::vector<SetCase> cases = {
        {"Menu", BuildMenuSet,
         {"Water", "Water2", "RemakeVethra", "VethraParent", "VovuvadParent", "VethraWeapon", "VovuvadWeapon", "Rat",
          "LighterLight", "Christmas", "Halloween", "Cam", "CameraMoveHolder", "CameraPos0", "CameraPos1",
          "BackYard_BGM", "BGM_Holder", "BGM_InMenu"}},
        {"End", BuildEndSet,
         {"Cam", "Vethra", "Vethra/VethraTest6", "Vovuvad", "Vovuvad/VovuvadAnimatedTest3", "RemakeVethra", "VethraPos",
          "VovuvadPos", "VethraAlonePos", "VovuvadAlonePos", "VethraCarPos", "VovuvadCarPos", "Car", "Tree", "Christmas",
          "Halloween", "LighterLight", "ShotGun", "Dynimate"}},
    };
    for (auto& c : cases) {
        Scene s(c.scene);
        c.build(s);
        for (const char* n : c.names) {
            const std::string name = n;
            // A slash marks a path, so "Vethra/VethraTest6" goes to FindByPath and must sit under
            // that parent, while a plain name such as "Cam" passes with one or more matches.
            const bool found = name.find('/') != std::string::npos ? s.FindByPath(name) != nullptr
                                                                   : !s.FindAllByName(name).empty();
            EXPECT_TRUE(found) << c.scene << ": missing \"" << name << "\"";
        }
    }
}

TEST(SetsTest, the_end_cameras_and_figures_carry_their_clips) {
    Scene s("End");
    BuildEndSet(s);
    struct ClipCase {
        const char* object;
        const char* clip;
    };
    for (auto [object, clip] : std::vector<ClipCase>{{"Cam", "NoHome"}, {"Cam", "VethraOrVovuvadHome"}, {"Cam", "BothHome"},
                                                    {"Vethra/VethraTest6", "VethraInCar"},
                                                    {"Vovuvad/VovuvadAnimatedTest3", "Vovuvad_Suspicious"}}) {
        GameObject* o = std::string(object).find('/') != std::string::npos ? s.FindByPath(object) : s.Find(object);
        // The assert stops the test at a missing object, since the next line dereferences it; a
        // missing clip is only recorded and the loop goes on.
        ASSERT_TRUE(o) << object;
        auto* a = o->GetComponent<Animation>();
        EXPECT_TRUE(a && a->state(clip)) << object << " has no clip " << clip;
    }
    EXPECT_NE(s.Find("Cam")->GetComponentByTypeName("Camera"), nullptr);
}

}  // namespace hh::content::test
