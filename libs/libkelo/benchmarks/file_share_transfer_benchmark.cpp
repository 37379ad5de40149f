// File transfers of 64 MiB over loopback TLS, each set against a bare socket
// doing the same work in the same run:
//   (a) a download through the transfer service (pin check, SHA-256, temporary
//       file, move into the downloads folder) against a bare QSslSocket GET of
//       the same file written to disk; the goal is at least 0.8x its rate,
//       a time ratio of at most 1.25;
//   (b) an upload through the transfer service with no pacing (a limit far
//       above any link) against a bare QSslSocket POST of the same multipart
//       body; the goal is at least 0.8x its rate, a time ratio of at most 1.25;
//   (c) the upload with the limit off, as the client runs it, against its
//       pacing ceiling of 104857600 bytes per second (a time of its own, not
//       measured).
// The download arms' labels name the TLS protocol and cipher each negotiated.
#include "fileshare/file_share_transfer_service.h"
#include "flog.h"
#include "https_test_server.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "upload_receiver.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSslCipher>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark_ratios.h>
#include <limits>

namespace {

// Measures whole transfers between this process and two local TLS servers, which a lazily made
// Peer holds together with the random file contents. The service arms start a transfer and turn
// the event loop until updateStatus reports something other than Started; the bare arms drive a
// QSslSocket with blocking waits. main must set the folders and the trusted authority before the
// first arm runs, as Peer, the service and the sockets depend on them. It then hands pairs of arm
// names to benchratio::run, and ends Peer before the application object.
constexpr qsizetype kFileSize = 64 * 1024 * 1024;
const QString kPath = QStringLiteral("/bench/file.bin");

// Download and upload move the same bytes: the HTTPS server offers them from memory, and the
// upload arms read them from a file on disk.
struct Peer {
    Peer()
    {
        const testsupport::IssuedCertificate issued = testsupport::programAuthority().issue();
        certificate = QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem);
        // The key must be read as an EC key; with another algorithm named, QSslKey would be null
        // and no handshake could succeed.
        server = std::make_unique<testsupport::HttpsTestServer>(
            certificate, QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
        body = QByteArray(kFileSize, Qt::Uninitialized);
        auto* words = reinterpret_cast<quint32*>(body.data());
        // 67108864 bytes are 16777216 whole words, so every byte gets filled. A file size that is
        // no multiple of four would leave its last bytes uninitialized.
        QRandomGenerator::global()->fillRange(words, body.size() / qsizetype(sizeof(quint32)));
        server->setResource(kPath, body);
        const testsupport::IssuedCertificate receiverIssued = testsupport::programAuthority().issue();
        const QSslCertificate receiverCertificate(QByteArray::fromStdString(receiverIssued.certificatePem), QSsl::Pem);
        receiver = std::make_unique<testsupport::UploadReceiver>(
            receiverCertificate, QSslKey(QByteArray::fromStdString(receiverIssued.privateKeyPem), QSsl::Ec, QSsl::Pem));
        receiver->setCaptureLimit(0);
        // The servers have separate certificates, so each key needs its own pin for the service to
        // accept both peers.
        testsupport::pinPublicKeyOf(certificate);
        testsupport::pinPublicKeyOf(receiverCertificate);
        // tempPath() follows TMPDIR, which main points into its temporary folder, so this file
        // disappears with that folder.
        uploadPath = QDir::tempPath() + QStringLiteral("/upload.bin");
        QFile file(uploadPath);
        // The file is closed, and thereby flushed, when the constructor ends, before uploadSource
        // can open it.
        file.open(QIODevice::WriteOnly);
        file.write(body);
    }

    QSslCertificate certificate;
    std::unique_ptr<testsupport::HttpsTestServer> server;
    std::unique_ptr<testsupport::UploadReceiver> receiver;
    QString uploadPath;
    QByteArray body;
};

// Made on first use, ended in main while the application still runs.
std::unique_ptr<Peer> thePeer;

// The arms that need the peer call this ahead of their timed loop, which keeps the making of keys,
// contents and servers out of the measurement.
Peer& peer()
{
    if (!thePeer)
        thePeer = std::make_unique<Peer>();
    return *thePeer;
}

// One turn of the event loop, waiting for its next event as the client's loop
// does: a loop that polled without waiting would take a processor from the
// peer's thread on a busy machine.
void pump() { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }

// Qt finds this folder on Linux through HOME and XDG_CONFIG_HOME, so a call before main has set
// both would name the user's real folder.
QString downloadsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

// Gives, for example, "TLSv1.3 TLS_AES_256_GCM_SHA384". The cipher is known once the handshake is
// over, so callers ask after that.
std::string tlsLabel(const QSslCipher& cipher)
{
    return (cipher.protocolString() + u' ' + cipher.name()).toStdString();
}

void ServiceDownload(benchmark::State& state)
{
    Peer& p = peer();
    FileShareTransferService service;
    FileShareInfo info;
    info.id = QStringLiteral("bench");
    info.filename = QStringLiteral("bench.bin");
    info.fileSizeBytes = p.body.size();
    // Hashed once before the loop: the timed part holds the service's own checksum work, not this
    // one. The contents are random, so the value differs from run to run.
    info.sha256Checksum = QString::fromLatin1(QCryptographicHash::hash(p.body, QCryptographicHash::Sha256).toHex());
    const QString url = p.server->url(kPath).toString();
    // Stands in for the room's answer: the service asks for an address and gets it at once.
    // Without this the download could not go on and the loop below would keep waiting.
    QObject::connect(&service, &FileShareTransferService::requestDownloadUrl, &service,
        [&](const FileShareInfo& file) { service.onDownloadUrlReady(file, url); });
    // -1 means that no status has come yet; the wait goes on for -1 and Started, and any other
    // status ends it.
    int lastStatus = -1;
    QString saved;
    QObject::connect(&service, &FileShareTransferService::updateStatus, &service,
        [&](int, FileShareTransferStatus::Enum status) { lastStatus = status; });
    QObject::connect(
        &service, &FileShareTransferService::updateFilepath, &service, [&](int, const QString& path) { saved = path; });
    std::string tls;
    // The downloader is reachable as a descendant of the service, so it is looked up when Started
    // is reported. That has to happen before its handshake ends, or encrypted would be missed and
    // the label stay empty.
    QObject::connect(&service, &FileShareTransferService::updateStatus, &service,
        [&](int, FileShareTransferStatus::Enum status) {
            if (status != FileShareTransferStatus::Started)
                return;
            for (FileDownloader* reply : service.findChildren<FileDownloader*>())
                QObject::connect(reply, &FileDownloader::encrypted, &service,
                    [&tls, reply] { tls = tlsLabel(reply->sessionCipher()); });
        });
    for (auto _ : state) {
        // Reset before the start, since a status may already arrive inside startDownload and must
        // not be overwritten.
        lastStatus = -1;
        service.startDownload(info);
        while (lastStatus == -1 || lastStatus == FileShareTransferStatus::Started)
            pump();
        if (lastStatus != FileShareTransferStatus::Finished) {
            state.SkipWithError("download failed");
            break;
        }
        // Deleting 64 MiB is not part of a transfer, so it is left out of the time; it also stops
        // the folder from filling up over the iterations.
        state.PauseTiming();
        QFile::remove(saved);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * p.body.size());
    state.SetLabel(tls);
}

void BareGet(benchmark::State& state)
{
    Peer& p = peer();
    const QString target = downloadsFolder() + QStringLiteral("/bare.bin");
    std::string tls;
    for (auto _ : state) {
        // A new socket for each iteration, so connecting and the TLS handshake count in the time.
        QSslSocket socket;
        QFile file(target);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot write");
            break;
        }
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), p.server->port());
        // Written without waiting for the handshake: QSslSocket queues the request and sends it
        // once the connection is encrypted.
        socket.write("GET " + kPath.toLatin1() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray head;
        // Negative while the response head is incomplete, then the number of body bytes still to
        // come; zero ends the loop.
        qint64 remaining = -1;
        QElapsedTimer clock;
        clock.start();
        while (remaining != 0 && clock.elapsed() < 60000) {
            // A wait that merely times out is tried again as long as the connection stands. A lost
            // connection ends the loop, and the check after it reports the missing bytes.
            if (!socket.waitForReadyRead(100) && socket.state() != QAbstractSocket::ConnectedState)
                break;
            QByteArray data = socket.readAll();
            if (remaining < 0) {
                head += data;
                const qsizetype end = head.indexOf("\r\n\r\n");
                if (end < 0)
                    continue;
                // Header names ignore case, hence the lower-case search; the position is valid in
                // the original too. The name with its colon has 15 characters, so "Content-Length:
                // 67108864" yields " 67108864", trimmed to the number.
                const qsizetype at = head.toLower().indexOf("content-length:");
                remaining = head.mid(at + 15, head.indexOf("\r\n", at) - at - 15).trimmed().toLongLong();
                // The read that completes the head may already carry the start of the body, which
                // must be written and counted.
                data = head.mid(end + 4);
            }
            file.write(data);
            remaining -= data.size();
        }
        // Closed while the time still runs, so that writing out the file's buffer is counted.
        file.close();
        if (remaining != 0) {
            state.SkipWithError("bare download incomplete");
            break;
        }
        tls = tlsLabel(socket.sessionCipher());
        state.PauseTiming();
        QFile::remove(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * p.body.size());
    state.SetLabel(tls);
}

// Every upload needs a source of its own, because a transfer reads the open file to its end and
// the next must begin at position zero.
FileSource uploadSource()
{
    FileSource source;
    source.fileName = QStringLiteral("upload.bin");
    source.filePath = peer().uploadPath;
    source.file = std::make_shared<QFile>(source.filePath);
    source.file->open(QIODevice::ReadOnly);
    source.fileSizeBytes = source.file->size();
    return source;
}

// The service reads a limit of 0 as "off" and still paces at its own ceiling, so the unpaced arm
// passes the largest qint64 instead.
void serviceUpload(benchmark::State& state, qint64 rateLimit)
{
    Peer& p = peer();
    FileShareTransferService service;
    service.setUploadRateLimit(rateLimit);
    FileShareRoomSettings settings;
    settings.uploadUrl = p.receiver->url(QStringLiteral("/upload")).toString();
    // Allowances large enough that repeated uploads are not refused for the room's limits.
    settings.remainingFiles = 1000000;
    settings.remainingTotalBytes = std::numeric_limits<qint64>::max();
    service.setRoomSettings(settings);
    int lastStatus = -1;
    QObject::connect(&service, &FileShareTransferService::updateStatus, &service,
        [&](int, FileShareTransferStatus::Enum status) { lastStatus = status; });
    for (auto _ : state) {
        lastStatus = -1;
        service.startUploads({ uploadSource() }, FileShareCategory::ParticipantFiles);
        while (lastStatus == -1 || lastStatus == FileShareTransferStatus::Started)
            pump();
        if (lastStatus != FileShareTransferStatus::Finished) {
            state.SkipWithError("upload failed");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * p.body.size());
}

// No pacing: a limit no link reaches.
void ServiceUploadUnpaced(benchmark::State& state) { serviceUpload(state, std::numeric_limits<qint64>::max()); }

// The limit off: the uploader's own ceiling paces it.
void ServiceUpload(benchmark::State& state) { serviceUpload(state, 0); }

void BarePost(benchmark::State& state)
{
    Peer& p = peer();
    const QByteArray boundary = "----bench";
    const QByteArray preamble = "--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"file\"; filename*=utf-8''upload.bin\r\n"
          "Content-Type: application/octet-stream\r\n\r\n";
    // The leading line break belongs to the multipart delimiter, not to the file's contents.
    const QByteArray closing = "\r\n--" + boundary + "--\r\n";
    for (auto _ : state) {
        FileSource source = uploadSource();
        QSslSocket socket;
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), p.receiver->port());
        if (!socket.waitForEncrypted(10000)) {
            state.SkipWithError("no connection");
            break;
        }
        // Must match the bytes sent exactly, or the receiver would wait for more or stop early:
        // 129 for the preamble, 67108864 for the file and 17 for the closing make 67109010.
        const qint64 length = preamble.size() + source.fileSizeBytes + closing.size();
        socket.write("POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: multipart/form-data; boundary="
            + boundary + "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n\r\n");
        socket.write(preamble);
        while (!source.file->atEnd()) {
            socket.write(source.file->read(1 << 20));
            // Reads of 1 MiB are queued until more than 4 MiB wait, counting plain and encrypted
            // bytes. QSslSocket's write buffer has no limit, so without this the whole file would
            // pile up in memory. The wait also does the sending, as no event loop runs here.
            while (socket.bytesToWrite() + socket.encryptedBytesToWrite() > (4 << 20))
                socket.waitForBytesWritten(100);
        }
        socket.write(closing);
        QByteArray reply;
        QElapsedTimer clock;
        clock.start();
        // Some megabytes may still be queued here; waitForReadyRead sends them as well, so the
        // time covers the upload up to the receiver's status line.
        while (!reply.contains("\r\n") && clock.elapsed() < 60000) {
            socket.waitForReadyRead(100);
            reply += socket.readAll();
        }
        // Accepts any 2xx status.
        if (!reply.startsWith("HTTP/1.1 2")) {
            state.SkipWithError("bare upload refused");
            break;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * p.body.size());
}

// The time the uploader's pacing allows at best: the file at 104857600 bytes per second.
void PacingCeiling(benchmark::State& state)
{
    // 67108864 / 104857600 = 0.64 seconds. Nothing is transferred; the loop reports this figure as
    // each iteration's time.
    const double seconds = double(kFileSize) / double(FileShareTransferService::unlimitedUploadRate);
    for (auto _ : state)
        state.SetIterationTime(seconds);
    state.SetBytesProcessed(int64_t(state.iterations()) * kFileSize);
}

} // namespace

int main(int argc, char** argv)
{
    // Home and temporary folder of their own: downloads land there.
    QTemporaryDir root;
    // The environment is changed before the application object exists and before anything asks for
    // a standard or temporary folder.
    qputenv("HOME", QFile::encodeName(root.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath(QStringLiteral("config"))));
    QDir().mkpath(root.filePath(QStringLiteral("tmp")));
    qputenv("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("tmp"))));
    QCoreApplication app(argc, argv);
    // The bare download opens its file here directly, and QFile does not create missing folders.
    QDir().mkpath(downloadsFolder());
    auto configuration = QSslConfiguration::defaultConfiguration();
    // Adds to the system's authorities. Sockets take the default configuration when they are made,
    // so it has to be in place before the first arm.
    configuration.addCaCertificate(
        QSslCertificate(QByteArray::fromStdString(testsupport::programAuthority().certificatePem()), QSsl::Pem));
    QSslConfiguration::setDefaultConfiguration(configuration);
    // Keeps the cost of log records below warning level out of the timings.
    flog::globalLogger.setLevel(flog::WARN);
    // Real time, because a transfer is largely waiting and the peer works on other threads. The
    // names given here must equal those in the pairs below.
    benchmark::RegisterBenchmark("ServiceDownload", ServiceDownload)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BareGet", BareGet)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ServiceUploadUnpaced", ServiceUploadUnpaced)
        ->UseRealTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ServiceUpload", ServiceUpload)->UseRealTime()->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BarePost", BarePost)->UseRealTime()->Unit(benchmark::kMillisecond);
    // Manual time is what makes the value from SetIterationTime count.
    benchmark::RegisterBenchmark("PacingCeiling", PacingCeiling)->UseManualTime()->Unit(benchmark::kMillisecond);
    std::vector<benchratio::Pair> pairs {
        { "(a) service download / bare GET to disk, 64 MiB (goal <= 1.25)", "ServiceDownload", "BareGet" },
        { "(b) service upload, no pacing / bare POST, 64 MiB (goal <= 1.25)", "ServiceUploadUnpaced", "BarePost" },
        { "(c) service upload, limit off / pacing ceiling 104857600 B/s, 64 MiB", "ServiceUpload", "PacingCeiling" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 5);
    // As a global, the peer would otherwise outlive both the application object and the temporary
    // folder with its upload file.
    thePeer.reset();
    return result;
}
