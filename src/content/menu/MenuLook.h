// What the menu's set is dressed and scored with, made here: the skins the
// texture switchers put on the hunters' models for each theme, the theme
// tunes, the yard music and the click of the buttons.
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Math.h"

namespace hh {
class Texture2D;
}

namespace hh::content::menu {

enum class Skin { Plain, Christmas, Halloween, Nightmare };

/// A 64x64 skin over `base`: faint cloth for Plain, stripes for Christmas, a
/// checker for Halloween, dark veins for Nightmare.
std::shared_ptr<Texture2D> SkinTexture(Skin skin, Color base);
/// The menu's tune of a theme, 0 to 3.
AudioClipRef ThemeTune(int theme);
AudioClipRef YardMusic();
AudioClipRef ClickSound();

}  // namespace hh::content::menu
