/*
 * Turns a key code into a short label for display, trying the fixed names first, then letters and
 * digits, and last the name from the key table.
 */
#include "menu/KeyNames.h"

#include <map>

#include "platform/input/Input.h"

namespace hh::game {

std::string KeyLabel(int code) {
    static const std::map<int, std::string> shortNames{
        {8, "Backspace"},  {9, "Tab"},           {13, "Enter"},         {27, "Esc"},          {32, "Space"},
        {127, "Delete"},   {271, "Keypad Enter"}, {273, "Up"},           {274, "Down"},        {275, "Right"},
        {276, "Left"},     {303, "Right Shift"},  {304, "Shift"},        {305, "Right Ctrl"},  {306, "Ctrl"},
        {307, "Right Alt"}, {308, "Alt"},         {323, "Left mouse"},   {324, "Right mouse"}, {325, "Middle mouse"},
    };
    if (auto it = shortNames.find(code); it != shortNames.end()) return it->second;
    // Letter codes are the lower-case characters: 101 is 'e' and gives "E".
    if (code >= 'a' && code <= 'z') return std::string(1, char(code - 'a' + 'A'));
    if (code >= '0' && code <= '9') return std::string(1, char(code));
    const std::string name = KeyCodes::ToName(code);
    // Seven characters means "Keypad" plus one more, so "Keypad5" becomes "Keypad 5", while longer
    // names are returned unchanged.
    if (name.rfind("Keypad", 0) == 0 && name.size() == 7) return "Keypad " + name.substr(6);
    return name;
}

}  // namespace hh::game
