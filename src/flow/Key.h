// The key-code table: one named code per key or mouse button, in the input
// layer's numbering, which is also the numbering of the key-binding file.
#pragma once

#include <span>
#include <string_view>

namespace hh::game {

struct Key {
    int None = 0;  // never assigned
    int Backspace = 8, Delete = 127, Tab = 9, Clear = 12, Return = 13, Pause = 19, Escape = 27, Space = 32;
    int Keypad0 = 256, Keypad1 = 257, Keypad2 = 258, Keypad3 = 259, Keypad4 = 260, Keypad5 = 261, Keypad6 = 262,
        Keypad7 = 263, Keypad8 = 264, Keypad9 = 265;
    int KeypadPoint = 266, KeypadSlash = 267, KeypadMultiply = 268, KeypadMinus = 269, KeypadPlus = 270,
        KeypadEnter = 271, KeypadEquals = 272;
    int UpArrow = 273, DownArrow = 274, RightArrow = 275, LeftArrow = 276;
    int F1 = 282, F2 = 283, F3 = 284, F4 = 285, F5 = 286, F6 = 287, F7 = 288, F8 = 289, F9 = 290, F10 = 291, F11 = 292,
        F12 = 293, F13 = 294, F14 = 295, F15 = 296;
    int Alpha0 = 48, Alpha1 = 49, Alpha2 = 50, Alpha3 = 51, Alpha4 = 52, Alpha5 = 53, Alpha6 = 54, Alpha7 = 55,
        Alpha8 = 56, Alpha9 = 57;
    int A = 97, B = 98, C = 99, D = 100, E = 101, F = 102, G = 103, H = 104, I = 105, J = 106, K = 107, L = 108,
        M = 109, N = 110, O = 111, P = 112, Q = 113, R = 114, S = 115, T = 116, U = 117, V = 118, W = 119, X = 120,
        Y = 121, Z = 122;
    int Tilde = 126, Numlock = 300, CapsLock = 301, ScrollLock = 302, RightShift = 303, LeftShift = 304,
        RightControl = 305, LeftControl = 306, RightAlt = 307, LeftAlt = 308;
    int leftMouse = 323, RightMouse = 324, MidMouse = 325;

    struct Entry {
        std::string_view name;
        int Key::*field;
    };
    /// Every field by name, in declaration order (94 of them).
    static std::span<const Entry> Fields();
};

}  // namespace hh::game
