// Stand-ins for components of later parts that the game flow reaches by their
// registered names: they expose just the fields and operations the flow uses,
// so the tests can see the calls arrive.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ReflectionRef.h"

namespace hh::test {

/// The interaction component: the message line and the lighter flag.
class PickUp : public Component {
    HH_COMPONENT(PickUp)
public:
    std::vector<std::string> tips;
    bool LightOn = false;
    void TextTipShow(std::string text) { tips.push_back(text); }
};

/// The player controller: its look direction and camera lock.
class PlayerManager : public Component {
    HH_COMPONENT(PlayerManager)
public:
    float lookX = -1, lookY = -1;
    bool CameraLock = true;
    void SetPlayerLookpos(float x, float y) {
        lookX = x;
        lookY = y;
    }
};

/// The game-over film's trigger.
class GameOver : public Component {
    HH_COMPONENT(GameOver)
public:
    bool StartGameOver = false;
};

/// The item manager's lighter.
class ItemsManager : public Component {
    HH_COMPONENT(ItemsManager)
public:
    Ref<GameObject> LighterShootText;
    Ref<GameObject> LighterOnHnad;
    bool HaveLighter = true;
};

/// The item placer's lighter pick-up.
class ItemsSpawnManager : public Component {
    HH_COMPONENT(ItemsSpawnManager)
public:
    Ref<GameObject> Lighter;
};

/// A hunter: counts how often its ranged-attack loop was started.
class AI_Vethra : public Component {
    HH_COMPONENT(AI_Vethra)
public:
    int dropStarts = 0;
    Routine DropDymanite();
};

}  // namespace hh::test
