/*
 * Describes one button in a property record, has the shared button builder make it, and returns it
 * by name. Its handler looks at the board's state at each touch, not once at build time.
 */
#include "board/BoardHistoryButton.h"

#include <array>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/SceneNames.h"
#include "board/BoardControls.h"
#include "platform/Button.h"
#include "ui/UtilityImage.h"

Button* BoardHistoryButton::build(GameContext& context, Group& view, BoardControls& controls) {
    UtilityImage::Property record;
    record.file = std::vector<std::array<std::string, 2>>{{std::string(kNormal), std::string(kPressed)}};
    record.location = std::vector<Point>{kAt};
    record.scale = {context.globals.xScale / 2, context.globals.yScale / 2};
    record.pinToEdges = true;
    record.name = {std::string(kName)};
    BoardControls* board = &controls;
    record.event = {[board](const ButtonEvent& e) {
        // Press and other phases are ignored; a hidden board or an unresponsive options button
        // drops the release without queueing it.
        if (e.phase != TouchPhase::Release || board->isHidden() || !board->responds(BoardButton::Option))
            return;
        board->showOverlay(SceneName::history, board->overlayOptions());
    }};
    return UtilityImage::newGeneralButtonArray(context, view, record).at(std::string(kName));
}
