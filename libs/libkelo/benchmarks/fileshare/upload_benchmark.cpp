// A 64 MiB upload over loopback TLS to the in-process upload receiver: the
// multipart uploader without pacing (a limit no link reaches) against a bare
// QSslSocket writing the same request as fast as the socket drains (the goal:
// at least 0.8 times its rate, a time ratio of at most 1.25), and the
// uploader with the limit the transfers use when none is set (104857600
// bytes per second) against that pacing ceiling itself (the time 64 MiB take
// at that rate).
#include "benchmark_ratios.h"
#include "fileshare/file_source_collector.h"
#include "fileshare/file_uploader.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "upload_receiver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

namespace {

// 67108864 bytes, exactly 64 of the 1 MiB blocks that fill the payload file. The size goes into
// Content-Length and the byte rates, so it has to equal what is written to disk.
constexpr qint64 kFileSize = 64LL * 1024 * 1024;
constexpr qint64 kCeiling = 104857600;

// Shared by the uploader and bare-socket arms, so both send the same file to the same receiver.
struct Peer {
    Peer()
    {
        const testsupport::IssuedCertificate issued = authority.issue();
        const QSslCertificate certificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem);
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(QSslCertificate(QByteArray::fromStdString(authority.certificatePem())));
        // Sockets take the default configuration when they are constructed, so the authority has
        // to be in it before an arm makes its first one.
        QSslConfiguration::setDefaultConfiguration(configuration);
        testsupport::pinPublicKeyOf(certificate);
        receiver = std::make_unique<testsupport::UploadReceiver>(
            certificate, QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem));
        receiver->setCaptureLimit(0);
        path = dir.filePath(QStringLiteral("payload.bin"));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        QByteArray block(1024 * 1024, '\0');
        for (qint64 written = 0; written < kFileSize; written += block.size()) {
            // One byte in 64 gets the low eight bits of its 64-byte index: offset 64 holds 1,
            // offset 16320 holds 255, offset 16384 holds 0 again. The rest stay zero.
            for (qsizetype i = 0; i < block.size(); i += 64)
                block[i] = char((written + i) >> 6);
            file.write(block);
        }
    }
    testsupport::TestCertificateAuthority authority;
    std::unique_ptr<testsupport::UploadReceiver> receiver;
    QTemporaryDir dir;
    QString path;
};

Peer& peer()
{
    // Built on the first call, which comes from a running arm and so after main() has made the
    // QCoreApplication. It is not deleted, so it outlasts every arm.
    static Peer* instance = new Peer;
    return *instance;
}

// Both request writers take their form fields from here. QMap iterates in key order, so the bare
// socket sends category, fileSizeBytes, filename, roomId.
const QMap<QString, QString> kFields { { QStringLiteral("roomId"), QStringLiteral("room-1") },
    { QStringLiteral("category"), QStringLiteral("CATEGORY_PARTICIPANT") },
    { QStringLiteral("filename"), QStringLiteral("payload.bin") },
    { QStringLiteral("fileSizeBytes"), QString::number(kFileSize) } };
const QMap<QString, QString> kHeaders { { QStringLiteral("Authorization"), QStringLiteral("dG9rZW4=") } };

void upload(benchmark::State& state, qint64 rateLimit)
{
    Peer& p = peer();
    for (auto _ : state) {
        // A new uploader per iteration, so its construction and destruction are part of the
        // measured time.
        FileUploader uploader(p.receiver->url(QStringLiteral("/upload")), FileSourceCollector::collectOne(p.path),
            kFields, kHeaders, rateLimit);
        bool done = false;
        // Connected after construction, so the wait below relies on finished arriving from the
        // event loop and not from within the constructor.
        QObject::connect(&uploader, &FileUploader::finished, [&] { done = true; });
        while (!done)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (uploader.error() != FileUploaderError::NoError)
            state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}

void UploadFileUploaderUnpaced(benchmark::State& state) { upload(state, std::numeric_limits<qint64>::max()); }
// The thread sleeps while the sockets work, so wall time is what counts. The CPU column covers the
// whole process, receiver included.
BENCHMARK(UploadFileUploaderUnpaced)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

void UploadFileUploader(benchmark::State& state) { upload(state, kCeiling); }
BENCHMARK(UploadFileUploader)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The same request written on a bare socket: head and preamble, the file in
// 1 MiB pieces while at most 4 MiB wait unwritten, the closing boundary, then
// the reply until the server closes.
void UploadBareSocket(benchmark::State& state)
{
    Peer& p = peer();
    const QByteArray boundary = "----WebKitFormBoundary1234abcd";
    QByteArray preamble;
    for (auto it = kFields.cbegin(); it != kFields.cend(); ++it)
        preamble += "--" + boundary + "\r\nContent-Disposition: form-data; name=\"" + it.key().toUtf8() + "\"\r\n\r\n"
            + it.value().toUtf8() + "\r\n";
    preamble += "--" + boundary
        + "\r\nContent-Disposition: form-data; name=\"file\"; filename*=utf-8''payload.bin\r\n"
          "Content-Type: application/octet-stream\r\n\r\n";
    // Starts with CRLF because the line break before a boundary belongs to the boundary, not to
    // the file's content.
    const QByteArray closing = "\r\n--" + boundary + "--\r\n";
    // Content-Length counts what follows the blank line: preamble, file and closing boundary, but
    // not this head. A change to any of the three has to go through these variables, or the server
    // waits for bytes that do not come.
    const QByteArray head = "POST /upload HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: dG9rZW4=\r\n"
                            "Content-Type: multipart/form-data; boundary="
        + boundary + "\r\nContent-Length: " + QByteArray::number(preamble.size() + kFileSize + closing.size())
        + "\r\nConnection: close\r\n\r\n";
    for (auto _ : state) {
        QFile file(p.path);
        file.open(QIODevice::ReadOnly);
        QSslSocket socket;
        bool closingWritten = false;
        // The queue is checked before a piece is added: with 3.5 MiB waiting another piece still
        // goes in, with 4 MiB none does until bytesWritten calls this again.
        const auto feed = [&] {
            while (socket.bytesToWrite() < 4 * 1024 * 1024 && !file.atEnd())
                socket.write(file.read(1024 * 1024));
            // The last piece and the closing boundary are queued in the same call. bytesWritten
            // keeps firing while the queue drains, and without the flag each of those calls would
            // append another boundary.
            if (file.atEnd() && !closingWritten) {
                socket.write(closing);
                closingWritten = true;
            }
        };
        // Nothing is written before the handshake is done. Head and preamble have to be queued
        // ahead of the first feed(), as the file's bytes follow them on the wire.
        QObject::connect(&socket, &QSslSocket::encrypted, [&] {
            socket.write(head);
            socket.write(preamble);
            feed();
        });
        QObject::connect(&socket, &QSslSocket::bytesWritten, feed);
        QObject::connect(&socket, &QSslSocket::readyRead, [&] { socket.readAll(); });
        socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), p.receiver->port());
        // The request asks for Connection: close, so the server's close ends the loop. A failed
        // connection also ends up unconnected, with closingWritten still false, and is reported
        // below.
        while (socket.state() != QAbstractSocket::UnconnectedState)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!closingWritten)
            state.SkipWithError("upload failed");
    }
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(UploadBareSocket)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The time 64 MiB take at the pacing ceiling.
void UploadPacingCeiling(benchmark::State& state)
{
    // Multiplied before dividing to keep the microseconds: 67108864 * 1000000 / 104857600 =
    // 640000, or 640 ms. The product, about 6.7e13, fits in 64 bits.
    for (auto _ : state)
        QThread::usleep(static_cast<unsigned long>(kFileSize * 1000000 / kCeiling));
    state.SetBytesProcessed(state.iterations() * kFileSize);
}
BENCHMARK(UploadPacingCeiling)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The names in the pairs are those of the registered functions above; renaming an arm means
    // changing them here too.
    return benchratio::run(argc, argv,
        {
            { "64 MiB upload: uploader, no pacing / bare socket (goal <= 1.25)", "UploadFileUploaderUnpaced",
                "UploadBareSocket" },
            { "64 MiB upload: uploader at 104857600 B/s / pacing ceiling", "UploadFileUploader",
                "UploadPacingCeiling" },
        },
        3);
}
