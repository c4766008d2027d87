// The ZIP unit's progress event of InstallerWindow.
#pragma once

#include <cstdint>

namespace installer {

// Moves the progress bar to `percent`. Above 99, first writes the uninstaller's data file
// and the uninstall entry; only when both are written does the progress page switch to
// "安装完成" with the finish button and the install count as done (install_done()).
void on_extract_progress(std::int32_t percent);

}  // namespace installer
