// The handlers that belong to InstallerWindow itself: the skin frame's title-bar buttons,
// the agreement link and the edit box's event.
#include "installer/installer_window.h"

#include "installer/install_failure.h"
#include "installer/layouts/ids.h"
#include "platform/app.h"
#include "platform/declared.h"

#ifndef TARVELO_WEB_SITE
#define TARVELO_WEB_SITE "https://www.tarvelo.example/agreement"
#endif

namespace installer {

const char* const kProductWebSite = TARVELO_WEB_SITE;

void on_path_edit_event0() {}

void on_skin_frame_event(std::int32_t button) {
  // Button 2 ends the installer before the frame acts on it: no closing handler, no
  // hand-over, whatever the worker is doing; with code 1 once the install has failed.
  if (button == 2) platform::exit_program(install_failed() ? 1 : 0);
}

void on_agreement_link_enter(std::int32_t, std::int32_t) {
  ui::write_control_property(ids::kInstallerWindow, ui::kWindowItself, ui::kCursor,
                             ui::cursor_value(ui::kCursorHand));
}

void on_agreement_link_leave(std::int32_t, std::int32_t) {
  ui::write_control_property(ids::kInstallerWindow, ui::kWindowItself, ui::kCursor,
                             ui::cursor_value(ui::kCursorDefault));
}

void on_agreement_link_click(std::int32_t, std::int32_t) { open_url(kProductWebSite); }

void open_url(const Text& url) {
  // Empty parameters and directory, not null pointers; a failure (no browser) is ignored.
  declared::ShellExecuteA(nullptr, "open", url.c_str(), "", "", SW_SHOWNORMAL);
}

}  // namespace installer
