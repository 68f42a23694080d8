// The player's hand: the interaction ray from its object along its forward
// axis (5 m) finds the item or the part of the house in front of the view,
// shows the hand button "Hand" while there is something to do there, and on
// a tap of it picks the item up or uses the item in hand on what the ray
// found: keys on locks, tools on screws, chains and cables, parts on the
// boat, the helicopter and the main door (the target table, PickUpTargets.cpp).
// The drop button "Drop" throws the hand item forward, unless a wall stands
// within 1 m. Every tip and "I need a ..." message shows on the message line
// `UI_NeedText` for 3 s after its last refresh, in the language read at start.
//
// Like the door ray it is cast once per touch on the screen, so the hand
// button changes only while at least one finger is down. Nothing here runs
// while the player lies in a bed, falls, climbs, hangs on the grappling gun,
// is dead or the game is paused.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "player/ItemsID.h"

namespace hh::game {

class AI_RemakeVethra;
class AI_Vovuvad;
class EscapeManager;
class GameControll;
class ItemsManager;
class ItemsSpawnManager;
class PlayerManager;
class Tavik_Helper;

class PickUp : public Component {
    HH_COMPONENT(PickUp)
public:
    /// Reach of the interaction ray. [Units: m]
    static constexpr float kReach = 5;
    /// Nearer than this a wall refuses a drop. [Units: m]
    static constexpr float kWallCheck = 1;
    /// A message stays this long after its last refresh. [Units: s]
    static constexpr float kMessageTime = 3;

    // ---- scene references ----
    /// The Remake hunter, whose item the player can take from her hand ("RemakeHand").
    Ref<hh::game::AI_RemakeVethra> AI_RemakeVethra;
    Ref<hh::game::ItemsSpawnManager> ItemsSpawnManager;
    Ref<hh::game::EscapeManager> EscapeManager;
    Ref<hh::game::GameControll> GameControll;
    Ref<hh::game::Tavik_Helper> Tavik_Helper;
    Ref<hh::game::ItemsManager> ItemsManager;
    Ref<hh::game::PlayerManager> PlayerManager;
    /// The chained figure the second cut chain lets fall.
    Ref<GameObject> Nos;
    /// The barrier the extreme extra-lock key lifts.
    Ref<GameObject> STOP;
    /// Template of a door lock hanging on a door.
    Ref<GameObject> DoorLockInPlace;
    Ref<GameObject> ExtremeExtraLockKeyInPlace;
    /// Template of a shotgun shell, and where the dispenser puts one.
    Ref<GameObject> SpawnAmmo;
    Ref<GameObject> SpawnAmmoPos;
    /// The door the painting unlocks once its three pieces are back.
    Ref<GameObject> PaintingPuzzleDoor;
    /// The drop button "Drop".
    Ref<GameObject> Drop_Button;
    /// The name of the item in view.
    Ref<GameObject> UI_Text;
    /// The message line.
    Ref<GameObject> UI_NeedText;
    Ref<GameObject> UI_RatText;
    Ref<GameObject> UI_RemakeVethraText;
    /// The hand button "Hand".
    Ref<GameObject> Interact_UI;
    /// What counts as a wall for the drop check (a bit per layer).
    int NearlyWallMask = 0;
    /// The lighter burns.
    bool LightOn = false;

    void Start() override;
    void Update() override;

    // ---- messages ----
    /// Puts `Text` on the message line for 3 s.
    void TextTipShow(std::string Text);
    /// "I need a ..." with the display name of item `Num`.
    void TextShow(int Num);
    void TextRatShow(std::string Text);
    void TextRemakeVethraShow(std::string Text);
    /// The message texts in language `lan` (0 English, 1 Chinese, 2 Japanese); "" for any other.
    std::string NeedText(int Num, int lan) const;
    static std::string WallText(int lan);
    static std::string ManualText(int lan);
    static std::string AmmoFullText(int lan);
    static std::string StuckText(int lan);
    static std::string MissingText(int lan);
    static std::string UnlockedText(int lan);

    // ---- the hand ----
    /// Empties slot `Num`: the drop button and the hand object hidden, the flag cleared.
    void SetHandObjFalse(int Num);
    /// Takes item `ItemID` into the hand; whatever was held is thrown out first. The world object
    /// goes, except that one lying on a "Bed" is only hidden.
    void PickUpObj(int ItemID, Ref<GameObject> obj);
    /// Takes the item the Remake hunter holds (her own state is hers to clear): the same as a
    /// pick-up without a world object, follow-ups included.
    void PickUpRemakeVethraItem(int ItemID);
    /// Shows `inPlace`, empties slot `HandItemID` and destroys the used world object `obj`.
    void PlaceObj(Ref<GameObject> obj, Ref<GameObject> inPlace, int HandItemID);
    /// The same without destroying anything; returns `Num` + 1.
    int PlaceObjNoDestroy(Ref<GameObject> inPlace, int HandItemID, int Num);

private:
    bool stopped() const;
    void messageTimer();
    void lighterButton();
    void interactionStep();
    void dropButton();
    void loseTarget();
    void setButton(bool on);
    void showHover(GameObject& hit);
    void pickUpItem(GameObject& item);
    void pickUpDoorLock(GameObject& lock);
    void afterPickUp(int ItemID);
    /// Vovuvad, whose gun and key the player can take; null without him.
    AI_Vovuvad* vovuvad() const;
    void showLine(const Ref<GameObject>& line, const std::string& text);

    // ---- the target table (PickUpTargets.cpp) ----
    /// Acts on a target of the table; false when `hit` is none of them.
    bool target(GameObject& hit);
    bool holds(ItemsID item) const;
    void retire(GameObject& o);
    void dropAndRetire(GameObject& o);
    void hangDoorLock(GameObject& collider);
    void loadTaser(GameObject& dart);
    void loadShell(GameObject& shell);
    void pryPlank(GameObject& plank);
    void placePaintingPiece(GameObject& painting);
    void feedPlate(GameObject& plate);
    void cutChain(GameObject& chain);
    void turnHandWheel(GameObject& wheel);

    float ShowTextTime = 0;
    bool Interact = false;
    bool Ready = false;
    bool NearlyWall = false;
    bool ShowText = false;
    int Lan = 0;
};

}  // namespace hh::game
