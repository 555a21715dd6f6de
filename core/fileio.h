// Writing files so that a failure never leaves a half-written file behind.
#pragma once

#include <string>
#include <string_view>

#include "result.h"

namespace velmor {

// Writes `bytes` to a fresh file beside `path` and renames it over `path`, so that
// `path` holds either its old content or the complete new one. An existing file is
// replaced without asking. `what` names the file in the message ("Die TXT-Ausgabe").
Status WriteFileAtomically(const std::string& path, std::string_view bytes,
                           const std::string& what);

// Copies a file's bytes to `to` (replacing it) the same way.
Status CopyFileAtomically(const std::string& from, const std::string& to,
                          const std::string& whatFrom, const std::string& whatTo);

// Removes a file and ignores a failure (used for cleaning up).
void RemoveQuietly(const std::string& path);

}  // namespace velmor
