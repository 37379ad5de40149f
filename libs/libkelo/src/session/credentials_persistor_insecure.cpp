#include "session/credentials_persistor_insecure.h"

#include "flog.h"
#include "utils.h"

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

flog::field objField() { return flog::makeField("obj", "CredentialsPersistorInsecure"); }

constexpr mode_t kFolderMode = 0700;
constexpr mode_t kFileMode = 0600;

// Creates |path| as a folder only its owner may enter, or takes an existing
// one to that mode.
void prepareFolder(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (::mkdir(native.constData(), kFolderMode) != 0 && errno != EEXIST) {
        FLOG_WARNING << "cannot create credentials folder" << objField() << flog::makeField("path", path)
                     << flog::makeField("error", std::strerror(errno));
        return;
    }
    struct stat info { };
    if (::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 07777) != kFolderMode)
        ::chmod(native.constData(), kFolderMode);
}

// Keeps an existing regular file at mode 0600.
void tightenFile(const QByteArray& native)
{
    struct stat info { };
    if (::lstat(native.constData(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 07777) != kFileMode)
        ::chmod(native.constData(), kFileMode);
}

} // namespace

QString CredentialsPersistorInsecure::filePathFor(const QString& fileName)
{
    if (QDir::isAbsolutePath(fileName))
        return fileName;
    return utils::filePath(utils::dataPath(QStringLiteral("credentials")), fileName);
}

const char* CredentialsPersistorInsecure::statusName(QSettings::Status status)
{
    switch (status) {
    case QSettings::NoError:
        return "NoError";
    case QSettings::AccessError:
        return "AccessError";
    case QSettings::FormatError:
        return "FormatError";
    }
    return "unknown";
}

CredentialsPersistorInsecure* CredentialsPersistorInsecure::create(const QString& fileName, QObject* parent)
{
    const QString path = filePathFor(fileName);
    if (!QDir::isAbsolutePath(fileName))
        prepareFolder(utils::dataPath(QStringLiteral("credentials")));
    QDir().mkpath(QFileInfo(path).absolutePath());

    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    if (::lstat(native.constData(), &info) == 0) {
        if (S_ISLNK(info.st_mode) || !S_ISREG(info.st_mode)) {
            FLOG_ERROR << "refusing credentials file" << objField() << flog::makeField("filename", path)
                       << flog::makeField("reason", S_ISLNK(info.st_mode) ? "symbolic link" : "not a regular file");
            return nullptr;
        }
        tightenFile(native);
    } else {
        // Created before anything is written, so the entries never sit in a
        // file others can read.
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
        if (fd >= 0)
            ::close(fd);
    }
    FLOG_WARNING << "credentials are stored unencrypted" << objField() << flog::makeField("filename", path);
    return new CredentialsPersistorInsecure(path, parent);
}

CredentialsPersistorInsecure::CredentialsPersistorInsecure(const QString& path, QObject* parent)
    : CredentialsPersistor(parent)
    , m_settings(new QSettings(path, QSettings::IniFormat, this))
{
    m_settings->setFallbacksEnabled(false);
    m_settings->sync();
    FLOG_INFO << "instantiated an insecure credentials persistor" << objField()
              << flog::makeField("filename", m_settings->fileName())
              << flog::makeField("status", statusName(m_settings->status()));
}

CredentialsPersistorInsecure::~CredentialsPersistorInsecure() = default;

void CredentialsPersistorInsecure::logSyncFailure(const char* message, const QString& key) const
{
    FLOG_WARNING << message << objField() << flog::makeField("status", statusName(m_settings->status()))
                 << flog::makeField("filename", m_settings->fileName()) << flog::makeField("key", key);
}

void CredentialsPersistorInsecure::storeData(const QString& key, const QString& data)
{
    m_settings->sync();
    m_settings->setValue(key, data);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        logSyncFailure("sync failed in storeData", key);
        return;
    }
    tightenFile(QFile::encodeName(m_settings->fileName()));
    emit storeSuccessful();
}

void CredentialsPersistorInsecure::requestData(const QString& key)
{
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError) {
        // A file that cannot be read, or read whole, holds nothing usable.
        logSyncFailure("sync failed in requestData", key);
        emit requestedData(key, QString());
        return;
    }
    emit requestedData(key, m_settings->value(key).toString());
}

void CredentialsPersistorInsecure::removeData(const QString& key)
{
    m_settings->sync();
    m_settings->remove(key);
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        logSyncFailure("sync failed in removeData", key);
}

void CredentialsPersistorInsecure::cancel() { }
