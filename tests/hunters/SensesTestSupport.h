// A small room for the creatures' senses: an eye camera at the origin looking
// along +Z with its All_CamSeePlayer, the main hunter it belongs to (held
// still, so only the eye writes her sight), the player's camera "Main
// Camera" with the collider the sight line must reach, the scene's helper
// with the sight mask.
#pragma once

#include <cmath>
#include <string>

#include "flow/FlowTestSupport.h"
#include "flow/Tavik_Helper.h"
#include "hunters/AI_Vethra.h"
#include "hunters/All_CamSeePlayer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "player/PlayerManager.h"

namespace hh::test {

class SensesScene : public FlowScene {
protected:
    static constexpr int kSightLayer = 3;  // the player's layer
    static constexpr int kWallLayer = 0;
    static constexpr int kOffMaskLayer = 7;

    void SetUp() override {
        FlowScene::SetUp();
        GameObject* root = scene->CreateObject("GameControll");
        helper = root->AddComponent<game::Tavik_Helper>();
        helper->EnemyCam = LayerMask::Layer(kSightLayer) | LayerMask::Layer(kWallLayer);

        GameObject* playerObj = scene->CreateObject("Player");
        player = playerObj->AddComponent<game::PlayerManager>();
        player->setEnabled(false);  // stands where the test puts it
        playerCam = scene->CreateObject("Main Camera", playerObj);
        playerCam->setLayer(kSightLayer);
        playerCam->AddComponent<SphereCollider>()->setRadius(0.2f);

        GameObject* vethraObj = scene->CreateObject("Vethra");
        vethra = vethraObj->AddComponent<game::AI_Vethra>();
        vethra->setEnabled(false);  // only the eye writes her sight here
        eye = Eye("VethraCam", &game::All_CamSeePlayer::isVethra, vethraObj);
        eyeObj = &eye->gameObject();
        eyeCam = eye->BaseCam.get();
        eye->AI_Vethra = vethra;
    }

    /// Another eye at the origin looking along +Z, of the given variant.
    game::All_CamSeePlayer* Eye(const std::string& name, bool game::All_CamSeePlayer::*variant,
                                GameObject* parent = nullptr) {
        GameObject* o = scene->CreateObject(name, parent);
        auto* e = o->AddComponent<game::All_CamSeePlayer>();
        e->BaseCam = o->AddComponent<Camera>();
        e->PlayerManager = player;
        e->Tavik_Helper = helper;
        e->PlayerCam = playerCam;
        e->*variant = true;
        return e;
    }

    /// Puts the player's camera at `p` (world).
    void PlacePlayer(Vector3 p) { playerCam->transform().setPosition(p); }
    /// The player straight ahead of the eye.
    void PlayerAhead(float metres) { PlacePlayer({0, 0, metres}); }

    GameObject* Wall(Vector3 at, int layer) {
        GameObject* wall = scene->CreateObject("Wall");
        wall->setLayer(layer);
        wall->transform().setPosition(at);
        wall->AddComponent<BoxCollider>()->setSize({4, 4, 0.2f});
        return wall;
    }

    game::Tavik_Helper* helper = nullptr;
    game::PlayerManager* player = nullptr;
    GameObject* playerCam = nullptr;
    game::AI_Vethra* vethra = nullptr;
    GameObject* eyeObj = nullptr;
    Camera* eyeCam = nullptr;
    game::All_CamSeePlayer* eye = nullptr;
};

}  // namespace hh::test
