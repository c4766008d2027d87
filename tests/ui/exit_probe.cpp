// Started by ExitProgram.*: opens a window whose closing event leaves a mark, registers an
// exit routine that leaves a mark and tries to raise that event, then ends with code 7.
#include <windows.h>

#include "platform/app.h"
#include "platform/ui/kit.h"
#include "platform/ui/layout.h"

namespace {

void mark(const char* path) {
  HANDLE f = CreateFileA(path, FILE_APPEND_DATA, 0, nullptr, OPEN_ALWAYS, 0, nullptr);
  DWORD n;
  WriteFile(f, "x", 1, &n, nullptr);
  CloseHandle(f);
}

}  // namespace

int main() {
  static ui::WindowLayout layout;
  layout.id = 60;
  layout.width = 200;
  layout.height = 100;
  layout.bindings = {{ui::kWindowItself, ui::kEventDestroying,
                      ui::Handler0{+[] { mark("D:\\exit_probe\\event.txt"); }}}};
  platform::register_exit_routine(+[] {
    mark("D:\\exit_probe\\routine.txt");
    ui::raise_event(60, ui::kWindowItself, ui::kEventDestroying);
  });
  if (!ui::load_start_window(layout)) return 1;
  platform::exit_program(7);
}
