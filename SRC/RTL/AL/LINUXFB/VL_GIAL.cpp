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
#include "VL_GIAL.h"
#include "VL_GIALCOM.h"
#include "VL_LFB.h"
#include "VL_MTAL.h"

namespace {

int Fd = -1;
UINT8 *Map = nullptr;
size_t MapBytes = 0;
UINT8 *Origin = nullptr;  // panel address of logical (0, 0)
long LineBytes = 0;
int PixelBytes = 0;
int Scale = 1;
int OffsetX = 0;
int OffsetY = 0;
int PanelWidth = 0;
int PanelHeight = 0;
UINT32 Value[16];  // the panel value of each colour index

// What the kernel reports of the panel (or the stand-in's PATH.info, in
// the same order).
struct Mode {
    long xres, yres, bpp, lineLength, xoffset, yoffset;
    long redOffset, redLength, greenOffset, greenLength, blueOffset, blueLength, alphaOffset, alphaLength;
    long memBytes;
};

// An 8-bit channel cut to its top Length bits and placed at Offset.
UINT32 Channel(UINT8 c, long Offset, long Length) {
    if (Length <= 0) return 0;
    if (Length > 8) Length = 8;
    return (UINT32)(c >> (8 - Length)) << Offset;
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

// The 16 colours into an 8-bit panel's colour map (16-bit components).
void LoadColourMap() {
    UINT16 r[16], g[16], b[16];
    for (int i = 0; i < 16; ++i) {
        r[i] = (UINT16)(VL_VgaPaletteRgb[i][0] * 0x101);
        g[i] = (UINT16)(VL_VgaPaletteRgb[i][1] * 0x101);
        b[i] = (UINT16)(VL_VgaPaletteRgb[i][2] * 0x101);
    }
    fb_cmap map = {0, 16, r, g, b, nullptr};
    ioctl(Fd, FBIOPUTCMAP, &map);  // a stand-in file has no colour map: ignored
}

int ChooseScale(const Mode &m) {
    const char *s = getenv("VL_FBSCALE");
    if (s == nullptr || *s == '\0') return 0;  // top-left, 1:1
    const long fit = m.xres / VL_LFB_WIDTH < m.yres / VL_LFB_HEIGHT ? m.xres / VL_LFB_WIDTH : m.yres / VL_LFB_HEIGHT;
    if (strcmp(s, "max") == 0) return fit > 0 ? (int)fit : 1;
    char *end = nullptr;
    const long n = strtol(s, &end, 10);
    return (*end == '\0' && n >= 1 && n <= 64) ? (int)n : -1;
}

bool Open() {
    const char *path = getenv("VL_FBDEV");
    if (path == nullptr || *path == '\0') path = "/dev/fb0";
    Fd = open(path, O_RDWR | O_CLOEXEC);
    if (Fd < 0) {
        fprintf(stderr, "vlkit: cannot open the framebuffer %s\n", path);
        return false;
    }
    Mode m;
    if (!ReadMode(Fd, path, &m)) {
        fprintf(stderr, "vlkit: %s is not a framebuffer (no screen info)\n", path);
        return false;
    }
    const int scale = ChooseScale(m);
    if (scale < 0) {
        fprintf(stderr, "vlkit: VL_FBSCALE must be a number from 1 to 64 or max\n");
        return false;
    }
    Scale = scale == 0 ? 1 : scale;
    PixelBytes = (int)((m.bpp + 7) / 8);
    if (m.bpp != 8 && m.bpp != 16 && m.bpp != 24 && m.bpp != 32) {
        fprintf(stderr, "vlkit: %s has %ld bits per pixel (8, 16, 24 or 32 work)\n", path, m.bpp);
        return false;
    }
    if (m.xres < VL_LFB_WIDTH * Scale || m.yres < VL_LFB_HEIGHT * Scale || m.lineLength < m.xres * PixelBytes) {
        fprintf(stderr, "vlkit: %s is %ldx%ld, too small for %dx%d at scale %d\n", path, m.xres, m.yres,
                VL_LFB_WIDTH, VL_LFB_HEIGHT, Scale);
        return false;
    }
    MapBytes = (size_t)m.memBytes;
    const size_t need = (size_t)((m.yoffset + m.yres) * m.lineLength);
    if (MapBytes < need) {
        fprintf(stderr, "vlkit: %s has %zu bytes of memory, its mode needs %zu\n", path, MapBytes, need);
        return false;
    }
    void *p = mmap(nullptr, MapBytes, PROT_READ | PROT_WRITE, MAP_SHARED, Fd, 0);
    if (p == MAP_FAILED) {
        fprintf(stderr, "vlkit: cannot map %s\n", path);
        return false;
    }
    Map = static_cast<UINT8 *>(p);
    PanelWidth = (int)m.xres;
    PanelHeight = (int)m.yres;
    OffsetX = scale == 0 ? 0 : (int)(m.xres - VL_LFB_WIDTH * Scale) / 2;
    OffsetY = scale == 0 ? 0 : (int)(m.yres - VL_LFB_HEIGHT * Scale) / 2;
    LineBytes = m.lineLength;
    Origin = Map + (m.yoffset + OffsetY) * LineBytes + (m.xoffset + OffsetX) * PixelBytes;
    for (int i = 0; i < 16; ++i) {
        const UINT8 *c = VL_VgaPaletteRgb[i];
        // Alpha, where the panel has it, is opaque.
        Value[i] = m.bpp == 8 ? (UINT32)i
                              : Channel(c[0], m.redOffset, m.redLength) | Channel(c[1], m.greenOffset, m.greenLength) |
                                    Channel(c[2], m.blueOffset, m.blueLength) |
                                    Channel(0xFF, m.alphaOffset, m.alphaLength);
    }
    if (m.bpp == 8) LoadColourMap();
    char line[160];
    snprintf(line, sizeof line, "vlkit: linuxfb ready %dx%d on %s (%ldx%ld, %ld bpp, scale %d)", VL_LFB_WIDTH,
             VL_LFB_HEIGHT, path, m.xres, m.yres, m.bpp, Scale);
    VL_LfbReport(line);
    return true;
}

void Close() {
    if (Map != nullptr) munmap(Map, MapBytes);
    if (Fd >= 0) close(Fd);
    Map = nullptr;
    Origin = nullptr;
    Fd = -1;
}

// Logical pixels First..Last of row y (already clipped) in colour c.
void FillRun(int y, int First, int Last, VL_COLOR c) {
    const UINT32 v = Value[c & 0x0F];
    const long count = (long)(Last - First + 1) * Scale;
    for (int r = 0; r < Scale; ++r) {
        UINT8 *p = Origin + ((long)y * Scale + r) * LineBytes + (long)First * Scale * PixelBytes;
        switch (PixelBytes) {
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

void VL_LfbPlacement(int *pOffsetX, int *pOffsetY, int *pScale, int *pPanelWidth, int *pPanelHeight) {
    *pOffsetX = OffsetX;
    *pOffsetY = OffsetY;
    *pScale = Scale;
    *pPanelWidth = PanelWidth;
    *pPanelHeight = PanelHeight;
}

// Opens and maps the framebuffer, takes the console and clears the screen
// to colour 0 as a mode set would. A second call starts again.
BOOL VL_InitGraphEnv(void) {
    VL_Lock();
    Close();
    const BOOL ok = Open() ? TRUE : FALSE;
    if (ok) {
        VL_LfbConsoleTake();
        VL_GialScreenReady(VL_LFB_WIDTH, VL_LFB_HEIGHT);
        VL_FillBackground(0);
    } else {
        Close();
        VL_GialScreenFailed();
    }
    VL_Unlock();
    return ok;
}

// The picture stays in the framebuffer; the console gets its mode back.
void VL_EndGraphEnv(void) {
    VL_Lock();
    if (Map != nullptr) {
        if (VL_LfbStepMode()) VL_LfbReport("vlkit: end");
        msync(Map, MapBytes, MS_SYNC);
    }
    VL_LfbConsoleRestore();
    Close();
    VL_Unlock();
}

void VL_PutPixel(VL_XCOORD x, VL_YCOORD y, VL_COLOR Color) {
    if (x < VL_ClipRegionX1 || x > VL_ClipRegionX2 || y < VL_ClipRegionY1 || y > VL_ClipRegionY2) return;
    if (x < 0 || y < 0 || x >= VL_LFB_WIDTH || y >= VL_LFB_HEIGHT || Origin == nullptr) return;
    FillRun(y, x, x, Color);
}

void VL_PutHorizontalLine(VL_XCOORD x, VL_YCOORD y, INT16 Len, VL_COLOR Color) {
    INT16 First;
    INT16 Last;
    if (Origin == nullptr || !VL_ClipRun(x, y, Len, VL_LFB_WIDTH, VL_LFB_HEIGHT, &First, &Last)) return;
    FillRun(y, First, Last, Color);
}

// 0..VL_XCoordMax x 0..VL_YCoordMax, no clip test; after a failed start
// that is pixel (0, 0) of nothing.
void VL_FillBackground(VL_COLOR Color) {
    if (Origin == nullptr) return;
    const int Cols = VL_XCoordMax + 1 < VL_LFB_WIDTH ? VL_XCoordMax + 1 : VL_LFB_WIDTH;
    const int Rows = VL_YCoordMax + 1 < VL_LFB_HEIGHT ? VL_YCoordMax + 1 : VL_LFB_HEIGHT;
    for (int y = 0; y < Rows; ++y) FillRun(y, 0, Cols - 1, Color);
}

}  // extern "C"
