// The handlers that belong to InstallerWindow itself (the skin frame's title-bar buttons,
// the agreement link, the edit box's event), and its routines that other parts of the
// installer and the tests call.
#pragma once

#include <cstdint>

#include "platform/bytes.h"

namespace installer {

using platform::Text;

// The product's web site (a build setting), which the agreement link opens.
extern const char* const kProductWebSite;

// ShellExecuteA(NULL, "open", url, "", "", SW_SHOWNORMAL) through the declared table; the
// result is not looked at.
void open_url(const Text& url);

// The skin frame's event: button 2 ends the program at once, before the frame acts on it
// (no closing event, no hand-over), with exit code 1 once the install has failed and 0
// otherwise. Every other button is left to the frame.
void on_skin_frame_event(std::int32_t button);

// The edit box's event 0: nothing; what is typed there never becomes the install folder.
void on_path_edit_event0();

// The agreement link: the hand cursor on the window while the mouse is over it, the
// default cursor when it leaves; a click opens kProductWebSite (open_url).
void on_agreement_link_enter(std::int32_t a, std::int32_t b);
void on_agreement_link_leave(std::int32_t a, std::int32_t b);
void on_agreement_link_click(std::int32_t a, std::int32_t b);

}  // namespace installer
