// The security cameras as the "Game" scene carries them: the five cameras
// the house hangs on its walls (each a body that pans on its bracket, a lamp
// that shows which one is live, an eye, a siren), the monitor desk in the
// security room with a screen per camera that shows its picture, the camera
// button and the change button with its click, and the one controller that
// runs the watches. Runs after the player, the hunters and the house.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/core/Scene.h"

namespace hh::content {

void AttachSecurityCameras(Scene& scene);

namespace cameras {
/// The siren a camera sounds when it sees the player: 3.5 s of rising wails.
AudioClipRef AlarmSound();
/// The change button's click.
AudioClipRef ClickSound();
}  // namespace cameras

}  // namespace hh::content
