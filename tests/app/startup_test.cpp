/*
 * Drives the start of the game against real files in a temporary folder: creating, migrating,
 * repairing, setting aside and restoring the player's record, and paying coins it still owes. A
 * typical test writes gamesettings.json, calls loadPlayerRecord, then compares the file, the
 * record in memory and the text on standard error. A second context on the same folder stands for
 * the next start, which shows that a payment or a notice is not repeated. The later fixture adds a
 * log of alerts and a restart helper for the tests of the previous copy.
 */
#include "app/Startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "app/GameContext.h"
#include "app/SaveNotices.h"
#include "platform/Alerts.h"
#include "platform/Runtime.h"
#include "support/RecordEdit.h"
#include "support/TempDir.h"

using nlohmann::json;

namespace {

// Starts the virtual clock and also builds the expected default records, so whole records can be
// compared, time fields included.
constexpr std::int64_t kNow = 1'800'000'000;

// The order of the members matters: context is built from dir's path and from runtime, so both
// must come first. The fixture loads nothing itself, which lets each test prepare the file before
// its first load.
struct StartupFixture : ::testing::Test {
    TempDir dir;
    Runtime runtime{Runtime::Options::virtualClock(kNow)};
    GameContext context{runtime, UtilityLoadsave(dir.path()), 1};

    // Reads the file again at each call, so it shows what was saved and not what the context
    // holds. It throws when the file is not valid JSON.
    json savedRecord() const { return json::parse(dir.read("gamesettings.json")); }
};

}  // namespace

TEST_F(StartupFixture, FirstStartWritesTheDefaultRecord) {
    loadPlayerRecord(context);
    EXPECT_EQ(savedRecord(), GameSettings::createDefault(kNow).toJson());
    EXPECT_FALSE(dir.exists("gamesettings.json.tmp"));
}

TEST_F(StartupFixture, OlderRecordGainsTheMigratedKeysAndKeepsTheRest) {
    // The older time makes a key filled in from the clock (kNow) distinguishable from one kept
    // from the file.
    json older = GameSettings::createDefault(kNow - 99999).toJson();
    older["totalAmount"] = 1234;
    older["totalSpinTimes"] = {{"SceneBoardCanyon", 3}, {"SceneBoardDeer", 4}, {"SceneBoardJungle", 5}};
    older.erase("freeCoinsAdNextShowTime");
    older.erase("lastReviewSpinNumber");
    dir.write("gamesettings.json", older.dump());

    loadPlayerRecord(context);

    // Starting from the older record makes the comparison cover the untouched keys too. The new
    // Total is expected to be 0, not the sum 3 + 4 + 5 = 12 of the boards' counts.
    json expected = older;
    expected["totalSpinTimes"]["Total"] = 0;
    expected["freeCoinsAdNextShowTime"] = kNow;
    expected["lastReviewSpinNumber"] = 0;
    EXPECT_EQ(savedRecord(), expected);
}

TEST_F(StartupFixture, CompleteRecordIsSavedUnchanged) {
    GameSettings record = GameSettings::createDefault(kNow - 100);
    // A gem count other than the default of 10 shows that the record was kept and not created
    // anew.
    record.totalGem = 77;
    dir.write("gamesettings.json", record.toJson().dump());
    loadPlayerRecord(context);
    EXPECT_EQ(savedRecord(), record.toJson());
}

TEST_F(StartupFixture, EveryCorruptRecordIsKeptAsideUnderItsOwnName) {
    // Both deep and huge are well-formed JSON: one nests 100000 arrays, the other holds a string
    // of 1 MiB. They must be refused for their depth and size, without exhausting the stack.
    const std::string deep = "{\"x\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    const std::string huge = "{\"x\":\"" + std::string(1024 * 1024, 'a') + "\"}";
    // The list also holds an array and a bare string, which parse correctly but are no record
    // because they are not objects.
    const std::vector<std::string> garbage = {
        "{\"totalAmount\": 12", "", "[1, 2, 3]", "\"text\"", deep, huge};
    const char* keptAs[] = {"gamesettings.json.corrupt",   "gamesettings.json.corrupt.2",
                            "gamesettings.json.corrupt.3", "gamesettings.json.corrupt.4",
                            "gamesettings.json.corrupt.5", "gamesettings.json.corrupt.6"};
    // All passes share one folder, so the names already used pile up: the first file becomes
    // .corrupt, the second .corrupt.2, and the sixth .corrupt.6.
    for (std::size_t i = 0; i < garbage.size(); ++i) {
        dir.write("gamesettings.json", garbage[i]);
        testing::internal::CaptureStderr();
        loadPlayerRecord(context);
        const std::string errors = testing::internal::GetCapturedStderr();
        EXPECT_EQ(savedRecord(), GameSettings::createDefault(kNow).toJson()) << i;
        EXPECT_NE(errors.find(keptAs[i]), std::string::npos) << errors;
    }
    // Checked only after the last pass, so a later file that overwrote an earlier one under the
    // same name would be noticed.
    for (std::size_t i = 0; i < garbage.size(); ++i)
        EXPECT_EQ(dir.read(keptAs[i]), garbage[i]) << keptAs[i];
}

TEST_F(StartupFixture, ARecordThatCannotBeSetAsideIsNeverOverwritten) {
    // Every set-aside name is taken, so the damaged record has nowhere to go.
    dir.write("gamesettings.json.corrupt", "old");
    // With the plain .corrupt name this takes 1000 names, the last being .corrupt.1000.
    for (int n = 2; n <= 1000; ++n)
        dir.write("gamesettings.json.corrupt." + std::to_string(n), "old");
    dir.write("gamesettings.json", "{\"totalAmount\": 123456789,");

    testing::internal::CaptureStderr();
    loadPlayerRecord(context);
    // A credit normally saves at once, so this tries to write the fresh record over the damaged
    // file.
    context.player.credit(5);
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(dir.read("gamesettings.json"), "{\"totalAmount\": 123456789,");
    EXPECT_EQ(context.gameSettings.totalAmount, 300005);  // the run plays on a fresh record in memory
    EXPECT_NE(errors.find("left untouched"), std::string::npos) << errors;
    // The load and the refused save together print a single line, so a player who goes on playing
    // does not get one for each save.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
}

TEST_F(StartupFixture, ARecordThatCannotBeReadIsLeftUntouchedAndNotReplaced) {
    const auto record = dir.path() / "gamesettings.json";
    struct Case {
        const char* what;
        std::function<void()> make;
    };
    // Each entry fails differently when read: a FIFO without a writer can block for ever, a folder
    // has no contents to read, /dev/zero never ends, and the last file refuses to open. The load
    // must get past all of them without hanging.
    const Case cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(record.c_str(), 0600), 0); }},
        {"a folder", [&] { std::filesystem::create_directory(record); }},
        {"a link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", record); }},
        {"a file without read permission",
         [&] {
             dir.write("gamesettings.json", "{\"totalAmount\": 123456789}");
             std::filesystem::permissions(record, std::filesystem::perms::owner_write);
         }},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left. For the link this removes the link itself and not
        // /dev/zero.
        std::filesystem::remove_all(record);
        c.make();
        // The case is recognised by the word "permission" in its description, so rewording that
        // text would turn off the special handling below.
        const bool locked = std::string(c.what).find("permission") != std::string::npos;
        if (locked && ::access(record.c_str(), R_OK) == 0)
            continue;  // running with the right to read any file: nothing to test
        // symlink_status looks at the link and not at its target, so a link replaced by a regular
        // file would show as a changed type.
        const auto type = std::filesystem::symlink_status(record).type();

        // A new context for each case keeps the state of the last one out, so the total is 300000
        // + 1000 every time.
        GameContext game(runtime, UtilityLoadsave(dir.path()), 1);
        testing::internal::CaptureStderr();
        loadPlayerRecord(game);
        game.player.credit(1000);
        const std::string errors = testing::internal::GetCapturedStderr();

        EXPECT_EQ(std::filesystem::symlink_status(record).type(), type) << c.what;
        EXPECT_FALSE(dir.exists("gamesettings.json.corrupt")) << c.what;
        EXPECT_EQ(game.gameSettings.totalAmount, 301000) << c.what;
        EXPECT_NE(errors.find("left untouched"), std::string::npos) << c.what << ": " << errors;
        if (locked) {
            // The right to read must come back before the contents can be compared.
            std::filesystem::permissions(record, std::filesystem::perms::owner_all);
            EXPECT_EQ(dir.read("gamesettings.json"), "{\"totalAmount\": 123456789}");
        }
    }
}

TEST_F(StartupFixture, OneBadNumberRepairsThatKeyAndKeepsTheCoins) {
    GameSettings record = GameSettings::createDefault(kNow - 100);
    record.totalAmount = 123'456'789;
    std::string text = record.toJson().dump();
    // This must match the dumped default exactly. If the default gem count changes, find returns
    // npos and replace throws std::out_of_range.
    const std::string gems = "\"totalGem\":10";
    // 1e400 is beyond the range of a double (about 1.8e308), so it has to be put in as text; a
    // json number could not carry it. The repair is expected to clamp it to the largest 64-bit
    // integer.
    text.replace(text.find(gems), gems.size(), "\"totalGem\":1e400");
    dir.write("gamesettings.json", text);

    const auto repaired = loadPlayerRecord(context);

    // The load returns the names of the keys it repaired, and the coins next to the bad key must
    // not be among them.
    EXPECT_EQ(repaired, std::vector<std::string>{"totalGem"});
    EXPECT_EQ(savedRecord()["totalAmount"], 123'456'789);
    EXPECT_EQ(savedRecord()["totalGem"], std::numeric_limits<std::int64_t>::max());
    EXPECT_FALSE(dir.exists("gamesettings.json.corrupt"));
}

TEST_F(StartupFixture, StatePrintsTheRecordHeldWithoutTouchingTheFile) {
    runStartup(context);
    context.player.credit(77);
    // Someone damages the file behind the game's back: state must neither read it nor set it aside.
    dir.write("gamesettings.json", "not a record");
    const json state = json::parse(context.stateFields->line());
    // 300000 from the fresh record plus 77 can only come from memory, since the file no longer
    // parses.
    EXPECT_EQ(state["record"]["totalAmount"], 300077);
    EXPECT_EQ(dir.read("gamesettings.json"), "not a record");
    EXPECT_FALSE(dir.exists("gamesettings.json.corrupt"));
}

TEST_F(StartupFixture, InterruptedSaveLeavesThePreviousFile) {
    loadPlayerRecord(context);
    const std::string before = dir.read("gamesettings.json");

    // The hook makes the write fail by returning false. It stays in place for both saves below and
    // is cleared before the last one.
    context.player.file().interruptWrite = [] { return false; };
    editRecord(context, [&](GameSettings& s) { s.totalAmount = 1; });
    testing::internal::CaptureStderr();
    EXPECT_FALSE(context.saveSettings());
    EXPECT_FALSE(context.saveSettings());
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(dir.read("gamesettings.json"), before);
    EXPECT_FALSE(dir.exists("gamesettings.json.tmp"));
    // Two failed saves in a row are reported with one line.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_EQ(context.gameSettings.totalAmount, 1);  // the game goes on with the record in memory

    context.player.file().interruptWrite = nullptr;
    // The next good save writes what memory held all along, so the edit made while saving failed
    // is not lost.
    EXPECT_TRUE(context.saveSettings());
    EXPECT_EQ(savedRecord()["totalAmount"], 1);
}

TEST_F(StartupFixture, SaveIntoAMissingFolderCreatesIt) {
    TempDir parent;
    // Neither a nor b exists, so saving has to create more than one level of folders.
    GameContext nested(runtime, UtilityLoadsave(parent.path() / "a" / "b"), 1);
    loadPlayerRecord(nested);
    EXPECT_TRUE(parent.exists("a/b/gamesettings.json"));
}

TEST_F(StartupFixture, AnInterruptedSpinIsPaidOnceBeforeAnythingElse) {
    GameSettings record = GameSettings::createDefault(kNow - 100);
    record.totalAmount = 1000;
    record.totalScore = 40;
    // The two amounts are coins still to be counted up and coins whose count-up had begun. Both
    // are owed, so 12345 + 55 = 12400 is paid.
    record.unsettledSpin = UnsettledSpin{"SceneBoardDeer", 12345, 55, 48.5};
    dir.write("gamesettings.json", record.toJson().dump());

    testing::internal::CaptureStderr();
    loadPlayerRecord(context);
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(errors,
              "slots: a spin on SceneBoardDeer was interrupted; paid the 12,400 coins it still owed\n");
    EXPECT_EQ(savedRecord()["totalAmount"], 1000 + 12345 + 55);
    // The score stored with the spin replaces the old 40 and is not added to it.
    EXPECT_EQ(savedRecord()["totalScore"], 48.5);
    EXPECT_FALSE(savedRecord().contains("unsettledSpin"));

    // The next start finds nothing owed.
    GameContext again(runtime, UtilityLoadsave(dir.path()), 1);
    // An empty standard error shows that the first start saved the settled record, and did not
    // only pay in memory.
    testing::internal::CaptureStderr();
    loadPlayerRecord(again);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(again.gameSettings.totalAmount, 1000 + 12345 + 55);
}

TEST_F(StartupFixture, WhatInterruptedCreditsStillOweIsPaidOnceWithALineOnlyWhenItIsCoins) {
    struct Case {
        const char* name;
        json unsettledSpin;  // null: none
        json owedCoins;      // null: the key is absent, as in older records
        std::int64_t paid;
        std::string errors;
    };
    const std::string spinLine =
        "slots: a spin on SceneBoardCanyon was interrupted; paid the 12,400 coins "
        "it still owed\n";
    const std::string bonusLine =
        "slots: a bonus was interrupted while it was being paid; paid the 3,000 coins it still owed\n";
    // In the "both" row the spin owes 12000 + 400 and the bonus 3000, which makes 15400, with the
    // spin's line printed before the bonus's. A spin that owes only its score is settled without a
    // line, since no coins are paid.
    const Case cases[] = {
        {"spin coins written with a fraction",
         {{"board", "SceneBoardCanyon"}, {"coins", 12400.0}, {"countingUp", 0}},
         nullptr,
         12400,
         spinLine},
        {"a spin owing only its score",
         {{"board", "SceneBoardDeer"}, {"coins", 0}, {"countingUp", 0}, {"totalScore", 80}},
         nullptr,
         0,
         ""},
        {"a bonus count-up", nullptr, 3000, 3000, bonusLine},
        {"a bonus count-up written with a fraction", nullptr, 3000.0, 3000, bonusLine},
        {"both",
         {{"board", "SceneBoardCanyon"}, {"coins", 12000}, {"countingUp", 400}},
         3000,
         15400,
         spinLine + bonusLine},
        {"nothing owed", nullptr, 0, 0, ""},
    };
    for (const Case& c : cases) {
        TempDir folder;
        json record = GameSettings::createDefault(kNow - 100).toJson();
        record["totalAmount"] = 1000;
        if (!c.unsettledSpin.is_null())
            record["unsettledSpin"] = c.unsettledSpin;
        if (!c.owedCoins.is_null())
            record["owedCoins"] = c.owedCoins;
        folder.write("gamesettings.json", record.dump());

        GameContext first(runtime, UtilityLoadsave(folder.path()), 1);
        testing::internal::CaptureStderr();
        const auto repaired = loadPlayerRecord(first);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.errors) << c.name;
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(repaired.empty()) << c.name << ": " << repaired.front();
        const json saved = json::parse(folder.read("gamesettings.json"));
        EXPECT_EQ(saved["totalAmount"], 1000 + c.paid) << c.name;
        // Both keys must be gone even when nothing was owed, so a stored owedCoins of 0 is dropped
        // as well.
        EXPECT_FALSE(saved.contains("owedCoins")) << c.name;
        EXPECT_FALSE(saved.contains("unsettledSpin")) << c.name;

        GameContext again(runtime, UtilityLoadsave(folder.path()), 1);
        testing::internal::CaptureStderr();
        loadPlayerRecord(again);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.name;
        EXPECT_EQ(again.gameSettings.totalAmount, 1000 + c.paid) << c.name << ": paid twice";
    }
}

TEST_F(StartupFixture, TemporaryFilesOfDeadProcessesAreRemovedAndOthersKept) {
    // A child that has exited: its process id is free (and not reused this quickly).
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // _exit ends the child at once, without running exit handlers or destructors, which would
    // otherwise delete the parent's temporary folder or report test results twice.
    if (child == 0)
        ::_exit(0);
    // The child must be waited for: until then it remains a zombie, and its process id still
    // counts as existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    // A temporary name is the record's name, .tmp., the id of the process that wrote it and a
    // further number. The id decides whether the file may go.
    const std::string dead = "gamesettings.json.tmp." + std::to_string(child) + ".3";
    const std::string mine = "gamesettings.json.tmp." + std::to_string(::getpid()) + ".1";
    const std::string parent = "gamesettings.json.tmp." + std::to_string(::getppid()) + ".7";
    // The last name does not begin with the record's name, so it must stay whatever follows .tmp.
    // in it.
    for (const std::string& name : {dead, mine, parent, std::string("notes.tmp.x.1")})
        dir.write(name, "{");

    loadPlayerRecord(context);

    EXPECT_FALSE(dir.exists(dead));
    EXPECT_TRUE(dir.exists(mine));
    EXPECT_TRUE(dir.exists(parent)) << "a running process may still rename it";
    EXPECT_TRUE(dir.exists("notes.tmp.x.1"));
}

namespace {

// The game's alerts, as texts in the order shown.
struct AlertLog final : Alerts {
    std::vector<std::string> shown;
    // Keeps the title, the message and the first button as one string, such as "Notice: text
    // [OK]". The callback is dropped, so no alert is ever answered.
    void showAlert(std::string title, std::string message, std::vector<std::string> buttons,
                   std::function<void(int)>) override {
        shown.push_back(title + ": " + message + " [" + (buttons.empty() ? "" : buttons.front()) + "]");
    }
};

// What a disk, a sync tool or a hand edit can make of a record.
struct Damage {
    const char* name;
    std::string (*apply)(std::string text);
};
// The last two keep most of the text: one puts bytes that are invalid in UTF-8 inside a key, the
// other swaps a single byte for a NUL and keeps the length. The first entry must stay first,
// because damageIn uses it by index.
const Damage kDamages[] = {
    {"cut short", [](std::string text) { return text.substr(0, text.size() / 2); }},
    {"cut to nothing", [](std::string) { return std::string(); }},
    {"bad UTF-8", [](std::string text) { return text.insert(text.find("totalAmount"), "\xff\xfe"); }},
    {"a NUL", [](std::string text) { return text.replace(text.size() / 3, 1, std::string(1, '\0')); }},
};

struct RecoveryFixture : StartupFixture {
    AlertLog alerts;

    // The log must be connected before the record is loaded, since the load itself may show an
    // alert.
    RecoveryFixture() { context.alerts = &alerts; }
    // A second start on the folder, as after the damage: its context and what it told the player.
    struct Restart {
        Runtime runtime{Runtime::Options::virtualClock(kNow)};
        GameContext context;
        AlertLog alerts;
        std::string errors;
        // Performs the whole start in the constructor, so once a Restart exists its totals, alerts
        // and errors are ready to check. Standard error is captured only around the load, because
        // captures cannot be nested.
        explicit Restart(const std::filesystem::path& folder) : context(runtime, UtilityLoadsave(folder), 1) {
            context.alerts = &alerts;
            testing::internal::CaptureStderr();
            loadPlayerRecord(context);
            errors = testing::internal::GetCapturedStderr();
        }
    };
};

// Cuts name in folder short, as a disk that lost its end would.
void damageIn(const TempDir& folder, const std::string& name) {
    folder.write(name, kDamages[0].apply(folder.read(name)));
}

}  // namespace

TEST_F(RecoveryFixture, EverySaveKeepsTheRecordItReplacesBesideIt) {
    loadPlayerRecord(context);
    // This save moves the default 300000 to .previous and writes 301000. The next credit moves
    // 301000 there and writes 303000, so the copy stays exactly one save behind.
    context.player.credit(1000);
    EXPECT_EQ(json::parse(dir.read("gamesettings.json.previous"))["totalAmount"], 300000);
    context.player.credit(2000);
    EXPECT_EQ(json::parse(dir.read("gamesettings.json.previous"))["totalAmount"], 301000);
    EXPECT_EQ(savedRecord()["totalAmount"], 303000);
    EXPECT_TRUE(alerts.shown.empty()) << "a sound start says nothing";
}

TEST_F(RecoveryFixture, ADamagedRecordIsRestoredFromThePreviousCopyWhichIsPaidWhatItOwed) {
    for (const Damage& how : kDamages) {
        SCOPED_TRACE(how.name);
        TempDir folder;
        {
            // The inner scope ends this run before the damage is done, so it cannot save over the
            // damaged file.
            Restart first(folder.path());
            // Each of these three calls saves. After the last, the file holds 303000, while
            // .previous holds 301000 with 5000 still owed.
            first.context.player.credit(1000);
            first.context.player.owe(5000, 0, [](GameSettings&) {});  // a bonus's count-up under way
            first.context.player.credit(2000);                        // the save the damage hits
        }
        const std::string good = folder.read("gamesettings.json");
        folder.write("gamesettings.json", how.apply(good));
        const std::string damaged = folder.read("gamesettings.json");

        const Restart next(folder.path());
        // The copy's 301000 plus the 5000 owed gives 306000. The final credit of 2000 existed only
        // in the damaged file and is lost.
        EXPECT_EQ(next.context.gameSettings.totalAmount, 301000 + 5000) << "the copy, with what it owed paid";
        EXPECT_EQ(next.context.gameSettings.owedCoins, 0);
        EXPECT_EQ(json::parse(folder.read("gamesettings.json"))["totalAmount"], 306000);
        EXPECT_EQ(folder.read("gamesettings.json.corrupt"), damaged) << "set aside byte for byte";
        EXPECT_EQ(next.alerts.shown,
                  (std::vector<std::string>{"Notice: " + std::string(SaveNotices::restored) + " [OK]"}));
        EXPECT_NE(next.errors.find("restored the copy gamesettings.json.previous"), std::string::npos)
            << next.errors;

        // The copy stays until the restored record is saved again, then follows it.
        const Restart after(folder.path());
        // A third start neither pays the 5000 again nor repeats the notice, because the restored
        // record was already saved as paid.
        EXPECT_EQ(after.context.gameSettings.totalAmount, 306000);
        EXPECT_TRUE(after.alerts.shown.empty());
    }
}

TEST_F(RecoveryFixture, OnlyWhenBothAreDamagedOrTheCopyIsMissingDoesAFreshRecordStartAndSaySo) {
    // The first pass damages the copy as well and the second removes it, so neither leaves
    // anything to restore.
    for (const bool copyMissing : {false, true}) {
        SCOPED_TRACE(copyMissing);
        TempDir folder;
        {
            Restart first(folder.path());
            first.context.player.credit(1000);
        }
        damageIn(folder, "gamesettings.json");
        if (copyMissing)
            std::filesystem::remove(folder.path() / "gamesettings.json.previous");
        else
            damageIn(folder, "gamesettings.json.previous");

        const Restart next(folder.path());
        // The damaged copy also held 300000, so this total alone would not tell a fresh record
        // from a restored one. The alert and the error line below do.
        EXPECT_EQ(next.context.gameSettings.totalAmount, 300000);
        EXPECT_EQ(next.alerts.shown,
                  (std::vector<std::string>{"Notice: " + std::string(SaveNotices::startedAfresh) + " [OK]"}));
        EXPECT_TRUE(folder.exists("gamesettings.json.corrupt"));
        // A damaged copy is kept under its own .corrupt name, apart from the main record's. When
        // there was no copy, no such file may appear.
        EXPECT_EQ(folder.exists("gamesettings.json.previous.corrupt"), !copyMissing) << "both kept aside";
        EXPECT_NE(next.errors.find("started a fresh record"), std::string::npos) << next.errors;
    }
}
