// Wires the engine modules to each other and to the program once at start:
// probes for the scenario runner, the sound device, where the on-screen
// joystick keeps its overrides, how a script finds a button on screen.
#pragma once

namespace hh {

/// Call once before the first scene. Headless: no sound device, the silent clock instead.
void InstallEngineServices(bool headless);
/// Closes the sound device.
void ShutdownEngineServices();

}  // namespace hh
