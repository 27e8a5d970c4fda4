/* The calling interface of decoder and data-processor plug-ins of Corvana64.
 *
 * A plug-in is a shared library (.so) that exports some of the eight functions below with C
 * linkage and default visibility; the program finds each by its exact name.
 *
 * Texts: 8-bit (UTF-8) bytes followed in memory by a NUL byte; the length argument says how many
 * bytes the plug-in is to take. The decode call counts the NUL, processor calls do not.
 *
 * Output buffers: the program sets *outBuf to NULL and *outLen to 0 before a call. A plug-in that
 * returns data allocates the buffer with malloc (or calloc/realloc) of the process's C library and
 * stores its address and byte count; the program copies at most that many bytes, never more than
 * the allocation holds, and releases the buffer with free, also when the count is 0 or less.
 * A plug-in must therefore not link an allocator of its own.
 *
 * The description text of GetDataProcessorDescription belongs to the plug-in and is never freed.
 *
 * Host call: the program exports CorvanaMainProgress, with which a plug-in reports progress while
 * one of its calls runs (a long decode of a marked area, a file run). The position goes to the
 * progress bar of the wait window when that shows one, in the bar's range (the number of lines
 * of the run); the main window repaints at most once a second. Called on the thread that called
 * the plug-in, it takes effect at once; from another thread it is queued for that thread. Look
 * it up with dlsym(RTLD_DEFAULT, "CorvanaMainProgress"), so that a plug-in also loads in a
 * program without it.
 */
#ifndef CORVANA_PLUGIN_H
#define CORVANA_PLUGIN_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* One byte: 0 false, any other value true. Read as a byte, never as a C++ bool. */
typedef uint8_t cp_bool;

#if defined(__GNUC__)
#define CORVANA_PLUGIN_EXPORT __attribute__((visibility("default")))
#else
#define CORVANA_PLUGIN_EXPORT
#endif

typedef int32_t (*StartDataProcessorMsg_t)(const char *data, const char *param, int32_t dataLen, int32_t paramLen,
                                           char **outBuf, int32_t *outLen);
typedef int32_t (*StartDataProcessorFile_t)(const char *inPath, const char *outFolder, int32_t pathLen,
                                            int32_t folderLen, char **outBuf, int32_t *outLen);
typedef cp_bool (*GetDecoderMessages_t)(char **outBuf, int32_t *outLen);
typedef int32_t (*GetDataProcessorID_t)(void);
typedef const char *(*GetDataProcessorDescription_t)(void);
typedef cp_bool (*SetupDataProcessorDialog_t)(cp_bool show, int32_t value);
typedef int32_t (*GetDataProcessorDialogHandle_t)(void);
typedef int32_t (*InitDataProcessorDialog_t)(const char *text, int32_t len);

typedef void (*CorvanaMainProgress_t)(int32_t position);

/* Declarations for plug-in sources; the program resolves the names at run time instead. */
#ifndef CORVANA_PLUGIN_HOST
CORVANA_PLUGIN_EXPORT int32_t StartDataProcessorMsg(const char *data, const char *param, int32_t dataLen,
                                                    int32_t paramLen, char **outBuf, int32_t *outLen);
CORVANA_PLUGIN_EXPORT int32_t StartDataProcessorFile(const char *inPath, const char *outFolder, int32_t pathLen,
                                                     int32_t folderLen, char **outBuf, int32_t *outLen);
CORVANA_PLUGIN_EXPORT cp_bool GetDecoderMessages(char **outBuf, int32_t *outLen);
CORVANA_PLUGIN_EXPORT int32_t GetDataProcessorID(void);
CORVANA_PLUGIN_EXPORT const char *GetDataProcessorDescription(void);
CORVANA_PLUGIN_EXPORT cp_bool SetupDataProcessorDialog(cp_bool show, int32_t value);
CORVANA_PLUGIN_EXPORT int32_t GetDataProcessorDialogHandle(void);
CORVANA_PLUGIN_EXPORT int32_t InitDataProcessorDialog(const char *text, int32_t len);
#endif

#ifdef __cplusplus
}
#endif

#endif /* CORVANA_PLUGIN_H */
