/*
 * Registers a board made as data, then builds its tables; a known key returns before either, so
 * nothing is built twice.
 */
#include "slots/BoardModel.h"
#include "slots/BoardTables.h"

const BoardModel& registerBoard(const BoardModel& model, const BoardIdentityRow& identity) {
    if (const BoardModel* known = boardForKey(identity.key))
        return *known;
    const BoardModel& board = addBoardModel(model, identity);
    prepareLineTables(board);
    prepareScanTables(board);
    prepareDraws(board);
    return board;
}
