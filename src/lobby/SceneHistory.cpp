/*
 * Shows the recorded spins as a scrolling list and, after a tap on a row, the spins of that one
 * entry in the same scroll view. create builds the fixed parts once; showList and showChain then
 * clear the list's content and rebuild it with addRow, closing with finishList. openEntry_ is the
 * switch between the two views: 0 means the list, any other value the open entry counted from 1 at
 * the newest, and back, showList, showChain and state all go by it. Nothing is copied from the
 * record except the open chain's heading text, so each rebuild reads ctx_.gameSettings.spinHistory
 * afresh.
 */
#include "lobby/SceneHistory.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "app/SceneNames.h"
#include "board/BoardSymbolSheet.h"
#include "core/BoardRegistry.h"
#include "lobby/HistoryLayout.h"
#include "lobby/HudClearPanel.h"
#include "platform/Group.h"
#include "platform/RoundedRect.h"
#include "platform/SceneNavigator.h"
#include "platform/ScriptRegistry.h"
#include "platform/ScrollView.h"
#include "platform/Sprite.h"
#include "platform/Stage.h"
#include "platform/Text.h"
#include "ui/TextFit.h"
#include "ui/UtilityImage.h"

namespace L = HistoryLayout;

namespace {

constexpr Rgba kDim = {0, 0, 0, 0.3};

// Makes a text and fits it to its room. The room is in design units and is scaled by xScale here,
// while size is handed on as given. With relative set, the position counts from the parent's
// corner, as rows and the list's content need.
Text* newText(GameContext& ctx, Group& parent, Point at, double size, Colour colour, std::string_view align,
              const std::string& content, double room, bool relative) {
    UtilityImage::Property record;
    record.string = content;
    record.font = std::string(GlobalVariable::font);
    record.fontSize = size;
    record.color = colour;
    record.align = std::string(align);
    record.location = at;
    Text* text = UtilityImage::createText(ctx, parent, record);
    // Texts are placed on the board frame; a row's own are placed from the row's corner instead.
    if (relative) {
        const Point p = UtilityImage::screenPosition(ctx, at, true);
        text->x = p.x;
        text->y = p.y;
    }
    TextFit::show(*text, content, size, room * ctx.globals.xScale);
    return text;
}

}  // namespace

SceneHistory::SceneHistory(GameContext& ctx) : ctx_(ctx) {}

// Static and given its own ctx, because it also answers when there is no history scene to ask.
nlohmann::json SceneHistory::closedState(const GameContext& ctx) {
    return {{"count", ctx.gameSettings.spinHistory.size()}, {"shown", false}};
}

void SceneHistory::create(const SceneEvent& event) {
    const GlobalVariable& g = ctx_.globals;
    Group& view = event.view;
    ctx_.stage->newTouchCover(view, kDim);

    // Only the lobby or a board may be gone back to: a parameter never names another scene.
    returnTo_ = std::string(SceneName::menu);
    // A from that is missing, not a string or not a board's scene name leaves the lobby set above
    // in place.
    if (const auto from = event.params.find("from");
        from != event.params.end() && from->is_string() &&
        boardIdentityForScene(from->get<std::string>()) != nullptr)
        returnTo_ = from->get<std::string>();
    const auto backTo = event.params.find("backTo");
    backToMore_ = backTo != event.params.end() && *backTo == SceneName::more;

    UtilityImage::Property panel;
    panel.file = std::string(L::kPanel);
    panel.scale = {g.xScale, g.yScale};
    Group& shown = HudClearPanel::newGroup(ctx_, view);
    UtilityImage::createImage(ctx_, shown, panel);
    // The title is written twice, first shifted by kTitleShadow in the shadow colour and then in
    // gold at its own place, so that the gold lies over its shadow.
    const Point shadowAt = {L::kTitleAt.x + L::kTitleShadow.x, L::kTitleAt.y + L::kTitleShadow.y};
    newText(ctx_, shown, shadowAt, L::kTitleSize * g.yScale, L::kTitleShadowColour, "",
            std::string(L::kTitle), L::kTitleRoom, false);
    newText(ctx_, shown, L::kTitleAt, L::kTitleSize * g.yScale, L::kGold, "", std::string(L::kTitle),
            L::kTitleRoom, false);

    // Made empty here and filled by showTotals, which showList calls, so it must exist before the
    // first showList.
    totals_ = newText(ctx_, shown, L::kTotalsAt, L::kTotalsSize, L::kWhite, "", "", L::kTotalsRoom, false);

    ScrollOptions options;
    options.width = L::kListWidth * g.xScale;
    options.height = L::kListHeight * g.yScale;
    options.horizontalScrollDisabled = true;
    list_ = shown.newScrollView(options);
    list_->x = g.xCenter;
    // The list is placed by its centre while kListTop gives its upper edge, so half the height is
    // added: a top of -100 with a height of 160 would put the centre at -20.
    list_->y = g.yCenter + (L::kListTop + L::kListHeight / 2) * g.yScale;

    UtilityImage::Property back;
    back.file = std::vector<std::array<std::string, 2>>{
        {"assets/graphics/close.png", "assets/graphics/closeClick.png"}};
    back.scale = {g.mScale, g.mScale};
    back.location = std::vector<Point>{L::kBackAt};
    back.name = {"Back"};
    back.event = {[this](const ButtonEvent& e) {
        if (e.phase == TouchPhase::Release)
            this->back();
    }};
    UtilityImage::newGeneralButtonArray(ctx_, view, back);

    // The state field can outlast this scene, and its reader holds a bare this. alive_ is owned by
    // the scene alone, so the weak pointer expires with it, and the reader then falls back to
    // closedState. ctx is captured separately because ctx_ is a member and could not be read by
    // then.
    std::weak_ptr<char> alive = alive_;
    GameContext* ctx = &ctx_;
    ctx_.stateFields->add("history", [this, alive, ctx]() -> nlohmann::json {
        return alive.expired() ? closedState(*ctx) : state();
    });
    showList();
}

void SceneHistory::hide(const SceneEvent& event) {
    if (event.phase == ScenePhase::Did)
        ctx_.scenes->removeScene(SceneName::history);
}

// Leaves one level at a time: an open chain gives way to the list, and only from the list is the
// screen left. Whether it was opened as an overlay is judged by the overlay's current name; if
// that is another or none, this is a full scene and goes to returnTo_.
void SceneHistory::back() {
    if (openEntry_ != 0)
        return showList();
    if (ctx_.scenes->overlayName() != SceneName::history)
        ctx_.scenes->gotoScene(returnTo_, SceneEffect::None, 0);
    else if (backToMore_)
        ctx_.scenes->showOverlay(SceneName::more, OverlayOptions{});
    else
        ctx_.scenes->hideOverlay();
}

void SceneHistory::showTotals() {
    const SpinHistory& history = ctx_.gameSettings.spinHistory;
    const double room = L::kTotalsRoom * ctx_.globals.xScale;
    // The full numbers are tried first. The font size is read back after the fit, since only then
    // is it known how far the text had to shrink.
    TextFit::show(*totals_, HistoryRows::totalsText(history, false), L::kTotalsSize, room);
    // Numbers shrunk past reading are abbreviated instead, as the HUD's are.
    if (totals_->fontSize() < TextFit::kReadableShare * L::kTotalsSize)
        TextFit::show(*totals_, HistoryRows::totalsText(history, true), L::kTotalsSize, room);
}

void SceneHistory::showList() {
    // Must be read before openEntry_ is reset, as it decides at the end whether the old scroll
    // place is restored.
    const bool fromChain = openEntry_ != 0;
    openEntry_ = 0;
    playedAt_.clear();
    list_->content().clear();
    const SpinHistory& history = ctx_.gameSettings.spinHistory;
    showTotals();
    if (history.empty()) {
        newText(ctx_, list_->content(), {L::kListWidth / 2, L::kListHeight / 2}, L::kTotalsSize, L::kSoft, "",
                std::string(L::kEmpty), L::kListWidth - 20, true);
        return finishList(L::kListHeight);
    }
    // The distance from one row's top to the next, already scaled to content units, so row i
    // stands at i * pitch and the third row at 2 * pitch.
    const double pitch = (L::kRowHeight + L::kRowGap) * ctx_.globals.yScale;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const HistoryEntry& entry = history.newest(i);
        // The list shows just the first spin's grid of each entry. An entry without spins gives an
        // empty view, for which addRow draws no grid.
        const std::string_view firstGrid =
            entry.spins.empty() ? std::string_view() : entry.spins.front().grid;
        Group& row =
            addRow(static_cast<double>(i) * pitch, HistoryRows::rowTexts(entry), entry.board, firstGrid);
        // Relies on addRow adding the plate before the texts and the grid; anything put in ahead
        // of it would get the id and the touch handler instead.
        DisplayObject* plate = row.childAt(0);
        plate->id = "entry." + std::to_string(i + 1);
        const int number = static_cast<int>(i) + 1;
        plate->setTouchHandler(
            [this, plate, number](const TouchEvent& e) { return touchRow(*plate, number, e); });
    }
    finishList(static_cast<double>(history.size()) * pitch);
    // Back from a chain finds the list where it was left.
    if (fromChain)
        list_->scrollTo(listOffset_);
}

// Rebuilds the list's content as one entry's chain: a heading row, a row for each kept spin and,
// if some were left out, a row telling how many. A number outside 1 to the history's size changes
// nothing.
void SceneHistory::showChain(int number) {
    const SpinHistory& history = ctx_.gameSettings.spinHistory;
    if (number < 1 || static_cast<std::size_t>(number) > history.size())
        return;
    // Saved only when coming from the list and before its content is cleared, so that the offset
    // of a chain never replaces the list's own.
    if (openEntry_ == 0)
        listOffset_ = list_->contentOffset();
    openEntry_ = number;
    list_->content().clear();
    const HistoryEntry& entry = history.newest(static_cast<std::size_t>(number - 1));
    const double pitch = (L::kRowHeight + L::kRowGap) * ctx_.globals.yScale;
    HistoryRows::RowTexts heading = HistoryRows::rowTexts(entry);
    // Kept in a member so that state can report the same text the heading shows.
    playedAt_ = HistoryRows::playedAtText(entry);
    heading.details = playedAt_ + std::string(L::kChainHintGap) + std::string(L::kChainHint);
    addRow(0, heading, entry.board, "");
    // The heading takes the first pitch, so spins start one pitch down. top ends just below the
    // last row and doubles as the content height: with two spins they stand at pitch and 2 *
    // pitch, and top ends at 3 * pitch.
    double top = pitch;
    for (std::size_t k = 0; k < entry.spins.size(); ++k, top += pitch) {
        const HistorySpin& spin = entry.spins[k];
        addRow(top, HistoryRows::itemTexts(spin, k + 1), entry.board, spin.grid);
    }
    if (entry.spinsLeftOut > 0) {
        HistoryRows::RowTexts rest;
        rest.heading = "... and " + std::to_string(entry.spinsLeftOut) + " more";
        addRow(top, rest, entry.board, "");
        top += pitch;
    }
    finishList(top);
}

// Builds a row in its own group at top, so that its parts are placed from the row's corner. Texts
// and grid are shifted by kPlateInset to stay in line with the plate. An empty grid leaves the
// place for it blank.
Group& SceneHistory::addRow(double top, const HistoryRows::RowTexts& texts, std::string_view board,
                            std::string_view grid) {
    const GlobalVariable& g = ctx_.globals;
    Group& row = *list_->content().newGroup();
    row.y = top;
    auto plate = std::make_unique<RoundedRect>(*ctx_.stage, (L::kListWidth - 2 * L::kPlateInset) * g.xScale,
                                               L::kRowHeight * g.yScale, L::kPlateRadius * g.yScale);
    // Anchored at its top left corner, so x is the left inset and the plate starts at the row's
    // own top.
    plate->anchorX = plate->anchorY = 0;
    plate->x = L::kPlateInset * g.xScale;
    plate->fill = L::kPlate;
    row.add(std::move(plate));
    const Point inset = {L::kPlateInset, 0};
    newText(ctx_, row, {inset.x + L::kHeadingAt.x, L::kHeadingAt.y}, L::kHeadingSize, L::kWhite, "left",
            texts.heading, L::kTextRoom, true);
    newText(ctx_, row, {inset.x + L::kDetailsAt.x, L::kDetailsAt.y}, L::kDetailsSize, L::kSoft, "left",
            texts.details, L::kTextRoom, true);
    newText(ctx_, row, {inset.x + L::kWinAt.x, L::kWinAt.y}, L::kWinSize, L::kGold, "right", texts.win,
            L::kWinRoom, true);
    if (!grid.empty())
        addGrid(row, board, grid);
    return row;
}

// Draws nothing when the board has no symbol sheet or the grid text gives no rows; the row then
// keeps its texts alone.
void SceneHistory::addGrid(Group& row, std::string_view board, std::string_view grid) {
    const auto sheet = boardSymbolSheet(board);
    const auto rows = historyGridRows(grid);
    if (!sheet || !rows || rows->empty())
        return;
    const GlobalVariable& g = ctx_.globals;
    // Width is shared by the largest reel count and height by this grid's own rows. Columns thus
    // line up between rows of different boards, a board with fewer reels leaves space on the
    // right, and three rows fill the same height as four.
    const double cellWidth = L::kGridWidth / static_cast<double>(kMaxHistoryReels);
    const double cellHeight = L::kGridHeight / static_cast<double>(rows->size());
    UtilityImage::Property record;
    record.file = sheet->file;
    record.width = sheet->frameWidth;
    record.height = sheet->frameHeight;
    record.numFrames = sheet->frames;
    // Dividing by the frame size makes each symbol fill its cell whatever the sheet's resolution:
    // a 100 wide frame in a 20 wide cell is drawn at 0.2 times xScale.
    record.scale = {g.xScale * cellWidth / sheet->frameWidth, g.yScale * cellHeight / sheet->frameHeight};
    record.align = "lefttop";
    record.useRelativeLocation = true;
    // places and symbols grow together, so that entry k of both belongs to one cell. A skipped
    // symbol must be left out of both, or the later cells would show the wrong frames.
    std::vector<Point> places;
    std::vector<int> symbols;
    for (std::size_t r = 0; r < rows->size(); ++r) {
        for (std::size_t reel = 0; reel < (*rows)[r].size(); ++reel) {
            if ((*rows)[r][reel] > sheet->frames)
                continue;  // a symbol this sheet does not draw stays an empty cell
            places.push_back({L::kPlateInset + L::kGridAt.x + static_cast<double>(reel) * cellWidth,
                              L::kGridAt.y + static_cast<double>(r) * cellHeight});
            symbols.push_back((*rows)[r][reel]);
        }
    }
    record.location = places;
    const std::vector<Sprite*> cells = UtilityImage::createSpriteArray(ctx_, row, record);
    for (std::size_t k = 0; k < cells.size(); ++k)
        cells[k]->setFrame(symbols[k]);
}

// Tells a tap on a row from the start of a scroll. The plate must be a RoundedRect, as the one
// addRow makes is, because it is cast without a check.
bool SceneHistory::touchRow(DisplayObject& plate, int entry, const TouchEvent& event) {
    auto* rect = static_cast<RoundedRect*>(&plate);
    const Rgba rest = L::kPlate;
    switch (event.phase) {
        case TouchPhase::Press:
            rect->fill = L::kPlatePressed;
            break;
        case TouchPhase::Move:
            // Only vertical travel counts. Past the threshold the row drops its pressed look and
            // hands the touch to the list, which scrolls from there on.
            if (std::abs(event.position.y - event.start.y) > L::kHandOffDistance) {
                rect->fill = rest;
                list_->takeFocus(event);
            }
            break;
        case TouchPhase::Cancel:
            rect->fill = rest;
            break;
        case TouchPhase::Release:
            // The colour is put back before showChain, which clears the list this plate belongs
            // to.
            rect->fill = rest;
            // A finger lifted off the row opens nothing, as on a button.
            if (plate.containsContentPoint(event.position))
                showChain(entry);
            break;
    }
    return true;
}

// An invisible rectangle from the content's top left corner gives it its full width and height,
// including the gap below the last row.
void SceneHistory::finishList(double height) {
    Rect* extent = list_->content().newRect(L::kListWidth * ctx_.globals.xScale, height);
    extent->anchorX = extent->anchorY = 0;
    extent->alpha = 0;
    list_->scrollTo({0, 0});
}

nlohmann::json SceneHistory::state() const {
    const SpinHistory& history = ctx_.gameSettings.spinHistory;
    const HistoryRows::Totals totals = HistoryRows::totalsOf(history);
    nlohmann::json rows = nlohmann::json::array();
    // Only the first kStateRows entries are listed, while the count and the totals cover the whole
    // history.
    for (std::size_t i = 0; i < history.size() && i < L::kStateRows; ++i)
        rows.push_back(HistoryRows::rowState(history.newest(i)));
    nlohmann::json chain = nullptr;
    // Stays null while the list shows, and also if the history has become shorter than the open
    // entry's number.
    if (openEntry_ != 0 && static_cast<std::size_t>(openEntry_) <= history.size()) {
        const HistoryEntry& entry = history.newest(static_cast<std::size_t>(openEntry_ - 1));
        chain = nlohmann::json::array();
        for (const HistorySpin& spin : entry.spins)
            chain.push_back(HistoryRows::itemState(spin));
    }
    // The vertical offset is negated and divided by yScale, so an offset of -120 at a yScale of 2
    // is reported as 60 design units scrolled down. The null checks let state be called before
    // create has built the list and the totals.
    return {{"count", history.size()},
            {"shown", true},
            {"entries", history.size()},
            {"totalWon", totals.won},
            {"totalBet", totals.bet},
            {"net", totals.net()},
            {"scrolled", list_ != nullptr ? -list_->contentOffset().y / ctx_.globals.yScale : 0.0},
            {"playedAt", openEntry_ != 0 ? nlohmann::json(playedAt_) : nlohmann::json(nullptr)},
            {"rows", std::move(rows)},
            {"open", openEntry_},
            {"chain", std::move(chain)},
            {"totalsText", totals_ != nullptr ? totals_->text() : std::string()}};
}
