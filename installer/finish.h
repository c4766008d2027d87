// The finish, and the closing of InstallerWindow, which runs it only after a completed
// install. The files it hands over and the starts it makes: installer/finish_handover.h.
#pragma once

namespace installer {

// Runs once: a call while a finish is under way returns at once; otherwise it never
// returns, as every path ends the process: with exit code 1 after the failure message
// when the product's main program is missing, with 0 after the hand-over.
void finish_install();

// InstallerWindow's closing event: ends the program with exit code 1 once the install has
// failed; returns while a finish is under way (that finish ends the process); otherwise
// runs the finish after a completed install, and ends the program with exit code 0.
void on_installer_window_closing();

}  // namespace installer
