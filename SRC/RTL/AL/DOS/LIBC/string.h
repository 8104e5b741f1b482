/* string.h - the memory and string helpers of the DOS port's freestanding
 * programs, and those the compiler calls on its own. */
#ifndef VL_DOS_STRING_H
#define VL_DOS_STRING_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

void *memset(void *Dest, int Value, size_t Count);
void *memcpy(void *Dest, const void *Src, size_t Count);
void *memmove(void *Dest, const void *Src, size_t Count);
int memcmp(const void *a, const void *b, size_t Count);
size_t strlen(const char *s);

#ifdef __cplusplus
}
#endif

#endif /* VL_DOS_STRING_H */
