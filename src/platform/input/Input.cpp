/*
 * Holds the one input state of the process: devices write into it through the injection calls, and
 * the game reads it through the getters. The order within a frame matters: BeginFrame first turns
 * last frame's events into holds, then the devices inject, then the game reads. Presses, releases,
 * wheel motion and touch deltas live for one frame, while held keys, open touches, the pointer
 * flags and the other axes stay until something changes them. Key names and codes are translated
 * here as well, through one table.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <map>
#include <set>

#include "platform/core/GlobalValues.h"

namespace hh {

namespace {
struct State {
    std::vector<Touch> touches;
    std::set<int> held, down, up;
    std::map<std::string, float> axes;
    Vector2 scroll, mouse, screen{1280, 720};
    bool locked = false, visible = true;
    InputDevice device = InputDevice::None;
    bool touchSeen = false;
};
// Built on first use, so code that runs during static initialisation can reach the state before
// this file's own globals are set up.
State& st() {
    static State s;
    return s;
}
// What the game sees of the pointer this frame, for scripts.
[[maybe_unused]] const bool g_valuesRegistered = [] {
    GlobalValues::Register("Input.mouseScrollDelta", {[] { return Value(Input::mouseScrollDelta()); }, nullptr});
    GlobalValues::Register("Input.touchCount", {[] { return Value(Input::touchCount()); }, nullptr});
    return true;
}();
// The pointer goes into the touch vector, so it must not be kept across a call that adds or erases
// touches.
Touch* findTouch(int id) {
    for (auto& t : st().touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

const std::map<std::string, int>& names() {
    static const std::map<std::string, int> m = [] {
        std::map<std::string, int> n{{"None", 0},        {"Backspace", 8},      {"Delete", 127},
                                     {"Tab", 9},         {"Clear", 12},         {"Return", 13},
                                     {"Pause", 19},      {"Escape", 27},        {"Space", 32},
                                     {"KeypadPoint", 266}, {"KeypadSlash", 267}, {"KeypadMultiply", 268},
                                     {"KeypadMinus", 269}, {"KeypadPlus", 270}, {"KeypadEnter", 271},
                                     {"KeypadEquals", 272}, {"UpArrow", 273},   {"DownArrow", 274},
                                     {"RightArrow", 275}, {"LeftArrow", 276},   {"Tilde", 126},
                                     {"Numlock", 300},   {"CapsLock", 301},     {"ScrollLock", 302},
                                     {"RightShift", 303}, {"LeftShift", 304},   {"RightControl", 305},
                                     {"LeftControl", 306}, {"RightAlt", 307},   {"LeftAlt", 308},
                                     {"leftMouse", 323}, {"RightMouse", 324},   {"MidMouse", 325}};
        // The regular runs are computed: "Keypad3" is 259, "Alpha7" is 55, "F1" is 282 and "C" is
        // 99. No two names share a code, so ToName has one answer for each.
        for (int i = 0; i < 10; ++i) {
            n["Keypad" + std::to_string(i)] = 256 + i;
            n["Alpha" + std::to_string(i)] = 48 + i;
        }
        for (int i = 1; i <= 15; ++i) n["F" + std::to_string(i)] = 281 + i;
        for (char c = 'A'; c <= 'Z'; ++c) n[std::string(1, c)] = 'a' + (c - 'A');
        return n;
    }();
    return m;
}
}  // namespace

int KeyCodes::FromName(const std::string& name) {
    auto it = names().find(name);
    return it == names().end() ? -1 : it->second;
}

// Searches the table by value. A code without a name comes back as its digits, and FromName does
// not read those back: 330 gives "330", which FromName answers with -1.
std::string KeyCodes::ToName(int code) {
    for (auto& [k, v] : names())
        if (v == code) return k;
    return std::to_string(code);
}

int Input::touchCount() { return int(st().touches.size()); }
// An index out of range gives a default Touch, which reads as finger 0 in phase Began, so callers
// must stay below touchCount().
Touch Input::GetTouch(int i) {
    return (i >= 0 && i < int(st().touches.size())) ? st().touches[size_t(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() { return st().touches; }
bool Input::GetKey(int c) { return st().held.count(c) > 0; }
bool Input::GetKeyDown(int c) { return st().down.count(c) > 0; }
bool Input::GetKeyUp(int c) { return st().up.count(c) > 0; }
float Input::GetAxis(const std::string& n) {
    auto it = st().axes.find(n);
    return it == st().axes.end() ? 0.0f : it->second;
}
std::vector<int> Input::keysDown() { return {st().down.begin(), st().down.end()}; }
Vector2 Input::mouseScrollDelta() { return st().scroll; }
InputDevice Input::lastDevice() { return st().device; }
bool Input::touchSeen() { return st().touchSeen; }
void Input::SetLastDevice(InputDevice d) {
    st().device = d;
    // Sticky: a later keyboard or controller event changes the device but leaves this set until
    // Reset.
    if (d == InputDevice::Touch) st().touchSeen = true;
}
Vector2 Input::mousePosition() { return st().mouse; }
Vector2 Input::screenSize() { return st().screen; }
void Input::setScreenSize(Vector2 s) {
    // A size below one pixel either way, or NaN, is ignored and the last good size stays.
    if (s.x >= 1 && s.y >= 1) st().screen = s;
}
bool Input::cursorLocked() { return st().locked; }
void Input::setCursorLocked(bool on) { st().locked = on; }
bool Input::cursorVisible() { return st().visible; }
void Input::setCursorVisible(bool on) { st().visible = on; }

void Input::BeginFrame() {
    State& s = st();
    // Ended touches are dropped here and not in EndTouch, so the game gets to see the Ended phase
    // for the rest of that frame.
    s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                   [](const Touch& t) {
                                       return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                   }),
                    s.touches.end());
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    s.down.clear();
    s.up.clear();
    // Only the motion axes return to 0. "Horizontal" and "Vertical" keep their last value until a
    // device sets them again.
    s.axes["Mouse X"] = 0;
    s.axes["Mouse Y"] = 0;
    s.axes["Mouse ScrollWheel"] = 0;
    s.scroll = {};
}

void Input::SetKey(int code, bool down) {
    State& s = st();
    // Only a change counts, so key repeat makes no second press. A key that goes down and up
    // within one frame ends up in both down and up but not in held.
    if (down && !s.held.count(code)) {
        s.held.insert(code);
        s.down.insert(code);
    } else if (!down && s.held.count(code)) {
        s.held.erase(code);
        s.up.insert(code);
    }
}

void Input::BeginTouch(int id, Vector2 p) {
    // A finger that is already listed starts over in place, which keeps each id in the list once.
    if (Touch* t = findTouch(id)) {
        t->phase = TouchPhase::Began;
        t->deltaPosition = {};
        t->position = p;
        return;
    }
    st().touches.push_back(Touch{id, p, {}, TouchPhase::Began});
}

void Input::MoveTouch(int id, Vector2 p) {
    Touch* t = findTouch(id);
    if (!t) return BeginTouch(id, p);
    // Several moves in one frame add up: from x 100 to 104 and then to 109 leaves a delta of 9. A
    // touch that began this frame stays Began, so the game does not miss its start.
    t->deltaPosition = t->deltaPosition + (p - t->position);
    t->position = p;
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void Input::HoldTouch(int id) {
    if (Touch* t = findTouch(id); t && t->phase != TouchPhase::Began) t->phase = TouchPhase::Stationary;
}

void Input::EndTouch(int id) {
    // This replaces even a Began phase, so a tap that should be seen to begin has to end in a
    // later frame.
    if (Touch* t = findTouch(id)) t->phase = TouchPhase::Ended;
}

void Input::SetAxis(const std::string& n, float v) { st().axes[n] = v; }
void Input::AddScroll(Vector2 d) {
    st().scroll += d;
    st().axes["Mouse ScrollWheel"] += d.y;
}
void Input::SetMousePosition(Vector2 p) { st().mouse = p; }
// Also brings back the 1280 by 720 screen and a free, visible pointer.
void Input::Reset() { st() = State{}; }

}  // namespace hh
