// Starting the system-information tool of the About box.
//
// First the two registry places where Windows names its tool; where there is no such
// registry (or neither value is there), the first tool of kSysInfoTools found on the
// PATH. When nothing is found, or a found tool cannot be started, the one message
// "Systeminformationen sind momentan nicht verfügbar" is shown.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "registry.h"
#include "services.h"

namespace velmor::ui {

inline constexpr const char* kSysInfoUnavailable =
    "Systeminformationen sind momentan nicht verfügbar";

// System-information tools looked for on the PATH, in this order.
QStringList SysInfoTools();

// How files and programs are looked up; replaceable for tests.
struct SysInfoLookup {
  // The full path of an executable found on the PATH, or empty.
  std::function<QString(const QString&)> FindExecutable;
  std::function<bool(const QString&)> FileExists;

  static SysInfoLookup System();
};

// Starts the tool without waiting for it, or shows the message above.
void StartSysInfo(Registry& registry, ProgramStarter& starter, MessageBoxes& messages,
                  const SysInfoLookup& lookup);

}  // namespace velmor::ui
