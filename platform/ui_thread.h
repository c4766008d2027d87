// Work handed to the UI thread by another thread.
//
// The UI thread may be inside any message loop when the work arrives: the kit's own, a
// modal window's, a folder dialog's, a message box's. Each of them dispatches the messages
// posted to a window of the thread, while one posted to the thread itself (with no window)
// is dropped by every loop that is not ours; so the work goes through a message-only
// window of the UI thread.
#pragma once

namespace platform {

// Makes the message-only window on the calling thread, which from then on is the UI
// thread (runtime_initialise calls it). False when the window cannot be made; later calls
// make nothing more and return whether the first one succeeded.
bool make_ui_thread_window();

// From any thread, the UI thread's included: queues `routine` to run on the UI thread the
// next time any message loop there dispatches messages, and returns at once, without
// waiting for it. Routines run in the order in which they were queued, each once. False,
// with nothing queued, when there is no UI thread window or the message cannot be posted
// (the thread's queue is full): the routine will not run.
bool run_on_ui_thread(void (*routine)());

}  // namespace platform
