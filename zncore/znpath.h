// Path utilities and the directory walk.
#pragma once

#include "zncore/zndefs.h"

// Both strings belong to the walk and are valid only during the call, so copy them to keep them.
// The return value is ignored and cannot stop the walk.
typedef int32_t (*znDmEnumCallback)(const char *path, const char *name, void *userdata);

extern "C" {
// Here and in znCu_extractFileName, out is required and may be path itself.
ZN_EXPORT char *znCu_extractPath(const char *path, char *out);
ZN_EXPORT char *znCu_extractFileName(const char *path, char *out);
ZN_EXPORT char *znCu_fixDosPath(char *path);
ZN_EXPORT char *znCu_cutFileExt(char *path);
ZN_EXPORT char *znCu_makePath(const char *dir, const char *name, char *out);
ZN_EXPORT char *znCu_fixRelativePath(char *path);

ZN_EXPORT int znDm_changeDir(const char *path);
ZN_EXPORT char *znDm_getCurrentDir(char *out);
ZN_EXPORT char *znDm_extractPath(const char *path, char *out);
ZN_EXPORT char *znDm_makePath(const char *dir, const char *name, char *out);
ZN_EXPORT int znDm_makeDir(const char *path);
ZN_EXPORT char *znDm_getDirName(const char *path, char *out);
// A non-zero recurse descends into subdirectories.
ZN_EXPORT int znDm_enumFiles(const char *dir, const char *pattern, uint32_t recurse,
                             znDmEnumCallback callback, void *userdata);
}
