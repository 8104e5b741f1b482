// VL_GIAL.cpp - the Linux port's display: the 320x240 logical screen drawn
// straight into the framebuffer's mapping, each logical pixel a Scale x
// Scale block of panel pixels in the panel's own pixel format. Every colour
// index becomes the panel value of the one VGA palette once, at start-up;
// an 8-bit panel gets the palette loaded into its colour map and takes the
// index itself.
#include <fcntl.h>
#include <linux/fb.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "VL_CLIPRUN.h"
#include "VL_CLIPSCREEN.h"
#include "VL_GIAL.h"
#include "VL_GIALCOM.h"
#include "VL_LFB.h"
#include "VL_MTAL.h"

namespace {

// One opened framebuffer and how the logical screen lies on it.
struct Panel {
    int fd;
    UINT8 *map;
    size_t mapBytes;
    UINT8 *origin;  // panel address of logical (0, 0)
    long lineBytes;
    int pixelBytes;
    int scale;
    int offsetX, offsetY;
    int width, height;
    UINT32 value[16];  // the panel value of each colour index
    bool device;       // a framebuffer device (not the stand-in's file)
    bool drawn;        // written since the last flush
};

const Panel kNoPanel = {-1, nullptr, 0, nullptr, 0, 0, 1, 0, 0, 0, 0, {0}, false, false};
// The panel drawn on. A failed start keeps the one before (if any), as a
// failed mode set leaves the display as it was.
Panel Cur = kNoPanel;

// What the kernel reports of the panel (or the stand-in's PATH.info, in
// the same order).
struct Mode {
    long xres, yres, bpp, lineLength, xoffset, yoffset;
    long redOffset, redLength, greenOffset, greenLength, blueOffset, blueLength, alphaOffset, alphaLength;
    long memBytes;
};

// An 8-bit level as a channel of Length bits at Offset: its top bits when
// the channel is narrower, its bits repeated when wider (a 10-bit channel
// gets 0xFF as 0x3FF, full intensity, not a quarter of it). Offset and
// Length lie within 32 bits (ValidMode).
UINT32 Channel(UINT8 c, long Offset, long Length) {
    if (Length <= 0) return 0;
    UINT32 v = 0;
    long have = 0;
    while (have < Length) {
        v = (v << 8) | c;
        have += 8;
    }
    return (v >> (have - Length)) << Offset;
}

Mode FromWords(const long *w) {
    return Mode{w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11], w[12], w[13], w[14]};
}

bool ReadMode(int fd, const char *path, Mode *m) {
    struct stat st;
    if (fstat(fd, &st) != 0) return false;
    long w[15] = {0};
    if (S_ISCHR(st.st_mode)) {
        fb_var_screeninfo v;
        fb_fix_screeninfo f;
        if (ioctl(fd, FBIOGET_VSCREENINFO, &v) != 0 || ioctl(fd, FBIOGET_FSCREENINFO, &f) != 0) return false;
        const unsigned long k[15] = {v.xres, v.yres, v.bits_per_pixel, f.line_length, v.xoffset, v.yoffset,
                                     v.red.offset, v.red.length, v.green.offset, v.green.length, v.blue.offset,
                                     v.blue.length, v.transp.offset, v.transp.length, f.smem_len};
        for (int i = 0; i < 15; ++i) w[i] = (long)k[i];
    } else {
        // The stand-in: its info file, alpha optional; its memory is the file.
        if (VL_LfbReadInfo(path, w, 14) < 12) return false;
        w[14] = (long)st.st_size;
    }
    *m = FromWords(w);
    return true;
}

// The 16 colours into an 8-bit panel's colour map (16-bit components). A
// panel whose map cannot be set (a static map, RGB332 true colour) shows
// the indices in colours of its own: said on stderr, as the screen still
// works.
void LoadColourMap(int fd, const char *path) {
    UINT16 r[16], g[16], b[16];
    for (int i = 0; i < 16; ++i) {
        r[i] = (UINT16)(VL_VgaPaletteRgb[i][0] * 0x101);
        g[i] = (UINT16)(VL_VgaPaletteRgb[i][1] * 0x101);
        b[i] = (UINT16)(VL_VgaPaletteRgb[i][2] * 0x101);
    }
    fb_cmap map = {0, 16, r, g, b, nullptr};
    struct stat st;
    // A stand-in file has no colour map: nothing to say.
    if (ioctl(fd, FBIOPUTCMAP, &map) != 0 && fstat(fd, &st) == 0 && S_ISCHR(st.st_mode)) {
        fprintf(stderr, "vlkit: %s: its colour map cannot be set, so its colours may not be the toolkit's\n", path);
    }
}

// Whether the screen lies inside the memory and each channel inside the
// pixel. The kernel's fields are 32-bit, a stand-in's file may say
// anything: every number is taken only from 0..2^31-1, so that no sum or
// product below overflows, and a negative panning offset or one past the
// line's end never puts the screen outside the mapping.
bool ValidMode(const Mode &m, int pixelBytes, const char *path) {
    const long all[15] = {m.xres, m.yres, m.bpp, m.lineLength, m.xoffset, m.yoffset, m.redOffset, m.redLength,
                          m.greenOffset, m.greenLength, m.blueOffset, m.blueLength, m.alphaOffset, m.alphaLength,
                          m.memBytes};
    for (long v : all) {
        if (v < 0 || v > 0x7FFFFFFFL) {
            fprintf(stderr, "vlkit: %s reports a screen info field of %ld\n", path, v);
            return false;
        }
    }
    if (((long long)m.xoffset + m.xres) * pixelBytes > m.lineLength ||
        ((long long)m.yoffset + m.yres) * m.lineLength > m.memBytes) {
        fprintf(stderr, "vlkit: %s: the visible %ldx%ld at (%ld, %ld) lies outside %ld bytes of %ld-byte lines\n",
                path, m.xres, m.yres, m.xoffset, m.yoffset, m.memBytes, m.lineLength);
        return false;
    }
    if (m.bpp == 8) return true;  // the index itself: no channels
    const long channels[4][2] = {{m.redOffset, m.redLength}, {m.greenOffset, m.greenLength},
                                 {m.blueOffset, m.blueLength}, {m.alphaOffset, m.alphaLength}};
    for (const long *c : channels) {
        if (c[1] > 0 && c[0] + c[1] > m.bpp) {
            fprintf(stderr, "vlkit: %s: a colour channel (bits %ld..%ld) lies outside its %ld-bit pixel\n", path,
                    c[0], c[0] + c[1] - 1, m.bpp);
            return false;
        }
    }
    return true;
}

int ChooseScale(const Mode &m) {
    const char *s = getenv("VL_FBSCALE");
    if (s == nullptr || *s == '\0') return 0;  // top-left, 1:1
    const long fit = m.xres / VL_LFB_WIDTH < m.yres / VL_LFB_HEIGHT ? m.xres / VL_LFB_WIDTH : m.yres / VL_LFB_HEIGHT;
    if (strcmp(s, "max") == 0) return fit > 64 ? 64 : fit > 0 ? (int)fit : 1;
    char *end = nullptr;
    const long n = strtol(s, &end, 10);
    return (*end == '\0' && n >= 1 && n <= 64) ? (int)n : -1;
}

bool Open(Panel &p) {
    const char *path = getenv("VL_FBDEV");
    if (path == nullptr || *path == '\0') path = "/dev/fb0";
    p.fd = open(path, O_RDWR | O_CLOEXEC);
    if (p.fd < 0) {
        fprintf(stderr, "vlkit: cannot open the framebuffer %s\n", path);
        return false;
    }
    Mode m;
    if (!ReadMode(p.fd, path, &m)) {
        fprintf(stderr, "vlkit: %s is not a framebuffer (no screen info)\n", path);
        return false;
    }
    struct stat st;
    p.device = fstat(p.fd, &st) == 0 && S_ISCHR(st.st_mode);
    if (m.bpp != 8 && m.bpp != 16 && m.bpp != 24 && m.bpp != 32) {
        fprintf(stderr, "vlkit: %s has %ld bits per pixel (8, 16, 24 or 32 work)\n", path, m.bpp);
        return false;
    }
    p.pixelBytes = (int)(m.bpp / 8);
    if (!ValidMode(m, p.pixelBytes, path)) return false;
    const int scale = ChooseScale(m);
    if (scale < 0) {
        fprintf(stderr, "vlkit: VL_FBSCALE must be a number from 1 to 64 or max\n");
        return false;
    }
    p.scale = scale == 0 ? 1 : scale;
    if (m.xres < VL_LFB_WIDTH * p.scale || m.yres < VL_LFB_HEIGHT * p.scale) {
        fprintf(stderr, "vlkit: %s is %ldx%ld, too small for %dx%d at scale %d\n", path, m.xres, m.yres,
                VL_LFB_WIDTH, VL_LFB_HEIGHT, p.scale);
        return false;
    }
    p.mapBytes = (size_t)m.memBytes;
    void *mem = mmap(nullptr, p.mapBytes, PROT_READ | PROT_WRITE, MAP_SHARED, p.fd, 0);
    if (mem == MAP_FAILED) {
        fprintf(stderr, "vlkit: cannot map %s\n", path);
        return false;
    }
    p.map = static_cast<UINT8 *>(mem);
    p.width = (int)m.xres;
    p.height = (int)m.yres;
    p.offsetX = scale == 0 ? 0 : (int)(m.xres - VL_LFB_WIDTH * p.scale) / 2;
    p.offsetY = scale == 0 ? 0 : (int)(m.yres - VL_LFB_HEIGHT * p.scale) / 2;
    p.lineBytes = m.lineLength;
    p.origin = p.map + (m.yoffset + p.offsetY) * p.lineBytes + (m.xoffset + p.offsetX) * p.pixelBytes;
    for (int i = 0; i < 16; ++i) {
        const UINT8 *c = VL_VgaPaletteRgb[i];
        // Alpha, where the panel has it, is opaque.
        p.value[i] = m.bpp == 8 ? (UINT32)i
                              : Channel(c[0], m.redOffset, m.redLength) | Channel(c[1], m.greenOffset, m.greenLength) |
                                    Channel(c[2], m.blueOffset, m.blueLength) |
                                    Channel(0xFF, m.alphaOffset, m.alphaLength);
    }
    if (m.bpp == 8) LoadColourMap(p.fd, path);
    char line[160];
    snprintf(line, sizeof line, "vlkit: linuxfb ready %dx%d on %s (%ldx%ld, %ld bpp, scale %d)", VL_LFB_WIDTH,
             VL_LFB_HEIGHT, path, m.xres, m.yres, m.bpp, p.scale);
    VL_LfbReport(line);
    return true;
}

void Close(Panel &p) {
    if (p.map != nullptr) munmap(p.map, p.mapBytes);
    if (p.fd >= 0) close(p.fd);
    p = kNoPanel;
}

// Logical pixels First..Last of row y (already clipped) in colour c.
void FillRun(int y, int First, int Last, VL_COLOR c) {
    Cur.drawn = true;
    const UINT32 v = Cur.value[c & 0x0F];
    const int Scale = Cur.scale;
    const long count = (long)(Last - First + 1) * Scale;
    for (int r = 0; r < Scale; ++r) {
        UINT8 *p = Cur.origin + ((long)y * Scale + r) * Cur.lineBytes + (long)First * Scale * Cur.pixelBytes;
        switch (Cur.pixelBytes) {
            case 1:
                memset(p, (int)v, (size_t)count);
                break;
            case 2:
                for (long i = 0; i < count; ++i, p += 2) {
                    const UINT16 h = (UINT16)v;
                    memcpy(p, &h, 2);
                }
                break;
            case 3:
                for (long i = 0; i < count; ++i, p += 3) {
                    p[0] = (UINT8)v;
                    p[1] = (UINT8)(v >> 8);
                    p[2] = (UINT8)(v >> 16);
                }
                break;
            default:
                for (long i = 0; i < count; ++i, p += 4) memcpy(p, &v, 4);
                break;
        }
    }
}

}  // namespace

extern "C" {

// Only a device has a write-out to hurry, and only after a drawing: an idle
// program polls for input every few milliseconds.
void VL_LfbFlush(void) {
    if (!Cur.device || !Cur.drawn) return;
    Cur.drawn = false;
    fsync(Cur.fd);
}

void VL_LfbPlacement(int *pOffsetX, int *pOffsetY, int *pScale, int *pPanelWidth, int *pPanelHeight) {
    *pOffsetX = Cur.offsetX;
    *pOffsetY = Cur.offsetY;
    *pScale = Cur.scale;
    *pPanelWidth = Cur.width;
    *pPanelHeight = Cur.height;
}

// Opens and maps the framebuffer, takes the console and clears the screen
// to colour 0 as a mode set would. A second call starts again.
BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    Panel n = kNoPanel;
    const BOOL ok = Open(n) ? TRUE : FALSE;
    if (ok) {
        Close(Cur);
        Cur = n;
        VL_LfbConsoleTake();
        VL_GialScreenReady(VL_LFB_WIDTH, VL_LFB_HEIGHT);
        VL_FillBackground(0);
    } else {
        Close(n);
        VL_GialScreenFailed();
    }
    VL_Unlock();
    return ok;
}

// The picture stays in the framebuffer; the console gets its mode back.
void VL_EndGraphEnv(void) {
    VL_Lock();
    if (Cur.map != nullptr && VL_LfbStepMode()) {
        // A harness takes the last picture before the console comes back,
        // then sends any input event.
        VL_LfbFlush();
        VL_LfbReport("vlkit: end");
        VL_LfbAwaitEvent();
    }
    VL_LfbConsoleRestore();
    Close(Cur);
    VL_Unlock();
}

void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (Cur.origin == nullptr || !VL_PIXEL_VISIBLE(x, y, VL_LFB_WIDTH, VL_LFB_HEIGHT)) return;
    FillRun(y, x, x, Color);
}

void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 First;
    INT16 Last;
    if (Cur.origin == nullptr || !VL_ClipRun(x, y, Len, VL_LFB_WIDTH, VL_LFB_HEIGHT, &First, &Last)) return;
    FillRun(y, First, Last, Color);
}

// 0..VL_XCoordMax x 0..VL_YCoordMax, no clip test; after a failed start
// that is pixel (0, 0) of nothing.
void VL_FillBackground(VL_COLOR Color) {
    if (Cur.origin == nullptr) return;
    const INT16 Cols = VL_FILL_COUNT(VL_XCoordMax, VL_LFB_WIDTH);
    const INT16 Rows = VL_FILL_COUNT(VL_YCoordMax, VL_LFB_HEIGHT);
    if (Cols <= 0 || Rows <= 0) return;
    for (INT16 y = 0; y < Rows; ++y) FillRun(y, 0, static_cast<INT16>(Cols - 1), Color);
}

}  // extern "C"
