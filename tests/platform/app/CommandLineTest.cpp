/*
 * Checks that the parser fills the options from a list of arguments, and that a refusal gives an
 * empty result plus a reason naming the option concerned.
 */
#include <gtest/gtest.h>

#include "platform/app/CommandLine.h"

using namespace hh;

TEST(CommandLineTest, options_are_read_and_mistakes_are_refused_with_a_reason) {
    std::string error;
    auto c = CommandLine::Parse({"--headless", "--script", "a.json", "--size", "800x600", "--seed", "7"}, error);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->headless);
    EXPECT_EQ(c->script, "a.json");
    EXPECT_EQ(c->width, 800);
    EXPECT_EQ(c->height, 600);
    EXPECT_EQ(*c->seed, 7u);
    auto bot = CommandLine::Parse({"--headless", "--bot", "1.5", "--seed", "3"}, error);
    ASSERT_TRUE(bot) << error;
    EXPECT_EQ(bot->botMinutes, 1.5);

    struct Case {
        std::vector<std::string> args;
        const char* reason;
    };
    // The list covers missing and malformed values, numbers out of range, and options that depend
    // on another: a script or a bot is refused without --headless, and there the reason names the
    // absent option. The text 1e999 is too large for a double and is refused like a word.
    for (const Case& bad : std::vector<Case>{{{"--size", "wide"}, "--size"},
                                             {{"--size", "10x10"}, "--size"},
                                             {{"--after", "-1"}, "--after"},
                                             {{"--after", "nan"}, "--after"},
                                             {{"--settings"}, "--settings"},
                                             {{"--script", "a.json"}, "--headless"},
                                             {{"--headless", "--bot", "0"}, "--bot"},
                                             {{"--headless", "--bot", "1e999"}, "--bot"},
                                             {{"--headless", "--bot", "ten"}, "--bot"},
                                             {{"--bot", "5"}, "--headless"},
                                             {{"--jump"}, "unknown option"}}) {
        // Cleared so that the reason from the case before cannot satisfy the search below.
        error.clear();
        EXPECT_FALSE(CommandLine::Parse(bad.args, error)) << bad.args[0];
        EXPECT_NE(error.find(bad.reason), std::string::npos) << error;
    }
}
