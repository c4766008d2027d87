// The folder picked with "浏览", held from the pick until the unpack has ended.
//
// The install writes, with administrator rights, into the folder "Tarvelo" below the pick,
// and any other program of the user may rename the picked folder away and put a link to
// somewhere else (the system folder, say) under its name. Links that were there at the
// pick are the user's own choice and are followed; one that comes later is not. So the
// picked folder is held (on Windows nobody can then rename or delete it), and before the
// install starts, and once more right before the unpack, its name must still lead to the
// very folder that was picked: a swap from outside Windows' share modes is not stopped by
// the hold.
//
// Threads: set on the UI thread while no install has started; from the install's start on
// only the install worker uses it (the thread's start orders the two).
#pragma once

#include "platform/bytes.h"

namespace installer {

// Holds the folder that `folder` (the dialog's answer, not the "Tarvelo" inside it) leads
// to, links on the way followed, as the picked folder; an earlier pick is released. False
// when it cannot be held (gone since the dialog closed, no folder, not to be opened): the
// earlier pick, or none, then stays as it was.
bool hold_picked_folder(const platform::Text& folder);

// True when no folder is picked (the preset install folder, whose fixed places the worker
// guards itself), or when the picked folder's name still leads to the very folder held
// since the pick. False when it leads to another folder, to nothing, or cannot be opened.
bool picked_folder_unchanged();

// Ends the hold; afterwards nothing is picked. The worker calls it once the unpack has
// ended, tests between cases.
void release_picked_folder();

}  // namespace installer
