/*
 * Finds a board's symbol sheet by going from scene name to board number to layout, and stops at
 * the first step for unknown names.
 */
#include "board/BoardSymbolSheet.h"

#include "board/BoardLayout.h"
#include "core/BoardRegistry.h"

std::optional<BoardSymbolSheet> boardSymbolSheet(std::string_view sceneName) {
    const BoardIdentity* identity = boardIdentityForScene(sceneName);
    if (identity == nullptr)
        return std::nullopt;
    const BoardLayout& layout = boardLayout(boardByNumber(identity->number));
    return BoardSymbolSheet{layout.symbolSheet, layout.frameWidth, layout.frameHeight, layout.sheetFrames};
}
