// A decoration or a hunter's hand item that shows only in its theme.
//
// In the menu (`MainMenu`) it follows the menu's theme every frame; in the
// game and the end scene it reads "Snow" once when it starts. A Christmas
// decoration shows at theme 1, a Halloween one at 2. A hunter's hand item
// shows only while that hunter is the normal variant: the normal item (bat,
// cane) in every theme but Halloween, the witch's broom only at Halloween.
// Showing means its own mesh renderer draws.
#pragma once

#include "platform/core/Component.h"

namespace hh {
class MeshRenderer;
}

namespace hh::game {

class MenuControll;

class ThemeObj : public Component {
    HH_COMPONENT(ThemeObj)
public:
    bool MainMenu = false;
    bool Halloween = false;
    bool Christmas = false;
    /// A hand item of the main hunter / of Vovuvad.
    bool IsWitch_Broom_Vethra = false;
    bool IsWitch_Broom_Vovuvad = false;
    /// The hunter's normal item rather than the broom.
    bool IsNormal_Vethra = false;
    bool IsNormal_Vovuvad = false;
    /// Its own mesh renderer, found when it starts.
    Ref<hh::MeshRenderer> Obj;
    Ref<hh::game::MenuControll> MenuControll;

    void Start() override;
    void Update() override;

    /// 1 when an object of these flags shows at theme `t`, 0 when it hides, -1 when its flags name no rule.
    static int ShownAt(const ThemeObj& o, int t);

private:
    void apply(int t);
};

}  // namespace hh::game
