#include "installer/wait_pumping.h"

#include <windows.h>

#include "platform/app.h"
#include "platform/declared.h"
#include "platform/handles.h"

namespace installer {

namespace {

// QS_ALLINPUT without QS_RAWINPUT.
constexpr DWORD kWakeMask = 0xFF;
constexpr double kNoAmount = 18000000.0;

double milliseconds_per_unit(std::int64_t unit) {
  switch (unit) {
    case 0:
      return 1.0;
    case 1:
      return 1000.0;
    case 2:
      return 60000.0;
    case 3:
      return 3600000.0;
    default:
      return static_cast<double>(unit);
  }
}

}  // namespace

std::int64_t wait_due_time(std::optional<std::int32_t> amount, std::optional<std::int64_t> unit) {
  const std::int64_t u = unit.value_or(0);
  double count = 0;
  double factor = 0;
  if (!amount && u == 0) {
    count = kNoAmount;
    factor = kNoAmount;
  } else {
    count = static_cast<double>(amount.value_or(0));
    factor = milliseconds_per_unit(u);
  }
  // Negative: relative to now, in 100-nanosecond steps.
  return static_cast<std::int64_t>(count * factor * -10000.0);
}

bool wait_pumping(std::optional<std::int32_t> amount, std::optional<std::int64_t> unit) {
  LARGE_INTEGER due;
  due.QuadPart = wait_due_time(amount, unit);
  platform::unique_timer timer(declared::CreateWaitableTimerA(nullptr, FALSE, nullptr));
  // A timer that is not there or not armed would never fire: the wait would last forever.
  if (!timer || !declared::SetWaitableTimer(timer.get(), &due, 0, nullptr, nullptr, FALSE)) {
    return false;
  }
  HANDLE handle = timer.get();
  for (;;) {
    DWORD r = declared::MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, kWakeMask);
    if (r == WAIT_OBJECT_0) break;
    // A failed wait must not turn into a busy loop that never ends.
    if (r == WAIT_FAILED) return false;
    platform::process_events();
  }
  return true;
}

}  // namespace installer
