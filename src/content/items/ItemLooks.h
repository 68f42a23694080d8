// What each item looks like and sounds like: a few primitives per item (a
// padlock's body and shackle, a key's bow, shaft and bit, the shotgun's barrel
// and stock), built with the item's origin at the bottom of its shape so it
// rests where it is put, the box that catches the player's ray and the
// material its landing sounds of.
//
// Kept apart from the clips: the renderer's headers and the clip player's
// both name a WrapMode.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Core.h"

namespace hh::content {

/// What an item lands on the floor with.
enum class ItemMaterial { Metal, Wood, Glass, Soft, Can };

struct ItemLook {
    /// The template's name: world copies carry it until their item takes its display name.
    std::string templateName;
    /// The display names in English, Chinese and Japanese.
    std::string english, chinese, japanese;
    /// The solid box around the item (its bottom at the origin). [Units: m]
    Vector3 box;
    ItemMaterial material = ItemMaterial::Metal;
    /// Size in the hand relative to the world. [Limit: > 0]
    float handScale = 1;
};

/// The look of item `id` (ItemsID 0 to 26, or -8, -9, -10); null for any other.
const ItemLook* LookOf(int id);

/// Adds the item's shape under `parent` (visual children only, no colliders).
void AddItemModel(GameObject& parent, int id);

/// A shotgun shell, as the range's dispenser gives it out and a supply box holds it.
void AddShellModel(GameObject& parent);
/// The supply box of the seeded placement. [Units: m, its size]
Vector3 AddSupplyBoxModel(GameObject& parent);
/// The lighter's flame, as a child "Flame" of `lighter`.
GameObject* AddFlameModel(GameObject& lighter);

/// The landing sound of a material.
AudioClipRef LandingSound(ItemMaterial material);
/// An item landing in snow ("SnowDrop"): the Christmas theme's yard.
AudioClipRef SnowLanding();

}  // namespace hh::content
