// The multipart uploader against a loopback upload receiver over TLS: the
// bytes on the wire, the reply rules (only 2xx succeeds), the pin check before
// any byte, refused names and values, the idle time-out, a file that changes
// while it is sent, abort in every state and the pacing timer.
#include "event_waits.h"
#include "fileshare/file_source_collector.h"
#include "fileshare/file_uploader.h"
#include "log_capture.h"
#include "netcheck/network_test_support.h"
#include "refusing_port.h"
#include "test_pinning.h"
#include "upload_fixtures.h"
#include "upload_receiver.h"

#include <QCryptographicHash>
#include <QSignalSpy>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace std::chrono_literals;
using testsupport::UploadReceiver;

namespace {

// The signals of one uploader in the order they came.
struct Recorder {
    explicit Recorder(FileUploader* uploader)
    {
        QObject::connect(uploader, &FileUploader::uploadProgress, uploader, [this](qlonglong sent, qlonglong total) {
            lastSent = sent;
            lastTotal = total;
            ++progress;
        });
        QObject::connect(uploader, &FileUploader::errorOccurred, uploader,
            [this](FileUploaderError::Enum error) { events << QStringLiteral("error:%1").arg(int(error)); });
        QObject::connect(uploader, &FileUploader::finished, uploader, [this] { events << QStringLiteral("finished"); });
    }
    bool done() const { return events.contains(QStringLiteral("finished")); }

    QStringList events;
    int progress = 0;
    qlonglong lastSent = 0;
    qlonglong lastTotal = 0;
};

QString errorEvent(FileUploaderError::Enum error) { return QStringLiteral("error:%1").arg(int(error)); }

class FileUploaderTest : public ::testing::Test {
protected:
    FileUploaderTest()
    {
        qRegisterMetaType<FileUploaderError::Enum>("FileUploaderError::Enum");
        testsupport::pinPublicKeyOf(certificate);
        LogCapture::instance().clear();
    }
    ~FileUploaderTest() override { testsupport::clearTestPins(); }

    FileSource source(const QString& name, const QByteArray& content)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        return FileSourceCollector::collectOne(path);
    }

    static QMap<QString, QString> fields()
    {
        return { { QStringLiteral("roomId"), QStringLiteral("r-1") },
            { QStringLiteral("category"), QStringLiteral("CATEGORY_PARTICIPANT") },
            { QStringLiteral("filename"), QStringLiteral("a b ü.txt") },
            { QStringLiteral("fileSizeBytes"), QStringLiteral("5") } };
    }
    static QMap<QString, QString> headers()
    {
        return { { QStringLiteral("Authorization"), QStringLiteral("dG9rZW4=") } };
    }

    std::unique_ptr<FileUploader> upload(
        const FileSource& file, qint64 rate = 10 * 1024 * 1024, const QString& path = QStringLiteral("/upload"))
    {
        return std::make_unique<FileUploader>(receiver->url(path), file, fields(), headers(), rate);
    }

    static void waitDone(const Recorder& recorder, std::chrono::milliseconds timeout = 20s)
    {
        ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.done(); }, timeout))
            << recorder.events.join(' ').toStdString();
        testsupport::drainEvents(5);
    }

    QTemporaryDir dir;
    QSslCertificate certificate;
    std::unique_ptr<UploadReceiver> receiver = fixtures::receiverSignedBy(trustedAuthority(), &certificate);
};

TEST_F(FileUploaderTest, WritesTheHeadAndBodyByteForByte)
{
    const QByteArray content = "hello";
    const auto uploader = upload(source(QStringLiteral("a b ü.txt"), content), 10 * 1024 * 1024,
        QStringLiteral("/v1/up%20load?sig=secret#frag"));
    Recorder recorder(uploader.get());
    waitDone(recorder);
    EXPECT_EQ(recorder.events, QStringList { QStringLiteral("finished") });
    EXPECT_EQ(uploader->error(), FileUploaderError::NoError);
    EXPECT_EQ(uploader->httpStatus(), 0);

    const QList<UploadReceiver::Upload> uploads = receiver->uploads();
    ASSERT_EQ(uploads.size(), 1);
    const UploadReceiver::Upload& got = uploads[0];
    const QByteArray boundary = got.boundary;
    ASSERT_TRUE(boundary.startsWith("----WebKitFormBoundary"));
    const QByteArray digits = boundary.mid(22);
    EXPECT_GE(digits.size(), 1);
    EXPECT_LE(digits.size(), 8);
    EXPECT_EQ(digits, digits.toLower());
    EXPECT_FALSE(digits.size() > 1 && digits.startsWith('0'));

    const QByteArray body = "--" + boundary + "\r\n" //
        + "Content-Disposition: form-data; name=\"category\"\r\n\r\nCATEGORY_PARTICIPANT\r\n" //
        + "--" + boundary + "\r\n" //
        + "Content-Disposition: form-data; name=\"fileSizeBytes\"\r\n\r\n5\r\n" //
        + "--" + boundary + "\r\n" //
        + "Content-Disposition: form-data; name=\"filename\"\r\n\r\n" + QStringLiteral("a b ü.txt").toUtf8() + "\r\n"
        + "--" + boundary + "\r\n" //
        + "Content-Disposition: form-data; name=\"roomId\"\r\n\r\nr-1\r\n" //
        + "--" + boundary + "\r\n" //
        + "Content-Disposition: form-data; name=\"file\"; filename*=utf-8''a%20b%20%C3%BC.txt\r\n"
        + "Content-Type: application/octet-stream\r\n\r\n" //
        + content + "\r\n--" + boundary + "--\r\n";
    // Only the path goes out, and the host without its port.
    const QByteArray head = "POST /v1/up%20load HTTP/1.1\r\n"
                            "Host: 127.0.0.1\r\n"
                            "Authorization: dG9rZW4=\r\n"
                            "Content-Type: multipart/form-data; boundary="
        + boundary + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n";
    EXPECT_EQ(got.head, head);
    EXPECT_EQ(got.capturedBody, body);
    EXPECT_TRUE(got.complete);
    EXPECT_EQ(got.fileSha256, QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    // Progress counts the head too; the total is the Content-Length.
    EXPECT_EQ(recorder.lastTotal, body.size());
    EXPECT_EQ(recorder.lastSent, body.size() + head.size());

    // The address is logged without its query.
    const auto connecting = LogCapture::instance().withMessage("connecting to url");
    ASSERT_EQ(connecting.size(), 1u);
    EXPECT_EQ(connecting[0].field("url").find("secret"), std::string::npos);
    EXPECT_NE(connecting[0].field("url").find("/v1/up"), std::string::npos);
}

TEST_F(FileUploaderTest, EmptyFileSendsFramingOnlyAndBoundariesAreFresh)
{
    const auto first = upload(source(QStringLiteral("empty"), QByteArray()));
    const auto second = upload(source(QStringLiteral("empty2"), QByteArray()));
    Recorder a(first.get());
    Recorder b(second.get());
    waitDone(a);
    waitDone(b);
    const QList<UploadReceiver::Upload> uploads = receiver->uploads();
    ASSERT_EQ(uploads.size(), 2);
    EXPECT_NE(uploads[0].boundary, uploads[1].boundary);
    for (const UploadReceiver::Upload& got : uploads) {
        EXPECT_TRUE(got.complete);
        EXPECT_EQ(got.fileSize, 0);
        EXPECT_EQ(got.header("content-length").toLongLong(), got.bodyBytes);
        EXPECT_TRUE(got.capturedBody.endsWith("\r\n\r\n\r\n--" + got.boundary + "--\r\n"));
    }
    EXPECT_EQ(first->error(), FileUploaderError::NoError);
}

TEST_F(FileUploaderTest, OnlyATwoHundredReplySucceeds)
{
    struct Case {
        const char* name;
        UploadReceiver::Reply reply;
        FileUploaderError::Enum error;
        int httpStatus;
    };
    const QByteArray longLine = "HTTP/1.1 200 " + QByteArray(9000, 'x');
    const Case cases[] = {
        { "200", UploadReceiver::status(200), FileUploaderError::NoError, 0 },
        { "201", UploadReceiver::status(201), FileUploaderError::NoError, 0 },
        { "interim then 200", { "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n" },
            FileUploaderError::NoError, 0 },
        { "interim then 413", { "HTTP/1.1 100 Continue\r\nX: y\r\n\r\nHTTP/1.1 413 Payload Too Large\r\n\r\n" },
            FileUploaderError::HttpError, 413 },
        { "413", UploadReceiver::status(413), FileUploaderError::HttpError, 413 },
        { "302", UploadReceiver::status(302), FileUploaderError::HttpError, 302 },
        { "500", UploadReceiver::status(500), FileUploaderError::HttpError, 500 },
        { "no status number", { "HTTP/1.1 OK\r\n\r\n" }, FileUploaderError::HttpError, 0 },
        { "no space", { "HTTP/1.1\r\n\r\n" }, FileUploaderError::HttpError, 0 },
        { "garbage", { "<html>hello</html>\r\n" }, FileUploaderError::HttpError, 0 },
        { "close before status", { "" }, FileUploaderError::ConnectionInterrupted, 0 },
        { "line without CRLF", { "HTTP/1.1 200 OK" }, FileUploaderError::ConnectionInterrupted, 0 },
        { "bare LF", { "HTTP/1.1 200 OK\n\n" }, FileUploaderError::ConnectionInterrupted, 0 },
        { "line over 8 KiB, left open", { longLine, -1, false }, FileUploaderError::ConnectionInterrupted, 0 },
        { "close mid-body", { "", 4096 }, FileUploaderError::ConnectionInterrupted, 0 },
        { "early 413", { UploadReceiver::status(413).bytes, 4096, true, true }, FileUploaderError::HttpError, 413 },
    };
    const FileSource file = source(QStringLiteral("data.bin"), QByteArray(256 * 1024, 'd'));
    for (const Case& c : cases) {
        receiver->setReply(c.reply);
        FileSource fresh = FileSourceCollector::collectOne(file.filePath);
        const auto uploader = upload(fresh, 1024 * 1024);
        Recorder recorder(uploader.get());
        waitDone(recorder);
        QStringList expected;
        if (c.error != FileUploaderError::NoError)
            expected << errorEvent(c.error);
        expected << QStringLiteral("finished");
        EXPECT_EQ(recorder.events, expected) << c.name;
        EXPECT_EQ(uploader->error(), c.error) << c.name;
        EXPECT_EQ(uploader->httpStatus(), c.httpStatus) << c.name;
    }
}

TEST_F(FileUploaderTest, PinMismatchSendsNoByte)
{
    testsupport::clearTestPins();
    const auto uploader = upload(source(QStringLiteral("f"), "x"));
    Recorder recorder(uploader.get());
    waitDone(recorder);
    EXPECT_EQ(recorder.events,
        (QStringList { errorEvent(FileUploaderError::CertificateValidationFailed), QStringLiteral("finished") }));
    EXPECT_EQ(receiver->connectionCount(), 1);
    EXPECT_TRUE(receiver->uploads().isEmpty());
    const auto failed = LogCapture::instance().withMessage("certificate pin check failed");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].level, flog::ERRO);
    EXPECT_EQ(failed[0].field("host"), "127.0.0.1");
}

TEST_F(FileUploaderTest, ConnectionFailuresAreInterruptions)
{
    testsupport::TestCertificateAuthority stranger("Stranger CA");
    QSslCertificate strangerCertificate;
    const auto untrusted = fixtures::receiverSignedBy(stranger, &strangerCertificate);
    // Pinned but issued by an authority nobody trusts: the chain check refuses it.
    testsupport::pinPublicKeyOf(strangerCertificate);
    const testsupport::RefusingPort refusing;
    const QUrl addresses[] = {
        untrusted->url(QStringLiteral("/upload")),
        QUrl(QStringLiteral("https://127.0.0.1:%1/upload").arg(refusing.port())),
        QUrl(QStringLiteral("https:///upload")),
    };
    for (const QUrl& address : addresses) {
        FileUploader uploader(address, source(QStringLiteral("f"), "x"), fields(), headers(), 262144);
        Recorder recorder(&uploader);
        // Nothing is reported before the caller could connect.
        EXPECT_TRUE(recorder.events.isEmpty());
        waitDone(recorder);
        EXPECT_EQ(recorder.events,
            (QStringList { errorEvent(FileUploaderError::ConnectionInterrupted), QStringLiteral("finished") }))
            << address.toString().toStdString();
    }
    EXPECT_TRUE(untrusted->uploads().isEmpty());
}

TEST_F(FileUploaderTest, RefusesNamesAndValuesThatBreakTheFraming)
{
    struct Case {
        const char* name;
        QMap<QString, QString> fields;
        QMap<QString, QString> headers;
    };
    const QString ok = QStringLiteral("ok");
    const Case cases[] = {
        { "header value with CRLF", {}, { { QStringLiteral("Authorization"), QStringLiteral("a\r\nX-Evil: 1") } } },
        { "header value with LF", {}, { { QStringLiteral("Authorization"), QStringLiteral("a\nb") } } },
        { "header name with CR", {}, { { QStringLiteral("X\rY"), ok } } },
        { "field key with LF", { { QStringLiteral("room\nId"), ok } }, {} },
        { "field key with quote", { { QStringLiteral("a\"b"), ok } }, {} },
    };
    for (const Case& c : cases) {
        FileUploader uploader(
            receiver->url(QStringLiteral("/upload")), source(QStringLiteral("f"), "x"), c.fields, c.headers, 262144);
        Recorder recorder(&uploader);
        waitDone(recorder);
        EXPECT_EQ(recorder.events,
            (QStringList { errorEvent(FileUploaderError::InvalidRequest), QStringLiteral("finished") }))
            << c.name;
    }
    EXPECT_EQ(receiver->connectionCount(), 0);

    // Values go into part contents and are sent as they are.
    FileUploader uploader(receiver->url(QStringLiteral("/upload")), source(QStringLiteral("f\r\n\"%.txt"), "x"),
        { { QStringLiteral("note"), QStringLiteral("two\r\nlines") } }, headers(), 262144);
    Recorder recorder(&uploader);
    waitDone(recorder);
    EXPECT_EQ(uploader.error(), FileUploaderError::NoError);
    ASSERT_EQ(receiver->uploads().size(), 1);
    const UploadReceiver::Upload got = receiver->uploads()[0];
    ASSERT_EQ(got.fields.size(), 1);
    EXPECT_EQ(got.fields[0].second, "two\r\nlines");
    EXPECT_TRUE(got.fileHeaders.contains("filename*=utf-8''f%0D%0A%22%25.txt"));
}

TEST_F(FileUploaderTest, BoundaryIsRedrawnWhileItOccursInTheTexts)
{
    QList<quint32> numbers { 0xabc, 0xabc, 0x0, 0xffffffff };
    const auto next = [&] { return numbers.takeFirst(); };
    EXPECT_EQ(drawMultipartBoundary({ "value ----WebKitFormBoundaryabc1 here", "x" }, next), "----WebKitFormBoundary0");
    EXPECT_EQ(drawMultipartBoundary({}, next), "----WebKitFormBoundaryffffffff");
    EXPECT_TRUE(numbers.isEmpty());
}

TEST_F(FileUploaderTest, IdleTimeoutEndsAStalledUpload)
{
    // The receiver takes the whole body and never answers.
    receiver->setReply({ QByteArray(), -1, false });
    const auto uploader = upload(source(QStringLiteral("f"), QByteArray(1000, 'x')));
    uploader->setIdleTimeout(300ms);
    Recorder recorder(uploader.get());
    waitDone(recorder);
    EXPECT_EQ(recorder.events,
        (QStringList { errorEvent(FileUploaderError::ConnectionInterrupted), QStringLiteral("finished") }));
    ASSERT_EQ(receiver->uploads().size(), 1);
    EXPECT_TRUE(receiver->uploads()[0].complete);
    EXPECT_TRUE(testsupport::waitUntil([&] { return receiver->closedCount() == 1; }));
}

TEST_F(FileUploaderTest, SteadyPacedUploadIsNoStall)
{
    // 700 KiB at the lowest rate the transfers use: about three seconds, never a second without a byte.
    const QByteArray content(700 * 1024, 's');
    const auto uploader = upload(source(QStringLiteral("f"), content), 262144);
    uploader->setIdleTimeout(1000ms);
    Recorder recorder(uploader.get());
    waitDone(recorder, 60s);
    EXPECT_EQ(uploader->error(), FileUploaderError::NoError);
    ASSERT_EQ(receiver->uploads().size(), 1);
    EXPECT_EQ(receiver->uploads()[0].fileSha256, QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
}

TEST_F(FileUploaderTest, FileChangingWhileSentKeepsToContentLength)
{
    const QByteArray content(512 * 1024, 'g');
    {
        // Removed after it was opened: the open file is still read whole.
        const FileSource file = source(QStringLiteral("vanishes"), content);
        ASSERT_TRUE(QFile::remove(file.filePath));
        const auto uploader = upload(file, 1024 * 1024);
        Recorder recorder(uploader.get());
        waitDone(recorder);
        EXPECT_EQ(uploader->error(), FileUploaderError::NoError);
        const UploadReceiver::Upload got = receiver->uploads().last();
        EXPECT_TRUE(got.complete);
        EXPECT_EQ(got.fileSha256, QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex());
    }
    {
        // Growing: only the measured bytes go out.
        const FileSource file = source(QStringLiteral("grows"), content);
        const auto uploader = upload(file, 1024 * 1024);
        Recorder recorder(uploader.get());
        ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.progress > 0; }));
        QFile appender(file.filePath);
        ASSERT_TRUE(appender.open(QIODevice::Append));
        appender.write(QByteArray(100 * 1024, 'm'));
        appender.close();
        waitDone(recorder);
        EXPECT_EQ(uploader->error(), FileUploaderError::NoError);
        const UploadReceiver::Upload got = receiver->uploads().last();
        EXPECT_TRUE(got.complete);
        EXPECT_FALSE(got.malformed);
        EXPECT_EQ(got.fileSize, content.size());
        EXPECT_EQ(got.bodyBytes, got.header("content-length").toLongLong());
    }
    {
        // Shrinking: the request cannot be completed.
        const FileSource file = source(QStringLiteral("shrinks"), content);
        const auto uploader = upload(file, 1024 * 1024);
        Recorder recorder(uploader.get());
        ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.progress > 0; }));
        ASSERT_TRUE(QFile::resize(file.filePath, 1000));
        waitDone(recorder);
        EXPECT_EQ(recorder.events,
            (QStringList { errorEvent(FileUploaderError::ConnectionInterrupted), QStringLiteral("finished") }));
        EXPECT_FALSE(receiver->uploads().last().complete);
    }
}

TEST_F(FileUploaderTest, ContentLengthOfFilesBeyondFourGibibytes)
{
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    const qint64 size = fixtures::fiveGibibytes;
    ASSERT_TRUE(fixtures::makeSparseFile(path, size));
    const auto uploader = upload(FileSourceCollector::collectOne(path), 262144);
    Recorder recorder(uploader.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return !receiver->uploads().isEmpty(); }));
    const qint64 length = receiver->uploads()[0].header("content-length").toLongLong();
    EXPECT_GT(length, size);
    EXPECT_LT(length, size + 2000);
    uploader->abort();
    waitDone(recorder);
    EXPECT_EQ(recorder.lastTotal, length);
    EXPECT_EQ(uploader->error(), FileUploaderError::Aborted);
}

TEST_F(FileUploaderTest, AbortInEachState)
{
    const FileSource file = source(QStringLiteral("f"), QByteArray(400 * 1024, 'a'));
    const auto fresh = [&] { return FileSourceCollector::collectOne(file.filePath); };
    const QStringList aborted { errorEvent(FileUploaderError::Aborted), QStringLiteral("finished") };
    {
        // While connecting.
        const auto uploader = upload(fresh());
        Recorder recorder(uploader.get());
        uploader->abort();
        waitDone(recorder);
        EXPECT_EQ(recorder.events, aborted);
    }
    {
        // While sending, slowly.
        const auto uploader = upload(fresh(), 100 * 1024);
        Recorder recorder(uploader.get());
        ASSERT_TRUE(testsupport::waitUntil([&] { return recorder.progress > 2; }));
        uploader->abort();
        waitDone(recorder);
        EXPECT_EQ(recorder.events, aborted);
        EXPECT_FALSE(receiver->uploads().last().complete);
    }
    {
        // While waiting for the reply.
        receiver->setReply({ QByteArray(), -1, false });
        const qsizetype before = receiver->uploads().size();
        const auto uploader = upload(fresh());
        Recorder recorder(uploader.get());
        ASSERT_TRUE(testsupport::waitUntil(
            [&] { return receiver->uploads().size() == before + 1 && receiver->uploads().last().complete; }));
        uploader->abort();
        waitDone(recorder);
        EXPECT_EQ(recorder.events, aborted);
    }
    {
        // An error status already read wins over the abort.
        receiver->setReply({ UploadReceiver::status(413).bytes, 1024, false });
        const auto uploader = upload(fresh(), 100 * 1024);
        Recorder recorder(uploader.get());
        ASSERT_TRUE(testsupport::waitUntil([&] { return uploader->httpStatus() == 413; }));
        uploader->abort();
        waitDone(recorder);
        EXPECT_EQ(
            recorder.events, (QStringList { errorEvent(FileUploaderError::HttpError), QStringLiteral("finished") }));
    }
    {
        // Unconnected: reported before abort returns, and only once.
        const auto uploader = std::make_unique<FileUploader>(
            receiver->url(QStringLiteral("/upload")), FileSource(), fields(), headers(), 262144);
        Recorder recorder(uploader.get());
        uploader->abort();
        EXPECT_EQ(recorder.events, aborted);
        testsupport::drainEvents(10);
        uploader->abort();
        EXPECT_EQ(recorder.events, aborted);
    }
}

TEST_F(FileUploaderTest, SourceWithoutOpenFileIsReportedAfterConstruction)
{
    FileSource closed = source(QStringLiteral("f"), "x");
    closed.file->close();
    for (const FileSource& file : { FileSource(), closed }) {
        const auto uploader = upload(file);
        Recorder recorder(uploader.get());
        EXPECT_TRUE(recorder.events.isEmpty());
        waitDone(recorder);
        EXPECT_EQ(recorder.events,
            (QStringList { errorEvent(FileUploaderError::FileOpenFailed), QStringLiteral("finished") }));
    }
    EXPECT_EQ(receiver->connectionCount(), 0);
}

TEST_F(FileUploaderTest, RateChangeRestartsTheSendTimer)
{
    const auto uploader = upload(source(QStringLiteral("f"), QByteArray(64 * 1024, 'r')), 262144);
    // A long interval makes the restart visible in the time left.
    uploader->sendTimer()->setInterval(5000);
    Recorder recorder(uploader.get());
    ASSERT_TRUE(testsupport::waitUntil([&] { return uploader->sendTimer()->isActive(); }));
    testsupport::waitUntil([] { return false; }, 1000ms);
    const int left = uploader->sendTimer()->remainingTime();
    EXPECT_LT(left, 4500);
    uploader->setRateLimit(262144);
    EXPECT_LE(uploader->sendTimer()->remainingTime(), left);
    uploader->setRateLimit(524288);
    EXPECT_EQ(uploader->rateLimit(), 524288);
    EXPECT_GT(uploader->sendTimer()->remainingTime(), 4500);
    uploader->abort();
    waitDone(recorder);
}

TEST_F(FileUploaderTest, DestroyedUploaderReportsNothingAndCloses)
{
    receiver->setReply({ QByteArray(), -1, false });
    auto uploader = upload(source(QStringLiteral("f"), QByteArray(1000, 'x')));
    Recorder* recorder = new Recorder(uploader.get());
    ASSERT_TRUE(
        testsupport::waitUntil([&] { return !receiver->uploads().isEmpty() && receiver->uploads()[0].complete; }));
    QStringList seen;
    QObject::connect(uploader.get(), &FileUploader::finished, [&] { seen << QStringLiteral("finished"); });
    uploader.reset();
    delete recorder;
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_TRUE(testsupport::waitUntil([&] { return receiver->closedCount() == 1; }));
}

// Against a server that reads slowly, no more than two seconds' worth of the
// limit waits in the socket, the bytes the network layer took included: the
// rest of the file stays on disk.
TEST_F(FileUploaderTest, ASlowReaderHoldsTheFileBack)
{
    receiver->setReadRate(256 * 1024);
    constexpr qint64 limit = 32 * 1024 * 1024;
    // The loopback connection's own buffers on both ends.
    constexpr qint64 networkBuffers = 6 * 1024 * 1024;
    const QString path = dir.filePath(QStringLiteral("big.bin"));
    ASSERT_TRUE(fixtures::makeSparseFile(path, 512LL * 1024 * 1024));
    const FileSource file = FileSourceCollector::collectOne(path);
    const auto uploader = upload(file, limit);
    Recorder recorder(uploader.get());
    qint64 mostWaiting = 0;
    for (int i = 0; i < 50; ++i) {
        testsupport::waitUntil([] { return false; }, 100ms);
        const QList<UploadReceiver::Upload> uploads = receiver->uploads();
        const qint64 received = uploads.isEmpty() ? 0 : uploads[0].bodyBytes;
        mostWaiting = std::max(mostWaiting, file.file->pos() - received);
    }
    EXPECT_FALSE(recorder.done()) << recorder.events.join(' ').toStdString();
    EXPECT_GT(mostWaiting, 0);
    EXPECT_LE(mostWaiting, 2 * limit + networkBuffers);
    uploader->abort();
    waitDone(recorder);
}

// The last bytes of a file leave the socket long after the file was read: the
// network taking them keeps the upload alive.
TEST_F(FileUploaderTest, ASlowReaderTakingTheLastBytesIsNoStall)
{
    receiver->setReadRate(2 * 1024 * 1024);
    const QString path = dir.filePath(QStringLiteral("drain.bin"));
    constexpr qint64 size = 16 * 1024 * 1024;
    ASSERT_TRUE(fixtures::makeSparseFile(path, size));
    // The whole file fits into two seconds' worth at once and is read within
    // a second; taking it then lasts about six seconds.
    const auto uploader = upload(FileSourceCollector::collectOne(path), 32 * 1024 * 1024);
    uploader->setIdleTimeout(2500ms);
    Recorder recorder(uploader.get());
    waitDone(recorder, 60s);
    EXPECT_EQ(uploader->error(), FileUploaderError::NoError);
    ASSERT_EQ(receiver->uploads().size(), 1);
    EXPECT_TRUE(receiver->uploads()[0].complete);
    EXPECT_EQ(receiver->uploads()[0].fileSize, size);
}

} // namespace
