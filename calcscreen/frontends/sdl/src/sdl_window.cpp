// The SDL2 window front end: a streaming texture of the screen, drawn at a whole-number scale in physical
// pixels, and the keyboard.
#include <calcscreen/common/window_scale.hpp>
#include <calcscreen/console.hpp>
#include <calcscreen/console/frontend_seam.hpp>
#include <calcscreen/display.hpp>
#include <calcscreen/frontend.hpp>
#include <calcscreen/sdl/palette_convert.hpp>
#include <calcscreen/sdl/picture_name.hpp>
#include <calcscreen/sdl/sdl_keys.hpp>

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace calcscreen {

namespace {

// Refresh during drawing once the last refresh is this old (a little under 1/60 s, since the coarse clock
// moves in steps of a few milliseconds).
constexpr long RefreshNanoseconds = 12'000'000;

SDL_Window* Window = nullptr;
SDL_Renderer* Renderer = nullptr;
SDL_Texture* Texture = nullptr;
bool Aspect = false;

PaletteLookup Lookup{};
std::uint64_t ShownScreen = 0;
std::uint64_t ShownPalette = 0;
bool ShownGraphics = false;
bool TextureValid = false; // holds the screen of ShownScreen / ShownPalette
bool RedrawNeeded = true;  // size, exposure or mode changed
timespec LastRefresh{};

int PictureHeightUnits() { return Aspect ? 240 : 200; }

[[noreturn]] void FailWindow(const char* what)
{
    std::fprintf(stderr, "%s: %s: %s\n", RunOptions().programName.c_str(), what, SDL_GetError());
    EndRun(1);
}

// Physical pixels per window coordinate (above 1 on HiDPI screens where SDL scales).
double PixelRatio()
{
    int windowWidth = 0;
    int windowHeight = 0;
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetWindowSize(Window, &windowWidth, &windowHeight);
    if (SDL_GetRendererOutputSize(Renderer, &outputWidth, &outputHeight) != 0 || windowWidth <= 0) {
        return 1.0;
    }
    return static_cast<double>(outputWidth) / windowWidth;
}

// The scale for the window, from the size of the desktop it opens on.
WindowScale ScaleForDesktop(unsigned requested, double ratio)
{
    const int display = std::max(0, SDL_GetWindowDisplayIndex(Window));
    SDL_Rect usable{};
    SDL_Rect whole{};
    const bool usableKnown = SDL_GetDisplayUsableBounds(display, &usable) == 0;
    const bool wholeKnown = SDL_GetDisplayBounds(display, &whole) == 0;
    return ChooseWindowScale(requested, PictureHeightUnits(), ratio, {usableKnown, usable.w, usable.h},
                             {wholeKnown, whole.w, whole.h});
}

void CreateTexture()
{
    Texture = SDL_CreateTexture(Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, ScreenWidth,
                                ScreenHeight);
    if (Texture == nullptr) {
        FailWindow("cannot draw into the window");
    }
    SDL_SetTextureScaleMode(Texture, SDL_ScaleModeNearest);
}

void ToggleFullscreen()
{
    const bool on = (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(Window, on ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    RedrawNeeded = true;
}

void SavePrintScreen()
{
    const std::time_t now = std::time(nullptr);
    char stamp[32] = "";
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    const std::string& program = RunOptions().programName;
    const std::string base = program + "-" + stamp;
    const std::filesystem::path file = FreePictureName(
        base, [](const std::filesystem::path& name) { return std::filesystem::exists(name); });
    try {
        SaveScreenshot(file);
        std::error_code error;
        const std::filesystem::path shown = std::filesystem::absolute(file, error);
        std::fprintf(stderr, "%s: screenshot saved as %s\n", program.c_str(), (error ? file : shown).c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s; the run goes on\n", program.c_str(), e.what());
    }
}

void HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        EndRun(0);
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
            EndRun(0);
        }
        RedrawNeeded = true; // resized, exposed, moved to another screen: work the scale out again
        break;
    case SDL_RENDER_DEVICE_RESET: // the renderer lost its textures: make ours again
        SDL_DestroyTexture(Texture);
        CreateTexture();
        [[fallthrough]];
    case SDL_RENDER_TARGETS_RESET:
        TextureValid = false;
        RedrawNeeded = true;
        break;
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        if ((key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER) && (key.mod & KMOD_ALT) != 0) {
            if (event.key.repeat == 0) { // holding the keys toggles once
                ToggleFullscreen();
            }
        } else if (IsScreenshotKey(key)) {
            if (event.key.repeat == 0) {
                SavePrintScreen();
            }
        } else {
            AppendKeyDownKeys(key, TypedKeys());
        }
        break;
    }
    case SDL_TEXTINPUT:
        AppendTextKeys(event.text.text, TypedKeys());
        break;
    default:
        break;
    }
}

void UploadScreen()
{
    if (PaletteGeneration() != ShownPalette || !TextureValid) {
        BuildPaletteLookup(Lookup);
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(Texture, nullptr, &pixels, &pitch) != 0) {
        FailWindow("cannot update the window");
    }
    const auto screen = ScreenMemory();
    auto* out = static_cast<std::uint8_t*>(pixels);
    if (pitch == ScreenWidth * 4) {
        ConvertIndexed(screen, Lookup, reinterpret_cast<std::uint32_t*>(out));
    } else {
        for (int y = 0; y < ScreenHeight; ++y) {
            ConvertIndexed(screen.subspan(static_cast<std::size_t>(y) * ScreenWidth, ScreenWidth), Lookup,
                           reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * pitch));
        }
    }
    SDL_UnlockTexture(Texture);
}

void Now(timespec& time) { ::clock_gettime(CLOCK_MONOTONIC_COARSE, &time); }

void RefreshWindow();

// Opens the window; false with the reason when there is no display to open it on.
bool OpenWindow(const ConsoleOptions& options, std::string& reason)
{
    Aspect = options.aspect;
    // Ctrl+C and SIGTERM end the program as signals do, not as a close of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A window that waits for keys: let the screen saver run, and let the desktop compose it as any other.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Only a desktop's display counts, unless SDL_VIDEODRIVER names another: SDL would otherwise fall back
    // to drawing off screen, where nobody sees the window.
    if (const char* chosen = std::getenv("SDL_VIDEODRIVER"); chosen == nullptr || *chosen == 0) {
        std::string drivers;
        if (const char* x11 = std::getenv("DISPLAY"); x11 != nullptr && *x11 != 0) {
            drivers = "x11";
        }
        if (const char* wayland = std::getenv("WAYLAND_DISPLAY"); wayland != nullptr && *wayland != 0) {
            drivers += drivers.empty() ? "wayland" : ",wayland";
        }
        if (drivers.empty()) {
            reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        SDL_Quit(); // no window was made, so this is safe, and it releases what the attempt took
        return false;
    }
    Window = SDL_CreateWindow(options.programName.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              ScreenWidth, PictureHeightUnits(),
                              SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (Window == nullptr) {
        reason = SDL_GetError();
        return false;
    }
    Renderer = SDL_CreateRenderer(Window, -1, 0);
    if (Renderer == nullptr) {
        Renderer = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (Renderer == nullptr) {
        // A display whose visuals nothing can draw into (an 8-bit one) is no display for the window.
        reason = SDL_GetError();
        SDL_DestroyWindow(Window);
        Window = nullptr;
        return false;
    }
    CreateTexture();

    const WindowScale scale = ScaleForDesktop(options.scale, PixelRatio());
    if (scale.held) {
        std::fprintf(stderr, "%s: --scale %u does not fit the desktop; the window opens at --scale %u\n",
                     options.programName.c_str(), options.scale, scale.scale);
    }
    SDL_SetWindowMinimumSize(Window, scale.minimumWidth, scale.minimumHeight);
    SDL_SetWindowSize(Window, scale.windowWidth, scale.windowHeight);
    SDL_SetWindowPosition(Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    if (options.fullscreen) {
        SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
    SDL_ShowWindow(Window);
    SDL_StartTextInput();
    RefreshWindow();
    return true;
}

// Shows what changed since the last refresh; converts and uploads nothing when nothing did.
void RefreshWindow()
{
    const bool graphics = GraphicsMode();
    bool changed = graphics != ShownGraphics;
    if (graphics &&
        (!TextureValid || ScreenGeneration() != ShownScreen || PaletteGeneration() != ShownPalette)) {
        UploadScreen();
        ShownScreen = ScreenGeneration();
        ShownPalette = PaletteGeneration();
        TextureValid = true;
        changed = true;
        ScreenShown();
    }
    ShownGraphics = graphics;
    Now(LastRefresh);
    if (!changed && !RedrawNeeded) {
        return;
    }
    RedrawNeeded = false;
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(Renderer, &width, &height) != 0) {
        width = ScreenWidth;
        height = PictureHeightUnits();
    }
    // The largest whole number of physical pixels per dot that fits, centred on black. With the aspect the
    // picture is 240 rows at that scale: the nearest-neighbour stretch gives each window row the dot row its
    // centre falls in, and 200 dot rows never put a centre on a border.
    const int scale = FittingScale(width, height, PictureHeightUnits());
    const SDL_Rect target{(width - ScreenWidth * scale) / 2, (height - PictureHeightUnits() * scale) / 2,
                          ScreenWidth * scale, PictureHeightUnits() * scale};
    SDL_RenderSetViewport(Renderer, nullptr);
    SDL_SetRenderDrawColor(Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Renderer);
    if (graphics) {
        SDL_RenderCopy(Renderer, Texture, nullptr, &target);
    }
    SDL_RenderPresent(Renderer);
}

void PollWindowEvents();

// Sleeps in the event wait until something happens, then handles all waiting events: keys go to the typed
// keys, closing the window ends the run.
void WaitForWindowEvents()
{
    SDL_Event event;
    if (SDL_WaitEvent(&event) == 0) {
        FailWindow("cannot wait for the window's events");
    }
    HandleEvent(event);
    PollWindowEvents();
}

// Handles waiting events without sleeping.
void PollWindowEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
}

// Called after drawing operations: refreshes when the last refresh is about a frame old.
void WindowDrawn()
{
    timespec now{};
    Now(now);
    const long elapsed =
        (now.tv_sec - LastRefresh.tv_sec) * 1'000'000'000L + (now.tv_nsec - LastRefresh.tv_nsec);
    if (elapsed >= RefreshNanoseconds) {
        PollWindowEvents();
        RefreshWindow();
    }
}

std::string Open(const ConsoleOptions& options)
{
    std::string reason;
    if (!OpenWindow(options, reason)) {
        return NoDisplayProblem(reason);
    }
    SetDrawnHook(WindowDrawn);
    return {};
}

void Reading()
{
    RefreshWindow();
    PollWindowEvents();
}

bool WaitForKeys(std::deque<std::uint8_t>& typed)
{
    PollWindowEvents();
    if (typed.empty()) {
        RefreshWindow();
        WaitForWindowEvents();
    }
    return true; // a closed window ends the run from its event
}

// No SDL_Quit: after the window is closed it can fail on the already gone window; the process's end
// releases everything.
void Close() {}

} // namespace

// Every run that reaches the window in the build's list: a headless one is taken before it.
const ConsoleFrontend SdlWindowFrontend{EveryRun,    Open,  Reading, RefreshWindow,
                                        WaitForKeys, Close, nullptr, true};

} // namespace calcscreen

#if defined(__SANITIZE_ADDRESS__)
// Sanitizer builds: memory that SDL and the desktop libraries beneath it keep until the process ends (the
// run ends without SDL_Quit) is no leak of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n"
           "leak:libSDL2\n"
           "leak:libX11.so\n"
           "leak:libxcb\n"
           "leak:libGLX\n"
           "leak:libGL.so\n"
           "leak:libEGL\n"
           "leak:libgallium\n"
           "leak:swrast_dri\n"
           "leak:libLLVM\n";
}
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }
#endif
