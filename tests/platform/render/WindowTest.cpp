// The window's refusals that need no display to be seen.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/render/Window.h"

namespace hh {
namespace {

TEST(Window, a_window_to_be_seen_is_refused_with_the_reason_when_there_is_no_display) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    std::string error;
    EXPECT_EQ(Window::Open(WindowOptions{}, error), nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
}  // namespace hh
