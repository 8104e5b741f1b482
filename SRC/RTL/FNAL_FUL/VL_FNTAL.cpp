/* VL_FNTAL.cpp - the font layer that reads complete font files.
 *
 * Each glyph read opens its file, seeks, reads one glyph and closes the file
 * again; nothing is cached, so a file replaced while the program runs is seen
 * by the next read. The seek and read results are not checked: a short file
 * leaves the missing bytes zero. Only a regular file is read: a FIFO, device
 * or directory in a font file's place reads as a missing file, never
 * blocking the program. A port may open the files elsewhere
 * (VL_FontFilePath). The metrics are in VL_FNTMET.cpp. */
#include "VL_FNTAL.h"
#include "VL_FNTFILE.h"
#include "VL_FNTREQ.h"

#include <stdio.h>
#include <string.h>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#define VL_FNTAL_POSIX 1
#endif

/* The directory of the four files, relative to the working directory; a
 * build may set another one (with its path separator). */
#ifndef VL_FONT_DIR
#define VL_FONT_DIR "FNT/"
#endif

static const char FontFileASC12[] = VL_FONT_DIR "ASC12";
static const char FontFileASC16[] = VL_FONT_DIR "ASC16";
static const char FontFileHZK12[] = VL_FONT_DIR "HZK12";
static const char FontFileHZK16[] = VL_FONT_DIR "HZK16";

/* Opens a font file for reading, or NULL. Where the system has POSIX files
 * the open does not wait (a FIFO without a writer would block it forever)
 * and anything but a regular file is refused. */
static FILE *OpenFontFile(const char *FileName) {
#ifdef VL_FNTAL_POSIX
    const int fd = open(FileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return NULL;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return NULL;
    }
    FILE *fp = fdopen(fd, "rb");
    if (fp == NULL) close(fd);
    return fp;
#else
    return fopen(FileName, "rb");
#endif
}

/* One open/seek/read/close of Size bytes at Offset into FontBuf; 0 if the
 * file cannot be opened, else Size. */
static VL_FONTBUFSIZE ReadGlyph(const char *FileName, UINT32 Offset, VL_FONTBUFBYTE *FontBuf,
                                VL_FONTBUFSIZE Size) {
    FILE *fp = OpenFontFile(VL_FontFilePath != 0 ? VL_FontFilePath(FileName) : FileName);
    if (fp == NULL) return 0;
    (void)fseek(fp, (long)Offset, SEEK_SET);
    /* Bytes, not one block: a short file then still delivers the bytes it
     * has, and the rest of the glyph stays zero. */
    (void)fread(FontBuf, 1, Size, fp);
    fclose(fp);
    return Size;
}

extern "C" {

VL_FONTFILEPATH VL_FontFilePath = 0;

VL_FONTBUFSIZE VL_ReadCharFont(UINT8 CharCode, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                               VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize) {
    if (FontBuf == NULL) return 0;
    memset(FontBuf, 0, FontBufSize);
    const VL_FONTBUFSIZE Size = VL_CharGlyphSize(CharCode, FontName, FontSize, FontBufSize);
    if (Size == 12) return ReadGlyph(FontFileASC12, (UINT32)(CharCode - 32) * 12, FontBuf, 12);
    if (Size == 16) return ReadGlyph(FontFileASC16, (UINT32)CharCode * 16, FontBuf, 16);
    return 0;
}

VL_FONTBUFSIZE VL_ReadFECharFont(UINT8 Byte1, UINT8 Byte2, VL_FONTNAME FontName, VL_FONTSIZE FontSize,
                                 VL_FONTBUFBYTE *FontBuf, VL_FONTBUFSIZE FontBufSize) {
    if (FontBuf == NULL) return 0;
    memset(FontBuf, 0, FontBufSize);
    UINT16 Index = 0;
    const VL_FONTBUFSIZE Size = VL_FECharGlyphSize(Byte1, Byte2, FontName, FontSize, FontBufSize, &Index);
    if (Size == 24) return ReadGlyph(FontFileHZK12, (UINT32)Index * 24, FontBuf, 24);
    if (Size == 32) return ReadGlyph(FontFileHZK16, (UINT32)Index * 32, FontBuf, 32);
    return 0;
}

}  /* extern "C" */
