// Captions for sounds: while "Captions" is 1, a short line names each sound
// the player should know about and, for a sound in the world, where it comes
// from as the player faces ("Footsteps (behind, left)"). A line stays three
// seconds of real time; the newest lines show at the bottom, at most three,
// and a sound heard again (steps) moves its one line on.
// The player's own footsteps and the interface's clicks get no caption.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace hh {
class AudioClip;
class AudioSource;
class Text;
}  // namespace hh

namespace hh::game {

class SoundCaptions : public Component {
    HH_COMPONENT(SoundCaptions)
public:
    /// How long a line stays. [Units: s, real time]
    float ShowFor = 3;
    int MaxLines = 3;
    /// The caption label.
    Ref<hh::Text> Label;
    /// While this (the pause panel) shows, the lines wait under it instead of covering it.
    Ref<GameObject> HideWhile;

    /// What a clip is called in a caption, in language `lan`; nullopt for a clip without one.
    static std::optional<std::string> CaptionFor(const std::string& clipName, int lan);
    /// Where a sound at `local` (the listener's axes: x right, y up, z ahead) comes from, in words.
    static std::string Where(Vector3 local, int lan);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    /// A sound started: adds its line (when captions are on and the sound has a caption).
    void Heard(const AudioSource& source, const AudioClip& clip);
    /// The lines shown now, oldest first.
    std::vector<std::string> Lines() const;

private:
    struct Line {
        std::string what;  // the caption without where it comes from
        std::string text;
        double until;
    };
    std::vector<Line> lines_;
};

}  // namespace hh::game
