// Every program draws the same screens with the ROM font layer (its own
// glyph subset, build/rom-bin) as with the file layer (build/bin): each
// program's scripted session runs with both, and every screenshot must be
// byte-identical.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vlkit_programs.h"
#include "vltest.h"

namespace {

// The session with "@/" pointing into dir; the names of its screenshots.
std::string Placed(std::string script, const std::string &dir, std::vector<std::string> *shots) {
    const std::string tag = "screenshot @/";
    for (size_t at = script.find(tag); at != std::string::npos; at = script.find(tag, at + 1)) {
        const size_t end = script.find('\n', at);
        shots->push_back(script.substr(at + tag.size(), end - at - tag.size()));
    }
    for (size_t at = script.find("@/"); at != std::string::npos; at = script.find("@/", at + dir.size())) {
        script.replace(at, 2, dir + "/");
    }
    return script;
}

class FontLayerSession : public ::testing::TestWithParam<const char *> {};

TEST_P(FontLayerSession, RomSubsetDrawsTheSameScreensAsTheFontFiles) {
    ASSERT_TRUE(vltest::ProgramFontsPresent());
    const std::string program = GetParam();
    const std::string session = vltest::ReadSession(program);
    ASSERT_FALSE(session.empty()) << "no session for " << program;
    vltest::TempDir files;
    vltest::TempDir rom;
    std::vector<std::string> shots;
    std::vector<std::string> unused;
    const std::string filesScript = Placed(session, files.path(), &shots);
    const std::string romScript = Placed(session, rom.path(), &unused);
    ASSERT_FALSE(shots.empty());
    const vltest::RunResult a = vltest::RunProgram(program, &filesScript, files.file("end.png"));
    const vltest::RunResult b = vltest::RunProgram("../rom-bin/" + program, &romScript, rom.file("end.png"));
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    shots.push_back("end.png");
    for (const std::string &shot : shots) {
        const std::string want = vltest::ReadFile(files.file(shot));
        const std::string got = vltest::ReadFile(rom.file(shot));
        ASSERT_FALSE(want.empty()) << shot;
        EXPECT_TRUE(want == got) << program << ": " << shot << " differs between the two font layers";
    }
}

const std::vector<const char *> kPrograms = {VLKIT_TEST_PROGRAMS};

INSTANTIATE_TEST_SUITE_P(Programs, FontLayerSession, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

}  // namespace
