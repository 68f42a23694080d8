#include "content/house/HouseWiring.h"

#include <string>

#include "content/house/HouseIndex.h"
#include "flow/AudioManager.h"
#include "flow/GameControll.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "player/Soplucka_Controll.h"

namespace hh::content {

namespace {

GameObject* named(Scene& s, const char* name) {
    for (GameObject* o : s.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return nullptr;
}

GameObject* first(const HouseIndex& house, const char* list) {
    const auto& l = house.list(list);
    return l.empty() ? nullptr : l.front().get();
}

// ---- sounds ----

// A hand coming down on the low keys: a dissonant cluster that rings out through the ground floor.
AudioClipRef pianoCluster() {
    Synth::Buffer b;
    const float keys[] = {55.0f, 58.3f, 82.4f, 87.3f, 116.5f};
    for (size_t i = 0; i < std::size(keys); ++i) {
        auto k = Synth::Tone(Synth::Wave::Triangle, 2.2f, keys[i], 1);
        Synth::Mix(k, Synth::Sine(2.2f, keys[i] * 2.01f, 0.35f));
        Synth::Decay(k, 0.7f);
        Synth::Mix(b, k, 0.008f * float(i));
    }
    auto hammer = Synth::WhiteNoise(0.04f, 0.4f, 151);
    Synth::BandPass(hammer, 1500, 1.5f);
    Synth::Decay(hammer, 0.01f);
    Synth::Mix(b, hammer);
    Synth::LowPass(b, 2500);
    Synth::Normalize(b, 0.85f);
    return Synth::Clip("PlayCollider", std::move(b));
}

// The two halves of the tub's lid slamming shut: a heavy metal clang with a rattle of the hinges.
AudioClipRef tubSlam() {
    auto b = Synth::WhiteNoise(1.4f, 1, 163);
    Synth::LowPass(b, 900);
    Synth::Decay(b, 0.09f);
    for (float hz : {143.0f, 229.0f, 387.0f, 611.0f}) {
        auto ring = Synth::Sine(1.4f, hz, 0.5f);
        Synth::Decay(ring, 0.35f);
        Synth::Mix(b, ring);
    }
    auto rattle = Synth::WhiteNoise(0.25f, 0.35f, 167);
    Synth::BandPass(rattle, 2200, 3);
    Synth::Decay(rattle, 0.05f);
    Synth::Mix(b, rattle, 0.12f);
    Synth::Normalize(b, 0.9f);
    return Synth::Clip("TortyrTub", std::move(b));
}

AudioClipRef woodCreak(uint32_t seed, float pitch) {
    auto b = Synth::WhiteNoise(0.25f, 1, seed);
    Synth::LowPass(b, 500 * pitch);
    Synth::Mix(b, Synth::Sine(0.25f, 90 * pitch, 0.5f));
    Synth::Decay(b, 0.05f);
    Synth::Normalize(b, 0.6f);
    return Synth::Clip("WoodStep", std::move(b));
}

/// A source the game plays by `Play()` with no clip of its own: give it `clip` when it has none.
void giveClip(Scene& s, const char* name, const AudioClipRef& clip) {
    for (GameObject* o : s.FindAllByName(name))
        if (auto* source = o->GetComponent<AudioSource>(); source && !source->clip) source->clip = clip;
}

void wireChute(Scene& s, const HouseIndex& house) {
    auto* chute = s.FindObjectOfType<game::Soplucka_Controll>(true);
    if (!chute) return;
    if (GameObject* in = first(house, "Soplucka_Controll.StartPos")) chute->StartPos = in;
    if (GameObject* out = first(house, "Soplucka_Controll.EndPos")) chute->EndPos = out;
}

void wireController(Scene& s, game::GameControll& gc, const HouseIndex& house) {
    gc.NormalWater = house.list("GameControll.NormalWater");
    gc.SecondWater = house.list("GameControll.SecondWater");
    gc.All_Light = house.list("GameControll.All_Light");
    // The day reset closes these; a door left out of the list keeps the state it is in.
    if (house.hasList("GameControll.AllDoor")) gc.AllDoor = house.list("GameControll.AllDoor");
    gc.VovuvadReStartPos = named(s, "VovuvadReStartPos");
    gc.ItemResetPos = named(s, "ItemResetPos");
    gc.ItemResetOutWorldPos = named(s, "ItemResetOutWorldPos");
    gc.Monster = s.FindByPath("OutsideContent/Monster");
    gc.MonsterPos = named(s, "MonsterPos");
    gc.MonsterPlayerPos = named(s, "MonsterPlayerPos");
}

}  // namespace

void WireHouseToGame(Scene& s) {
    auto* house = s.findSystem<HouseIndex>();
    auto* gc = s.FindObjectOfType<game::GameControll>(true);
    if (!house || !gc) return;
    wireController(s, *gc, *house);
    wireChute(s, *house);
    if (game::AudioManager* audio = gc->AudioManager.get(); audio && audio->WoodStep.empty())
        audio->WoodStep = {woodCreak(171, 1), woodCreak(173, 1.15f), woodCreak(179, 0.85f)};
    giveClip(s, "PlayCollider", pianoCluster());
    giveClip(s, "TortyrTub", tubSlam());
}

}  // namespace hh::content
