// Redirects one of the test program's own imports, so that a test can watch or refuse one
// Windows function for the calls that the program's code makes (Windows' own calls from
// inside other modules are not affected).
#pragma once

namespace test_support {

// Points this program's import of `function` from `module` (for example "kernel32.dll",
// letter case ignored) at `replacement`. Returns what the import pointed at before, for
// calling the real function; nullptr, with nothing changed, when the program does not
// import that function by name from that module.
void* redirect_import(const char* module, const char* function, void* replacement);

}  // namespace test_support
