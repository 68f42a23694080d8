// One door, drawer, hatch or locker of the house. It watches which of its
// clips is playing, whoever started it (the player's door ray, a hunter, the
// day's reset), and keeps its state from that: it plays the matching sound,
// carries the name "Untagged" while it moves so that no name table finds it,
// and 0.4 s later takes the name of its new state. An open door carves its
// navigation obstacle so hunters walk round the leaf.
//
// `Anima`: 0 the open clip, 1 the close clip, 2 the locked rattle.
// `Name`: 0 the open name, 1 the closed name, 2 the locked name.
// `DoorSounds`: 0 opening, 1 closing, 2 the rattle, 3 the locked security door coming open.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh {
class Animation;
class AudioSource;
class NavMeshObstacle;
}  // namespace hh

namespace hh::game {

class MainDoorControll : public Component {
    HH_COMPONENT(MainDoorControll)
public:
    /// How long a moving door goes without a name, and the rattle's guard. [Units: s]
    static constexpr float kMoveTime = 0.4f;
    /// Layers a door moves between (the game's Layer numbering).
    static constexpr int kLayerDefault = 0, kLayerNotWithPlayer = 6, kLayerEnemy = 8;

    Ref<NavMeshObstacle> Door_Nav;
    Ref<AudioSource> aud;
    Ref<Animation> Door_Anima;
    std::vector<std::string> Anima;
    std::vector<std::string> Name;
    std::vector<AudioClipRef> DoorSounds;
    /// A drawer: no rattle, no navigation obstacle.
    bool IsLoda = false;
    bool IsSecurityDoor = false;
    /// The security door locks itself again when it closes.
    bool IsSecurityDoorLock = false;
    bool IsHideLocker = false;
    bool Opened = false;
    bool Locked = false;
    /// The rattle has just sounded.
    bool playLocked = false;
    /// The first child is the place a door lock hangs.
    bool CanbeLock = false;

    void Update() override;

    /// Gives the door its closed name, neither open nor locked.
    void UnlockDoor();

private:
    bool playing(size_t clip) const;
    void sound(size_t i);
    void beginMove(int layer);
    Routine Rename(std::string name, bool carving);
    Routine LockPosition(bool opening);
    Routine RattleGuard();
};

}  // namespace hh::game
