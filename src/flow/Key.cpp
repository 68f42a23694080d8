/*
 * Builds the table that pairs each key name with a pointer to the matching member of Key. Callers
 * walk the span from Fields and apply an entry's pointer to a Key object to get the code, so the
 * table itself holds no numbers.
 */
#include "flow/Key.h"

#include <array>

namespace hh::game {

// The name and the member pointer come from one token, so they cannot drift apart. HH_KEY_(Tab)
// becomes Entry{"Tab", &Key::Tab}, which reads 9 on a default Key.
#define HH_KEY_(n) Key::Entry{#n, &Key::n}

std::span<const Key::Entry> Key::Fields() {
    // The list is kept by hand in the declaration order of Key: a field added there stays out of
    // the table until it is added here too. The array takes its size from the list.
    static const std::array kFields{
        HH_KEY_(None),        HH_KEY_(Backspace),    HH_KEY_(Delete),       HH_KEY_(Tab),
        HH_KEY_(Clear),       HH_KEY_(Return),       HH_KEY_(Pause),        HH_KEY_(Escape),
        HH_KEY_(Space),       HH_KEY_(Keypad0),      HH_KEY_(Keypad1),      HH_KEY_(Keypad2),
        HH_KEY_(Keypad3),     HH_KEY_(Keypad4),      HH_KEY_(Keypad5),      HH_KEY_(Keypad6),
        HH_KEY_(Keypad7),     HH_KEY_(Keypad8),      HH_KEY_(Keypad9),      HH_KEY_(KeypadPoint),
        HH_KEY_(KeypadSlash), HH_KEY_(KeypadMultiply), HH_KEY_(KeypadMinus), HH_KEY_(KeypadPlus),
        HH_KEY_(KeypadEnter), HH_KEY_(KeypadEquals), HH_KEY_(UpArrow),      HH_KEY_(DownArrow),
        HH_KEY_(RightArrow),  HH_KEY_(LeftArrow),    HH_KEY_(F1),           HH_KEY_(F2),
        HH_KEY_(F3),          HH_KEY_(F4),           HH_KEY_(F5),           HH_KEY_(F6),
        HH_KEY_(F7),          HH_KEY_(F8),           HH_KEY_(F9),           HH_KEY_(F10),
        HH_KEY_(F11),         HH_KEY_(F12),          HH_KEY_(F13),          HH_KEY_(F14),
        HH_KEY_(F15),         HH_KEY_(Alpha0),       HH_KEY_(Alpha1),       HH_KEY_(Alpha2),
        HH_KEY_(Alpha3),      HH_KEY_(Alpha4),       HH_KEY_(Alpha5),       HH_KEY_(Alpha6),
        HH_KEY_(Alpha7),      HH_KEY_(Alpha8),       HH_KEY_(Alpha9),       HH_KEY_(A),
        HH_KEY_(B),           HH_KEY_(C),            HH_KEY_(D),            HH_KEY_(E),
        HH_KEY_(F),           HH_KEY_(G),            HH_KEY_(H),            HH_KEY_(I),
        HH_KEY_(J),           HH_KEY_(K),            HH_KEY_(L),            HH_KEY_(M),
        HH_KEY_(N),           HH_KEY_(O),            HH_KEY_(P),            HH_KEY_(Q),
        HH_KEY_(R),           HH_KEY_(S),            HH_KEY_(T),            HH_KEY_(U),
        HH_KEY_(V),           HH_KEY_(W),            HH_KEY_(X),            HH_KEY_(Y),
        HH_KEY_(Z),           HH_KEY_(Tilde),        HH_KEY_(Numlock),      HH_KEY_(CapsLock),
        HH_KEY_(ScrollLock),  HH_KEY_(RightShift),   HH_KEY_(LeftShift),    HH_KEY_(RightControl),
        HH_KEY_(LeftControl), HH_KEY_(RightAlt),     HH_KEY_(LeftAlt),      HH_KEY_(leftMouse),
        HH_KEY_(RightMouse),  HH_KEY_(MidMouse),
    };
    // The span only points at the array, which must therefore be static to outlive this call.
    return kFields;
}

#undef HH_KEY_

}  // namespace hh::game
