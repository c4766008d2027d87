// A path as one argument of a command line or a registry command: between double quotes,
// so that a folder with blanks in its name still names the one program.
#pragma once

#include <string>

namespace platform {

// "\"" + path + "\"". The path is taken as it is: a path holds no double quote.
std::string quoted_path(const std::string& path);

}  // namespace platform
