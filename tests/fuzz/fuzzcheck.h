// fuzzcheck.h - what every fuzz target shares, the toolkit's and the
// tools': the fuzzer's bytes read as numbers, and a check that fails loudly
// (the fuzzer then keeps the input as a finding).
#ifndef FUZZCHECK_H
#define FUZZCHECK_H

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace fuzz {

// Reads the input front to back; past its end every read gives 0.
class Input {
public:
    Input(const uint8_t *data, size_t size) : data_(data), size_(size) {}
    bool empty() const { return pos_ >= size_; }
    size_t left() const { return size_ - pos_; }
    uint8_t u8() { return pos_ < size_ ? data_[pos_++] : 0; }
    uint16_t u16() { return static_cast<uint16_t>(u8() | (u8() << 8)); }
    int16_t i16() { return static_cast<int16_t>(u16()); }
    // A coordinate: mostly near the screen, sometimes any 16-bit value, so
    // that both the clipping edges and the arithmetic extremes are reached.
    int16_t coord() {
        const uint8_t how = u8();
        if (how < 160) return static_cast<int16_t>(static_cast<int>(u16() % 400) - 40);
        if (how < 224) return static_cast<int16_t>(static_cast<int>(u8()) - 128);
        return i16();
    }
    // Up to max bytes, as they come.
    std::string bytes(size_t max) {
        const size_t n = max < left() ? max : left();
        std::string s(reinterpret_cast<const char *>(data_ + pos_), n);
        pos_ += n;
        return s;
    }
    // The rest.
    std::string rest() { return bytes(left()); }

private:
    const uint8_t *data_;
    size_t size_;
    size_t pos_ = 0;
};

// Stops the run with a message: the fuzzer records the input as a crash.
#define FUZZ_CHECK(cond, ...)                                        \
    do {                                                             \
        if (!(cond)) {                                               \
            std::fprintf(stderr, "fuzz check failed: %s: ", #cond); \
            std::fprintf(stderr, __VA_ARGS__);                       \
            std::fprintf(stderr, "\n");                              \
            std::abort();                                            \
        }                                                            \
    } while (0)

}  // namespace fuzz

#endif  // FUZZCHECK_H
