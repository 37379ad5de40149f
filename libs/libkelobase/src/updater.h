// Self-update of the client: finds a newer (or older) build for this system in
// an update manifest, downloads and verifies its installer, and opens it.
#pragma once

#include <QCryptographicHash>
#include <QList>
#include <QNetworkReply>
#include <QObject>
#include <QSslError>
#include <QString>
#include <QUrl>
#include <chrono>
#include <memory>

class QFile;
class QNetworkAccessManager;

// How the updater stores and starts the installer on this system.
struct UpdaterSettings {
    // Folder of the downloaded installer; empty: Updater::defaultDownloadDirectory().
    // It is made private to the user (mode 0700) before anything is written.
    QString downloadDirectory;
    // Program that opens the verified installer, given its path as the only
    // argument; exit code 0 counts as started.
    QString installerOpener = QStringLiteral("xdg-open");
    // Pause before an interrupted download is resumed.
    std::chrono::milliseconds retryDelay { 1000 };
    // Longest wait for the opener to finish.
    std::chrono::milliseconds openerTimeout { 30000 };
};

// One update check. The owner connects updateInfoChanged and downloadProgress,
// moves the object to its worker thread and calls start() there (a queued
// call), from which the first manifest request leaves.
class Updater : public QObject {
    Q_OBJECT

public:
    enum Status {
        Checking = 0,
        UpdateAvailable = 1,
        Downloading = 2,
        UpdateReady = 3,
        UpdateSkipped = 4,
        NoUpdateAvailable = 5,
        Failed = 6,
        Started = 7,
    };
    Q_ENUM(Status)

    // Largest number of resumed attempts of one object's downloads.
    static constexpr int maxPartialRetries = 5;

    // The per-user folder of downloaded installers, under the cache location.
    static QString defaultDownloadDirectory();
    // The name under which |url|'s image is stored: the base name of the last
    // path segment, percent-decoded, with control characters replaced. Empty
    // when no safe name remains (empty, "." or "..").
    static QString downloadFileName(const QUrl& url);

    Updater(const QList<QUrl>& manifestUrls, bool autoDownload, QObject* parent = nullptr);
    Updater(
        const QList<QUrl>& manifestUrls, bool autoDownload, const UpdaterSettings& settings, QObject* parent = nullptr);
    ~Updater() override;

signals:
    void updateInfoChanged(Updater::Status status, QString version);
    void downloadProgress(int percent);

public slots:
    // Sends the first manifest request; later calls do nothing. Call it on the
    // thread the updater lives on, once its signals are connected.
    void start();
    // Opens the verified installer; does nothing unless the update is ready.
    void doUpdate();

private slots:
    void versionInfoFetchFinished();
    void checkCertificate();
    void reportSslErrors(const QList<QSslError>& sslErrors);
    void expectedFileSizeRetrieved();
    void downloadedData();
    void updateDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void downloadFinished();
    void handleNetworkError(QNetworkReply::NetworkError code);

private:
    // What identifies the verified file on disk, so that the opener gets that
    // very file.
    struct FileIdentity {
        quint64 device = 0;
        quint64 inode = 0;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };

    void checkNextUrl();
    void checkVersionInfo(const QUrl& url);
    void setStatus(Status status, const QString& version);

    void startDownload(const QUrl& url, const QString& version, const QString& sha256);
    void requestDownload();
    void openInstallerImage(const QString& path);

    // Opens (or creates) the target file in the private download folder;
    // refuses anything that is not a regular file of this user.
    bool openTargetFile(bool& existed);
    // Whether |reply|'s body belongs in the target file; a full answer to a
    // ranged request empties the file first.
    bool acceptBody(QNetworkReply* reply);
    void restartFromScratch();
    // Ends the running download for good: no retry follows.
    void abortDownload(QNetworkReply* reply);
    static bool identityOf(int fd, FileIdentity& identity);

    QNetworkAccessManager* m_network;
    QList<QUrl> m_manifestUrls;
    const bool m_autoDownload;
    bool m_started = false;
    const UpdaterSettings m_settings;
    Status m_status = Checking;
    QString m_version;

    QUrl m_downloadUrl;
    QString m_expectedSha256;
    qint64 m_bytesPresent = 0;
    int m_partialRetryCount = 0;
    std::unique_ptr<QFile> m_targetFile;
    QString m_targetPath;
    QCryptographicHash m_digest { QCryptographicHash::Sha256 };
    QString m_setupFilePath;
    FileIdentity m_verifiedIdentity;

    // The image reply whose answer has been checked, and the outcome.
    QNetworkReply* m_checkedReply = nullptr;
    bool m_bodyAccepted = false;
    // Set when a pin mismatch or a failed write ended the download.
    bool m_downloadAborted = false;
    bool m_writeFailed = false;
};
