// The interface's probe for the scenario runner and the debug tools:
// "text" answers the text of a label (a Text or a TextMesh) on the object
// given by name or by path ("OptionPanel/Title"), active or not.
#pragma once

namespace hh {

/// Registers the probe; safe to call any number of times (canvases and labels call it when they wake).
void RegisterUiProbes();

}  // namespace hh
