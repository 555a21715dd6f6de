// The line every output ends with.
#pragma once

#include <string>

#include "buildinfo.h"

namespace velmor::output {

// "Velmor - " + the maker's web address.
inline std::string FooterLine() { return std::string("Velmor - ") + velmor::build::kWebAddress; }

}  // namespace velmor::output
