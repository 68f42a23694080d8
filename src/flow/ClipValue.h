// Sound clips as scripts and the inspector see them: by name, read-only
// (clips are made by the content code, never from a script's value).
#pragma once

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/core/Reflection.h"

namespace hh {

template <>
struct ValueTraits<std::shared_ptr<const AudioClip>> {
    static Value to(const std::shared_ptr<const AudioClip>& c) { return c ? Value(c->name()) : Value(); }
    static bool from(const Value&, std::shared_ptr<const AudioClip>&) { return false; }
};

}  // namespace hh
