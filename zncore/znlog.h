// The log (standard output plus the log file) and assertions.
#pragma once

#include "zncore/zndefs.h"

extern "C" {
ZN_EXPORT void znLc_log(const char *format, ...) __attribute__((format(printf, 1, 2)));
ZN_EXPORT int znLc_openLogFile(const char *path);
ZN_EXPORT void znLc_closeLogFile(void);
ZN_EXPORT int znLc_isLogFileOpen(void);
// Logs "zn_assert: <message>" when the condition is 0; does not stop.
ZN_EXPORT void zn_assert(int condition, const char *message);
// The stopping half of an assertion: writes the message to standard error
// and aborts.
[[noreturn]] ZN_EXPORT void zn_abort(const char *message);
}

// An assertion pair: logs through zn_assert, then stops the program.
#define ZN_ASSERT(cond, message)                                                                   \
  do {                                                                                             \
    if (__builtin_expect(!(cond), 0)) {                                                            \
      const char *zn_msg_ = (message);                                                             \
      zn_assert(0, zn_msg_);                                                                       \
      zn_abort(zn_msg_);                                                                           \
    }                                                                                              \
  } while (0)

// A debug line: two log calls, "ZN_DEBUG: " then the message.
#define ZN_DEBUG(...)                                                                              \
  do {                                                                                             \
    znLc_log("ZN_DEBUG: ");                                                                        \
    znLc_log(__VA_ARGS__);                                                                         \
  } while (0)
