/*
 * Names the object after its item at start. The built-in table is asked first and ItemsManager
 * second; if neither yields a name, the object keeps the one it has.
 */
#include "player/ItemNum.h"

#include "platform/core/Scene.h"
#include "platform/store/SettingsStore.h"
#include "player/ItemsID.h"
#include "player/ItemsManager.h"

namespace hh::game {

HH_REFLECT(ItemNum) {
    HH_FIELD(ItemID);
}

std::string ItemNum::OutsideSlotName(int id, int lan) {
    static const char* const names[3][3] = {
        {"Lighter", "打火机", "ライター"},
        {"Grappling Gun", "绳索枪", "ロープガン"},
        {"Helicopter Manual", "直升机手册", "ヘリコプターマニュアル"},
    };
    const int row = id == kLighterItem ? 0 : id == kGrapGunItem ? 1 : id == kHelicopterManualItem ? 2 : -1;
    // Keeps the index inside the table: an id outside the three gives row -1, and a `lan` of 3
    // would read past a row. Both return "", which sends `Start` to ItemsManager.
    if (row < 0 || lan < 0 || lan > 2) return "";
    return names[row][lan];
}

void ItemNum::Start() {
    const int lan = Settings::GetInt("Lan");
    std::string name = OutsideSlotName(ItemID, lan);
    if (name.empty()) {
        GameObject* holder = scene().Find("GameControll");
        const auto* items = holder ? holder->GetComponent<ItemsManager>() : nullptr;
        if (items) name = items->DisplayName(ItemID, lan);
    }
    if (!name.empty()) gameObject().setName(name);
}

}  // namespace hh::game
