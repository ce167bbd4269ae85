// A front end's scale: how many physical pixels a dot takes, when a window opens on a desktop and when the
// picture is drawn into an area.
#pragma once

namespace calcscreen {

// A rectangle's size in window coordinates, as the desktop reports it; known is false when it could not.
struct DesktopArea {
    bool known = false;
    int width = 0;
    int height = 0;
};

struct WindowScale {
    unsigned scale = 1;  // physical pixels per dot
    bool held = false;   // the requested scale did not fit the desktop and was lowered to scale
    int windowWidth = 0; // the window's size for that scale, in window coordinates
    int windowHeight = 0;
    int minimumWidth = 0; // the smallest window: one physical pixel per dot
    int minimumHeight = 0;
};

// requested 0 asks for the default: the largest whole scale whose picture takes at most 9/10 of the desktop's
// usable width and height. A requested scale larger than fits the desktop is held to the largest that fits.
// The usable area is the desktop without panels; where it is unknown or empty the whole display stands in,
// and where neither is known the default is 2 and a requested scale is kept. pictureHeight is 200 dots, or
// 240 with the 4:3 aspect; pixelRatio is the physical pixels per window coordinate (2 on a HiDPI screen).
WindowScale ChooseWindowScale(unsigned requested, int pictureHeight, double pixelRatio, DesktopArea usable,
                              DesktopArea display);

// The largest whole number of physical pixels per dot at which the picture (320 dots wide, pictureHeight
// rows of the scale high) fits an area of width x height physical pixels; at least 1.
int FittingScale(int width, int height, int pictureHeight);

} // namespace calcscreen
