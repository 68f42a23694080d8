// A background scene load, as the game sees it: progress, done, and whether
// the loaded scene may become the active one yet.
#pragma once

namespace hh {

class AsyncOperation {
public:
    /// 0 to 1; stops at 0.9 while activation is held back.
    float progress = 0;
    bool isDone = false;
    /// While false the loaded scene waits, fully built, for the game's go-ahead.
    bool allowSceneActivation = true;
};

}  // namespace hh
