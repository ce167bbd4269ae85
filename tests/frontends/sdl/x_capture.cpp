// Writes what an X window shows as a binary PPM (P6): x_capture WINDOW-ID FILE.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Fetches the window's whole contents from the X server in one image, repacks them as three bytes
// per pixel, row by row from the top, and writes them behind a P6 header. The result is 2 for
// wrong usage and 1 when a step fails.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: x_capture WINDOW-ID FILE\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "x_capture: cannot open the display\n");
        return 1;
    }
    // Base 0 takes the id in decimal or, with a 0x prefix, in hexadecimal.
    const Window window = std::strtoul(argv[1], nullptr, 0);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        std::fprintf(stderr, "x_capture: no window %s\n", argv[1]);
        return 1;
    }
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (image == nullptr) {
        std::fprintf(stderr, "x_capture: cannot read the window\n");
        return 1;
    }
    std::vector<unsigned char> rgb;
    rgb.reserve(static_cast<std::size_t>(attributes.width) * static_cast<std::size_t>(attributes.height) * 3);
    for (int y = 0; y < attributes.height; ++y) {
        for (int x = 0; x < attributes.width; ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The shifts fit masks of 0xFF0000, 0xFF00 and 0xFF: pixel 0x285179 gives 0x28, 0x51,
            // 0x79.
            rgb.push_back(static_cast<unsigned char>((pixel & image->red_mask) >> 16));
            rgb.push_back(static_cast<unsigned char>((pixel & image->green_mask) >> 8));
            rgb.push_back(static_cast<unsigned char>(pixel & image->blue_mask));
        }
    }
    // The pixels are copied by now, so the image and the connection can go before the file is
    // written.
    XDestroyImage(image);
    XCloseDisplay(display);
    // Written beside the target and renamed at the end, so a program waiting for the file never
    // finds it half written.
    const std::string temporary = std::string(argv[2]) + ".part";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (out == nullptr) {
        std::fprintf(stderr, "x_capture: cannot write %s\n", argv[2]);
        return 1;
    }
    std::fprintf(out, "P6\n%d %d\n255\n", attributes.width, attributes.height);
    const bool written = std::fwrite(rgb.data(), 1, rgb.size(), out) == rgb.size();
    // fclose comes first so that the file is closed even after a short write, and because flushing
    // can still fail; the rename happens only when both succeeded.
    if (std::fclose(out) != 0 || !written || std::rename(temporary.c_str(), argv[2]) != 0) {
        std::fprintf(stderr, "x_capture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
