/* stdio.h - the DOS port's few file functions, over DOS handles
 * (interrupt 21h): what the file font layer reads its glyphs with. Only
 * reading is offered. */
#ifndef VL_DOS_STDIO_H
#define VL_DOS_STDIO_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VL_DosFile FILE;

#define SEEK_SET 0
#define SEEK_CUR 1
#define SEEK_END 2

/* Opens an existing file for reading (any mode is taken as "rb"); NULL when
 * DOS cannot open it or all handles of the port are in use. */
FILE *fopen(const char *Name, const char *Mode);
/* Moves the file position; 0 on success, -1 otherwise. */
int fseek(FILE *File, long Offset, int Whence);
/* Reads up to Size * Count bytes; the number of whole items read. */
size_t fread(void *Buffer, size_t Size, size_t Count, FILE *File);
/* Closes the file; 0 on success. */
int fclose(FILE *File);

#ifdef __cplusplus
}
#endif

#endif /* VL_DOS_STDIO_H */
