// NoticeWindow's handlers, and its routine that the tests call.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

namespace installer {

// Moves and sizes `hwnd`; each omitted value comes from its current rectangle (from the
// declared GetWindowRect; a zero rectangle when that fails). Returns the declared
// MoveWindow's result (nonzero on success); the window is repainted.
int reposition_window(HWND hwnd, std::optional<int> left = std::nullopt,
                      std::optional<int> top = std::nullopt,
                      std::optional<int> width = std::nullopt,
                      std::optional<int> height = std::nullopt);

// NoticeWindow's "created" event: places the notice centred over InstallerWindow (each
// offset computed in double precision and truncated toward zero).
void on_notice_window_created();

// Either button destroys the notice.
void on_notice_ok_click();
void on_close_button_click();

// The close glyph: the hand cursor on the notice while the mouse is over it, the default
// cursor when it leaves.
void on_close_button_enter(std::int32_t a, std::int32_t b);
void on_close_button_leave(std::int32_t a, std::int32_t b);

}  // namespace installer
