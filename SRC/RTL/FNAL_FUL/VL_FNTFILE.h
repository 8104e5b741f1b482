/* VL_FNTFILE.h - where the file font layer opens its files (internal to the
 * layer and the ports). */
#ifndef VL_FNTFILE_H
#define VL_FNTFILE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Maps a font file's name as the layer knows it ("FNT/ASC16", relative to
 * the working directory) to the path to open; the result stays valid until
 * the next call. */
typedef const char *(*VL_FONTFILEPATH)(const char *FileName);

/* Set by a port that finds its fonts elsewhere; null (the default) opens
 * the names as they are. Defined by the file layer alone: a port that links
 * either layer refers to it weakly. */
extern VL_FONTFILEPATH VL_FontFilePath;

#ifdef __cplusplus
}
#endif

#endif /* VL_FNTFILE_H */
