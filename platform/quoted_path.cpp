#include "platform/quoted_path.h"

namespace platform {

std::string quoted_path(const std::string& path) { return "\"" + path + "\""; }

}  // namespace platform
