/* VL_NOINL.h - the attribute that keeps one of the toolkit's private
 * functions out of line (a compiler without it inlines as it likes). */
#ifndef VL_NOINL_H
#define VL_NOINL_H

/* Keeps a function out of line where inlining costs code: a create function
 * a program may call several times (each call would carry its own copy of
 * every field store), a helper that would be copied into each of its
 * callers, or a body whose locals would crowd its caller's registers. */
#if defined(__GNUC__)
#define VL_NOINLINE __attribute__((noinline))
#else
#define VL_NOINLINE
#endif

#endif /* VL_NOINL_H */
