/*
 * Brings a source given as text into a target folder in three stages: fetch, check and place.
 * Content of data and HTTP URLs is first written to a temporary file under the data root, while
 * local paths and file URLs are used where they are, with their links resolved. After that both
 * kinds share one route: the suffix of the file name gives the MIME type, the allowed list
 * decides, and the file is renamed or copied to its target name. Failures reach copyFileToPath as
 * exceptions or failed results, and it logs them and returns false.
 */
#include "core/file_network_operations.h"

#include "core/file_list_model.h"
#include "certificates.h"
#include "flog.h"
#include "utils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fileNetworkOperations {

namespace {

    const QString dataScheme = QStringLiteral("data:");
    const QString base64Marker = QStringLiteral(";base64,");

    // QTemporaryFile replaces the XXXXXX in |namePattern| and keeps what follows, so a suffix
    // given there survives into the real name. The file is deleted with the object unless
    // auto-removal is turned off.
    std::unique_ptr<QTemporaryFile> openTempFile(const QString& namePattern)
    {
        const QString root = utils::dataPath();
        QDir().mkpath(root);
        auto file = std::make_unique<QTemporaryFile>(QDir(root).filePath(namePattern));
        if (!file->open())
            return nullptr;
        return file;
    }

    // Copies |source| to |target| only when it is a regular file. The source is
    // opened without blocking and checked on the open handle, so a named pipe or
    // a device (also one swapped in after an earlier check) is never read.
    bool copyRegularFile(const QString& source, const QString& target)
    {
        // |source| has its links resolved: a link put in its place meanwhile is not followed.
        const int fd = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOFOLLOW);
        if (fd < 0)
            return false;
        struct stat status { };
        if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
            ::close(fd);
            return false;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        QFile in;
        // Once open() succeeds, AutoCloseHandle makes |in| the owner of the descriptor, so later
        // returns need no close; up to here each failure closes it by hand.
        if (!in.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return false;
        }
        // QSaveFile puts the data under the target name only in commit(), so an early return
        // leaves no half-written target.
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        char buffer[64 * 1024];
        for (;;) {
            const qint64 count = in.read(buffer, sizeof buffer);
            if (count < 0)
                return false;
            if (count == 0)
                break;
            if (out.write(buffer, count) != count)
                return false;
        }
        return out.commit();
    }

    QString joinedList(const QStringList& list) { return u'[' + list.join(u',') + u']'; }

} // namespace

// Null means that there was nothing to fetch; a failed fetch throws instead. The data prefix is
// tested on the plain text first, so a long data URL is not parsed as a QUrl. The "http" prefix
// covers https too.
std::unique_ptr<QTemporaryFile> createTempFileFromUrl(
    const QString& source, const QStringList& allowedMimeTypes, const contentLimits& limits)
{
    if (source.startsWith(dataScheme))
        return createTempFileFromDataUrl(source, allowedMimeTypes, limits);
    const QUrl url(source, QUrl::TolerantMode);
    if (url.scheme().startsWith(QStringLiteral("http")))
        return createTempFileFromHttpUrl(url, allowedMimeTypes, limits);
    return nullptr;
}

// Splits the text at fixed markers: in "data:image/png;base64,AAAA" the marker is at 14, the type
// is the 9 characters from 5, and the content starts at 22.
std::unique_ptr<QTemporaryFile> createTempFileFromDataUrl(
    const QString& dataUrl, const QStringList& allowedMimeTypes, const contentLimits& limits)
{
    FLOG_DEBUG << "creating temp file from data url";
    if (!dataUrl.startsWith(dataScheme))
        throw FLOG_EXCEPTION("invalid data url: missing data:");
    const qsizetype markerAt = dataUrl.indexOf(base64Marker);
    if (markerAt < 0)
        throw FLOG_EXCEPTION("invalid data url: missing ;base64");
    const QString mimeType = dataUrl.mid(dataScheme.size(), markerAt - dataScheme.size());
    // Parameters in front of the marker stay part of the type, so "image/png;charset=x" does not
    // match an entry "image/png".
    if (!allowedMimeTypes.contains(mimeType))
        throw FLOG_EXCEPTION("the mime type is not in the allowed list") << flog::makeField("mimeType", mimeType);
    const QString extension = suffixForMimeType(mimeType);
    if (extension.isEmpty())
        throw FLOG_EXCEPTION("unknown data type") << flog::makeField("mimeType", mimeType);

    // The URL itself is never logged: it is the content. Its type and length are.
    const qsizetype encodedStart = markerAt + base64Marker.size();
    const qint64 encodedLength = dataUrl.size() - encodedStart;
    // Estimates the size before decoding, so that a huge text is not decoded first: 400 characters
    // count as 300 bytes.
    if (encodedLength / 4 * 3 > limits.maxSize) {
        throw FLOG_EXCEPTION("data url content too large")
            << flog::makeField("mimeType", mimeType) << flog::makeField("length", dataUrl.size())
            << flog::makeField("limit", limits.maxSize);
    }
    // With the abort option a character outside the base64 alphabet makes the decoding fail
    // instead of being skipped.
    const auto decoding = QByteArray::fromBase64Encoding(
        QStringView(dataUrl).mid(encodedStart).toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoding || decoding.decoded.isEmpty())
        throw FLOG_EXCEPTION("invalid base64 data in data URL");
    const QByteArray& bytes = decoding.decoded;
    // The estimate counts whole groups of four only, so unpadded text can yield more: 7 characters
    // count as 3 bytes but decode to 5.
    if (bytes.size() > limits.maxSize) {
        throw FLOG_EXCEPTION("data url content too large")
            << flog::makeField("mimeType", mimeType) << flog::makeField("length", dataUrl.size())
            << flog::makeField("limit", limits.maxSize);
    }

    auto file = openTempFile(QStringLiteral("tmp_data_XXXXXX") + extension);
    if (!file) {
        throw FLOG_EXCEPTION("failed to create temporary file")
            << flog::makeField("mimeType", mimeType) << flog::makeField("length", dataUrl.size())
            << flog::makeField("extension", extension);
    }
    // Flushing here reports a failed disk write while it can still be thrown, and lets the file be
    // read by name afterwards.
    if (file->write(bytes) != bytes.size() || !file->flush()) {
        throw FLOG_EXCEPTION("failed to write image data")
            << flog::makeField("mimeType", mimeType) << flog::makeField("length", dataUrl.size())
            << flog::makeField("size", bytes.size());
    }
    return file;
}

// Makes the asynchronous download synchronous: a local event loop runs until the reply finishes,
// so the calling thread still handles other events meanwhile. The time and size limits end the
// wait by aborting the reply, which also makes it finish.
std::unique_ptr<QTemporaryFile> createTempFileFromHttpUrl(
    const QUrl& url, const QStringList& allowedMimeTypes, const contentLimits& limits)
{
    FLOG_DEBUG << "creating temp file from URL contents" << flog::makeField("url", url);
    if (!awaitRootCertificates())
        throw FLOG_EXCEPTION("root certificates are not installed") << flog::makeField("url", url);

    QNetworkAccessManager manager;
    // Declared after the manager so that it is destroyed first; the manager is the reply's parent
    // and would otherwise delete it a second time.
    const std::unique_ptr<QNetworkReply> reply(manager.get(QNetworkRequest(url)));
    bool timedOut = false;
    bool tooLarge = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(), [&](qint64 received, qint64 total) {
        // |total| is -1 when the server announces no length; then only the received count can trip
        // the limit. An announced length that is too large stops the download early.
        if (received > limits.maxSize || total > limits.maxSize) {
            tooLarge = true;
            reply->abort();
        }
    });
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(limits.timeout);
    // A reply that has already finished does not signal again, and the loop would never quit.
    if (!reply->isFinished())
        loop.exec();
    deadline.stop();

    // The two flags are tested before the reply's error, because abort() sets an error as well and
    // would hide the real cause.
    if (tooLarge) {
        throw FLOG_EXCEPTION("download too large")
            << flog::makeField("url", url) << flog::makeField("limit", limits.maxSize);
    }
    if (timedOut) {
        throw FLOG_EXCEPTION("download failed")
            << flog::makeField("netError", QStringLiteral("timed out")) << flog::makeField("url", url)
            << flog::makeField("timeout", limits.timeout);
    }
    if (reply->error() != QNetworkReply::NoError) {
        throw FLOG_EXCEPTION("download failed")
            << flog::makeField("netError", reply->errorString()) << flog::makeField("url", url);
    }
    const QString contentType = reply->header(QNetworkRequest::ContentTypeHeader).toString();
    // Compared as a whole: a header "text/plain; charset=utf-8" does not match an entry
    // "text/plain".
    if (!allowedMimeTypes.contains(contentType)) {
        throw FLOG_EXCEPTION("the mime type is not in the allowed list")
            << flog::makeField("contentType", contentType) << flog::makeField("url", url);
    }
    const QString extension = suffixForMimeType(contentType);
    if (extension.isEmpty()) {
        throw FLOG_EXCEPTION("invalid file type")
            << flog::makeField("url", url) << flog::makeField("extension", extension)
            << flog::makeField("contentType", contentType);
    }
    const QByteArray body = reply->readAll();
    // Checks the bytes really read, whatever the progress signals reported.
    if (body.size() > limits.maxSize) {
        throw FLOG_EXCEPTION("download too large")
            << flog::makeField("url", url) << flog::makeField("limit", limits.maxSize);
    }
    const QString namePattern = QStringLiteral("tmp_download_XXXXXX") + extension;
    auto file = openTempFile(namePattern);
    if (!file) {
        throw FLOG_EXCEPTION("failed to create temporary file") << flog::makeField("url",
            url) << flog::makeField("filename", utils::scrubUserName(QDir(utils::dataPath()).filePath(namePattern)));
    }
    if (file->write(body) != body.size() || !file->flush()) {
        throw FLOG_EXCEPTION("failed to write image data")
            << flog::makeField("url", url) << flog::makeField("size", body.size());
    }
    return file;
}

// The source is checked completely before the target side is touched, so a refused source neither
// creates the folder nor removes an existing file. |source| may be anything that
// createTempFileFromUrl accepts or passes over.
bool copyFileToPath(const QString& targetDir, QString source, copyFileOptions options)
{
    std::unique_ptr<QTemporaryFile> temporary;
    try {
        temporary = createTempFileFromUrl(source, options.allowedMimeTypes, options.limits);
        QString localPath = temporary ? temporary->fileName() : source;
        if (localPath.startsWith(QStringLiteral("file://")))
            localPath = QUrl(localPath).toLocalFile();
        const QString scrubbedLocalPath = utils::scrubUserName(localPath);

        // The file a link names is what would be copied: its name decides the
        // type, and only a regular file is taken (a named pipe would block the
        // copy for good).
        if (!temporary)
            localPath = QFileInfo(localPath).canonicalFilePath();
        const QFileInfo info(localPath);
        // The canonical path is empty for a missing file or a dangling link, hence the first test.
        if (localPath.isEmpty() || !info.exists() || !info.isFile())
            throw FLOG_EXCEPTION("invalid source file") << flog::makeField("localPath", scrubbedLocalPath);

        const QString extension = info.suffix();
        const QString mimeType = extension.isEmpty() ? QString() : mimeTypeForNameFilter(extension);
        if (mimeType.isEmpty()) {
            throw FLOG_EXCEPTION("file type not supported: unknown mime from ext")
                << flog::makeField("localPath", scrubbedLocalPath) << flog::makeField("extension", extension);
        }
        // For fetched content this is a second check: the declared type has passed, and now the
        // type that its suffix maps back to must be allowed too.
        if (!options.allowedMimeTypes.contains(mimeType)) {
            throw FLOG_EXCEPTION("mime type is not allowed")
                << flog::makeField("localPath", scrubbedLocalPath) << flog::makeField("mimeType", mimeType)
                << flog::makeField("allowed", joinedList(options.allowedMimeTypes));
        }
        if (targetDir.isEmpty()) {
            throw FLOG_EXCEPTION("invalid target directory")
                << flog::makeField("localPath", scrubbedLocalPath) << flog::makeField("targetDir", targetDir);
        }
        if (!QDir(targetDir).exists() && !QDir().mkpath(targetDir)) {
            throw FLOG_EXCEPTION("failed to create target directory") << flog::makeField(
                "localPath", scrubbedLocalPath) << flog::makeField("targetDir", utils::scrubUserName(targetDir));
        }

        QString targetName;
        // The hash covers the name, not the content: "photo.png" becomes the prefix, the first 8
        // hex digits of the MD5 of "photo", and ".png". The same local name thus gives the same
        // target name again, while fetched content is named after its random temporary name.
        if (options.hashName) {
            const QByteArray hash
                = QCryptographicHash::hash(info.completeBaseName().toUtf8(), QCryptographicHash::Md5).toHex();
            targetName = options.namePrefix + QString::fromLatin1(hash.left(8)) + u'.' + extension;
        } else {
            targetName = options.namePrefix + info.fileName();
        }
        const QString targetPath = QDir(targetDir).filePath(targetName);
        const QString scrubbedTargetPath = utils::scrubUserName(targetPath);

        if (QFileInfo::exists(targetPath)) {
            if (!options.overwriteExisting) {
                throw FLOG_EXCEPTION("file already exists") << flog::makeField("localPath", scrubbedLocalPath)
                                                            << flog::makeField("targetPath", scrubbedTargetPath);
            }
            // The rename below does not replace an existing file, so the old one has to go first.
            if (!QFile::remove(targetPath)) {
                throw FLOG_EXCEPTION("could not replace existing file") << flog::makeField(
                    "localPath", scrubbedLocalPath) << flog::makeField("targetPath", scrubbedTargetPath);
            }
        }

        if (temporary) {
            temporary->close();
            if (!temporary->rename(targetPath)) {
                throw FLOG_EXCEPTION("file rename operation failed") << flog::makeField(
                    "localPath", scrubbedLocalPath) << flog::makeField("targetPath", scrubbedTargetPath);
            }
            // The file now lives under its final name; it must outlive the object.
            temporary->setAutoRemove(false);
        } else if (!copyRegularFile(localPath, targetPath)) {
            throw FLOG_EXCEPTION("file copy operation failed")
                << flog::makeField("localPath", scrubbedLocalPath) << flog::makeField("targetPath", scrubbedTargetPath);
        }
        FLOG_INFO << "file copied successfully" << flog::makeField("localPath", scrubbedLocalPath)
                  << flog::makeField("targetPath", scrubbedTargetPath);
        return true;
    } catch (flog::exception& e) {
        FLOG_WARNING << e;
        // Every throw comes before a successful rename, so this can only delete the temporary
        // file, not the finished copy.
        if (temporary)
            temporary->remove();
        return false;
    }
}

} // namespace fileNetworkOperations
