#include "platform/app/ScenarioRunner.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/app/SceneManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Core.h"
#include "platform/core/Probe.h"
#include "platform/input/Input.h"
#include "platform/store/Files.h"
#include "platform/store/SettingsStore.h"

namespace hh {

using json = nlohmann::json;

namespace {

struct Hooks {
    ScenarioRunner::LookHook look;
    ScenarioRunner::EyeHook eye;
    ScenarioRunner::ButtonLocator locate;
    ScenarioRunner::ScreenshotHook screenshot;
    std::vector<ScenarioRunner::TeleportHook> teleport;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}

/// A mistake in the script itself: exit status 2.
struct ScriptError {
    std::string message;
};

/// A subject that cannot be answered by this build yet: exit status 2 too.
struct NotAvailable {
    std::string message;
};

const std::set<std::string> kTopLevel{"name", "settings", "seed", "dt", "scene", "steps", "description"};
const std::set<std::string> kSubjects{"field", "object", "setting", "text", "clip", "played", "scene"};
const std::set<std::string> kTests{"eq", "ne", "lt", "le", "gt", "ge", "near"};
const std::set<std::string> kProps{"exists", "active", "name", "tag", "layer", "position", "count"};

// Each verb and the extra members it may carry.
const std::map<std::string, std::set<std::string>> kVerbs{
    {"advance", {}},       {"frames", {}},          {"tap", {}},           {"hold", {"for"}},
    {"drag", {"frames"}},  {"stick", {"for"}},      {"key", {"for"}},      {"teleport", {"to", "offset"}},
    {"face", {}},          {"look", {}},            {"set", {}},           {"setting", {}},
    {"call", {"args"}},    {"load", {}},            {"log", {}},           {"screenshot", {}},
    {"expect", {}},        {"until", {"within"}},
};

std::string dump(const json& j) { return j.dump(); }

float number(const json& j, const std::string& what) {
    if (!j.is_number()) throw ScriptError{what + " must be a number, got " + dump(j)};
    double d = j.get<double>();
    if (!std::isfinite(d)) throw ScriptError{what + " must be finite"};
    return float(d);
}

Vector3 vec3(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 3) throw ScriptError{what + " must be [x, y, z], got " + dump(j)};
    return {number(j[0], what), number(j[1], what), number(j[2], what)};
}

Vector2 vec2(const json& j, const std::string& what) {
    if (!j.is_array() || j.size() != 2) throw ScriptError{what + " must be [x, y], got " + dump(j)};
    return {number(j[0], what), number(j[1], what)};
}

const std::string& text(const json& j, const std::string& what) {
    if (!j.is_string()) throw ScriptError{what + " must be a text, got " + dump(j)};
    return j.get_ref<const std::string&>();
}

Value toValue(const json& j) {
    if (j.is_boolean()) return Value(j.get<bool>());
    if (j.is_number_integer()) return Value(int(j.get<long long>()));
    if (j.is_number()) return Value(j.get<double>());
    if (j.is_string()) return Value(j.get<std::string>());
    if (j.is_null()) return Value();
    if (j.is_array()) {
        ValueList l;
        for (auto& e : j) l.push_back(toValue(e));
        return Value(std::move(l));
    }
    throw ScriptError{"a value must be a number, a text, a boolean or a list, got " + dump(j)};
}

}  // namespace

void ScenarioRunner::SetLookHook(LookHook h) { hooks().look = std::move(h); }
void ScenarioRunner::SetEyeHook(EyeHook h) { hooks().eye = std::move(h); }
void ScenarioRunner::SetButtonLocator(ButtonLocator l) { hooks().locate = std::move(l); }
void ScenarioRunner::SetScreenshotHook(ScreenshotHook h) { hooks().screenshot = std::move(h); }
void ScenarioRunner::AddTeleportHook(TeleportHook h) { hooks().teleport.push_back(std::move(h)); }

struct ScenarioRunner::Impl {
    Engine& engine;
    std::ostream& out;
    float dt = 1.0f / 60.0f;
    int passed = 0, failed = 0;
    // Input injected into the coming frames.
    std::function<void()> frameInput;

    Impl(Engine& e, std::ostream& o) : engine(e), out(o) {}

    Scene& scene() {
        Scene* s = engine.activeScene();
        if (!s) throw ScriptError{"no scene is loaded"};
        return *s;
    }

    // ---- frames and input ----

    void frame(std::function<void()> input = {}) {
        frameInput = std::move(input);
        engine.Frame(dt);
        frameInput = {};
    }
    int framesFor(double seconds) const { return std::max(1, int(std::lround(seconds / dt))); }

    Vector2 buttonCentre(const std::string& name) {
        if (!hooks().locate) throw NotAvailable{"tapping interface objects is not available yet"};
        auto p = hooks().locate(name);
        if (!p) throw ScriptError{"there is no active interface object \"" + name + "\" to touch"};
        return *p;
    }

    static constexpr int kTapFinger = 0;
    static constexpr int kDragFinger = 7;

    void tap(const std::string& name) {
        Vector2 c = buttonCentre(name);
        frame([c] { Input::BeginTouch(kTapFinger, c); });
        frame([] { Input::EndTouch(kTapFinger); });
    }
    void hold(const std::string& name, double seconds) {
        Vector2 c = buttonCentre(name);
        frame([c] { Input::BeginTouch(kTapFinger, c); });
        for (int i = 1; i < framesFor(seconds); ++i) frame([] { Input::HoldTouch(kTapFinger); });
        frame([] { Input::EndTouch(kTapFinger); });
    }
    void drag(Vector2 perFrame, int frames) {
        Vector2 start{Input::screenSize().x * 0.75f, Input::screenSize().y * 0.5f};
        Vector2 p = start;
        frame([start] { Input::BeginTouch(kDragFinger, start); });
        for (int i = 0; i < frames; ++i) {
            p = p + perFrame;
            frame([p] { Input::MoveTouch(kDragFinger, p); });
        }
        frame([] { Input::EndTouch(kDragFinger); });
    }
    void stick(Vector2 axes, double seconds) {
        for (int i = 0; i < framesFor(seconds); ++i)
            frame([axes] {
                Input::SetAxis("Horizontal", axes.x);
                Input::SetAxis("Vertical", axes.y);
            });
        frame([] {
            Input::SetAxis("Horizontal", 0);
            Input::SetAxis("Vertical", 0);
        });
    }
    void key(const std::string& name, double seconds) {
        int code = KeyCodes::FromName(name);
        if (code < 0) throw ScriptError{"there is no key named \"" + name + "\""};
        frame([code] { Input::SetKey(code, true); });
        for (int i = 1; i < framesFor(seconds); ++i) frame();
        frame([code] { Input::SetKey(code, false); });
    }

    // ---- objects and fields ----

    GameObject* findObject(const std::string& what) {
        Scene& s = scene();
        if (what.find('/') != std::string::npos) return s.FindByPath(what);
        const auto& all = s.FindAllByName(what);
        for (GameObject* o : all)
            if (!o->destroyPending() && o->activeInHierarchy()) return o;
        for (GameObject* o : all)
            if (!o->destroyPending()) return o;
        if (TypeRegistry::Find(what))
            if (Component* c = s.FindComponentByType(what)) return &c->gameObject();
        return nullptr;
    }
    GameObject& object(const std::string& what) {
        GameObject* o = findObject(what);
        if (!o) throw ScriptError{"there is no object \"" + what + "\""};
        return *o;
    }

    struct FieldPath {
        Component* component = nullptr;
        const FieldInfo* field = nullptr;
        std::vector<std::string> rest;  // ".y", "[3]"
    };

    FieldPath fieldPath(const std::string& what, bool wantOperation = false, std::string* opName = nullptr) {
        std::string objectSpec, path = what;
        if (size_t colon = what.find(':'); colon != std::string::npos) {
            objectSpec = what.substr(0, colon);
            path = what.substr(colon + 1);
        }
        size_t dot = path.find('.');
        if (dot == std::string::npos) throw ScriptError{"\"" + what + "\" must read Type.Member"};
        std::string typeName = path.substr(0, dot);
        std::string member = path.substr(dot + 1);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        if (!type) throw ScriptError{"there is no component type \"" + typeName + "\""};
        Component* c = nullptr;
        if (!objectSpec.empty())
            c = object(objectSpec).GetComponentByTypeName(typeName);
        else
            c = scene().FindComponentByType(typeName);
        if (!c) throw ScriptError{"no " + typeName + " in scene \"" + scene().name() + "\""};
        FieldPath fp;
        fp.component = c;
        if (wantOperation) {
            if (!type->findOperation(member)) throw ScriptError{typeName + " has no operation \"" + member + "\""};
            *opName = member;
            return fp;
        }
        // Split "Array[3].y" into the field and its accessors.
        size_t cut = member.find_first_of(".[");
        std::string fieldName = member.substr(0, cut);
        fp.field = type->findField(fieldName);
        if (!fp.field) throw ScriptError{typeName + " has no field \"" + fieldName + "\""};
        while (cut != std::string::npos) {
            if (member[cut] == '[') {
                size_t close = member.find(']', cut);
                if (close == std::string::npos) throw ScriptError{"unclosed [ in \"" + what + "\""};
                fp.rest.push_back(member.substr(cut, close - cut + 1));
                cut = close + 1 < member.size() ? close + 1 : std::string::npos;
            } else {
                size_t next = member.find_first_of(".[", cut + 1);
                fp.rest.push_back(member.substr(cut, next == std::string::npos ? std::string::npos : next - cut));
                cut = next;
            }
        }
        return fp;
    }

    static Value accessor(const Value& v, const std::string& a, const std::string& what) {
        if (a[0] == '[') {
            auto l = v.as<ValueList>();
            if (!l) throw ScriptError{"\"" + what + "\": " + a + " needs a list"};
            int i = 0;
            try {
                i = std::stoi(a.substr(1, a.size() - 2));
            } catch (...) {
                throw ScriptError{"\"" + what + "\": " + a + " is not an index"};
            }
            if (i < 0 || size_t(i) >= l->size())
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
        FieldPath fp = fieldPath(what);
        Value v = fp.field->get(*fp.component);
        for (auto& a : fp.rest) v = accessor(v, a, what);
        return v;
    }

    Value readSetting(const std::string& key) {
        SettingsStore& s = SettingsStore::Current();
        int i = s.GetInt(key);
        if (i != 0) return i;
        float f = s.GetFloat(key);
        return f != 0 ? Value(f) : Value(0);
    }

    Value readProbe(const std::string& kind, const std::string& subject) {
        const Probes::Fn* fn = Probes::Find(kind);
        if (!fn) throw NotAvailable{"the \"" + kind + "\" subject is not available yet"};
        std::string error;
        auto v = (*fn)(scene(), subject, error);
        if (!v) throw ScriptError{kind + " \"" + subject + "\": " + error};
        return *v;
    }

    Value readObjectProp(const std::string& what, const std::string& prop) {
        if (!kProps.count(prop)) throw ScriptError{"unknown object prop \"" + prop + "\""};
        if (prop == "count") {
            int n = 0;
            for (GameObject* o : scene().FindAllByName(what)) n += o->destroyPending() ? 0 : 1;
            return n;
        }
        GameObject* o = findObject(what);
        if (prop == "exists") return o != nullptr;
        if (!o) throw ScriptError{"there is no object \"" + what + "\""};
        if (prop == "active") return o->activeInHierarchy();
        if (prop == "name") return o->name();
        if (prop == "tag") return o->tag();
        if (prop == "layer") return o->layer();
        return o->transform().position();
    }

    /// Reads the subject of a condition; `label` gets its printable name.
    Value readSubject(const json& cond, std::string& label) {
        std::string subject;
        for (auto& [k, v] : cond.items())
            if (kSubjects.count(k)) {
                if (!subject.empty()) throw ScriptError{"a condition has one subject, this one has two"};
                subject = k;
            }
        if (subject.empty()) throw ScriptError{"a condition needs a subject (field, object, setting, text, clip, played or scene)"};
        const json& s = cond[subject];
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

    static bool asNumber(const Value& v, double& d) {
        if (v.toNumber(d)) return true;
        return false;
    }

    bool compare(const Value& actual, const std::string& test, const json& expected, double tol) {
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
        if ((expected.is_number() || expected.is_boolean()) && asNumber(actual, a))
            return numberTest(a, expected.is_boolean() ? (expected.get<bool>() ? 1 : 0) : expected.get<double>());
        if (expected.is_number() || expected.is_boolean()) return test == "ne";
        bool ordered = test == "lt" || test == "le" || test == "gt" || test == "ge";
        if (expected.is_string()) {
            if (ordered || test == "near") throw ScriptError{"\"" + test + "\" compares numbers, not texts"};
            std::string s;
            if (auto p = actual.as<std::string>()) s = *p;
            else if (actual.is<RefValue>()) {
                std::string t = actual.toString();
                s = t.size() >= 2 && t.front() == '"' ? t.substr(1, t.size() - 2) : t;
            } else
                return test == "ne";
            return (s == expected.get<std::string>()) == (test == "eq");
        }
        if (expected.is_null()) {
            bool isNull = actual.isNull() || (actual.is<RefValue>() && actual.toString() == "null");
            if (test != "eq" && test != "ne") throw ScriptError{"only eq and ne compare with null"};
            return isNull == (test == "eq");
        }
        if (expected.is_array()) {
            if (ordered) throw ScriptError{"\"" + test + "\" compares numbers, not lists"};
            std::vector<double> av;
            if (auto p = actual.as<Vector3>()) av = {p->x, p->y, p->z};
            else if (auto p = actual.as<Vector2>()) av = {p->x, p->y};
            else if (auto p = actual.as<Color>()) av = {p->r, p->g, p->b, p->a};
            else if (auto l = actual.as<ValueList>()) {
                for (auto& e : *l) {
                    double d;
                    if (!e.toNumber(d)) return test == "ne";
                    av.push_back(d);
                }
            } else
                return test == "ne";
            if (av.size() == 4 && expected.size() == 3 && actual.is<Color>()) av.pop_back();
            if (av.size() != expected.size()) return test == "ne";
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

    bool holds(const json& cond, Check& c, Value& actual) {
        actual = readSubject(cond, c.label);
        return compare(actual, c.test, c.expected, c.tol);
    }

    void report(bool ok, const Check& c, const Value& actual, const std::string& extra = {}) {
        if (ok) {
            ++passed;
            out << "ok   " << c.label << " " << c.test << " " << dump(c.expected) << extra << "\n";
        } else {
            ++failed;
            out << "FAIL " << c.label << ": expected " << c.test << " " << dump(c.expected)
                << (c.test == "near" ? " (tol " + std::to_string(c.tol) + ")" : "") << ", actual "
                << actual.toString() << extra << "\n";
        }
    }

    // ---- steps ----

    std::string verbOf(const json& step) {
        if (!step.is_object()) throw ScriptError{"a step must be an object"};
        std::vector<std::string> verbs;
        for (auto& [k, v] : step.items())
            if (kVerbs.count(k)) verbs.push_back(k);
        // "frames" is a verb of its own and also what a drag counts in.
        if (verbs.size() == 2 && step.contains("drag") && step.contains("frames")) verbs = {"drag"};
        if (verbs.empty()) throw ScriptError{"unknown step " + dump(step)};
        if (verbs.size() > 1) throw ScriptError{"a step does one thing; this one has " + verbs[0] + " and " + verbs[1]};
        const auto& allowed = kVerbs.at(verbs[0]);
        for (auto& [k, v] : step.items())
            if (k != verbs[0] && !allowed.count(k))
                throw ScriptError{"unknown member \"" + k + "\" in a " + verbs[0] + " step"};
        return verbs[0];
    }

    double seconds(const json& step, const char* member, double fallback) {
        if (!step.contains(member)) return fallback;
        double s = number(step[member], member);
        if (s < 0) throw ScriptError{std::string(member) + " must not be negative"};
        return s;
    }

    void look(float yaw, float pitch) {
        if (!hooks().look || !hooks().look(yaw, pitch)) {
            // Without a player controller, turn whatever stands for the player.
            GameObject* p = findObject("Player");
            if (!p) throw ScriptError{"there is no player to turn"};
            p->transform().setRotation(Quaternion::Euler(pitch, yaw, 0));
        }
    }

    void face(const std::string& target) {
        Vector3 to = object(target).transform().position();
        std::optional<Vector3> eye = hooks().eye ? hooks().eye() : std::nullopt;
        if (!eye) {
            GameObject* p = findObject("Player");
            if (!p) throw ScriptError{"there is no player to turn"};
            eye = p->transform().position();
        }
        Vector3 d = to - *eye;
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
            p = t.position() + t.rotation() * off;
        } else {
            p = vec3(to, "to");
            if (step.contains("offset")) p += vec3(step["offset"], "offset");
        }
        o.transform().setPosition(p);
        for (auto& h : hooks().teleport) h(o, p);
    }

    void call(const json& step) {
        std::string op;
        FieldPath fp = fieldPath(text(step["call"], "call"), true, &op);
        ValueList args;
        if (step.contains("args")) {
            if (!step["args"].is_array()) throw ScriptError{"args must be a list"};
            for (auto& a : step["args"]) args.push_back(toValue(a));
        }
        const OperationInfo* info = fp.component->type().findOperation(op);
        Value result;
        std::string error;
        if (!info->invoke(*fp.component, args, result, error))
            throw ScriptError{text(step["call"], "call") + ": " + error};
    }

    void set(const json& body) {
        if (!body.is_object() || !body.contains("field") || !body.contains("to") || body.size() != 2)
            throw ScriptError{"set needs exactly {\"field\": ..., \"to\": ...}"};
        const std::string& what = text(body["field"], "field");
        FieldPath fp = fieldPath(what);
        if (!fp.rest.empty()) throw ScriptError{"set writes a whole field; \"" + what + "\" reaches inside one"};
        if (!fp.field->set(*fp.component, toValue(body["to"])))
            throw ScriptError{"\"" + what + "\" cannot take " + dump(body["to"])};
    }

    void applySettings(const json& s) {
        if (!s.is_object()) throw ScriptError{"settings must be an object of key: number"};
        for (auto& [k, v] : s.items()) {
            if (v.is_boolean()) {
                SettingsStore::Current().SetInt(k, int(v.get<bool>()));
            } else if (v.is_number_integer()) {
                long long i = v.get<long long>();
                if (i < INT32_MIN || i > INT32_MAX) throw ScriptError{"setting \"" + k + "\" is outside 32 bits"};
                SettingsStore::Current().SetInt(k, int(i));
            }
            else if (v.is_number())
                SettingsStore::Current().SetFloat(k, float(v.get<double>()));
            else
                throw ScriptError{"setting \"" + k + "\" must be a number"};
        }
    }

    void runStep(const json& step) {
        std::string verb = verbOf(step);
        const json& arg = step[verb];
        if (verb == "advance") {
            double s = number(arg, "advance");
            if (s < 0) throw ScriptError{"advance must not be negative"};
            for (int i = 0, n = int(std::lround(s / dt)); i < n; ++i) frame();
        } else if (verb == "frames") {
            if (!arg.is_number_integer() || arg.get<long long>() < 0) throw ScriptError{"frames must be a count"};
            for (long long i = 0; i < arg.get<long long>(); ++i) frame();
        } else if (verb == "tap") {
            tap(text(arg, "tap"));
        } else if (verb == "hold") {
            hold(text(arg, "hold"), seconds(step, "for", 1.0));
        } else if (verb == "drag") {
            int n = step.contains("frames") ? int(number(step["frames"], "frames")) : 1;
            drag(vec2(arg, "drag"), std::max(1, n));
        } else if (verb == "stick") {
            stick(vec2(arg, "stick"), seconds(step, "for", 1.0));
        } else if (verb == "key") {
            key(text(arg, "key"), seconds(step, "for", dt));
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
            Check c = parseCheck(arg);
            double within = seconds(step, "within", 5.0);
            double elapsed = 0;
            Value actual;
            bool ok = holds(arg, c, actual);
            while (!ok && elapsed + 1e-9 < within) {
                frame();
                elapsed += dt;
                ok = holds(arg, c, actual);
            }
            std::ostringstream extra;
            extra.precision(3);
            extra << std::fixed << (ok ? " (after " : " (within ") << (ok ? elapsed : within) << " s)";
            c.label = "until " + c.label;
            report(ok, c, actual, extra.str());
        }
    }

    int run(const json& script, const std::string& origin) {
        if (!script.is_object()) {
            out << "error: " << origin << ": a scenario is a JSON object\n";
            return 2;
        }
        int index = -1;
        try {
            for (auto& [k, v] : script.items())
                if (!kTopLevel.count(k)) throw ScriptError{"unknown member \"" + k + "\" at the top level"};
            if (script.contains("dt")) {
                dt = number(script["dt"], "dt");
                if (!(dt > 0 && dt <= 1)) throw ScriptError{"dt must be above 0 and at most 1 second"};
            }
            SettingsStore::SetCurrent(SettingsStore::OpenInMemory());
            AudioSource::ResetPlayCounts();
            if (script.contains("settings")) applySettings(script["settings"]);
            if (script.contains("seed")) {
                if (!script["seed"].is_number_integer()) throw ScriptError{"seed must be an integer"};
                Random::InitState(uint32_t(script["seed"].get<long long>()));
            }
            std::string sceneName = script.contains("scene") ? text(script["scene"], "scene") : "Menu";
            if (!SceneManager::LoadNow(engine, sceneName)) throw ScriptError{"there is no scene \"" + sceneName + "\""};
            if (script.contains("name")) out << "# " << text(script["name"], "name") << "\n";
            if (!script.contains("steps") || !script["steps"].is_array()) throw ScriptError{"steps must be a list"};
            const json& steps = script["steps"];
            for (index = 0; index < int(steps.size()); ++index) runStep(steps[size_t(index)]);
        } catch (const ScriptError& e) {
            out << "error: " << origin << (index >= 0 ? ": step " + std::to_string(index) : std::string()) << ": "
                << e.message << "\n";
            return 2;
        } catch (const NotAvailable& e) {
            out << "error: " << origin << (index >= 0 ? ": step " + std::to_string(index) : std::string()) << ": "
                << e.message << "\n";
            return 2;
        } catch (const json::exception& e) {
            out << "error: " << origin << (index >= 0 ? ": step " + std::to_string(index) : std::string()) << ": "
                << e.what() << "\n";
            return 2;
        }
        out << passed << " passed, " << failed << " failed\n";
        return failed ? 1 : 0;
    }
};

ScenarioRunner::ScenarioRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {}

int ScenarioRunner::RunFile(const std::string& path) {
    std::string error;
    auto text = Files::ReadAllText(path, 4 * 1024 * 1024, &error);
    if (!text) {
        out_ << "error: cannot read " << path << ": " << error << "\n";
        return 2;
    }
    return RunText(*text, path);
}

int ScenarioRunner::RunText(const std::string& text, const std::string& origin) {
    json script;
    try {
        script = json::parse(text);
    } catch (const json::parse_error& e) {
        out_ << "error: " << origin << ": not valid JSON: " << e.what() << "\n";
        return 2;
    }
    Impl impl(engine_, out_);
    auto previousInput = engine_.inputHook;
    engine_.inputHook = [&impl] {
        Input::BeginFrame();
        if (impl.frameInput) impl.frameInput();
    };
    int status = impl.run(script, origin);
    engine_.inputHook = previousInput;
    return status;
}

}  // namespace hh
