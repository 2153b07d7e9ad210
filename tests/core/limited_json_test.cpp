/*
 * Exercises two guards on data read from outside: a JSON parser that limits nesting and tames
 * numbers beyond the double range, and a file reader that takes only regular files up to a byte
 * cap. Both report a refusal in what they return, a discarded json value or a FileState. The file
 * cases build their own files in a temporary directory, and the cap is passed in with each call.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <string>

#include "core/LimitedJson.h"
#include "core/RegularFile.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

// Puts depth brackets on each side of inner, so nested(2) gives [[1]].
std::string nested(int depth, const std::string& inner = "1") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

}  // namespace

TEST(LimitedJson, NestingPastTheLimitIsRefusedBeforeParsing) {
    struct Case {
        std::string text;
        bool accepted;
    };
    // An object counts as one level, like an array: the object around 63 arrays makes 64 and
    // passes, while around 64 arrays it makes 65 and is refused.
    const Case cases[] = {
        {nested(64), true},
        {nested(65), false},
        {"{\"a\":" + nested(63) + "}", true},
        {"{\"a\":" + nested(64) + "}", false},
        {"{\"a\":" + nested(100000) + "}", false},
        // Brackets inside strings, escaped quotes included, are text.
        {"{\"a\":\"" + std::string(1000, '[') + "\\\"" + std::string(1000, '{') + "\"}", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!parseLimitedJson(c.text, 64).is_discarded(), c.accepted) << c.text.substr(0, 80);
    }
}

TEST(LimitedJson, NumbersPastTheDoubleRangeSpoilOnlyThemselves) {
    struct Case {
        const char* text;
        double expected;
    };
    // Moving the decimal point does not bring a number back into range: 0.0000001e400 is still
    // 1e393. A zero mantissa stays zero whatever its exponent, and the comparison treats -0.0 and
    // 0.0 as equal.
    const Case cases[] = {
        {"1e400", DBL_MAX},
        {"-1e400", -DBL_MAX},
        {"123456789e99999999999999999999", DBL_MAX},
        {"0.0000001e400", DBL_MAX},
        {"1e-400", 0.0},
        {"-0.00000e999", 0.0},
        {"1.5", 1.5},
    };
    for (const Case& c : cases) {
        // The number stands before totalGem, so a parse thrown off by it would also lose the key
        // that follows.
        const json value = parseLimitedJson(std::string("{\"x\":") + c.text + ",\"totalGem\":7}", 64);
        ASSERT_FALSE(value.is_discarded()) << c.text;
        EXPECT_EQ(value["x"].get<double>(), c.expected) << c.text;
        EXPECT_EQ(value["totalGem"], 7) << c.text;
    }
    // A 400-digit whole number is as far out of range.
    EXPECT_EQ(parseLimitedJson("[" + std::string(400, '9') + "]", 64)[0].get<double>(), DBL_MAX);
    // Inside a string nothing is touched.
    EXPECT_EQ(parseLimitedJson("[\"1e400\"]", 64)[0], "1e400");
    // Not JSON stays not JSON.
    EXPECT_TRUE(parseLimitedJson("{\"x\": 1e400", 64).is_discarded());
    EXPECT_TRUE(parseLimitedJson("--1", 64).is_discarded());
}

TEST(RegularFile, OnlyRegularFilesWithinTheCapAreRead) {
    TempDir dir;
    dir.write("small", "12345");
    dir.write("large", std::string(101, 'x'));
    // A plain open of a FIFO for reading waits for a writer, so a reader that did this would hang
    // the test.
    ASSERT_EQ(::mkfifo((dir.path() / "fifo").c_str(), 0600), 0);
    std::filesystem::create_directory(dir.path() / "folder");
    // The link leads to an endless device and the next one to an ordinary file: links are
    // followed, and it is the target that decides.
    std::filesystem::create_symlink("/dev/zero", dir.path() / "zero");
    std::filesystem::create_symlink(dir.path() / "small", dir.path() / "link");

    struct Case {
        const char* name;
        FileState state;
    };
    const Case cases[] = {
        {"small", FileState::read},      {"link", FileState::read},         {"large", FileState::tooLarge},
        {"fifo", FileState::notRegular}, {"folder", FileState::notRegular}, {"zero", FileState::notRegular},
        {"nothing", FileState::missing},
    };
    for (const Case& c : cases) {
        const FileText text = readRegularFile(dir.path() / c.name, 100);
        EXPECT_EQ(text.state, c.state) << c.name;
        EXPECT_EQ(text.text.empty(), c.state != FileState::read) << c.name;
    }
    EXPECT_EQ(readRegularFile(dir.path() / "small", 100).text, "12345");
    // The cap is inclusive: five bytes fit a cap of 5 and exceed a cap of 4.
    EXPECT_EQ(readRegularFile(dir.path() / "small", 5).state, FileState::read);
    EXPECT_EQ(readRegularFile(dir.path() / "small", 4).state, FileState::tooLarge);
}

TEST(RegularFile, AFileThatCannotBeOpenedFailsWithoutBeingMissing) {
    TempDir dir;
    dir.write("locked", "{}");
    std::filesystem::permissions(dir.path() / "locked", std::filesystem::perms::none);
    // Root ignores permission bits, so the open would succeed and the failure under test could not
    // be produced.
    if (::access((dir.path() / "locked").c_str(), R_OK) == 0)
        GTEST_SKIP() << "running with the right to read any file";
    EXPECT_EQ(readRegularFile(dir.path() / "locked", 100).state, FileState::failed);
}
