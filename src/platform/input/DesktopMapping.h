// The desktop mapping: turns keyboard, mouse and game controller into what
// the game reads on a phone, so the game code stays touch-only.
//
//  - WASD and the arrow keys (and a controller's left stick) set the axes
//    "Horizontal" and "Vertical" (-1 to 1) each frame; the on-screen
//    joystick adds them to its own.
//  - With the pointer locked, or hidden as the game hides it during play
//    (Input::pointerSteersView), mouse motion (scaled by lookPixelScale) becomes
//    a look touch (finger kLookFinger) held down at lookAnchor on the right
//    half of the screen and moved by the motion; the right stick does the
//    same without the lock, and its touch ends after a short idle.
//  - With the pointer free and shown, the left button is a touch at the pointer
//    (finger kPointerFinger); with it locked, the button acts as a key.
//  - Each binding ties a key code to an on-screen button by name: while the
//    key goes down, a touch begins at the button's centre; while held, the
//    touch stays put (stationary, for the hold-to-fill buttons); it ends
//    when the key comes up. Several bindings may share a key: the first
//    whose button is on screen (the lookup answers) wins. A binding without
//    a button only holds its key (the game reads the key itself).
//
// Mirror mode is the game's business: nothing here is negated.
//
// Each frame, after Input::BeginFrame(): BeginFrame(), then the events
// (HandleEvent, or the device-neutral calls below), then EndFrame(dt).
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

struct KeyBinding {
    std::string action;  // the binding's name in the game's key table ("Interaction", "Shoot")
    int keyCode = 0;     // game key code (KeyCodes)
    std::string button;  // on-screen button name ("Hand"), or "" for the key alone
};

struct ControllerBinding {
    int button = 0;      // SDL game-controller button
    std::string action;  // presses the key bindings of that action
};

class DesktopMapping {
public:
    /// The screen centre of a shown on-screen button, in pixels from the bottom-left; nullopt when not shown.
    using ButtonLookup = std::function<std::optional<Vector2>(const std::string& name)>;

    static constexpr int kPointerFinger = 0;
    static constexpr int kLookFinger = 50;
    static constexpr int kBindingFingerBase = 100;

    /// E interact ("Hand"), F doors ("Hand2"), Q drop ("Drop"), C crouch
    /// ("StandCrouch"), Space hide ("Hide", else "StartButton"), Esc pause
    /// ("Option"), G grapple ("Grap"), left mouse fire ("Shoot", else
    /// "Throw", else "Lighter"), E also fills ("Gas", "Trap") when no hand
    /// button shows, Tab holds the map-zoom key for the wheel.
    static const std::vector<KeyBinding>& DefaultBindings();
    /// A interact, B hide, X doors, Y crouch, right shoulder fire, left
    /// shoulder drop, Start pause, D-pad up grapple.
    static const std::vector<ControllerBinding>& DefaultControllerBindings();

    DesktopMapping();

    void SetBindings(std::vector<KeyBinding> bindings);
    const std::vector<KeyBinding>& bindings() const { return bindings_; }
    void SetControllerBindings(std::vector<ControllerBinding> b) { controllerBindings_ = std::move(b); }
    void SetButtonLookup(ButtonLookup lookup) { lookup_ = std::move(lookup); }
    /// Pixels per window point (high-DPI windows have more than 1).
    void SetPointScale(float sx, float sy) { pointScale_ = {sx, sy}; }

    /// Where the look touch begins, as a fraction of the screen (x > 0.5: the right half).
    Vector2 lookAnchor{0.75f, 0.45f};
    /// Look-touch pixels per mouse pixel. The game turns "MouseSen" degrees per touch
    /// pixel (0.3 by default), about four times what a desktop mouse wants.
    float lookPixelScale = 0.25f;
    /// A further factor on the look per axis, x across and y up and down; a negative one
    /// inverts that axis (the player's own look options). Applies to the mouse and the right stick.
    Vector2 lookAxisScale{1, 1};
    /// Without the pointer locked, the look touch ends after this long without motion. [Units: s]
    float lookIdleEnd = 0.3f;
    /// Right-stick look speed at full tilt. [Units: pixels/s]
    float stickLookSpeed = 900;
    /// Stick values below this read as 0. [Limit: 0 to 1]
    float stickDeadZone = 0.2f;
    /// "Mouse X"/"Mouse Y" per pixel of motion.
    float mouseAxisScale = 0.1f;

    // ---- per frame ----
    void BeginFrame();
    /// Routes one SDL event; returns false for events the mapping does not use.
    bool HandleEvent(const SDL_Event& e);
    void EndFrame(float dt);

    // ---- device-neutral events (positions in pixels from the bottom-left) ----
    void KeyDown(int keyCode);
    void KeyUp(int keyCode);
    /// `delta` in pixels, y up.
    void MouseMotion(Vector2 position, Vector2 delta);
    /// button 0 left, 1 right, 2 middle.
    void MouseButton(int button, bool down, Vector2 position);
    void Wheel(Vector2 delta);
    /// SDL controller axis, value -1..1.
    void ControllerAxis(int axis, float value);
    void ControllerButton(int button, bool down);
    /// Lets go of every key, button and touch (window lost focus, controller unplugged).
    void ReleaseAll();

    /// The game's key code for an SDL key, 0 for keys the game has no code for.
    static int KeyCodeFromSdl(SDL_Keycode key);

private:
    struct Press {
        int source;   // key code, or kControllerSource - button
        int finger;
        bool began;   // began this frame
        bool ending;  // released in the frame it began: ends next frame
    };
    static constexpr int kControllerSource = -1000;

    void press(int source, const std::vector<size_t>& candidates);
    void release(int source);
    std::vector<size_t> bindingsForKey(int keyCode) const;
    std::vector<size_t> bindingsForAction(const std::string& action) const;
    Vector2 toPixels(int x, int y) const;
    /// Tells the input state which kind of device this event came from.
    static void noteDevice(const SDL_Event& e);

    std::vector<KeyBinding> bindings_;
    std::vector<ControllerBinding> controllerBindings_;
    ButtonLookup lookup_;
    Vector2 pointScale_{1, 1};
    std::vector<Press> presses_;
    std::vector<int> heldKeys_;
    // pointer touch
    bool pointerDown_ = false, pointerBegan_ = false, pointerEnding_ = false;
    // look touch
    bool lookActive_ = false;
    Vector2 lookPos_, lookDelta_;
    float lookIdle_ = 0;
    bool lookHeldBack_ = false;  // after letting go of everything, no look touch until the mouse moves
    Vector2 leftStick_, rightStick_;
};

}  // namespace hh
