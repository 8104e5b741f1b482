// simavr_check.cpp - the PS/2 check firmware in simavr with the keyboard
// model on its pins: the start (reset, self-test, LEDs off), every
// keystroke a script can give arriving through the pin glue, the ring and
// the key source, Caps Lock setting the LED; with --no-keyboard, the start
// giving up and the program running on. Usage:
//   simavr_check FIRMWARE.elf MCU [--no-keyboard] [--faults SEED] [--busy]
// --busy: the firmware keeps interrupts out for a while after each poll,
// which stretches the keyboard's wary time after a loss (its ticks come
// from an interrupt): each next key waits for the tick to stop as well.
// Exit status 0 when every check held.
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "VL_HOSTKEYS.h"
#include "elffile.h"
#include "ps2_keyboard.h"
#include "ps2_simavr.h"

namespace {

void NoSleep(avr_t *, avr_cycle_count_t) {}

// TIMSK2 (the same data address on both parts): bit 0 enables the PS/2
// glue's tick, which runs while a frame is under way or a loss is recent.
constexpr uint32_t kTimsk2 = 0x70;

int gFailures = 0;

void Expect(bool ok, const std::string &what) {
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what.c_str());
        ++gFailures;
    }
}

struct Part {
    avr_t *avr = nullptr;
    boardkit::ElfFile elf;
    uint32_t Address(const char *name) {
        boardkit::ElfSymbol s;
        std::string error;
        if (!elf.Symbol(name, &s, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::exit(2);
        }
        return s.address & 0xFFFF;  // data addresses carry the 0x800000 data-space mark
    }
    uint8_t Byte(uint32_t a) const { return avr->data[a]; }
    // Runs until done() or `ms` simulated milliseconds passed.
    template <typename F>
    bool RunUntil(F done, uint64_t ms) {
        const uint64_t end = avr->cycle + ms * 16000;
        while (avr->cycle < end) {
            const int state = avr_run(avr);
            // One instruction after SEI before an interrupt, as on the part.
            if (avr->interrupt_state == -1) avr->interrupt_state = avr_has_pending_interrupts(avr) ? 1 : 0;
            if (state == cpu_Done || state == cpu_Crashed) {
                std::fprintf(stderr, "the firmware stopped (state %d)\n", state);
                std::exit(2);
            }
            if (done()) return true;
        }
        return false;
    }
};

}  // namespace

int main(int argc, char **argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: simavr_check FIRMWARE.elf MCU [--no-keyboard] [--faults SEED] [--busy]\n");
        return 2;
    }
    const std::string mcu = argv[2];
    bool plugged = true;
    bool damaged = false;
    bool busy = false;
    avrboard::Ps2Faults faults;
    for (int i = 3; i < argc; ++i) {
        if (std::strcmp(argv[i], "--no-keyboard") == 0) plugged = false;
        if (std::strcmp(argv[i], "--busy") == 0) busy = true;
        if (std::strcmp(argv[i], "--faults") == 0 && i + 1 < argc) {
            faults.seed = static_cast<uint32_t>(std::atoi(argv[++i]));
            faults.parityPercent = faults.cutPercent = faults.glitchPercent = 2;
            damaged = true;
        }
    }
    Part part;
    std::string error;
    if (!part.elf.Load(argv[1], &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    static char fwBuf[sizeof(elf_firmware_t) + 4096];
    elf_firmware_t *fw = reinterpret_cast<elf_firmware_t *>(fwBuf);
    if (elf_read_firmware(argv[1], fw) != 0) return 2;
    part.avr = avr_make_mcu_by_name(mcu.c_str());
    if (part.avr == nullptr) return 2;
    avr_init(part.avr);
    part.avr->log = LOG_WARNING;
    part.avr->sleep = NoSleep;
    std::strncpy(fw->mmcu, mcu.c_str(), sizeof fw->mmcu - 1);
    fw->frequency = 16000000;
    avr_load_firmware(part.avr, fw);
    part.avr->frequency = 16000000;

    avrboard::Ps2SimavrPins pins(part.avr, avrboard::Ps2SimavrPins::DefaultClock(mcu),
                                 avrboard::Ps2SimavrPins::DefaultData(mcu));
    avrboard::Ps2Keyboard kb(&pins, 16, faults);
    if (plugged) pins.Attach(&kb);

    const uint32_t started = part.Address("gStarted");
    const uint32_t present = part.Address("gPresent");
    const uint32_t count = part.Address("gCount");
    const uint32_t keys = part.Address("gKeys");
    const uint32_t ringIn = part.Address("VL_Ps2RingIn");
    const uint32_t ringOut = part.Address("VL_Ps2RingOut");

    Expect(part.RunUntil([&] { return part.Byte(started) != 0; }, 3000), "the program starts within 3 s");
    if (!plugged) {
        Expect(part.Byte(present) == 0, "no keyboard is found");
        Expect(part.RunUntil([&] { return part.Byte(count) != 0; }, 100) == false, "no keystroke without a keyboard");
        std::printf("no keyboard: started after %.0f ms\n", static_cast<double>(part.avr->cycle) / 16000.0);
        return gFailures == 0 ? 0 : 1;
    }
    Expect(part.Byte(present) == 1, "the keyboard is found");
    Expect(kb.Resets() == 1, "the keyboard was reset once");
    std::string sent;
    for (uint8_t b : kb.HostBytes()) {
        char buf[4];
        std::snprintf(buf, sizeof buf, " %02X", b);
        sent += buf;
    }
    if (!damaged) {
        Expect(kb.HostBytes() == std::vector<uint8_t>({0xFF, 0xED, 0x00}), "reset, then the LEDs off; sent" + sent);
    }

    // Every printable character and named key, one at a time as a script
    // gives them: the next once the firmware has taken the last and sleeps.
    std::vector<vlhost::Keystroke> all;
    for (int c = 0x20; c <= 0x7E; ++c) all.push_back(vlhost::TypedStroke(static_cast<char>(c)));
    for (size_t i = 0; i < vlhost::NamedKeyCount(); ++i) {
        vlhost::Keystroke k;
        k.charCode = vlhost::NamedKeyAt(i).charCode;
        k.scanCode = vlhost::NamedKeyAt(i).scanCode;
        all.push_back(k);
    }
    int wrong = 0, lostIntact = 0, lostDamaged = 0;
    for (const vlhost::Keystroke &k : all) {
        const uint8_t before = part.Byte(count);
        kb.Type(k.charCode, k.scanCode);
        pins.Kick();
        const size_t index = kb.Keystrokes() - 1;
        part.RunUntil([&] { return kb.Quiet() && (!busy || (part.Byte(kTimsk2) & 1) == 0); }, 500);
        // A person's next key comes a while after the keyboard sent this one.
        part.RunUntil([&] { return false; }, 30);
        const bool got = part.Byte(count) != before;
        Expect(part.Byte(ringIn) == part.Byte(ringOut), "the ring is empty once the key is taken");
        if (!got) {
            if (kb.Intact(index)) {
                ++lostIntact;
            } else {
                ++lostDamaged;
            }
            continue;
        }
        const uint32_t a = keys + 2u * before;
        const uint16_t value = static_cast<uint16_t>(part.Byte(a) | (part.Byte(a + 1) << 8));
        const uint16_t want = static_cast<uint16_t>((k.scanCode << 8) | k.charCode);
        if (value != want && kb.Intact(index)) {
            char buf[80];
            std::snprintf(buf, sizeof buf, "keystroke %04X arrived as %04X", want, value);
            Expect(false, buf);
            ++wrong;
        }
    }
    Expect(lostIntact == 0, std::to_string(lostIntact) + " keystrokes sent whole were lost");
    Expect(kb.ShortRequests() == 0, "every request to send held the clock low at least 100 us");

    kb.TapCapsLock();
    pins.Kick();
    part.RunUntil([&] { return kb.Leds() != 0; }, 200);
    const bool capsIntact = kb.Intact(kb.Keystrokes() - 1);
    if (capsIntact) Expect(kb.Leds() == 0x04, "Caps Lock sets its LED");
    part.RunUntil([&] { return false; }, 30);
    kb.Type('A', vlhost::UsScanCode('A'));
    pins.Kick();
    const uint8_t before = part.Byte(count);
    part.RunUntil([&] { return kb.Quiet() && (!busy || (part.Byte(kTimsk2) & 1) == 0); }, 500);
    part.RunUntil([&] { return false; }, 30);
    const uint32_t a = keys + 2u * before;
    if (capsIntact && kb.Intact(kb.Keystrokes() - 1)) {
    const unsigned capsA = static_cast<unsigned>(part.Byte(a) | (part.Byte(a + 1) << 8));
    Expect(capsA == 0x1E41, "with Caps Lock on, A typed without Shift gives 1E41, not " + std::to_string(capsA));
    }

    std::printf("%s: %zu keystrokes at %.1f kHz, %d frames damaged, %d damaged keystrokes lost, %d wrong; %.0f ms\n",
                mcu.c_str(), all.size(), kb.ClockKhz(), kb.FaultedFrames(), lostDamaged, wrong,
                static_cast<double>(part.avr->cycle) / 16000.0);
    return gFailures == 0 ? 0 : 1;
}
