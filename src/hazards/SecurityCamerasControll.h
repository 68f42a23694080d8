// The bank of five security cameras and their monitor. A watch lasts 50 s:
// it shows camera 0 and its screen, moves on to the next camera every 10 s
// (or at once when the change button is pressed, which starts the 10 s
// afresh) and ends with every camera hidden. The player starts a watch with
// the camera button, Vovuvad when he sits down at the monitor; the two are
// the same watch.
//
// Only the live camera is shown, so only its eye looks. When it sees the
// player the alarm goes: its siren sounds, its pan stops, its lamp turns
// red, Vovuvad is sent to the spot under it ("NoisePos"), and 3.5 s later
// the watch is over. The watch stops counting as the alarm starts, so one
// watch reports the player once.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Routine.h"

namespace hh {
class Camera;
}

namespace hh::game {

class SecurityCamerasControll : public Component {
    HH_COMPONENT(SecurityCamerasControll)
public:
    /// A watch. [Units: s]
    static constexpr float kWatchTime = 50;
    /// Each camera's turn. [Units: s]
    static constexpr float kPerCamTime = 10;
    /// From the alarm to the end of the watch. [Units: s]
    static constexpr float kAlarmTime = 3.5f;
    /// The ring of cameras, whatever the list holds.
    static constexpr int kCams = 5;

    /// The five cameras. Each one's first child holds its lamp, its parent pans it ("SecCamAnim"),
    /// it sounds the alarm from its own audio source, and its grandparent holds "NoisePos".
    std::vector<Ref<Camera>> AllCam;
    /// The screen of each camera, in the same order.
    std::vector<Ref<GameObject>> AllScreen;
    /// The live camera, 0 to 4.
    int CamNum = 0;
    /// A watch is running.
    bool StartCam = false;
    /// How long the live camera has been shown. [Units: s]
    float PerCamShowTime = 0;
    /// What is left of the watch. [Units: s]
    float CamShowTime = kWatchTime;
    /// The lamp of a camera that is not alarmed.
    Color OriColor{0.2f, 1, 0.3f, 1};
    /// The panel with "camSwitchUP" and "camSwitchDown" and the child "CameChangeButton" (its click).
    Ref<GameObject> CameChangeButtonHolder;
    /// Named "CamButton" while a watch can be started, "Untagged" while one runs.
    Ref<GameObject> CamButton;

    void Update() override;

    /// Starts a watch on camera 0.
    void StartCams();
    /// The next camera of the ring, with its screen; it does not ask whether a watch runs.
    void SwitchCams();
    /// The watch is over: the live camera and its screen hidden, the button pressable again.
    void EndCamera();
    /// The alarm of the live camera; its eye starts it once it sees the player during a watch.
    Routine SeePlayer();

    /// True when `cam` is the live camera.
    bool IsLive(const Camera* cam) const;

private:
    Camera* cam(int i) const;
    void show(int i, bool on);
    void setLamp(int i, const Color& c);
    /// Ends the watch but for `StartCam`, which the caller has settled.
    void closeWatch();
    void playPanel(const char* clip);

    /// Counts the watches, so an alarm that outlives its watch leaves a newer one alone.
    int watch_ = 0;
};

}  // namespace hh::game
