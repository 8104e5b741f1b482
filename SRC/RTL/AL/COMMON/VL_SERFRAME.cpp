// VL_SERFRAME.cpp - CRC, COBS stuffing and the frame decoder of the serial
// event protocol.
#include "VL_SERFRAME.h"

namespace {

// Decoder states.
enum : UINT8 {
    kIdle,     // nothing since the last zero byte
    kCollect,  // inside a frame
    kJudged,   // the frame was taken: only its closing zero byte belongs here
    kSkip,     // the frame was reported bad: ignored up to the next zero byte
};

UINT8 Fail(VL_SERFRAME *d, UINT8 why) {
    d->State = kSkip;
    return why;
}

// One content byte; judges the frame when it is whole.
UINT8 Content(VL_SERFRAME *d, UINT8 byte, VL_SERFRAME_LENGTH length) {
    if (d->Length == 0) {
        const INT8 n = length(byte);
        if (n < 0 || n > VL_SERFRAME_KEPT - 2) return Fail(d, VL_SERFRAME_BADTYPE);
        d->Want = static_cast<UINT8>(n + 4);
    }
    if (d->Length >= d->Want) return Fail(d, VL_SERFRAME_MALFORMED);
    if (d->Length < VL_SERFRAME_KEPT) d->Kept[d->Length] = byte;
    d->Length = static_cast<UINT8>(d->Length + 1);
    d->Crc = VL_SerframeCrc(d->Crc, byte);
    return VL_SERFRAME_NONE;
}

}  // namespace

extern "C" {

UINT16 VL_SerframeCrc(UINT16 Crc, UINT8 Byte) {
    // Bit by bit, most significant first: the smallest code, and no table
    // (the main line decodes, so speed is not pressing).
    Crc = static_cast<UINT16>(Crc ^ (static_cast<UINT16>(Byte) << 8));
    for (UINT8 i = 0; i < 8; ++i) {
        Crc = (Crc & 0x8000u) != 0 ? static_cast<UINT16>((Crc << 1) ^ 0x1021u) : static_cast<UINT16>(Crc << 1);
    }
    return Crc;
}

UINT8 VL_SerframeEncode(UINT8 Type, UINT8 Seq, const UINT8 *Payload, UINT8 PayloadLength, UINT8 *Out) {
    // The content goes to Out + 2 and is stuffed in place from its end: each
    // zero byte becomes the code of the group after it (1 + the length of
    // that group), and Out[1] the first group's code.
    UINT8 *content = Out + 2;
    content[0] = Type;
    content[1] = Seq;
    for (UINT8 i = 0; i < PayloadLength; ++i) content[2 + i] = Payload[i];
    UINT8 n = static_cast<UINT8>(PayloadLength + 2);
    UINT16 crc = 0xFFFF;
    for (UINT8 i = 0; i < n; ++i) crc = VL_SerframeCrc(crc, content[i]);
    content[n++] = static_cast<UINT8>(crc >> 8);
    content[n++] = static_cast<UINT8>(crc & 0xFF);
    UINT8 code = 1;
    for (UINT8 i = n; i-- > 0;) {
        if (content[i] == 0) {
            content[i] = code;
            code = 1;
        } else {
            ++code;
        }
    }
    Out[0] = 0;
    Out[1] = code;
    Out[n + 2] = 0;
    return static_cast<UINT8>(n + 3);
}

void VL_SerframeReset(VL_SERFRAME *Decoder) {
    Decoder->Length = 0;
    Decoder->Left = 0;
    Decoder->Want = 0;
    Decoder->State = kIdle;
    Decoder->Crc = 0xFFFF;
}

UINT8 VL_SerframeFeed(VL_SERFRAME *Decoder, UINT8 Byte, VL_SERFRAME_LENGTH Length) {
    VL_SERFRAME *d = Decoder;
    if (Byte == 0) {
        // A frame boundary: whatever was open is whole now or never.
        const bool open = d->State == kCollect;
        VL_SerframeReset(d);
        return open ? VL_SERFRAME_MALFORMED : VL_SERFRAME_NONE;
    }
    if (d->State == kSkip) return VL_SERFRAME_NONE;
    if (d->State == kJudged) return Fail(d, VL_SERFRAME_MALFORMED);
    UINT8 r = VL_SERFRAME_NONE;
    if (d->Left == 0) {
        // A group code; a group before it ended in a zero byte.
        if (d->State == kCollect) {
            r = Content(d, 0, Length);
            if (r != VL_SERFRAME_NONE) return r;
        }
        d->State = kCollect;
        d->Left = static_cast<UINT8>(Byte - 1);
    } else {
        d->Left = static_cast<UINT8>(d->Left - 1);
        r = Content(d, Byte, Length);
    }
    if (r != VL_SERFRAME_NONE) return r;
    // The type fixes the length, so the frame is whole at the end of the
    // group that brings its last byte, closing zero or not.
    if (d->Left == 0 && d->Want != 0 && d->Length == d->Want) {
        if (d->Crc != 0) return Fail(d, VL_SERFRAME_BADCRC);
        d->State = kJudged;
        return VL_SERFRAME_GOOD;
    }
    return VL_SERFRAME_NONE;
}

}  // extern "C"
