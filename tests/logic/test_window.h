// A stand-in for InstallerWindow for the tests: the controls that the install, the finish
// and the folder choice read and write, with the real ids, kinds and places, and bindings
// that the test chooses (so that no start-up handler runs).
#pragma once

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/ui/layout.h"

namespace logic_test {

struct WindowOptions {
  bool agree_ticked = false;
  bool desktop_ticked = true;
  const char* path_text = "D:\\Tarvelo";
  std::vector<ui::Binding> bindings;
};

// The layout (kept alive by the caller for as long as the window is open).
ui::WindowLayout installer_window_stand_in(const WindowOptions& options);

// A message box as the hook saw it.
struct ShownBox {
  std::string text;
  unsigned style = 0;
  std::string title;
};

// Records every message box shown while it lives (thread-safe); the box answers IDOK.
class BoxRecorder {
 public:
  BoxRecorder();
  ~BoxRecorder();
  std::vector<ShownBox> boxes() const;

 private:
  platform::ScopedMessageBoxHook hook_;
};

}  // namespace logic_test
