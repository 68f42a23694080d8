/*
 * Looks up effects by name and answers whether any is on. SetActive and IsActive both go through
 * Find, so they accept the same spellings and treat an unknown name as a quiet false. The pointer
 * Find returns is into this profile and lasts only as long as it does.
 */
#include "platform/render/PostProcessProfile.h"

#include <cctype>

namespace hh {

PostEffect* PostProcessProfile::Find(const std::string& nameIn) {
    std::string n;
    // Spaces, underscores and case are ignored, so "Motion Blur" and "motion_blur" both become
    // "motionblur". Table names must be in that reduced form to match. The cast is needed because
    // std::tolower is undefined for negative chars.
    for (char c : nameIn)
        if (c != ' ' && c != '_') n += char(std::tolower(static_cast<unsigned char>(c)));
    struct Entry {
        const char* name;
        PostEffect PostProcessProfile::*effect;
    };
    static const Entry table[] = {
        {"grain", &PostProcessProfile::grain},
        {"sharpen", &PostProcessProfile::sharpen},
        {"colorgrading", &PostProcessProfile::colorGrading},
        {"ambientocclusion", &PostProcessProfile::ambientOcclusion},
        {"bloom", &PostProcessProfile::bloom},
        {"motionblur", &PostProcessProfile::motionBlur},
        {"posterize", &PostProcessProfile::posterize},
        {"edgedetection", &PostProcessProfile::edgeDetection},
        {"doublevision", &PostProcessProfile::doubleVision},
        {"colorsplit", &PostProcessProfile::colorSplit},
        {"colorize", &PostProcessProfile::colorize},
        {"radialblur", &PostProcessProfile::radialBlur},
    };
    for (const auto& e : table)
        if (n == e.name) return &(this->*(e.effect));
    return nullptr;
}

bool PostProcessProfile::SetActive(const std::string& name, bool on) {
    PostEffect* e = Find(name);
    if (e) e->active = on;
    return e != nullptr;
}

bool PostProcessProfile::IsActive(const std::string& name) {
    PostEffect* e = Find(name);
    return e && e->active;
}

bool PostProcessProfile::anyActive() const {
    // A new effect has to be added here as well as to the table in Find.
    for (const PostEffect* e : {&grain, &sharpen, &colorGrading, &ambientOcclusion, &bloom, &motionBlur, &posterize,
                                &edgeDetection, &doubleVision, &colorSplit, &colorize, &radialBlur})
        if (e->active) return true;
    return false;
}

}  // namespace hh
