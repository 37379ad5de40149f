// Small shared functions of the base library.
#pragma once

#include <QString>

namespace utils {

// ---- data root and its folders (paths only; nothing is created) ----

// The per-user data root: the generic data location joined with the
// application name (~/.local/share/corvane).
QString dataRoot();
// The data root when |relativePath| is empty, else the root joined with it.
QString dataPath(const QString& relativePath = QString());
QString filePath(const QString& directory, const QString& fileName);
QString settingsDir();
QString screenshotsDir();
QString recordDir();

// Keeps the first half of the host's characters and replaces the rest with
// asterisks; the length is unchanged.
QString maskHost(const QString& host);

} // namespace utils
