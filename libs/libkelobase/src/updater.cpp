/*
 * Finds, downloads, checks and opens an update, driven after start() by the signals of network
 * replies. checkNextUrl() takes the manifest addresses in turn, versionInfoFetchFinished() selects
 * an item, and startDownload() opens the target file and begins or resumes the body. The file,
 * m_digest and m_bytesPresent belong together and have to be reset together. downloadFinished()
 * compares the digest and records the file's identity, which openInstallerImage() compares again
 * before it runs the opener. Results are announced through setStatus(), and the reply slots find
 * their reply with sender(), so they have to run from a reply's signal.
 */
#include "updater.h"

#include "buildinfo.h"
#include "cert_pinning.h"
#include "certificates.h"
#include "finally.h"
#include "flog.h"
#include "proxy_environment.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTimer>
#include <QUrlQuery>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One manifest item, every field read as text.
struct ManifestItem {
    QString os;
    QString env;
    QString build;
    // Hexadecimal digest that downloadFinished() compares with that of the whole file.
    QString sha256;
    // May be relative; it is resolved against the address of the manifest.
    QString downloadUrl;
    // Logged and reported with the status, but not compared: the build number decides whether an
    // item differs from the client.
    QString version;

    // A field that is absent or not a JSON string reads as empty. A build written as the bare
    // number 1234 is therefore lost, while the string "1234" is understood.
    explicit ManifestItem(const QJsonObject& object)
        : os(object.value(QLatin1String("os")).toString())
        , env(object.value(QLatin1String("env")).toString())
        , build(object.value(QLatin1String("build")).toString())
        , sha256(object.value(QLatin1String("sha256")).toString())
        , downloadUrl(object.value(QLatin1String("download_url")).toString())
        , version(object.value(QLatin1String("version")).toString())
    {
    }

    // 0 for an empty, unparsable or out-of-range text.
    qint32 buildNumber() const
    {
        bool ok = false;
        const int value = build.toInt(&ok, 10);
        // The text "12a" gives 0, just as "0" does, and the manifest loop skips an item whose
        // number is 0.
        return ok ? value : 0;
    }
};

// The text is copied at once because strerror() may reuse its buffer on a later call.
QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Makes |path| a folder that only this user can enter. Returns an empty text on
// success, else why it cannot be used.
QString preparePrivateFolder(const QString& path)
{
    // The parents are created with default permissions; only the last folder is made private. An
    // existing one is accepted at this point and examined below.
    const QByteArray native = QFile::encodeName(path);
    QDir().mkpath(QFileInfo(path).absolutePath());
    if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
        return errnoText(errno);
    // The checks and the change of mode work on this descriptor, so they concern one and the same
    // folder even if the path is replaced meanwhile. O_NOFOLLOW refuses a symbolic link as the
    // last part of the path.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return errno == ELOOP || errno == ENOTDIR ? QStringLiteral("not a folder") : errnoText(errno);
    const utils::Finally closeFolder([fd] { ::close(fd); });
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        return errnoText(errno);
    // The owner is compared before the mode, since a folder of another user could be opened up
    // again by that user.
    if (info.st_uid != ::geteuid())
        return QStringLiteral("owned by another user");
    // A mode of 0755 leaves 0055 under the mask and is tightened to 0700; a folder without group
    // and other bits keeps its mode.
    if ((info.st_mode & 0077) != 0 && ::fchmod(fd, 0700) != 0)
        return errnoText(errno);
    return QString();
}

} // namespace

QString Updater::defaultDownloadDirectory()
{
    return utils::filePath(utils::filePath(QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation),
                               buildinfo::applicationName()),
        QStringLiteral("updates"));
}

// Derives a plain file name from the address, or an empty text when none can be had. The path
// "/dl/a%2Fb%20c.run" gives the segment "a%2Fb%20c.run", decoded "a/b c.run", and finally "b
// c.run".
QString Updater::downloadFileName(const QUrl& url)
{
    const QString encodedPath = url.path(QUrl::FullyEncoded);
    const QString lastSegment = encodedPath.mid(encodedPath.lastIndexOf(QLatin1Char('/')) + 1);
    QString name = QUrl::fromPercentEncoding(lastSegment.toUtf8());
    // A decoded separator must not lead out of the download folder.
    name = name.mid(name.lastIndexOf(QLatin1Char('/')) + 1);
    // Control characters, a line break for instance, become "_" so that they end up neither in the
    // file name nor in the log.
    for (QChar& c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = QLatin1Char('_');
    }
    // A path that ends in "/" leaves an empty name, and the two dot names stand for folders;
    // startDownload() fails on the empty result.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QString();
    return name;
}

Updater::Updater(const QList<QUrl>& manifestUrls, bool autoDownload, QObject* parent)
    : Updater(manifestUrls, autoDownload, UpdaterSettings(), parent)
{
}

Updater::Updater(const QList<QUrl>& manifestUrls, bool autoDownload, const UpdaterSettings& settings, QObject* parent)
    : QObject(parent)
    , m_network(new QNetworkAccessManager(this))
    , m_manifestUrls(manifestUrls)
    , m_autoDownload(autoDownload)
    , m_settings(settings)
{
}

// Runs the check once per object; later calls do nothing. With no manifest address, or without the
// root certificates, the Failed status is emitted before this call returns, so connect to the
// signal first.
void Updater::start()
{
    if (m_started)
        return;
    m_started = true;
    checkNextUrl();
}

Updater::~Updater() = default;

// Several paths may report the same failure, for example a pin mismatch and then the end of the
// aborted reply. Dropping an unchanged pair lets observers see it once. The version is stored as
// well, and downloadFinished() takes it from there.
void Updater::setStatus(Status status, const QString& version)
{
    if (status == m_status && version == m_version)
        return;
    m_status = status;
    m_version = version;
    emit updateInfoChanged(status, version);
}

// ---- manifest ----------------------------------------------------------------

void Updater::checkNextUrl()
{
    // Tested before the list is touched, so that no request goes out without the certificates.
    if (!awaitRootCertificates()) {
        FLOG_ERROR << "no update check without the root certificates" << flog::makeField("obj", this);
        setStatus(Failed, QString());
        return;
    }
    if (m_manifestUrls.isEmpty()) {
        FLOG_DEBUG << "no more urls left; failed to load any of them" << flog::makeField("obj", this);
        setStatus(Failed, QString());
        return;
    }
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("version"), buildinfo::version());
    query.addQueryItem(QStringLiteral("env"), buildinfo::environment());
    query.addQueryItem(QStringLiteral("os"), utils::osName());
    // The address leaves the list here, which is what ends the sequence of 404 answers. setQuery()
    // replaces a query the configured address may already have.
    QUrl url = m_manifestUrls.takeFirst();
    url.setQuery(query);
    checkVersionInfo(url);
}

void Updater::checkVersionInfo(const QUrl& url)
{
    FLOG_DEBUG << "performing GET on update url" << flog::makeField("obj", this) << flog::makeField("url", url);
    QNetworkReply* reply = m_network->get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::encrypted, this, &Updater::checkCertificate);
    connect(reply, &QNetworkReply::finished, this, &Updater::versionInfoFetchFinished);
    connect(reply, &QNetworkReply::sslErrors, this, &Updater::reportSslErrors);
}

void Updater::versionInfoFetchFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // Releases the reply on each of the return paths below. deleteLater() is needed because the
    // reply is still emitting the signal that runs this slot.
    const utils::Finally release([reply] { reply->deleteLater(); });
    // The address the reply ended at, and the base for relative download addresses.
    const QUrl manifestUrl = reply->url();

    if (reply->error() != QNetworkReply::NoError) {
        // Just a 404 moves on to the next address. Any other error ends the check as Failed, even
        // when addresses are left.
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 404) {
            FLOG_WARNING << "update GET failed with 404" << flog::makeField("obj", this)
                         << flog::makeField("url", manifestUrl);
            checkNextUrl();
        } else {
            FLOG_WARNING << "update GET of manifest failed" << flog::makeField("obj", this)
                         << flog::makeField("error", reply->error())
                         << flog::makeField("errorDesc", reply->errorString());
            setStatus(Failed, QString());
        }
        return;
    }

    // An exception must not leave a slot and enter Qt's event loop, so a parse failure is turned
    // into the Failed status here.
    try {
        FLOG_INFO << "checking for versions" << flog::makeField("obj", this) << flog::makeField("url", manifestUrl);
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(reply->readAll(), &parseError);
        if (parseError.error != QJsonParseError::NoError) {
            throw FLOG_EXCEPTION("failed to parse json update manifest")
                << flog::makeField("error", parseError.errorString());
        }

        const QString clientOs = utils::osName();
        const QString clientEnv = buildinfo::environment();
        const qint32 clientBuild = buildinfo::buildNumber();
        QString bestVersion;
        QString bestSha256;
        QUrl bestUrl;

        // A missing "versions" key, or one that is no array, gives an empty list and thus
        // NoUpdateAvailable rather than Failed.
        const QJsonArray items = document.object().value(QLatin1String("versions")).toArray();
        for (const QJsonValue& value : items) {
            const ManifestItem item(value.toObject());
            // Names the first unusable field. One broken item is logged and passed over without
            // spoiling the rest of the manifest.
            const char* missing = nullptr;
            if (item.os.isEmpty())
                missing = "skipping item because 'os' is empty";
            else if (item.env.isEmpty())
                missing = "skipping item because 'env' is empty";
            else if (item.buildNumber() == 0)
                missing = "skipping item because 'build' is empty or 0";
            else if (item.sha256.isEmpty())
                missing = "skipping item because 'sha256' is empty";
            else if (item.downloadUrl.isEmpty())
                missing = "skipping item because 'download_url' is empty";
            if (missing) {
                FLOG_ERROR << missing << flog::makeField("obj", this) << flog::makeField("url", manifestUrl);
                continue;
            }
            if (!utils::osNameMatches(item.os, clientOs)) {
                FLOG_DEBUG << "update skip item: os mismatch" << flog::makeField("obj", this)
                           << flog::makeField("os", clientOs) << flog::makeField("updateOS", item.os);
                continue;
            }
            if (item.env != clientEnv) {
                FLOG_DEBUG << "update skip item: environment mismatch" << flog::makeField("obj", this)
                           << flog::makeField("env", clientEnv) << flog::makeField("updateEnv", item.env);
                continue;
            }
            // Any other build number qualifies, a lower one included.
            if (item.buildNumber() == clientBuild) {
                FLOG_DEBUG << "update skip item: buildNumbers are equal" << flog::makeField("obj", this)
                           << flog::makeField("currentBuild", clientBuild)
                           << flog::makeField("itemBuild", item.buildNumber());
                continue;
            }
            // With the manifest at "/a/list.json", the text "pkg/x.run" resolves to
            // "/a/pkg/x.run"; a complete address stays as it is.
            const QUrl resolved = manifestUrl.resolved(QUrl(item.downloadUrl, QUrl::TolerantMode));
            FLOG_DEBUG << "found a good version" << flog::makeField("obj", this)
                       << flog::makeField("itemVersion", item.version) << flog::makeField("url", resolved)
                       << flog::makeField("bestVersion", bestVersion)
                       << flog::makeField("buildNumber", item.buildNumber());
            // A later matching item replaces an earlier one, so the last match in the manifest's
            // order is taken. The three values have to come from the same item.
            bestVersion = item.version;
            bestSha256 = item.sha256;
            bestUrl = resolved;
        }

        if (!bestUrl.isEmpty() && bestUrl.isValid()) {
            if (m_autoDownload)
                startDownload(bestUrl, bestVersion, bestSha256);
            else
                setStatus(UpdateAvailable, bestVersion);
        } else {
            FLOG_DEBUG << "no updates found" << flog::makeField("obj", this);
            setStatus(NoUpdateAvailable, QString());
        }
    } catch (flog::exception& e) {
        FLOG_ERROR << flog::makeField("obj", this) << e;
        setStatus(Failed, QString());
    }
}

// Connected to the manifest request and to the body request; it runs when the TLS handshake is
// complete and compares the peer's certificate with the pin.
void Updater::checkCertificate()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    const QString serverName = reply->request().url().host();
    FLOG_DEBUG << "checking certificate pinning" << flog::makeField("obj", this)
               << flog::makeField("serverName", serverName);
    if (checkCertificatePinning(reply->sslConfiguration().peerCertificate()))
        return;
    FLOG_ERROR << "certificate pin check failed in updater" << flog::makeField("obj", this)
               << flog::makeField("serverName", serverName);
    // Set before the abort, because abort() may run the finished slots at once; their own Failed
    // is then an unchanged status and is dropped.
    setStatus(Failed, QString());
    // A peer that fails the pin is never asked again: the download ends here
    // rather than being resumed like a dropped connection.
    abortDownload(reply);
}

// Logging is enough here: as ignoreSslErrors() is not called, Qt fails the request itself and the
// error arrives through the reply's other signals.
void Updater::reportSslErrors(const QList<QSslError>& sslErrors)
{
    FLOG_ERROR << "updater ssl error" << flog::makeField("obj", this) << flog::makeField("errors", sslErrors);
}

// ---- download ----------------------------------------------------------------

void Updater::startDownload(const QUrl& url, const QString& version, const QString& sha256)
{
    m_downloadUrl = url;
    m_expectedSha256 = sha256;
    // Cleared before the first early return, so that nothing of a previous download is left;
    // requestDownload() would turn an old count into a Range header.
    m_bytesPresent = 0;
    m_targetFile.reset();
    m_digest.reset();
    if (!awaitRootCertificates()) {
        FLOG_ERROR << "no download without the root certificates" << flog::makeField("obj", this);
        setStatus(Failed, QString());
        return;
    }

    const QString name = downloadFileName(url);
    if (name.isEmpty()) {
        FLOG_ERROR << "refusing the download file name" << flog::makeField("obj", this) << flog::makeField("url", url);
        setStatus(Failed, QString());
        return;
    }
    const QString folder
        = m_settings.downloadDirectory.isEmpty() ? defaultDownloadDirectory() : m_settings.downloadDirectory;
    // The folder is prepared before the file is opened in it, because the file checks rely on
    // other users being unable to enter.
    const QString folderProblem = preparePrivateFolder(folder);
    if (!folderProblem.isEmpty()) {
        FLOG_ERROR << "failed to prepare the download folder" << flog::makeField("obj", this)
                   << flog::makeField("path", utils::scrubUserName(folder)) << flog::makeField("reason", folderProblem);
        setStatus(Failed, QString());
        return;
    }
    m_targetPath = QDir(folder).filePath(name);

    bool existed = false;
    if (!openTargetFile(existed)) {
        setStatus(Failed, QString());
        return;
    }
    // Also stores the version in m_version, from where it is repeated with UpdateReady.
    setStatus(Downloading, version);

    // A new file has nothing to resume, so the size query is skipped.
    if (!existed) {
        requestDownload();
        return;
    }
    m_bytesPresent = m_targetFile->size();
    FLOG_DEBUG << "file exists, resuming download" << flog::makeField("obj", this)
               << flog::makeField("downloadedBytes", m_bytesPresent);
    // The digest has to cover the whole file, so the bytes already on disk are fed in first.
    // Reading to the end also leaves the file position where the resumed body must be appended.
    m_digest.addData(m_targetFile.get());

    QNetworkRequest request(m_downloadUrl);
    // Follows redirects except those that lead from https to http.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    // A HEAD request fetches the size without the body, which tells a complete file from a partial
    // one.
    QNetworkReply* reply = m_network->head(request);
    connect(reply, &QNetworkReply::finished, this, &Updater::expectedFileSizeRetrieved);
}

bool Updater::openTargetFile(bool& existed)
{
    const QByteArray native = QFile::encodeName(m_targetPath);
    const QString scrubbed = utils::scrubUserName(m_targetPath);
    // O_NOFOLLOW refuses a symbolic link in place of the file; O_NONBLOCK keeps
    // a planted pipe from blocking the open before the type check below.
    constexpr int flags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    // Tried without O_CREAT first, so that the result tells whether the file was there. When it
    // was not, O_EXCL makes the second open fail if something has appeared under that name in
    // between.
    int fd = ::open(native.constData(), flags);
    existed = fd >= 0;
    if (fd < 0 && errno == ENOENT)
        fd = ::open(native.constData(), flags | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
        // Saved at once, as the logging calls may change errno.
        const int error = errno;
        if (error == ELOOP) {
            FLOG_ERROR << "refusing a download file that is not a regular file" << flog::makeField("obj", this)
                       << flog::makeField("filename", scrubbed) << flog::makeField("type", "symlink");
        } else {
            FLOG_ERROR << "failed to open the downloaded file" << flog::makeField("obj", this)
                       << flog::makeField("filename", scrubbed) << flog::makeField("error", errnoText(error));
        }
        return false;
    }
    struct stat info { };
    // Asked of the open descriptor, so the answer concerns the file that will be written and not
    // whatever the path names by then.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        FLOG_ERROR << "refusing a download file that is not a regular file" << flog::makeField("obj", this)
                   << flog::makeField("filename", scrubbed) << flog::makeField("type", "other");
        ::close(fd);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);

    auto file = std::make_unique<QFile>();
    // Unbuffered, so that size() matches what has been written when a retry computes its offset.
    // From a successful open on the QFile closes the descriptor; after a failed one it is closed
    // by hand.
    if (!file->open(fd, QIODevice::ReadWrite | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        FLOG_ERROR << "failed to open the downloaded file" << flog::makeField("obj", this)
                   << flog::makeField("filename", scrubbed) << flog::makeField("error", file->errorString());
        ::close(fd);
        return false;
    }
    // Handed over on success alone; after a failure m_targetFile stays null, as startDownload()
    // left it.
    m_targetFile = std::move(file);
    return true;
}

void Updater::expectedFileSizeRetrieved()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();

    // -1 stands for an unknown size: the request failed, or there was no readable Content-Length.
    qint64 expectedSize = -1;
    if (reply->error() == QNetworkReply::NoError) {
        bool ok = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&ok);
        if (ok)
            expectedSize = length;
    }
    FLOG_DEBUG << "expected file size retrieved" << flog::makeField("obj", this)
               << flog::makeField("expectedFileSize", expectedSize);

    if (expectedSize < 0) {
        FLOG_ERROR << "failed to retrieve the expected file size" << flog::makeField("obj", this)
                   << flog::makeField("url", m_downloadUrl.toString())
                   << flog::makeField("error", reply->errorString());
        // Without a size the bytes on disk cannot be judged, so they are dropped and the request
        // goes out without a range.
        restartFromScratch();
        requestDownload();
    } else if (expectedSize == m_bytesPresent) {
        FLOG_INFO << "file is already fully downloaded" << flog::makeField("obj", this)
                  << flog::makeField("filename", utils::scrubUserName(m_targetPath));
        // A direct call: sender() still yields the HEAD reply, which carries no error on this
        // branch. The digest was already fed from the file, so it is checked like that of a fresh
        // download.
        downloadFinished();
    } else {
        // With 600 bytes present and 1000 expected, the request asks for byte 600 onward.
        requestDownload();
    }
}

// Empties the file, the digest and the offset in one go. If one of them were left, the digest
// would cover bytes the file no longer holds, or a later request would start at a wrong offset.
void Updater::restartFromScratch()
{
    if (m_targetFile) {
        m_targetFile->resize(0);
        m_targetFile->seek(0);
    }
    m_digest.reset();
    m_bytesPresent = 0;
}

void Updater::requestDownload()
{
    QNetworkRequest request(m_downloadUrl);
    // An offset of 1500 gives "bytes=1500-". Byte positions count from 0, so this is the first
    // byte still to come.
    if (m_bytesPresent > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_bytesPresent) + "-");
    QNetworkReply* reply = m_network->get(request);
    // The verdict on the previous reply is forgotten. A new reply may be allocated at the address
    // of a deleted one and would otherwise inherit its verdict.
    m_checkedReply = nullptr;
    m_bodyAccepted = false;
    connect(reply, &QNetworkReply::encrypted, this, &Updater::checkCertificate);
    connect(reply, &QNetworkReply::readyRead, this, &Updater::downloadedData);
    connect(reply, &QNetworkReply::downloadProgress, this, &Updater::updateDownloadProgress);
    connect(reply, &QNetworkReply::finished, this, &Updater::downloadFinished);
    connect(reply, &QNetworkReply::errorOccurred, this, &Updater::handleNetworkError);
}

// Decides once per reply, at its first data, whether the body belongs in the file; later chunks
// get the stored answer. The decision cannot be made in requestDownload(), since the HTTP status
// is not known there.
bool Updater::acceptBody(QNetworkReply* reply)
{
    if (reply == m_checkedReply)
        return m_bodyAccepted;
    m_checkedReply = reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (m_bytesPresent > 0 && status == 200) {
        // The server ignored the range and sends the whole image: appending it
        // would corrupt the file, so the download starts over with this body.
        FLOG_WARNING << "server ignored the range request; starting the download over" << flog::makeField("obj", this)
                     << flog::makeField("offset", m_bytesPresent);
        restartFromScratch();
    }
    // An error page is not part of the image.
    m_bodyAccepted = status == 200 || status == 206;
    return m_bodyAccepted;
}

void Updater::downloadedData()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    // Read before the tests, so that a rejected body is drained instead of piling up in the reply.
    const QByteArray data = reply->readAll();
    if (!acceptBody(reply) || m_downloadAborted)
        return;
    // The digest and the file receive the same bytes in the same order, which spares reading the
    // file again at the end.
    m_digest.addData(data);
    // A short write counts as a failure. The digest is then ahead of the file, but m_writeFailed
    // makes downloadFinished() fail before it looks at the digest.
    if (m_targetFile && m_targetFile->write(data) != data.size()) {
        FLOG_ERROR << "failed to write the downloaded file" << flog::makeField("obj", this)
                   << flog::makeField("filename", utils::scrubUserName(m_targetPath))
                   << flog::makeField("error", m_targetFile->errorString());
        // Has to be set before abortDownload(), as downloadFinished() may run inside that call.
        m_writeFailed = true;
        setStatus(Failed, QString());
        abortDownload(reply);
    }
}

void Updater::abortDownload(QNetworkReply* reply)
{
    // Set first because abort() may emit the error signal at once; handleNetworkError() must find
    // the flag there or it would schedule a retry.
    m_downloadAborted = true;
    reply->abort();
}

void Updater::updateDownloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    int percent = 0;
    // Qt counts just the requested part, so the bytes present before are added to both sides: 1000
    // present and 200 of 3000 received give 1200 / 4000, or 30 percent. An unknown total is
    // reported as -1 and leaves 0 percent.
    if (bytesTotal > 0 && m_bytesPresent + bytesTotal > 0) {
        percent = static_cast<int>(static_cast<double>(m_bytesPresent + bytesReceived)
            / static_cast<double>(m_bytesPresent + bytesTotal) * 100.0);
    }
    FLOG_DEBUG << "download progress" << flog::makeField("obj", this) << flog::makeField("percent", percent);
    emit downloadProgress(percent);
}

// Runs before the reply's finished signal and decides whether downloadFinished() gets to see the
// error. For a retry it is disconnected; in the other cases it stays connected, ends the download
// and removes the file.
void Updater::handleNetworkError(QNetworkReply::NetworkError code)
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();

    if (m_downloadAborted) {
        // Pin mismatch or failed write: downloadFinished ends the download.
        return;
    }
    // A missing file will not appear by asking again, so no retry is spent on it.
    if (code == QNetworkReply::ContentNotFoundError) {
        FLOG_ERROR << "update file not found on server" << flog::makeField("obj", this);
        setStatus(Failed, QString());
        return;
    }
    if (m_partialRetryCount < maxPartialRetries) {
        // Without this the finished signal of the broken reply would close and delete the partial
        // file that the retry wants to continue.
        disconnect(reply, &QNetworkReply::finished, this, &Updater::downloadFinished);
        FLOG_WARNING << "network error occurred, retrying download" << flog::makeField("obj", this)
                     << flog::makeField("error", code) << flog::makeField("partialRetryCount", m_partialRetryCount);
        ++m_partialRetryCount;
        // The offset is taken from the file itself, as m_bytesPresent is not advanced while data
        // arrives. The digest has already seen these bytes and is left alone.
        m_bytesPresent = m_targetFile ? m_targetFile->size() : 0;
        // With this object as the context, the timer does not fire after the updater is destroyed.
        QTimer::singleShot(m_settings.retryDelay, Qt::PreciseTimer, this, &Updater::requestDownload);
        return;
    }
    FLOG_ERROR << "network error occurred, max partial retry count reached" << flog::makeField("obj", this)
               << flog::makeField("error", code);
}

// Describes the file behind an open descriptor; false for a failed open, a failed query or
// anything but a regular file. Replacing the file changes the inode, and a rewrite in place
// normally shows in the size or the modification time.
bool Updater::identityOf(int fd, FileIdentity& identity)
{
    struct stat info { };
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    identity.device = info.st_dev;
    identity.inode = info.st_ino;
    identity.size = info.st_size;
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. The widening to 64
    // bits comes before the multiplication.
    identity.modifiedNs = qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
    return true;
}

// The end of the body request, and of the size query when the file was complete. A failure is
// thrown and handled in one place below, which deletes the file and reports Failed.
void Updater::downloadFinished()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    reply->deleteLater();

    try {
        if (!m_targetFile)
            throw FLOG_EXCEPTION("download failed due to setup file not written on disk");
        FileIdentity identity;
        // Taken before close(), after which there is no descriptor to ask, and after the last
        // write, so that size and time are final.
        identityOf(m_targetFile->handle(), identity);
        m_targetFile->close();
        // Tested before the reply's error: a failed write aborts the reply, and the resulting
        // network error would hide the real cause.
        if (m_writeFailed) {
            throw FLOG_EXCEPTION("failed to write the downloaded file")
                << flog::makeField("filename", utils::scrubUserName(m_targetPath));
        }
        if (reply->error() != QNetworkReply::NoError) {
            throw FLOG_EXCEPTION("download failed with error")
                << flog::makeField("error", reply->error()) << flog::makeField("desc", reply->errorString())
                << flog::makeField("url", m_downloadUrl);
        }
        const QString downloaded = QString::fromLatin1(m_digest.result().toHex());
        // Hexadecimal digits in either letter case name the same digest.
        if (downloaded.compare(m_expectedSha256, Qt::CaseInsensitive) != 0) {
            throw FLOG_EXCEPTION("sha256 signature of downloaded file is invalid")
                << flog::makeField("downloaded", downloaded) << flog::makeField("expected", m_expectedSha256);
        }
        FLOG_DEBUG << "download finished" << flog::makeField("obj", this)
                   << flog::makeField("setupFilename", utils::scrubUserName(m_targetPath));
        // Path and identity are stored before the status changes, because a slot connected to the
        // signal may call doUpdate() at once.
        m_setupFilePath = m_targetPath;
        m_verifiedIdentity = identity;
        setStatus(UpdateReady, m_version);
    } catch (flog::exception& e) {
        FLOG_ERROR << flog::makeField("obj", this) << e;
        if (m_targetFile) {
            // A file that failed is removed, so that a later download does not resume from its
            // bytes.
            QFile::remove(m_targetPath);
            m_targetFile.reset();
        }
        setStatus(Failed, QString());
    }
}

// ---- installer ---------------------------------------------------------------

void Updater::doUpdate()
{
    // In any other status the call does nothing, so a second call after a successful start does
    // not open the image again.
    if (m_status == UpdateReady)
        openInstallerImage(m_setupFilePath);
}

void Updater::openInstallerImage(const QString& path)
{
    const QString scrubbed = utils::scrubUserName(path);

    // The opener must get the very file whose digest was checked.
    FileIdentity current;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    // A failed open gives a negative descriptor, which identityOf() rejects, so a missing file and
    // a link in its place are treated like a changed one.
    const bool same = identityOf(fd, current) && current == m_verifiedIdentity;
    if (fd >= 0)
        ::close(fd);
    if (!same) {
        FLOG_ERROR << "installer image changed after verification" << flog::makeField("obj", this)
                   << flog::makeField("executable", scrubbed);
        setStatus(Failed, QString());
        return;
    }

    // Without the client's own proxy export and gRPC switches.
    QProcessEnvironment environment = childProcessEnvironment();
    for (const char* name : { "GRPC_DNS_RESOLVER", "GRPC_VERBOSITY", "GRPC_TRACE" })
        environment.remove(QString::fromLatin1(name));
    QProcess opener;
    opener.setProcessEnvironment(environment);
    opener.start(m_settings.installerOpener, { path }, QIODevice::ReadWrite);
    // Blocks the calling thread until the opener ends or the timeout runs out.
    const bool finished = opener.waitForFinished(static_cast<int>(m_settings.openerTimeout.count()));
    // waitForFinished() is also false when the opener could not be started; there is nothing to
    // kill then.
    if (!finished && opener.state() != QProcess::NotRunning) {
        opener.kill();
        opener.waitForFinished(1000);
    }
    // Success takes all three: ended in time, not by a crash, and with exit code 0.
    if (!finished || opener.exitStatus() != QProcess::NormalExit || opener.exitCode() != 0) {
        FLOG_ERROR << "failed to open installer image" << flog::makeField("obj", this)
                   << flog::makeField("executable", scrubbed) << flog::makeField("exitCode", opener.exitCode())
                   << flog::makeField("error", opener.errorString());
        setStatus(Failed, QString());
        return;
    }
    FLOG_INFO << "opened installer image" << flog::makeField("obj", this) << flog::makeField("executable", scrubbed);
    setStatus(Started, m_version);
}
