#include "utils.h"

#include "buildinfo.h"

#include <QDir>
#include <QStandardPaths>

namespace utils {

QString dataRoot()
{
    return filePath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), buildinfo::applicationName());
}

QString dataPath(const QString& relativePath)
{
    return relativePath.isEmpty() ? dataRoot() : filePath(dataRoot(), relativePath);
}

QString filePath(const QString& directory, const QString& fileName) { return QDir(directory).filePath(fileName); }
QString settingsDir() { return dataPath(QStringLiteral("settings")); }
QString screenshotsDir() { return dataPath(QStringLiteral("screenshots")); }
QString recordDir() { return dataPath(QStringLiteral("record")); }

QString maskHost(const QString& host)
{
    QString masked = host;
    for (qsizetype i = host.size() / 2; i < host.size(); ++i)
        masked[i] = QLatin1Char('*');
    return masked;
}

} // namespace utils
