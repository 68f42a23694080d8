/*
 * Turns an option's stored number and a language number into the label its row shows. Fixed labels
 * sit in tables with one row per value and one column per language, and pick does the bounds check
 * for them. Those lookups return pointers to string literals, which last for the whole program and
 * must not be freed. Labels put together from a prefix and a value come back as strings the caller
 * owns. Nothing here reads the settings or keeps state between calls, so the lookups can run in
 * any order.
 */
#include "menu/MenuTexts.h"

#include <cmath>

namespace hh::game::MenuTexts {

namespace {

// The tables and prefix arrays have exactly three columns, so this range and their [3] must change
// together.
bool known(int lan) { return lan >= 0 && lan <= 2; }

// N is deduced from the table, so the bound follows when a row is added. With the five rows of
// Diff, num 4 gives a label and num 5 gives null.
template <size_t N>
const char* pick(const char* const (&table)[N][3], int num, int lan) {
    // Both indexes are checked before the table is touched, because the numbers come from storage
    // and can hold anything, negative values included.
    if (num < 0 || num >= int(N) || !known(lan)) return nullptr;
    return table[num][lan];
}

}  // namespace

const char* Diff(int num, int lan) {
    static const char* const t[5][3] = {
        {"Difficulty: (Easy)", "游戏难度: (简单)", "難易度: (簡単)"},
        {"Difficulty: (Normal)", "游戏难度: (普通)", "難易度: (普通)"},
        {"Difficulty: (Hard)", "游戏难度: (困难)", "難易度: (困難)"},
        {"Difficulty: (Extreme)", "游戏难度: (极端)", "難易度: (極端)"},
        {"Difficulty: (Impossible)", "游戏难度: (不可能)", "難易度: (不可能)"},
    };
    return pick(t, num, lan);
}

const char* Dark(bool on, int lan) {
    static const char* const t[2][3] = {
        {"Darkness: (Off)", "黑暗模式: (关闭)", "暗闇: (閉じる)"},
        {"Darkness: (On)", "黑暗模式: (开启)", "暗闇: (開く)"},
    };
    // The flag can only pick row 0 or 1, so a null result here means an unknown language.
    return pick(t, on ? 1 : 0, lan);
}

// The same number means a different label in each table: with lan 0, num 0 gives "Vethra: (Bat)",
// or "Re - Vethra: (Normal)" when remake is set.
const char* Vethra(int num, bool remake, int lan) {
    static const char* const main[3][3] = {
        {"Vethra: (Bat)", "Vethra: (棒子)", "Vethra: (コウモリ)"},
        {"Vethra: (Dynimate)", "Vethra: (炸药)", "Vethra: (ダイナメイト)"},
        {"Vethra: (None)", "Vethra: (关闭)", "Vethra: (閉じる)"},
    };
    static const char* const re[3][3] = {
        {"Re - Vethra: (Normal)", "重制版: (正常)", "Re - Vethra: (普通)"},
        {"Re - Vethra: (Tomato)", "重制版Vethra：(番茄)", "Re - Vethra: (トマト)"},
        {"Re - Vethra: (None)", "重制版Vethra: (关闭)", "Re - Vethra: (閉じる)"},
    };
    return remake ? pick(re, num, lan) : pick(main, num, lan);
}

const char* Vovuvad(int num, int lan) {
    static const char* const t[3][3] = {
        {"Vovuvad: (Cane)", "Vovuvad: (拐杖)", "Vovuvad: (杖)"},
        {"Vovuvad: (ShotGun)", "Vovuvad: (猎枪)", "Vovuvad: (ショットガン)"},
        {"Vovuvad: (None)", "Vovuvad: (关闭)", "Vovuvad: (閉じる)"},
    };
    return pick(t, num, lan);
}

std::optional<std::string> ItemsPreset(int num, int lan) {
    static const char* const prefix[3] = {"ItemsPreset: ", "道具刷新点: ", "道具の位置: "};
    static const char* const order[3] = {"(Order)", "(默认)", "(デフォルト)"};
    // The numbered presets have no table rows, so pick cannot guard them. This check must come
    // before prefix and order are indexed, and its 5 is the highest preset that gets a label.
    if (num < 0 || num > 5 || !known(lan)) return std::nullopt;
    if (num == 0) return std::string(prefix[lan]) + order[lan];
    // For example num 3 with lan 0 gives "ItemsPreset: (P3)".
    return std::string(prefix[lan]) + "(P" + std::to_string(num) + ")";
}

const char* PaintingPreset(int num, int lan) {
    static const char* const t[4][3] = {
        {"PaintingPreset: (Order)", "画刷新点: (默认)", "写真の位置: (デフォルト)"},
        {"PaintingPreset: (P1)", "画刷新点: (点1)", "写真の位置: (P1)"},
        {"PaintingPreset: (P2)", "画刷新点: (点2)", "写真の位置: (P2)"},
        {"PaintingPreset: (P3)", "画刷新点: (点3)", "写真の位置: (P3)"},
    };
    return pick(t, num, lan);
}

const char* Festival(int num, int lan) {
    static const char* const t[4][3] = {
        {"Theme: (Default)", "游戏主题: (默认)", "テーマ: (デフォルト)"},
        {"Theme: (Christmas)", "游戏主题: (圣诞节)", "テーマ: (クリスマス)"},
        {"Theme: (Halloween)", "游戏主题: (万圣节)", "テーマ: (ハロウィン)"},
        {"Theme: (Nightmare)", "游戏主题: (噩梦)", "テーマ: (悪夢)"},
    };
    return pick(t, num, lan);
}

std::optional<std::string> FPS_Limited(int num, int lan) {
    static const char* const prefix[3] = {"FPS_Limited: ", "帧率限制: ", "FPS_制限: "};
    static const char* const t[7][3] = {
        {"(VSync)", "(垂直同步)", "(垂直同期)"},       {"(30fps)", "(30fps)", "(30fps)"},
        {"(60fps)", "(60fps)", "(60fps)"},             {"(90fps)", "(90fps)", "(90fps)"},
        {"(144fps)", "(144fps)", "(144fps)"},          {"(240fps)", "(240fps)", "(240fps)"},
        {"(Unlimited)", "(Unlimited)", "(Unlimited)"},
    };
    const char* value = pick(t, num, lan);
    // A value that is not null also proves that lan is 0 to 2, which makes the prefix index below
    // valid. For example num 2 with lan 0 gives "FPS_Limited: (60fps)".
    if (!value) return std::nullopt;
    return std::string(prefix[lan]) + value;
}

std::optional<std::string> FOV(float fov, int lan) {
    static const char* const prefix[3] = {"Camera FOV: ", "相机视野: ", "カメラの視野: "};
    if (!known(lan)) return std::nullopt;
    // The menu's angles are whole degrees; show them without a fraction.
    const long whole = std::lround(fov);
    // The tolerance absorbs float rounding: 59.9995 lies within 0.001 of 60 and shows as "60".
    if (std::fabs(fov - float(whole)) < 1e-3f) return std::string(prefix[lan]) + std::to_string(whole);
    std::string s = std::to_string(fov);
    // to_string writes six decimals, so 62.5 arrives as "62.500000" and is cut to "62.5". Whole
    // angles have already returned, so a digit other than zero remains after the point.
    s.erase(s.find_last_not_of('0') + 1);
    return std::string(prefix[lan]) + s;
}

const char* Quality(int num, int lan) {
    static const char* const t[5][3] = {
        {"Quality: (Very Low)", "游戏画质: (非常低)", "ゲーム画質: (非常に低い)"},
        {"Quality: (Low)", "游戏画质: (低)", "ゲーム画質: (低い)"},
        {"Quality: (Medium)", "游戏画质: (一般)", "ゲーム画質: (中)"},
        {"Quality: (High)", "游戏画质: (高)", "ゲーム画質: (高い)"},
        {"Quality: (Very High)", "游戏画质: (非常高)", "ゲーム画質: (非常に高い)"},
    };
    return pick(t, num, lan);
}

const char* Outline(int num, int lan) {
    static const char* const t[6][3] = {
        {"Outline: (None)", "物品轮廓: (无)", "物品の輪郭: (閉じる)"},
        {"Outline: (Red)", "物品轮廓: (红色)", "物品の輪郭: (赤色)"},
        {"Outline: (Yellow)", "物品轮廓: (黄色)", "物品の輪郭: (黄色)"},
        {"Outline: (Blue)", "物品轮廓: (蓝色)", "物品の輪郭: (青色)"},
        {"Outline: (Green)", "物品轮廓: (绿色)", "物品の輪郭: (緑色)"},
        {"Outline: (Random)", "物品轮廓: (随机)", "物品の輪郭: (ランダム)"},
    };
    return pick(t, num, lan);
}

// The cases follow the row order of Outline, so a new colour needs an entry in both. Channels run
// from 0 to 1. Any other number gives no colour, and the caller can keep the one it has.
std::optional<Color> OutlineColor(int num) {
    switch (num) {
    case 0: return Color(1, 1, 1, 1);
    case 1: return Color(1, 0, 0, 1);
    case 2: return Color(1, 235.0f / 255.0f, 4.0f / 255.0f, 1);
    case 3: return Color(0, 0, 1, 1);
    case 4: return Color(0, 1, 0, 1);
    case 5: return Color(1, 1, 1, 1);
    default: return std::nullopt;
    }
}

const char* Dithering(int num, int lan) {
    static const char* const t[4][3] = {
        {"Dithering: (None)", "画面抖动: (无)", "画面ディザ: (閉じる)"},
        {"Dithering: (Type 1)", "画面抖动: (类型 1)", "画面ディザ: (タイプ 1)"},
        {"Dithering: (Type 2)", "画面抖动: (类型 2)", "画面ディザ: (タイプ 2)"},
        {"Dithering: (Type 3)", "画面抖动: (类型 3)", "画面ディザ: (タイプ 3)"},
    };
    return pick(t, num, lan);
}

// The number is the row's position, not the scale itself: num 3 gives the label with 0.2.
const char* Pixelation(int num, int lan) {
    static const char* const t[5][3] = {
        {"Pixelation: (Off)", "像素化: (无)", "ピクセル化: (閉じる)"},
        {"Pixelation: (0.05)", "像素化: (0.05)", "ピクセル化: (0.05)"},
        {"Pixelation: (0.1)", "像素化: (0.1)", "ピクセル化: (0.1)"},
        {"Pixelation: (0.2)", "像素化: (0.2)", "ピクセル化: (0.2)"},
        {"Pixelation: (0.3)", "像素化: (0.3)", "ピクセル化: (0.3)"},
    };
    return pick(t, num, lan);
}

// The number serves as both value and language, so a single index is enough and known is the whole
// range check.
const char* Lan(int num) {
    static const char* const t[3] = {"Language: (English)", "语言: (中文)", "言語: (Japanese)"};
    return known(num) ? t[num] : nullptr;
}

}  // namespace hh::game::MenuTexts
