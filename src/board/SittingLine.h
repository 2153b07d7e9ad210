#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/Runtime.h"

struct GameContext;
class BoardControls;
class Group;
class RoundedRect;
class Text;

// The sitting on the board, once the player has asked for it ("showSitting", the options screen's
// Show Session): a small plate in the left margin with the sitting's play time (the play-time
// reminder's clock) over its net result (what its paid spins brought less what they staked, as the
// balance shows it: core/SittingSpins.h). A tap opens the spin history over the board, between
// spins only, as the History button does. Its words are written again at most once a second and
// only when they changed, so a board at rest draws nothing new for it.
class SittingLine {
  public:
    // context must outlive this.
    explicit SittingLine(GameContext& context) : context_(context) {}
    ~SittingLine();
    SittingLine(const SittingLine&) = delete;
    SittingLine& operator=(const SittingLine&) = delete;

    // Builds the plate into view, hidden unless the record asks for it, wired to controls (which
    // must outlive this). From then on it follows the record and the sitting every frame.
    void build(Group& view, BoardControls& controls);

    // Whether the line is in sight.
    bool shown() const;
    // The words as drawn, "12 min · −4,300" (time and net joined), "" before build.
    std::string text() const;
    // The headless state's "sitting": {shown, text, time, net, minutes, netCoins, paidSpins, box}
    // (box {left, top, right, bottom} in content units); null before build.
    nlohmann::json state() const;

  private:
    // Follows the record's choice and, when a second has passed (or the line has just been asked
    // for), writes the words again.
    void follow(double nowMs);
    void write();

    GameContext& context_;
    BoardControls* controls_ = nullptr;
    RoundedRect* plate_ = nullptr;
    Text* time_ = nullptr;
    Text* net_ = nullptr;
    double writtenAt_ = 0;
    bool visible_ = false;
    FrameCallbackId follow_ = 0;
};

// The line's net result: "+1,200", "−4,300" (a minus sign) or "0"; the coins in three significant
// digits and a suffix ("−12.5M") when abbreviate holds.
std::string sittingNetText(std::int64_t net, bool abbreviate);
