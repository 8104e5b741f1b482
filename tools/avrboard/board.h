// board.h - an ATmega in simavr at 16 MHz with an emulated SPI display on
// port B (dcs_display.h; a broken display rule stops the run) and a host on
// USART0. Owns the simulation; deterministic: nothing
// depends on wall time. The runaway limit is the harness main's.
#ifndef AVRBOARD_BOARD_H
#define AVRBOARD_BOARD_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "dcs_display.h"
#include "firmware_info.h"

struct avr_t;

namespace avrboard {

struct BoardConfig {
    std::string firmware;
    std::string mcu;                // from the ELF or --mcu
    uint32_t frequency = 16000000;
    int csBit = -1;                 // port B bit of chip select; -1: the part's default
    int dcBit = -1;                 // port B bit of data/command
    int rstBit = -1;                // port B bit of the display's reset
    const DcsController *controller = nullptr;  // nullptr: the default
    bool parallel = false;          // the 8-bit 8080 bus of the ATmega2560 shields, not SPI
};

// The text without terminal escape sequences and control bytes, line
// breaks and tabs turned into single spaces, trimmed at the end.
std::string OneCleanLine(const std::string &text);

class Board {
public:
    enum class Stop { Running, Halted, Crashed, StackOverflow, DisplayRule };

    Board();
    ~Board();
    Board(const Board &) = delete;
    Board &operator=(const Board &) = delete;

    // Creates the part, loads the firmware, paints the free RAM for the
    // stack measurement. False with *error set on failure.
    bool Load(const BoardConfig &config, const ElfInfo &elf, std::string *error);

    // Called for each byte the firmware sends on USART0.
    std::function<void(uint8_t)> onTx;
    // Bytes for the firmware's RX, delivered at the line's baud rate.
    void Send(const std::vector<uint8_t> &bytes);

    // Runs instructions (or sleeps) until `done`, polled after each, says
    // so or something stops the firmware.
    Stop Run(const std::function<bool()> &done);
    // What stopped it, in words.
    const std::string &why() const { return why_; }

    DcsDisplay &display() { return display_; }
    // The screen the viewer sees now (DcsDisplay::Indices).
    const uint8_t *Screen() {
        display_.SetTime(Nanoseconds());
        return display_.Indices();
    }
    uint64_t Cycles() const;
    uint64_t spiBytes() const { return spiBytes_; }
    uint64_t collisions() const { return collisions_; }
    // Bytes of stack ever used: from the top of RAM down to the lowest byte
    // no longer holding the paint.
    uint32_t StackHighWater() const;
    uint32_t ramEnd() const { return ramEnd_; }
    // Whether the CPU sleeps, at which byte address it stands, and a byte of
    // its data space (an observation: nothing in the part changes).
    bool Sleeping() const;
    uint32_t Pc() const;
    uint8_t Data(uint32_t address) const;
    // The part, for a device model on its pins (after Load).
    avr_t *avr() { return avr_; }

    // Device models on the part's pins (each attached after Load).
    // An input pin driven by a device: `high` gives its level at a cycle,
    // read each time the firmware reads the port's PIN register while the
    // pin is an input. Port 'A'..'L' as the part names them.
    void AttachPin(char port, int bit, std::function<bool(uint64_t cycle)> high);
    // A device on the SPI bus beside the display, selected while its chip
    // select (an output, active low) is low: `select` hears each change of
    // that pin seen at a byte, `exchange` gets each byte clocked while it is
    // selected and gives the byte that comes back on MISO. While it is
    // selected the display hears nothing.
    void AttachSpi(char port, int bit, std::function<void(bool low, uint64_t cycle)> select,
                   std::function<uint8_t(uint8_t mosi, uint64_t cycle)> exchange);
    // The EEPROM's bytes, read or replaced (false when the part has fewer).
    bool EepromRead(std::vector<uint8_t> *bytes) const;
    bool EepromWrite(const std::vector<uint8_t> &bytes);

    // Internal (simavr callbacks).
    uint8_t PinRead(uint16_t address);
    void SpiWrite(uint8_t value);
    uint8_t SpiReadData();
    uint8_t SpiReadStatus();
    void SpiComplete();
    void UartOut(uint8_t value);
    // Keeps the simulator's last few messages for the fault report.
    void Log(const std::string &text) {
        if (text.empty()) return;
        lastLog_ = lastLog_.size() > 300 ? text : (lastLog_.empty() ? text : lastLog_ + "; " + text);
    }

private:
    avr_t *avr_ = nullptr;
    void *firmwareBuf_ = nullptr;
    DcsDisplay display_;
    int csBit_ = 2, dcBit_ = 1, rstBit_ = 0;
    bool rstLow_ = false;
    // The simulated time of the current cycle, in nanoseconds.
    uint64_t Nanoseconds() const;
    void WatchReset();
    // The 8080 bus: data PA0..7, WR PG2, CS PG1, RST PG0, RS PD7.
    void WatchParallel();
    bool parallel_ = false;
    uint16_t rstPort_ = 0, rstDdr_ = 0;
    bool wrHigh_ = true, csHigh_ = true;
    uint64_t wrFell_ = 0, wrRose_ = 0;
    uint32_t heapStart_ = 0;
    uint32_t ramEnd_ = 0;
    // SPI
    bool busy_ = false;
    bool spifArmed_ = false;  // SPSR read with SPIF set; the next SPDR access clears it
    uint8_t shifting_ = 0;
    uint64_t shiftPeriodNs_ = 0;  // the serial clock's period for the byte shifting
    uint64_t busyEnd_ = 0;
    uint64_t spiBytes_ = 0;
    uint64_t collisions_ = 0;
    bool deselected_ = true;
    uint8_t miso_ = 0xFF;
    struct Pin {
        uint16_t address;  // of the PIN register
        int bit;
        std::function<bool(uint64_t)> high;
    };
    std::vector<Pin> pins_;
    struct PinReader {  // the simulator's own read of a PIN register we took over
        uint16_t address;
        uint8_t (*read)(avr_t *, uint16_t, void *);
        void *param;
    };
    std::vector<PinReader> pinReaders_;
    struct SpiDevice {
        uint16_t port;  // data-space address of the PORT register
        int bit;
        bool low;
        std::function<void(bool, uint64_t)> select;
        std::function<uint8_t(uint8_t, uint64_t)> exchange;
    };
    std::vector<SpiDevice> spiDevices_;
    int lowSpRun_ = 0;
    std::string why_;
    std::string lastLog_;
};

}  // namespace avrboard

#endif  // AVRBOARD_BOARD_H
