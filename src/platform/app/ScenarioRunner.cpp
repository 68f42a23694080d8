/*
 * Runs a JSON scenario against a live engine and reports the outcome as text and an exit status.
 * The text is parsed, a fresh clock, input state and in-memory settings store are set up, the
 * starting scene is loaded, and the steps then run in order. Steps that take time go through one
 * frame function, which hands its input to the engine's input hook for that frame. Conditions are
 * read afresh from the scene, a setting or a probe, then compared and counted. A failed check lets
 * the run go on and gives status 1, while a script mistake is thrown and ends it with status 2.
 */
#include "platform/app/ScenarioRunner.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "platform/app/ScenarioInput.h"
#include "platform/app/ScenarioScript.h"
#include "platform/app/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/GlobalValues.h"
#include "platform/core/Probe.h"
#include "platform/input/Input.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"

namespace hh {

using namespace scenario;

namespace {

// Callbacks that let steps reach things the runner does not know itself. They belong to the
// process and not to one runner, so a later runner finds those already set. An empty look, eye,
// locate or screenshot slot is tested for where it is used.
struct Hooks {
    ScenarioRunner::LookHook look;
    ScenarioRunner::EyeHook eye;
    ScenarioRunner::ButtonLocator locate;
    ScenarioRunner::ScreenshotHook screenshot;
    std::vector<ScenarioRunner::TeleportHook> teleport;
};
// The function-local static is built on first use, so a hook can be registered from another file's
// static initialisation whatever the order of those files.
Hooks& hooks() {
    static Hooks h;
    return h;
}

std::string shortNumber(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

/// How many frames one step may run, and the highest finger number a script may use.
constexpr long long kMaxStepFrames = INT32_MAX;
constexpr int kMaxFinger = 31;

// Any other top-level member ends the run, so a misspelled "steps" or "seed" is not passed over.
// "description" is accepted for the reader of the script and has no effect on the run.
const std::set<std::string> kTopLevel{"name", "settings", "seed", "dt", "scene", "steps", "description", "files"};
// The subjects text, clip and played are answered by registered probes; the others are read
// directly by the runner.
const std::set<std::string> kSubjects{"field", "object", "setting", "text", "clip", "played", "scene"};
const std::set<std::string> kTests{"eq", "ne", "lt", "le", "gt", "ge", "near"};
const std::set<std::string> kProps{"exists", "active", "name",     "tag",    "layer",
                                   "position", "rotation", "forward", "count"};
const std::set<std::string> kInputVerbs{"tap", "hold", "drag", "slide", "stick", "key", "wheel"};

// Each verb and the extra members it may carry.
const std::map<std::string, std::set<std::string>> kVerbs{
    {"advance", {}},
    {"frames", {}},
    {"tap", {"finger"}},
    {"hold", {"for", "finger"}},
    {"drag", {"frames", "from", "finger"}},
    {"slide", {"from", "frames", "finger"}},
    {"stick", {"for"}},
    {"key", {"for"}},
    {"wheel", {"frames"}},
    {"together", {}},
    {"teleport", {"to", "offset"}},
    {"face", {}},
    {"look", {}},
    {"set", {}},
    {"setting", {}},
    {"call", {"args"}},
    {"load", {}},
    {"log", {}},
    {"screenshot", {}},
    {"expect", {}},
    {"until", {"within"}},
};

/// The streaming-assets files a script brings: written into a folder of its own that
/// stands in for the streaming-assets folder during the run, removed afterwards.
class ScriptFiles {
public:
    // Copying is ruled out because the destructor deletes the folder: a second owner would remove
    // it under the first.
    ScriptFiles() = default;
    ScriptFiles(const ScriptFiles&) = delete;
    ScriptFiles& operator=(const ScriptFiles&) = delete;
    ~ScriptFiles() {
        // An empty folder name means that nothing was set up, so there is nothing to undo.
        // Otherwise the old path is put back before the folder goes, so the streaming-assets path
        // does not point at a deleted folder. The removal takes an error code because a destructor
        // must not throw.
        if (folder_.empty()) return;
        StreamingAssets::SetPath(previous_);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }

    // Names are checked in a first pass, before anything is created, so a bad name leaves nothing
    // on disk. The path is switched last, once the files are in place; an error halfway leaves the
    // old path in use and the destructor clears up.
    void Supply(const json& files) {
        if (!files.is_object()) throw ScriptError{"files must be an object of name: content"};
        for (auto& [name, content] : files.items()) checkName(name);
        // Must be stored before the folder is made: from then on the destructor restores this
        // value, also when a later line throws.
        previous_ = StreamingAssets::Path();
        makeFolder();
        copyShippedFiles();
        for (auto& [name, content] : files.items()) {
            std::string body;
            if (content.is_string())
                body = content.get<std::string>();
            else if (content.is_object() || content.is_array())
                body = content.dump(2);
            else
                throw ScriptError{"file \"" + name + "\" must be a text, an object or a list"};
            std::string error;
            if (!Files::WriteAllText(folder_ + "/" + name, body, &error))
                throw ScriptError{"cannot supply file \"" + name + "\": " + error};
        }
        StreamingAssets::SetPath(folder_);
    }

private:
    // The length of 3 is given because the set of refused characters ends in a zero byte, which a
    // plain C string would drop. A zero byte inside a name would cut the path short when it
    // reaches the file system.
    static void checkName(const std::string& name) {
        // A plain file name: the folder is the script's, and nothing may land outside it.
        if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
            throw ScriptError{"file name \"" + name + "\" must be a plain name in the streaming-assets folder"};
    }
    void makeFolder() {
        const char* tmp = std::getenv("TMPDIR");
        // mkdtemp replaces the six X characters in this buffer with a unique ending, hence the
        // writable string. The member is set only after it succeeds, so the destructor does not
        // try to delete a folder that was never made.
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/hushhouse-script-XXXXXX";
        if (!mkdtemp(pattern.data())) throw ScriptError{"cannot make a folder for the script's files in " + pattern};
        folder_ = pattern;
    }
    // The files the game ships stay readable; the script's own replace those of the same name.
    void copyShippedFiles() {
        // A folder that cannot be opened gives an empty loop, and a file that fails to copy is
        // passed over, so neither stops the script. Subfolders are not copied.
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(previous_, ec)) {
            if (!e.is_regular_file(ec)) continue;
            std::filesystem::copy_file(e.path(), std::filesystem::path(folder_) / e.path().filename(), ec);
        }
    }

    std::string folder_, previous_;
};

}  // namespace

// Setting one of these four hooks replaces the one before it, while teleport hooks add up and run
// in the order they were added.
void ScenarioRunner::SetLookHook(LookHook h) { hooks().look = std::move(h); }
void ScenarioRunner::SetEyeHook(EyeHook h) { hooks().eye = std::move(h); }
void ScenarioRunner::SetButtonLocator(ButtonLocator l) { hooks().locate = std::move(l); }
void ScenarioRunner::SetScreenshotHook(ScreenshotHook h) { hooks().screenshot = std::move(h); }
void ScenarioRunner::AddTeleportHook(TeleportHook h) { hooks().teleport.push_back(std::move(h)); }

// The state of one run: the counters, the frame length and the input waiting for the next frame.
// RunText makes a new one for each script, so counts and the frame budget do not carry over.
struct ScenarioRunner::Impl {
    Engine& engine;
    std::ostream& out;
    // Largest number of frames for the whole script; 0 means no limit.
    uint64_t budget;
    float dt = 1.0f / 60.0f;
    int passed = 0, failed = 0;
    uint64_t framesRun = 0;
    // Input injected into the coming frame.
    std::function<void()> frameInput;

    Impl(Engine& e, std::ostream& o, uint64_t frameBudget) : engine(e), out(o), budget(frameBudget) {}

    // Fetched again at each use, since a load step or the game itself can change the active scene
    // between two steps.
    Scene& scene() {
        Scene* s = engine.activeScene();
        if (!s) throw ScriptError{"no scene is loaded"};
        return *s;
    }

    // ---- frames and input ----

    void frame(std::function<void()> input = {}) {
        // The test comes before the frame runs: a budget of 100 allows exactly 100 frames and
        // throws when the 101st is asked for.
        if (budget && framesRun >= budget)
            throw ScriptError{"the script runs past its budget of " + std::to_string(budget) + " frames"};
        ++framesRun;
        // The input is only parked here. The hook that RunText installs calls it from inside the
        // engine's frame, after Input::BeginFrame, and clearing it afterwards keeps the next plain
        // frame from replaying it.
        frameInput = std::move(input);
        engine.Frame(dt);
        frameInput = {};
    }
    // The lambda holds the plan by reference, which works because each frame has finished before
    // the call returns.
    void play(const InputPlan& plan) {
        for (int64_t i = 0; i < plan.length; ++i) frame([&plan, i] { plan.inject(i); });
    }

    /// Frames in `s` seconds of frame time, at least `least`.
    long long framesIn(double s, const std::string& what, long long least = 1) const {
        // Rounds to the nearest whole frame, which also absorbs the error of a float frame length:
        // 0.5 s at 1/60 comes to a hair under 30 and gives 30. A time of 0.001 s rounds to 0 and
        // is lifted to the least count. The limit is tested on the double, before the cast, where
        // a value too large would be undefined.
        const double n = std::round(s / dt);
        if (!(n <= double(kMaxStepFrames)))
            throw ScriptError{what + " of " + shortNumber(s) + " s is more than " + std::to_string(kMaxStepFrames) +
                              " frames"};
        return std::max(least, (long long)n);
    }
    // The fallback is returned as it is, so callers must pass one that already meets the least
    // count.
    long long framesOf(const json& step, const char* member, long long fallback, long long least = 1) const {
        if (!step.contains(member)) return fallback;
        return integer(step[member], member, least, kMaxStepFrames);
    }
    static int finger(const json& step, int fallback) {
        return step.contains("finger") ? int(integer(step["finger"], "finger", 0, kMaxFinger)) : fallback;
    }

    // A missing locator and an unknown name raise different errors, but both end the run with
    // status 2.
    Vector2 buttonCentre(const std::string& name) {
        if (!hooks().locate) throw NotAvailable{"tapping interface objects is not available yet"};
        auto p = hooks().locate(name);
        if (!p) throw ScriptError{"there is no active interface object \"" + name + "\" to touch"};
        return *p;
    }
    /// A button's name or screen coordinates [x, y] in pixels from the bottom-left corner.
    Vector2 point(const json& j, const std::string& what) {
        if (j.is_string()) return buttonCentre(j.get<std::string>());
        // Coordinates run from 0 up to but not including the size: on a 1280 wide screen, 1279 is
        // accepted and 1280 refused. A place found by name has already returned above and skips
        // this test.
        Vector2 p = vec2(j, what);
        Vector2 screen = Input::screenSize();
        if (p.x < 0 || p.y < 0 || p.x >= screen.x || p.y >= screen.y)
            throw ScriptError{what + " " + dump(j) + " is off the screen (" + std::to_string(int(screen.x)) + " x " +
                              std::to_string(int(screen.y)) + ")"};
        return p;
    }

    // The default fingers differ so that a tap, a slide and a drag can share one together step
    // without naming fingers. Tap and hold both default to finger 0, so joining those two needs an
    // explicit finger on one of them.
    static constexpr int kTapFinger = 0;
    static constexpr int kSlideFinger = 3;
    static constexpr int kDragFinger = 7;

    // Turns one input step into a plan without running a frame. Named buttons are located here,
    // once, so a button that moves while the plan plays is not followed. The verb must be one of
    // the input verbs, since whatever reaches the end is taken for a wheel.
    InputPlan inputPlan(const std::string& verb, const json& step) {
        const json& arg = step[verb];
        if (verb == "tap") return TapPlan(point(arg, "tap"), finger(step, kTapFinger));
        if (verb == "hold")
            return HoldPlan(point(arg, "hold"), finger(step, kTapFinger), framesIn(secondsOf(step, "for", 1.0), "hold"));
        if (verb == "drag") {
            Vector2 screen = Input::screenSize();
            // Without a start point the drag begins in the right half of the screen, halfway up:
            // (960, 360) on 1280 x 720.
            Vector2 from = step.contains("from") ? point(step["from"], "from") : Vector2{screen.x * 0.75f, screen.y * 0.5f};
            return DragPlan(from, vec2(arg, "drag"), framesOf(step, "frames", 1), finger(step, kDragFinger));
        }
        if (verb == "slide") {
            if (!step.contains("from")) throw ScriptError{"slide needs \"from\": where the finger comes down"};
            // At least 2 frames are asked for, because a single step would jump straight to the
            // far end without a position at the point to be crossed.
            return SlidePlan(point(step["from"], "from"), point(arg, "slide"), framesOf(step, "frames", 10, 2),
                             finger(step, kSlideFinger), Input::screenSize());
        }
        if (verb == "stick") return StickPlan(vec2(arg, "stick"), framesIn(secondsOf(step, "for", 1.0), "stick"));
        if (verb == "key") {
            int code = KeyCodes::FromName(text(arg, "key"));
            if (code < 0) throw ScriptError{"there is no key named \"" + arg.get<std::string>() + "\""};
            // The default time is one frame length, which comes out as one frame held and one to
            // release.
            return KeyPlan(code, framesIn(secondsOf(step, "for", dt), "key"));
        }
        // wheel: a vertical turn, or [x, y]
        Vector2 turn = arg.is_array() ? vec2(arg, "wheel") : Vector2{0, number(arg, "wheel")};
        return WheelPlan(turn, framesOf(step, "frames", 1));
    }

    InputPlan together(const json& list) {
        if (!list.is_array() || list.empty()) throw ScriptError{"together needs a list of input steps"};
        std::vector<InputPlan> plans;
        // The whole list is checked and planned before a frame runs, so a mistake in the last
        // entry does not leave the earlier ones half played. A together inside a together is
        // refused, as it is not an input verb.
        for (const json& s : list) {
            std::string verb = verbOf(s);
            if (!kInputVerbs.count(verb))
                throw ScriptError{"together runs input steps (tap, hold, drag, slide, stick, key, wheel), not " + verb};
            plans.push_back(inputPlan(verb, s));
        }
        InputPlan merged;
        int shared = -1;
        if (!MergePlans(std::move(plans), merged, shared))
            throw ScriptError{"two steps of one together use finger " + std::to_string(shared)};
        return merged;
    }

    // ---- objects and fields ----

    /// What a step names: the object, and the component when it was named by type.
    struct Named {
        GameObject* object = nullptr;
        Component* component = nullptr;
    };

    // Looks a text up in a fixed order: a slash makes it a path and nothing else is tried; then an
    // active object of that name, then an inactive one, and last a component type. An object named
    // like a type therefore hides the type. Objects waiting to be destroyed are skipped in the
    // name searches, and no match gives two null pointers.
    Named find(const std::string& what) {
        Scene& s = scene();
        if (what.find('/') != std::string::npos) return {s.FindByPath(what)};
        const auto& all = s.FindAllByName(what);
        for (GameObject* o : all)
            if (!o->destroyPending() && o->activeInHierarchy()) return {o};
        for (GameObject* o : all)
            if (!o->destroyPending()) return {o};
        if (TypeRegistry::Find(what))
            if (Component* c = s.FindComponentByType(what)) return {&c->gameObject(), c};
        return {};
    }
    GameObject* findObject(const std::string& what) { return find(what).object; }
    GameObject& object(const std::string& what) {
        GameObject* o = findObject(what);
        if (!o) throw ScriptError{"there is no object \"" + what + "\""};
        return *o;
    }
    /// A reference to what the text names, for a field or argument that holds one.
    Value reference(const std::string& what) {
        Named n = find(what);
        if (!n.object) throw ScriptError{"there is no object \"" + what + "\""};
        // A text that matched a type gives a handle to the component, any other match a handle to
        // the object.
        return RefValue{n.component ? n.component->handle() : n.object->handle()};
    }
    /// A script value for something of that kind: texts name objects where an object goes.
    Value valueFor(const json& j, ValueKind kind, const std::string& what) {
        // The kind of the receiving field or parameter decides what a text means: for an object
        // kind it is looked up in the scene, otherwise it stays a text. Lists of objects go entry
        // by entry through the same rule.
        if (kind == ValueKind::Object && j.is_string()) return reference(j.get<std::string>());
        if (kind == ValueKind::ObjectList && j.is_array()) {
            ValueList l;
            for (const json& e : j) l.push_back(valueFor(e, ValueKind::Object, what));
            return l;
        }
        return toValue(j, what);
    }

    /// A field of a component or an engine-wide value, with the accessors after it (".y", "[3]").
    struct Target {
        // Either the global is set, or the component and field together; the methods below rely on
        // that. The pointers are meant for use within one step and are looked up again for each
        // read, so a frame in between cannot leave them pointing at a destroyed component.
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        const GlobalValues::Entry* global = nullptr;
        std::vector<std::string> rest;

        Value read() const { return global ? global->get() : field->get(*component); }
        bool readOnly() const { return global ? !global->set : field->readOnly; }
        // A global counts as plain, so a text written to one is not looked up as an object name.
        ValueKind kind() const { return field ? field->kind : ValueKind::Plain; }
        bool write(const Value& v) const { return global ? global->set(v) : field->set(*component, v); }
    };

    struct MemberPath {
        std::string objectSpec, typeName, member;
    };
    static MemberPath memberPath(const std::string& what) {
        // Splits at the first colon and then at the first dot after it.
        // "Hall/Door:Lock.bolts[2].y" gives the object "Hall/Door", the type "Lock" and the member
        // "bolts[2].y"; accessors stay in the member for target() to take apart. Without a colon
        // the object part is empty.
        MemberPath m;
        std::string path = what;
        if (size_t colon = what.find(':'); colon != std::string::npos) {
            m.objectSpec = what.substr(0, colon);
            path = what.substr(colon + 1);
        }
        size_t dot = path.find('.');
        if (dot == std::string::npos) throw ScriptError{"\"" + what + "\" must read Type.Member"};
        m.typeName = path.substr(0, dot);
        m.member = path.substr(dot + 1);
        return m;
    }

    Component& component(const MemberPath& m) {
        // The type is checked first so that a misspelled type gets its own message and is not
        // reported as absent from the scene.
        if (!TypeRegistry::Find(m.typeName)) throw ScriptError{"there is no component type \"" + m.typeName + "\""};
        Component* c = m.objectSpec.empty() ? scene().FindComponentByType(m.typeName)
                                            : object(m.objectSpec).GetComponentByTypeName(m.typeName);
        if (!c)
            throw ScriptError{"no " + m.typeName + (m.objectSpec.empty() ? "" : " on \"" + m.objectSpec + "\"") +
                              " in scene \"" + scene().name() + "\""};
        return *c;
    }

    Target target(const std::string& what) {
        MemberPath m = memberPath(what);
        // Split "Array[3].y" into the field and its accessors.
        size_t cut = m.member.find_first_of(".[");
        std::string fieldName = m.member.substr(0, cut);
        Target t;
        // Each turn takes one accessor off the member. For "bolts[2].y" the cut starts at 5, which
        // gives the field "bolts"; then "[2]" is stored and the cut moves to 8, and ".y" runs to
        // the end and stops the loop.
        while (cut != std::string::npos) {
            if (m.member[cut] == '[') {
                size_t close = m.member.find(']', cut);
                if (close == std::string::npos) throw ScriptError{"unclosed [ in \"" + what + "\""};
                t.rest.push_back(m.member.substr(cut, close - cut + 1));
                cut = close + 1 < m.member.size() ? close + 1 : std::string::npos;
            } else {
                size_t next = m.member.find_first_of(".[", cut + 1);
                t.rest.push_back(m.member.substr(cut, next == std::string::npos ? std::string::npos : next - cut));
                cut = next;
            }
        }
        // Without an object prefix an engine-wide value is tried first and wins over a component
        // field written the same way. Naming the object before a colon goes straight to the
        // component.
        if (m.objectSpec.empty())
            if ((t.global = GlobalValues::Find(m.typeName + "." + fieldName))) return t;
        t.component = &component(m);
        t.field = t.component->type().findField(fieldName);
        if (!t.field) throw ScriptError{m.typeName + " has no field \"" + fieldName + "\""};
        return t;
    }

    // Applies one accessor to a value and returns the part; callers chain it for longer paths. The
    // text keeps its leading dot or its brackets, and that first character selects the branch.
    static Value accessor(const Value& v, const std::string& a, const std::string& what) {
        if (a[0] == '[') {
            auto l = v.as<ValueList>();
            if (!l) throw ScriptError{"\"" + what + "\": " + a + " needs a list"};
            long long i = 0;
            try {
                // The brackets are cut off first, "[12]" becoming "12". The conversion throws on
                // an empty or non-numeric text and on a number too large, and the three become one
                // script error.
                i = std::stoll(a.substr(1, a.size() - 2));
            } catch (...) {
                throw ScriptError{"\"" + what + "\": " + a + " is not an index"};
            }
            if (i < 0 || (unsigned long long)i >= l->size())
                return Value();  // out of range reads as null, which fails the check visibly
            return (*l)[size_t(i)];
        }
        std::string m = a.substr(1);
        if (auto p = v.as<Vector3>()) {
            if (m == "x") return p->x;
            if (m == "y") return p->y;
            if (m == "z") return p->z;
            if (m == "magnitude") return p->magnitude();
        }
        if (auto p = v.as<Vector2>()) {
            if (m == "x") return p->x;
            if (m == "y") return p->y;
        }
        if (auto p = v.as<Color>()) {
            if (m == "r") return p->r;
            if (m == "g") return p->g;
            if (m == "b") return p->b;
            if (m == "a") return p->a;
        }
        if (auto l = v.as<ValueList>(); l && m == "Length") return int(l->size());
        throw ScriptError{"\"" + what + "\": cannot read ." + m + " of " + v.toString()};
    }

    Value readField(const std::string& what) {
        Target t = target(what);
        Value v = t.read();
        for (auto& a : t.rest) v = accessor(v, a, what);
        return v;
    }

    // A script does not say whether a setting is an integer or a float, so the integer is tried
    // first and the float only when that reads 0. A key that reads 0 both ways gives the integer
    // 0.
    Value readSetting(const std::string& key) {
        SettingsStore& s = SettingsStore::Current();
        int i = s.GetInt(key);
        if (i != 0) return i;
        float f = s.GetFloat(key);
        return f != 0 ? Value(f) : Value(0);
    }

    // Probes are registered by subject kind. No probe for the kind means the run cannot answer at
    // all, while an empty result means this one subject could not be read and carries the probe's
    // reason.
    Value readProbe(const std::string& kind, const std::string& subject) {
        const Probes::Fn* fn = Probes::Find(kind);
        if (!fn) throw NotAvailable{"the \"" + kind + "\" subject is not available yet"};
        std::string error;
        auto v = (*fn)(scene(), subject, error);
        if (!v) throw ScriptError{kind + " \"" + subject + "\": " + error};
        return *v;
    }

    /// A prop, or a part of one ("position.y", "forward.x").
    Value readObjectProp(const std::string& what, const std::string& propPath) {
        // "position.y" is split into the prop "position" and the rest ".y", with its dot kept
        // because accessor() expects it. Without a dot the whole text is the prop.
        const size_t dot = propPath.find('.');
        const std::string prop = propPath.substr(0, dot);
        if (!kProps.count(prop)) throw ScriptError{"unknown object prop \"" + prop + "\""};
        Value v = readWholeProp(what, prop);
        if (dot != std::string::npos) v = accessor(v, propPath.substr(dot), what + " " + propPath);
        return v;
    }
    Value readWholeProp(const std::string& what, const std::string& prop) {
        // Handled before the object lookup because a count of 0 is a valid answer and not an
        // error. Inactive objects are counted; those waiting to be destroyed are not.
        if (prop == "count") {
            int n = 0;
            for (GameObject* o : scene().FindAllByName(what)) n += o->destroyPending() ? 0 : 1;
            return n;
        }
        GameObject* o = findObject(what);
        // Must come before the null test below, since a missing object is exactly what this prop
        // reports.
        if (prop == "exists") return o != nullptr;
        if (!o) throw ScriptError{"there is no object \"" + what + "\""};
        if (prop == "active") return o->activeInHierarchy();
        if (prop == "name") return o->name();
        if (prop == "tag") return o->tag();
        if (prop == "layer") return o->layer();
        if (prop == "rotation") return o->transform().eulerAngles();
        if (prop == "forward") return o->transform().forward();
        // What remains is "position", because readObjectProp has already refused names outside the
        // known props.
        return o->transform().position();
    }

    /// Reads the subject of a condition; `label` gets its printable name.
    Value readSubject(const json& cond, std::string& label) {
        std::string subject;
        // Walks the members to find the one that names a subject. Two subjects are refused,
        // because which one was meant would otherwise hang on the order of the members.
        for (auto& [k, v] : cond.items())
            if (kSubjects.count(k)) {
                if (!subject.empty()) throw ScriptError{"a condition has one subject, this one has two"};
                subject = k;
            }
        if (subject.empty())
            throw ScriptError{"a condition needs a subject (field, object, setting, text, clip, played or scene)"};
        const json& s = cond[subject];
        // The scene has no name to look up, so whatever value stands beside "scene" in the
        // condition is ignored.
        if (subject == "scene") {
            label = "scene";
            return scene().name();
        }
        const std::string& name = text(s, subject);
        label = subject + " " + name;
        if (subject == "field") return readField(name);
        if (subject == "setting") return readSetting(name);
        if (subject == "object") {
            if (!cond.contains("prop")) throw ScriptError{"an object condition needs a prop"};
            const std::string& prop = text(cond["prop"], "prop");
            label += " " + prop;
            return readObjectProp(name, prop);
        }
        return readProbe(subject, name);
    }

    // ---- comparing ----

    bool compare(const Value& actual, const std::string& test, const json& expected, double tol) {
        // Equality allows a small error that grows with the expected number: 1e-6 up to 1, and
        // 0.001 at 1000. Values computed in float would otherwise fail against decimals written in
        // a script. The ordering tests have no such margin.
        auto numberTest = [&](double a, double e) {
            if (test == "eq") return a == e || std::fabs(a - e) <= 1e-6 * std::max(1.0, std::fabs(e));
            if (test == "ne") return !(std::fabs(a - e) <= 1e-6 * std::max(1.0, std::fabs(e)));
            if (test == "lt") return a < e;
            if (test == "le") return a <= e;
            if (test == "gt") return a > e;
            if (test == "ge") return a >= e;
            return std::fabs(a - e) <= tol;  // near
        };
        double a;
        if ((expected.is_number() || expected.is_boolean()) && actual.toNumber(a))
            return numberTest(a, expected.is_boolean() ? (expected.get<bool>() ? 1 : 0) : expected.get<double>());
        // A value of the wrong kind is a failed check and not a script error: it differs from the
        // expected one, so "ne" holds and the other tests do not. The text and list branches
        // follow the same rule.
        if (expected.is_number() || expected.is_boolean()) return test == "ne";
        bool ordered = test == "lt" || test == "le" || test == "gt" || test == "ge";
        if (expected.is_string()) {
            if (ordered || test == "near") throw ScriptError{"\"" + test + "\" compares numbers, not texts"};
            std::string s;
            if (auto p = actual.as<std::string>())
                s = *p;
            else if (actual.is<RefValue>()) {
                // A reference prints its name in quotes, which are taken off so that a script can
                // compare it with the bare name.
                std::string t = actual.toString();
                s = t.size() >= 2 && t.front() == '"' ? t.substr(1, t.size() - 2) : t;
            } else
                return test == "ne";
            // Comparing the match with the question serves both tests: for "ne" the right side is
            // false, so the check holds when the texts differ.
            return (s == expected.get<std::string>()) == (test == "eq");
        }
        if (expected.is_null()) {
            // A reference that points at nothing prints as null and counts as null here, just like
            // an empty value.
            bool isNull = actual.isNull() || (actual.is<RefValue>() && actual.toString() == "null");
            if (test != "eq" && test != "ne") throw ScriptError{"only eq and ne compare with null"};
            return isNull == (test == "eq");
        }
        if (expected.is_array()) {
            if (ordered) throw ScriptError{"\"" + test + "\" compares numbers, not lists"};
            std::vector<double> av;
            if (auto p = actual.as<Vector3>())
                av = {p->x, p->y, p->z};
            else if (auto p = actual.as<Vector2>())
                av = {p->x, p->y};
            else if (auto p = actual.as<Color>())
                av = {p->r, p->g, p->b, p->a};
            else if (auto l = actual.as<ValueList>()) {
                for (auto& e : *l) {
                    double d;
                    if (!e.toNumber(d)) return test == "ne";
                    av.push_back(d);
                }
            } else
                return test == "ne";
            // A colour may be compared by three numbers, in which case its alpha is left out of
            // the check.
            if (av.size() == 4 && expected.size() == 3 && actual.is<Color>()) av.pop_back();
            if (av.size() != expected.size()) return test == "ne";
            // "near" measures the straight distance over the whole list and not entry by entry.
            // Differences of 0.03 and 0.04 make a distance of 0.05, which fails a tolerance of
            // 0.045 although each entry alone would pass.
            double dist2 = 0;
            bool same = true;
            for (size_t i = 0; i < av.size(); ++i) {
                double e = number(expected[i], "an expected list entry");
                dist2 += (av[i] - e) * (av[i] - e);
                same = same && std::fabs(av[i] - e) <= 1e-6 * std::max(1.0, std::fabs(e));
            }
            if (test == "near") return std::sqrt(dist2) <= tol;
            return same == (test == "eq");
        }
        throw ScriptError{"cannot compare with " + dump(expected)};
    }

    struct Check {
        std::string label, test;
        json expected;
        double tol = 1e-3;
    };

    // Checks the shape of a condition without touching the scene, so a mistake in an until step is
    // found before it spends frames. Unknown members are refused, as an ignored one could turn a
    // check into a weaker one. The subject itself is left to readSubject.
    Check parseCheck(const json& cond) {
        if (!cond.is_object()) throw ScriptError{"a condition must be an object, got " + dump(cond)};
        Check c;
        for (auto& [k, v] : cond.items()) {
            if (kSubjects.count(k) || k == "prop") continue;
            if (kTests.count(k)) {
                if (!c.test.empty()) throw ScriptError{"a condition has one test, this one has two"};
                c.test = k;
                c.expected = v;
            } else if (k == "tol") {
                c.tol = number(v, "tol");
            } else {
                throw ScriptError{"unknown member \"" + k + "\" in a condition"};
            }
        }
        if (c.test.empty()) throw ScriptError{"a condition needs a test (eq, ne, lt, le, gt, ge or near)"};
        if (cond.contains("tol") && c.test != "near") throw ScriptError{"tol goes with near only"};
        if (cond.contains("prop") && !cond.contains("object")) throw ScriptError{"prop goes with object only"};
        return c;
    }

    // Reads and compares once, leaving the value and the label with the caller for the report. The
    // label is written anew on each call.
    bool holds(const json& cond, Check& c, Value& actual) {
        actual = readSubject(cond, c.label);
        return compare(actual, c.test, c.expected, c.tol);
    }

    // The one place where the two counters change. A failed check is printed with its actual value
    // and the script goes on to its next step.
    void report(bool ok, const Check& c, const Value& actual, const std::string& extra = {}) {
        if (ok) {
            ++passed;
            out << "ok   " << c.label << " " << c.test << " " << dump(c.expected) << extra << "\n";
        } else {
            ++failed;
            out << "FAIL " << c.label << ": expected " << c.test << " " << dump(c.expected)
                << (c.test == "near" ? " (tol " + std::to_string(c.tol) + ")" : "") << ", actual " << actual.toString()
                << extra << "\n";
        }
    }

    // ---- steps ----

    std::string verbOf(const json& step) {
        if (!step.is_object()) throw ScriptError{"a step must be an object"};
        std::vector<std::string> verbs;
        // Collects the members that are verbs; exactly one must remain after the special case for
        // "frames" below.
        for (auto& [k, v] : step.items())
            if (kVerbs.count(k)) verbs.push_back(k);
        // "frames" is a verb of its own and also what a drag, a slide or a wheel counts in.
        if (verbs.size() == 2 && step.contains("frames")) {
            // A drag with "frames": 20 has two verbs here and is reduced to the drag. A tap with
            // "frames" is not, since a tap does not list it among its extras, and it ends in the
            // error for two verbs.
            const std::string& other = verbs[0] == "frames" ? verbs[1] : verbs[0];
            if (kVerbs.at(other).count("frames")) verbs = {other};
        }
        if (verbs.empty()) throw ScriptError{"unknown step " + dump(step)};
        if (verbs.size() > 1)
            throw ScriptError{"a step does one thing; this one has " + verbs[0] + " and " + verbs[1]};
        const auto& allowed = kVerbs.at(verbs[0]);
        for (auto& [k, v] : step.items())
            if (k != verbs[0] && !allowed.count(k))
                throw ScriptError{"unknown member \"" + k + "\" in a " + verbs[0] + " step"};
        return verbs[0];
    }

    double secondsOf(const json& step, const char* member, double fallback) {
        return step.contains(member) ? seconds(step[member], member) : fallback;
    }

    // The hook answers whether it turned the player; no hook, or false, leads to the fallback.
    // Angles are in degrees, and the yaw goes in as the second Euler angle.
    void look(float yaw, float pitch) {
        if (!hooks().look || !hooks().look(yaw, pitch)) {
            // Without a player controller, turn whatever stands for the player.
            GameObject* p = findObject("Player");
            if (!p) throw ScriptError{"there is no player to turn"};
            p->transform().setRotation(Quaternion::Euler(pitch, yaw, 0));
        }
    }

    // Works out the angles from the eye to the target's position and passes them on to look(). The
    // eye comes from the hook when it has one, otherwise from the position of the object named
    // Player.
    void face(const std::string& target) {
        Vector3 to = object(target).transform().position();
        std::optional<Vector3> eye = hooks().eye ? hooks().eye() : std::nullopt;
        if (!eye) {
            GameObject* p = findObject("Player");
            if (!p) throw ScriptError{"there is no player to turn"};
            eye = p->transform().position();
        }
        Vector3 d = to - *eye;
        // Yaw is 0 toward positive z and 90 toward positive x. A target 1 to the side along x and
        // 1 below gives yaw 90, a flat distance of 1 and a pitch of 45, which looks down.
        float yaw = std::atan2(d.x, d.z) * kRad2Deg;
        float flat = std::sqrt(d.x * d.x + d.z * d.z);
        float pitch = -std::atan2(d.y, flat) * kRad2Deg;  // looking up is a negative pitch
        look(yaw, pitch);
    }

    void teleport(const json& step) {
        GameObject& o = object(text(step["teleport"], "teleport"));
        if (!step.contains("to")) throw ScriptError{"teleport needs \"to\""};
        const json& to = step["to"];
        Vector3 p;
        if (to.is_string()) {
            Transform& t = object(to.get<std::string>()).transform();
            Vector3 off = step.contains("offset") ? vec3(step["offset"], "offset") : Vector3{};
            // Beside a named object the offset is turned with it, so [0, 0, 2] is 2 units in front
            // of it whichever way it faces. With plain coordinates the offset is simply added
            // along the world axes.
            p = t.position() + t.rotation() * off;
        } else {
            p = vec3(to, "to");
            if (step.contains("offset")) p += vec3(step["offset"], "offset");
        }
        // Very large numbers in a script can overflow to infinity in the sum above, so the result
        // is tested and not just the input. It is done before the object is touched.
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z))
            throw ScriptError{"teleport lands outside the range of the game's numbers"};
        o.transform().setPosition(p);
        // The hooks run after the move, so they find the object already in its new place.
        for (auto& h : hooks().teleport) h(o, p);
    }

    void call(const json& step) {
        const std::string& what = text(step["call"], "call");
        MemberPath m = memberPath(what);
        Component& c = component(m);
        const OperationInfo* info = c.type().findOperation(m.member);
        if (!info) throw ScriptError{m.typeName + " has no operation \"" + m.member + "\""};
        ValueList args;
        if (step.contains("args")) {
            const json& given = step["args"];
            if (!given.is_array()) throw ScriptError{"args must be a list"};
            for (size_t i = 0; i < given.size(); ++i) {
                // Arguments beyond the declared parameters are still converted, as plain values,
                // and passed on; accepting or refusing the number of arguments is left to the
                // operation.
                ValueKind kind = i < info->params.size() ? info->params[i] : ValueKind::Plain;
                args.push_back(valueFor(given[i], kind, "argument " + std::to_string(i + 1)));
            }
        }
        Value result;
        std::string error;
        if (!info->invoke(c, args, result, error)) throw ScriptError{what + ": " + error};
    }

    void set(const json& body) {
        // The exact size of 2 catches a stray third member, which the two name tests alone would
        // let through.
        if (!body.is_object() || !body.contains("field") || !body.contains("to") || body.size() != 2)
            throw ScriptError{"set needs exactly {\"field\": ..., \"to\": ...}"};
        const std::string& what = text(body["field"], "field");
        Target t = target(what);
        // A path such as "Type.pos.y" can be read but not written, because the write replaces the
        // field's whole value.
        if (!t.rest.empty()) throw ScriptError{"set writes a whole field; \"" + what + "\" reaches inside one"};
        if (t.readOnly()) throw ScriptError{"\"" + what + "\" can be read, not set"};
        if (!t.write(valueFor(body["to"], t.kind(), "to")))
            throw ScriptError{"\"" + what + "\" cannot take " + dump(body["to"])};
    }

    void applySettings(const json& s) {
        if (!s.is_object()) throw ScriptError{"settings must be an object of key: number"};
        for (auto& [k, v] : s.items()) {
            // The way a number is written picks its type in the store: true becomes the integer 1,
            // 3 an integer and 3.0 a float.
            if (v.is_boolean()) {
                SettingsStore::Current().SetInt(k, int(v.get<bool>()));
            } else if (v.is_number_integer()) {
                // The parser keeps non-negative integers as unsigned 64-bit values. Read as
                // signed, the largest of them would turn into -1 and pass the range test, so they
                // are compared unsigned.
                bool fits = v.is_number_unsigned() ? v.get<uint64_t>() <= uint64_t(INT32_MAX)
                                                   : v.get<long long>() >= INT32_MIN && v.get<long long>() <= INT32_MAX;
                if (!fits) throw ScriptError{"setting \"" + k + "\" is outside 32 bits"};
                SettingsStore::Current().SetInt(k, int(v.get<long long>()));
            } else if (v.is_number()) {
                SettingsStore::Current().SetFloat(k, number(v, "setting \"" + k + "\""));
            } else {
                throw ScriptError{"setting \"" + k + "\" must be a number"};
            }
        }
    }

    void until(const json& step) {
        const json& cond = step["until"];
        Check c = parseCheck(cond);
        const double within = secondsOf(step, "within", 5.0);
        // Frames until `within` has passed, a frame that ends just past it included.
        const double frames = std::ceil(within / dt - 1e-6);
        // The comparison is turned round so that a value that is not a number is refused as well.
        // With the default frame length, 0.5 s allows 30 frames.
        if (!(frames <= double(kMaxStepFrames)))
            throw ScriptError{"within of " + shortNumber(within) + " s is more than " +
                              std::to_string(kMaxStepFrames) + " frames"};
        const long long most = std::max(0LL, (long long)frames);
        long long n = 0;
        Value actual;
        // Tested once before a frame runs, so a condition that already holds costs no time, and a
        // time of 0 still gives one check.
        bool ok = holds(cond, c, actual);
        while (!ok && n < most) {
            frame();
            ++n;
            ok = holds(cond, c, actual);
        }
        std::ostringstream extra;
        extra.precision(3);
        // A success reports the frame time really used, 12 frames at 1/60 giving 0.200 s; a
        // failure reports the limit that was set.
        extra << std::fixed << (ok ? " (after " : " (within ") << (ok ? double(n) * dt : within) << " s)";
        // Added after the loop, because each test in it writes the label from scratch.
        c.label = "until " + c.label;
        report(ok, c, actual, extra.str());
    }

    // Carries out one step. verbOf has already refused unknown verbs and extra members, so the
    // chain needs no final else. Input verbs and together become plans that are played to the end
    // before the next step starts.
    void runStep(const json& step) {
        std::string verb = verbOf(step);
        const json& arg = step[verb];
        if (kInputVerbs.count(verb)) {
            play(inputPlan(verb, step));
        } else if (verb == "together") {
            play(together(arg));
        } else if (verb == "advance") {
            // The least count is 0 here, so advancing by 0 s runs no frame, unlike held input,
            // which lasts at least one.
            for (long long i = 0, n = framesIn(seconds(arg, "advance"), "advance", 0); i < n; ++i) frame();
        } else if (verb == "frames") {
            for (long long i = 0, n = integer(arg, "frames", 0, kMaxStepFrames); i < n; ++i) frame();
        } else if (verb == "teleport") {
            teleport(step);
        } else if (verb == "face") {
            face(text(arg, "face"));
        } else if (verb == "look") {
            Vector2 yp = vec2(arg, "look");
            look(yp.x, yp.y);
        } else if (verb == "set") {
            set(arg);
        } else if (verb == "setting") {
            applySettings(arg);
        } else if (verb == "call") {
            call(step);
        } else if (verb == "load") {
            if (!SceneManager::LoadNow(engine, text(arg, "load")))
                throw ScriptError{"there is no scene \"" + arg.get<std::string>() + "\""};
        } else if (verb == "log") {
            std::string label;
            // Only the subject is read. A log step does not go through parseCheck, so it needs no
            // test and changes no counter.
            Value v = readSubject(arg, label);
            out << "log  " << label << " = " << v.toString() << "\n";
        } else if (verb == "screenshot") {
            if (!hooks().screenshot) throw NotAvailable{"screenshots are not available in this run"};
            std::string error;
            if (!hooks().screenshot(text(arg, "screenshot"), error)) throw ScriptError{"screenshot: " + error};
        } else if (verb == "expect") {
            Check c = parseCheck(arg);
            Value actual;
            bool ok = holds(arg, c, actual);
            report(ok, c, actual);
        } else if (verb == "until") {
            until(step);
        }
    }

    /// A run starts from the same clock and input whatever ran before it in this process.
    static void freshClockAndInput() {
        // The screen size is taken out before the input reset and put back after it, because the
        // off-screen test and the default start of a drag measure against it.
        Vector2 screen = Input::screenSize();
        Time::Reset();
        Input::Reset();
        Input::setScreenSize(screen);
    }

    int run(const json& script, const std::string& origin) {
        if (!script.is_object()) {
            out << "error: " << origin << ": a scenario is a JSON object\n";
            return 2;
        }
        // Stays at -1 while the set-up runs, so an error there is reported without a step number.
        // Steps are counted from 0.
        int index = -1;
        // Declared outside the try block so that the supplied files stay in place for the whole
        // run; they are removed when this function returns, by whichever way.
        ScriptFiles files;
        auto fail = [&](const std::string& message) {
            out << "error: " << origin << (index >= 0 ? ": step " + std::to_string(index) : std::string()) << ": "
                << message << "\n";
            return 2;
        };
        try {
            for (auto& [k, v] : script.items())
                if (!kTopLevel.count(k)) throw ScriptError{"unknown member \"" + k + "\" at the top level"};
            if (script.contains("dt")) {
                // Set before the first step, since times in seconds are turned into frames with
                // it.
                dt = number(script["dt"], "dt");
                if (!(dt > 0 && dt <= 1)) throw ScriptError{"dt must be above 0 and at most 1 second"};
            }
            freshClockAndInput();
            // Settings changed by the script or by the game during the run go to this temporary
            // store and not to the one that was current before.
            SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
            AudioSource::ResetPlayCounts();
            // Settings, seed and files are applied before the scene is loaded, so that code which
            // runs during the load already works with them. Moving the load up would let a scene
            // start with the wrong values.
            if (script.contains("settings")) applySettings(script["settings"]);
            if (script.contains("seed")) Random::InitState(uint32_t(integer(script["seed"], "seed", 0, UINT32_MAX)));
            if (script.contains("files")) files.Supply(script["files"]);
            std::string sceneName = script.contains("scene") ? text(script["scene"], "scene") : "Menu";
            if (!SceneManager::LoadNow(engine, sceneName)) throw ScriptError{"there is no scene \"" + sceneName + "\""};
            if (script.contains("name")) out << "# " << text(script["name"], "name") << "\n";
            if (!script.contains("steps") || !script["steps"].is_array()) throw ScriptError{"steps must be a list"};
            const json& steps = script["steps"];
            for (index = 0; index < int(steps.size()); ++index) runStep(steps[size_t(index)]);
        } catch (const ScriptError& e) {
            return fail(e.message);
        } catch (const NotAvailable& e) {
            // Something this run does not offer, such as a missing hook or probe, counts as an
            // error and not as a failed check.
            return fail(e.message);
        } catch (const json::exception& e) {
            return fail(e.what());
        }
        out << passed << " passed, " << failed << " failed\n";
        // Failed checks give 1, and 0 means that the steps ran to the end with none failed.
        return failed ? 1 : 0;
    }
};

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

int ScenarioRunner::RunFile(const std::string& path) {
    std::string error;
    // Reading is capped at 4 MiB. A file that cannot be read gives the same status as a bad
    // script.
    auto text = Files::ReadAllText(path, 4 * 1024 * 1024, &error);
    if (!text) {
        out_ << "error: cannot read " << path << ": " << error << "\n";
        return 2;
    }
    return RunText(*text, path);
}

int ScenarioRunner::RunText(const std::string& text, const std::string& origin) {
    // The depth is measured on the raw text, so a script nested too deeply is refused before a
    // tree is built from it.
    if (nestingDepth(text) > kMaxNesting) {
        out_ << "error: " << origin << ": nested more than " << kMaxNesting << " deep\n";
        return 2;
    }
    json script;
    try {
        script = json::parse(text);
    } catch (const json::exception& e) {
        // Also a number past the range of a double ("1e400"), which the parser reports as out of range.
        out_ << "error: " << origin << ": not valid JSON: " << e.what() << "\n";
        return 2;
    }
    Impl impl(engine_, out_, frameBudget_);
    // The engine's own hook is kept and put back after the run. The replacement refers to the
    // local run state, so it must not stay installed once this function has returned.
    auto previousInput = engine_.inputHook;
    engine_.inputHook = [&impl] {
        // Begins the input frame first and injects second, the order the plans are written for. It
        // also runs on frames without input, so the input state moves on during plain waiting.
        Input::BeginFrame();
        if (impl.frameInput) impl.frameInput();
    };
    int status = impl.run(script, origin);
    engine_.inputHook = previousInput;
    return status;
}

}  // namespace hh
