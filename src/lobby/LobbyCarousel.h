#pragma once

#include <array>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct GameContext;
struct GlobalVariable;
class DisplayObject;
class Group;
class Image;
class ScrollView;
class Sprite;
struct TouchEvent;

// The lobby's carousel: a screen-wide horizontal scroll area holding one row of seven tiles (the left
// new-game tile, the three worlds, the right new-game tile, two coming-soon tiles). Built scrolled to the
// offset that centres the Deer tile. Every frame, update() moves the background by half the offset and
// each tile by the offset's change since the start, so that on screen the tiles travel twice the
// distance the content scrolls. Typical use:
//   LobbyCarousel carousel(ctx, view, *background);
//   carousel.attachWorldTiles([](std::string_view name) { /* enter the world or the video */ });
//   each frame: carousel.update();   on hide: carousel.detachWorldTiles();
class LobbyCarousel {
  public:
    static constexpr double kFriction = 0.85;
    // A finger that moves further than this (content units, across or down) from where it went down
    // on a world tile scrolls the carousel instead.
    static constexpr double kHandOffDistance = 5;

    enum class Kind { World, NewGame };
    // A tile of the row: its kind, headless id, what a release opens (a board scene name or
    // "ComingSoon"; empty for new-game tiles), picture and centre in 23rds of the design width.
    struct TilePlace {
        Kind kind;
        std::string_view id;
        std::string_view name;
        std::string_view picture;
        int slot;
        std::string title = {};  // a world's name on its ribbon: its key, upper-case
    };
    // Every tile, left to right: a new-game tile, a tile for each board that has a lobby slot (in the
    // order of those slots, then of board numbers), a new-game tile and the coming-soon tiles, evenly
    // spaced. Built from the board registry for the boards loaded now.
    static std::span<const TilePlace> places();

    // A tile as built: the picture that takes the touches, the pressed picture over it (world tiles
    // only) and its x in the scrolled content at the start offset.
    struct Tile {
        const TilePlace* entry;
        DisplayObject* picture;
        Image* pressed;
        double initialX;
        Group* lock = nullptr;   // the locked badge of a world that can be locked (LockedTileBadge)
        Group* words = nullptr;  // the world's name and PLAY over its picture (LobbyTileWords)
    };

    // Builds the scroll area on top of parent's children and scrolls it to the start offset; background
    // (left edge at the screen's left) is moved by the parallax and must live as long as this.
    LobbyCarousel(GameContext& ctx, Group& parent, DisplayObject& background);

    // Gives the world tiles their touches: press and move show the look, a move past kHandOffDistance
    // hands the finger to the scroll area, a release over the tile calls onRelease with its name.
    void attachWorldTiles(std::function<void(std::string_view name)> onRelease);
    // Takes the world tiles' touches away (the lobby is leaving).
    void detachWorldTiles();
    // The parallax and the tiles' travel for the current offset.
    void update();
    // Shows the locked badge on each world tile whose board isOpen says is closed, hides it on the
    // others (a world just bought opens at once).
    void showLocks(const std::function<bool(std::string_view board)>& isOpen);

    ScrollView& scrollView() const { return *scroll_; }
    // The scroll area's horizontal content offset now, and the one it was built at.
    double offset() const;
    double startOffset() const { return startOffset_; }
    const std::vector<Tile>& tiles() const { return tiles_; }
    // The left (0) and right (1) new-game tile.
    Sprite& newGameTile(int side) const { return *newGame_[static_cast<std::size_t>(side)]; }

    // The row as laid out before it scrolls (content units): its tiles' left and right edges, the
    // centre tile's x, and how far right anything of it reaches.
    struct RowSpan {
        double left = 0, right = 0, centre = 0, reach = 0;
    };
    // The scroll view's paddings, the width of the content's extent and the start offset for row
    // on a view viewWidth wide: the start centres the centre tile, and the row's first and last
    // tiles stop margin from the screen's edges at the two ends (the left end farther when the
    // start would not be reachable otherwise).
    struct ScrollEnds {
        double leftPadding = 0, rightPadding = 0, extent = 0, start = 0;
    };
    static ScrollEnds scrollEnds(const RowSpan& row, double viewWidth, double margin);
    // How much larger than on the frame the row is drawn (tiles, their spacing and their drop from
    // the centre): 1 on a 16:9 or wider screen, more on a taller one, up to kCarouselTallGrowth.
    static double rowGrowth(const GlobalVariable& g);

  private:
    void build(Group& content);
    RowSpan measure(const Group& row) const;
    bool touchWorldTile(Tile& tile, const TouchEvent& event);
    static void setPressedLook(Tile& tile, bool pressed);

    GameContext& ctx_;
    DisplayObject& background_;
    ScrollView* scroll_ = nullptr;
    std::vector<Tile> tiles_;
    std::array<Sprite*, 2> newGame_{};
    std::function<void(std::string_view)> onRelease_;
    double startOffset_ = 0;
    double backgroundLeft_ = 0;
};
