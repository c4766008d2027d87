// A failed install as the user meets it: the failure message, shown by the UI thread with
// the installer's windows held under it, then the end of the program with exit code 1.
// Once a failure is pending no way out of the program ends with 0.
#pragma once

namespace installer {

// From the worker (any thread): the failure is pending from now on (install_failed()),
// and the message and the end are handed to the UI thread (show_install_failure_and_end),
// whichever message loop it is in. Returns at once, waiting for nothing. Only when that
// hand-over cannot be made does it show the message on the calling thread and end the
// program with code 1 there itself.
void report_install_failure();

// True once a failure is pending: a closing path that still runs then ends with code 1.
bool install_failed();

// On the UI thread: marks the failure pending, shows the failure message ("安装失败，请在
// 官网询问客服具体原因", style 0x40, title empty) while the UI thread's windows take no
// input (the box is task-modal) and refuse every request to close them, and once it is
// dismissed ends the program with exit code 1.
[[noreturn]] void show_install_failure_and_end();

}  // namespace installer
