/*
 * Assembles the menu scene and the small closing scene from code. The menu builder first makes the
 * camera, canvas and a disabled controller, then builds the pages and overlays through one shared
 * row context, which collects translated labels and option rows as a side effect. Those lists are
 * copied into the controller only once the last overlay exists. Props, lights and models are
 * looked up by name, so the 3D set has to be in the scene beforehand; a name that is not found
 * mostly leaves a null reference or skips that step.
 */
#include "content/menu/MenuScene.h"

#include "content/menu/MenuLook.h"
#include "content/menu/MenuPages.h"
#include "content/menuset/SetPieces.h"
#include "flow/BGM_Holder.h"
#include "flow/FPS_Count.h"
#include "flow/Tavik_Helper.h"
#include "menu/ChangerNightmareTexture.h"
#include "menu/CheckUpdate.h"
#include "menu/MenuControll.h"
#include "menu/MenuFocus.h"
#include "menu/ThemeObj.h"
#include "platform/anim/Animation.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessLayer.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/RetroStylizer.h"
#include "platform/render/TextMeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextMesh.h"

namespace hh::content {

using namespace menu;

namespace {

// Several objects can share a name, and one waiting to be destroyed can still turn up in the
// search, so the first live one wins. Returns null when there is none; callers must expect that.
GameObject* named(Scene& s, const char* name) {
    for (GameObject* o : s.FindAllByName(name))
        if (!o->destroyPending()) return o;
    return nullptr;
}

/// A plain camera, unless the scene's set already brought one.
GameObject* camera(Scene& s, Color background) {
    // A camera tagged by the set keeps its own position and clear settings, and `background` is
    // then ignored. It gains a listener only if it has none, so a second one is never added to it.
    if (GameObject* existing = s.FindWithTag("MainCamera")) {
        if (!existing->GetComponent<AudioListener>()) existing->AddComponent<AudioListener>();
        return existing;
    }
    GameObject* cam = s.CreateObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 1.6f, -6});
    auto* c = cam->AddComponent<Camera>();
    c->clearFlags = CameraClearFlags::SolidColor;
    c->backgroundColor = background;
    cam->AddComponent<AudioListener>();
    return cam;
}

// Makes the canvas and, beside it at the scene root, the event system. Each call creates a new
// pair, so call it once per scene.
GameObject* canvas(Scene& s) {
    GameObject* c = s.CreateObject("Canvas");
    c->AddComponent<RectTransform>()->Stretch();
    c->AddComponent<Canvas>();
    s.CreateObject("EventSystem")->AddComponent<EventSystem>();
    return c;
}

/// The page-change flash: black in 0.05 s, held while the pages swap, gone by 0.4 s.
GameObject* blackScreen(Scene& s, GameObject* ui) {
    GameObject* o = FullScreen(s, "BlackScreen", ui);
    auto* img = o->AddComponent<Image>();
    img->color = Color{0, 0, 0, 0};
    // The image stays active at zero alpha between flashes; as a raycast target it would cover the
    // pages and take their clicks.
    img->raycastTarget = false;
    auto clip = std::make_shared<AnimationClip>("PageChange", 0.4f);
    // Full black lasts from 0.05 to 0.2 s, which gives the swap a hidden window of 0.15 s; the
    // remaining 0.2 s is the fade back.
    clip->alpha("", {{0, 0}, {0.05f, 1}, {0.2f, 1}, {0.4f, 0}});
    auto* a = o->AddComponent<Animation>();
    // Without this the flash would run as soon as the scene loads. The clip waits for whoever
    // holds the returned object to play it.
    a->playAutomatically = false;
    a->AddClip(clip);
    return o;
}

GameObject* loadScreen(RowContext& c, GameObject* ui) {
    GameObject* o = FullScreen(c.scene, "LoadScreen", ui);
    o->AddComponent<Image>()->color = Color{0, 0, 0, 1};
    FixedLabel(c, "LoadingText", o, {0.5f, 0.5f}, {0, 0}, {600, 80}, {"Loading...", "加载中…", "読み込み中…"}, 36);
    // Hiding the parent hides the label too. The label is already in the label set by now, so its
    // translations are recorded even though it is not visible.
    o->SetActive(false);
    return o;
}

// The handles the version check needs. Both messages are children of `screen`, so hiding the
// screen hides them whatever their own state.
struct Gate {
    GameObject* screen;
    GameObject* checking;
    GameObject* outdated;
};

// The two messages share one anchor and would overlap if both were shown, so the screen starts
// with the checking text visible and the outdated text hidden.
Gate gateScreen(RowContext& c, GameObject* ui) {
    GameObject* o = FullScreen(c.scene, "VersionControll", ui);
    o->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
    Text* checking = FixedLabel(c, "Checking", o, {0.5f, 0.2f}, {0, 0}, {900, 50},
                                {"Checking the version...", "正在检查版本…", "バージョンを確認中…"}, 24);
    Text* outdated = FixedLabel(c, "YouVersionIsLow", o, {0.5f, 0.2f}, {0, 0}, {1100, 50},
                                {"This copy is out of date: a newer version is out.", "此版本已过时，新版本已经发布。",
                                 "このバージョンは古くなっています。新しいバージョンが出ています。"},
                                26);
    // Has to follow FixedLabel, which gives its text the common label colour.
    outdated->color = Color{0.9f, 0.2f, 0.15f, 1};
    outdated->gameObject().SetActive(false);
    return {o, &checking->gameObject(), &outdated->gameObject()};
}

/// A texture switcher on a model part, wearing the skin of each theme over `base`.
void dressForThemes(GameObject* part, Color base, game::Tavik_Helper* helper, game::MenuControll* menu) {
    // A missing part, or one without a mesh renderer, is left as it is.
    auto* r = part ? part->GetComponent<MeshRenderer>() : nullptr;
    if (!r) return;
    auto m = r->material();
    // `base` already goes into the generated textures, so the material's own colour is reset to
    // white; keeping a tint there would colour the skin twice.
    m->setColor(Color::white());
    m->setMainTexture(SkinTexture(Skin::Plain, base));
    // The switcher receives the three themed textures, while the plain one is put on the material
    // directly and is what the part wears at first.
    auto* sw = part->AddComponent<game::ChangerNightmareTexture>();
    sw->isMenu = true;
    sw->CustomSkin = true;
    sw->Renderer = r;
    sw->MeshRenderer = r;
    sw->Tavik_Helper = helper;
    sw->MenuControll = menu;
    sw->Christmas = SkinTexture(Skin::Christmas, base);
    sw->Halloween = SkinTexture(Skin::Halloween, base);
    sw->NightMare = SkinTexture(Skin::Nightmare, base);
}

// Dresses the parts named "Body" and "Head" independently: a model with just one of them still
// gets that one dressed, and a missing model is skipped.
void dressModel(Scene& s, const char* model, Color base, game::Tavik_Helper* helper, game::MenuControll* menu) {
    GameObject* root = named(s, model);
    if (!root) return;
    for (const char* part : {"Body", "Head"})
        if (Transform* t = root->transform().Find(part)) dressForThemes(&t->gameObject(), base, helper, menu);
}

// Accepts null so that callers can pass a lookup result straight in and test only the returned
// component. The caller sets the flags that say which theme the object belongs to.
game::ThemeObj* themeObj(GameObject* o) {
    if (!o) return nullptr;
    auto* t = o->AddComponent<game::ThemeObj>();
    t->MainMenu = true;
    return t;
}

/// The hunters' hand items follow the theme: the bat and the cane give way to witch's brooms at Halloween.
void themeTheHandItems(Scene& s) {
    using sets::Piece;
    using sets::Shape;
    // The ordinary item carries both flags, the broom flag and the normal flag. The broom made
    // below carries the broom flag alone, and that difference tells the two apart.
    if (auto* t = themeObj(named(s, "VethraBat"))) t->IsWitch_Broom_Vethra = t->IsNormal_Vethra = true;
    if (auto* t = themeObj(named(s, "VovuvadCane"))) t->IsWitch_Broom_Vovuvad = t->IsNormal_Vovuvad = true;
    const Color broom(0.35f, 0.22f, 0.1f);
    // The broom hangs under the weapon holder at its origin, so it is made only when the holder
    // exists.
    if (GameObject* w = named(s, "VethraWeapon"))
        if (auto* t = themeObj(Piece(s, "VethraBroom", w, {0, 0, 0}, {0.06f, 1.2f, 0.06f}, broom, Shape::Cylinder, false)))
            t->IsWitch_Broom_Vethra = true;
    if (GameObject* w = named(s, "VovuvadWeapon"))
        if (auto* t = themeObj(Piece(s, "VovuvadBroom", w, {0, 0, 0}, {0.06f, 1.2f, 0.06f}, broom, Shape::Cylinder, false)))
            t->IsWitch_Broom_Vovuvad = true;
    // Small decorations by the front door, besides the theme's own sets.
    if (auto* t = themeObj(Piece(s, "DoorWreath", named(s, "MenuSet"), {0, 2.5f, -0.15f}, {0.6f, 0.6f, 0.1f},
                                 Color(0.1f, 0.4f, 0.1f), Shape::Sphere, false)))
        t->Christmas = true;
    if (auto* t = themeObj(Piece(s, "DoorPumpkin", named(s, "MenuSet"), {1.4f, 0.2f, -0.8f}, {0.45f, 0.4f, 0.45f},
                                 Color(0.85f, 0.45f, 0.05f), Shape::Sphere, false)))
        t->Halloween = true;
}

// Nulls are kept on purpose: each object stays at its position in the list, so with the first one
// missing the second is still at index 1.
std::vector<Ref<GameObject>> refs(std::initializer_list<GameObject*> objects) {
    std::vector<Ref<GameObject>> out;
    for (GameObject* o : objects) out.push_back(o);
    return out;
}

// Gives the controller its scene objects by name. The names must match those the set uses; a
// mismatch raises no error here and just leaves a null reference.
void wireSet(Scene& s, game::MenuControll& m) {
    m.Water = refs({named(s, "Water"), named(s, "Water2")});
    m.RemakeVethra = named(s, "RemakeVethra");
    m.VethraParent = named(s, "VethraParent");
    m.VovuvadParent = named(s, "VovuvadParent");
    m.VethraWeapon = refs({named(s, "VethraBat"), named(s, "VethraDynamite")});
    m.VovuvadWeapon = refs({named(s, "VovuvadCane"), named(s, "VovuvadShotgun")});
    m.Rat = named(s, "Rat");
    m.LighterLight = named(s, "LighterLight");
    m.Christmas = named(s, "Christmas");
    m.Halloween = named(s, "Halloween");
    m.CameraMoveHolder = named(s, "CameraMoveHolder");
    m.CameraPos = refs({named(s, "CameraPos0"), named(s, "CameraPos1")});
    m.BackYard_BGM = named(s, "BackYard_BGM");
    // One source plays the theme tune at the music volume the player chose.
    if (GameObject* music = named(s, "BGM_InMenu")) {
        m.BGM_InMenu = music->GetComponent<AudioSource>();
        m.BGM_Holder = m.BGM_InMenu;
    }
    // Mind the two uses of one name: `m.BGM_Holder` above is an audio source, while
    // game::BGM_Holder here is a component put on the yard's object and pointed at the yard's own
    // source.
    if (GameObject* yard = named(s, "BackYard_BGM")) {
        auto* source = yard->GetComponent<AudioSource>();
        if (source) source->clip = YardMusic();
        auto* fade = yard->AddComponent<game::BGM_Holder>();
        fade->Audio = source;
        fade->CustomVolume = true;
    }
    // The yard station looks past the pages, so the hunters stand right of the page's panel, under a lamp.
    if (GameObject* yard = named(s, "CameraPos1")) {
        // Replaces the placement the set gave this station. The values are local, so they shift
        // with the station's parent.
        yard->transform().setLocalPosition({-6, 1.9f, 14.5f});
        yard->transform().setLocalEulerAngles({6, 0, 0});
    }
    if (GameObject* set = named(s, "MenuSet")) {
        GameObject* lamp = sets::Point(s, "YardLamp", set, {0, 4, 17});
        auto* l = lamp->AddComponent<Light>();
        l->color = Color(0.75f, 0.8f, 1.0f);
        l->intensity = 1.4f;
        l->range = 12;
    }
    // A light that came with the set keeps its own colour and range; these values apply only when
    // there is none.
    if (GameObject* light = named(s, "LighterLight"))
        if (!light->GetComponent<Light>()) {
            auto* l = light->AddComponent<Light>();
            l->color = Color(1.0f, 0.7f, 0.35f);
            l->intensity = 1.5f;
            l->range = 9;
        }
    // The sky list is assigned whole, but the tunes and palettes below are appended. Running this
    // function twice on one controller would keep four skies and add four more of each of the
    // others.
    m.All_SkyBox = {Material::GradientSky({0.02f, 0.03f, 0.06f}, {0.10f, 0.11f, 0.14f}, {0.03f, 0.03f, 0.03f}),
                    Material::GradientSky({0.05f, 0.07f, 0.12f}, {0.55f, 0.6f, 0.7f}, {0.2f, 0.2f, 0.22f}),
                    Material::GradientSky({0.08f, 0.02f, 0.1f}, {0.5f, 0.2f, 0.05f}, {0.04f, 0.02f, 0.02f}),
                    Material::GradientSky({0.0f, 0.0f, 0.0f}, {0.22f, 0.0f, 0.0f}, {0.02f, 0.0f, 0.0f})};
    for (int i = 0; i < 4; ++i) m.All_BGM.push_back(ThemeTune(i));
    for (int i = 0; i < 4; ++i) m._palette.push_back(StylizerPalette::Builtin(i));
}

/// The menu camera takes the stylizer and the shared effects; the frame counter floats before it.
void wireCamera(Scene& s, GameObject* cam, game::MenuControll& m, const std::shared_ptr<PostProcessProfile>& profile) {
    m.Cam = cam;
    auto* stylizer = cam->AddComponent<RetroStylizer>();
    // Starts switched off; the controller holds the reference through which it can be turned on.
    stylizer->setEnabled(false);
    m.Stylizer = stylizer;
    // This is the same profile object the helper holds, not a copy, so a change made through the
    // helper reaches this camera.
    cam->AddComponent<PostProcessLayer>()->profile = profile;
    // Being a child of the camera, the counter keeps its place in the view when the camera moves
    // between stations.
    GameObject* fps = s.CreateObject("FPS", cam);
    fps->transform().setLocalPosition({1.45f, 0.8f, 1.5f});
    fps->transform().setLocalScale({0.045f, 0.045f, 0.045f});
    auto* label = fps->AddComponent<TextMesh>();
    // Anchored at its upper right, the text grows to the left, so a longer number does not push
    // past the edge of the view.
    label->anchor = TextAnchor::UpperRight;
    label->color = Color(0.9f, 0.85f, 0.6f, 1);
    fps->AddComponent<TextMeshRenderer>();
    auto* counter = fps->AddComponent<game::FPS_Count>();
    counter->Text = label;
    counter->refreshTime = 1;
    fps->SetActive(false);
    m.FPS = fps;
}

}  // namespace

// The order matters in two places: pages and overlays come before the label and row lists are
// copied, and the camera is settled before it is wired.
void BuildMenuScene(Scene& s) {
    GameObject* cam = camera(s, Color(0.04f, 0.04f, 0.06f));
    GameObject* ui = canvas(s);

    GameObject* controller = s.CreateObject("GameControll");
    auto* menu = controller->AddComponent<game::MenuControll>();
    // Its references are still empty at this point and are filled in further down.
    menu->setEnabled(false);  // the version gate lets it start
    auto* helper = controller->AddComponent<game::Tavik_Helper>();
    auto profile = std::make_shared<PostProcessProfile>();
    helper->SetProfile = profile;
    auto* click = controller->AddComponent<AudioSource>();
    click->clip = ClickSound();

    // Both collections are locals that the context refers to, so they must live until the last
    // builder that uses the context has run.
    LabelSet labels;
    std::vector<Ref<game::OptionUI>> rows;
    // The null is the game controller: rows built with this context belong to the menu, and bind()
    // marks them so because `menu` is set.
    RowContext c{s, labels, menu, nullptr, click, &rows};
    MenuPages pages = BuildMenuPages(c, ui);
    // Later siblings draw over earlier ones, so the flash covers the pages, the loading screen
    // covers the flash, and the version gate lies on top of all.
    GameObject* flash = blackScreen(s, ui);
    GameObject* loading = loadScreen(c, ui);
    Gate gate = gateScreen(c, ui);

    auto* check = controller->AddComponent<game::CheckUpdate>();
    check->nowVer = game::CheckUpdate::BuildNumber(Application::version());
    check->VersionControll = gate.screen;
    check->Checking = gate.checking;
    check->YouVersionIsLow = gate.outdated;
    check->MainButton = pages.mainButtons;

    menu->AllPage = pages.pages;
    menu->BlackScreen = flash;
    menu->LoadScreen = loading;
    menu->AllDiffText = pages.diffTexts;
    menu->DitheringNote = pages.ditheringNote;
    menu->StylizerSetting = pages.stylizerSetting;
    menu->SeedSysten = pages.seedSystem;
    menu->ItemPreset = pages.itemPreset;
    menu->DitheringSlider = pages.dithering;
    menu->VethraSlider = pages.vethra;
    menu->VovuvadSlider = pages.vovuvad;
    menu->Darkness = pages.darkness;
    menu->RatToggle = pages.rat;
    menu->ExtraLock = pages.extraLock;
    // From here on the controller has its own copies. A row or label built through the context
    // after this point would be missing from them and would not follow a language change.
    menu->All_Slider = rows;
    // The four lists are parallel: entry i of each language list is the text for label i.
    menu->Text = labels.labels;
    menu->All_Eng = labels.en;
    menu->All_CH = labels.ch;
    menu->All_JP = labels.jp;
    wireSet(s, *menu);
    wireCamera(s, cam, *menu, profile);

    // Each model passes its own base colour, so the same theme skins come out in a different shade
    // for each.
    dressModel(s, "VethraModel", Color(0.5f, 0.45f, 0.4f), helper, menu);
    dressModel(s, "VovuvadModel", Color(0.35f, 0.38f, 0.3f), helper, menu);
    dressModel(s, "RemakeVethraModel", Color(0.6f, 0.3f, 0.3f), helper, menu);
    themeTheHandItems(s);

    ui->AddComponent<game::MenuFocus>();
}

// The line is added with AddLabel instead of FixedLabel, so it is in no label set and stays as
// written here.
void BuildEndScene(Scene& s) {
    camera(s, Color(0.02f, 0.02f, 0.03f));
    GameObject* ui = canvas(s);
    GameObject* o = UiObject(s, "EndText", ui, {0.5f, 0.5f}, {0, 0}, {900, 120});
    AddLabel(*o, "You got out.", 56);
}

}  // namespace hh::content
