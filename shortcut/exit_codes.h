// The shortcut program's exit codes, one for each way it ends. The setup program never
// reads them; they tell from the outside which check stopped a run.
#pragma once

namespace shortcut {

enum ExitCode : int {
  kDone = 0,                // every link made
  kNoHandoverFile = 1,      // no temporary folder, or no readable [info] section in the hand-over
  kMissingKey = 2,          // a key other than "zmmulu" missing or empty, or an unusable name
  kMissingFolder = 3,       // the desktop or programs folder named is not there
  kLinkFailed = 4,          // a link or the menu folder could not be made; this run's undone
  kNoRestrictedRights = 5,  // Windows refused the restricted token or its impersonation
  kForeignFolder = 6,       // a folder named is not the user's own desktop or programs folder
};

}  // namespace shortcut
