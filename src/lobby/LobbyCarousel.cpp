#include "lobby/LobbyCarousel.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "app/GameContext.h"
#include "core/BoardRegistry.h"
#include "lobby/LobbyLayout.h"
#include "lobby/LobbyTileWords.h"
#include "lobby/LockedTileBadge.h"
#include "platform/Group.h"
#include "platform/Image.h"
#include "platform/ScrollView.h"
#include "platform/Shapes.h"
#include "platform/Sprite.h"
#include "ui/UtilityImage.h"

namespace {

constexpr std::string_view kNewGameSheet = "assets/menupage/newGame.png";
constexpr int kNewGameFrameWidth = 195;
constexpr int kNewGameFrameHeight = 279;
constexpr int kNewGameFrames = 9;

// Tile centres are this many design units apart per slot; their top edges hang 5.5 fifteenths of the
// design height above the screen centre.
constexpr double kSlotWidth = GlobalVariable::boardBackgroundWidth / 23.0;
constexpr double kTileTop = -5.5 / 15 * GlobalVariable::boardBackgroundHeight;
constexpr double kWorldTileScale = 0.5;        // of mScale
constexpr double kNewGameTileScale = 1 / 1.2;  // of mScale

// The row: a new-game tile, the worlds in their lobby order, a new-game tile and the coming-soon
// tiles, each kTilePitch slots after the one before. The first world stands at kFirstWorldSlot.
constexpr int kTilePitch = 6;
constexpr int kFirstWorldSlot = -6;
const LobbyCarousel::TilePlace kNewGameTile = {LobbyCarousel::Kind::NewGame, "", "", kNewGameSheet, 0};
constexpr std::string_view kComingSoonIds[] = {"ComingSoon.1", "ComingSoon.2"};
constexpr std::string_view kComingSoonPicture = "assets/menupage/comingSoon.png";

// The lobby order a board file gives its tile: the carousel starts on the world of order 0.
constexpr int kCentreOrder = 0;

std::string upper(std::string_view key) {
    std::string name(key);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The row for the boards registered now.
std::vector<LobbyCarousel::TilePlace> rowOf(const std::deque<BoardIdentity>& boards) {
    using Kind = LobbyCarousel::Kind;
    std::vector<const BoardIdentity*> worlds;
    for (const BoardIdentity& board : boards) {
        if (board.lobbySlot)
            worlds.push_back(&board);
    }
    std::stable_sort(worlds.begin(), worlds.end(), [](const BoardIdentity* a, const BoardIdentity* b) {
        return *a->lobbySlot < *b->lobbySlot;
    });
    std::vector<LobbyCarousel::TilePlace> row;
    int slot = kFirstWorldSlot - kTilePitch;
    LobbyCarousel::TilePlace left = kNewGameTile;
    left.id = "NewGame.left";
    left.slot = slot;
    row.push_back(left);
    for (const BoardIdentity* board : worlds)
        row.push_back({Kind::World, board->sceneName, board->sceneName, board->lobbyPicture,
                       slot += kTilePitch, upper(board->key)});
    LobbyCarousel::TilePlace right = kNewGameTile;
    right.id = "NewGame.right";
    right.slot = slot += kTilePitch;
    row.push_back(right);
    for (const std::string_view id : kComingSoonIds)
        row.push_back({Kind::World, id, "ComingSoon", kComingSoonPicture, slot += kTilePitch});
    return row;
}

// The tile the carousel starts centred on: the world of lobby order 0, else the first world.
const LobbyCarousel::TilePlace* centreTile(std::span<const LobbyCarousel::TilePlace> row) {
    const BoardIdentity* centre = nullptr;
    for (const BoardIdentity& board : boardIdentities()) {
        if (board.lobbySlot && *board.lobbySlot == kCentreOrder && centre == nullptr)
            centre = &board;
    }
    for (const LobbyCarousel::TilePlace& place : row) {
        if (place.kind == LobbyCarousel::Kind::World &&
            (centre == nullptr || place.name == centre->sceneName))
            return &place;
    }
    return &row.front();
}

}  // namespace

double LobbyCarousel::rowGrowth(const GlobalVariable& g) {
    const double spare = g.viewHeight / (GlobalVariable::boardBackgroundHeight * g.yScale);
    return std::clamp(spare, 1.0, LobbyLayout::kCarouselTallGrowth);
}

std::span<const LobbyCarousel::TilePlace> LobbyCarousel::places() {
    // One row for each number of boards loaded, kept: tiles built before more boards loaded point
    // into theirs.
    static std::map<std::size_t, std::vector<TilePlace>> rows;
    const std::deque<BoardIdentity>& boards = boardIdentities();
    auto found = rows.find(boards.size());
    if (found == rows.end())
        found = rows.emplace(boards.size(), rowOf(boards)).first;
    return found->second;
}

LobbyCarousel::LobbyCarousel(GameContext& ctx, Group& parent, DisplayObject& background)
    : ctx_(ctx), background_(background) {
    const GlobalVariable& g = ctx_.globals;
    // The row is laid out first, off the stage, so that the scroll range can be measured on it.
    Group row(*ctx_.stage);
    build(row);
    const RowSpan span = measure(row);
    const ScrollEnds ends = scrollEnds(span, g.viewWidth, LobbyLayout::kCarouselEndMargin * g.xScale);

    // The row scrolls across the whole screen, whatever the frame's shape.
    ScrollOptions options;
    options.width = g.viewWidth;
    options.height = g.viewHeight;
    options.friction = kFriction;
    options.leftPadding = ends.leftPadding;
    options.rightPadding = ends.rightPadding;
    options.verticalScrollDisabled = true;
    scroll_ = parent.newScrollView(options);
    scroll_->x = g.xCenter;
    scroll_->y = g.yCenter;
    backgroundLeft_ = g.xCenter - g.viewWidth / 2;
    Group& content = scroll_->content();
    while (row.numChildren() > 0)
        content.insert(row.release(row.childAt(0)));
    // The range is measured on this, wider than the row wherever the tiles travel, so their travel
    // neither widens nor narrows it while the player scrolls.
    Rect* extent = content.newRect(ends.extent, 1);
    extent->anchorX = extent->anchorY = 0;
    extent->alpha = 0;

    // Bring the starting world (Deer) to the centre of the screen.
    scroll_->scrollTo({ends.start, 0});
    startOffset_ = offset();
    update();
}

LobbyCarousel::RowSpan LobbyCarousel::measure(const Group& row) const {
    RowSpan span;
    span.left = std::numeric_limits<double>::max();
    span.right = std::numeric_limits<double>::lowest();
    const TilePlace* centreEntry = centreTile(places());
    for (const Tile& tile : tiles_) {
        const double half = tile.picture->width() * tile.picture->xScale / 2;
        span.left = std::min(span.left, tile.initialX - half);
        span.right = std::max(span.right, tile.initialX + half);
        if (tile.entry == centreEntry)
            span.centre = tile.initialX;
    }
    span.reach = row.width();
    return span;
}

LobbyCarousel::ScrollEnds LobbyCarousel::scrollEnds(const RowSpan& row, double viewWidth, double margin) {
    // On screen a tile stands at leftPadding + its x + 2 offset - start offset (it travels twice the
    // content's distance). The start centres the centre tile; offset 0 brings the row's left edge to
    // margin, the lowest offset its right edge to the screen's width less margin.
    ScrollEnds ends;
    ends.leftPadding = (margin + viewWidth / 2 - row.left - row.centre) / 2;
    ends.start = viewWidth / 2 - row.centre - ends.leftPadding;
    if (ends.start > 0) {
        // A row too short on the left to reach the edge: the start stays, the gap is what is left.
        ends.leftPadding = viewWidth / 2 - row.centre;
        ends.start = 0;
    }
    double lowest = (viewWidth - margin - row.right - ends.leftPadding + ends.start) / 2;
    lowest = std::min(lowest, ends.start);
    // Wider than anything in the row reaches at any offset, a screen to spare for a drag past an end.
    ends.extent = row.reach - lowest + viewWidth;
    ends.rightPadding = viewWidth - lowest - ends.leftPadding - ends.extent;
    return ends;
}

void LobbyCarousel::build(Group& content) {
    const GlobalVariable& g = ctx_.globals;
    // Content x of a slot: where the tile would stand with the content at the view's left edge.
    const double viewWidth = g.viewWidth;
    const double viewHeight = g.viewHeight;
    const double growth = rowGrowth(g);
    const double top = viewHeight / 2 + kTileTop * g.yScale * growth;
    for (const TilePlace& entry : places()) {
        UtilityImage::Property record;
        record.file = std::string(entry.picture);
        record.align = "centertop";
        record.useRelativeLocation = true;
        record.location =
            Point{(viewWidth / 2) / g.xScale + entry.slot * kSlotWidth * growth, top / g.yScale};
        Tile tile{&entry, nullptr, nullptr, 0};
        if (entry.kind == Kind::NewGame) {
            const double scale = g.mScale * kNewGameTileScale * growth;
            record.scale = {scale, scale};
            record.width = kNewGameFrameWidth;
            record.height = kNewGameFrameHeight;
            record.numFrames = kNewGameFrames;
            Sprite* sprite = UtilityImage::createSprite(ctx_, content, record);
            newGame_[entry.slot < 0 ? 0 : 1] = sprite;
            tile.picture = sprite;
        } else {
            const double scale = g.mScale * kWorldTileScale * growth;
            record.scale = {scale, scale};
            tile.picture = UtilityImage::createImage(ctx_, content, record);
            // In this game the pressed picture is the tile's own.
            record.isVisible = false;
            tile.pressed = UtilityImage::createImage(ctx_, content, record);
            tile.words = LobbyTileWords::build(content, *tile.picture, entry.picture, entry.title);
            const GlobalVariable::WorldUnlock* world = GlobalVariable::world(entry.name);
            if (world != nullptr && world->stageUnlock > 0)
                tile.lock = LockedTileBadge::build(content, *tile.picture, *world);
        }
        tile.picture->id = std::string(entry.id);
        tile.initialX = tile.picture->x;
        tiles_.push_back(tile);
    }
}

void LobbyCarousel::attachWorldTiles(std::function<void(std::string_view)> onRelease) {
    onRelease_ = std::move(onRelease);
    for (Tile& tile : tiles_) {
        if (tile.entry->kind != Kind::World)
            continue;
        // The handler keeps a pointer into tiles_, so no tile may be added or removed once
        // handlers are attached: a reallocation would leave the pointer dangling.
        Tile* t = &tile;
        tile.picture->setTouchHandler(
            [this, t](const TouchEvent& event) { return touchWorldTile(*t, event); });
    }
}

void LobbyCarousel::detachWorldTiles() {
    for (Tile& tile : tiles_) {
        if (tile.entry->kind == Kind::World) {
            tile.picture->setTouchHandler(nullptr);
            // With the handler gone no release or cancel reaches the tile, so one held down at
            // this moment would otherwise stay dimmed.
            setPressedLook(tile, false);
        }
    }
    onRelease_ = nullptr;
}

bool LobbyCarousel::touchWorldTile(Tile& tile, const TouchEvent& event) {
    switch (event.phase) {
        case TouchPhase::Press:
            setPressedLook(tile, true);
            break;
        case TouchPhase::Move:
            // Even a small move ends the pressed look, but the tile keeps the touch and can still
            // open on release. Past kHandOffDistance on either axis the scroll view takes the
            // touch over.
            setPressedLook(tile, false);
            if (std::abs(event.position.x - event.start.x) > kHandOffDistance ||
                std::abs(event.position.y - event.start.y) > kHandOffDistance) {
                scroll_->takeFocus(event);
            }
            break;
        case TouchPhase::Cancel:
            setPressedLook(tile, false);
            break;
        case TouchPhase::Release:
            // The look is restored first, whether or not the release opens anything.
            setPressedLook(tile, false);
            // A finger lifted off the tile opens nothing, as on a button.
            if (onRelease_ && tile.picture->containsContentPoint(event.position))
                onRelease_(tile.entry->name);
            break;
    }
    return true;
}

void LobbyCarousel::setPressedLook(Tile& tile, bool pressed) {
    // The tile's own picture is dimmed rather than hidden, and the second picture, if there is
    // one, shows in its place.
    tile.picture->alpha = pressed ? 0.1 : 1;
    if (tile.pressed != nullptr)
        tile.pressed->isVisible = pressed;
}

double LobbyCarousel::offset() const {
    return scroll_->contentOffset().x;
}

void LobbyCarousel::update() {
    const GlobalVariable& g = ctx_.globals;
    const double now = offset();
    // The background's parallax stops where its right edge meets the screen's.
    const double lowest = std::min(0.0, g.viewWidth - background_.width() * background_.xScale);
    background_.x = backgroundLeft_ + std::clamp(LobbyLayout::kBackgroundScrollRatio * now, lowest, 0.0);
    const double travel = now - startOffset_;
    for (Tile& tile : tiles_) {
        tile.picture->x = tile.initialX + travel;
        if (tile.pressed != nullptr)
            tile.pressed->x = tile.initialX + travel;
        if (tile.lock != nullptr)
            tile.lock->x = tile.initialX + travel;
        if (tile.words != nullptr)
            tile.words->x = tile.initialX + travel;
    }
}

void LobbyCarousel::showLocks(const std::function<bool(std::string_view)>& isOpen) {
    for (Tile& tile : tiles_) {
        // isOpen is asked only about tiles that have a badge, by the world's name, and must hold a
        // callable function.
        if (tile.lock != nullptr)
            tile.lock->isVisible = !isOpen(tile.entry->name);
    }
}
