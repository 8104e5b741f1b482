// fakefb.cpp - the stand-in framebuffer file.
#include "fakefb.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "VL_GIALCOM.h"

namespace linuxboard {

namespace {

// Models a framebuffer as an ordinary file, so that a 320x240 screen of palette indices can be
// written to it and read back in several pixel layouts. A format name becomes a FakeFormat, and
// the geometry helpers and PanelValue turn that into byte offsets and pixel values. Creating the
// file fills it with one byte value; reading it back needs the same format and fill, because it
// also checks that nothing outside the logical screen has changed. No state is kept between calls
// except the file itself.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

int PixelBytes(const FakeFormat &f) { return (f.bpp + 7) / 8; }
int Scale(const FakeFormat &f) { return f.scale == 0 ? 1 : f.scale; }
// Scale 0 puts the logical screen at the top left of the visible area, unscaled; any other scale
// centres it. At 800x600 and scale 2 the 640x480 image starts at (80, 60).
int OriginX(const FakeFormat &f) { return f.scale == 0 ? 0 : (f.xres - kWidth * f.scale) / 2; }
int OriginY(const FakeFormat &f) { return f.scale == 0 ? 0 : (f.yres - kHeight * f.scale) / 2; }

// Counts the yoffset rows above the visible area as well as the visible rows, so every offset At
// gives for a visible pixel lies inside.
long MemoryBytes(const FakeFormat &f) { return static_cast<long>(f.yoffset + f.yres) * f.lineBytes; }

// Byte offset of panel pixel (x, y) of the visible area.
long At(const FakeFormat &f, int x, int y) {
    return static_cast<long>(f.yoffset + y) * f.lineBytes + static_cast<long>(f.xoffset + x) * PixelBytes(f);
}

// Assembles n bytes lowest first, whatever the host's byte order: 34h 12h gives 1234h. Going byte
// by byte also allows 3-byte pixels and unaligned rows.
uint32_t Get(const std::vector<uint8_t> &m, long at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(m[at + i]) << (8 * i);
    return v;
}

void Put(std::vector<uint8_t> &m, long at, int n, uint32_t v) {
    for (int i = 0; i < n; ++i) m[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A file shorter than the format needs is an error; bytes beyond that size are not looked at.
bool ReadAll(const std::string &path, const FakeFormat &f, std::vector<uint8_t> *m, std::string *error) {
    std::ifstream in(path, std::ios::binary);
    m->assign(static_cast<size_t>(MemoryBytes(f)), 0);
    if (!in.read(reinterpret_cast<char *>(m->data()), static_cast<std::streamsize>(m->size()))) {
        *error = "cannot read the framebuffer file " + path;
        return false;
    }
    return true;
}

}  // namespace

// Parses a base layout followed by comma-separated flags, as in "16,big,odd". An unknown base or
// flag returns false and leaves *out untouched.
bool FormatByName(const std::string &name, FakeFormat *out) {
    FakeFormat f;
    std::string base = name;
    std::string flags;
    const size_t comma = name.find(',');
    if (comma != std::string::npos) {
        base = name.substr(0, comma);
        // Keeps the leading comma, so the first piece getline yields is empty; the loop skips
        // empty pieces.
        flags = name.substr(comma);
    }
    if (base == "8") {
        f.bpp = 8;
    } else if (base == "16" || base == "16bgr") {
        f.bpp = 16;
        const bool bgr = base == "16bgr";
        f.red[0] = bgr ? 0 : 11;
        f.red[1] = 5;
        f.green[0] = 5;
        f.green[1] = 6;
        f.blue[0] = bgr ? 11 : 0;
        f.blue[1] = 5;
    } else if (base == "24" || base == "24bgr") {
        f.bpp = 24;
        const bool bgr = base == "24bgr";
        f.red[0] = bgr ? 0 : 16;
        f.blue[0] = bgr ? 16 : 0;
    } else if (base == "32") {
        f.bpp = 32;
    } else if (base == "32bgra") {
        f.bpp = 32;
        f.red[0] = 8;
        f.green[0] = 16;
        f.blue[0] = 24;
        f.alpha[0] = 0;
        f.alpha[1] = 8;
    } else {
        return false;
    }
    std::istringstream rest(flags);
    std::string flag;
    bool odd = false;
    while (std::getline(rest, flag, ',')) {
        if (flag.empty()) continue;
        if (flag == "odd") {
            odd = true;
        } else if (flag == "big") {
            f.xres = 800;
            f.yres = 600;
        } else if (flag == "scale2") {
            f.xres = 800;
            f.yres = 600;
            f.scale = 2;
        } else {
            return false;
        }
    }
    // Worked out after all flags, since "big" and "scale2" change xres; this is also why "odd" is
    // only remembered in the loop and may come in any position.
    f.lineBytes = f.xres * PixelBytes(f);
    if (odd) {
        // Rows of an odd length, so that no row but the first is aligned,
        // and the visible area off the start of the memory (panning).
        f.lineBytes += 2 * PixelBytes(f) + 1;
        // The longer row has room for this shift: it needs one extra pixel and got two and a byte.
        // With "16,big,odd" a row is 1600 + 5 = 1605 bytes.
        f.xoffset = 1;
        f.yoffset = 3;
    }
    *out = f;
    return true;
}

// The value a palette index has in the panel's memory: the index itself at 8 bpp, otherwise the
// packed colour with alpha, if the format has one, at full.
uint32_t PanelValue(const FakeFormat &f, int index) {
    if (f.bpp == 8) return static_cast<uint32_t>(index);
    const uint8_t *c = VL_VgaPaletteRgb[index & 15];
    auto channel = [](uint8_t v, const int *ch) -> uint32_t {
        // Keeps the top ch[1] bits of the 8-bit channel and moves them to bit ch[0]. AAh in 5 bits
        // at bit 11 is 15h << 11 = A800h.
        return ch[1] == 0 ? 0u : static_cast<uint32_t>(v >> (8 - ch[1])) << ch[0];
    };
    return channel(c[0], f.red) | channel(c[1], f.green) | channel(c[2], f.blue) | channel(0xFF, f.alpha);
}

bool CreateFake(const std::string &path, const FakeFormat &f, uint8_t fill, std::string *error) {
    std::FILE *out = std::fopen(path.c_str(), "wb");
    if (out == nullptr) {
        *error = "cannot create " + path;
        return false;
    }
    bool ok = true;
    if (fill == 0) {
        // Sparse: the size alone.
        ok = std::fseek(out, MemoryBytes(f) - 1, SEEK_SET) == 0 && std::fputc(0, out) != EOF;
    } else {
        std::vector<uint8_t> m(static_cast<size_t>(MemoryBytes(f)), fill);
        ok = std::fwrite(m.data(), 1, m.size(), out) == m.size();
    }
    // fclose stands first so that the file is closed even after a failed write; its own failure
    // counts too, as buffered data may only be written then.
    ok = std::fclose(out) == 0 && ok;
    std::ofstream info(path + ".info");
    info << f.xres << ' ' << f.yres << ' ' << f.bpp << ' ' << f.lineBytes << ' ' << f.xoffset << ' ' << f.yoffset
         << ' ' << f.red[0] << ' ' << f.red[1] << ' ' << f.green[0] << ' ' << f.green[1] << ' ' << f.blue[0] << ' '
         << f.blue[1] << ' ' << f.alpha[0] << ' ' << f.alpha[1] << '\n';
    if (!ok || !info) {
        *error = "cannot write " + path + " and its .info";
        return false;
    }
    return true;
}

// Turns the file back into one palette index per logical pixel, failing at the first pixel or
// stray byte that does not fit. After a failure *indices may be only partly filled.
bool ReadFake(const std::string &path, const FakeFormat &f, uint8_t fill, std::vector<uint8_t> *indices,
              std::string *error) {
    std::vector<uint8_t> m;
    if (!ReadAll(path, f, &m, error)) return false;
    const int n = PixelBytes(f);
    const int s = Scale(f);
    // One flag per byte of memory, set for those belonging to the logical screen; the final pass
    // checks the rest.
    std::vector<bool> screen(m.size(), false);
    indices->assign(kWidth * kHeight, 0);
    char buf[160];
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const long first = At(f, OriginX(f) + x * s, OriginY(f) + y * s);
            const uint32_t v = Get(m, first, n);
            // -1 means no palette colour matches, -2 that the pixel's scaled block is not uniform.
            // Both are negative, so one test catches them, and the message tells them apart.
            int index = -1;
            for (int i = 0; i < 16 && index < 0; ++i) {
                // If two palette entries pack to the same value, the lower index is reported.
                if (PanelValue(f, i) == v) index = i;
            }
            for (int r = 0; r < s; ++r) {
                for (int c = 0; c < s; ++c) {
                    const long at = At(f, OriginX(f) + x * s + c, OriginY(f) + y * s + r);
                    if (Get(m, at, n) != v) index = -2;
                    for (int b = 0; b < n; ++b) screen[at + b] = true;
                }
            }
            if (index < 0) {
                std::snprintf(buf, sizeof buf, "pixel (%d, %d) holds %s 0x%X", x, y,
                              index == -2 ? "a block of several values, the first" : "the panel value", v);
                *error = std::string(buf) + (index == -2 ? "" : ", no palette colour");
                return false;
            }
            (*indices)[y * kWidth + x] = static_cast<uint8_t>(index);
        }
    }
    // Covers row padding, the panning offset and the border around a scaled image. The row in the
    // message counts from the start of memory, not of the visible area.
    for (size_t i = 0; i < m.size(); ++i) {
        if (!screen[i] && m[i] != fill) {
            std::snprintf(buf, sizeof buf, "byte %zu (row %zu) outside the logical screen was written", i,
                          i / static_cast<size_t>(f.lineBytes));
            *error = buf;
            return false;
        }
    }
    return true;
}

// Draws 320 * 240 indices, row by row, into an existing file. The old contents are read first so
// that bytes outside the logical screen are written back unchanged.
bool LoadFake(const std::string &path, const FakeFormat &f, const uint8_t *indices, std::string *error) {
    std::vector<uint8_t> m;
    if (!ReadAll(path, f, &m, error)) return false;
    const int n = PixelBytes(f);
    const int s = Scale(f);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int r = 0; r < s; ++r) {
                for (int c = 0; c < s; ++c) {
                    Put(m, At(f, OriginX(f) + x * s + c, OriginY(f) + y * s + r), n,
                        PanelValue(f, indices[y * kWidth + x]));
                }
            }
        }
    }
    // Opening for both reading and writing keeps the file from being truncated, and fails if it
    // does not exist.
    std::fstream io(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!io.write(reinterpret_cast<const char *>(m.data()), static_cast<std::streamsize>(m.size()))) {
        *error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace linuxboard
