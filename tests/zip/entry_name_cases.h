// Entry names and what becomes of them, shared by the name check's test and the unpack's:
// one list, so that a name refused on its own is also never written by an unpack.
//
// The unpack alone cannot tell a refused name from one that Wine fails to write (a ":" in
// a name, say): both stop the unpack. Only the name check's test shows that a name is
// refused by the check itself.
#pragma once

namespace entry_name_cases {

// Devices that Windows finds in every folder, with any extension and in any letter case.
inline constexpr const char* kDeviceNames[] = {
    "NUL",           "nul",        "NUL.txt",      "nul.txt",
    "nul .dat",      "Nul .dat",   "Nul.",         "CON",
    "con.ini",       "AUX",        "aux.exe",      "AUX.exe",
    "PRN",           "prn.log.1",  "COM1",         "com9.txt",
    "COM5 .x",       "LPT1",       "lpt9.dll",     "LPT2/",
    "inner/NUL.txt", "inner\\aux", "NUL/file.txt", "deep/COM3.tar.gz/a.txt",
};

// Names that leave the target folder or name no place in it. Windows trims the blanks and
// dots that end a segment, so ".. " is ".." there. Each names "escaped.txt" where it names
// a file, so that an unpack's test can look for it wherever it could have landed.
inline constexpr const char* kOutsideNames[] = {
    "",
    "/",
    "\\",
    "/escaped.txt",
    "\\escaped.txt",
    "//server/share/escaped.txt",
    "\\\\server\\share\\escaped.txt",
    "C:escaped.txt",
    "D:escaped.txt",
    "C:\\escaped.txt",
    "D:/zip-tests/escaped.txt",
    "escaped.txt:stream",
    "inner/b:c",
    ".",
    "./",
    "..",
    "../escaped.txt",
    "..\\escaped.txt",
    "inner/../../escaped.txt",
    "inner\\..\\..\\escaped.txt",
    "...",
    ".. ",
    " ..",
    ". .",
    " ",
    ".. /escaped.txt",
    "inner/.. /escaped.txt",
    "inner/ ../escaped.txt",
    "inner\\. .\\escaped.txt",
    "inner/.../escaped.txt",
};

// Names that are kept, with the place each gets below the target folder.
struct Kept {
  const char* name;
  const char* place;
};

// Segments with dots or blanks beside other characters, and empty segments.
inline constexpr Kept kDottedNames[] = {
    {".hidden", ".hidden"},         {"a..b.txt", "a..b.txt"},         {"..a", "..a"},
    {"docs/. a/b", "docs\\. a\\b"}, {"inner//a.txt", "inner\\a.txt"}, {"docs/", "docs"},
};

// Names that only begin like a device.
inline constexpr Kept kDeviceLikeNames[] = {
    {"NULL.txt", "NULL.txt"},         {"CONSOLE.ini", "CONSOLE.ini"},
    {"COM10.txt", "COM10.txt"},       {"COM0.txt", "COM0.txt"},
    {"LPT.txt", "LPT.txt"},           {"xNUL.txt", "xNUL.txt"},
    {"AUX_notes", "AUX_notes"},       {"AUX_notes.txt", "AUX_notes.txt"},
    {"docs/CONx/a", "docs\\CONx\\a"},
};

}  // namespace entry_name_cases
