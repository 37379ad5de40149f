/*
 * Runs the uploads and downloads of a room, one upload and one download at a time, and reports
 * their course through signals that carry a transfer id. An upload passes the quota check in
 * startUploads, waits in a queue and ends in uploadFinished. A download waits in its own queue,
 * asks for an address through requestDownloadUrl, and goes on in onDownloadUrlReady; its body is
 * counted, hashed and written to a temporary file, which saveFile moves to the download folder.
 * Each network object carries a TransferContext that the slots find through sender(). The two
 * active counters are the slots: whoever ends a transfer must give its slot back, or the queue
 * stops.
 */
#include "fileshare/file_share_transfer_service.h"

#include "backend/subroom.h"
#include "fileshare/file_share_service_helpers.h"
#include "finally.h"
#include "flog.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QStandardPaths>
#include <QUrl>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One counter serves uploads and downloads, so an id names one transfer whatever its direction,
// and abortTransfer needs nothing but the id.
std::atomic<std::int32_t> transferCounter { 0 };

const char* const ctxProperty = "ctx";
// failed and writeFailed are set on the downloader before it is aborted, so that downloadFinished
// can tell these ends from a cancel or a time-out.
const char* const failedProperty = "failed";
const char* const writeFailedProperty = "writeFailed";

// The longest file name most Linux file systems take, in bytes.
constexpr qsizetype maxNameBytes = 255;
// A suffix longer than this is no file type: a name that must be shortened
// keeps it in the part that gets cut.
constexpr qsizetype maxKeptSuffixBytes = 64;

// The most of a download's body its socket holds for us: while the disk is
// slower than the network the rest waits in the network instead of piling up
// in memory.
constexpr qint64 replyBufferBytes = 1024 * 1024;

// Returns a borrowed pointer that is valid as long as the object lives. An object that never got a
// context has an invalid property value, which cannot be converted, so the answer is null.
TransferContext* contextOf(const QObject* object)
{
    if (!object)
        return nullptr;
    const QVariant value = object->property(ctxProperty);
    if (!value.canConvert<TransferContext*>())
        return nullptr;
    return value.value<TransferContext*>();
}

// Makes the object the owner of the context, which is deleted when the object is destroyed. After
// deleteLater the context can therefore still be read until the event loop destroys the object. A
// context must be attached once only, since each call adds another delete.
void attachContext(QObject* object, TransferContext* ctx)
{
    object->setProperty(ctxProperty, QVariant::fromValue(ctx));
    QObject::connect(
        object, &QObject::destroyed, object, [ctx] { delete ctx; }, Qt::DirectConnection);
}

// Percent of |done| in |total|, 0 while either is unknown, at most 100.
int percentOf(qint64 done, qint64 total)
{
    if (done <= 0 || total <= 0)
        return 0;
    // Computed in double, so that done * 100 cannot overflow, and cut to a whole number: 999 of
    // 1000 gives 99, so 100 appears only when done has reached total. 150 of 100 is capped at 100.
    return int(qMin<double>(100.0, double(done) / double(total) * 100.0));
}

// An address fit for the log: scheme, host, port and path; a query may carry signatures.
QString loggableUrl(const QUrl& url)
{
    return url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo).toString();
}

// The downloader's error text without the address's query, should it ever quote it.
QString loggableErrorString(const FileDownloader* reply)
{
    QString text = reply->errorString();
    const QUrl url = reply->url();
    const QString clean = loggableUrl(url);
    // The same address can be quoted decoded, percent-encoded or in display form, so each spelling
    // is replaced.
    for (const QString& form : { url.toString(), url.toString(QUrl::FullyEncoded), url.toDisplayString() }) {
        // Replacing an empty string would insert the clean address between all the characters of
        // the text.
        if (!form.isEmpty())
            text.replace(form, clean);
    }
    return text;
}

// A SHA-256 digest has 32 bytes, hence 64 hex digits. Both letter cases pass, which fits the
// case-insensitive comparison in downloadFinished.
bool isHexDigest(const QString& text)
{
    if (text.size() != 64)
        return false;
    for (const QChar c : text) {
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            return false;
    }
    return true;
}

// The default data writer. It flushes after each write because QFile buffers: without the flush a
// full disk could show up only later, when the failure can no longer be tied to this data. Returns
// the size of the data or -1, and callers take anything but the full size as failure.
qint64 writeAndFlush(QFileDevice& file, const QByteArray& data)
{
    const qint64 written = file.write(data);
    if (written != data.size() || !file.flush())
        return -1;
    return written;
}

// The mode the user's new files get: read and write as the umask allows, never execute.
mode_t newFileMode()
{
    mode_t mask = 022;
    // The umask call can read the mask only by setting a new one, which would briefly change it
    // for all threads of the process. Reading it from /proc changes nothing; if that fails, 022
    // stands and new files get 0644.
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : status.readAll().split('\n')) {
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // Skips the six characters of "Umask:" and reads the rest as octal: "0027" gives
                // 027, and 0666 without those bits is 0640.
                const uint value = line.mid(6).trimmed().toUInt(&ok, 8);
                if (ok)
                    mask = mode_t(value);
                break;
            }
        }
    }
    return 0666 & ~mask;
}

// |text| cut from the end, on a character boundary, to at most |bytes| bytes of UTF-8.
QString cutToBytes(const QString& text, qsizetype bytes)
{
    QString out = text;
    while (!out.isEmpty() && out.toUtf8().size() > bytes) {
        // QString counts UTF-16 units, and a character outside the basic plane takes two. When its
        // low half goes, the high half left at the end must go too. Example: "a" plus an emoji is
        // 5 bytes; for a limit of 4 both halves are removed and "a" remains.
        out.chop(1);
        if (!out.isEmpty() && out.back().isHighSurrogate())
            out.chop(1);
    }
    return out;
}

// "<base><marker>.<suffix>" (no dot without suffix) within the file system's
// name length: the base is shortened, the suffix and the marker are kept.
QString fittedName(QString base, QString suffix, const QString& marker)
{
    // Captures by reference, so the second call below builds the name from the base and suffix as
    // changed in between.
    const auto compose = [&] { return suffix.isEmpty() ? base + marker : base + marker + u'.' + suffix; };
    QString name = compose();
    if (name.toUtf8().size() <= maxNameBytes)
        return name;
    // An overlong suffix is joined to the base and cut along with it. Kept whole, it could use up
    // the entire length and leave nothing for the base.
    if (suffix.toUtf8().size() > maxKeptSuffixBytes) {
        base += u'.' + suffix;
        suffix.clear();
    }
    // The bytes that must survive the cut: the marker, the dot and the suffix. For a base of 300
    // letters "a", the suffix "txt" and the marker "(1)" this is 3 + 1 + 3 = 7, so the base is cut
    // to 248 bytes and the name has exactly 255.
    const qsizetype fixed = marker.toUtf8().size() + (suffix.isEmpty() ? 0 : 1 + suffix.toUtf8().size());
    base = cutToBytes(base, maxNameBytes - fixed);
    return compose();
}

// Renames |from| to |to| unless |to| exists (then errno is EEXIST); false with errno on failure.
bool renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray src = QFile::encodeName(from);
    const QByteArray dst = QFile::encodeName(to);
    // The kernel checks for the target and renames in one step, so no other process can create the
    // target in between, as it could between a separate exists check and a rename.
    if (::renameat2(AT_FDCWD, src.constData(), AT_FDCWD, dst.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // These two mean that the flag or the call is not supported. Other failures, such as EEXIST
    // and EXDEV, go back to saveFile, which decides by errno what to do next.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link refuses an existing target just the same.
    if (::link(src.constData(), dst.constData()) != 0)
        return false;
    ::unlink(src.constData());
    return true;
}

} // namespace

FileShareTransferService::FileShareTransferService(QObject* parent)
    : QObject(parent)
    , m_writer(writeAndFlush)
{
    // Registered by name so that these types can travel as arguments through queued connections
    // and in a QVariant.
    qRegisterMetaType<TransferContext*>("TransferContext*");
    qRegisterMetaType<FileShareInfo>("FileShareInfo");
    qRegisterMetaType<FileShareRoomSettings>("FileShareRoomSettings");
    qRegisterMetaType<FileShareTransferStatus::Enum>("FileShareTransferStatus::Enum");
    qRegisterMetaType<UploadError::Enum>("UploadError::Enum");
    qRegisterMetaType<FileSource>("FileSource");
    qRegisterMetaType<QList<FileSource>>("QList<FileSource>");
    qRegisterMetaType<FileShareCategory::Enum>("FileShareCategory::Enum");
    qRegisterMetaType<FileUploaderError::Enum>("FileUploaderError::Enum");
    qRegisterMetaType<FileDownloaderError::Enum>("FileDownloaderError::Enum");
    // The service listens to its own signal for transfers that are still queued or wait for an
    // address. A transfer that is running connects its own handler to the same signal when it
    // starts.
    connect(this, &FileShareTransferService::abortTransfer, this, &FileShareTransferService::handleAbortTransfer);
}

FileShareTransferService::~FileShareTransferService() = default;

// Returns the value before the increment, so the first id is 0. Zero is thus a real id and cannot
// stand for "no transfer".
std::int32_t FileShareTransferService::takeTransferId() { return transferCounter.fetch_add(1); }

// An empty writer brings the default back. m_writer is therefore callable at any time, and the
// code that writes does not check it.
void FileShareTransferService::setDataWriter(DataWriter writer)
{
    m_writer = writer ? std::move(writer) : DataWriter(writeAndFlush);
}

// The token is read when an upload starts, not when it is queued: jobs still waiting go out with
// the new one, while a running upload keeps the header it was built with.
void FileShareTransferService::setToken(QByteArray token)
{
    if (m_token != token)
        m_token = token;
}

void FileShareTransferService::setRoomId(QString roomId)
{
    if (m_roomId != roomId)
        m_roomId = roomId;
}

// The remaining quotas are read when files are queued, the upload address when each upload starts.
void FileShareTransferService::setRoomSettings(FileShareRoomSettings roomSettings) { m_roomSettings = roomSettings; }

// The subroom is copied into each job as it is queued, so moving to another subroom does not
// redirect uploads that are already waiting.
void FileShareTransferService::setSelfUserInfo(UserInfo userInfo)
{
    if (!(m_selfUserInfo == userInfo))
        m_selfUserInfo = userInfo;
}

// ---- uploads ----

void FileShareTransferService::setUploadRateLimit(qint64 bytesPerSecond)
{
    if (bytesPerSecond == m_uploadRateLimit)
        return;
    m_uploadRateLimit = bytesPerSecond;
    FLOG_INFO << "upload rate limit changed" << flog::makeField("obj", this)
              << flog::makeField("bytesPerSecond", m_uploadRateLimit);
    // A running uploader is not touched here; updateUploadProgress passes the new limit on at its
    // next progress report.
    emit updateUploadRateLimit(m_uploadRateLimit);
}

// A stored limit of 0 means no limit. Otherwise the limit is divided by the active uploads and
// never falls below minimumUploadRate. The inner qMax avoids a division by zero when nothing is
// active; with one active upload the whole limit applies.
qint64 FileShareTransferService::uploaderRateLimit() const
{
    if (m_uploadRateLimit == 0)
        return unlimitedUploadRate;
    return qMax(m_uploadRateLimit / qMax<qint64>(1, m_activeUploads), minimumUploadRate);
}

// Takes the whole batch or nothing: both quota checks come before the first id is handed out, so a
// refused batch leaves no entries behind and is reported once through uploadRequestFailed.
void FileShareTransferService::startUploads(QList<FileSource> files, FileShareCategory::Enum category)
{
    const qint64 queued = m_uploadQueue.size();
    // Active and queued uploads count against the remaining files along with the new ones. With 1
    // active, 2 queued and 3 new files the sum is 6, which is refused if 5 remain and accepted if
    // 6 do. The casts keep the sum in 64 bits.
    if (qint64(m_activeUploads) + queued + files.size() > qint64(m_roomSettings.remainingFiles)) {
        FLOG_ERROR << "upload aborted due to file limit quota exceeded" << flog::makeField("obj", this)
                   << flog::makeField("activeUploads", m_activeUploads) << flog::makeField("queued", queued)
                   << flog::makeField("files", files.size())
                   << flog::makeField("remaining", m_roomSettings.remainingFiles);
        emit uploadRequestFailed(UploadError::FileLimitExceeded);
        return;
    }
    qint64 totalSize = 0;
    for (const FileSource& file : files)
        totalSize += file.fileSizeBytes;
    if (totalSize > m_roomSettings.remainingTotalBytes) {
        FLOG_ERROR << "upload aborted due to file size quota exceeded" << flog::makeField("obj", this)
                   << flog::makeField("totalSize", totalSize) << flog::makeField("count", files.size())
                   << flog::makeField("remaining", m_roomSettings.remainingTotalBytes);
        emit uploadRequestFailed(UploadError::StorageQuotaExceeded);
        return;
    }
    for (const FileSource& file : files) {
        const std::int32_t id = takeTransferId();
        // Announced before the job can start, so that listeners know the id before its first
        // updateStatus arrives.
        emit uploadQueued(id, file.fileName, file.fileSizeBytes, category);
        m_uploadQueue.append(UploadJob { id, file, m_selfUserInfo.subroomId, category });
    }
    processUploadQueue();
}

// Starts the next upload if none is active. Called after queueing and after each finished upload,
// it is what keeps uploads one at a time.
void FileShareTransferService::processUploadQueue()
{
    if (m_activeUploads > 0)
        return;
    while (!m_uploadQueue.isEmpty()) {
        // The job leaves the queue before it starts, so a nested call of this method cannot start
        // it a second time. The loop continues only if the started upload has already given its
        // slot back.
        startUpload(m_uploadQueue.takeFirst());
        if (m_activeUploads > 0)
            break;
    }
}

void FileShareTransferService::startUpload(const UploadJob& job)
{
    QMap<QString, QString> headers;
    headers.insert(QStringLiteral("Authorization"), QString::fromLatin1(m_token.toBase64()));
    QMap<QString, QString> fields;
    fields.insert(QStringLiteral("roomId"), m_roomId);
    fields.insert(QStringLiteral("category"), toGrpcCategory(job.category));
    // The form names a subroom only when the file belongs to one: files from the lobby and
    // moderator files go without the field.
    if (job.subroomId != Subroom::lobbyId() && job.category != FileShareCategory::ModeratorFiles)
        fields.insert(QStringLiteral("subroomId"), job.subroomId);
    fields.insert(QStringLiteral("filename"), job.source.fileName);
    fields.insert(QStringLiteral("fileSizeBytes"), QString::number(job.source.fileSizeBytes));
    const QUrl url(m_roomSettings.uploadUrl, QUrl::TolerantMode);

    // Counted before uploaderRateLimit is called below, so that the division already includes this
    // upload.
    ++m_activeUploads;
    auto* uploader = new FileUploader(url, job.source, fields, headers, uploaderRateLimit(), this);
    uploader->setIdleTimeout(m_uploadIdleTimeout);
    auto* ctx = new TransferContext;
    ctx->id = job.id;
    ctx->filepath = job.source.filePath;
    // The context has to be in place before the slots are connected, since they learn the
    // transfer's id from it.
    attachContext(uploader, ctx);
    connect(uploader, &FileUploader::uploadProgress, this, &FileShareTransferService::updateUploadProgress);
    connect(uploader, &FileUploader::finished, this, &FileShareTransferService::uploadFinished);
    connect(uploader, &FileUploader::errorOccurred, this, &FileShareTransferService::uploadError);
    // Copied out of the job, because the lambda outlives it: the job is a temporary that
    // processUploadQueue took from its queue.
    const std::int32_t id = job.id;
    // abortTransfer reaches every running transfer, so each handler compares the id. With the
    // uploader as the context object, the connection ends when the uploader is destroyed and the
    // captured pointer is not used afterwards.
    connect(this, &FileShareTransferService::abortTransfer, uploader, [uploader, id](int abortedId) {
        if (abortedId != id)
            return;
        FLOG_INFO << "aborting transfer" << flog::makeField("id ", id);
        uploader->abort();
    });
    emit updateStatus(id, FileShareTransferStatus::Started);
}

// Finds its transfer through sender(), so it works only as a slot called by a signal of the
// uploader, not as a plain method call.
void FileShareTransferService::updateUploadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    const TransferContext* ctx = contextOf(sender());
    if (!ctx) {
        FLOG_ERROR << "invalid ctx found in sender" << flog::makeField("obj", this) << flog::makeField("obj", sender());
        return;
    }
    // Setting the rate on each report is how a limit changed during the upload reaches the running
    // uploader.
    if (auto* uploader = qobject_cast<FileUploader*>(sender()))
        uploader->setRateLimit(uploaderRateLimit());
    emit updateProgress(ctx->id, percentOf(bytesSent, bytesTotal));
}

// Only writes to the log. The status is sent by uploadFinished, which reads the error from the
// uploader, so sending one here as well would report the failure twice.
void FileShareTransferService::uploadError(FileUploaderError::Enum error)
{
    if (error == FileUploaderError::Aborted)
        return;
    auto* uploader = qobject_cast<FileUploader*>(sender());
    if (error == FileUploaderError::HttpError && uploader) {
        FLOG_ERROR << "upload error occurred" << flog::makeField("obj", this) << flog::makeField("error", int(error))
                   << flog::makeField("httpStatus", uploader->httpStatus());
        return;
    }
    FLOG_ERROR << "upload error occurred" << flog::makeField("obj", this) << flog::makeField("error", int(error));
}

void FileShareTransferService::uploadFinished()
{
    auto* uploader = qobject_cast<FileUploader*>(sender());
    if (!uploader)
        return;
    // Deleted later and not at once, because the uploader is still emitting the signal that led
    // here and owns the context used below.
    uploader->deleteLater();
    const TransferContext* ctx = contextOf(uploader);
    if (!ctx) {
        FLOG_ERROR << "invalid ctx found in uploader" << flog::makeField("obj", this)
                   << flog::makeField("uploader", static_cast<const QObject*>(uploader));
        return;
    }
    // Runs on leaving the method, after the final status has been emitted, so listeners see this
    // upload end before the next one reports Started.
    utils::Finally next([this] {
        --m_activeUploads;
        processUploadQueue();
    });
    // Error is the starting value, so any uploader error without a case of its own ends as Error.
    FileShareTransferStatus::Enum status = FileShareTransferStatus::Error;
    switch (uploader->error()) {
    case FileUploaderError::NoError:
        FLOG_DEBUG << "upload finished successfully" << flog::makeField("obj", this)
                   << flog::makeField("ctx->id", ctx->id);
        status = FileShareTransferStatus::Finished;
        break;
    case FileUploaderError::Aborted:
        FLOG_DEBUG << "upload cancelled" << flog::makeField("obj", this) << flog::makeField("ctx->id", ctx->id)
                   << flog::makeField("filename", utils::scrubUserName(ctx->filepath));
        status = FileShareTransferStatus::Aborted;
        break;
    default:
        FLOG_DEBUG << "upload failed" << flog::makeField("obj", this) << flog::makeField("ctx->id", ctx->id)
                   << flog::makeField("error", int(uploader->error()));
        break;
    }
    emit updateStatus(ctx->id, status);
}

// ---- downloads ----

void FileShareTransferService::startDownload(FileShareInfo fileInfo)
{
    const std::int32_t id = takeTransferId();
    // The entry is announced when the download is queued, before an address is known, so it can be
    // shown and aborted while it waits.
    emit downloadStarted(id, fileInfo, fileInfo.filename);
    m_downloadQueue.append(DownloadJob { id, fileInfo });
    processDownloadQueue();
}

// A download takes its slot before its address is known and keeps it while waiting for the answer.
// Every request must therefore end in onDownloadUrlReady or in an abort, or no further download
// starts.
void FileShareTransferService::processDownloadQueue()
{
    while (m_activeDownloads <= 0 && !m_downloadQueue.isEmpty()) {
        const DownloadJob job = m_downloadQueue.takeFirst();
        ++m_activeDownloads;
        // Recorded before the signal goes out, because a directly connected receiver may answer
        // within the emit, and onDownloadUrlReady accepts only files it finds here. The key is the
        // file's id, the value the transfer's id.
        m_pendingDownloads.insert(job.fileInfo.id, job.id);
        emit requestDownloadUrl(job.fileInfo);
    }
}

void FileShareTransferService::releaseDownloadSlot()
{
    --m_activeDownloads;
    processDownloadQueue();
}

void FileShareTransferService::onDownloadUrlReady(FileShareInfo fileInfo, QString downloadUrl)
{
    const auto pending = m_pendingDownloads.find(fileInfo.id);
    // handleAbortTransfer has removed the entry and given the slot back, so a late answer must
    // leave m_activeDownloads alone; a second decrement would let two downloads run at once.
    if (pending == m_pendingDownloads.end()) {
        FLOG_WARNING << "download URL ready but transfer no longer pending (was aborted?)"
                     << flog::makeField("obj", this) << flog::makeField("fileInfo.id", fileInfo.id);
        return;
    }
    // Read before the erase, which makes the iterator invalid.
    const std::int32_t id = pending.value();
    m_pendingDownloads.erase(pending);
    if (downloadUrl.isEmpty()) {
        FLOG_ERROR << "empty download URL received" << flog::makeField("obj", this)
                   << flog::makeField("fileInfo.id", fileInfo.id)
                   << flog::makeField("fileInfo.filename", utils::scrubUserName(fileInfo.filename));
        // The slot is freed first but the queue is moved on only after the status is out, so the
        // failure is reported before the next download begins.
        --m_activeDownloads;
        emit updateStatus(id, FileShareTransferStatus::Error);
        processDownloadQueue();
        return;
    }
    startDownloadWithUrl(id, fileInfo, downloadUrl);
}

// Takes over a slot that is already counted. The early returns happen before anything is connected
// to downloadFinished, so each of them has to free the slot, report Error and move the queue on by
// itself.
void FileShareTransferService::startDownloadWithUrl(
    std::int32_t id, const FileShareInfo& fileInfo, const QString& downloadUrl)
{
    const QUrl url(downloadUrl, QUrl::TolerantMode);
    // Without TLS the pin check never runs, and a checksum that is no SHA-256
    // digest can never be matched: neither is worth a request.
    const char* refusal = nullptr;
    if (url.scheme() != QLatin1String("https") || url.host().isEmpty())
        refusal = "download refused, only https addresses are fetched";
    else if (!isHexDigest(fileInfo.sha256Checksum))
        refusal = "download refused, the file's checksum is no SHA-256 digest";
    if (refusal) {
        FLOG_ERROR << refusal << flog::makeField("obj", this) << flog::makeField("url", loggableUrl(url))
                   << flog::makeField("id", id) << flog::makeField("fileId", fileInfo.id);
        --m_activeDownloads;
        emit updateStatus(id, FileShareTransferStatus::Error);
        processDownloadQueue();
        return;
    }

    // The downloader follows no redirect (its target's key would not be
    // checked before the answer arrives): a 3xx fails.
    auto* reply = new FileDownloader(url, m_transferTimeout, this);
    reply->setReadBufferSize(replyBufferBytes);

    TransferContext* ctx = setDownloadCtx(reply, id, fileInfo);
    // QTemporaryFile creates the file on disk only here, with a unique name made from the
    // template. On failure deleteLater also frees the context, which belongs to the reply.
    if (!ctx->tempFile->open()) {
        FLOG_ERROR << "failed to open the temporary file for downloading" << flog::makeField("obj", this)
                   << flog::makeField("filename", utils::scrubUserName(ctx->filepath))
                   << flog::makeField("error", ctx->tempFile->errorString());
        --m_activeDownloads;
        emit updateStatus(id, FileShareTransferStatus::Error);
        reply->deleteLater();
        processDownloadQueue();
        return;
    }

    connect(reply, &FileDownloader::headReceived, this, [this, reply] { checkReplyHead(reply); });
    connect(reply, &FileDownloader::errorOccurred, this, &FileShareTransferService::downloadError);
    connect(reply, &FileDownloader::readyRead, this, &FileShareTransferService::downloadedData);
    connect(reply, &FileDownloader::downloadProgress, this, &FileShareTransferService::updateDownloadProgress);
    connect(reply, &FileDownloader::finished, this, &FileShareTransferService::downloadFinished);
    connect(this, &FileShareTransferService::abortTransfer, reply, [reply, ctx, id](int abortedId) {
        if (abortedId != id)
            return;
        // Set before the abort, which may run downloadFinished right away. There this flag
        // separates a cancel, reported as Aborted, from an abort or time-out of other origin,
        // reported as Error.
        ctx->cancelled = true;
        reply->abort();
    });
    emit updateStatus(id, FileShareTransferStatus::Started);
}

// Collects what the later steps need: the listed size as the upper limit for the body, the
// checksum to compare with, and the temporary file, not yet opened. The returned pointer belongs
// to the reply and must not be deleted by the caller.
TransferContext* FileShareTransferService::setDownloadCtx(
    FileDownloader* reply, std::int32_t id, const FileShareInfo& fileInfo)
{
    auto* ctx = new TransferContext;
    ctx->id = id;
    ctx->filepath = fileInfo.filename;
    ctx->fileId = fileInfo.id;
    ctx->sha256Checksum = fileInfo.sha256Checksum;
    ctx->expectedSize = fileInfo.fileSizeBytes;
    const QString tempDir = QDir::tempPath();
    ctx->tempFile = std::make_unique<QTemporaryFile>(tempDir + QStringLiteral("/corvane-download-XXXXXX"));
    FLOG_DEBUG << "creating temporary file for download" << flog::makeField("id", id)
               << flog::makeField("filepath", utils::scrubUserName(ctx->filepath))
               << flog::makeField("tempDir", utils::scrubUserName(tempDir));
    attachContext(reply, ctx);
    return ctx;
}

// The answer's head, before any of its body is taken (the downloader checked
// the connection's key before it sent the request): it must be a plain 200,
// not encoded, and announce no more than the file's listed size.
void FileShareTransferService::checkReplyHead(FileDownloader* reply)
{
    // A reply that has already failed or stopped is left alone, so it is not failed and aborted a
    // second time.
    if (reply->property(failedProperty).toBool() || !reply->isRunning())
        return;
    const int status = reply->httpStatus();
    // Other success codes are refused as well: a 206, for instance, brings only a part of the
    // file.
    if (status != 200) {
        FLOG_ERROR << "download answered with an unexpected status" << flog::makeField("obj", this)
                   << flog::makeField("status", status) << flog::makeField("id", contextOf(reply)->id);
        // Nothing of an error status's body is kept.
        failDownload(reply, nullptr);
        return;
    }
    // No coding was asked for: an encoded body is not the file.
    const QByteArray encoding = reply->contentEncoding();
    if (!encoding.isEmpty() && encoding != "identity") {
        FLOG_ERROR << "download refused, the body is encoded" << flog::makeField("obj", this)
                   << flog::makeField("encoding", QString::fromLatin1(encoding))
                   << flog::makeField("id", contextOf(reply)->id);
        failDownload(reply, nullptr);
        return;
    }
    const qint64 length = reply->contentLength();
    TransferContext* ctx = contextOf(reply);
    // A length equal to the listed size passes: for 1000 listed bytes, 1000 is accepted and 1001
    // refused. downloadedData counts the bytes that really arrive, so the limit does not rest on
    // the announced length alone.
    if (ctx && length > ctx->expectedSize)
        failDownload(reply, "download larger than the file's listed size");
}

// Ends a download as failed. A null reason means that the caller has already logged one.
void FileShareTransferService::failDownload(FileDownloader* reply, const char* reason)
{
    if (reason) {
        const TransferContext* ctx = contextOf(reply);
        FLOG_ERROR << reason << flog::makeField("obj", this) << flog::makeField("id", ctx ? ctx->id : -1)
                   << flog::makeField("fileId", ctx ? ctx->fileId : QString())
                   << flog::makeField("listedSize", ctx ? ctx->expectedSize : 0);
    }
    // Marked before the abort: downloadFinished looks at this property before the reply's error,
    // and without it the end would be taken for a plain abort.
    reply->setProperty(failedProperty, true);
    reply->abort();
}

// The context of a download's reply; null for another sender and, logged, for a reply without one.
TransferContext* FileShareTransferService::replyContext(FileDownloader* reply)
{
    if (!reply)
        return nullptr;
    TransferContext* ctx = contextOf(reply);
    if (!ctx)
        FLOG_ERROR << "network reply has no valid ctx property" << flog::makeField("obj", this)
                   << flog::makeField("reply", static_cast<const QObject*>(reply));
    return ctx;
}

// Logs the error and marks the reply, but sends no status; that is left to downloadFinished, so
// the transfer gets one final report.
void FileShareTransferService::downloadError(FileDownloaderError::Enum code)
{
    auto* reply = qobject_cast<FileDownloader*>(sender());
    const TransferContext* ctx = replyContext(reply);
    if (!ctx)
        return;
    FLOG_ERROR << "download error occurred" << flog::makeField("obj", this)
               << flog::makeField("error", QMetaEnum::fromType<FileDownloaderError::Enum>().valueToKey(code))
               << flog::makeField("errorString", loggableErrorString(reply)) << flog::makeField("transferId", ctx->id)
               << flog::makeField("fileId", ctx->fileId)
               << flog::makeField("filename", utils::scrubUserName(ctx->filepath));
    // An abort and a time-out are told apart when the download finishes.
    if (code == FileDownloaderError::Aborted || code == FileDownloaderError::TimedOut)
        return;
    // From here on downloadedData throws away what still arrives, and downloadFinished reports a
    // failure.
    reply->setProperty(failedProperty, true);
}

// Hashes and stores one piece in the order of arrival, so the digest needs no second reading of
// the file. After a failed write the hash covers bytes that the file lacks, so the caller has to
// give the download up, as both callers do.
bool FileShareTransferService::writeDownloaded(TransferContext* ctx, QFileDevice& file, const QByteArray& data)
{
    ctx->hash.addData(data);
    const qint64 written = m_writer(file, data);
    if (written == data.size())
        return true;
    FLOG_ERROR << "failed to write the downloaded data" << flog::makeField("obj", this)
               << flog::makeField("id", ctx->id) << flog::makeField("error", file.errorString());
    return false;
}

void FileShareTransferService::downloadedData()
{
    auto* reply = qobject_cast<FileDownloader*>(sender());
    TransferContext* ctx = replyContext(reply);
    if (!ctx)
        return;
    // Nothing of a failed answer is kept.
    if (reply->property(failedProperty).toBool() || reply->property(writeFailedProperty).toBool()) {
        // Read and dropped, because the read buffer is limited: data left in it would hold the
        // rest of the transfer back.
        reply->readAll();
        return;
    }
    const QByteArray data = reply->readAll();
    if (data.isEmpty())
        return;
    // downloadFinished moves the file out of the context, so data that is signalled after it has
    // no place to go.
    if (!ctx->tempFile) {
        FLOG_ERROR << "received data while temporary file is not open for writing" << flog::makeField("obj", this)
                   << flog::makeField("id", ctx->id)
                   << flog::makeField("filepath", utils::scrubUserName(ctx->filepath));
        return;
    }
    ctx->receivedBytes += data.size();
    // Checked before the write, so no byte beyond the listed size is stored. With 1000 listed and
    // 900 received, a piece of 200 makes 1100 and none of it is written.
    if (ctx->receivedBytes > ctx->expectedSize) {
        failDownload(reply, "download larger than the file's listed size");
        return;
    }
    if (!writeDownloaded(ctx, *ctx->tempFile, data)) {
        // Kept apart from the failed mark, since downloadFinished reports this case as
        // ErrorInsufficientStorage.
        reply->setProperty(writeFailedProperty, true);
        reply->abort();
    }
}

// Gives 0 percent as long as the total is unknown, so a download without an announced length shows
// no progress until it ends.
void FileShareTransferService::updateDownloadProgress(qlonglong bytesSent, qlonglong bytesTotal)
{
    const TransferContext* ctx = contextOf(sender());
    if (!ctx) {
        FLOG_ERROR << "object has no valid ctx property" << flog::makeField("obj", this)
                   << flog::makeField("obj", sender());
        return;
    }
    emit updateProgress(ctx->id, percentOf(bytesSent, bytesTotal));
}

// Decides how a download ended. The order of the checks matters: an abort that the service made
// itself also leaves an error on the reply, so the two marks are examined before that error. Only
// a reply that passes them all gets its checksum compared and its file saved.
void FileShareTransferService::downloadFinished()
{
    auto* reply = qobject_cast<FileDownloader*>(sender());
    TransferContext* ctx = replyContext(reply);
    if (!ctx)
        return;
    reply->deleteLater();
    // Declared before tempFile and so run after tempFile's destructor: on an early return the
    // temporary file is removed and the status sent before the next download starts.
    utils::Finally release([this] {
        --m_activeDownloads;
        if (m_activeDownloads <= 0)
            processDownloadQueue();
    });

    // Taken out of the context, so that leaving the method removes the file from disk, unless
    // saveFile has taken it over.
    std::unique_ptr<QTemporaryFile> tempFile = std::move(ctx->tempFile);
    const std::int32_t id = ctx->id;
    if (!tempFile) {
        FLOG_ERROR << "no file found associated with this download id" << flog::makeField("obj", this)
                   << flog::makeField("id", id) << flog::makeField("fileId", ctx->fileId);
        return;
    }
    // A write that did not reach the disk: the file would be incomplete.
    if (reply->property(writeFailedProperty).toBool()) {
        FLOG_ERROR << "download failed, the downloaded data could not be stored" << flog::makeField("obj", this)
                   << flog::makeField("id", id);
        tempFile.reset();
        emit updateStatus(id, FileShareTransferStatus::ErrorInsufficientStorage);
        return;
    }
    if (reply->property(failedProperty).toBool()) {
        FLOG_DEBUG << "download marked as failure" << flog::makeField("obj", this) << flog::makeField("id", id);
        // Has to be asked before the reset, which deletes the file itself. A file that is already
        // gone is reported as ErrorInsufficientStorage.
        const bool existed = QFileInfo::exists(tempFile->fileName());
        tempFile.reset();
        FileShareTransferStatus::Enum status = FileShareTransferStatus::Error;
        if (!existed) {
            FLOG_ERROR << "Temp file was deleted - insufficient storage during download"
                       << flog::makeField("obj", this);
            status = FileShareTransferStatus::ErrorInsufficientStorage;
        }
        emit updateStatus(id, status);
        return;
    }
    if (reply->error() == FileDownloaderError::Aborted || reply->error() == FileDownloaderError::TimedOut) {
        FileShareTransferStatus::Enum status = FileShareTransferStatus::Aborted;
        if (ctx->cancelled) {
            FLOG_DEBUG << "download cancelled by user" << flog::makeField("obj", this) << flog::makeField("id", id)
                       << flog::makeField("fileId", ctx->fileId)
                       << flog::makeField("filename", utils::scrubUserName(ctx->filepath));
        } else {
            FLOG_ERROR << "download failed due to transfer timeout/network error" << flog::makeField("obj", this)
                       << flog::makeField("id", id) << flog::makeField("fileId", ctx->fileId)
                       << flog::makeField("filename", utils::scrubUserName(ctx->filepath));
            status = FileShareTransferStatus::Error;
        }
        emit updateStatus(id, status);
        return;
    }

    // Lives outside the try block so that the handler can read it. The failures below are thrown
    // as flog exceptions and meet in one handler, which sends the one final status.
    bool outOfSpace = false;
    try {
        if (reply->error() != FileDownloaderError::NoError)
            throw FLOG_EXCEPTION("download failed with error")
                << flog::makeField("obj", this)
                << flog::makeField(
                       "error", QMetaEnum::fromType<FileDownloaderError::Enum>().valueToKey(reply->error()))
                << flog::makeField("desc", loggableErrorString(reply)) << flog::makeField("id", id)
                << flog::makeField("fileId", ctx->fileId);
        // Bytes may still sit in the buffer after the last readyRead. They must be added before
        // the digest is taken, and the same size limit holds for them.
        const QByteArray rest = reply->readAll();
        if (!rest.isEmpty()) {
            ctx->receivedBytes += rest.size();
            if (ctx->receivedBytes > ctx->expectedSize)
                throw FLOG_EXCEPTION("download larger than the file's listed size")
                    << flog::makeField("obj", this) << flog::makeField("id", id);
            // The context no longer holds the temporary file: this step does.
            if (!writeDownloaded(ctx, *tempFile, rest)) {
                outOfSpace = true;
                throw FLOG_EXCEPTION("failed to write the downloaded data")
                    << flog::makeField("obj", this) << flog::makeField("id", id);
            }
        }
        // Taken once all bytes are in. It also reveals a body that ended too early, since a
        // shortened file has another digest. toHex writes small letters, while the listed checksum
        // may use capitals.
        const QString digest = QString::fromLatin1(ctx->hash.result().toHex());
        if (digest.compare(ctx->sha256Checksum, Qt::CaseInsensitive) != 0)
            throw FLOG_EXCEPTION("sha256 signature of downloaded file is invalid")
                << flog::makeField("obj", this) << flog::makeField("downloaded", digest)
                << flog::makeField("expected", ctx->sha256Checksum)
                << flog::makeField("tempfile", utils::scrubUserName(tempFile->fileName())) << flog::makeField("id", id)
                << flog::makeField("fileId", ctx->fileId) << flog::makeField("fileSizeReceived", tempFile->size());
        const QString finalPath = saveFile(std::move(tempFile), ctx->filepath, outOfSpace);
        FLOG_DEBUG << "download finished" << flog::makeField("obj", this)
                   << flog::makeField("filename", utils::scrubUserName(finalPath)) << flog::makeField("id", id)
                   << flog::makeField("fileId", ctx->fileId);
        // The path is sent before the status, so whoever reacts to Finished already knows where
        // the file is.
        emit updateFilepath(id, finalPath);
        emit updateStatus(id, FileShareTransferStatus::Finished);
    } catch (flog::exception& e) {
        FLOG_WARNING << flog::makeField("obj", this) << e;
        emit updateStatus(
            id, outOfSpace ? FileShareTransferStatus::ErrorInsufficientStorage : FileShareTransferStatus::Error);
    }
}

// Takes over the temporary file and returns the path it ends up under. On failure it throws a flog
// exception and removes the leftovers; outOfSpace is set when data could not be written to the
// copy.
QString FileShareTransferService::saveFile(
    std::unique_ptr<QTemporaryFile> tempFile, const QString& fileName, bool& outOfSpace)
{
    const QString name = utils::sanitizeFileName(fileName);
    const QString folder = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    // writableLocation gives an empty string when it finds no location. mkpath also succeeds if
    // the folder is already there.
    if (folder.isEmpty() || !QDir().mkpath(folder))
        throw FLOG_EXCEPTION("failed to create the final location directory")
            << flog::makeField("path", utils::scrubUserName(folder));

    const QFileInfo candidateInfo(folder + u'/' + name);
    // The split is at the last dot: "a.tar.gz" gives "a.tar" and "gz", so a numbered name becomes
    // "a.tar(1).gz".
    const QString base = candidateInfo.completeBaseName();
    const QString suffix = candidateInfo.suffix();

    // The file gets the mode of the user's new files, never an execute bit.
    ::fchmod(tempFile->handle(), newFileMode());
    // The file must outlive its object, because it is renamed by path after the reset below. From
    // here on removeSource is responsible for deleting it.
    tempFile->setAutoRemove(false);
    QString source = tempFile->fileName();
    tempFile.reset();
    // The hidden copy made when the temporary folder is on another file system.
    std::unique_ptr<QTemporaryFile> copy;
    // Deletes the temporary file on each way out that has not moved or copied it. It captures by
    // reference and is declared after source and copy, so both still exist when it runs and it
    // sees their last state.
    utils::Finally removeSource([&source, &copy] {
        if (!source.isEmpty() && !copy && QFile::exists(source) && !QFile::remove(source))
            FLOG_ERROR << "failed to remove file after rename/copy failed"
                       << flog::makeField("filename", utils::scrubUserName(source));
    });

    // The final name appears only by a rename that refuses an existing
    // target, so a file there is never replaced and never seen half-written.
    for (int n = 0; n < 100000; ++n) {
        // The first try uses the plain name, the later ones a number: if "a.txt" and "a(1).txt"
        // exist, the file becomes "a(2).txt".
        const QString candidate
            = folder + u'/' + fittedName(base, suffix, n == 0 ? QString() : QStringLiteral("(%1)").arg(n));
        if (renameNoReplace(copy ? copy->fileName() : source, candidate)) {
            if (copy) {
                // The rename has taken the file away from the hidden name, so the copy's object
                // must not try to remove it any more.
                copy->setAutoRemove(false);
                QFile::remove(source);
            }
            // An empty path tells removeSource that nothing is left to delete.
            source.clear();
            return candidate;
        }
        if (errno == EEXIST)
            continue;
        // EXDEV means that the two folders are on different file systems, where a rename is
        // impossible. The way out is one copy; if a copy exists already, or the error is another
        // one, trying again would not help.
        if (errno != EXDEV || copy)
            break;
        // Created in the target folder, so that the final rename stays within one file system. The
        // leading dot keeps the unfinished file out of usual listings.
        copy = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/.corvane-download-XXXXXX"));
        QFile in(source);
        if (!copy->open() || !in.open(QIODevice::ReadOnly)) {
            copy.reset();
            break;
        }
        while (!in.atEnd()) {
            const QByteArray chunk = in.read(1 << 20);
            // An empty piece before the end of the file is a read error; a piece that the writer
            // did not take in full is a write error. Only the second sets outOfSpace.
            if (chunk.isEmpty() || m_writer(*copy, chunk) != chunk.size()) {
                outOfSpace = !chunk.isEmpty();
                copy.reset();
                break;
            }
        }
        if (!copy)
            break;
        ::fchmod(copy->handle(), newFileMode());
        copy->close();
        QFile::remove(source);
        // Cancels the loop's increment, so the same name is tried again, now with the copy: at n =
        // 0 it goes to -1 and back to 0, and the file does not get a "(1)" it does not need.
        --n;
    }
    // Dropping the copy removes the hidden file and, since copy is then null, lets removeSource
    // delete the temporary file if it still exists.
    copy.reset();
    throw FLOG_EXCEPTION("failed to move downloaded file to its final location") << flog::makeField(
        "src", utils::scrubUserName(source)) << flog::makeField("dst", utils::scrubUserName(folder + u'/' + name));
}

// Shows a download that never ran. It takes an id and sends the same two signals as a real one,
// start first, but touches neither queue nor slot.
void FileShareTransferService::addFailedDownloadEntry(FileShareInfo fileInfo, FileShareTransferStatus::Enum status)
{
    const std::int32_t id = takeTransferId();
    emit downloadStarted(id, fileInfo, fileInfo.filename);
    emit updateStatus(id, status);
}

void FileShareTransferService::sslErrors()
{
    const TransferContext* ctx = contextOf(sender());
    if (!ctx) {
        FLOG_ERROR << "invalid ctx found in sender" << flog::makeField("obj", this) << flog::makeField("obj", sender());
        return;
    }
    emit updateStatus(ctx->id, FileShareTransferStatus::Error);
}

// Covers transfers that have no network object yet. An id found in none of the three places is
// ignored here; a running transfer reacts through the handler it connected itself.
void FileShareTransferService::handleAbortTransfer(int id)
{
    // Queued jobs of this id leave their queue; the others keep their order.
    const auto removeQueued = [this, id](auto& queue) {
        for (auto it = queue.begin(); it != queue.end();) {
            if (it->id == id) {
                emit updateStatus(id, FileShareTransferStatus::Aborted);
                // erase returns the element after the removed one, so the iterator must not be
                // advanced as well.
                it = queue.erase(it);
            } else {
                ++it;
            }
        }
    };
    // Jobs in the queues hold no slot yet, so none is given back for them.
    removeQueued(m_uploadQueue);
    removeQueued(m_downloadQueue);
    for (auto it = m_pendingDownloads.begin(); it != m_pendingDownloads.end(); ++it) {
        if (it.value() == id) {
            m_pendingDownloads.erase(it);
            emit updateStatus(id, FileShareTransferStatus::Aborted);
            // A download waiting for its address already holds the slot, unlike a queued one, so
            // it has to be released here for the next one to start.
            releaseDownloadSlot();
            // The loop has to end here: the erase has made the iterator invalid, and releasing the
            // slot may already have added a new entry to the map.
            break;
        }
    }
}
