#include "content/flow/FlowFixture.h"

#include <string>

#include "content/UiSprites.h"
#include "content/flow/FlowFixtureClips.h"
#include "content/menu/OptionPanel.h"

#include "flow/AudioManager.h"
#include "flow/FPS_Count.h"
#include "flow/GameControll.h"
#include "flow/HutingMusic.h"
#include "flow/IngameTimer.h"
#include "flow/JsonFileManeger.h"
#include "flow/KeyControll.h"
#include "flow/Tavik_Helper.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Synth.h"
#include "platform/audio/SynthCache.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraShaker.h"
#include "platform/render/Material.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/RetroStylizer.h"
#include "platform/render/TextMeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace hh::content {

namespace {

using game::GameControll;

// The same builder grows the house's "Game": where the level already holds an
// object of that name (a place, a decoration), the day cycle takes that one.
GameObject* reuseOrCreate(Scene& scene, const char* name) {
    for (GameObject* o : scene.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return scene.CreateObject(name);
}

// ---- sounds ----

// Made once and kept (see SynthCache); bump a recipe's version when its sound changes.
AudioClipRef jingle() {
    return SynthCache::Clip("DayShow", SynthCache::Recipe("jingle", 1), [] {
        Synth::Buffer b;
        const float notes[] = {196.0f, 233.1f, 185.0f, 146.8f};
        for (int i = 0; i < 4; ++i) {
            auto n = Synth::Tone(Synth::Wave::Triangle, 0.45f, notes[i], 0.6f);
            Synth::Envelope(n, {0.02f, 0.1f, 0.6f, 0.2f});
            Synth::Mix(b, n, 0.4f * float(i));
        }
        Synth::Normalize(b, 0.7f);
        return b;
    });
}

AudioClipRef drone(const std::string& name, float hz, float seconds) {
    return SynthCache::Clip(name, SynthCache::Recipe("drone", 1, {hz, seconds}), [hz, seconds] {
        auto b = Synth::Saw(seconds, hz, 0.3f);
        Synth::Mix(b, Synth::Sine(seconds, hz * 1.5f, 0.2f));
        Synth::LowPass(b, 600);
        Synth::FadeIn(b, 0.5f);
        Synth::FadeOut(b, 0.5f);
        Synth::Normalize(b, 0.5f);
        return b;
    });
}

// ---- interface ----

GameObject* uiObject(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                     Vector2 size) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, pos, size);
    return o;
}

GameObject* fullScreen(Scene& scene, const std::string& name, GameObject* parent) {
    GameObject* o = scene.CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch();
    return o;
}

Text* label(GameObject& o, const std::string& text, int size) {
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
}

GameObject* button(Scene& scene, const std::string& name, GameObject* parent, Vector2 anchor, Vector2 pos,
                   Vector2 size, const std::string& caption) {
    GameObject* b = uiObject(scene, name, parent, anchor, pos, size);
    b->AddComponent<Image>()->color = Color{0.1f, 0.1f, 0.1f, 0.75f};
    b->AddComponent<Button>();
    GameObject* text = fullScreen(scene, name + "Label", b);
    label(*text, caption, 22);
    return b;
}

struct Ui {
    GameObject* blackScreen;
    GameObject* optionButton;
    GameObject* optionPanel;
    GameObject* controls;
    GameObject* interaction;
    GameObject* bloom;
    std::vector<Ref<GameObject>> titles;
    // The fixed labels and their texts in English, Chinese and Japanese.
    std::vector<Ref<hh::Text>> labels;
    std::vector<std::string> eng, ch, jp;
};

void translated(Ui& ui, GameObject& o, const char* eng, const char* ch, const char* jp) {
    Transform* t = o.transform().Find(o.name() + "Label");
    auto* text = (t ? t->gameObject() : o).GetComponent<hh::Text>();
    if (!text) return;
    ui.labels.push_back(text);
    ui.eng.push_back(eng);
    ui.ch.push_back(ch);
    ui.jp.push_back(jp);
}

// A full-screen look (a fade, a flash): it draws over the controls but never takes their touches,
// whatever its opacity.
GameObject* overlay(Scene& scene, const std::string& name, GameObject* parent, Color color, int sprite = 0) {
    GameObject* o = fullScreen(scene, name, parent);
    auto* image = o->AddComponent<Image>();
    image->color = color;
    image->sprite = sprite;
    image->raycastTarget = false;
    return o;
}

Ui buildInterface(Scene& scene) {
    Ui ui;
    EventSystem::Ensure(scene);
    GameObject* canvasObj = scene.CreateObject("Canvas");
    canvasObj->AddComponent<Canvas>();

    // Play controls: shown once the player has control.
    ui.controls = fullScreen(scene, "InteractionUIParent", canvasObj);
    GameObject* stick = uiObject(scene, "Movement", ui.controls, {0, 0}, {180, 180}, {260, 260});
    stick->AddComponent<Image>()->color = Color{1, 1, 1, 0};
    GameObject* base = fullScreen(scene, "Joystick Base", stick);
    auto* ring = base->AddComponent<Image>();
    ring->color = Color{1, 1, 1, 0.35f};
    ring->sprite = RingSprite(scene);
    auto* knob = uiObject(scene, "Joystick Handle", base, {0.5f, 0.5f}, {0, 0}, {100, 100})->AddComponent<Image>();
    knob->color = Color{1, 1, 1, 0.3f};
    knob->sprite = DiscSprite(scene);
    stick->AddComponent<Joystick>();
    // The buttons that act on what the player looks at; climbs, beds, falls and the chute hide them together.
    ui.interaction = fullScreen(scene, "InteractionUI", ui.controls);
    GameObject* hand = uiObject(scene, "Hand", ui.interaction, {1, 0}, {-260, 220}, {130, 130});
    auto* handIcon = hand->AddComponent<Image>();
    handIcon->color = Color{1, 1, 1, 0.75f};
    handIcon->sprite = HandIcon(scene);
    hand->SetActive(false);
    ui.controls->SetActive(false);

    // Full-screen flashes lie over the controls and under the fade.
    GameObject* flashes = fullScreen(scene, "All_Bloom", fullScreen(scene, "UI", canvasObj));
    ui.bloom = overlay(scene, "Bloom", flashes, Color{0.75f, 0.02f, 0.02f, 0}, VignetteSprite(scene));
    ui.bloom->SetActive(false);

    // The black screen comes before the titles among the canvas' children, so they draw over it.
    ui.blackScreen = fullScreen(scene, "BlackScreen", canvasObj);
    GameObject* black = overlay(scene, "BlackScreen_Image", ui.blackScreen, Color::black());
    AddBlackScreenClips(*black);
    ui.blackScreen->SetActive(false);

    const char* dayCh[] = {"第一天", "第二天", "第三天", "第四天", "第五天"};
    for (int day = 1; day <= 5; ++day) {
        GameObject* t = uiObject(scene, "Day" + std::to_string(day) + "Text", canvasObj, {0.5f, 0.5f}, {0, 60},
                                 {600, 120});
        const std::string eng = "Day " + std::to_string(day), jp = std::to_string(day) + "日目";
        label(*t, eng, 64)->color = Color{0.85f, 0.1f, 0.1f, 0};
        AddDayTitleClips(*t);
        ui.titles.push_back(t);
        translated(ui, *t, eng.c_str(), dayCh[day - 1], jp.c_str());
    }

    ui.optionButton = button(scene, "Option", canvasObj, {1, 1}, {-70, -50}, {110, 60}, "II");
    ui.optionPanel = fullScreen(scene, "OptionPanel", canvasObj);
    ui.optionPanel->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    ui.optionPanel->SetActive(false);
    return ui;
}

// ---- world ----

Camera* camera(Scene& scene, const std::string& name, GameObject* parent, GameControll& gc,
               const std::shared_ptr<PostProcessProfile>& profile) {
    GameObject* o = scene.CreateObject(name, parent);
    auto* cam = o->AddComponent<Camera>();
    auto* st = o->AddComponent<RetroStylizer>();
    st->setEnabled(false);
    // Both of the player's cameras draw through the one profile the effect switches change.
    o->AddComponent<PostProcessLayer>()->profile = profile;
    gc.AllPlayerCamera.push_back(cam);
    gc.Stylizer.push_back(st);
    return cam;
}

/// A label riding on the view, at the upper left: close to the eye, so that a
/// wall the player leans on does not hide it, and drawn as world text.
TextMesh* viewLabel(Scene& scene, const std::string& name, GameObject* view, float row) {
    GameObject* o = scene.CreateObject(name, view);
    o->transform().setLocalPosition({-0.27f, 0.15f - row * 0.018f, 0.3f});
    o->transform().setLocalScale({0.0075f, 0.0075f, 0.0075f});
    auto* label = o->AddComponent<TextMesh>();
    label->anchor = TextAnchor::UpperLeft;
    label->color = Color(0.9f, 0.85f, 0.6f, 1);
    o->AddComponent<TextMeshRenderer>();
    return label;
}

}  // namespace

void BuildFlowFixture(Scene& scene) {
    GameObject* root = scene.CreateObject("GameControll");
    auto* gc = root->AddComponent<GameControll>();
    auto* helper = root->AddComponent<game::Tavik_Helper>();
    auto* audio = root->AddComponent<game::AudioManager>();
    auto* keys = root->AddComponent<game::KeyControll>();
    root->AddComponent<game::JsonFileManeger>()->KeyControll = keys;
    helper->GameControll = gc;
    helper->SetProfile = std::make_shared<PostProcessProfile>();
    gc->AudioManager = audio;
    gc->KeyControll = keys;
    audio->DayShow = jingle();

    Ui ui = buildInterface(scene);
    gc->BlackScreen = ui.blackScreen;
    gc->OptionButton = ui.optionButton;
    gc->Option = ui.optionPanel;
    gc->InteractionUIParent = ui.controls;
    gc->InteractionUI = ui.interaction;
    gc->Bloom = ui.bloom;
    gc->AllDayText = ui.titles;
    gc->Text2 = ui.labels;
    gc->All_Eng2 = ui.eng;
    gc->All_CH2 = ui.ch;
    gc->All_JP2 = ui.jp;
    // The pause panel's rows and buttons add their labels to the lists above.
    menu::BuildOptionPanel(scene, *ui.optionPanel, *gc);

    // The bed rig wakes the player; the player rig takes over when the wake-up ends.
    GameObject* bed = scene.CreateObject("PlayerOnBed");
    bed->transform().setPosition({0, 0.6f, 0});
    GameObject* bedCam = scene.CreateObject("PlayerCamInBed", bed);
    bedCam->AddComponent<Camera>();
    bedCam->AddComponent<AudioListener>();
    AddBedClips(*bedCam);
    gc->PlayerOnBed = bed;

    GameObject* player = scene.CreateObject("Player");
    player->setTag("Player");
    player->transform().setPosition({0, 1, 1.5f});
    GameObject* pivot = scene.CreateObject("RotatePivot", player);
    // The first of the player's two cameras takes the settings (view, mirror, stylizer) like the
    // second, but the player's own view covers the whole screen over it: drawing it would only
    // double the cost of every frame.
    camera(scene, "PlayerShadowCamera", pivot, *gc, helper->SetProfile)->setEnabled(false);
    Camera* own = camera(scene, "Main Camera", pivot, *gc, helper->SetProfile);
    own->gameObject().setTag("MainCamera");
    own->gameObject().AddComponent<AudioListener>();
    gc->CameraShake = pivot->AddComponent<CameraShaker>();
    gc->Player = player;
    player->SetActive(false);
    gc->PlayerResetPos = reuseOrCreate(scene, "PlayerResetPos");

    // The stopwatch and the frame counter ride on the player's view.
    GameObject* view = &own->gameObject();
    TextMesh* watch = viewLabel(scene, "IngameTimer", view, 0);
    auto* timer = watch->gameObject().AddComponent<game::IngameTimer>();
    timer->FPS = watch;
    gc->IngameTimer = timer;
    TextMesh* counter = viewLabel(scene, "FPS", view, 1);
    auto* fps = counter->gameObject().AddComponent<game::FPS_Count>();
    fps->Text = counter;
    fps->refreshTime = 1;
    gc->FPS = &counter->gameObject();

    // Sound: the jingle, the chase music and the theme music per theme.
    GameObject* jingleSpeaker = scene.CreateObject("MusicControll");
    jingleSpeaker->AddComponent<AudioSource>();
    gc->MusicControll = jingleSpeaker;
    GameObject* chase = scene.CreateObject("HutingMusic");
    auto* chaseSource = chase->AddComponent<AudioSource>();
    chaseSource->loop = true;
    chase->AddComponent<game::HutingMusic>()->Audio = chaseSource;
    gc->HutingMusic = chaseSource;
    GameObject* theme = scene.CreateObject("BGM_Holder");
    auto* themeSource = theme->AddComponent<AudioSource>();
    themeSource->loop = true;
    themeSource->volume = 0.4f;
    gc->BGM_Holder = themeSource;
    GameObject* ingame = scene.CreateObject("BGM_Ingame");
    auto* ingameSource = ingame->AddComponent<AudioSource>();
    ingameSource->loop = true;
    gc->BGM_Ingame = ingameSource;
    const char* themes[] = {"Default", "Christmas", "Halloween", "Nightmare"};
    const float roots[] = {55.0f, 65.4f, 49.0f, 41.2f};
    for (int i = 0; i < 4; ++i) {
        gc->All_HutingMusic.push_back(drone(std::string("HutingMusic_") + themes[i], roots[i] * 2, 8));
        gc->All_BGM.push_back(drone(std::string("BGM_") + themes[i], roots[i], 12));
    }
    gc->All_SkyBox = {Material::GradientSky({0.02f, 0.02f, 0.05f}, {0.1f, 0.1f, 0.14f}, {0.03f, 0.03f, 0.03f}),
                      Material::GradientSky({0.05f, 0.07f, 0.12f}, {0.6f, 0.65f, 0.75f}, {0.2f, 0.2f, 0.22f}),
                      Material::GradientSky({0.08f, 0.02f, 0.1f}, {0.5f, 0.2f, 0.05f}, {0.04f, 0.02f, 0.02f}),
                      Material::GradientSky({0.0f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}, {0.02f, 0.0f, 0.0f})};
    for (int i = 0; i < 4; ++i) gc->_Palette.push_back(StylizerPalette::Builtin(i));

    // Theme decorations and the fourth day's blood.
    gc->Christmas = reuseOrCreate(scene, "Christmas");
    gc->Halloween = reuseOrCreate(scene, "Halloween");
    GameObject* blood = reuseOrCreate(scene, "Day4Blood");
    blood->SetActive(false);
    gc->Day4Blood = blood;

    // Stand-ins for the hunters until they come with their own components.
    GameObject* enemies = scene.CreateObject("ALLEnemy");
    for (const char* name : {"Vethra", "RemakeVethra", "Vovuvad"}) {
        GameObject* h = scene.CreateObject(name, enemies);
        h->setTag(name);
        h->SetActive(false);
    }
    gc->Vethra = &enemies->transform().Find("Vethra")->gameObject();
    gc->RemakeVethra = &enemies->transform().Find("RemakeVethra")->gameObject();
    gc->Vovuvad = &enemies->transform().Find("Vovuvad")->gameObject();
    gc->ALLEnemy = enemies;
    GameObject* hear = reuseOrCreate(scene, "HearObj");
    gc->HearObj = hear;
}

}  // namespace hh::content
