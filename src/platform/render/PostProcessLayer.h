// On a camera: applies a (shared) post-processing profile to what it draws.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/PostProcessProfile.h"

namespace hh {

class PostProcessLayer : public Component {
    HH_COMPONENT(PostProcessLayer)
public:
    std::shared_ptr<PostProcessProfile> profile;
};

}  // namespace hh
