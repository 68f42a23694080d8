// The on-screen joystick: two axes, -1 to 1, driven by a touch that began
// inside the joystick's rectangle and followed until it ends; released, the
// axes are 0. The stick's visual is the child "Joystick Base": while the game
// hides it (the player is in bed, the game paused) the joystick takes no
// touch and reads 0.
//
// Without a touch on it, the joystick reads the input axes "Horizontal" and
// "Vertical" (set by the desktop keys and by scripts), clamped to -1..1.
//
// The player may move and resize the joystick; it keeps these overrides in
// the settings store under keys of its own ("<joystickName>.JoystickX",
// "...JoystickY", "...JoystickSize"), through the hooks given to
// SetOverrideStore. The game never reads them.
#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace hh {

class GameObject;

class Joystick : public Component {
    HH_COMPONENT(Joystick)
public:
    /// The name the game asks for ("Movement").
    std::string joystickName = "Movement";
    /// How far from the centre a full deflection is, as a fraction of half the rectangle's
    /// smaller side. [Limit: > 0]
    float handleRange = 1;
    /// Deflections below this read 0, 0 to 1.
    float deadZone = 0;
    /// Read the input axes "Horizontal"/"Vertical" when no touch holds the stick.
    bool readInputAxes = true;

    /// -1 (left) to 1 (right), for this frame.
    float horizontal() const;
    /// -1 (down) to 1 (up), for this frame.
    float vertical() const;
    Vector2 direction() const;
    /// The finger holding the stick, or -1.
    int fingerId() const;
    /// The child "Joystick Base", or null.
    GameObject* base() const { return base_.get(); }

    /// The active joystick of that name in the scene, or null.
    static Joystick* Find(const Scene& scene, const std::string& name);
    /// An axis ("Horizontal" or "Vertical") of the named joystick of the active scene; 0 without one.
    static float GetAxis(const std::string& joystickName, const std::string& axis);

    // ---- the player's overrides ----
    struct OverrideStore {
        /// True with the value when the key is stored.
        std::function<bool(const std::string& key, float& value)> get;
        std::function<void(const std::string& key, float value)> set;
    };
    /// The store every joystick keeps its overrides in (the lead wires the settings store here).
    static void SetOverrideStore(OverrideStore store);
    std::string overrideKey(const std::string& what) const { return joystickName + "." + what; }
    /// Moves the joystick's pivot to `anchoredPosition` (canvas units) and remembers it.
    void SetPositionOverride(Vector2 anchoredPosition);
    /// Scales the joystick (1 = as built, 0.25 to 4) and remembers it.
    void SetSizeOverride(float scale);
    /// Reads the stored overrides and applies them (done on Awake).
    void ApplyOverrides();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void refresh() const;
    void release() const;

    void placeHandle() const;

    Ref<GameObject> base_;
    Ref<GameObject> handle_;
    mutable uint64_t frame_ = ~uint64_t(0);  // the frame the axes were read for
    mutable int finger_ = -1;
    mutable Vector2 axes_;
};

}  // namespace hh
