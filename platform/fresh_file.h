// Files written fresh and held. The folders the installer writes into are open to every
// program the user runs, which may have planted a file or a link under the name we want,
// or may hold such a file open. A file made here never opens anything that was already
// there: it is created under a name of its own and then put in the final name's place.
#pragma once

#include "platform/bytes.h"
#include "platform/handles.h"

namespace platform {

// Creates a new file beside `path` under a fresh name of its own (CREATE_NEW: nothing that
// exists is ever opened or written through), writes every byte of `bytes` (a short write is
// a failure), then renames it over `path` through that same handle, replacing whatever
// bears the name - a file, or a link itself, never a link's target. Returns the handle,
// opened for reading, writing and deletion and sharing only reading with others, its file
// pointer back at 0: while it is held no other program can write, rename or delete the
// file, and what the caller reads back through it are exactly these bytes. Another program
// can open it only for reading and only when it shares writing and deletion with us, as
// our handle holds both: GetPrivateProfileString can read it, CreateProcess cannot start it
// and the C run time cannot open it while it is held.
// Fails with an empty handle, leaving no fresh file behind, for an empty path, when the file
// cannot be created or written, and when the name cannot be replaced (a folder of that
// name, a file another program holds open, a read-only file).
unique_file write_fresh_file(const Text& path, ByteView bytes);

// The two halves of write_fresh_file, for a writer that fills the file itself (the unpack
// streams an entry into it). create_fresh_file_beside: a new, empty file beside `path` under
// a fresh name of its own, opened and shared as write_fresh_file's; an empty handle when
// `path` is empty or no such file can be created. rename_held_file: renames the held file
// over `path`, replacing a file or a link of that name itself, never a link's target;
// false, leaving the file where it was, when the name cannot be replaced.
unique_file create_fresh_file_beside(const Text& path);
bool rename_held_file(HANDLE file, const Text& path);

// Deletes the file held by `file` through its own handle (delete on close), so whatever
// now sits in its name's place - another file, a link - is never touched, and closes the
// handle. True when Windows accepted the deletion; an empty handle gives false. The handle
// is closed in either case.
bool remove_held_file(unique_file& file);

}  // namespace platform
