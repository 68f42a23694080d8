/*
 * Turns the start of audio clips into short text lines on a label. While the component is enabled,
 * a listener registered with AudioSource hands started sounds to Heard, which looks up a caption
 * by clip name, adds a direction for a spatial sound and stores the line with its expiry time.
 * Update then drops expired lines and joins the rest into the label's text. The two meet only in
 * `lines_`, which is kept oldest first.
 */
#include "menu/SoundCaptions.h"

#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/ReflectionRef.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Text.h"

namespace hh::game {

HH_REFLECT(SoundCaptions) {
    HH_FIELD(ShowFor);
    HH_FIELD(MaxLines);
    HH_FIELD(Label);
    HH_FIELD(HideWhile);
}

namespace {

// `text` is indexed by the language number 0 to 2, in the same order as the rows of the word and
// punctuation tables below.
struct Caption {
    const char* prefix;  // clip names starting with it
    const char* text[3];
};

// The first matching prefix wins, so "SkeletonAttract" has to stand before "Skeleton"; the other
// way round, the curse would be captioned as rattling bones.
const Caption kCaptions[] = {
    {"VethraStep", {"Footsteps", "脚步声", "足音"}},
    {"VovuvadStep", {"Heavy footsteps", "沉重的脚步声", "重い足音"}},
    {"VethraSounds", {"Vethra hums", "Vethra在哼歌", "Vethraの鼻歌"}},
    {"PianoSounds", {"Piano", "钢琴声", "ピアノの音"}},
    {"GetCaught", {"Caught!", "被抓住了！", "捕まった！"}},
    {"PlayerGetHit", {"You are hit", "你被打中了", "殴られた"}},
    {"DoorCreak", {"A door creaks", "门吱呀作响", "ドアがきしむ"}},
    {"DoorThud", {"A door shuts", "门关上了", "ドアが閉まる"}},
    {"DoorRattle", {"A door rattles", "有人在摇门", "ドアを揺らす音"}},
    {"DoorLatch", {"A latch clicks", "门闩咔哒一响", "掛け金の音"}},
    {"TomatoHit", {"Splat", "啪的一声", "ベチャッ"}},
    {"HutingMusic", {"Chase music", "追逐音乐", "追跡の音楽"}},
    {"DayShow", {"A new day", "新的一天", "新しい一日"}},
    {"BabyBite", {"A baby bites", "婴儿咬人了", "赤ん坊が噛みつく"}},
    {"BabySounds", {"A baby babbles", "婴儿咿呀作声", "赤ん坊の声"}},
    {"BabyStep", {"Little hands patter", "小手啪嗒作响", "小さな手の音"}},
    {"EatSounds", {"Chewing", "咀嚼声", "噛む音"}},
    {"SkeletonAttract", {"A curse whooshes", "诅咒呼啸而来", "呪いの音"}},
    {"Skeleton", {"Bones rattle", "骨头咔咔作响", "骨の鳴る音"}},
    {"SantaStep", {"Little bells patter", "铃铛叮当的脚步声", "鈴の足音"}},
    {"SantaSounds", {"Sleigh bells and a cackle", "铃声和怪笑", "鈴と笑い声"}},
};

// Where picks the words by column number, so the column order must be the same in each language.
const char* const kWords[3][6] = {
    {"ahead", "behind", "left", "right", "above", "below"},
    {"前方", "后方", "左侧", "右侧", "上方", "下方"},
    {"前", "後ろ", "左", "右", "上", "下"},
};
const char* const kJoin[3] = {", ", "，", "・"};
const char* const kOpen[3] = {" (", "（", "（"};
const char* const kClose[3] = {")", "）", "）"};

}  // namespace

std::optional<std::string> SoundCaptions::CaptionFor(const std::string& clipName, int lan) {
    if (lan < 0 || lan > 2) return std::nullopt;
    for (const Caption& c : kCaptions)
        if (clipName.rfind(c.prefix, 0) == 0) return std::string(c.text[lan]);
    return std::nullopt;
}

std::string SoundCaptions::Where(Vector3 d, int lan) {
    if (lan < 0 || lan > 2 || !std::isfinite(d.x) || !std::isfinite(d.z)) return {};
    std::vector<const char*> parts;
    const float flat = std::sqrt(d.x * d.x + d.z * d.z);
    // Within 0.5 of the listener on the horizontal plane no compass word is given, so a sound
    // straight overhead reads just "above".
    if (flat > 0.5f) {
        // Eight sectors: ahead or behind within 67.5 degrees of the axis, left or right within 67.5 of theirs.
        const float a = std::atan2(d.x, d.z) * 180.0f / 3.14159265f;
        // The angle is 0 straight ahead and grows to the right, and the ranges overlap to form the
        // diagonals. An offset of x 1, z 1 gives 45 degrees, which passes both the ahead and the
        // right test: "ahead, right". An offset of x 1, z 0 gives 90 and reads "right" alone.
        if (std::fabs(a) < 67.5f) parts.push_back(kWords[lan][0]);
        if (std::fabs(a) > 112.5f) parts.push_back(kWords[lan][1]);
        if (a < -22.5f && a > -157.5f) parts.push_back(kWords[lan][2]);
        if (a > 22.5f && a < 157.5f) parts.push_back(kWords[lan][3]);
    }
    if (d.y > 2.5f) parts.push_back(kWords[lan][4]);
    if (d.y < -2.5f) parts.push_back(kWords[lan][5]);
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? kJoin[lan] : "") + std::string(parts[i]);
    return out;
}

void SoundCaptions::OnEnable() {
    // The callback keeps a Ref and tests it before use instead of relying on a bare `this`.
    Ref<SoundCaptions> self(this);
    AudioSource::SetStartListener([self](const AudioSource& source, const AudioClip& clip) {
        if (self) self->Heard(source, clip);
    });
}

void SoundCaptions::OnDisable() {
    AudioSource::SetStartListener(nullptr);
    lines_.clear();
}

void SoundCaptions::Heard(const AudioSource& source, const AudioClip& clip) {
    if (Settings::GetInt("Captions") != 1) return;
    const int lan = Settings::GetInt("Lan");
    auto caption = CaptionFor(clip.name(), lan);
    if (!caption) return;
    std::string text = *caption;
    // A sound with no spatial blend has no place in the world, so its caption stays without a
    // direction.
    if (source.spatialBlend > 0)
        if (auto* ears = scene().FindObjectOfType<AudioListener>()) {
            const Transform& t = ears->transform();
            // Turning the world offset into the listener's axes makes the words follow the way the
            // player faces.
            const Vector3 local = t.InverseTransformDirection(source.transform().position() - t.position());
            const std::string where = Where(local, lan);
            if (!where.empty()) text += kOpen[lan] + where + kClose[lan];
        }
    const double until = Time::realtimeSinceStartup() + ShowFor;
    // A sound that repeats (steps) moves its line on instead of filling the box.
    std::erase_if(lines_, [&](const Line& l) { return l.what == *caption; });
    // The erase above compares the caption without its direction, so "Footsteps (left)" gives way
    // to "Footsteps (behind)". Appending keeps the newest line last, and the loop below drops from
    // the front; at least one line survives even when MaxLines is 0 or less.
    lines_.push_back({*caption, text, until});
    while (int(lines_.size()) > std::max(1, MaxLines)) lines_.erase(lines_.begin());
}

std::vector<std::string> SoundCaptions::Lines() const {
    std::vector<std::string> out;
    for (const Line& l : lines_) out.push_back(l.text);
    return out;
}

void SoundCaptions::Update() {
    const double now = Time::realtimeSinceStartup();
    // Expiry runs before the label and cover checks, so lines go on ageing while they are hidden.
    std::erase_if(lines_, [now](const Line& l) { return l.until <= now; });
    if (Settings::GetInt("Captions") != 1) lines_.clear();
    hh::Text* label = Label.get();
    if (!label) return;
    std::string text;
    // With no cover set the lines show; under an active cover the text becomes empty but `lines_`
    // is kept.
    const GameObject* cover = HideWhile.get();
    if (!cover || !cover->activeInHierarchy())
        for (const Line& l : lines_) text += (text.empty() ? "" : "\n") + l.text;
    const int lan = Settings::GetInt("Lan");
    // The label is written only when its text differs; a language outside 0 to 2 keeps the label's
    // present font.
    if (text != label->text) label->Set(lan >= 0 && lan <= 2 ? lan : label->font, text);
}

}  // namespace hh::game
