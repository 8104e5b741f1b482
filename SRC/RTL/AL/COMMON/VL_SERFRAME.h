// VL_SERFRAME.h - the frame layer of the boards' serial event protocol
// (docs/serial-events.md), shared by the firmware (both directions) and the
// board harnesses: CRC-16/CCITT, COBS byte stuffing with a zero byte around
// every frame, and a byte-at-a-time decoder that resynchronises on the next
// zero byte. No heap, no library; the same results where int is 16 bits.
//
// A frame's content is TYPE, SEQ, PAYLOAD, CRC hi, CRC lo; the CRC
// (polynomial 0x1021, start 0xFFFF, nothing reflected or inverted) covers
// TYPE, SEQ and PAYLOAD, so the CRC over the whole content is 0.
#ifndef VL_SERFRAME_H
#define VL_SERFRAME_H

#include "VL_TYPES.h"

// Content bytes kept: TYPE, SEQ and the longest payload (the end report).
#define VL_SERFRAME_KEPT 12
// Longest content (kept bytes and the CRC) and longest encoded frame.
#define VL_SERFRAME_CONTENT (VL_SERFRAME_KEPT + 2)
#define VL_SERFRAME_WIRE (VL_SERFRAME_CONTENT + 3)

// What a byte fed to the decoder completed.
#define VL_SERFRAME_NONE 0       // nothing (yet)
#define VL_SERFRAME_GOOD 1       // an intact frame: Kept[0] type, Kept[1] seq, Kept[2..] payload
#define VL_SERFRAME_MALFORMED 2  // bad stuffing, too short or too long, or bytes after a whole frame
#define VL_SERFRAME_BADCRC 3     // the right length, the wrong CRC
#define VL_SERFRAME_BADTYPE 4    // a type the reader does not know

// Payload length of a frame type, or -1 for an unknown type.
typedef INT8 (*VL_SERFRAME_LENGTH)(UINT8 Type);

typedef struct {
    UINT8 Kept[VL_SERFRAME_KEPT];
    UINT8 Length;  // content bytes decoded so far, CRC included
    UINT8 Left;    // data bytes left in the current stuffing group; 0: a group code is next
    UINT8 Want;    // content length fixed by the type; 0 before the type is in
    UINT8 State;   // internal
    UINT16 Crc;
} VL_SERFRAME;

VL_BEGIN_DECLS

// One byte into the CRC-16/CCITT register (computed, no table in RAM or flash).
UINT16 VL_SerframeCrc(UINT16 Crc, UINT8 Byte);

// Encodes one frame into Out (at most VL_SERFRAME_WIRE bytes): 0, the
// stuffed content, 0. Payload may be null when PayloadLength is 0, which
// is at most VL_SERFRAME_KEPT - 2. Returns the bytes written.
UINT8 VL_SerframeEncode(UINT8 Type, UINT8 Seq, const UINT8 *Payload, UINT8 PayloadLength, UINT8 *Out);

// Back to waiting for a frame start.
void VL_SerframeReset(VL_SERFRAME *Decoder);

// Feeds one received byte. A frame is judged as soon as its last content
// byte is in (the closing zero byte may be lost); anything wrong is
// reported once per frame and the rest up to the next zero byte ignored.
// Length gives the payload length of each type the reader knows.
UINT8 VL_SerframeFeed(VL_SERFRAME *Decoder, UINT8 Byte, VL_SERFRAME_LENGTH Length);

VL_END_DECLS

#endif  // VL_SERFRAME_H
