// noinput_test.cpp - programs run where there is no display: without input
// they run until they first wait for input, then end with status 2 and a
// message saying how to run them; SDL's offscreen and dummy video drivers
// count as no display unless VL_DISPLAY=window asks for a window anyway.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "vltest.h"

namespace {

const char kNoInput[] = "there is neither a display nor input";

std::string Explain(const vltest::RunResult &r) {
    return "status " + std::to_string(r.status) + "\n--- stdout\n" + r.out + "--- stderr\n" + r.err;
}

// The environment of a plain remote shell: no X11 or Wayland display, no
// session runtime directory, no VL_DISPLAY (an empty value removes the
// variable), plus the given entries.
std::map<std::string, std::string> NoDisplay(std::map<std::string, std::string> extra) {
    std::map<std::string, std::string> env = {{"VL_DISPLAY", ""},      {"DISPLAY", ""},        {"WAYLAND_DISPLAY", ""},
                                              {"SDL_VIDEODRIVER", ""}, {"XDG_RUNTIME_DIR", ""}};
    for (const auto &kv : extra) env[kv.first] = kv.second;
    return env;
}

struct NoInputCase {
    const char *name;
    std::map<std::string, std::string> env;
};

// The probe draws its blue screen, says whether it has a pointer, then waits
// for input: that is where the run must end, with the screenshot written. A
// run that hangs instead is killed by the time-out and fails.
TEST(NoDisplayNoInput, ProgramEndsWithStatus2WhenItFirstWaitsForInput) {
    const NoInputCase cases[] = {
        {"no display variables", NoDisplay({})},
        {"SDL offscreen driver", NoDisplay({{"SDL_VIDEODRIVER", "offscreen"}})},
        {"SDL dummy driver", NoDisplay({{"SDL_VIDEODRIVER", "dummy"}})},
        {"VL_DISPLAY=headless", {{"VL_DISPLAY", "headless"}}},
    };
    for (const NoInputCase &c : cases) {
        SCOPED_TRACE(c.name);
        vltest::TempDir dir;
        const std::string shot = dir.file("shot.png");
        const vltest::RunResult r = vltest::RunProgram("vlkit_scriptprobe", nullptr, shot, c.env, 20);
        EXPECT_EQ(r.status, 2) << Explain(r);
        EXPECT_NE(r.err.find(kNoInput), std::string::npos) << Explain(r);
        EXPECT_NE(r.err.find("VL_DISPLAY=headless VL_INPUT="), std::string::npos) << "says how to run it\n"
                                                                                 << Explain(r);
        EXPECT_EQ(r.out, "pointer yes\n") << "the program ran up to its first wait for input";
        if (std::string(c.name) == "no display variables") {
            EXPECT_EQ(r.err.rfind("vlkit:", 0), 0u) << "the first line a newcomer sees is ours\n" << Explain(r);
        }
        vltest::Image img;
        ASSERT_TRUE(vltest::ReadScreenshot(shot, &img));
        EXPECT_TRUE(img.all(0, 0, 320, 240, 1)) << "the screen as the program left it";
    }
}

TEST(NoDisplayNoInput, DrawOnlyProgramEndsNormallyWithItsScreenshot) {
    const NoInputCase cases[] = {
        {"VL_DISPLAY=headless", {{"VL_DISPLAY", "headless"}}},
        {"no display variables", NoDisplay({})},
        {"SDL dummy driver", NoDisplay({{"SDL_VIDEODRIVER", "dummy"}})},
    };
    for (const NoInputCase &c : cases) {
        SCOPED_TRACE(c.name);
        vltest::TempDir dir;
        const std::string shot = dir.file("drawn.png");
        const vltest::RunResult r = vltest::RunProgram("vlkit_drawprobe", nullptr, shot, c.env, 20);
        EXPECT_EQ(r.status, 0) << Explain(r);
        EXPECT_EQ(r.out, "drawn\n");
        EXPECT_EQ(r.err.find("vlkit"), std::string::npos) << Explain(r);
        if (std::string(c.name) == "no display variables") {
            EXPECT_EQ(r.err, "") << "no display server is probed when none is named\n" << Explain(r);
        }
        vltest::Image img;
        ASSERT_TRUE(vltest::ReadScreenshot(shot, &img));
        EXPECT_TRUE(img.all(10, 10, 100, 50, 4));
        EXPECT_EQ(img.count(0, 0, 320, 240, 4), 100 * 50);
        EXPECT_EQ(img.count(0, 0, 320, 240, 1), 320 * 240 - 100 * 50);
    }
}

// Peak resident memory in KiB of a run of the draw-only probe under the
// script, as the probe reports it (its own, whatever started it); -1 if the
// run failed.
long ProbePeakKb(const std::string &script) {
    const vltest::RunResult r =
        vltest::RunProgram("vlkit_drawprobe", &script, "", {{"DRAWPROBE_PEAK", "1"}}, 60);
    EXPECT_EQ(r.status, 0) << Explain(r);
    const size_t at = r.out.find("peak ");
    EXPECT_NE(at, std::string::npos) << Explain(r);
    return r.status == 0 && at != std::string::npos ? std::stol(r.out.substr(at + 5)) : -1;
}

// A `type` line is kept as its text, not as an item per typed character: a
// 4 MB line costs a few times its size (the script's text while it is parsed,
// the line, the item), where an item per character cost over 100 bytes
// each. Measured against the same program with a one-character line.
TEST(ScriptMemory, ALongTypeLineCostsMemoryInProportionToItsBytes) {
    const long big = ProbePeakKb("type " + std::string(4 << 20, 'x') + "\nkey esc\n");
    const long small = ProbePeakKb("type x\nkey esc\n");
    ASSERT_GT(big, 0);
    ASSERT_GT(small, 0);
    RecordProperty("peak_kb", static_cast<int>(big));
    RecordProperty("baseline_peak_kb", static_cast<int>(small));
    EXPECT_LT(big - small, 8 * 4096) << "peak " << big << " KiB against " << small << " KiB";
}

#ifdef VLKIT_HAVE_SDL2
// VL_DISPLAY=window takes whatever video driver SDL finds, the dummy one
// included (as a board's framebuffer console would be): the run goes through
// a window, which a failed open would end with status 2.
TEST(NoDisplayNoInput, WindowRequestUsesEvenSdlsDummyDriver) {
    vltest::TempDir dir;
    const std::string shot = dir.file("shot.png");
    const std::string script = "key enter\nkey esc\n";
    const vltest::RunResult r = vltest::RunProgram(
        "vlkit_scriptprobe", &script, shot,
        NoDisplay({{"VL_DISPLAY", "window"}, {"SDL_VIDEODRIVER", "dummy"}, {"SDL_RENDER_DRIVER", "software"}}), 20);
    EXPECT_EQ(r.status, 0) << Explain(r);
    EXPECT_EQ(r.out, "pointer yes\nkey 81 0d\nkey 82 1b\n") << Explain(r);
    EXPECT_TRUE(vltest::FileExists(shot));
}
#endif

}  // namespace
