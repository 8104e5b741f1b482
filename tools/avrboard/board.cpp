// board.cpp - the simulated board.
#include "board.h"

#include <simavr/avr_eeprom.h>
#include <simavr/avr_uart.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_cycle_timers.h>
#include <simavr/sim_elf.h>
#include <simavr/sim_interrupts.h>
#include <simavr/sim_io.h>
#include <simavr/sim_irq.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace avrboard {

namespace {

// Data-space addresses, the same on the ATmega48/88/168/328 and 640/1280/2560.
constexpr uint16_t kPortB = 0x25;
constexpr uint16_t kDdrB = 0x24;
// The 8080 bus's ports on the ATmega640/1280/2560.
constexpr uint16_t kPortA = 0x22;
constexpr uint16_t kPortD = 0x2B;
constexpr uint16_t kDdrG = 0x33;
constexpr uint16_t kPortG = 0x34;
constexpr uint8_t kWrBit = 2, kCsBit = 1, kRstBitG = 0, kRsBit = 7;
constexpr uint16_t kSpcr = 0x4C;
constexpr uint16_t kSpsr = 0x4D;
constexpr uint16_t kSpdr = 0x4E;
constexpr uint16_t kSpl = 0x5D;
constexpr uint16_t kSph = 0x5E;
constexpr uint8_t kSpif = 0x80;
constexpr uint8_t kWcol = 0x40;
constexpr uint8_t kPaint = 0xA5;

Board *gLogBoard = nullptr;

}  // namespace

// simavr colours its messages for a terminal and may break them over lines;
// they end up inside one line of our own on stderr, often read from a log.
std::string OneCleanLine(const std::string &text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0x1B) {
            // CSI (ESC [ parameters final) as a whole; any other escape is
            // two bytes.
            if (i + 1 < text.size() && text[i + 1] == '[') {
                i += 2;
                while (i < text.size() && !(text[i] >= 0x40 && text[i] <= 0x7E)) ++i;
            } else {
                ++i;
            }
            continue;
        }
        const bool space = c == ' ' || c < 0x20 || c == 0x7F;
        if (space && c != ' ' && c != '\n' && c != '\r' && c != '\t') continue;
        if (space) {
            if (!out.empty() && out.back() != ' ') out += ' ';
        } else {
            out += static_cast<char>(c);
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

namespace {

void Logger(avr_t *, const int level, const char *format, va_list ap) {
    if (level > LOG_WARNING || gLogBoard == nullptr) return;
    char buf[256];
    vsnprintf(buf, sizeof buf, format, ap);
    gLogBoard->Log(OneCleanLine(buf));
}

// No real-time pacing: simulated time only.
void NoSleep(avr_t *, avr_cycle_count_t) {}

void SpiWriteHook(avr_t *, avr_io_addr_t, uint8_t v, void *param) { static_cast<Board *>(param)->SpiWrite(v); }
uint8_t SpiDataReadHook(avr_t *, avr_io_addr_t, void *param) { return static_cast<Board *>(param)->SpiReadData(); }
uint8_t SpiStatusReadHook(avr_t *, avr_io_addr_t, void *param) {
    return static_cast<Board *>(param)->SpiReadStatus();
}
avr_cycle_count_t SpiDone(avr_t *, avr_cycle_count_t, void *param) {
    static_cast<Board *>(param)->SpiComplete();
    return 0;
}
uint8_t PinReadHook(avr_t *, avr_io_addr_t addr, void *param) {
    return static_cast<Board *>(param)->PinRead(static_cast<uint16_t>(addr));  // a data-space address
}

// The PIN register of a port; PORT is two above it and DDR one.
uint16_t PinAddress(char port) {
    if (port >= 'A' && port <= 'G') return static_cast<uint16_t>(0x20 + 3 * (port - 'A'));
    static const char kHigh[] = "HJKL";
    for (int i = 0; i < 4; ++i) {
        if (kHigh[i] == port) return static_cast<uint16_t>(0x100 + 3 * i);
    }
    return 0;
}

void UartHook(avr_irq_t *, uint32_t value, void *param) {
    static_cast<Board *>(param)->UartOut(static_cast<uint8_t>(value));
}

bool IsMega2560Family(const std::string &mcu) {
    return mcu == "atmega2560" || mcu == "atmega1280" || mcu == "atmega640";
}

bool Supported(const std::string &mcu) {
    return IsMega2560Family(mcu) || mcu == "atmega328p" || mcu == "atmega328" || mcu == "atmega168" ||
           mcu == "atmega168p" || mcu == "atmega88" || mcu == "atmega48";
}

}  // namespace

Board::Board() = default;

Board::~Board() {
    if (avr_ != nullptr) avr_terminate(avr_);
    if (gLogBoard == this) gLogBoard = nullptr;
    std::free(firmwareBuf_);
}

bool Board::Load(const BoardConfig &config, const ElfInfo &elf, std::string *error) {
    if (!Supported(config.mcu)) {
        *error = "the part '" + config.mcu +
                 "' is not supported (atmega48/88/168/328(p) or atmega640/1280/2560)";
        return false;
    }
    gLogBoard = this;
    avr_global_logger_set(Logger);
    // The firmware description is allocated with room to spare: its size
    // depends on how the library was configured.
    firmwareBuf_ = std::calloc(1, sizeof(elf_firmware_t) + 4096);
    elf_firmware_t *fw = static_cast<elf_firmware_t *>(firmwareBuf_);
    if (elf_read_firmware(config.firmware.c_str(), fw) != 0) {
        *error = "cannot load the firmware '" + config.firmware + "'";
        return false;
    }
    avr_ = avr_make_mcu_by_name(config.mcu.c_str());
    if (avr_ == nullptr) {
        *error = "the simulator does not know the part '" + config.mcu + "'";
        return false;
    }
    // The simulator aborts the whole process on an image larger than the
    // part's flash or EEPROM; a firmware built for a bigger part is refused
    // here instead, as is one whose static data alone overruns the RAM.
    const uint32_t flashBytes = fw->flashbase + fw->flashsize;
    if (flashBytes > avr_->flashend + 1) {
        *error = "the firmware needs " + std::to_string(flashBytes) + " bytes of flash; the " + config.mcu +
                 " has " + std::to_string(avr_->flashend + 1);
        return false;
    }
    if (fw->eesize > avr_->e2end + 1) {
        *error = "the firmware needs " + std::to_string(fw->eesize) + " bytes of EEPROM; the " + config.mcu +
                 " has " + std::to_string(avr_->e2end + 1);
        return false;
    }
    if (elf.heapStart > static_cast<uint32_t>(avr_->ramend) + 1) {
        *error = "the firmware's static data ends at RAM address " + std::to_string(elf.heapStart) + "; the " +
                 config.mcu + "'s RAM ends at " + std::to_string(avr_->ramend);
        return false;
    }
    avr_init(avr_);
    // simavr reports a store above the end of RAM (a firmware for a bigger
    // part, a runaway stack) and then makes it all the same, past the end
    // of its RAM array: the array is widened to the whole 64 KiB data space,
    // so that such a store is a crash report and not heap corruption.
    uint8_t *data = static_cast<uint8_t *>(std::calloc(1, 0x10000));
    if (data == nullptr) {
        *error = "out of memory";
        return false;
    }
    std::memcpy(data, avr_->data, static_cast<size_t>(avr_->ramend) + 1);
    std::free(avr_->data);
    avr_->data = data;
    avr_->log = LOG_WARNING;
    avr_->sleep = NoSleep;
    std::strncpy(fw->mmcu, config.mcu.c_str(), sizeof fw->mmcu - 1);
    fw->frequency = config.frequency;
    avr_load_firmware(avr_, fw);
    avr_->frequency = config.frequency;
    // The simulator copied the images; the reader's buffers are ours to free.
    std::free(fw->flash);
    fw->flash = nullptr;
    std::free(fw->eeprom);
    fw->eeprom = nullptr;

    const bool big = IsMega2560Family(config.mcu);
    csBit_ = config.csBit >= 0 ? config.csBit : (big ? 0 : 2);
    dcBit_ = config.dcBit >= 0 ? config.dcBit : (big ? 4 : 1);
    rstBit_ = config.rstBit >= 0 ? config.rstBit : (big ? 5 : 0);
    rstPort_ = kPortB;
    rstDdr_ = kDdrB;
    parallel_ = config.parallel;
    if (parallel_) {
        if (!big) {
            *error = "the 8080 display bus is wired for the atmega640/1280/2560 only";
            return false;
        }
        rstBit_ = kRstBitG;
        rstPort_ = kPortG;
        rstDdr_ = kDdrG;
    }
    display_ = DcsDisplay(config.controller != nullptr ? *config.controller : DefaultDcsController(), parallel_);
    heapStart_ = elf.heapStart;
    ramEnd_ = avr_->ramend;

    // The SPI: this board models the transfer itself (timing, SPIF, WCOL).
    const avr_io_addr_t spdr = AVR_DATA_TO_IO(kSpdr);
    const avr_io_addr_t spsr = AVR_DATA_TO_IO(kSpsr);
    avr_->io[spdr].w.c = SpiWriteHook;
    avr_->io[spdr].w.param = this;
    avr_->io[spdr].r.c = SpiDataReadHook;
    avr_->io[spdr].r.param = this;
    avr_->io[spsr].r.c = SpiStatusReadHook;
    avr_->io[spsr].r.param = this;

    uint32_t flags = 0;
    avr_ioctl(avr_, AVR_IOCTL_UART_SET_FLAGS('0'), &flags);
    avr_irq_register_notify(avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_OUTPUT), UartHook, this);

    // Paint the RAM above static data for the stack measurement.
    for (uint32_t a = heapStart_; a <= ramEnd_; ++a) avr_->data[a] = kPaint;
    return true;
}

uint64_t Board::Cycles() const { return avr_ != nullptr ? avr_->cycle : 0; }

bool Board::Sleeping() const { return avr_ != nullptr && avr_->state == cpu_Sleeping; }

uint32_t Board::Pc() const { return avr_ != nullptr ? avr_->pc : 0; }

uint8_t Board::Data(uint32_t address) const {
    return avr_ != nullptr && address <= 0xFFFF ? avr_->data[address] : 0;
}

uint64_t Board::Nanoseconds() const {
    const uint64_t f = avr_->frequency, c = avr_->cycle;
    return c / f * 1000000000ULL + c % f * 1000000000ULL / f;
}

// The display's reset line: low only while the pin drives it low (an input
// is pulled up on the display's side).
void Board::WatchReset() {
    const uint8_t bit = static_cast<uint8_t>(1 << rstBit_);
    const bool low = (avr_->data[rstDdr_] & bit) != 0 && (avr_->data[rstPort_] & bit) == 0;
    if (low == rstLow_) return;
    rstLow_ = low;
    display_.SetTime(Nanoseconds());
    display_.Reset(low);
}

void Board::Send(const std::vector<uint8_t> &bytes) {
    avr_irq_t *in = avr_io_getirq(avr_, AVR_IOCTL_UART_GETIRQ('0'), UART_IRQ_INPUT);
    for (uint8_t b : bytes) avr_raise_irq(in, b);
}

void Board::UartOut(uint8_t value) {
    if (onTx) onTx(value);
}

uint8_t Board::SpiReadStatus() {
    if (busy_ && avr_->cycle >= busyEnd_) SpiComplete();
    const uint8_t v = avr_->data[kSpsr];
    if (v & kSpif) spifArmed_ = true;
    return v;
}

uint8_t Board::SpiReadData() {
    if (spifArmed_) {
        avr_->data[kSpsr] &= static_cast<uint8_t>(~(kSpif | kWcol));
        spifArmed_ = false;
    }
    return miso_;  // 0xFF when no device drives MISO
}

void Board::SpiWrite(uint8_t value) {
    if (busy_ && avr_->cycle >= busyEnd_) SpiComplete();
    if (spifArmed_) {
        avr_->data[kSpsr] &= static_cast<uint8_t>(~(kSpif | kWcol));
        spifArmed_ = false;
    }
    if (busy_) {
        // Written while a byte is shifting: the hardware drops it.
        avr_->data[kSpsr] |= kWcol;
        ++collisions_;
        return;
    }
    const uint8_t spcr = avr_->data[kSpcr];
    if (!(spcr & 0x40) || !(spcr & 0x10)) return;  // SPI off or not master: nothing is clocked
    static const int kDivider[4] = {4, 16, 64, 128};
    int divider = kDivider[spcr & 3];
    if (avr_->data[kSpsr] & 0x01) divider /= 2;
    busy_ = true;
    shifting_ = value;
    shiftPeriodNs_ = static_cast<uint64_t>(divider) * 1000000000ULL / avr_->frequency;
    busyEnd_ = avr_->cycle + static_cast<uint64_t>(8 * divider);
    avr_->data[kSpdr] = value;
    avr_cycle_timer_register(avr_, static_cast<avr_cycle_count_t>(8 * divider), SpiDone, this);
}

// The byte's last bit: SPIF rises, and the display takes the byte with the
// D/C level of this moment.
void Board::SpiComplete() {
    if (!busy_) return;
    busy_ = false;
    avr_cycle_timer_cancel(avr_, SpiDone, this);
    ++spiBytes_;
    avr_->data[kSpsr] |= kSpif;
    // A device with its chip select low takes the byte and answers; the
    // display, whose chip select the firmware raised first, hears nothing.
    miso_ = 0xFF;
    bool device = false;
    for (SpiDevice &d : spiDevices_) {
        const bool low = (avr_->data[d.port] & (1u << d.bit)) == 0;
        if (low != d.low) d.select(low, avr_->cycle);
        d.low = low;
        if (low) {
            miso_ = d.exchange(shifting_, avr_->cycle);
            device = true;
        }
    }
    const uint8_t portb = avr_->data[kPortB];
    if (device || (portb & (1 << csBit_))) {
        if (!deselected_) display_.Deselect();
        deselected_ = true;
        return;
    }
    deselected_ = false;
    display_.SetTime(Nanoseconds());
    display_.Byte(shifting_, (portb & (1 << dcBit_)) != 0, shiftPeriodNs_);
}

// Polled after every instruction: each OUT changes at most one line the
// controller watches, and the controller takes the byte on WR's rising edge
// with the RS level of that moment. Lines an input does not drive count as
// high (the shield pulls them up).
void Board::WatchParallel() {
    const uint8_t g = avr_->data[kPortG] | static_cast<uint8_t>(~avr_->data[kDdrG]);
    const bool cs = (g & (1 << kCsBit)) != 0, wr = (g & (1 << kWrBit)) != 0;
    if (cs != csHigh_) {
        csHigh_ = cs;
        if (cs) display_.Deselect();
    }
    if (wr == wrHigh_) return;
    wrHigh_ = wr;
    const uint64_t now = Nanoseconds();
    if (!wr) {
        wrFell_ = now;
        return;
    }
    const uint64_t cycle = wrRose_ == 0 ? ~0ULL : now - wrRose_;
    const uint64_t high = wrRose_ == 0 ? ~0ULL : wrFell_ - wrRose_;
    wrRose_ = now;
    if (cs) return;
    ++spiBytes_;
    display_.SetTime(now);
    display_.Strobe(high, now - wrFell_, cycle);
    display_.Byte(avr_->data[kPortA], (avr_->data[kPortD] & (1 << kRsBit)) != 0);
}

void Board::AttachPin(char port, int bit, std::function<bool(uint64_t)> high) {
    const uint16_t a = PinAddress(port);
    pins_.push_back({a, bit, std::move(high)});
    auto &r = avr_->io[AVR_DATA_TO_IO(a)].r;
    if (r.c != PinReadHook) pinReaders_.push_back({a, r.c, r.param});
    r.c = PinReadHook;
    r.param = this;
}

// The simulator's own reading of the port (outputs, pull-ups, pins its
// peripherals drive), then the pins a device drives while they are inputs.
uint8_t Board::PinRead(uint16_t address) {
    const uint8_t ddr = avr_->data[address + 1];
    uint8_t v = avr_->data[address + 2];
    for (const PinReader &r : pinReaders_) {
        if (r.address == address && r.read != nullptr) v = r.read(avr_, address, r.param);
    }
    for (const Pin &p : pins_) {
        const uint8_t m = static_cast<uint8_t>(1u << p.bit);
        if (p.address != address || (ddr & m) != 0) continue;
        v = static_cast<uint8_t>(p.high(avr_->cycle) ? (v | m) : (v & ~m));
    }
    return v;
}

void Board::AttachSpi(char port, int bit, std::function<void(bool, uint64_t)> select,
                      std::function<uint8_t(uint8_t, uint64_t)> exchange) {
    spiDevices_.push_back({static_cast<uint16_t>(PinAddress(port) + 2), bit, false, std::move(select), std::move(exchange)});
}

bool Board::EepromRead(std::vector<uint8_t> *bytes) const {
    bytes->assign(static_cast<size_t>(avr_->e2end) + 1, 0xFF);
    avr_eeprom_desc_t d{bytes->data(), 0, static_cast<uint32_t>(bytes->size())};
    avr_ioctl(avr_, AVR_IOCTL_EEPROM_GET, &d);  // its result says nothing (simavr gives -1 for a done copy)
    return true;
}

bool Board::EepromWrite(const std::vector<uint8_t> &bytes) {
    if (bytes.size() > static_cast<size_t>(avr_->e2end) + 1) return false;
    std::vector<uint8_t> copy = bytes;
    avr_eeprom_desc_t d{copy.data(), 0, static_cast<uint32_t>(copy.size())};
    avr_ioctl(avr_, AVR_IOCTL_EEPROM_SET, &d);
    return true;
}

uint32_t Board::StackHighWater() const {
    uint32_t a = heapStart_;
    while (a <= ramEnd_ && avr_->data[a] == kPaint) ++a;
    return ramEnd_ + 1 - a;
}

Board::Stop Board::Run(const std::function<bool()> &done) {
    for (;;) {
        const uint32_t pc = avr_->pc;
        const int state = avr_run(avr_);
        // The part takes an interrupt that is pending when SEI (or RETI)
        // sets I after the one instruction that follows; simavr waits for
        // two, so in `sei; sleep; cli` (the firmware's sleep, with the
        // interrupt pending since I was clear) SLEEP does not sleep, CLI
        // clears I first, and the firmware spins with the interrupt pending
        // for ever. One instruction, as on the part:
        if (avr_->interrupt_state == -1) avr_->interrupt_state = avr_has_pending_interrupts(avr_) ? 1 : 0;
        WatchReset();
        if (parallel_) WatchParallel();
        if (!display_.violation().empty()) {
            why_ = "display rule broken: " + display_.violation();
            return Stop::DisplayRule;
        }
        if (done()) return Stop::Running;
        if (state == cpu_Done) {
            why_ = "the firmware stopped without reporting the end of the program";
            return Stop::Halted;
        }
        if (state == cpu_Crashed) {
            char buf[160];
            std::snprintf(buf, sizeof buf, "the firmware crashed at the instruction at byte address 0x%05X", pc);
            why_ = buf;
            if (!lastLog_.empty()) why_ += " (" + lastLog_ + ")";
            return Stop::Crashed;
        }
        if (avr_->pc == 0 && avr_->cycle > 0) {
            // avr-libc sends interrupts without a handler to the reset vector.
            char buf[200];
            std::snprintf(buf, sizeof buf,
                          "the firmware jumped to the reset vector from byte address 0x%05X (an interrupt without "
                          "a handler, or a call through a null pointer)",
                          pc);
            why_ = buf;
            return Stop::Crashed;
        }
        // SPL and SPH change one instruction apart: a stack pointer below
        // the static data counts only when it holds for a few instructions.
        const uint32_t sp = avr_->data[kSpl] | (avr_->data[kSph] << 8);
        if (sp < heapStart_) {
            if (++lowSpRun_ >= 4) {
                char buf[160];
                std::snprintf(buf, sizeof buf,
                              "stack overflow: the stack pointer 0x%04X reached the static data (which ends at 0x%04X)",
                              sp, heapStart_ - 1);
                why_ = buf;
                return Stop::StackOverflow;
            }
        } else {
            lowSpRun_ = 0;
        }
    }
}

}  // namespace avrboard
