// qemu.h - one run of qemu-system-arm on the mps2-an385 board, with the
// board's UART0 and QEMU's machine protocol (QMP) on two private sockets.
#ifndef CORTEXMBOARD_QEMU_H
#define CORTEXMBOARD_QEMU_H

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "qmp.h"

namespace cortexmboard {

// The virtual clock advances 2^kIcountShift ns per guest instruction; the
// board's 25 MHz timers then tick 40 ns, i.e. 64/40 ticks per instruction at
// shift 6, fine enough to count single instructions from timer readings.
constexpr int kIcountShift = 6;
constexpr double kInstructionsPerTimerTick = 40.0 / (1 << kIcountShift);

class Qemu {
public:
    Qemu() = default;
    Qemu(const Qemu &) = delete;
    Qemu &operator=(const Qemu &) = delete;
    ~Qemu();  // stops QEMU and removes the sockets

    // Starts `binary` (e.g. "qemu-system-arm") with the firmware, the virtual
    // clock counting instructions (-icount, idle time skipped to the next
    // timer), and waits until it is connected.
    bool Start(const std::string &binary, const std::string &elf, std::string *error);

    enum class ReadResult { kByte, kTimeout, kClosed };
    // One byte the firmware sent on UART0; kTimeout after timeoutMs of wall
    // time without one, kClosed when QEMU has gone.
    ReadResult ReadByte(std::uint8_t *byte, int timeoutMs);

    // Sends bytes to the firmware's UART0 receiver.
    bool Write(const std::vector<std::uint8_t> &bytes, std::string *error);

    // Copies `size` bytes of guest memory at `address` (pmemsave through QMP).
    bool ReadMemory(std::uint32_t address, std::uint32_t size, std::vector<std::uint8_t> *out, std::string *error);

    // The guest's program counter (R15 of the monitor's register dump).
    bool ReadPc(std::uint32_t *pc, std::string *error);

    // Ends QEMU (idempotent).
    void Stop();

    // What QEMU wrote to its standard error, for messages about a failed run.
    std::string Diagnostics() const;

private:
    // *answer (where given): the return line.
    bool QmpCommand(const std::string &json, std::string *error, std::string *answer = nullptr);
    bool QmpLine(std::string *line, std::string *error);

    pid_t pid_ = -1;
    int serial_ = -1;
    int qmp_ = -1;
    std::string dir_;
    QmpReader qmpReader_;
};

}  // namespace cortexmboard

#endif  // CORTEXMBOARD_QEMU_H
