// VL_HOSTWIN.cpp - the PC port's SDL2 window: shows the 320x240 screen at an
// integer scale (letterboxed when resized), draws the pointer cursor over the
// shown image while the program waits, and feeds keys and mouse into the host
// device's input queue. Closing the window ends the program.
#include "VL_HOSTWIN.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(VLKIT_HAVE_X11)
#include <X11/Xlib.h>
#endif

#include "VL_HOSTDEV.h"
#include "VL_HOSTENV.h"
#include "VL_HOSTSDLMAP.h"
#include "VL_HOSTSHOT.h"

namespace vlhost {

namespace {

// Presents from the polling loop are at least this far apart (about 60 a
// second); WindowPresent is not limited.
constexpr Uint32 kFrameMs = 16;

// The pointer cursor, hot spot at the top-left corner: '#' black outline,
// '-' white fill, '.' transparent. Drawn in logical pixels, so it scales with
// the image as a mouse driver's cursor does with the video mode.
const char *const kCursor[] = {
    "#...........",
    "##..........",
    "#-#.........",
    "#--#........",
    "#---#.......",
    "#----#......",
    "#-----#.....",
    "#------#....",
    "#-------#...",
    "#--------#..",
    "#---------#.",
    "#------#####",
    "#---#--#....",
    "#--##--#....",
    "#-#..#--#...",
    "##...#--#...",
    "......#--#..",
    "......####..",
};
constexpr int kCursorHeight = static_cast<int>(sizeof kCursor / sizeof kCursor[0]);

struct WindowState {
    SDL_Window *window = nullptr;
    SDL_Renderer *renderer = nullptr;
    SDL_Texture *texture = nullptr;

    KeyTranslator keys;
    std::vector<Keystroke> strokes;

    // Mouse: the last state pushed to the queue, and a movement not pushed
    // yet (movements between two pumps collapse into one).
    bool pushedAny = false;
    int16_t pushedX = 0;
    int16_t pushedY = 0;
    uint8_t pushedButtons = 0;
    bool motionPending = false;
    int16_t motionX = 0;
    int16_t motionY = 0;
    uint8_t buttons = 0;

    // What the window shows now.
    bool redraw = true;  // exposed, resized or never drawn
    uint8_t shown[kScreenHeight][kScreenWidth] = {};
    bool shownCursor = false;
    int16_t shownCursorX = 0;
    int16_t shownCursorY = 0;
    Uint32 lastPresent = 0;

    Uint32 pixels[kScreenHeight * kScreenWidth] = {};
};

WindowState *win = nullptr;

void DrawCursor(Uint32 *pixels, int hx, int hy) {
    for (int row = 0; row < kCursorHeight; ++row) {
        const int y = hy + row;
        if (y < 0 || y >= kScreenHeight) continue;
        for (int col = 0; kCursor[row][col] != '\0'; ++col) {
            const int x = hx + col;
            const char c = kCursor[row][col];
            if (x < 0 || x >= kScreenWidth || c == '.') continue;
            pixels[y * kScreenWidth + x] = VgaArgb(c == '#' ? 0 : 15);
        }
    }
}

// Draws what `shown` and the cursor fields hold.
void Render() {
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            win->pixels[y * kScreenWidth + x] = VgaArgb(win->shown[y][x]);
        }
    }
    if (win->shownCursor) DrawCursor(win->pixels, win->shownCursorX, win->shownCursorY);
    SDL_UpdateTexture(win->texture, nullptr, win->pixels, kScreenWidth * static_cast<int>(sizeof(Uint32)));

    int w = 0;
    int h = 0;
    if (SDL_GetRendererOutputSize(win->renderer, &w, &h) != 0) SDL_GetWindowSize(win->window, &w, &h);
    const Layout layout = ComputeLayout(w, h);
    SDL_SetRenderDrawColor(win->renderer, 0, 0, 0, 255);
    SDL_RenderClear(win->renderer);
    SDL_Rect dst;
    dst.x = layout.offsetX;
    dst.y = layout.offsetY;
    dst.w = kScreenWidth * layout.scale;
    dst.h = kScreenHeight * layout.scale;
    SDL_RenderCopy(win->renderer, win->texture, nullptr, &dst);
    SDL_RenderPresent(win->renderer);
}

// Presents when the screen, the cursor's visibility or its position changed
// since the last present (or the window needs drawing anew). From the polling
// loop (limited) presents are kept kFrameMs apart; a change that has to wait
// stays pending for the next turn.
void PresentIfChanged(bool limited) {
    if (win == nullptr) return;
    int16_t cx = 0;
    int16_t cy = 0;
    uint8_t cb = 0;
    PointerCurrent(&cx, &cy, &cb);
    const bool cursor = CursorVisible();
    bool changed = win->redraw || cursor != win->shownCursor ||
                   (cursor && (cx != win->shownCursorX || cy != win->shownCursorY));
    if (!changed && ScreenDirty) changed = std::memcmp(win->shown, Screen, sizeof Screen) != 0;
    if (!changed) {
        ScreenDirty = false;
        return;
    }
    const Uint32 now = SDL_GetTicks();
    if (limited && !win->redraw && now - win->lastPresent < kFrameMs) return;
    std::memcpy(win->shown, Screen, sizeof Screen);
    win->shownCursor = cursor;
    win->shownCursorX = cx;
    win->shownCursorY = cy;
    ScreenDirty = false;
    win->redraw = false;
    win->lastPresent = now;
    Render();
}

void CurrentLayout(Layout *layout, int *windowWidth, int *windowHeight) {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(win->window, windowWidth, windowHeight);
    if (SDL_GetRendererOutputSize(win->renderer, &w, &h) != 0) {
        w = *windowWidth;
        h = *windowHeight;
    }
    *layout = ComputeLayout(w, h);
}

void PushPointer(int16_t x, int16_t y, uint8_t buttons) {
    if (win->pushedAny && x == win->pushedX && y == win->pushedY && buttons == win->pushedButtons) return;
    win->pushedAny = true;
    win->pushedX = x;
    win->pushedY = y;
    win->pushedButtons = buttons;
    PushLivePointer(x, y, buttons);
}

// Pushes the collapsed movement, so that it keeps its place before a key or
// a button change that came after it.
void FlushMotion() {
    if (!win->motionPending) return;
    win->motionPending = false;
    PushPointer(win->motionX, win->motionY, win->buttons);
}

void PushStrokes() {
    for (const Keystroke &k : win->strokes) PushLiveKeystroke(k.charCode, k.scanCode);
    win->strokes.clear();
}

void MapMouse(int wx, int wy, int16_t *x, int16_t *y) {
    Layout layout;
    int ww = 0;
    int wh = 0;
    CurrentLayout(&layout, &ww, &wh);
    WindowToLogical(layout, ww, wh, wx, wy, x, y);
}

void RecreateTexture() {
    if (win->texture != nullptr) SDL_DestroyTexture(win->texture);
    win->texture = SDL_CreateTexture(win->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     kScreenWidth, kScreenHeight);
}

void HandleEvent(const SDL_Event &e) {
    switch (e.type) {
        case SDL_QUIT:
            QuitFromWindow();
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE: QuitFromWindow();
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_EXPOSED:
                case SDL_WINDOWEVENT_RESIZED:
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_RESTORED: win->redraw = true; break;
                default: break;
            }
            break;
        case SDL_RENDER_DEVICE_RESET:
            RecreateTexture();
            win->redraw = true;
            break;
        case SDL_RENDER_TARGETS_RESET: win->redraw = true; break;
        case SDL_KEYDOWN:
            FlushMotion();
            win->keys.KeyDown(e.key.keysym.sym, e.key.keysym.mod, &win->strokes);
            PushStrokes();
            break;
        case SDL_KEYUP: win->keys.KeyUp(); break;
        case SDL_TEXTINPUT:
            FlushMotion();
            win->keys.TextInput(e.text.text, &win->strokes);
            PushStrokes();
            break;
        case SDL_MOUSEMOTION:
            MapMouse(e.motion.x, e.motion.y, &win->motionX, &win->motionY);
            win->buttons = ButtonMask(e.motion.state);
            win->motionPending = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const uint8_t bit = ButtonBit(e.button.button);
            if (bit == 0) break;
            FlushMotion();
            int16_t x = 0;
            int16_t y = 0;
            MapMouse(e.button.x, e.button.y, &x, &y);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                win->buttons = static_cast<uint8_t>(win->buttons | bit);
            } else {
                win->buttons = static_cast<uint8_t>(win->buttons & ~bit);
            }
            PushPointer(x, y, win->buttons);
            break;
        }
        default: break;
    }
}

void CloseAll() {
    if (win == nullptr) return;
    if (win->texture != nullptr) SDL_DestroyTexture(win->texture);
    if (win->renderer != nullptr) SDL_DestroyRenderer(win->renderer);
    if (win->window != nullptr) SDL_DestroyWindow(win->window);
    delete win;
    win = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

// A program that returns from main closes the window and SDL on its way out.
void CloseAtExit() { CloseAll(); }

}  // namespace

#if defined(VLKIT_HAVE_X11)
// Xlib calls this when the connection to the X server is gone and ends the
// process with its own status 1 if it returns; it must not return, and no X
// or SDL call can work any more.
int OnXConnectionLost(Display *) { vlhost::OnDisplayLost(); }
#endif

bool WindowOpen(int scale, const std::string &title, std::string *error, bool realDisplayOnly) {
    if (win != nullptr) return true;
    if (scale < 1) scale = 1;
    if (scale > 16) scale = 16;
    auto fail = [error](const char *what) {
        if (error != nullptr) *error = std::string(what) + ": " + SDL_GetError();
        CloseAll();
        return false;
    };
    // Alt+F4 is a key of the toolkit (it reaches the program where the
    // platform lets it), and the first click on an inactive window counts.
    SDL_SetHint(SDL_HINT_WINDOWS_NO_CLOSE_ON_ALT_F4, "1");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // A window among others: the desktop's compositor stays on.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Probing a display server that is not there makes its client library
    // print its own errors before ours; only the servers named in the
    // environment are tried (SDL_VIDEODRIVER, when set, decides alone).
    const char *x11 = std::getenv("DISPLAY");
    const char *wayland = std::getenv("WAYLAND_DISPLAY");
    const bool hasX11 = x11 != nullptr && *x11 != '\0';
    const bool hasWayland = wayland != nullptr && *wayland != '\0';
    if (std::getenv("SDL_VIDEODRIVER") == nullptr) {
        if (!hasX11 && !hasWayland && realDisplayOnly) {
            if (error != nullptr) *error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
            return false;
        }
        if (hasX11 && !hasWayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error != nullptr) *error = std::string("SDL cannot open a display: ") + SDL_GetError();
        SDL_Quit();
        return false;
    }
    const char *driver = SDL_GetCurrentVideoDriver();
    if (realDisplayOnly && driver != nullptr &&
        (SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0)) {
        if (error != nullptr) *error = std::string("SDL found no display, only its '") + driver + "' video driver";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        return false;
    }
#if defined(VLKIT_HAVE_X11)
    // SDL's X11 driver uses the process's one Xlib, so the handler is ours
    // for its connection too (set after SDL set up its own).
    if (driver != nullptr && SDL_strcasecmp(driver, "x11") == 0) XSetIOErrorHandler(OnXConnectionLost);
#endif
    static bool atExitRegistered = false;
    if (!atExitRegistered) atExitRegistered = std::atexit(CloseAtExit) == 0;
    win = new WindowState();
    win->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   kScreenWidth * scale, kScreenHeight * scale, SDL_WINDOW_RESIZABLE);
    if (win->window == nullptr) return fail("SDL cannot create the window");
    SDL_SetWindowMinimumSize(win->window, kScreenWidth, kScreenHeight);
    win->renderer = SDL_CreateRenderer(win->window, -1, 0);
    if (win->renderer == nullptr) win->renderer = SDL_CreateRenderer(win->window, -1, SDL_RENDERER_SOFTWARE);
    if (win->renderer == nullptr) return fail("SDL cannot create a renderer");
    RecreateTexture();
    if (win->texture == nullptr) return fail("SDL cannot create the screen texture");
    // The port draws its own cursor, only while the program waits.
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
    win->redraw = true;
    PresentIfChanged(false);
    return true;
}

bool WindowIsOpen() { return win != nullptr; }

void WindowPump(int waitMs) {
    if (win == nullptr) return;
    PresentIfChanged(true);
    SDL_Event e;
    bool any = false;
    while (win != nullptr && SDL_PollEvent(&e)) {
        HandleEvent(e);
        any = true;
    }
    if (!any && waitMs > 0 && SDL_WaitEventTimeout(&e, waitMs)) {
        HandleEvent(e);
        while (SDL_PollEvent(&e)) HandleEvent(e);
    }
    FlushMotion();
    PresentIfChanged(true);
}

void WindowPresent() {
    if (win == nullptr) return;
    PresentIfChanged(false);
}

void WindowClose() { CloseAll(); }

}  // namespace vlhost
