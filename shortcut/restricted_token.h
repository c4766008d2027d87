// The rights the shortcut program works with. It is started by the elevated setup program
// and so inherits its administrator token, but it only makes links in the user's own
// folders: its file work runs under a copy of that token that can do no more than the
// user can.
#pragma once

#include <windows.h>

#include "platform/handles.h"

namespace shortcut {

// A copy of this process's token with the Administrators group (S-1-5-32-544) made
// deny-only and every privilege removed but the change-notify one, as an impersonation
// token that a thread can take on. Empty when Windows refuses any step.
platform::unique_handle make_restricted_token();

// Puts `token` on the calling thread for the life of this object and takes it off again
// at the end. active() is false when Windows refused it; the thread then has its own
// token and must not do the work it was meant for.
class Impersonation {
 public:
  explicit Impersonation(HANDLE token);
  ~Impersonation();
  Impersonation(const Impersonation&) = delete;
  Impersonation& operator=(const Impersonation&) = delete;
  bool active() const { return active_; }

 private:
  bool active_ = false;
};

}  // namespace shortcut
