/*
 * Turns SDL keyboard, mouse and controller events into the touches, key states and axes held by
 * Input. HandleEvent passes each event to a handler; keys and controller buttons select bindings,
 * and press puts a finger where lookup_ places the bound button. A frame runs BeginFrame, then the
 * events, then EndFrame: the first ends touches whose release was put off and clears the look
 * motion, the last writes the movement axes and drives the look touch. The lists and flags of what
 * is down let a later release, or ReleaseAll, end the right touches.
 */
#include "platform/input/DesktopMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/input/Input.h"

namespace hh {

const std::vector<KeyBinding>& DesktopMapping::DefaultBindings() {
    using namespace KeyCodes;
    // Order matters where rows share a key: press stops at the first row it can touch, so E tries
    // Hand, then Gas, then Trap.
    static const std::vector<KeyBinding> table{
        {"Interaction", A + ('e' - 'a'), "Hand"},
        {"Fill", A + ('e' - 'a'), "Gas"},
        {"Fill", A + ('e' - 'a'), "Trap"},
        {"Doors", A + ('f' - 'a'), "Hand2"},
        {"DropItem", A + ('q' - 'a'), "Drop"},
        {"Crouching", A + ('c' - 'a'), "StandCrouch"},
        {"Hide", Space, "Hide"},
        {"Start", Space, "StartButton"},
        {"Option", Escape, "Option"},
        {"Restart", A + ('r' - 'a'), "Restart"},
        {"Grap", A + ('g' - 'a'), "Grap"},
        {"Shoot", Mouse0, "Shoot"},
        {"Shoot", Mouse0, "Throw"},
        {"Lighter", Mouse0, "Lighter"},
        {"Shoot", Mouse0, "Grap"},
        {"MapSize", Tab, ""},
    };
    return table;
}

const std::vector<ControllerBinding>& DesktopMapping::DefaultControllerBindings() {
    // These rows name actions, not screen buttons, so they follow whatever key table is set. The
    // right shoulder tries the Shoot rows (Shoot, Throw, Grap) before Lighter.
    static const std::vector<ControllerBinding> table{
        {SDL_CONTROLLER_BUTTON_A, "Interaction"},   {SDL_CONTROLLER_BUTTON_A, "Fill"},
        {SDL_CONTROLLER_BUTTON_B, "Hide"},          {SDL_CONTROLLER_BUTTON_B, "Start"},
        {SDL_CONTROLLER_BUTTON_X, "Doors"},         {SDL_CONTROLLER_BUTTON_Y, "Crouching"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Shoot"}, {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "Lighter"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "DropItem"}, {SDL_CONTROLLER_BUTTON_START, "Option"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "Grap"},
    };
    return table;
}

DesktopMapping::DesktopMapping() : bindings_(DefaultBindings()), controllerBindings_(DefaultControllerBindings()) {}

void DesktopMapping::SetBindings(std::vector<KeyBinding> b) {
    // Touches of the old table would point at bindings that no longer exist.
    for (const Press& p : presses_) Input::EndTouch(p.finger);
    presses_.clear();
    // heldKeys_ is kept, so a key held across the change begins no touch from the new table until
    // it is released and pressed again.
    bindings_ = std::move(b);
}

int DesktopMapping::KeyCodeFromSdl(SDL_Keycode k) {
    switch (k) {
    case SDLK_UP: return KeyCodes::UpArrow;
    case SDLK_DOWN: return KeyCodes::DownArrow;
    case SDLK_RIGHT: return KeyCodes::RightArrow;
    case SDLK_LEFT: return KeyCodes::LeftArrow;
    case SDLK_LSHIFT: return 304;
    case SDLK_RSHIFT: return 303;
    case SDLK_LCTRL: return 306;
    case SDLK_RCTRL: return 305;
    case SDLK_LALT: return 308;
    case SDLK_RALT: return 307;
    case SDLK_CAPSLOCK: return 301;
    case SDLK_NUMLOCKCLEAR: return 300;
    case SDLK_SCROLLLOCK: return 302;
    case SDLK_KP_PERIOD: return 266;
    case SDLK_KP_DIVIDE: return 267;
    case SDLK_KP_MULTIPLY: return 268;
    case SDLK_KP_MINUS: return 269;
    case SDLK_KP_PLUS: return 270;
    case SDLK_KP_ENTER: return 271;
    case SDLK_KP_EQUALS: return 272;
    case SDLK_INSERT: return 277;
    case SDLK_HOME: return 278;
    case SDLK_END: return 279;
    case SDLK_PAGEUP: return 280;
    case SDLK_PAGEDOWN: return 281;
    default: break;
    }
    // SDL numbers keypad 1 to 9 in a row with 0 after them, so 0 needs its own line. Keypad 3
    // gives 257 + 2 = 259.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return 257 + int(k - SDLK_KP_1);
    if (k == SDLK_KP_0) return 256;
    if (k >= SDLK_F1 && k <= SDLK_F12) return KeyCodes::F1 + int(k - SDLK_F1);
    // SDL's codes for F13 onwards do not follow F12 directly, hence a second range that continues
    // at F1 + 12.
    if (k >= SDLK_F13 && k <= SDLK_F15) return KeyCodes::F1 + 12 + int(k - SDLK_F13);
    if (k > 0 && k < 128) return int(k);  // the key table keeps ASCII for printable keys
    // 0 means no code; KeyDown ignores it.
    return 0;
}

std::vector<size_t> DesktopMapping::bindingsForKey(int code) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].keyCode == code) out.push_back(i);
    return out;
}

std::vector<size_t> DesktopMapping::bindingsForAction(const std::string& action) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < bindings_.size(); ++i)
        if (bindings_[i].action == action) out.push_back(i);
    return out;
}

// Begins at most one touch, for the first candidate that can take it. `source` is the key code or
// controller button number that release later uses to find the touch.
void DesktopMapping::press(int source, const std::vector<size_t>& candidates) {
    if (!lookup_) return;
    for (size_t i : candidates) {
        const KeyBinding& b = bindings_[i];
        // A row without a screen button, such as MapSize, makes no touch; its key state was
        // already set by KeyDown.
        if (b.button.empty()) continue;
        std::optional<Vector2> centre = lookup_(b.button);
        if (!centre) continue;
        int finger = kBindingFingerBase + int(i);
        // The finger number comes from the row, so one row carries one touch at a time. If a key
        // already holds it, a controller button for the same action moves on to its next
        // candidate.
        bool busy = std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
        if (busy) continue;
        Input::BeginTouch(finger, *centre);
        // Marked as begun this frame, which makes release wait for BeginFrame.
        presses_.push_back({source, finger, true, false});
        return;
    }
}

void DesktopMapping::release(int source) {
    for (auto it = presses_.begin(); it != presses_.end();) {
        // A touch already marked as ending is left for BeginFrame, even if the same source is
        // released again.
        if (it->source != source || it->ending) {
            ++it;
            continue;
        }
        if (it->began) {
            // Down and up in one frame: the game must still see the touch begin.
            it->ending = true;
            ++it;
        } else {
            Input::EndTouch(it->finger);
            it = presses_.erase(it);
        }
    }
}

void DesktopMapping::BeginFrame() {
    for (auto it = presses_.begin(); it != presses_.end();) {
        if (it->ending) {
            Input::EndTouch(it->finger);
            it = presses_.erase(it);
        } else {
            // A touch that has lasted into a new frame is no longer fresh: release may now end it
            // at once, and EndFrame holds it.
            it->began = false;
            ++it;
        }
    }
    if (pointerEnding_) {
        Input::EndTouch(kPointerFinger);
        pointerEnding_ = false;
    }
    pointerBegan_ = false;
    // Mouse motion adds up here during the frame, so without the reset EndFrame would apply old
    // motion again.
    lookDelta_ = {};
}

void DesktopMapping::KeyDown(int code) {
    // A second down for a held key is dropped; otherwise it could start a touch on the next free
    // row.
    if (code == 0 || std::find(heldKeys_.begin(), heldKeys_.end(), code) != heldKeys_.end()) return;
    heldKeys_.push_back(code);
    Input::SetKey(code, true);
    press(code, bindingsForKey(code));
}

void DesktopMapping::KeyUp(int code) {
    auto it = std::find(heldKeys_.begin(), heldKeys_.end(), code);
    // Ignores an up whose down was never taken, or which ReleaseAll has already dealt with.
    if (it == heldKeys_.end()) return;
    heldKeys_.erase(it);
    Input::SetKey(code, false);
    release(code);
}

void DesktopMapping::MouseMotion(Vector2 pos, Vector2 delta) {
    Input::SetMousePosition(pos);
    // Added to the present value, so several motions before the axis is reset all count: 3 and
    // then 4 pixels give 7 times mouseAxisScale.
    Input::SetAxis("Mouse X", Input::GetAxis("Mouse X") + delta.x * mouseAxisScale);
    Input::SetAxis("Mouse Y", Input::GetAxis("Mouse Y") + delta.y * mouseAxisScale);
    if (Input::pointerSteersView()) {
        // Real motion lifts the block that ReleaseAll placed on the resting look touch.
        lookHeldBack_ = false;
        lookDelta_ += delta * lookPixelScale;
    } else if (pointerDown_) {
        Input::MoveTouch(kPointerFinger, pos);
    }
}

void DesktopMapping::MouseButton(int button, bool down, Vector2 pos) {
    int code = KeyCodes::Mouse0 + std::clamp(button, 0, 2);
    if (down) {
        Input::SetMousePosition(pos);
        if (button == 0 && !Input::pointerSteersView()) {
            // With a free pointer the left button touches the spot under it. The key is recorded
            // here and not through KeyDown, which would also press the screen button bound to
            // Mouse0.
            if (std::find(heldKeys_.begin(), heldKeys_.end(), code) == heldKeys_.end()) heldKeys_.push_back(code);
            Input::SetKey(code, true);
            Input::BeginTouch(kPointerFinger, pos);
            pointerDown_ = pointerBegan_ = true;
        } else {
            KeyDown(code);
        }
        return;
    }
    // Tests pointerDown_, not the current pointer mode, so a click begun with a free pointer still
    // ends if the pointer starts steering the view before the button comes up.
    if (pointerDown_ && button == 0) {
        pointerDown_ = false;
        if (pointerBegan_) {
            // Down and up came in the same frame, so BeginFrame ends the touch in the next one.
            pointerEnding_ = true;
        } else {
            Input::EndTouch(kPointerFinger);
        }
    }
    // Runs in both modes: it clears the key, and ends the bound button's touch if KeyDown had
    // begun one.
    KeyUp(code);
}

void DesktopMapping::Wheel(Vector2 d) { Input::AddScroll(d); }

void DesktopMapping::ControllerAxis(int axis, float value) {
    float v = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    // The cap of 0.95 keeps the divisor 1 - dz above zero.
    float dz = std::clamp(stickDeadZone, 0.0f, 0.95f);
    // Rescales what lies beyond the dead zone so that the value grows from 0 without a jump. With
    // a zone of 0.2, an input of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5, and 1 stays 1.
    v = std::fabs(v) < dz ? 0.0f : (v - std::copysign(dz, v)) / (1 - dz);
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: leftStick_.x = v; break;
    case SDL_CONTROLLER_AXIS_LEFTY: leftStick_.y = -v; break;  // the controller counts down as positive
    case SDL_CONTROLLER_AXIS_RIGHTX: rightStick_.x = v; break;
    case SDL_CONTROLLER_AXIS_RIGHTY: rightStick_.y = -v; break;
    default: break;
    }
}

void DesktopMapping::ControllerButton(int button, bool down) {
    // The buttons also read as keys, so screens without on-screen buttons (the menus) can use them.
    if (button >= 0 && button < 32) Input::SetKey(KeyCodes::JoystickButton0 + button, down);
    // A separate source for each button, so its release ends only the touches it began.
    int source = kControllerSource - button;
    if (!down) return release(source);
    std::vector<size_t> candidates;
    for (const auto& cb : controllerBindings_)
        if (cb.button == button)
            for (size_t i : bindingsForAction(cb.action)) candidates.push_back(i);
    press(source, candidates);
}

// Called when the window loses focus, since the matching up events may then go elsewhere. Touches
// end at once, without the one-frame delay; an up that still arrives finds nothing to release.
void DesktopMapping::ReleaseAll() {
    for (int code : heldKeys_) Input::SetKey(code, false);
    heldKeys_.clear();
    for (const Press& p : presses_) Input::EndTouch(p.finger);
    presses_.clear();
    // A pointer touch waiting for BeginFrame is still open although pointerDown_ is already false,
    // so both flags count.
    if (pointerDown_ || pointerEnding_) Input::EndTouch(kPointerFinger);
    pointerDown_ = pointerBegan_ = pointerEnding_ = false;
    if (lookActive_) Input::EndTouch(kLookFinger);
    lookActive_ = false;
    lookHeldBack_ = true;  // until the mouse moves again
    leftStick_ = rightStick_ = lookDelta_ = {};
    Input::SetAxis("Horizontal", 0);
    Input::SetAxis("Vertical", 0);
}

void DesktopMapping::EndFrame(float dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // Touches begun this frame stay in their first phase, and those marked as ending are left to
    // BeginFrame.
    for (const Press& p : presses_)
        if (!p.began && !p.ending) Input::HoldTouch(p.finger);

    auto held = [&](int a, int b) {
        return std::find(heldKeys_.begin(), heldKeys_.end(), a) != heldKeys_.end() ||
               std::find(heldKeys_.begin(), heldKeys_.end(), b) != heldKeys_.end();
    };
    using namespace KeyCodes;
    // Opposite keys cancel out, and keys and stick add up: D with the stick at 0.5 makes 1.5,
    // clamped to 1 below.
    float h = float(held(A + ('d' - 'a'), RightArrow)) - float(held(A, LeftArrow)) + leftStick_.x;
    float v = float(held(A + ('w' - 'a'), UpArrow)) - float(held(A + ('s' - 'a'), DownArrow)) + leftStick_.y;
    Input::SetAxis("Horizontal", std::clamp(h, -1.0f, 1.0f));
    Input::SetAxis("Vertical", std::clamp(v, -1.0f, 1.0f));

    bool stick = rightStick_.x != 0 || rightStick_.y != 0;
    // Mouse motion is already a distance, while the stick is a speed and needs dt: full tilt at
    // 600 over 0.02 s adds 12.
    Vector2 delta = lookDelta_ + rightStick_ * (stickLookSpeed * dt);
    const float ax = std::isfinite(lookAxisScale.x) ? lookAxisScale.x : 1;
    const float ay = std::isfinite(lookAxisScale.y) ? lookAxisScale.y : 1;
    delta = {delta.x * ax, delta.y * ay};
    // With neither a steering pointer nor a tilted stick, the look touch ends at once.
    if (!Input::pointerSteersView() && !stick) {
        if (lookActive_) Input::EndTouch(kLookFinger);
        lookActive_ = false;
        return;
    }
    Vector2 screen = Input::screenSize();
    if (delta.x == 0 && delta.y == 0) {
        // With the pointer locked the look touch stays down, still: the game's
        // interaction rays only run while a touch is on the screen.
        if (Input::pointerSteersView()) {
            if (!lookActive_ && !lookHeldBack_) {
                lookPos_ = {screen.x * std::clamp(lookAnchor.x, 0.51f, 1.0f),
                            screen.y * std::clamp(lookAnchor.y, 0.0f, 1.0f)};
                Input::BeginTouch(kLookFinger, lookPos_);
                lookActive_ = true;
            }
            return;
        }
        // Reached with a free pointer and a tilted stick whose motion came out as zero, for
        // example when dt or the look scale is 0. The touch survives until the idle time adds up
        // to lookIdleEnd.
        if (lookActive_ && (lookIdle_ += dt) >= lookIdleEnd) {
            Input::EndTouch(kLookFinger);
            lookActive_ = false;
        }
        return;
    }
    lookIdle_ = 0;
    if (!lookActive_) {
        // The lower bound of 0.51 keeps the start in the right half of the screen; at 0.5 or less
        // the range test below would end the touch on a small move.
        lookPos_ = {screen.x * std::clamp(lookAnchor.x, 0.51f, 1.0f), screen.y * std::clamp(lookAnchor.y, 0.0f, 1.0f)};
        Input::BeginTouch(kLookFinger, lookPos_);
        lookActive_ = true;
        // This frame's motion only opens the touch at the anchor and is not applied; movement
        // starts with the next frame.
        return;
    }
    Vector2 next = lookPos_ + delta;
    // The touch may run past the screen edges, so a long turn is not cut short there. On a 1000 by
    // 500 screen, x may be above 500 and up to 1500, y from -500 to 1000.
    if (next.x <= screen.x * 0.5f || next.x > screen.x * 1.5f || next.y < -screen.y || next.y > screen.y * 2) {
        // Far off its start: end it, and the next motion begins a fresh one at the anchor.
        Input::EndTouch(kLookFinger);
        lookActive_ = false;
        return;
    }
    Input::MoveTouch(kLookFinger, next);
    lookPos_ = next;
}

void DesktopMapping::noteDevice(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEWHEEL: Input::SetLastDevice(InputDevice::KeyboardMouse); break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
        // A touch screen also sends mouse events, marked as coming from touch.
        Input::SetLastDevice((e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) == SDL_TOUCH_MOUSEID
                                 ? InputDevice::Touch
                                 : InputDevice::KeyboardMouse);
        break;
    case SDL_FINGERDOWN: Input::SetLastDevice(InputDevice::Touch); break;
    case SDL_CONTROLLERBUTTONDOWN: Input::SetLastDevice(InputDevice::Controller); break;
    case SDL_CONTROLLERAXISMOTION:
        // The raw range reaches 32767, so about half tilt is needed; slight drift of a resting
        // stick does not change the device.
        if (std::abs(e.caxis.value) > 16000) Input::SetLastDevice(InputDevice::Controller);
        break;
    default: break;
    }
}

Vector2 DesktopMapping::toPixels(int x, int y) const {
    // SDL counts y downwards from the top, while positions here count up from the bottom. With a
    // height of 1080 and a scale of 2, y 100 becomes 1080 - 200 = 880.
    return {float(x) * pointScale_.x, Input::screenSize().y - float(y) * pointScale_.y};
}

// Returns whether the event was used here. Finger events only update the last device and return
// false.
bool DesktopMapping::HandleEvent(const SDL_Event& e) {
    noteDevice(e);
    switch (e.type) {
    case SDL_KEYDOWN:
        // Repeats sent by the system while a key is held are not new presses.
        if (!e.key.repeat) KeyDown(KeyCodeFromSdl(e.key.keysym.sym));
        return true;
    case SDL_KEYUP:
        KeyUp(KeyCodeFromSdl(e.key.keysym.sym));
        return true;
    case SDL_MOUSEMOTION:
        MouseMotion(toPixels(e.motion.x, e.motion.y),
                    {float(e.motion.xrel) * pointScale_.x, -float(e.motion.yrel) * pointScale_.y});
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                : e.button.button == SDL_BUTTON_MIDDLE                                       ? 2
                                                                                             : -1;
        // Other mouse buttons count as handled but do nothing.
        if (b >= 0) MouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toPixels(e.button.x, e.button.y));
        return true;
    }
    case SDL_MOUSEWHEEL: {
        // SDL reports reversed values for a flipped wheel; the sign turns them back.
        float s = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        Wheel({float(e.wheel.x) * s, float(e.wheel.y) * s});
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        // The lowest raw value, -32768, lands just below -1 and is clamped in ControllerAxis.
        ControllerAxis(e.caxis.axis, float(e.caxis.value) / 32767.0f);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        ControllerButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
        return e.window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    default:
        return false;
    }
}

}  // namespace hh
