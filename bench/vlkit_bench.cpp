// vlkit_bench.cpp - speed of the toolkit on the PC port, one table.
//
// Each operation runs on a headless 320x240 screen. Plain run: CPU time per
// operation (best of several batches, so a busy machine shows less), the
// floor it is held against where there is one (a raw memset of the same
// bytes for fills, a plain store loop over the same pixels for horizontal
// and vertical lines), the ratio and pixels per second.
//
// With --ir the program runs each operation once more between callgrind
// client requests and names a dump after it; bench/bench-ir.sh runs it under
// callgrind and turns the dumps into instructions per operation and pixel.
//
// The programs' rows run a sample's own main() (linked in under another
// name) until it first waits for input: the first full paint; then again
// with one Down key queued: the difference is one message routed by the
// control manager to the focused control.
#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"
#include "bench_programs.h"

#if defined(__has_include)
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VLBENCH_HAVE_CALLGRIND 1
#endif
#endif
#ifndef VLBENCH_HAVE_CALLGRIND
#define CALLGRIND_ZERO_STATS
#define CALLGRIND_DUMP_STATS_AT(name) ((void)(name))
#endif

// Each sample program's main(), renamed by its build (bench/CMakeLists.txt).
#define VLBENCH_DECLARE(name) int VLBench_##name##_main(void);
VLBENCH_PROGRAMS(VLBENCH_DECLARE)
#undef VLBENCH_DECLARE

namespace {

double CpuSeconds() {
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// One row of the table: `run` performs `ops` operations touching `pixels`
// pixels (or glyphs, or pairs: `unit`) in all; `floor`, when set, does the
// same stores the plainest way.
struct Op {
    std::string name;
    std::string unit;
    double ops;
    double units;
    std::function<void()> run;
    std::function<void()> floor;
};

// Best seconds per call of f over a few batches of at least ~20 ms.
double Time(const std::function<void()> &f) {
    f();
    int reps = 1;
    for (;;) {
        const double t0 = CpuSeconds();
        for (int i = 0; i < reps; ++i) f();
        const double t = CpuSeconds() - t0;
        if (t >= 0.02 || reps >= (1 << 24)) break;
        reps *= 2;
    }
    double best = 1e30;
    for (int batch = 0; batch < 7; ++batch) {
        const double t0 = CpuSeconds();
        for (int i = 0; i < reps; ++i) f();
        best = std::min(best, (CpuSeconds() - t0) / reps);
    }
    return best;
}

uint8_t gSurface[240][320];
VL_COLOR gColour = 1;
VL_COLOR NextColour() { return gColour = static_cast<VL_COLOR>((gColour + 1) & 0x0F); }

struct Line {
    INT16 x1, y1, x2, y2;
};

std::vector<Line> RandomLines(uint32_t seed, int n) {
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> rx(0, 319), ry(0, 239);
    std::vector<Line> v(static_cast<size_t>(n));
    for (Line &l : v) {
        l.x1 = static_cast<INT16>(rx(rng));
        l.y1 = static_cast<INT16>(ry(rng));
        l.x2 = static_cast<INT16>(rx(rng));
        l.y2 = static_cast<INT16>(ry(rng));
    }
    return v;
}

// Glyph bitmaps as a font gives them: 16 bytes for 8x16, 32 for 16x16.
uint8_t gGlyph8[16], gGlyph16[32];

void MakeGlyphs() {
    std::mt19937 rng(7);
    for (uint8_t &b : gGlyph8) b = static_cast<uint8_t>(rng() & 0x7E);
    for (uint8_t &b : gGlyph16) b = static_cast<uint8_t>(rng());
}

// --- the sample programs ---------------------------------------------------

std::jmp_buf gWaitJump;
void AtFirstWait() { std::longjmp(gWaitJump, 1); }

// Runs a program's main until it waits for input with nothing queued after
// `keys` Down keys. The jump leaves the toolkit's lock taken inside the
// keyboard layer: extra unlocks (ignored once it is free) release it.
void RunProgramToWait(int (*mainFn)(void), int keys) {
    VL_HostReset();
    VL_HostSetInputExhaustedHandler(AtFirstWait);
    for (int i = 0; i < keys; ++i) VL_HostPushKeystroke(0, 0x50);
    if (setjmp(gWaitJump) == 0) (void)mainFn();
    for (int i = 0; i < 16; ++i) VL_Unlock();
    VL_HostSetInputExhaustedHandler(nullptr);
}

std::vector<Op> Operations() {
    std::vector<Op> ops;
    const double screen = 320.0 * 240.0;
    ops.push_back({"FillRectangle full screen", "px", 1, screen,
                   [] { VL_FillRectangle(0, 0, 320, 240, NextColour()); },
                   [] { std::memset(gSurface, NextColour(), sizeof gSurface); }});
    ops.push_back({"ClearGraph", "px", 1, screen, [] { VL_ClearGraph(NextColour()); },
                   [] { std::memset(gSurface, NextColour(), sizeof gSurface); }});

    static const std::vector<Line> lines = RandomLines(20240601, 1000);
    double linePixels = 0, hPixels = 0, vPixels = 0, rectPixels = 0, fillPixels = 0;
    for (const Line &l : lines) {
        linePixels += std::max(std::abs(l.x2 - l.x1), std::abs(l.y2 - l.y1)) + 1;
        hPixels += std::abs(l.x2 - l.x1) + 1;
        vPixels += std::abs(l.y2 - l.y1) + 1;
        rectPixels += 2.0 * (std::abs(l.x2 - l.x1) + 1) + 2.0 * (std::abs(l.y2 - l.y1) + 1);
        fillPixels += (std::abs(l.x2 - l.x1) + 1.0) * (std::abs(l.y2 - l.y1) + 1.0);
    }
    ops.push_back({"DrawLine x1000 random", "px", 1000, linePixels, [] {
                       const VL_COLOR c = NextColour();
                       for (const Line &l : lines) VL_DrawLine(l.x1, l.y1, l.x2, l.y2, c);
                   },
                   [] {
                       // The same stepping straight into an array: the long
                       // axis every step, the short one when the error
                       // reaches the long extent.
                       const uint8_t c = NextColour();
                       for (const Line &l : lines) {
                           const long dx = std::abs(l.x2 - l.x1), dy = std::abs(l.y2 - l.y1);
                           const long sx = l.x1 < l.x2 ? 1 : -1, sy = l.y1 < l.y2 ? 320 : -320;
                           const bool xMajor = dx >= dy;
                           const long i = xMajor ? dx : dy, d = xMajor ? dy : dx;
                           const long longStep = xMajor ? sx : sy, shortStep = xMajor ? sy : sx;
                           uint8_t *p = &gSurface[l.y1][l.x1];
                           *p = c;
                           long e = 0;
                           for (long n = i; n > 0; --n) {
                               p += longStep;
                               e += d;
                               if (e >= i) {
                                   e -= i;
                                   p += shortStep;
                               }
                               *p = c;
                           }
                       }
                   }});
    ops.push_back({"FillRectangle x1000 random", "px", 1000, fillPixels, [] {
                       const VL_COLOR c = NextColour();
                       for (const Line &l : lines) {
                           VL_FillRectangle(std::min(l.x1, l.x2), std::min(l.y1, l.y2),
                                            static_cast<INT16>(std::abs(l.x2 - l.x1) + 1),
                                            static_cast<INT16>(std::abs(l.y2 - l.y1) + 1), c);
                       }
                   },
                   [] {
                       const uint8_t c = NextColour();
                       for (const Line &l : lines) {
                           const int x = std::min(l.x1, l.x2), w = std::abs(l.x2 - l.x1) + 1;
                           for (int y = std::min(l.y1, l.y2), n = std::abs(l.y2 - l.y1) + 1; n > 0; --n, ++y) {
                               std::memset(&gSurface[y][x], c, static_cast<size_t>(w));
                           }
                       }
                   }});
    ops.push_back({"DrawRectangle x1000 random", "px", 1000, rectPixels, [] {
                       const VL_COLOR c = NextColour();
                       for (const Line &l : lines) {
                           VL_DrawRectangle(std::min(l.x1, l.x2), std::min(l.y1, l.y2),
                                            static_cast<INT16>(std::abs(l.x2 - l.x1) + 1),
                                            static_cast<INT16>(std::abs(l.y2 - l.y1) + 1), c);
                       }
                   },
                   nullptr});
    ops.push_back({"DrawHorizontalLine x1000", "px", 1000, hPixels, [] {
                       const VL_COLOR c = NextColour();
                       for (const Line &l : lines) {
                           VL_DrawHorizontalLine(std::min(l.x1, l.x2), l.y1, static_cast<INT16>(std::abs(l.x2 - l.x1) + 1), c);
                       }
                   },
                   [] {
                       const uint8_t c = NextColour();
                       for (const Line &l : lines) {
                           uint8_t *p = &gSurface[l.y1][std::min(l.x1, l.x2)];
                           for (int n = std::abs(l.x2 - l.x1) + 1; n > 0; --n) *p++ = c;
                       }
                   }});
    ops.push_back({"DrawVerticalLine x1000", "px", 1000, vPixels, [] {
                       const VL_COLOR c = NextColour();
                       for (const Line &l : lines) {
                           VL_DrawVerticalLine(l.x1, std::min(l.y1, l.y2), static_cast<INT16>(std::abs(l.y2 - l.y1) + 1), c);
                       }
                   },
                   [] {
                       const uint8_t c = NextColour();
                       for (const Line &l : lines) {
                           uint8_t *p = &gSurface[std::min(l.y1, l.y2)][l.x1];
                           for (int n = std::abs(l.y2 - l.y1) + 1; n > 0; --n, p += 320) *p = c;
                       }
                   }});
    ops.push_back({"DrawPixel x10000", "px", 10000, 10000, [] {
                       const VL_COLOR c = NextColour();
                       for (int i = 0; i < 10000; ++i) VL_DrawPixel(static_cast<INT16>(i % 320), static_cast<INT16>(i % 240), c);
                   },
                   nullptr});
    ops.push_back({"Lock+Unlock pair x10000", "pair", 10000, 10000, [] {
                       for (int i = 0; i < 10000; ++i) {
                           VL_Lock();
                           VL_Unlock();
                       }
                   },
                   nullptr});
    // A glyph as text output draws it once its bytes are in memory: the lock
    // around it, as for every character.
    ops.push_back({"Glyph 8x16 from memory x1000", "glyph", 1000, 1000, [] {
                       const VL_COLOR c = NextColour();
                       for (int i = 0; i < 1000; ++i) {
                           VL_Lock();
                           VL_PutGlyph(static_cast<INT16>((i % 39) * 8), static_cast<INT16>((i % 14) * 16), gGlyph8, 16, 8,
                                       16, c);
                           VL_Unlock();
                       }
                   },
                   nullptr});
    ops.push_back({"Glyph 16x16 from memory x1000", "glyph", 1000, 1000, [] {
                       const VL_COLOR c = NextColour();
                       for (int i = 0; i < 1000; ++i) {
                           VL_Lock();
                           VL_PutGlyph(static_cast<INT16>((i % 19) * 16), static_cast<INT16>((i % 14) * 16), gGlyph16, 32,
                                       16, 16, c);
                           VL_Unlock();
                       }
                   },
                   nullptr});
    {
        // Through the ROM font layer: glyph search, metrics, lock and draw.
        static TEXTCHAR ascii[] = "TheQuickBrownFoxJumpsOverTheLazyDog";  // 35 glyphs, no blank one
        static TEXTCHAR hanzi[] = "\xC4\xA3\xCA\xBD\xCE\xC4\xB1\xBE\xC8\xB7\xB6\xA8\xC8\xA1\xCF\xFB";  // 8 glyphs
        ops.push_back({"TextOut 8x16 ASCII (ROM fonts)", "glyph", 1, 35, [] {
                           VL_TextOut(0, 100, NextColour(), ascii, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
                       },
                       nullptr});
        ops.push_back({"TextOut 16x16 GB2312 (ROM fonts)", "glyph", 1, 8, [] {
                           VL_TextOut(0, 120, NextColour(), hanzi, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16);
                       },
                       nullptr});
        struct Program {
            const char *name;
            int (*main)(void);
        };
#define VLBENCH_ENTRY(name) {#name, VLBench_##name##_main},
        static const Program programs[] = {VLBENCH_PROGRAMS(VLBENCH_ENTRY)};
#undef VLBENCH_ENTRY
        for (const Program &p : programs) {
            ops.push_back({std::string(p.name) + ": first full paint", "run", 1, 1,
                           [p] { RunProgramToWait(p.main, 0); }, nullptr});
            // The floor here is the paint alone, so "time - floor" is the
            // message; the table prints that difference.
            ops.push_back({std::string(p.name) + ": 1 routed key", "msg", 1, 1,
                           [p] { RunProgramToWait(p.main, 1); }, [p] { RunProgramToWait(p.main, 0); }});
        }
    }
    return ops;
}

void PrintTable(const std::vector<Op> &ops) {
    std::printf("%-36s %12s %12s %7s %14s\n", "operation", "time", "floor", "ratio", "pixels/s");
    for (const Op &op : ops) {
        const double t = Time(op.run);
        const double f = op.floor ? Time(op.floor) : 0.0;
        char time[32], floor[32], ratio[16], rate[32];
        auto fmt = [](char *out, size_t n, double s) {
            if (s >= 1e-3) std::snprintf(out, n, "%.3f ms", s * 1e3);
            else std::snprintf(out, n, "%.2f us", s * 1e6);
        };
        fmt(time, sizeof time, t);
        if (op.unit == "msg") {
            // One message: the run with the key less the run without it.
            fmt(time, sizeof time, std::max(0.0, t - f));
            std::snprintf(floor, sizeof floor, "-");
            std::snprintf(ratio, sizeof ratio, "-");
            std::snprintf(rate, sizeof rate, "-");
        } else {
            if (op.floor) fmt(floor, sizeof floor, f);
            else std::snprintf(floor, sizeof floor, "-");
            if (op.floor) std::snprintf(ratio, sizeof ratio, "%.2fx", t / f);
            else std::snprintf(ratio, sizeof ratio, "-");
            if (op.unit == "px") std::snprintf(rate, sizeof rate, "%.3g", op.units / t);
            else if (op.unit == "glyph") std::snprintf(rate, sizeof rate, "%.3g gl/s", op.units / t);
            else if (op.unit == "pair") std::snprintf(rate, sizeof rate, "%.1f ns/pair", t / op.units * 1e9);
            else std::snprintf(rate, sizeof rate, "-");
        }
        std::printf("%-36s %12s %12s %7s %14s\n", op.name.c_str(), time, floor, ratio, rate);
        std::fflush(stdout);
    }
}

// One warm-up run, then one run counted by callgrind (from zeroed counters)
// and dumped under the operation's name; the manifest line tells
// bench-ir.sh what it was.
void RunForCallgrind(const std::vector<Op> &ops) {
    for (size_t i = 0; i < ops.size(); ++i) {
        const Op &op = ops[i];
        const bool msg = op.unit == "msg";
        std::string dump = "op" + std::to_string(i);
        if (msg) {
            // The message: collect the routed key's run, then the paint's
            // alone; the script subtracts.
            op.run();
            CALLGRIND_ZERO_STATS;
            op.run();
            CALLGRIND_DUMP_STATS_AT((dump + "a").c_str());
            op.floor();
            CALLGRIND_ZERO_STATS;
            op.floor();
            CALLGRIND_DUMP_STATS_AT((dump + "b").c_str());
        } else {
            op.run();
            CALLGRIND_ZERO_STATS;
            op.run();
            CALLGRIND_DUMP_STATS_AT(dump.c_str());
            if (op.floor) {
                // The floor's count beside it, for the ratio.
                op.floor();
                CALLGRIND_ZERO_STATS;
                op.floor();
                CALLGRIND_DUMP_STATS_AT((dump + "f").c_str());
            }
        }
        std::printf("OP\t%s\t%s\t%.0f\t%.0f\t%s\n", dump.c_str(), op.unit.c_str(), op.ops, op.units, op.name.c_str());
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv) {
    const bool ir = argc > 1 && std::strcmp(argv[1], "--ir") == 0;
    VL_HostReset();  // headless, under this program's control
    if (VL_InitGraph(VL_CC_Black) != TRUE) {
        std::fprintf(stderr, "vlkit_bench: VL_InitGraph failed\n");
        return 1;
    }
    MakeGlyphs();
    const std::vector<Op> ops = Operations();
    if (ir) {
        RunForCallgrind(ops);
    } else {
        PrintTable(ops);
    }
    return 0;
}
