// Basic definitions shared by every Zenthra library.
#pragma once

#include <cstddef>
#include <cstdint>

#define ZN_EXPORT __attribute__((visibility("default")))
// Inline forms in headers: each library that uses one keeps its own copy,
// never exported, whatever the caller's default visibility.
#define ZN_HIDDEN __attribute__((visibility("hidden")))
#define ZN_INLINE inline ZN_HIDDEN

#ifdef __APPLE__
#define ZN_DYLIB_SUFFIX ".dylib"
#else
#define ZN_DYLIB_SUFFIX ".so"
#endif

// Engine constants.
#define ZN_APPLICATION_NAME "zenthra"
#define ZN_ENGINE_VERSION "1.0.20"
