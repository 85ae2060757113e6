// Event type codes, modifier bits and mouse button bits.
#pragma once

#include <cstdint>

inline constexpr int32_t ZN_EVENT_NONE = 0;
inline constexpr int32_t ZN_EVENT_MOUSE_MOVED = 1;
inline constexpr int32_t ZN_EVENT_MOUSE_ENTERED = 2;
inline constexpr int32_t ZN_EVENT_MOUSE_LEFT = 3;
inline constexpr int32_t ZN_EVENT_MOUSE_DRAGGED = 4;
inline constexpr int32_t ZN_EVENT_MOUSE_PRESSED = 5;
inline constexpr int32_t ZN_EVENT_MOUSE_RELEASED = 6;
inline constexpr int32_t ZN_EVENT_MOUSE_CLICKED = 7;
// 8 is not used.
inline constexpr int32_t ZN_EVENT_KEY_PRESS = 9;
inline constexpr int32_t ZN_EVENT_KEY_RELEASE = 10;
inline constexpr int32_t ZN_EVENT_MOVE = 11;
inline constexpr int32_t ZN_EVENT_RESIZE = 12;
inline constexpr int32_t ZN_EVENT_FOCUS_IN = 13;
inline constexpr int32_t ZN_EVENT_FOCUS_OUT = 14;
inline constexpr int32_t ZN_EVENT_SHOW = 15;
inline constexpr int32_t ZN_EVENT_HIDE = 16;
// Sent to the target of a button press before the press itself.
inline constexpr int32_t ZN_EVENT_ACTIVATE = 17;
inline constexpr int32_t ZN_EVENT_DEACTIVATE = 18;
inline constexpr int32_t ZN_EVENT_ACCELERATE = 19;

// The three modifier keys.
inline constexpr int32_t ZN_MODIFIER_1 = 1;
inline constexpr int32_t ZN_MODIFIER_2 = 2;
inline constexpr int32_t ZN_MODIFIER_3 = 4;

// Mouse buttons; they do not overlap the modifier bits.
inline constexpr int32_t ZN_BUTTON_LEFT = 8;
inline constexpr int32_t ZN_BUTTON_2 = 16;
inline constexpr int32_t ZN_BUTTON_3 = 32;
static_assert(((ZN_MODIFIER_1 | ZN_MODIFIER_2 | ZN_MODIFIER_3) &
               (ZN_BUTTON_LEFT | ZN_BUTTON_2 | ZN_BUTTON_3)) == 0);

// A key event without a character; a size event without a given size.
inline constexpr int32_t ZN_CHAR_NONE = -1;
inline constexpr int32_t ZN_SIZE_NONE = -1;
