#include "installer/picked_folder.h"

#include <utility>

#include "platform/files.h"
#include "platform/handles.h"

namespace installer {

namespace {

struct PickedFolder {
  platform::Text name;  // empty: nothing picked
  platform::unique_file held;
  platform::FileIdentity identity;
};

// Never destroyed: a worker may still be reading it while the program's statics go at
// exit; the process's end closes the handle.
PickedFolder& picked() {
  static auto* const state = new PickedFolder;
  return *state;
}

}  // namespace

bool hold_picked_folder(const platform::Text& folder) {
  platform::unique_file held = platform::hold_folder_through_links(folder);
  if (!held) return false;
  const auto identity = platform::file_identity(held.get());
  if (!identity) return false;
  PickedFolder& state = picked();
  state.held = std::move(held);  // the earlier pick's hold ends here
  state.name = folder;
  state.identity = *identity;
  return true;
}

bool picked_folder_unchanged() {
  const PickedFolder& state = picked();
  if (state.name.empty()) return true;
  // Opened anew by its name: the held handle stays on the folder picked, whatever the name
  // leads to now.
  const platform::unique_file now = platform::hold_folder_through_links(state.name);
  if (!now) return false;
  const auto identity = platform::file_identity(now.get());
  return identity && *identity == state.identity;
}

void release_picked_folder() {
  PickedFolder& state = picked();
  state.held.reset();
  state.name.clear();
}

}  // namespace installer
