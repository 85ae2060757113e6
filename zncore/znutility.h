// General utilities: message formatting, identifiers, rounding, case
// conversion, environment references.
#pragma once

#include "zncore/zndefs.h"

extern "C" {
// Formats into one shared 512-byte buffer, overwritten by the next call.
ZN_EXPORT char *znCu_fmtMsg(const char *format, ...) __attribute__((format(printf, 1, 2)));
ZN_EXPORT uint32_t znCu_genUniqueId(void);
ZN_EXPORT int32_t znCu_round(float value);
ZN_EXPORT char *znCu_sToUpper(const char *text);
ZN_EXPORT char *znCu_sToLower(const char *text);
// Expands the first "$(NAME)" of the input into the output: 1, or -1 when
// NAME is not set (the input is then copied).
ZN_EXPORT int znCu_expandEnvString(char *out, const char *in);
}
