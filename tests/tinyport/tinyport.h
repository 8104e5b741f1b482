/* tinyport.h - what the tiny port shows its program. */
#ifndef TINYPORT_H
#define TINYPORT_H

#define TINY_WIDTH 64
#define TINY_HEIGHT 32

/* 1 for ink, 0 for paper, -1 outside the display. */
int TinyPixel(int x, int y);
/* Queue one keystroke (character code, scan code) for the keyboard layer. */
void TinyPushKey(unsigned char CharCode, unsigned char ScanCode);

#endif
