#pragma once

// The game's content area: 320 x 480 logical units shown in landscape, so 480 wide and 320 high.
// Everything the display draws is laid out in these units.
inline constexpr double kContentWidth = 480;
inline constexpr double kContentHeight = 320;

// The size of the content area that a window of the given pixel size shows: the content is scaled
// uniformly to fill the window and what overflows on one axis is cropped.
struct ViewableContent {
    double width;
    double height;
    double pixelsPerUnit;  // window pixels per content unit
    double originX;        // content x at the window's left edge
    double originY;        // content y at the window's top edge

    // The centre of the content area, where the board frame is centred.
    static constexpr double centerX = kContentWidth / 2;
    static constexpr double centerY = kContentHeight / 2;
};

// The viewable content of a window of windowWidth x windowHeight pixels (at least 1 x 1).
ViewableContent viewableContentFor(int windowWidth, int windowHeight);
