/*
 * Drives the options screen as a player would and reads what each tap leaves behind in the saved
 * record, in the audio channels and in the links handed to the device. The fixture puts a
 * recording device into the context before the lobby opens, so a tapped link is kept instead of
 * opened, next to the record as it was saved at that moment. The tests at the end call the link
 * helpers directly, without a scene: one for percent encoding, one for which links may be opened.
 */
#include <gtest/gtest.h>

#include "lobby/LobbyFixture.h"
#include "lobby/LobbyLinks.h"

namespace {

// A device that looks at the saved record at the moment a link is handed to it.
class CheckingDevice final : public Device {
  public:
    explicit CheckingDevice(const TempDir& dir) : dir_(dir) {}
    std::string platformName() const override { return "linux"; }
    bool isSimulator() const override { return false; }
    void hideStatusBar() override {}
    // The file is read during the call, so a save made only after the link was handed over would
    // not show. Both lists grow together: savedAtOpen[0] belongs to opened[0].
    void openURL(std::string_view url) override {
        opened.emplace_back(url);
        savedAtOpen.push_back(nlohmann::json::parse(dir_.read("gamesettings.json")));
    }
    std::vector<std::string> opened;
    std::vector<nlohmann::json> savedAtOpen;

  private:
    const TempDir& dir_;
};

struct SceneOptionTest : LobbyFixture {
    CheckingDevice checking{dir};
    SceneOptionTest() { ctx.device = &checking; }
    void openOptions() {
        openLobby();
        tap("Option");
        runtime.advance(200);  // the zoom-in; touches wait for it
        ASSERT_EQ(manager.overlayName(), "SceneOption");
    }
    bool shown(const std::string& id) const { return stage.findTouchable(id) != nullptr; }
};

}  // namespace

TEST_F(SceneOptionTest, TheSwitchShowsTheSoundStateAndEachReleaseSavesTheOther) {
    editRecord(ctx, [](GameSettings& s) { s.soundOn = false; });
    openOptions();
    EXPECT_TRUE(shown("SoundOff"));
    EXPECT_FALSE(shown("SoundOn"));

    tap("SoundOff");
    EXPECT_EQ(savedRecord()["soundOn"], true);
    EXPECT_TRUE(shown("SoundOn"));
    EXPECT_FALSE(shown("SoundOff"));

    for (const bool expected : {false, true, false}) {
        // The button on show carries the present state, so reaching off means tapping SoundOn and
        // the other way round. The loop starts with the sound on.
        tap(expected ? "SoundOff" : "SoundOn");
        EXPECT_EQ(savedRecord()["soundOn"], expected);
    }
    EXPECT_TRUE(shown("SoundOff")) << "the last toggle wins";
}

TEST_F(SceneOptionTest, SwitchingTheSoundOffSilencesTheLobbyBeneathOnTheNextFrame) {
    openOptions();
    ASSERT_TRUE(audio.isChannelPlaying(1));
    tap("SoundOn");  // the tap's frame is the next frame
    EXPECT_FALSE(audio.isChannelPlaying(1));
    // Counted while the sound is off, so the plus one below proves that switching on starts the
    // music once and afresh.
    const int plays = audio.countPlays("assets/sound/menubackground.wav");
    tap("SoundOff");
    EXPECT_TRUE(audio.isChannelPlaying(1));
    EXPECT_EQ(audio.countPlays("assets/sound/menubackground.wav"), plays + 1);
}

TEST_F(SceneOptionTest, RateSavesThatNoReviewIsAskedBeforeTheStorePageOpens) {
    openOptions();
    tap("Rate");
    ASSERT_EQ(checking.opened, std::vector<std::string>{settings.rateURL});
    EXPECT_EQ(checking.savedAtOpen[0]["showReview"], false);
}

TEST_F(SceneOptionTest, BothMailsGoToTheSupportAddressWithBlanksWrittenAsPercent20) {
    settings.supportEmail = "help@example.org";
    settings.rateURL = "https://apps.example.com/slots-canyon-casino";
    openOptions();
    tap("MailFriend");
    tap("MailUs");
    EXPECT_EQ(
        checking.opened,
        (std::vector<std::string>{
            "mailto:help@example.org?subject=Play%20Slots%20Canyon%20Casino%20now!"
            "&body=Play%20Slots%20Canyon%20Casino%20now!%20https://apps.example.com/slots-canyon-casino",
            "mailto:help@example.org?subject=Join%20Slots%20Canyon%20Casino%20Mailing%20List"
            "&body=Please%20add%20me%20to%20the%20mailing%20list.",
        }));
    EXPECT_EQ(savedRecord()["showReview"], true) << "mails change nothing";
}

TEST_F(SceneOptionTest, ARateLinkWithQueryCharactersStaysWholeInTheFriendMail) {
    settings.rateURL = "https://play.example.com/store/apps/details?id=com.slots&hl=en#top%20";
    openOptions();
    tap("MailFriend");
    ASSERT_EQ(checking.opened.size(), 1u);
    const std::string& link = checking.opened[0];
    // The 6 skips the length of &body= and leaves the text after it. The last %20 of the rate link
    // becomes %2520, so decoding the mail once gives back the link as it was set.
    const std::string body = link.substr(link.find("&body=") + 6);
    EXPECT_EQ(body,
              "Play%20Slots%20Canyon%20Casino%20now!%20"
              "https://play.example.com/store/apps/details%3Fid%3Dcom.slots%26hl%3Den%23top%2520");
    // A bare # would begin a fragment and cut the mail text short, and a second & would begin
    // another field.
    EXPECT_EQ(link.find('#'), std::string::npos);
    EXPECT_EQ(std::count(link.begin(), link.end(), '&'), 1) << "one field separator only";
}

TEST_F(SceneOptionTest, ARateLinkThatCannotBeOpenedIsReportedOnceAndChangesNothing) {
    settings.rateURL = "";
    openOptions();
    // Capture starts once the screen is open, so the single line counted comes from the tap alone.
    // A refused link also leaves showReview true, unlike a rate link that opens.
    testing::internal::CaptureStderr();
    tap("Rate");
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    EXPECT_TRUE(checking.opened.empty());
    EXPECT_EQ(savedRecord()["showReview"], true);
}

TEST_F(SceneOptionTest, BackHidesTheOverlayAndTheNextOpeningBuildsItAgain) {
    openOptions();
    tap("SoundOn");
    tap("Back");
    EXPECT_EQ(manager.overlayName(), "");
    frame();
    EXPECT_FALSE(manager.isBuilt("SceneOption"));
    tap("Option");
    runtime.advance(200);
    EXPECT_TRUE(shown("SoundOff")) << "built from the record";
}

TEST(LobbyLinks, PercentEncodingKeepsWhatAMailLinkCanHoldAndEncodesTheRest) {
    struct Case {
        const char* text;
        const char* encoded;
    };
    // Encoding goes byte by byte with two capital hex digits: the two UTF-8 bytes of the accented
    // e become %C3%A9, and a line break, byte 10, becomes %0A with its leading zero.
    for (const Case c : {
             Case{"Play now!", "Play%20now!"},
             Case{"https://a.example/x-y_z.~", "https://a.example/x-y_z.~"},
             Case{"a&b=c?d#e%f+g", "a%26b%3Dc%3Fd%23e%25f%2Bg"},
             Case{"quote\"<>\\", "quote%22%3C%3E%5C"},
             Case{"caf\xc3\xa9", "caf%C3%A9"},
             Case{"line\nbreak", "line%0Abreak"},
         })
        EXPECT_EQ(LobbyLinks::percentEncode(c.text), c.encoded) << c.text;
}

TEST(LobbyLinks, OnlyWebStoreAndMailLinksAreOpenable) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(LobbyLinks::isOpenable("https://apps.example.com/x"));
    EXPECT_TRUE(LobbyLinks::isOpenable("market://details?id=x"));
    EXPECT_TRUE(LobbyLinks::isOpenable("mailto:a@b.cd?subject=x&body=y"));
    const std::string quiet = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(quiet.empty()) << quiet;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(LobbyLinks::isOpenable(""));
    EXPECT_FALSE(LobbyLinks::isOpenable("file:///etc/passwd"));
    EXPECT_FALSE(LobbyLinks::isOpenable("mailto:a@b.cd?subject=two words"));
    EXPECT_FALSE(LobbyLinks::isOpenable("javascript:alert(1)"));
    const std::string errors = testing::internal::GetCapturedStderr();
    // One line for each refusal: the empty link, the file link, the mail with a bare blank and the
    // script link make 4.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 4) << errors;
}
