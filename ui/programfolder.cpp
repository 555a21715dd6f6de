/*
 * TempFilePath makes the choice: it probes the program folder and resolves, and creates, the
 * user's cache folder when the probe fails. No result is kept, so each call probes again.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

namespace velmor::ui {

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString TempFileIn(const QString& folder) {
  return QDir(folder).filePath(QString::fromLatin1(kTempFileName));
}

bool FolderTakesNewFiles(const QString& folder) {
  if (!QFileInfo(folder).isDir()) return false;
  // Permission bits do not tell the whole story (read-only mounts, root), so try it.
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".velmor-XXXXXX")));
  // The probe file is removed again when the QTemporaryFile goes out of scope.
  return probe.open();
}

QString UserCacheFolder() {
  QString base = qEnvironmentVariable("XDG_CACHE_HOME");
  // A relative XDG_CACHE_HOME is ignored like an unset one, as the XDG rules demand.
  if (base.isEmpty() || QDir::isRelativePath(base)) {
    base = QDir::home().filePath(QStringLiteral(".cache"));
  }
  const QString folder = QDir(base).filePath(QStringLiteral("velmor"));
  QDir().mkpath(folder);
  return folder;
}

QString TempFilePath(const QString& programFolder) {
  if (FolderTakesNewFiles(programFolder)) return TempFileIn(programFolder);
  return TempFileIn(UserCacheFolder());
}

}  // namespace velmor::ui
