/*
 * Exercises CommandLine::parse with accepted and refused argument lists. A good list yields an
 * optional options record, while a bad one yields an empty optional and a message in the error
 * string passed in. The tests pin the defaults as well as the parsed values, and require each
 * refusal to name the option at fault.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

TEST(CommandLine, EveryOptionInBothSpellings) {
    std::string error;
    // Options with a separate value and options joined by "=" are mixed in one list. The "-" after
    // --script must be taken as its value, although it starts with a dash.
    const auto line =
        CommandLine::parse({"--headless", "--data-dir", "/tmp/d", "--seed=42", "--size", "960x640",
                            "--simulator", "--script", "-", "--settings=s.json", "--assets", "a", "--boards-dir=b"},
                           error);
    ASSERT_TRUE(line) << error;
    EXPECT_TRUE(line->headless);
    EXPECT_TRUE(line->simulator);
    EXPECT_EQ(line->dataDir, "/tmp/d");
    EXPECT_EQ(line->seed, 42u);
    EXPECT_EQ(line->width, 960);
    EXPECT_EQ(line->height, 640);
    EXPECT_EQ(line->script, "-") << "standard input";
    EXPECT_EQ(line->settingsFile, "s.json");
    EXPECT_EQ(line->assetsDir, "a");
    EXPECT_EQ(line->boardsDir, "b");
    EXPECT_FALSE(line->help);

    const auto plain = CommandLine::parse({}, error);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->width, 1280);
    // An absent seed stays empty, so it can be told apart from a given seed of 0.
    EXPECT_FALSE(plain->seed);
    EXPECT_FALSE(plain->boardsDir) << "the shipped boards alone";
    EXPECT_TRUE(CommandLine::parse({"--help"}, error)->help);
}

TEST(CommandLine, TheStoreIsAppleUnlessNamed) {
    std::string error;
    EXPECT_EQ(storeKindName(CommandLine::parse({}, error)->store), "apple");
    for (const char* store : {"apple", "android", "none"})
        EXPECT_EQ(storeKindName(CommandLine::parse({"--store", store}, error)->store), store);
    EXPECT_FALSE(CommandLine::parse({"--store", "amazon"}, error));
    EXPECT_NE(error.find("--store"), std::string::npos) << error;
}

TEST(CommandLine, BadOptionsAreOneLineNamingTheOption) {
    struct Case {
        std::vector<std::string> args;
        const char* names;
    };
    // The rows cover an unknown option, a negative and a non-numeric seed, a size that is too
    // small, a size without its height, and an option whose value is absent.
    for (const Case& c : {Case{{"--colour", "red"}, "'--colour'"}, Case{{"--seed", "-1"}, "--seed"},
                          Case{{"--seed", "ten"}, "--seed"}, Case{{"--size", "20x20"}, "--size"},
                          Case{{"--size", "1280"}, "--size"}, Case{{"--data-dir"}, "--data-dir"}}) {
        std::string error;
        EXPECT_FALSE(CommandLine::parse(c.args, error)) << c.args.front();
        EXPECT_NE(error.find(c.names), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}
