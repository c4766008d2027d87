#include <windows.h>

#include "installer/handlers.h"

namespace installer {

// Until the window exists, the program shows that the toolchain and the sandbox work.
int program_entry() {
  MessageBoxA(nullptr, "Tarvelo加速器", "安装", MB_OK | MB_TASKMODAL);
  return 0;
}

}  // namespace installer
