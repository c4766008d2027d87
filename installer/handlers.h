// The installer's event handlers, as the window layouts bind them, and the routines that
// other parts of the installer call.
#pragma once

#include <cstdint>

#include "platform/ui/kit.h"

namespace installer {

// Start-up.
int program_entry();
int startup_subroutine();
void empty_startup_hook();

// InstallerWindow.
void on_installer_window_created();
void on_installer_window_closing();
void on_skin_frame_event(std::int32_t button);
void on_quick_install_click();
void on_browse_click();
void on_path_edit_event0();
void on_agreement_link_enter(std::int32_t a, std::int32_t b);
void on_agreement_link_leave(std::int32_t a, std::int32_t b);
void on_agreement_link_click(std::int32_t a, std::int32_t b);
// Runs once: a call while a finish is under way returns at once; otherwise it never
// returns, as every path ends the process: with exit code 1 after the failure message
// when the product's main program is missing, with 0 after the hand-over.
void finish_install();
void on_extract_progress(std::int32_t percent);

// NoticeWindow.
void on_notice_window_created();
void on_notice_ok_click();
void on_close_button_click();
void on_close_button_enter(std::int32_t a, std::int32_t b);
void on_close_button_leave(std::int32_t a, std::int32_t b);

}  // namespace installer
