// Copying of a file that the user hands over (a local path, a file URL, a
// base64 data URL or an HTTP(S) URL) into a folder of the client. Content that
// is not yet a local file is first written to a temporary file in the data
// root. Only content of an allowed MIME type is accepted, and only regular
// files are copied.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QUrl>
#include <chrono>
#include <memory>

namespace fileNetworkOperations {

// Bounds of the content fetched from data and HTTP(S) URLs.
struct contentLimits {
    // Largest content accepted, in bytes.
    qint64 maxSize = 64 * 1024 * 1024;
    // Longest wait for a whole download.
    std::chrono::milliseconds timeout { 30000 };
};

struct copyFileOptions {
    // Name the copy after a hash of the source's name instead of keeping it.
    bool hashName = false;
    // Replace a file that already has the target name.
    bool overwriteExisting = false;
    // Put in front of the target file name.
    QString namePrefix;
    // MIME type names that are accepted, compared exactly.
    QStringList allowedMimeTypes;
    contentLimits limits;
};

// True when the file was copied; false (with a WARN record) when anything
// failed. Never throws; a temporary file never outlives a failed call.
bool copyFileToPath(const QString& targetDir, QString source, copyFileOptions options);

// The content of a data or HTTP(S) URL in a temporary file, or none for any
// other source (a local path or a file URL). Throws flog::exception.
std::unique_ptr<QTemporaryFile> createTempFileFromUrl(
    const QString& source, const QStringList& allowedMimeTypes, const contentLimits& limits = {});
// Throws flog::exception on failure; the file is flushed and still open.
std::unique_ptr<QTemporaryFile> createTempFileFromDataUrl(
    const QString& dataUrl, const QStringList& allowedMimeTypes, const contentLimits& limits = {});
// Throws flog::exception on failure; the file is flushed and still open.
std::unique_ptr<QTemporaryFile> createTempFileFromHttpUrl(
    const QUrl& url, const QStringList& allowedMimeTypes, const contentLimits& limits = {});

} // namespace fileNetworkOperations
