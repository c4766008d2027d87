// A timed wait that keeps the calling thread's window messages flowing.
#pragma once

#include <cstdint>
#include <optional>

namespace installer {

// Waits `amount` units on an unnamed waitable timer, dispatching the calling thread's
// messages (process_events) whenever one arrives before the timer fires. Units: 0 (or
// omitted) milliseconds, 1 seconds, 2 minutes, 3 hours; any other value is itself the
// number of milliseconds per unit. The due time handed to SetWaitableTimer is
// trunc(amount * factor * -10000.0), a time relative to the call. With neither an amount
// nor a unit other than 0, amount and factor are both 18000000 (a wait of about 10,000
// years). True once the timer has fired. False at once when the timer cannot be created or
// armed (it would never fire), and when the wait itself fails.
bool wait_pumping(std::optional<std::int32_t> amount = std::nullopt,
                  std::optional<std::int64_t> unit = std::nullopt);

// The due time that wait_pumping hands to SetWaitableTimer for these arguments.
std::int64_t wait_due_time(std::optional<std::int32_t> amount, std::optional<std::int64_t> unit);

}  // namespace installer
