// Routines of NoticeWindow that the tests call.
#pragma once

#include <windows.h>

#include <optional>

namespace installer {

// Moves and sizes `hwnd`; each omitted value comes from its current rectangle (from the
// declared GetWindowRect; a zero rectangle when that fails). Returns the declared
// MoveWindow's result (nonzero on success); the window is repainted.
int reposition_window(HWND hwnd, std::optional<int> left = std::nullopt,
                      std::optional<int> top = std::nullopt,
                      std::optional<int> width = std::nullopt,
                      std::optional<int> height = std::nullopt);

}  // namespace installer
