// The calling thread's windows kept from closing while a task-modal message is up.
#pragma once

#include <windows.h>

#include <vector>

namespace platform {

// While it lives, every top-level window that the calling thread owns at its start refuses
// to close, whoever asks: WM_CLOSE and WM_SYSCOMMAND with SC_CLOSE (the taskbar's and the
// system menu's close, Alt+F4) are answered with 0 and go no further; every other message
// reaches the window as before. A task-modal message box disables those windows against
// the user's input, not against messages that another program sends; the box itself,
// made later, closes as usual. Make and end it on the thread that owns the windows.
class WindowsHeldOpen {
 public:
  WindowsHeldOpen();
  ~WindowsHeldOpen();
  WindowsHeldOpen(const WindowsHeldOpen&) = delete;
  WindowsHeldOpen& operator=(const WindowsHeldOpen&) = delete;

 private:
  std::vector<HWND> held_;
};

}  // namespace platform
