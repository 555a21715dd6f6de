/*
 * Starts a system-information program from the first source that names one: two registry values in
 * turn, then this system's tools. A missing registry value leads on to the next source, but once a
 * source has answered, a failure ends in a message box. File checks go through the lookup that is
 * passed in, so the search can run without the real file system.
 */
#include "sysinfo.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace velmor::ui {

// Listed by preference: StartSysInfo takes the first one it finds.
QStringList SysInfoTools() {
  return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
          QStringLiteral("mate-system-monitor"), QStringLiteral("gnome-system-monitor")};
}

SysInfoLookup SysInfoLookup::System() {
  return SysInfoLookup{
      [](const QString& name) { return QStandardPaths::findExecutable(name); },
      [](const QString& path) { return QFileInfo(path).isFile(); },
  };
}

void StartSysInfo(Registry& registry, ProgramStarter& starter, MessageBoxes& messages,
                  const SysInfoLookup& lookup) {
  const auto start = [&](const QString& program) {
    if (!starter.StartProgram(program, {})) {
      messages.Show(Message{kSysInfoUnavailable, "Velmor", MessageIcon::None});
    }
  };

  if (const auto path = GetKeyValue(registry, kHkeyLocalMachine,
                                    "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH")) {
    // The Windows registry is read through the ANSI functions, so the bytes are in the local code
    // page.
    start(QString::fromLocal8Bit(*path));
    return;
  }
  if (const auto folder = GetKeyValue(registry, kHkeyLocalMachine,
                                      "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO")) {
    const QString file = QString::fromLocal8Bit(*folder) + QStringLiteral("\\MSINFO32.EXE");
    if (lookup.FileExists(file)) {
      start(file);
    } else {
      messages.Show(Message{kSysInfoUnavailable, "Velmor", MessageIcon::None});
    }
    return;
  }
  // No such registry here: the tools of this system.
  for (const QString& tool : SysInfoTools()) {
    const QString found = lookup.FindExecutable(tool);
    if (!found.isEmpty()) {
      start(found);
      return;
    }
  }
  messages.Show(Message{kSysInfoUnavailable, "Velmor", MessageIcon::None});
}

}  // namespace velmor::ui
