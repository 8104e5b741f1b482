// vlkit_bench.cpp - speed of the drawing core on the PC port: a full-screen
// filled rectangle and a screen clear against a raw memset of a 320x240 byte
// surface, and a batch of general lines. A summary at the end gives each
// full-screen operation as a multiple of the memset (target: within 3x).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "VL.h"
#include "VL_HOST.h"

namespace {

uint8_t gSurface[240][320];

void BM_RawMemset320x240(benchmark::State &state) {
    uint8_t c = 0;
    for (auto _ : state) {
        std::memset(gSurface, c, sizeof gSurface);
        benchmark::DoNotOptimize(gSurface);
        benchmark::ClobberMemory();
        c = static_cast<uint8_t>((c + 1) & 0x0F);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(sizeof gSurface));
}
BENCHMARK(BM_RawMemset320x240);

void BM_FillRectangleFullScreen(benchmark::State &state) {
    VL_DeleteRegion();
    VL_COLOR c = 0;
    for (auto _ : state) {
        VL_FillRectangle(0, 0, 320, 240, c);
        benchmark::ClobberMemory();
        c = static_cast<VL_COLOR>((c + 1) & 0x0F);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 320 * 240);
}
BENCHMARK(BM_FillRectangleFullScreen);

void BM_ClearGraph(benchmark::State &state) {
    VL_COLOR c = 0;
    for (auto _ : state) {
        VL_ClearGraph(c);
        benchmark::ClobberMemory();
        c = static_cast<VL_COLOR>((c + 1) & 0x0F);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 320 * 240);
}
BENCHMARK(BM_ClearGraph);

struct Line {
    INT16 x1, y1, x2, y2;
    VL_COLOR c;
};

void BM_DrawLines1000(benchmark::State &state) {
    VL_DeleteRegion();
    std::mt19937 rng(20240601);
    std::uniform_int_distribution<int> rx(0, 319), ry(0, 239), rc(0, 15);
    std::vector<Line> lines(1000);
    for (Line &l : lines) {
        l.x1 = static_cast<INT16>(rx(rng));
        l.y1 = static_cast<INT16>(ry(rng));
        l.x2 = static_cast<INT16>(rx(rng));
        l.y2 = static_cast<INT16>(ry(rng));
        l.c = static_cast<VL_COLOR>(rc(rng));
    }
    for (auto _ : state) {
        for (const Line &l : lines) VL_DrawLine(l.x1, l.y1, l.x2, l.y2, l.c);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * 1000);
}
BENCHMARK(BM_DrawLines1000);

// Console output as usual, plus the CPU seconds per iteration of each
// benchmark for the summary (CPU time: steadier than wall time on a busy
// machine).
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &reports) override {
        ConsoleReporter::ReportRuns(reports);
        for (const Run &r : reports) {
            if (r.error_occurred || r.iterations == 0 || r.run_type != Run::RT_Iteration) continue;
            seconds_[r.run_name.function_name] = r.cpu_accumulated_time / static_cast<double>(r.iterations);
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto base = seconds_.find("BM_RawMemset320x240");
        if (base == seconds_.end() || base->second <= 0) return;
        std::printf("\nCPU time of full-screen operations against a raw memset of 320x240 bytes (%.2f us):\n",
                    base->second * 1e6);
        for (const char *name : {"BM_FillRectangleFullScreen", "BM_ClearGraph"}) {
            const auto it = seconds_.find(name);
            if (it == seconds_.end()) continue;
            const double ratio = it->second / base->second;
            std::printf("  %-28s %8.2f us  = %5.2fx memset  (target <= 3x: %s)\n", name, it->second * 1e6, ratio,
                        ratio <= 3.0 ? "met" : "MISSED");
        }
        const auto lines = seconds_.find("BM_DrawLines1000");
        if (lines != seconds_.end()) {
            std::printf("  %-28s %8.2f us  = %.1f ns per line\n", "BM_DrawLines1000", lines->second * 1e6,
                        lines->second * 1e9 / 1000.0);
        }
        std::fflush(stdout);
    }

private:
    std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char **argv) {
    VL_HostReset();  // headless, under this program's control
    if (VL_InitGraph(VL_CC_Black) != TRUE) {
        std::fprintf(stderr, "vlkit_bench: VL_InitGraph failed\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    VL_EndGraph();
    return 0;
}
