/*
 * The constructor looks for the marker in the policy directory and keeps the answer in
 * m_fileShareDisabled, so a marker added or removed later does not affect an existing object.
 */
#include "policy_manager.h"

#include "flog.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Any kind of entry of that name counts, a dangling symbolic link included.
bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    // exists() follows a link and is false when its target is gone, hence the second test.
    return info.exists() || info.isSymLink();
}

} // namespace

QString PolicyManager::defaultDirectory() { return QStringLiteral("/etc/corvane/policies"); }

QString PolicyManager::fileShareDisableMarker() { return QStringLiteral("file_share.disable.policy"); }

PolicyManager::PolicyManager(const QString& directory, QObject* parent)
    : QObject(parent)
{
    const QString path = directory.isEmpty() ? defaultDirectory() : directory;
    FLOG_DEBUG << "scanning policy source" << flog::makeField("obj", this) << flog::makeField("path", path);

    m_fileShareDisabled = entryExists(QDir(path).filePath(fileShareDisableMarker()));
    if (m_fileShareDisabled) {
        FLOG_INFO << "policy active" << flog::makeField("obj", this)
                  << flog::makeField("policy", fileShareDisableMarker());
    }
}
