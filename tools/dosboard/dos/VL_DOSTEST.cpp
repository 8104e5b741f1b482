// VL_DOSTEST.cpp - the dosboard session layer, linked into test builds of
// the DOS programs. When the harness left an input file (VLINPUT.BIN) in the
// current directory, it takes over interrupt 16h (keyboard) and 33h (mouse)
// and serves them from the file, so the port's own interrupt calls are what
// run; interrupt 10h is watched only to capture the last graphics screen
// before a mode set leaves it, and interrupt 06h (invalid opcode: a CPU older
// than the code, CMOV on a 386) ends the session at once as a fault, with
// where it happened, rather than leaving it to the harness's timeout. Every other function goes to the vector that
// was there before, and every vector is put back when the program ends.
//
// Input is demand-driven, as on the serial boards: a keyboard query that
// finds nothing pending takes the next item of the file (screenshots on the
// way are taken at once), so a script produces exactly the message-loop
// turns it produces on the PC. At most one keystroke or pointer state is
// pending at a time.
//
// Input file: "VLI1", a flag byte (1: no pointer, 2: capture the final
// screen, 4: keep the clock), then items: 'K' char scan | 'P' x(2) y(2) buttons | 'S' n(2),
// little-endian. Results: SHOTnnnn.PLN and FINAL.PLN (the four planes of all
// 640x480, plane 0 first, 38,400 bytes each) and VLSTATUS.TXT (the exit
// status in decimal); with the clock, CLOCK.TXT: the emulated time
// (VL_DOSCLOCK.h periods) of the pointer reset and of each input request,
// a line each ("reset T", "request N T"); after a fault, FAULT.TXT says what
// and where.
#include "VL_DOSBIOS.h"
#include "VL_DOSCLOCK.h"
#include "VL_DOSSESSION.h"

namespace {

// What the entries in VL_DOSTESTS.S leave on the stack: PUSHAD, ES, DS,
// then the interrupt's own IP, CS and FLAGS.
struct Frame {
    UINT32 edi, esi, ebp, esp, ebx, edx, ecx, eax;
    UINT16 es, ds, ip, cs, flags;
};

constexpr UINT16 kZeroFlag = 0x0040;
constexpr UINT16 kInputMax = 8192;

enum : UINT8 { kNone, kKey, kPointer };
enum : UINT8 { kFlagNoPointer = 1, kFlagFinal = 2, kFlagClock = 4 };

UINT8 Input[kInputMax];
UINT16 InputLength;
UINT16 Next;  // next item of Input
UINT8 Flags;
bool Active;
bool Ending;

UINT8 Pending;  // kNone, kKey or kPointer
UINT16 PendingKey;
INT16 PendingX, PendingY;
UINT8 PendingButtons;

bool ResetDone;
bool PointerPresent;
bool FirstSample;
INT16 PointerX, PointerY;
UINT8 PointerButtons;
INT8 CursorLevel = -1;

constexpr UINT8 kClockMax = 32;
UINT32 ResetClock;
UINT32 RequestClock[kClockMax];
UINT8 Requests;

UINT8 Chunk[2560];  // 32 rows of one plane

UINT16 Word(UINT16 at) { return (UINT16)(Input[at] | (Input[at + 1] << 8)); }

UINT16 CreateFile(const char *Name) {
    VL_DosRegs r = {0x3C00, 0, 0, (UINT16)(UINT32)Name, FALSE};
    VL_DosInt21(&r);
    return r.carry ? 0xFFFF : r.ax;
}

bool WriteFile(UINT16 Handle, const void *Data, UINT16 Count) {
    VL_DosRegs r = {0x4000, Handle, Count, (UINT16)(UINT32)Data, FALSE};
    VL_DosInt21(&r);
    return !r.carry && r.ax == Count;
}

void CloseFile(UINT16 Handle) {
    VL_DosRegs r = {0x3E00, Handle, 0, 0, FALSE};
    VL_DosInt21(&r);
}

// The four planes through Read Map Select, read mode 0; the controller's
// registers are read first and put back, so a capture between two drawing
// operations changes nothing.
void Capture(const char *Name) {
    const UINT16 h = CreateFile(Name);
    if (h == 0xFFFF) return;  // the harness reports the missing file
    const UINT8 Mode = VL_VgaGcRead(VL_VGA_GC_MODE);
    const UINT8 Map = VL_VgaGcRead(VL_VGA_GC_READ_MAP);
    VL_VgaGc(VL_VGA_GC_MODE, (UINT8)(Mode & ~0x08u));
    for (UINT8 Plane = 0; Plane < 4; ++Plane) {
        VL_VgaGc(VL_VGA_GC_READ_MAP, Plane);
        for (UINT16 Base = 0; Base < 480u * 80u; Base = (UINT16)(Base + sizeof Chunk)) {
            VL_DosSetFs(VL_DOS_VIDEO_SEGMENT);
            for (UINT16 i = 0; i < sizeof Chunk; ++i) Chunk[i] = VL_DosPeek((UINT16)(Base + i));
            WriteFile(h, Chunk, sizeof Chunk);
        }
    }
    VL_VgaGc(VL_VGA_GC_READ_MAP, Map);
    VL_VgaGc(VL_VGA_GC_MODE, Mode);
    CloseFile(h);
}

bool InGraphicsMode() {
    VL_DosSetFs(VL_DOS_BIOS_DATA_SEGMENT);
    return VL_DosPeek(0x49) == 0x12;
}

void WriteStatus(UINT8 Status) {
    char Text[4];
    UINT8 n = 0;
    if (Status >= 100) Text[n++] = (char)('0' + Status / 100);
    if (Status >= 10) Text[n++] = (char)('0' + Status / 10 % 10);
    Text[n++] = (char)('0' + Status % 10);
    const UINT16 h = CreateFile("VLSTATUS.TXT");
    if (h == 0xFFFF) return;
    WriteFile(h, Text, n);
    CloseFile(h);
}

// Appends "Label Number Value\n" (Number left out when 0) to Text.
UINT16 AppendLine(char *Text, UINT16 At, const char *Label, UINT8 Number, UINT32 Value) {
    while (*Label) Text[At++] = *Label++;
    char Digits[10];
    UINT8 n = 0;
    if (Number != 0) {
        Text[At++] = ' ';
        do {
            Digits[n++] = (char)('0' + Number % 10);
            Number = (UINT8)(Number / 10);
        } while (Number != 0);
        while (n) Text[At++] = Digits[--n];
    }
    Text[At++] = ' ';
    do {
        Digits[n++] = (char)('0' + Value % 10);
        Value /= 10;
    } while (Value != 0);
    while (n) Text[At++] = Digits[--n];
    Text[At++] = '\n';
    return At;
}

void WriteClock() {
    char *Text = reinterpret_cast<char *>(Chunk);
    UINT16 At = AppendLine(Text, 0, "reset", 0, ResetClock);
    for (UINT8 i = 0; i < Requests; ++i) At = AppendLine(Text, At, "request", (UINT8)(i + 1), RequestClock[i]);
    const UINT16 h = CreateFile("CLOCK.TXT");
    if (h == 0xFFFF) return;
    WriteFile(h, Text, At);
    CloseFile(h);
}

// Interrupt 21h AH=35h gives the vector in ES:BX; ES is saved around it.
UINT32 GetVector(UINT8 Number) {
    UINT16 bx, es;
    __asm__ volatile("pushw %%es\n\t"
                     "int $0x21\n\t"
                     "movw %%es, %1\n\t"
                     "popw %%es"
                     : "=b"(bx), "=r"(es)
                     : "a"((UINT16)(0x3500 | Number))
                     : "cc", "memory");
    return ((UINT32)es << 16) | bx;
}

// Interrupt 21h AH=25h takes DS:DX; DS is saved around it.
void SetVector(UINT8 Number, UINT32 Vector) {
    __asm__ volatile("pushw %%ds\n\t"
                     "movw %1, %%ds\n\t"
                     "int $0x21\n\t"
                     "popw %%ds"
                     :
                     : "a"((UINT16)(0x2500 | Number)), "r"((UINT16)(Vector >> 16)), "d"((UINT16)Vector)
                     : "cc", "memory");
}

UINT16 CodeSegment() {
    UINT16 cs;
    __asm__("movw %%cs, %0" : "=r"(cs));
    return cs;
}

void ShotName(UINT16 n, char *Name) {
    const char Pattern[] = "SHOT0000.PLN";
    for (UINT8 i = 0; i < sizeof Pattern; ++i) Name[i] = Pattern[i];
    for (UINT8 i = 7; i >= 4; --i) {
        Name[i] = (char)('0' + n % 10);
        n = (UINT16)(n / 10);
    }
}

// Takes input items until one is pending; screenshots on the way are taken
// now. With the file used up, the program waits for input that will never
// come: the session ends with status 3.
void Request() {
    if ((Flags & kFlagClock) && Requests < kClockMax) RequestClock[Requests++] = VL_DosClockRead();
    while (Pending == kNone) {
        if (Next >= InputLength) VL_DosExit(3);
        const UINT8 Kind = Input[Next];
        if (Kind == 'K' && Next + 3 <= InputLength) {
            PendingKey = (UINT16)(Input[Next + 1] | (Input[Next + 2] << 8));
            Pending = kKey;
            Next = (UINT16)(Next + 3);
        } else if (Kind == 'P' && Next + 6 <= InputLength) {
            PendingX = (INT16)Word((UINT16)(Next + 1));
            PendingY = (INT16)Word((UINT16)(Next + 3));
            PendingButtons = Input[Next + 5];
            Pending = kPointer;
            Next = (UINT16)(Next + 6);
        } else if (Kind == 'S' && Next + 3 <= InputLength) {
            char Name[13];
            ShotName(Word((UINT16)(Next + 1)), Name);
            Capture(Name);
            Next = (UINT16)(Next + 3);
        } else {
            VL_DosExit(5);  // a file the harness did not write
        }
    }
}

// The pending item's kind after asking for input if none is pending. With
// no pointer found at the reset, pointer states are dropped: nothing would
// ever take them.
UINT8 Poll() {
    for (;;) {
        if (ResetDone && !PointerPresent && Pending == kPointer) Pending = kNone;
        if (Pending != kNone) return Pending;
        Request();
    }
}

}  // namespace

extern "C" {

UINT32 VL_DosTestOld06;
UINT32 VL_DosTestOld10;
UINT32 VL_DosTestOld16;
UINT32 VL_DosTestOld33;
void VL_DosTestEntry06(void);
void VL_DosTestEntry10(void);
void VL_DosTestEntry16(void);
void VL_DosTestEntry33(void);

// An invalid opcode: where it is, then the end with status 5.
BOOL VL_DosTestInt06(Frame *f) {
    char Text[] = "invalid opcode at 0000:0000\n";
    static const char kHex[] = "0123456789ABCDEF";
    for (UINT8 i = 0; i < 4; ++i) {
        Text[18 + i] = kHex[(f->cs >> (12 - 4 * i)) & 15];
        Text[23 + i] = kHex[(f->ip >> (12 - 4 * i)) & 15];
    }
    const UINT16 h = CreateFile("FAULT.TXT");
    if (h != 0xFFFF) {
        WriteFile(h, Text, sizeof Text - 1);
        CloseFile(h);
    }
    VL_DosExit(5);
}

// Function 00h (set mode) away from mode 12h: the screen is about to be
// cleared, so it is captured as the final screen first. Always passed on.
BOOL VL_DosTestInt10(Frame *f) {
    if ((f->eax & 0xFF00) == 0 && (Flags & kFlagFinal) && !Ending && InGraphicsMode()) Capture("FINAL.PLN");
    return FALSE;
}

// Functions 00h/10h (read) and 01h/11h (query); the others are passed on.
BOOL VL_DosTestInt16(Frame *f) {
    const UINT8 ah = (UINT8)(f->eax >> 8);
    if (ah == 0x01 || ah == 0x11) {
        if (Poll() == kKey) {
            f->eax = (f->eax & 0xFFFF0000u) | PendingKey;
            f->flags = (UINT16)(f->flags & ~kZeroFlag);
        } else {
            f->flags = (UINT16)(f->flags | kZeroFlag);
        }
        return TRUE;
    }
    if (ah == 0x00 || ah == 0x10) {
        UINT16 Value = 0;
        if (Poll() == kKey) {
            Value = PendingKey;
            Pending = kNone;
        }
        f->eax = (f->eax & 0xFFFF0000u) | Value;
        return TRUE;
    }
    return FALSE;
}

// Functions 0 to 3 as a driver with two buttons; the others are passed on.
BOOL VL_DosTestInt33(Frame *f) {
    const UINT16 ax = (UINT16)f->eax;
    if (ax == 0) {
        if (Flags & kFlagClock) ResetClock = VL_DosClockRead();
        ResetDone = true;
        PointerPresent = !(Flags & kFlagNoPointer);
        FirstSample = PointerPresent;
        CursorLevel = -1;
        f->eax = (f->eax & 0xFFFF0000u) | (PointerPresent ? 0xFFFFu : 0u);
        f->ebx = (f->ebx & 0xFFFF0000u) | (PointerPresent ? 2u : 0u);
        return TRUE;
    }
    if (ax == 1) {
        if (CursorLevel < 0) ++CursorLevel;
        return TRUE;
    }
    if (ax == 2) {
        if (CursorLevel > -127) --CursorLevel;
        return TRUE;
    }
    if (ax == 3) {
        // The sample right after a reset reports where the pointer is and
        // takes nothing, as a driver's first reading does.
        if (FirstSample) {
            FirstSample = false;
        } else if (Pending == kPointer) {
            PointerX = PendingX;
            PointerY = PendingY;
            PointerButtons = PendingButtons;
            Pending = kNone;
        }
        f->ebx = (f->ebx & 0xFFFF0000u) | PointerButtons;
        f->ecx = (f->ecx & 0xFFFF0000u) | (UINT16)PointerX;
        f->edx = (f->edx & 0xFFFF0000u) | (UINT16)PointerY;
        return TRUE;
    }
    return FALSE;
}

void VL_DosSessionStart(void) {
    VL_DosRegs r = {0x3D00, 0, 0, (UINT16)(UINT32) "VLINPUT.BIN", FALSE};
    VL_DosInt21(&r);
    if (r.carry) return;
    const UINT16 h = r.ax;
    r = {0x3F00, h, kInputMax, (UINT16)(UINT32)Input, FALSE};
    VL_DosInt21(&r);
    const UINT16 Got = r.carry ? 0 : r.ax;
    CloseFile(h);
    if (Got < 5 || Got >= kInputMax || Input[0] != 'V' || Input[1] != 'L' || Input[2] != 'I' || Input[3] != '1') {
        WriteStatus(2);  // missing, unreadable or too long for the layer
        VL_DosRegs e = {0x4C02, 0, 0, 0, FALSE};
        VL_DosInt21(&e);
    }
    Flags = Input[4];
    InputLength = Got;
    Next = 5;
    Active = true;
    if (Flags & kFlagClock) VL_DosClockStart();
    const UINT16 cs = CodeSegment();
    VL_DosTestOld06 = GetVector(0x06);
    VL_DosTestOld10 = GetVector(0x10);
    VL_DosTestOld16 = GetVector(0x16);
    VL_DosTestOld33 = GetVector(0x33);
    SetVector(0x06, ((UINT32)cs << 16) | (UINT16)(UINT32)&VL_DosTestEntry06);
    SetVector(0x10, ((UINT32)cs << 16) | (UINT16)(UINT32)&VL_DosTestEntry10);
    SetVector(0x16, ((UINT32)cs << 16) | (UINT16)(UINT32)&VL_DosTestEntry16);
    SetVector(0x33, ((UINT32)cs << 16) | (UINT16)(UINT32)&VL_DosTestEntry33);
}

void VL_DosSessionEnd(UINT8 Status) {
    if (!Active || Ending) return;
    Ending = true;
    if ((Flags & kFlagFinal) && InGraphicsMode()) Capture("FINAL.PLN");
    SetVector(0x06, VL_DosTestOld06);
    SetVector(0x10, VL_DosTestOld10);
    SetVector(0x16, VL_DosTestOld16);
    SetVector(0x33, VL_DosTestOld33);
    if (Flags & kFlagClock) {
        VL_DosClockStop();
        WriteClock();
    }
    WriteStatus(Status);
}

}  // extern "C"
