// The program folder and the temporary file of a run.
//
// The program folder holds the executable (links resolved), its templates, images and
// help page. The temporary file "Velmor.tmp" lives there too; where the folder takes
// no new files (an installed program), it lives in the user's cache folder instead:
// $XDG_CACHE_HOME/velmor, or ~/.cache/velmor, which is created when missing.
#pragma once

#include <QString>

namespace velmor::ui {

inline constexpr const char* kTempFileName = "Velmor.tmp";

// The folder of the running executable.
QString ProgramFolder();

// "Velmor.tmp" in `folder` (no doubled separator for a root folder).
QString TempFileIn(const QString& folder);

// True when a new file can be created in `folder` (tried, not guessed from the mode).
bool FolderTakesNewFiles(const QString& folder);

// The user's cache folder for the program, created when missing.
QString UserCacheFolder();

// The temporary file for a program in `programFolder`, as described above.
QString TempFilePath(const QString& programFolder);

}  // namespace velmor::ui
