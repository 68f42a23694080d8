// The chained figure: shown when its chains are cut, it is flung at the
// player, lies 5 s, fades to black for 5 s and is gone.
#include <memory>

#include "NosRatTestSupport.h"
#include "creatures/Nos.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"

namespace hh::test {

TEST_F(NosRatScene, the_chained_figure_is_flung_at_the_player_then_fades_to_black_and_is_gone) {
    GameObject* figure = Point("Nos", {0, 1, 0});
    figure->SetActive(false);
    GameObject* bone = Point("Bip01", {}, figure);
    bone->AddComponent<BoxCollider>()->setSize({0.4f, 1.6f, 0.3f});
    auto* body = bone->AddComponent<Rigidbody>();
    body->setIsKinematic(true);  // it hangs on its chains
    body->setMass(20);
    auto* look = bone->AddComponent<MeshRenderer>(std::make_shared<Material>("Standard"));
    auto* nos = figure->AddComponent<game::Nos>();
    nos->ren1 = look;
    nos->Fade_Shader = Shader::Find("Fade");
    const Ref<GameObject> alive = figure;
    Run(1);
    EXPECT_NEAR(bone->transform().position().z, 0, 1e-4f) << "it hangs still until the chains are cut";

    figure->SetActive(true);  // the second chain is cut
    Run(0.5);
    EXPECT_LT(bone->transform().position().z, -0.3f) << "flung towards the player (at z = -8)";
    Run(4.4);
    EXPECT_FALSE(nos->StartFade);
    EXPECT_EQ(look->material()->color(), Color::white());
    Run(0.2);
    EXPECT_TRUE(nos->StartFade);
    Run(2.5);
    const Color half = look->material()->color();
    EXPECT_EQ(look->material()->shader(), nos->Fade_Shader);
    EXPECT_EQ(half.r, 0);
    EXPECT_NEAR(half.a, 0.5f, 0.05f);
    EXPECT_NE(alive.get(), nullptr);
    Run(2.7);
    EXPECT_EQ(alive.get(), nullptr) << "gone 5 s after the fade began";
}

}  // namespace hh::test
