// pngcmp.cpp - dosboard-pngcmp: compares two PNG screenshots as VGA colour
// indices, whatever their pixel format (DOSBox's own captures are RGB with
// its DAC's colour values, the toolkit's have the palette's exact ones):
// each pixel is mapped to the nearest of the 16 default colours.
//   dosboard-pngcmp [--size WxH] [--except X,Y,W,H] A.png B.png
// Compares the top-left W x H pixels (default: the whole images, which must
// be of one size), leaving out the W x H box at (X, Y) (a mouse cursor).
// Exit status 0 same, 1 different (the first difference is printed), 2
// unreadable or too small.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "VL_GIALCOM.h"
#include "VL_HOSTSHOT.h"

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
};

bool Load(const char *path, Image *out) {
    png_image img{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path)) return false;
    img.format = PNG_FORMAT_RGB;
    out->width = static_cast<int>(img.width);
    out->height = static_cast<int>(img.height);
    out->rgb.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, out->rgb.data(), 0, nullptr)) {
        png_image_free(&img);
        return false;
    }
    return true;
}

int Nearest(const unsigned char *p) {
    int best = 0;
    long bestDistance = -1;
    for (int i = 0; i < 16; ++i) {
        long d = 0;
        for (int c = 0; c < 3; ++c) {
            const long e = static_cast<long>(p[c]) - VL_VgaPaletteRgb[i][c];
            d += e * e;
        }
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

}  // namespace

int main(int argc, char **argv) {
    int w = 0, h = 0, arg = 1;
    int ex = 0, ey = 0, ew = 0, eh = 0;
    while (arg + 1 < argc && argv[arg][0] == '-') {
        const std::string a = argv[arg];
        if (a == "--size" && std::sscanf(argv[arg + 1], "%dx%d", &w, &h) == 2 && w > 0 && h > 0) {
            arg += 2;
        } else if (a == "--except" && std::sscanf(argv[arg + 1], "%d,%d,%d,%d", &ex, &ey, &ew, &eh) == 4) {
            arg += 2;
        } else {
            std::fprintf(stderr, "dosboard-pngcmp: bad option '%s %s'\n", argv[arg], argv[arg + 1]);
            return 2;
        }
    }
    if (argc - arg != 2) {
        std::fprintf(stderr, "usage: dosboard-pngcmp [--size WxH] [--except X,Y,W,H] A.png B.png\n");
        return 2;
    }
    Image a, b;
    if (!Load(argv[arg], &a) || !Load(argv[arg + 1], &b)) {
        std::fprintf(stderr, "dosboard-pngcmp: cannot read '%s' or '%s'\n", argv[arg], argv[arg + 1]);
        return 2;
    }
    if (w == 0) {
        if (a.width != b.width || a.height != b.height) {
            std::fprintf(stderr, "dosboard-pngcmp: sizes differ: %dx%d, %dx%d\n", a.width, a.height, b.width,
                         b.height);
            return 1;
        }
        w = a.width;
        h = a.height;
    }
    if (w > a.width || w > b.width || h > a.height || h > b.height) {
        std::fprintf(stderr, "dosboard-pngcmp: an image is smaller than %dx%d\n", w, h);
        return 2;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (x >= ex && x < ex + ew && y >= ey && y < ey + eh) continue;
            const int ia = Nearest(&a.rgb[(static_cast<size_t>(y) * a.width + x) * 3]);
            const int ib = Nearest(&b.rgb[(static_cast<size_t>(y) * b.width + x) * 3]);
            if (ia != ib) {
                std::fprintf(stderr, "dosboard-pngcmp: pixel (%d, %d) is colour %d in one and %d in the other\n", x,
                             y, ia, ib);
                return 1;
            }
        }
    }
    return 0;
}
