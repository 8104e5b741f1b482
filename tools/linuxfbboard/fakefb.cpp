// fakefb.cpp - the stand-in framebuffer file.
#include "fakefb.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "VL_GIALCOM.h"

namespace linuxfbboard {

namespace {

// The logical screen in its own pixels. Index buffers hold kWidth * kHeight bytes, one palette
// index per pixel, row by row, whatever the panel's size or scale.
constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Rounded up to whole bytes, so 24 bits give 3.
int PixelBytes(const FakeFormat &f) { return (f.bpp + 7) / 8; }
int Scale(const FakeFormat &f) { return f.scale == 0 ? 1 : f.scale; }
// Scale 0 puts the screen at the panel's top left corner unscaled; any other scale centres it. At
// scale 2 on an 800x600 panel the origin is (80, 60), from (800 - 640) / 2 and (600 - 480) / 2.
int OriginX(const FakeFormat &f) { return f.scale == 0 ? 0 : (f.xres - kWidth * f.scale) / 2; }
int OriginY(const FakeFormat &f) { return f.scale == 0 ? 0 : (f.yres - kHeight * f.scale) / 2; }

// Counts the yoffset rows above the visible area too, so the memory ends with the last visible
// row.
long MemoryBytes(const FakeFormat &f) { return static_cast<long>(f.yoffset + f.yres) * f.lineBytes; }

// Byte offset of panel pixel (x, y) of the visible area.
long At(const FakeFormat &f, int x, int y) {
    return static_cast<long>(f.yoffset + y) * f.lineBytes + static_cast<long>(f.xoffset + x) * PixelBytes(f);
}

// Puts n bytes together lowest first: 34 12 reads as 0x1234. Going byte by byte allows 3-byte
// pixels and the unaligned rows of the odd formats.
uint32_t Get(const uint8_t *m, long at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<uint32_t>(m[at + i]) << (8 * i);
    return v;
}

void Put(uint8_t *m, long at, int n, uint32_t v) {
    for (int i = 0; i < n; ++i) m[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

bool ReadAll(const std::string &path, const FakeFormat &f, std::vector<uint8_t> *m, std::string *error) {
    std::ifstream in(path, std::ios::binary);
    // The format alone sets the size: a shorter file fails the read, and bytes past the size are
    // not looked at.
    m->assign(static_cast<size_t>(MemoryBytes(f)), 0);
    if (!in.read(reinterpret_cast<char *>(m->data()), static_cast<std::streamsize>(m->size()))) {
        *error = "cannot read the framebuffer file " + path;
        return false;
    }
    return true;
}

}  // namespace

// Takes a base name with flags after commas. *out is written only on success, so a refused name
// leaves the caller's format as it was.
bool FormatByName(const std::string &name, FakeFormat *out) {
    FakeFormat f;
    std::string base = name;
    std::string flags;
    const size_t comma = name.find(',');
    if (comma != std::string::npos) {
        base = name.substr(0, comma);
        // The comma stays in front, so ",odd" splits into an empty item, which the loop skips, and
        // "odd".
        flags = name.substr(comma);
    }
    if (base == "8") {
        f.bpp = 8;
    } else if (base == "16" || base == "16bgr") {
        f.bpp = 16;
        const bool bgr = base == "16bgr";
        // Each channel is a pair: the shift of its lowest bit, then its length in bits. Here 5, 6
        // and 5 bits fill the 16, and bgr swaps the ends.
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
    // Only noted here, because the row length depends on xres, which a later flag may still
    // change; "odd,big" and "big,odd" give the same format.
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
    f.lineBytes = f.xres * PixelBytes(f);
    if (odd) {
        // Rows of an odd length, so that no row but the first is aligned,
        // and the visible area off the start of the memory (panning).
        f.lineBytes += 2 * PixelBytes(f) + 1;
        // Fits in the two spare pixels added to the row, so the shifted visible area still ends
        // inside its own row.
        f.xoffset = 1;
        f.yoffset = 3;
    }
    *out = f;
    return true;
}

// The value a panel pixel holds for a palette index. With 8 bits it is the index itself, unmasked;
// otherwise the colour is packed into the channels, with alpha, if there is one, fully set.
uint32_t PanelValue(const FakeFormat &f, int index) {
    if (f.bpp == 8) return static_cast<uint32_t>(index);
    const uint8_t *c = VL_VgaPaletteRgb[index & 15];
    auto channel = [](uint8_t v, const int *ch) -> uint32_t {
        // Keeps the channel's top bits: 0xAA in 5 bits at shift 11 is 0x15 << 11, or 0xA800.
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
    // fclose comes first in the expression so that the file is closed even after a failed write,
    // and a failure while flushing counts too.
    ok = std::fclose(out) == 0 && ok;
    std::ofstream info(path + ".info");
    // The scale is not among these fields; main hands it to the program in VL_FBSCALE.
    info << f.xres << ' ' << f.yres << ' ' << f.bpp << ' ' << f.lineBytes << ' ' << f.xoffset << ' ' << f.yoffset
         << ' ' << f.red[0] << ' ' << f.red[1] << ' ' << f.green[0] << ' ' << f.green[1] << ' ' << f.blue[0] << ' '
         << f.blue[1] << ' ' << f.alpha[0] << ' ' << f.alpha[1] << '\n';
    if (!ok || !info) {
        *error = "cannot write " + path + " and its .info";
        return false;
    }
    return true;
}

// Turns the panel's pixels back into palette indices and stops at the first one that does not fit,
// leaving the rest of the buffer unconverted.
bool ReadScreen(const uint8_t *m, const FakeFormat &f, std::vector<uint8_t> *indices, std::string *error) {
    const int n = PixelBytes(f);
    const int s = Scale(f);
    uint32_t values[16];
    for (int i = 0; i < 16; ++i) values[i] = PanelValue(f, i);
    indices->resize(kWidth * kHeight);
    const long step = static_cast<long>(n) * s;
    int last = 0;  // neighbours mostly share a colour
    if (n == 1 && s == 1) {
        // The index itself: a row is a copy, then a look for values past 15.
        for (int y = 0; y < kHeight; ++y) {
            uint8_t *out = indices->data() + y * kWidth;
            std::memcpy(out, m + At(f, OriginX(f), OriginY(f) + y), kWidth);
            for (int x = 0; x < kWidth; ++x) {
                if (out[x] > 15) {
                    char buf[80];
                    std::snprintf(buf, sizeof buf, "pixel (%d, %d) holds %u, no palette index", x, y, out[x]);
                    *error = buf;
                    return false;
                }
            }
        }
        return true;
    }
    for (int y = 0; y < kHeight; ++y) {
        const uint8_t *row = m + At(f, OriginX(f), OriginY(f) + y * s);
        uint8_t *out = indices->data() + y * kWidth;
        for (int x = 0; x < kWidth; ++x) {
            const uint8_t *p = row + x * step;
            const uint32_t v = Get(p, 0, n);
            // Tries the previous pixel's colour before searching the palette. Below zero means
            // failure: -1 is no palette colour, -2 a scaled block that is not uniform.
            int index = values[last] == v ? last : -1;
            for (int i = 0; i < 16 && index < 0; ++i) {
                if (values[i] == v) index = i;
            }
            // At a scale above 1, every panel pixel of the s by s block must equal its top left
            // one.
            for (int r = 0; r < s && index >= 0 && s > 1; ++r) {
                for (int c = 0; c < s; ++c) {
                    if (Get(p, r * f.lineBytes + static_cast<long>(c) * n, n) != v) index = -2;
                }
            }
            if (index < 0) {
                char buf[160];
                std::snprintf(buf, sizeof buf, "pixel (%d, %d) holds %s 0x%X%s", x, y,
                              index == -2 ? "a block of several values, the first" : "the panel value", v,
                              index == -2 ? "" : ", no palette colour");
                *error = buf;
                return false;
            }
            last = index;
            out[x] = static_cast<uint8_t>(index);
        }
    }
    return true;
}

// Checks every byte the logical screen does not cover, including the rows above the visible area
// and the padding at row ends, so a stray write shows up.
bool CheckOutside(const uint8_t *m, const FakeFormat &f, uint8_t fill, std::string *error) {
    const int n = PixelBytes(f);
    const int s = Scale(f);
    // Rows count from the start of the memory, left and right are bytes within a row. For 800x600
    // at scale 2 with 4-byte pixels and no panning: rows 60 to 539, bytes 320 to 2879.
    const long top = f.yoffset + OriginY(f), bottom = top + static_cast<long>(kHeight) * s;
    const long left = static_cast<long>(f.xoffset + OriginX(f)) * n, right = left + static_cast<long>(kWidth) * s * n;
    for (long row = 0; row < f.yoffset + f.yres; ++row) {
        const bool screenRow = row >= top && row < bottom;
        for (long i = 0; i < f.lineBytes; ++i) {
            if (screenRow && i == left) i = right;
            // The jump over the screen may land on the row's end when nothing lies to its right;
            // without this test the next row's first byte would be checked as part of this one.
            if (i >= f.lineBytes) break;
            if (m[row * f.lineBytes + i] != fill) {
                char buf[120];
                std::snprintf(buf, sizeof buf, "byte %ld of row %ld, outside the logical screen, was written", i, row);
                *error = buf;
                return false;
            }
        }
    }
    return true;
}

// The reverse of ReadScreen: paints indices into the memory, using their low four bits and leaving
// the bytes outside the screen alone.
void LoadScreen(uint8_t *m, const FakeFormat &f, const uint8_t *indices) {
    const int n = PixelBytes(f);
    const int s = Scale(f);
    uint32_t values[16];
    for (int i = 0; i < 16; ++i) values[i] = PanelValue(f, i);
    if (n == 1 && s == 1) {
        for (int y = 0; y < kHeight; ++y) {
            uint8_t *p = m + At(f, OriginX(f), OriginY(f) + y);
            for (int x = 0; x < kWidth; ++x) p[x] = static_cast<uint8_t>(indices[y * kWidth + x] & 15);
        }
        return;
    }
    for (int y = 0; y < kHeight; ++y) {
        for (int r = 0; r < s; ++r) {
            uint8_t *p = m + At(f, OriginX(f), OriginY(f) + y * s + r);
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t v = values[indices[y * kWidth + x] & 15];
                // p moves on with each copy, so after s copies it already stands at the next
                // logical pixel.
                for (int c = 0; c < s; ++c, p += n) Put(p, 0, n, v);
            }
        }
    }
}

bool ReadFake(const std::string &path, const FakeFormat &f, uint8_t fill, std::vector<uint8_t> *indices,
              std::string *error) {
    std::vector<uint8_t> m;
    // The first step that fails ends the chain and its error stands. When only the outside check
    // fails, the indices are already complete.
    return ReadAll(path, f, &m, error) && ReadScreen(m.data(), f, indices, error) &&
           CheckOutside(m.data(), f, fill, error);
}

// The size a buffer must have for ReadScreen, CheckOutside and LoadScreen, which take a bare
// pointer and check no length.
long FakeBytes(const FakeFormat &f) { return MemoryBytes(f); }

}  // namespace linuxfbboard
