// vgacheck.cpp - VGACHECK.COM: the DOS port's display and input layers on
// real VGA registers and the real BIOS keyboard, checked from inside DOSBox.
// Ends with status 0 when every check holds, else with the number of the
// first check that failed (each check below has its own, from 11 up, clear
// of the harness's own statuses).
//
// Pixels are read back through Read Map Select, plane by plane, so what is
// checked is video memory itself, not what the port meant to write.
#include "VL.h"
#include "VL_DOSBIOS.h"

extern "C" UINT32 VL_DosTestOld16;
extern "C" UINT32 VL_DosTestOld33;

namespace {

UINT8 Failed = 0;

void Check(bool ok, UINT8 Number) {
    if (!ok && Failed == 0) Failed = Number;
}

UINT8 ReadPixel(INT16 x, INT16 y) {
    const UINT16 Offset = (UINT16)((UINT16)y * 80u + ((UINT16)x >> 3));
    const UINT8 Bit = (UINT8)(0x80u >> (x & 7));
    UINT8 v = 0;
    VL_DosSetFs(VL_DOS_VIDEO_SEGMENT);
    for (UINT8 p = 0; p < 4; ++p) {
        VL_VgaGc(VL_VGA_GC_READ_MAP, p);
        if (VL_DosPeek(Offset) & Bit) v = (UINT8)(v | (1u << p));
    }
    VL_VgaGc(VL_VGA_GC_READ_MAP, 0);
    return v;
}

// The resting state every operation must leave: write mode 0, Bit Mask FFh,
// all four planes enabled for writing.
void CheckRest(UINT8 Number) {
    Check((VL_VgaGcRead(VL_VGA_GC_MODE) & 0x03) == 0, Number);
    Check(VL_VgaGcRead(VL_VGA_GC_BIT_MASK) == 0xFF, Number);
    Check((VL_VgaSeqRead(VL_VGA_SEQ_MAP_MASK) & 0x0F) == 0x0F, Number);
}

// Every byte of all four planes outside the logical 320x240 quarter is 0.
bool OutsideUntouched() {
    VL_DosSetFs(VL_DOS_VIDEO_SEGMENT);
    bool Clean = true;
    for (UINT8 p = 0; p < 4; ++p) {
        VL_VgaGc(VL_VGA_GC_READ_MAP, p);
        for (UINT16 Row = 0; Row < 480; ++Row) {
            for (UINT16 Col = Row < 240 ? 40 : 0; Col < 80; ++Col) {
                if (VL_DosPeek((UINT16)(Row * 80u + Col)) != 0) Clean = false;
            }
        }
    }
    VL_VgaGc(VL_VGA_GC_READ_MAP, 0);
    return Clean;
}

UINT32 GetVector(UINT8 Number) {
    UINT16 bx, es;
    __asm__ volatile("pushw %%es\n\tint $0x21\n\tmovw %%es, %1\n\tpopw %%es"
                     : "=b"(bx), "=r"(es)
                     : "a"((UINT16)(0x3500 | Number))
                     : "cc", "memory");
    return ((UINT32)es << 16) | bx;
}

void SetVector(UINT8 Number, UINT32 Vector) {
    __asm__ volatile("pushw %%ds\n\tmovw %1, %%ds\n\tint $0x21\n\tpopw %%ds"
                     :
                     : "a"((UINT16)(0x2500 | Number)), "r"((UINT16)(Vector >> 16)), "d"((UINT16)Vector)
                     : "cc", "memory");
}

// Puts a keystroke into the BIOS type-ahead buffer (interrupt 16h AH=05h).
bool StoreKey(UINT16 Value) {
    VL_DosRegs r = {0x0500, 0, Value, 0, FALSE};
    VL_DosInt16(&r);
    return (r.ax & 0xFF) == 0;
}

const UINT8 kIret[1] = {0xCF};
// A BIOS without the wait service: STC, RETF 2 (carry set, flags dropped).
const UINT8 kNoService[4] = {0xF9, 0xCA, 0x02, 0x00};

UINT16 Ticks() {
    VL_DosSetFs(VL_DOS_BIOS_DATA_SEGMENT);
    return VL_DosPeekWord(0x6C);
}

// BIOS timer ticks (about 55 ms each) that pass during one wait.
UINT16 TicksOfWait(UINT16 Milliseconds) {
    const UINT16 Start = Ticks();
    VL_WaitMilliseconds(Milliseconds);
    return (UINT16)(Ticks() - Start);
}

// Interrupt 21h file calls on a name in DS. Results: handle or 0xFFFF, bytes.
UINT16 DosFile(UINT16 ax, const char *Name) {
    VL_DosRegs r = {ax, 0, 0, (UINT16)(UINT32)Name, FALSE};
    VL_DosInt21(&r);
    return r.carry ? 0xFFFF : r.ax;
}

UINT16 DosIo(UINT16 ax, UINT16 Handle, void *Buffer, UINT16 Count) {
    VL_DosRegs r = {ax, Handle, Count, (UINT16)(UINT32)Buffer, FALSE};
    VL_DosInt21(&r);
    return r.carry ? 0 : r.ax;
}

void DosClose(UINT16 Handle) {
    VL_DosRegs r = {0x3E00, Handle, 0, 0, FALSE};
    VL_DosInt21(&r);
}

bool AllZero(const UINT8 *p, UINT8 From, UINT8 To) {
    for (UINT8 i = From; i < To; ++i) {
        if (p[i] != 0) return false;
    }
    return true;
}

}  // namespace

int main(void) {
    // 11-19: the display.
    Check(VL_InitGraphEnv() == TRUE, 11);
    Check(VL_XCoordMax == 319 && VL_YCoordMax == 239 && VL_ClipRegionX2 == 319 && VL_ClipRegionY2 == 239, 11);
    CheckRest(12);
    VL_Lock();
    VL_FillBackground(9);
    CheckRest(13);
    Check(ReadPixel(0, 0) == 9 && ReadPixel(319, 239) == 9 && ReadPixel(160, 120) == 9, 13);

    // Two neighbours in one byte keep their own colours; the byte's other
    // six pixels keep the background.
    VL_PutPixel(8, 10, 4);
    CheckRest(14);
    VL_PutPixel(9, 10, 2);
    CheckRest(14);
    Check(ReadPixel(8, 10) == 4 && ReadPixel(9, 10) == 2 && ReadPixel(10, 10) == 9 && ReadPixel(15, 10) == 9, 14);

    // A colour above 15 draws its low four bits, in every operation.
    static const VL_FONTBUFBYTE Glyph[2] = {0xA5, 0xFF};
    VL_PutPixel(20, 20, 0x1E);
    CheckRest(15);
    VL_PutHorizontalLine(20, 21, 5, 0xF3);
    CheckRest(15);
    VL_PutVerticalLine(30, 20, 5, 0x2C);
    CheckRest(15);
    VL_PutFilledRectangle(40, 20, 12, 3, 0x85);
    CheckRest(15);
    VL_PutLine(60, 20, 70, 25, 0x4A);
    CheckRest(15);
    VL_PutGlyph(80, 20, Glyph, 2, 8, 2, 0x3D);
    CheckRest(15);
    Check(ReadPixel(20, 20) == 14 && ReadPixel(24, 21) == 3 && ReadPixel(30, 24) == 12 && ReadPixel(51, 22) == 5 &&
              ReadPixel(70, 25) == 10 && ReadPixel(80, 20) == 13 && ReadPixel(81, 20) == 9 && ReadPixel(87, 21) == 13,
          15);

    // Runs, lines and glyphs that reach past the logical screen on every side
    // stop at its edge: the other three quarters of the VGA screen stay 0.
    VL_PutHorizontalLine(300, 100, 200, 1);
    VL_PutHorizontalLine(-50, 239, 1000, 2);
    VL_PutVerticalLine(319, 200, 300, 3);
    VL_PutFilledRectangle(310, 230, 100, 100, 4);
    VL_PutLine(0, 0, 639, 479, 5);
    VL_PutLine(319, 0, 319, 32767, 6);
    VL_PutGlyph(316, 236, Glyph, 2, 16, 1, 7);
    VL_PutGlyph(312, 238, Glyph, 2, 8, 2, 8);
    CheckRest(16);
    Check(ReadPixel(318, 100) == 1 && ReadPixel(0, 239) == 2 && ReadPixel(319, 237) == 6 && ReadPixel(319, 239) == 8, 16);
    Check(OutsideUntouched(), 17);

    // The clip test is inclusive on all four edges.
    VL_ClipRegionX1 = 100;
    VL_ClipRegionY1 = 100;
    VL_ClipRegionX2 = 109;
    VL_ClipRegionY2 = 109;
    VL_PutHorizontalLine(90, 100, 30, 15);
    VL_PutVerticalLine(100, 90, 30, 15);
    CheckRest(18);
    Check(ReadPixel(99, 100) != 15 && ReadPixel(100, 100) == 15 && ReadPixel(109, 100) == 15 &&
              ReadPixel(110, 100) != 15 && ReadPixel(100, 99) != 15 && ReadPixel(100, 109) == 15 &&
              ReadPixel(100, 110) != 15,
          18);
    VL_ClipRegionX1 = 0;
    VL_ClipRegionY1 = 0;
    VL_ClipRegionX2 = 319;
    VL_ClipRegionY2 = 239;
    VL_Unlock();

    // 20: without a mouse driver (the vector at an IRET, as a PC leaves
    // it) there is no pointing device.
    const UINT32 Mouse = GetVector(0x33);
    UINT16 cs;
    __asm__("movw %%cs, %0" : "=r"(cs));
    SetVector(0x33, ((UINT32)cs << 16) | (UINT16)(UINT32)kIret);
    Check(VL_InitPointingDevice() == FALSE, 20);
    SetVector(0x33, Mouse);

    // 30-36: the real BIOS keyboard, the session layer's keyboard set aside.
    const UINT32 Keyboard = GetVector(0x16);
    if (VL_DosTestOld16 != 0) SetVector(0x16, VL_DosTestOld16);
    UINT8 Ascii = 0xEE;
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_NONE && Ascii == 0xEE, 30);  // empty: untouched
    Check(StoreKey(0x320D) && StoreKey(0x5200) && StoreKey(0x0000) && StoreKey(0x2D78), 31);
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_ENTER && Ascii == 0x0D, 32);  // Ctrl+M
    Ascii = 0xEE;
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_NONE && Ascii == 0, 33);  // Insert: taken, nothing
    Ascii = 0xEE;
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_NONE && Ascii == 0, 34);  // value 0: waiting, taken
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_NONE && Ascii == 'x', 35);
    Ascii = 0xEE;
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_NONE && Ascii == 0xEE, 36);  // all four consumed
    SetVector(0x16, Keyboard);

    // 40-41: the millisecond wait lets at least that much emulated time pass,
    // through the BIOS service and, where it is missing, by the tick count.
    Check(TicksOfWait(330) >= 5, 40);
    const UINT32 Wait = GetVector(0x15);
    SetVector(0x15, ((UINT32)cs << 16) | (UINT16)(UINT32)kNoService);
    // 330 ms are 6.006 ticks: the tick count rounds up to 7.
    Check(TicksOfWait(330) >= 7, 41);
    SetVector(0x15, Wait);

    // 50-51: DOSBox's own mouse driver: present, and a position right of
    // 319 and below 239 comes through unchanged.
    const UINT32 Layer = GetVector(0x33);
    if (VL_DosTestOld33 != 0) SetVector(0x33, VL_DosTestOld33);
    Check(VL_InitPointingDevice() == TRUE, 50);
    VL_DosRegs m = {0x0004, 0, 600, 450, FALSE};
    VL_DosInt33(&m);
    INT16 px = 0, py = 0;
    UINT8 Status = 0xEE;
    VL_GetPointingDeviceStatus(&px, &py, &Status);
    Check(px == 600 && py == 450 && Status == VL_PDS_BUTTONUP, 51);
    SetVector(0x33, Layer);

    // 52-54: the session layer's pointer states (tests/boards/dos/vgacheck.vls),
    // one taken per keyboard poll: the right button alone is no press, the
    // left one with it is, and positions off the screen pass unchanged.
    Check(VL_InitPointingDevice() == TRUE, 52);
    VL_GetPointingDeviceStatus(&px, &py, &Status);
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_NONE, 52);
    VL_GetPointingDeviceStatus(&px, &py, &Status);
    Check(px == 400 && py == 300 && Status == VL_PDS_BUTTONUP, 52);
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_NONE, 53);
    VL_GetPointingDeviceStatus(&px, &py, &Status);
    Check(px == 400 && py == 300 && Status == VL_PDS_BUTTONDOWN, 53);
    Check(VL_GetVirtualKeyCode(&Ascii) == VL_VK_NONE, 54);
    VL_GetPointingDeviceStatus(&px, &py, &Status);
    Check(px == -3 && py == 479 && Status == VL_PDS_BUTTONDOWN, 54);

    // 60-62: the file font layer through DOS, in the scratch copy of FNT\ the
    // harness made. A whole glyph is the file's bytes at code x 16 and
    // nothing more; a file cut short leaves the rest of the glyph zero; a
    // missing file gives no glyph at all.
    UINT8 Buf[32];
    UINT8 Want[16];
    const UINT16 f = DosFile(0x3D00, "FNT\\ASC16");
    VL_DosRegs sk = {0x4200, f, 0, 0x41 * 16, FALSE};
    VL_DosInt21(&sk);
    Check(f != 0xFFFF && DosIo(0x3F00, f, Want, 16) == 16, 60);
    DosClose(f);
    Check(VL_ReadCharFont(0x41, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, Buf, 32) == 16 && AllZero(Buf, 16, 32), 60);
    bool Same = true;
    for (UINT8 i = 0; i < 16; ++i) Same = Same && Buf[i] == Want[i];
    Check(Same && !AllZero(Want, 0, 16), 60);

    UINT8 Ink[400];
    for (UINT16 i = 0; i < sizeof Ink; ++i) Ink[i] = 0xFF;
    const UINT16 c = DosFile(0x3C00, "FNT\\ASC12");  // created anew: 400 bytes
    Check(c != 0xFFFF && DosIo(0x4000, c, Ink, sizeof Ink) == sizeof Ink, 61);
    DosClose(c);
    // "A" is at 396: four bytes of the file, eight missing.
    Check(VL_ReadCharFont(0x41, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, Buf, 32) == 12 && Buf[0] == 0xFF &&
              Buf[3] == 0xFF && AllZero(Buf, 4, 32),
          61);

    DosFile(0x4100, "FNT\\HZK16");
    Buf[0] = 0xEE;
    Check(VL_ReadFECharFont(0xB0, 0xA1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_16, Buf, 32) == 0 && AllZero(Buf, 0, 32),
          62);
    Check(VL_ReadFECharFont(0xB0, 0xA1, VL_FONTNAME_DEFAULT, VL_FONTSIZE_12, Buf, 32) == 24, 62);

    VL_EndGraphEnv();
    return Failed;
}
