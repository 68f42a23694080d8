#include "content/soak/SoakBot.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <random>
#include <vector>

#include "flow/GameControll.h"
#include "flow/SettingsKeys.h"
#include "platform/app/SceneManager.h"
#include "platform/core/Core.h"
#include "platform/input/Input.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerManager.h"

namespace hh::content {

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kTapFinger = 0;
constexpr int kLookFinger = 7;
// Seconds of game time before the bot gives up on a game that has stopped turning days
// (paused, no hunter, the player stuck) and starts again.
constexpr double kStuckAfter = 180;
// Seconds it waits on a scene other than the house, or after the last day, before it starts again.
constexpr double kAwayFor = 4;
constexpr double kGameOverFor = 10;

double ResidentMB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// What the program holds of the heap: live allocations, small and mapped. Resident memory also
// counts what the allocator keeps back for later, which rises and falls with the order of frees.
double HeapMB() {
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double PeakMB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Keys a player might press: letters, digits, the space bar, escape, tab, the mouse buttons.
int RandomKey(std::mt19937& random) {
    static const int kKeys[] = {'a', 'c', 'd', 'e', 'q', 'r', 's', 'w', '1', '2', ' ', 27, 9, 323, 324, 325};
    return kKeys[std::uniform_int_distribution<size_t>(0, std::size(kKeys) - 1)(random)];
}

class Bot {
public:
    Bot(Engine& engine, const SoakOptions& options) : engine_(engine), random_(options.seed) {}

    SoakReport Run(double minutes) {
        engine_.inputHook = [this] {
            Input::BeginFrame();
            Inject();
        };
        game::WriteFirstRunDefaults();  // the bot starts in the house: the menu's first start is done here
        StartGame();
        Measure(report_.firstStart);
        report_.lastStart = report_.firstStart;
        const std::int64_t frames = std::llround(minutes * 60.0 / kDt);
        for (std::int64_t i = 0; i < frames; ++i) {
            engine_.Frame(kDt);
            ++report_.frames;
            clock_ += kDt;
            Watch();
        }
        engine_.inputHook = nullptr;
        Measure(report_.end);
        report_.peakMB = PeakMB();
        return report_;
    }

private:
    // ---- the game as a whole ----

    void StartGame() {
        Input::Reset();
        Input::setScreenSize({1280, 720});
        SceneManager::LoadNow(engine_, "Game");
        lastDay_ = 0;
        sinceDay_ = 0;
        awayFor_ = 0;
        overFor_ = 0;
        nextCatch_ = Uniform(8, 45);
        look_ = {};
        lookLeft_ = 0;
        tapDown_ = false;
    }

    void Restart() {
        ++report_.restarts;
        StartGame();
        Measure(report_.lastStart);
    }

    // Memory is compared at the same moment of each game: right after its scene was built.
    static void Measure(SoakReport::Memory& m) {
        m.heapMB = HeapMB();
        m.residentMB = ResidentMB();
    }

    game::GameControll* Controller() const {
        Scene* s = engine_.activeScene();
        return s ? s->FindObjectOfType<game::GameControll>(true) : nullptr;
    }

    // After each frame: count days, walk up to a hunter when it is time, start again when stuck.
    void Watch() {
        Scene* s = engine_.activeScene();
        if (!s || s->name() != "Game") {
            if ((awayFor_ += kDt) > kAwayFor) Restart();
            return;
        }
        game::GameControll* gc = Controller();
        const int day = gc ? gc->DayCount : 0;
        if (day != lastDay_) {
            if (day > lastDay_ && day <= 5) report_.days += day - lastDay_;
            lastDay_ = day;
            sinceDay_ = 0;
            nextCatch_ = Uniform(8, 45);
        }
        if (day >= 6 && (overFor_ += kDt) > kGameOverFor) return Restart();
        if ((sinceDay_ += kDt) > kStuckAfter) return Restart();
        if (gc && sinceDay_ > nextCatch_) {
            WalkUpToAHunter(*gc);
            nextCatch_ = sinceDay_ + Uniform(4, 12);  // again, if she did not catch this time
        }
        if (clock_ > nextSetting_) {
            RandomSetting();
            nextSetting_ = clock_ + Uniform(2, 15);
        }
    }

    // Puts the player a few steps in front of the first hunter on duty, facing her, as a
    // careless player would end up: she sees and catches, and the day turns.
    void WalkUpToAHunter(game::GameControll& gc) {
        GameObject* hunter = nullptr;
        for (const Ref<GameObject>& h : {gc.Vethra, gc.RemakeVethra, gc.Vovuvad})
            if (h && h->activeInHierarchy()) {
                hunter = h.get();
                break;
            }
        Scene* s = engine_.activeScene();
        auto* player = s ? s->FindObjectOfType<game::PlayerManager>() : nullptr;
        if (!hunter || !player || player->Die) return;
        Transform& at = hunter->transform();
        const Vector3 spot = at.position() + at.rotation() * Vector3{0, 1, 2.6f};
        player->transform().setPosition(spot);
        const Vector3 to = at.position() + Vector3{0, 1.5f, 0} - spot;
        const float yaw = std::atan2(to.x, to.z) * kRad2Deg;
        const float pitch = -std::atan2(to.y, std::sqrt(to.x * to.x + to.z * to.z)) * kRad2Deg;
        player->SetPlayerLookpos(yaw, -pitch);
    }

    // ---- settings, in and out of range ----

    void RandomSetting() {
        const auto keys = game::AllSettingKeys();
        const game::SettingKey& k = keys[std::uniform_int_distribution<size_t>(0, keys.size() - 1)(random_)];
        const std::string key(k.name);
        const int kind = std::uniform_int_distribution<int>(0, 3)(random_);
        if (k.type == game::SettingType::Int) {
            static const int kOdd[] = {std::numeric_limits<int>::min(), -1000, -1, 7, 99, 1000000,
                                       std::numeric_limits<int>::max()};
            const int v = kind == 0   ? std::uniform_int_distribution<int>(0, 1)(random_)
                          : kind == 1 ? std::uniform_int_distribution<int>(0, 7)(random_)
                          : kind == 2 ? std::uniform_int_distribution<int>(-3, 12)(random_)
                                      : kOdd[std::uniform_int_distribution<size_t>(0, std::size(kOdd) - 1)(random_)];
            SettingsStore::Current().SetInt(key, v);
        } else {
            constexpr float kInf = std::numeric_limits<float>::infinity();
            static const float kOdd[] = {-kInf, -1e30f, -1, 0, 1e-30f, 5, 1e30f, kInf};
            const float v = kind <= 1 ? Uniform(0, 1)
                            : kind == 2 ? Uniform(-10, 100)
                                        : kOdd[std::uniform_int_distribution<size_t>(0, std::size(kOdd) - 1)(random_)];
            SettingsStore::Current().SetFloat(key, v);
        }
    }

    // ---- input, injected at the start of each frame ----

    void Inject() {
        Input::SetAxis("Horizontal", stick_.x);
        Input::SetAxis("Vertical", stick_.y);
        if ((stickLeft_ -= kDt) <= 0) {
            const bool still = Chance(0.3);
            stick_ = still ? Vector2{} : Vector2{Uniform(-1, 1), Uniform(-1, 1)};
            stickLeft_ = Uniform(0.3f, 3);
        }
        Look();
        Tap();
        if (key_ >= 0 && --keyFrames_ <= 0) {
            Input::SetKey(key_, false);
            key_ = -1;
        } else if (key_ < 0 && Chance(0.01)) {
            key_ = RandomKey(random_);
            keyFrames_ = std::uniform_int_distribution<int>(1, 30)(random_);
            Input::SetKey(key_, true);
        }
    }

    // A finger on the right half that drags the view now and then.
    void Look() {
        if (lookLeft_ > 0) {
            lookAt_ = lookAt_ + look_;
            lookAt_.x = std::clamp(lookAt_.x, 641.0f, 1279.0f);
            lookAt_.y = std::clamp(lookAt_.y, 1.0f, 719.0f);
            if ((lookLeft_ -= kDt) > 0)
                Input::MoveTouch(kLookFinger, lookAt_);
            else
                Input::EndTouch(kLookFinger);
        } else if (Chance(0.02)) {
            lookAt_ = {Uniform(700, 1200), Uniform(100, 600)};
            look_ = {Uniform(-12, 12), Uniform(-6, 6)};
            lookLeft_ = Uniform(0.1f, 1.5f);
            Input::BeginTouch(kLookFinger, lookAt_);
        }
    }

    // Taps and holds: most on something that is on screen, some anywhere.
    void Tap() {
        if (tapDown_) {
            if ((holdLeft_ -= kDt) > 0) {
                Input::HoldTouch(kTapFinger);
            } else {
                Input::EndTouch(kTapFinger);
                tapDown_ = false;
            }
            return;
        }
        if (!Chance(0.03)) return;
        Vector2 at{Uniform(0, 1280), Uniform(0, 720)};
        if (Chance(0.8))
            if (auto target = SomethingOnScreen()) at = *target;
        Input::BeginTouch(kTapFinger, at);
        tapDown_ = true;
        holdLeft_ = Chance(0.2) ? Uniform(0.3f, 3) : kDt;
    }

    std::optional<Vector2> SomethingOnScreen() {
        Scene* s = engine_.activeScene();
        if (!s) return std::nullopt;
        std::vector<GameObject*> shown;
        std::vector<GameObject*> stack(s->roots().begin(), s->roots().end());
        while (!stack.empty()) {
            GameObject* o = stack.back();
            stack.pop_back();
            if (!o->activeInHierarchy()) continue;
            if (o->GetComponent<RectTransform>()) shown.push_back(o);
            for (GameObject* c : o->children()) stack.push_back(c);
        }
        if (shown.empty()) return std::nullopt;
        GameObject* o = shown[std::uniform_int_distribution<size_t>(0, shown.size() - 1)(random_)];
        return ScreenRectOf(*o).center();
    }

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random_); }
    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

    Engine& engine_;
    std::mt19937 random_;
    SoakReport report_;
    double clock_ = 0, nextSetting_ = 5;
    int lastDay_ = 0;
    double sinceDay_ = 0, awayFor_ = 0, overFor_ = 0, nextCatch_ = 0;
    Vector2 stick_{};
    float stickLeft_ = 0;
    Vector2 look_{}, lookAt_{};
    float lookLeft_ = 0;
    bool tapDown_ = false;
    float holdLeft_ = 0;
    int key_ = -1, keyFrames_ = 0;
};

}  // namespace

std::string SoakReport::ToString() const {
    char head[160], heap[160], resident[200];
    std::snprintf(head, sizeof head, "bot: %lld frames (%.1f minutes of game time), %d days, %d restarts",
                  static_cast<long long>(frames), double(frames) * kDt / 60.0, days, restarts);
    // A sanitizer's allocator does not tell what is in use.
    if (firstStart.heapMB > 0)
        std::snprintf(heap, sizeof heap, "heap in use %.1f MB at the first start, %.1f MB at the last, %.1f MB at the end",
                      firstStart.heapMB, lastStart.heapMB, end.heapMB);
    else
        std::snprintf(heap, sizeof heap, "heap in use not known (the allocator does not say)");
    std::snprintf(resident, sizeof resident, "resident %.1f MB, %.1f MB, %.1f MB; %.1f MB resident at most",
                  firstStart.residentMB, lastStart.residentMB, end.residentMB, peakMB);
    return std::string(head) + "; " + heap + "; " + resident;
}

SoakReport RunSoakBot(Engine& engine, const SoakOptions& options) {
    return Bot(engine, options).Run(options.minutes);
}

}  // namespace hh::content
