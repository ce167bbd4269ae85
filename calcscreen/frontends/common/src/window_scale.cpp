// The window's scale when it opens: the default from the desktop's size, and a requested one held to it.
#include <calcscreen/common/window_scale.hpp>

#include <algorithm>
#include <cmath>

namespace calcscreen {

namespace {

constexpr int PictureWidth = 320;
// Of the desktop's usable area, the share the default window may take, leaving room for decorations.
constexpr double ComfortableShare = 0.9;
constexpr unsigned UnknownDesktopScale = 2;

bool Usable(const DesktopArea& area) { return area.known && area.width > 0 && area.height > 0; }

// The largest whole scale at which the picture takes at most share of the area, and at least 1.
unsigned FittingScale(const DesktopArea& area, int pictureHeight, double ratio, double share)
{
    const double across = area.width * ratio * share / PictureWidth;
    const double down = area.height * ratio * share / pictureHeight;
    return static_cast<unsigned>(std::clamp(std::floor(std::min(across, down)), 1.0, 1e6));
}

int ToWindowUnits(double physical, double ratio) { return static_cast<int>(std::ceil(physical / ratio)); }

} // namespace

WindowScale ChooseWindowScale(unsigned requested, int pictureHeight, double pixelRatio, DesktopArea usable,
                              DesktopArea display)
{
    const double ratio = std::isfinite(pixelRatio) && pixelRatio > 0 ? pixelRatio : 1.0;
    const DesktopArea* area = Usable(usable) ? &usable : Usable(display) ? &display : nullptr;
    WindowScale result;
    if (area == nullptr) {
        result.scale = requested != 0 ? requested : UnknownDesktopScale;
    } else if (requested == 0) {
        result.scale = FittingScale(*area, pictureHeight, ratio, ComfortableShare);
    } else {
        const unsigned largest = FittingScale(*area, pictureHeight, ratio, 1.0);
        result.held = requested > largest;
        result.scale = std::min(requested, largest);
    }
    result.windowWidth = ToWindowUnits(double(result.scale) * PictureWidth, ratio);
    result.windowHeight = ToWindowUnits(double(result.scale) * pictureHeight, ratio);
    result.minimumWidth = ToWindowUnits(PictureWidth, ratio);
    result.minimumHeight = ToWindowUnits(pictureHeight, ratio);
    return result;
}

int FittingScale(int width, int height, int pictureHeight)
{
    return std::max(1, std::min(width / PictureWidth, height / pictureHeight));
}

} // namespace calcscreen
