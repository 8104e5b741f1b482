// fonts_test.cpp - the font layer: metrics, glyph offsets in the four font
// files, rejected codes and buffers, missing and short files.
//
// The synthetic font files hold at every offset a byte derived from that
// offset, so the bytes a read returns show exactly where they were read.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VL.h"
#include "vltest.h"

namespace {

// The byte stored at offset o of every synthetic font file: a
// multiplicative hash, so any run of a few bytes identifies its offset.
uint8_t At(uint32_t o) { return static_cast<uint8_t>((o * 2654435761u) >> 24); }

std::string Pattern(size_t size) {
    std::string s(size, '\0');
    for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(At(static_cast<uint32_t>(i)));
    return s;
}

constexpr size_t kAsc12Size = 1140;
constexpr size_t kAsc16Size = 4096;
constexpr size_t kHzk12Size = 196272;
constexpr size_t kHzk16Size = 261696;
constexpr uint8_t kFill = 0xEE;  // what the buffer holds before a read

// Runs each test inside a fresh directory that holds FNT/ with the four
// synthetic files (or not, where a test removes them).
class FontLayer : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(fonts_.ok()); }

    // The bytes a glyph read at offset should deliver, followed by zeros up
    // to the buffer size.
    static std::vector<uint8_t> Expected(uint32_t offset, size_t glyphBytes, size_t bufSize) {
        std::vector<uint8_t> v(bufSize, 0);
        for (size_t i = 0; i < glyphBytes; ++i) v[i] = At(offset + static_cast<uint32_t>(i));
        return v;
    }

    vltest::FontDir fonts_{{{"FNT/ASC12", Pattern(kAsc12Size)},
                            {"FNT/ASC16", Pattern(kAsc16Size)},
                            {"FNT/HZK12", Pattern(kHzk12Size)},
                            {"FNT/HZK16", Pattern(kHzk16Size)}}};
};

struct Buffer {
    Buffer() { bytes.assign(64, kFill); }
    VL_FONTBUFBYTE *data() { return bytes.data(); }
    std::vector<uint8_t> first(size_t n) const { return {bytes.begin(), bytes.begin() + static_cast<long>(n)}; }
    // True if the bytes from n on are untouched.
    bool untouchedFrom(size_t n) const {
        for (size_t i = n; i < bytes.size(); ++i) {
            if (bytes[i] != kFill) return false;
        }
        return true;
    }
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> Zeros(size_t n) { return std::vector<uint8_t>(n, 0); }

TEST(FontMetrics, FollowFromTheFontSizeAlone) {
    struct Case {
        VL_FONTSIZE size;
        INT16 singleWidth;
    };
    const Case cases[] = {{12, 6}, {16, 8}, {14, 7}, {13, 7}, {0, 0}, {1, 1}, {255, 128}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "size " << int(c.size));
        for (VL_FONTNAME name : {VL_FONTNAME(1), VL_FONTNAME(2), VL_FONTNAME(0)}) {
            for (int code : {0x00, 0x41, 0x80, 0xFF}) {
                EXPECT_EQ(VL_GetCharWidth(UINT8(code), name, c.size), c.singleWidth);
                EXPECT_EQ(VL_GetCharHeight(UINT8(code), name, c.size), INT16(c.size));
            }
            EXPECT_EQ(VL_GetFECharWidth(0xD6, 0xD0, name, c.size), INT16(c.size));
            EXPECT_EQ(VL_GetFECharHeight(0xD6, 0xD0, name, c.size), INT16(c.size));
            // Metrics hold for pairs that have no glyph as well.
            EXPECT_EQ(VL_GetFECharWidth(0xF8, 0x20, name, c.size), INT16(c.size));
            EXPECT_EQ(VL_GetFECharHeight(0x80, 0x41, name, c.size), INT16(c.size));
        }
    }
}

TEST_F(FontLayer, SingleByteGlyphsComeFromTheirOffsets) {
    struct Case {
        int code;
        VL_FONTSIZE size;
        uint32_t offset;
    };
    const Case cases[] = {
        {0x20, 12, 0},   {0x41, 12, 396},  {0x7E, 12, 1128},  // (code - 32) * 12
        {0x00, 16, 0},   {0x0A, 16, 160},  {0x1F, 16, 496},   // code * 16
        {0x41, 16, 1040}, {0x7F, 16, 2032}, {0x80, 16, 2048}, {0xFF, 16, 4080},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << c.code << std::dec << " size " << int(c.size));
        const size_t glyph = c.size == 12 ? 12 : 16;
        Buffer buf;
        EXPECT_EQ(VL_ReadCharFont(UINT8(c.code), 1, c.size, buf.data(), 32), glyph);
        EXPECT_EQ(buf.first(32), Expected(c.offset, glyph, 32));
        EXPECT_TRUE(buf.untouchedFrom(32));
    }
}

TEST_F(FontLayer, DoubleByteGlyphsComeFromTheDenseGb2312Index) {
    struct Case {
        int b1, b2;
        uint32_t index;
    };
    const Case cases[] = {
        {0xA1, 0xA1, 0},    {0xA1, 0xFE, 93},   {0xA2, 0xA1, 94},
        {0xAA, 0xA1, 846},  // an unassigned row still has its place
        {0xD6, 0xD0, 5029}, {0xF7, 0xFE, 8177},
    };
    for (const Case &c : cases) {
        for (VL_FONTSIZE size : {VL_FONTSIZE(12), VL_FONTSIZE(16)}) {
            SCOPED_TRACE(testing::Message() << std::hex << c.b1 << c.b2 << std::dec << " size " << int(size));
            const size_t glyph = size == 12 ? 24 : 32;
            Buffer buf;
            EXPECT_EQ(VL_ReadFECharFont(UINT8(c.b1), UINT8(c.b2), 1, size, buf.data(), 32), glyph);
            EXPECT_EQ(buf.first(32), Expected(static_cast<uint32_t>(c.index * glyph), glyph, 32));
            EXPECT_TRUE(buf.untouchedFrom(32));
        }
    }
    // The last glyph sits at the very end of each file.
    Buffer buf;
    VL_ReadFECharFont(0xF7, 0xFE, 1, 16, buf.data(), 32);
    EXPECT_EQ(buf.first(32), Expected(261664, 32, 32));
    VL_ReadFECharFont(0xF7, 0xFE, 1, 12, buf.data(), 32);
    EXPECT_EQ(buf.first(32), Expected(196248, 24, 32));
}

TEST_F(FontLayer, CodesWithoutGlyphsGiveZeroAndAClearedBuffer) {
    // Single-byte codes outside 20h..7Eh have no 6x12 glyph.
    for (int code : {0x00, 0x0A, 0x1F, 0x7F, 0x80, 0xA1, 0xFF}) {
        SCOPED_TRACE(testing::Message() << "code " << std::hex << code);
        Buffer buf;
        EXPECT_EQ(VL_ReadCharFont(UINT8(code), 1, 12, buf.data(), 32), 0);
        EXPECT_EQ(buf.first(32), Zeros(32));
        EXPECT_TRUE(buf.untouchedFrom(32));
    }
    // Pairs outside A1h..F7h / A1h..FEh.
    const int pairs[][2] = {{0xF8, 0xA1}, {0xB0, 0xA0}, {0xB0, 0xFF}, {0xA0, 0xA1},
                            {0xA1, 0x41}, {0xFF, 0xFF}, {0x80, 0xA1}, {0xA1, 0x00}};
    for (const auto &p : pairs) {
        for (VL_FONTSIZE size : {VL_FONTSIZE(12), VL_FONTSIZE(16)}) {
            SCOPED_TRACE(testing::Message() << std::hex << p[0] << " " << p[1] << std::dec << " size " << int(size));
            Buffer buf;
            EXPECT_EQ(VL_ReadFECharFont(UINT8(p[0]), UINT8(p[1]), 1, size, buf.data(), 32), 0);
            EXPECT_EQ(buf.first(32), Zeros(32));
            EXPECT_TRUE(buf.untouchedFrom(32));
        }
    }
}

TEST_F(FontLayer, OtherFontNamesAndSizesReadNothing) {
    struct Case {
        VL_FONTNAME name;
        VL_FONTSIZE size;
    };
    const Case cases[] = {{2, 12}, {2, 16}, {0, 16}, {255, 12}, {1, 14}, {1, 0}, {1, 24}, {1, 32}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "name " << int(c.name) << " size " << int(c.size));
        Buffer a;
        EXPECT_EQ(VL_ReadCharFont(0x41, c.name, c.size, a.data(), 40), 0);
        EXPECT_EQ(a.first(40), Zeros(40));
        EXPECT_TRUE(a.untouchedFrom(40));
        Buffer b;
        EXPECT_EQ(VL_ReadFECharFont(0xD6, 0xD0, c.name, c.size, b.data(), 40), 0);
        EXPECT_EQ(b.first(40), Zeros(40));
        EXPECT_TRUE(b.untouchedFrom(40));
    }
}

TEST_F(FontLayer, ABufferSmallerThanTheGlyphIsClearedAndNothingRead) {
    struct Case {
        bool doubleByte;
        VL_FONTSIZE size;
        VL_FONTBUFSIZE bufSize;
        VL_FONTBUFSIZE result;
    };
    const Case cases[] = {
        {false, 12, 11, 0}, {false, 12, 12, 12}, {false, 16, 15, 0}, {false, 16, 16, 16},
        {true, 12, 23, 0},  {true, 12, 24, 24},  {true, 16, 31, 0},  {true, 16, 32, 32},
        {false, 16, 0, 0},  {true, 16, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "double " << c.doubleByte << " size " << int(c.size) << " buffer "
                                        << int(c.bufSize));
        Buffer buf;
        const VL_FONTBUFSIZE got = c.doubleByte ? VL_ReadFECharFont(0xA1, 0xA2, 1, c.size, buf.data(), c.bufSize)
                                                : VL_ReadCharFont(0x21, 1, c.size, buf.data(), c.bufSize);
        EXPECT_EQ(got, c.result);
        const uint32_t offset = c.doubleByte ? (c.size == 12 ? 24u : 32u) : (c.size == 12 ? 12u : 33u * 16u);
        EXPECT_EQ(buf.first(c.bufSize), c.result ? Expected(offset, c.result, c.bufSize) : Zeros(c.bufSize));
        // Exactly the given number of bytes is cleared, no more.
        EXPECT_TRUE(buf.untouchedFrom(c.bufSize));
    }
}

TEST_F(FontLayer, MissingFilesReadNothingWhileMetricsStay) {
    // One file missing affects only its own glyphs.
    ASSERT_EQ(unlink("FNT/HZK12"), 0);
    Buffer buf;
    EXPECT_EQ(VL_ReadFECharFont(0xD6, 0xD0, 1, 12, buf.data(), 32), 0);
    EXPECT_EQ(buf.first(32), Zeros(32));
    EXPECT_EQ(VL_ReadFECharFont(0xD6, 0xD0, 1, 16, buf.data(), 32), 32);

    // Without the FNT directory every read gives 0.
    for (const char *f : {"FNT/ASC12", "FNT/ASC16", "FNT/HZK16"}) ASSERT_EQ(unlink(f), 0);
    ASSERT_EQ(rmdir("FNT"), 0);
    for (VL_FONTSIZE size : {VL_FONTSIZE(12), VL_FONTSIZE(16)}) {
        Buffer a;
        EXPECT_EQ(VL_ReadCharFont(0x41, 1, size, a.data(), 32), 0);
        EXPECT_EQ(a.first(32), Zeros(32));
        Buffer b;
        EXPECT_EQ(VL_ReadFECharFont(0xD6, 0xD0, 1, size, b.data(), 32), 0);
        EXPECT_EQ(b.first(32), Zeros(32));
        EXPECT_EQ(VL_GetCharWidth(0x41, 1, size), size / 2);
        EXPECT_EQ(VL_GetFECharWidth(0xD6, 0xD0, 1, size), size);
    }
}

TEST_F(FontLayer, AShortFileLeavesTheMissingBytesZero) {
    // HZK16 ends 10 bytes into the last glyph; ASC16 ends before 'A'.
    vltest::WriteFile("FNT/HZK16", Pattern(261664 + 10));
    vltest::WriteFile("FNT/ASC16", Pattern(1000));
    Buffer buf;
    EXPECT_EQ(VL_ReadFECharFont(0xF7, 0xFE, 1, 16, buf.data(), 32), 32);
    EXPECT_EQ(buf.first(32), Expected(261664, 10, 32));
    EXPECT_EQ(VL_ReadFECharFont(0xF7, 0xFD, 1, 16, buf.data(), 32), 32);
    EXPECT_EQ(buf.first(32), Expected(261632, 32, 32));
    EXPECT_EQ(VL_ReadCharFont(0x41, 1, 16, buf.data(), 32), 16);
    EXPECT_EQ(buf.first(32), Zeros(32));
    // An empty file still gives the glyph size.
    vltest::WriteFile("FNT/ASC12", "");
    EXPECT_EQ(VL_ReadCharFont(0x41, 1, 12, buf.data(), 32), 12);
    EXPECT_EQ(buf.first(32), Zeros(32));
}

TEST_F(FontLayer, EveryReadSeesTheFileAsItIsNow) {
    Buffer buf;
    EXPECT_EQ(VL_ReadCharFont(0x41, 1, 16, buf.data(), 32), 16);
    EXPECT_EQ(buf.first(16), Expected(1040, 16, 16));
    // Replaced: the next read shows the new bytes.
    vltest::WriteFile("FNT/ASC16", std::string(4096, '\x5A'));
    EXPECT_EQ(VL_ReadCharFont(0x41, 1, 16, buf.data(), 32), 16);
    EXPECT_EQ(buf.first(16), std::vector<uint8_t>(16, 0x5A));
    // Removed: nothing is read any more.
    ASSERT_EQ(unlink("FNT/ASC16"), 0);
    EXPECT_EQ(VL_ReadCharFont(0x41, 1, 16, buf.data(), 32), 0);
    EXPECT_EQ(buf.first(16), Zeros(16));
}

// A FIFO, a directory or a device in a font file's place reads as a missing
// file: nothing read, the buffer zero, and the program goes on. Each read
// runs in a child process, so that a read blocked for good (a FIFO that
// nobody writes) fails the test after a time-out instead of hanging it.
TEST_F(FontLayer, AFileThatIsNotRegularReadsAsMissingWithoutBlocking) {
    const struct {
        const char *name;
        const char *file;
        bool fifo;  // else a directory or device made below
    } cases[] = {
        {"FIFO as ASC16", "FNT/ASC16", true},
        {"FIFO as HZK12", "FNT/HZK12", true},
        {"directory as HZK16", "FNT/HZK16", false},
        {"device as ASC12", "FNT/ASC12", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(unlink(c.file), 0);
        if (c.fifo) {
            ASSERT_EQ(mkfifo(c.file, 0644), 0);
        } else if (std::string(c.file) == "FNT/HZK16") {
            ASSERT_EQ(mkdir(c.file, 0755), 0);
        } else {
            ASSERT_EQ(symlink("/dev/zero", c.file), 0);  // a regular file would read zeros too, with 12
        }
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            VL_FONTBUFBYTE buf[32];
            std::memset(buf, 0xEE, sizeof buf);
            VL_FONTBUFSIZE n = 0;
            if (std::string(c.file) == "FNT/ASC16") n = VL_ReadCharFont(0x41, 1, 16, buf, 32);
            if (std::string(c.file) == "FNT/ASC12") n = VL_ReadCharFont(0x41, 1, 12, buf, 32);
            if (std::string(c.file) == "FNT/HZK12") n = VL_ReadFECharFont(0xB0, 0xA1, 1, 12, buf, 32);
            if (std::string(c.file) == "FNT/HZK16") n = VL_ReadFECharFont(0xB0, 0xA1, 1, 16, buf, 32);
            bool zero = true;
            for (VL_FONTBUFBYTE b : buf) zero = zero && b == 0;
            _exit(n == 0 && zero ? 0 : 1);
        }
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        pid_t w = 0;
        while ((w = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (w == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ADD_FAILURE() << "the read blocked";
            continue;
        }
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the read returned a glyph size or left bytes in the buffer";
    }
}

}  // namespace
