// The hand-over file that the setup program leaves for this program: MorvaniZandor.ini in
// the temporary folder, section "info". Its texts are code page 936, whatever the code
// page of the machine, so the file is read as bytes and each value converted from 936.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace shortcut {

// Key (lower case, as bytes) -> value (UTF-16) of one INI section.
using Section = std::map<std::string, std::wstring>;

// The full path of MorvaniZandor.ini in the current user's temporary folder; empty when
// Windows reports no temporary folder.
std::wstring handover_ini_path();

// Reads the section `name` of the profile file at `path` the way Windows' profile functions
// read it: section and key names without regard to letter case, blanks around names and
// values dropped, one pair of enclosing quotes dropped from a value, the first of two equal
// keys kept, lines without "=" and ";" comments passed over. Nothing when the file cannot
// be opened, is larger than 1 MB, or holds no such section.
std::optional<Section> read_ini_section(const std::wstring& path, const std::string& name);

}  // namespace shortcut
