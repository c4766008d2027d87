// The run time's own life: start-up, the exit routine, the end of the program, the
// message box and the message pump.
#pragma once

#include <windows.h>

#include "platform/bytes.h"

namespace platform {

// Sets the run time up on the UI thread: initialises OLE, makes the window through which
// other threads hand work to this one (platform/ui_thread.h), takes the program's own
// folder and file name from its module path (split at the last "\") and makes that folder
// the current directory. Call once, first.
void runtime_initialise();

// The program's executable file name without its folder, e.g. "TarveloSetup.exe".
Text own_exe_name();

// Registers the routine that exit_program (and the end of the message loop) runs once.
void register_exit_routine(void (*routine)());

// Ends the process with `code` at once. From its first step on no further UI event is
// raised (is_ending() is true); the exit routine runs once; a worker still running ends
// with the process.
[[noreturn]] void exit_program(int code);
bool is_ending();

// Runs the exit routine if it has not run yet (the end of the message loop uses it).
void run_exit_routine_once();

// MessageBoxA with no owner window. MB_TASKMODAL (0x2000) is added to every style that
// lacks MB_SYSTEMMODAL (0x1000). Returns the button pressed.
int message_box(const Text& text, UINT style, const Text& title);

// Tests replace the box (it blocks on a person) for the length of a scope. The hook gets
// the text, the style as it would reach MessageBoxA, and the title.
using MessageBoxHook = int (*)(const Text& text, UINT style, const Text& title);
class ScopedMessageBoxHook {
 public:
  explicit ScopedMessageBoxHook(MessageBoxHook hook);
  ~ScopedMessageBoxHook();
  ScopedMessageBoxHook(const ScopedMessageBoxHook&) = delete;
  ScopedMessageBoxHook& operator=(const ScopedMessageBoxHook&) = delete;

 private:
  MessageBoxHook previous_;
};

// While PeekMessageA(PM_NOREMOVE) finds a message for this thread that is not WM_QUIT:
// retrieves, translates and dispatches it. A WM_QUIT stays in the queue.
void process_events();

// Starts `routine` on a new thread (default security and stack, no parameter, no flags)
// and closes the thread's handle at once. False when no thread could be created.
bool spawn_thread(void (*routine)());

}  // namespace platform
