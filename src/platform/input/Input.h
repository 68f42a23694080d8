// The input state the game reads each frame: touches, keys, mouse, sticks.
//
// At the start of each frame the input step calls `BeginFrame` (last frame's
// ended touches vanish, the others turn stationary, presses become holds),
// then devices (the desktop mapping, a game controller) and the scenario
// runner inject this frame's events. Key codes follow
// the game's key table (letters 97-122, arrows 273-276, mouse buttons 323-325).
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace hh {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The kind of device the player used last, as the device layer reports it.
enum class InputDevice { None, KeyboardMouse, Touch, Controller };

struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom-left corner of the screen
    Vector2 deltaPosition;  // pixels moved since the last frame
    TouchPhase phase = TouchPhase::Began;
};

namespace KeyCodes {
constexpr int None = 0, Backspace = 8, Tab = 9, Return = 13, Escape = 27, Space = 32;
constexpr int Alpha0 = 48, A = 97, Z = 122, Delete = 127;
constexpr int UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276;
constexpr int F1 = 282, LeftShift = 304, LeftControl = 306;
constexpr int Mouse0 = 323, Mouse1 = 324, Mouse2 = 325;
/// A game controller's buttons read as keys from here on, in SDL's button order
/// (A 330, B 331, X 332, Y 333, Back 334, Start 336, the D-pad up, down, left, right 341 to 344).
constexpr int JoystickButton0 = 330;
/// Code of a key name as the key table spells it ("W", "Space", "LeftArrow", "leftMouse"); -1 if unknown.
int FromName(const std::string& name);
std::string ToName(int code);
}  // namespace KeyCodes

class Input {
public:
    // ---- what the game reads ----
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    static bool GetKey(int code);
    static bool GetKeyDown(int code);
    static bool GetKeyUp(int code);
    static bool GetMouseButton(int button) { return GetKey(KeyCodes::Mouse0 + button); }
    static bool GetMouseButtonDown(int button) { return GetKeyDown(KeyCodes::Mouse0 + button); }
    /// "Mouse X", "Mouse Y" (pixels this frame times the sensitivity of the device), "Horizontal", "Vertical".
    static float GetAxis(const std::string& name);
    /// The keys that went down this frame, in code order.
    static std::vector<int> keysDown();
    static Vector2 mouseScrollDelta();
    static Vector2 mousePosition();
    /// Screen size in pixels, as the interface lays out for it.
    static Vector2 screenSize();
    static void setScreenSize(Vector2 s);

    // ---- pointer lock, as the game asks for it ----
    static bool cursorLocked();
    static void setCursorLocked(bool on);
    static bool cursorVisible();
    static void setCursorVisible(bool on);
    /// True while the game holds the pointer away from the player: locked, or hidden (the
    /// game hides it whenever play runs). On a desktop the mouse then steers the view.
    static bool pointerSteersView() { return cursorLocked() || !cursorVisible(); }

    // ---- which device is in use ----
    /// The device of the player's latest input; None until a device layer reports one.
    static InputDevice lastDevice();
    /// True once a real touch screen has been used in this run.
    static bool touchSeen();
    /// Called by the device layer for each input it reads (a touch also sets touchSeen).
    static void SetLastDevice(InputDevice d);

    // ---- injection, for devices and scripts ----
    /// Starts a frame: ended touches vanish, the others read stationary until moved,
    /// key presses and releases of last frame are forgotten, mouse axes and the wheel return to 0.
    static void BeginFrame();
    static void SetKey(int code, bool down);
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    /// Keeps a touch where it is; it reads as stationary this frame.
    static void HoldTouch(int fingerId);
    static void EndTouch(int fingerId);
    static void SetAxis(const std::string& name, float value);
    static void AddScroll(Vector2 d);
    static void SetMousePosition(Vector2 p);
    static void Reset();
};

}  // namespace hh
