/*
 * Turns a list of paths into open, measured files on a pool thread and hands the outcome back by
 * signal. A run works on copies of its inputs and fills one result value, which the watcher passes
 * to report() once the run ends. Exceptions thrown for a single path are caught inside the run and
 * become the result's message, so one unreadable path fails the whole batch. Cancelling is
 * cooperative, through an atomic flag that the object and its runs share.
 */
#include "fileshare/file_source_collector.h"

#include "flog.h"

#include <QDir>
#include <QFileInfo>
#include <QThreadPool>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens |path| read-only only when it is a regular file, without blocking on
// a FIFO or a device in open() itself; -1 otherwise.
int openRegularFile(const QString& path)
{
    const QByteArray encoded = QFile::encodeName(path);
    int fd = -1;
    do {
        // Without O_NONBLOCK, opening a FIFO that has no writer would hang the pool thread here.
        fd = ::open(encoded.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return -1;
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        return -1;
    }
    // Non-blocking mode was needed only for the open; the other status flags are kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

FileSourceCollector::FileSourceCollector(QObject* parent)
    : QObject(parent)
{
    connect(&m_watcher, &QFutureWatcher<CollectionResult>::finished, this, &FileSourceCollector::report);
}

FileSourceCollector::~FileSourceCollector()
{
    // The flag goes up first so that the wait lasts no longer than the path being opened.
    m_cancelRequested->store(true);
    m_watcher.disconnect();
    m_watcher.waitForFinished();
}

void FileSourceCollector::collect(const QList<QString>& paths, FileShareCategory::Enum category, qint64 maxBytes)
{
    m_cancelRequested->store(false);
    const std::shared_ptr<std::atomic<bool>> flag = m_cancelRequested;
    QFuture<CollectionResult> future = QtConcurrent::run(QThreadPool::globalInstance(),
        [paths, category, maxBytes, flag] { return collectSources(paths, category, maxBytes, *flag); });
    // The watcher follows the new run; what an earlier run still finds is dropped.
    m_watcher.setFuture(future);
}

void FileSourceCollector::cancel() { m_cancelRequested->store(true); }

FileSourceCollector::CollectionResult FileSourceCollector::collectSources(const QList<QString>& paths,
    FileShareCategory::Enum category, qint64 maxBytes, const std::atomic<bool>& cancelRequested)
{
    CollectionResult result;
    result.category = category;
    result.sources.reserve(paths.size());
    try {
        qint64 total = 0;
        for (const QString& path : paths) {
            // A cancel arriving while the last path is being opened goes unnoticed, and the run
            // ends normally.
            if (cancelRequested.load()) {
                result.cancelled = true;
                return result;
            }
            FileSource source = collectOne(path);
            total += source.fileSizeBytes;
            result.sources.append(std::move(source));
        }
        // A total equal to the limit passes: with maxBytes 100, files of 60 and 40 bytes are
        // accepted, 60 and 41 refused.
        if (total > maxBytes) {
            result.sources.clear();
            result.error = UploadError::StorageQuotaExceeded;
            result.message = QStringLiteral("Total size exceeds limit");
        }
    } catch (const flog::exception& e) {
        // The error stays Generic; the non-empty message is what makes report() choose failed.
        result.message = QString::fromStdString(e.what());
    } catch (...) {
        result.message = QStringLiteral("Unknown error during file collection");
    }
    return result;
}

FileSource FileSourceCollector::collectOne(const QString& path)
{
    QString localPath = path;
    if (path.startsWith(QStringLiteral("file://")))
        localPath = QUrl(path, QUrl::TolerantMode).toLocalFile();

    const QFileInfo info(localPath);
    if (!info.exists() || !info.isReadable())
        throw FLOG_EXCEPTION("cannot read file") << flog::makeField("cleanPath", localPath);

    FileSource source;
    source.fileName = info.isDir() ? QDir(localPath).dirName() : info.fileName();
    source.filePath = localPath;
    source.file = std::make_shared<QFile>(localPath);
    // A directory, a FIFO or a device is no file to upload: only a regular file
    // is opened, and the check is made on what was opened.
    const int fd = info.isFile() ? openRegularFile(localPath) : -1;
    // AutoCloseHandle gives the descriptor to the QFile; when its open fails, the descriptor is
    // still owned here and must be closed.
    if (fd < 0 || !source.file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0 && !source.file->isOpen())
            ::close(fd);
        throw FLOG_EXCEPTION("cannot open file") << flog::makeField("cleanPath", localPath);
    }
    source.fileSizeBytes = source.file->size();
    return source;
}

void FileSourceCollector::report()
{
    const CollectionResult result = m_watcher.result();
    // Tested first because a cancelled result has no message and would otherwise go out as
    // finished with a partial list.
    if (result.cancelled)
        emit cancelled();
    else if (!result.message.isEmpty())
        emit failed(result.error, result.message);
    else
        emit finished(result.sources, result.category);
}
