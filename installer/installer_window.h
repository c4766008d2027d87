// Routines of InstallerWindow that other parts of the installer and the tests call.
#pragma once

#include "platform/bytes.h"

namespace installer {

using platform::Text;

// The product's web site (a build setting), which the agreement link opens.
extern const char* const kProductWebSite;

// ShellExecuteA(NULL, "open", url, "", "", SW_SHOWNORMAL) through the declared table; the
// result is not looked at.
void open_url(const Text& url);

}  // namespace installer
