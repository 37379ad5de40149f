// Moves files between this computer and the room's file store: keeps the room
// context a transfer needs, gives every transfer a process-wide unique id, runs
// one upload and one download at a time from their queues and reports each
// transfer through signals carrying its id (the transfer list model listens
// to them).
//
// An upload batch is refused as a whole when it would exceed the room's
// remaining file count or bytes. Each upload is a FileUploader posting the
// file under the rate rule: the service's limit (0: 104857600 bytes per
// second) shared by the running uploads, never less than 262144.
//
// A download asks for its address with requestDownloadUrl and gets it back
// through onDownloadUrlReady. Only https addresses are fetched, each by a
// FileDownloader on a connection of its own; the server's key must be pinned,
// redirects are not followed, an encoded body is refused, and the body may not
// grow past the file's listed size. The body is written to a temporary file as
// it arrives and hashed on a thread beside it, the socket holding at most 1 MiB
// of it (a disk slower than the network holds the download back); a matching
// SHA-256 moves the file into the downloads folder under a free name, without
// ever replacing a file there.
#pragma once

#include "fileshare/file_share_info.h"
#include "fileshare/file_share_transfer_status.h"
#include "fileshare/file_downloader.h"
#include "fileshare/file_source.h"
#include "fileshare/file_uploader.h"
#include "fileshare/sha256_digest.h"
#include "room/user_info.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QTemporaryFile>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QFileDevice;

// What one transfer needs while it runs; carried by the object performing it
// (an uploader or a downloader) as its "ctx" property and deleted with it.
struct TransferContext {
    std::int32_t id = -1;
    // The local source path of an upload; the file's name for a download.
    QString filepath;
    // Running digest of the bytes received by a download, worked out beside
    // the thread that receives them.
    BackgroundSha256 hash;
    QString fileId;
    QString sha256Checksum;
    std::unique_ptr<QTemporaryFile> tempFile;
    // Set when the user aborts the running download.
    bool cancelled = false;
    // The listed size of a download and the bytes received so far: a body
    // growing past the listed size is stopped.
    std::int64_t expectedSize = 0;
    std::int64_t receivedBytes = 0;
};
Q_DECLARE_METATYPE(TransferContext*)

struct UploadJob {
    std::int32_t id = -1;
    FileSource source;
    // The own user's subroom when the job was queued.
    QString subroomId;
    FileShareCategory::Enum category = FileShareCategory::ParticipantFiles;
};

struct DownloadJob {
    std::int32_t id = -1;
    FileShareInfo fileInfo;
};

class FileShareTransferService : public QObject {
    Q_OBJECT

public:
    // Writes downloaded bytes to a file; returns the number of bytes that
    // reached the file (fewer, or -1, is a failed write).
    using DataWriter = std::function<qint64(QFileDevice& file, const QByteArray& data)>;

    explicit FileShareTransferService(QObject* parent = nullptr);
    ~FileShareTransferService() override;

    // The next id of the one process-wide transfer counter.
    static std::int32_t takeTransferId();

    // The limit an uploader gets under the rate rule, counting the running uploads.
    static constexpr qint64 unlimitedUploadRate = 104857600;
    static constexpr qint64 minimumUploadRate = 262144;
    static constexpr qint64 defaultUploadRateLimit = 3145728;

    std::int32_t activeUploads() const { return m_activeUploads; }
    const QList<UploadJob>& uploadQueue() const { return m_uploadQueue; }
    qint64 uploadRateLimit() const { return m_uploadRateLimit; }
    // Stores a new total upload rate (0: no limit of the service's own); the
    // running upload takes it with its next progress report.
    void setUploadRateLimit(qint64 bytesPerSecond);
    qint64 uploaderRateLimit() const;
    // An upload ends after this long without a byte written or read (60 s by default).
    void setUploadIdleTimeout(std::chrono::milliseconds timeout) { m_uploadIdleTimeout = timeout; }

    std::int32_t activeDownloads() const { return m_activeDownloads; }
    const QList<DownloadJob>& downloadQueue() const { return m_downloadQueue; }
    const QMap<QString, std::int32_t>& pendingDownloads() const { return m_pendingDownloads; }

    // A download whose bytes stop moving for this long fails (30 s by default).
    void setTransferTimeout(std::chrono::milliseconds timeout) { m_transferTimeout = timeout; }
    std::chrono::milliseconds transferTimeout() const { return m_transferTimeout; }
    // Replaces how downloaded bytes are written (the default writes and flushes).
    void setDataWriter(DataWriter writer);

signals:
    void uploadRequestFailed(UploadError::Enum error = UploadError::Generic);
    // |filePath| carries the source's bare file name.
    void uploadQueued(int id, QString filePath, qlonglong fileSizeBytes, FileShareCategory::Enum category);
    void downloadStarted(int id, FileShareInfo fileInfo, QString filePath);
    void requestDownloadUrl(FileShareInfo fileInfo);
    void updateProgress(int id, int progress);
    void updateFilepath(int id, QString filePath);
    void updateStatus(int id, FileShareTransferStatus::Enum status);
    void abortTransfer(int id);
    void updateUploadRateLimit(qlonglong bytesPerSecond);

public slots:
    void setToken(QByteArray token);
    void setRoomId(QString roomId);
    void setRoomSettings(FileShareRoomSettings roomSettings);
    void setSelfUserInfo(UserInfo userInfo);
    void startUploads(QList<FileSource> files, FileShareCategory::Enum category);
    void startDownload(FileShareInfo fileInfo);
    void onDownloadUrlReady(FileShareInfo fileInfo, QString downloadUrl);
    void addFailedDownloadEntry(FileShareInfo fileInfo, FileShareTransferStatus::Enum status);
    void uploadFinished();
    void uploadError(FileUploaderError::Enum error);
    void downloadFinished();
    void downloadError(FileDownloaderError::Enum error);
    void sslErrors();
    void downloadedData();
    void updateDownloadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void updateUploadProgress(qlonglong bytesSent, qlonglong bytesTotal);
    void handleAbortTransfer(int id);

public:
    const QString& roomId() const { return m_roomId; }
    const FileShareRoomSettings& roomSettings() const { return m_roomSettings; }
    const UserInfo& selfUserInfo() const { return m_selfUserInfo; }
    const QByteArray& token() const { return m_token; }

private:
    void processUploadQueue();
    void startUpload(const UploadJob& job);
    void processDownloadQueue();
    void releaseDownloadSlot();
    void startDownloadWithUrl(std::int32_t id, const FileShareInfo& fileInfo, const QString& downloadUrl);
    TransferContext* setDownloadCtx(FileDownloader* reply, std::int32_t id, const FileShareInfo& fileInfo);
    TransferContext* replyContext(FileDownloader* reply);
    void checkReplyHead(FileDownloader* reply);
    bool writeDownloaded(TransferContext* ctx, QFileDevice& file, const QByteArray& data);
    // Moves |tempFile| into the downloads folder as |fileName| or a free
    // numbered variant and returns the final path; throws flog::exception.
    // |outOfSpace| tells a failed write of the copy from other failures.
    QString saveFile(std::unique_ptr<QTemporaryFile> tempFile, const QString& fileName, bool& outOfSpace);
    void failDownload(FileDownloader* reply, const char* reason);

    QString m_roomId;
    FileShareRoomSettings m_roomSettings;
    UserInfo m_selfUserInfo;
    std::int32_t m_activeUploads = 0;
    std::int32_t m_activeDownloads = 0;
    QByteArray m_token;
    QList<UploadJob> m_uploadQueue;
    QList<DownloadJob> m_downloadQueue;
    QMap<QString, std::int32_t> m_pendingDownloads;
    qint64 m_uploadRateLimit = defaultUploadRateLimit;
    std::chrono::milliseconds m_uploadIdleTimeout = FileUploader::defaultIdleTimeout;

    std::chrono::milliseconds m_transferTimeout { 30000 };
    DataWriter m_writer;
};
