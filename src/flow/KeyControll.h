// The game scene's key bindings, one key code per on-screen control. The
// desktop mapping taps the control of a binding when its key is pressed; the
// game itself consults only `MapSize` (held, the mouse wheel zooms the minimap).
//
// The scene gives the initial bindings; a key-binding file with `CustomKey`
// set replaces all of them but `Grap` when the scene starts (JsonFileManeger).
#pragma once

#include "flow/Key.h"
#include "platform/core/Component.h"

namespace hh::game {

class KeyControll : public Component {
    HH_COMPONENT(KeyControll)
public:
    /// The key-code table the bindings are written in.
    Key Keys;
    // Key codes (the numbering of `Key`); the defaults suit a keyboard and mouse.
    int Grap = 103;         // G
    int Restart = 114;      // R
    int Option = 27;        // Escape
    int Shoot = 323;        // left mouse button
    int MapSize = 306;      // left control
    int DropItem = 113;     // Q
    int Crouching = 99;     // C
    int Interaction = 101;  // E
    int Hide = 102;         // F
    int Start = 13;         // Return
    int Lighter = 108;      // L
};

}  // namespace hh::game
