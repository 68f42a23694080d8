// The physics layers of the game and the masks the game's rays use
// (docs/layers.md says what each layer holds and why each mask is so).
#pragma once

namespace hh::content::layers {

inline constexpr int Default = 0;         // walls, floors, furniture, closed doors, items
inline constexpr int TransparentFX = 1;   // the player's "Main Camera" collider: only eyes see it
inline constexpr int IngnoreRaycast = 2;  // trigger volumes; lock positions while no lock is in hand
inline constexpr int Player = 3;          // the player's capsule
inline constexpr int Water = 4;           // water surfaces
inline constexpr int UI = 5;
inline constexpr int NotWithPlayer = 6;   // a door or drawer on the move; fallen props
inline constexpr int TriggerObj = 7;      // a bear trap sprung by an item
inline constexpr int Enemy = 8;           // hunters and creatures; open hiding-locker doors
inline constexpr int EnemyRag = 9;        // hunters' ragdolls
inline constexpr int PlayerZone = 10;     // the floor zones and the back eyes: they only ever meet the player's capsule

constexpr int Bit(int layer) { return 1 << layer; }

/// Footstep rays: floors and outdoor ground.
inline constexpr int Step_Mask = Bit(Default);
/// Interaction, door, bear-trap and fuel rays: everything solid the player can touch, not triggers.
inline constexpr int InteractionMask = Bit(Default) | Bit(NotWithPlayer) | Bit(TriggerObj) | Bit(Enemy);
/// Eyes: walls, closed doors, moving doors and the player's camera collider; not open lockers.
inline constexpr int EnemyCam = Bit(Default) | Bit(TransparentFX) | Bit(NotWithPlayer);
/// Shotgun ray: walls stop it; hunters, creatures, plates and the shootable levers are hit.
inline constexpr int GunMask = Bit(Default) | Bit(NotWithPlayer) | Bit(Enemy);
/// The hunters' and the baby's door rays: closed and locked doors lie on Default.
inline constexpr int Door_Mask = Bit(Default);
/// The player's head-room ray: ceilings.
inline constexpr int Stand_Mask = Bit(Default);
/// The wall check before a drop.
inline constexpr int NearlyWallMask = Bit(Default) | Bit(NotWithPlayer);

/// Sets the layer collision matrix the house relies on: a moving door does not shove the player.
void ApplyCollisionMatrix();

}  // namespace hh::content::layers
