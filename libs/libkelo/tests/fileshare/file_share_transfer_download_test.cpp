// Downloads of the transfer service against loopback HTTPS servers whose
// authority is made at test time and whose key the test pins. Each test has
// its own home (so its own downloads folder) and temporary folder; the
// download address is answered on a later turn of the event loop, as the
// file service's thread does.
#include "event_waits.h"
#include "fileshare/file_share_transfer_service.h"
#include "https_test_server.h"
#include "log_capture.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <cerrno>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace std::chrono_literals;
using testsupport::HttpsTestServer;
using Status = FileShareTransferStatus::Enum;

namespace {

// What a test server needs to prove who it is, as the Qt types that HttpsTestServer takes.
struct Identity {
    QSslCertificate certificate;
    QSslKey key;
};

// Converts the PEM text of a freshly issued certificate and its EC key. Each call gives another
// identity under the same authority, which the tests for servers that are not pinned depend on.
Identity issue(const testsupport::TestCertificateAuthority& authority)
{
    const testsupport::IssuedCertificate issued = authority.issue();
    return { QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem),
        QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem) };
}

// Random content makes lost, doubled or swapped blocks visible when the saved file is compared.
// The array may start uninitialized because the loop writes every byte.
QByteArray randomBytes(qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

// toHex() gives lower-case digits; the first download test turns them to capitals to cover the
// other form.
QString sha256Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

// One report of the service, in the order the signals came.
struct Report {
    // One of "started", "status", "path" and "progress", as set by the connections in SetUp().
    std::string kind;
    int id = -1;
    // Text for "started" and "path", an int for "status" and "progress". Status values are stored
    // as int so that toInt() reads them back.
    QVariant value;
};

// Each test drives a real service against a real server in one event loop, and the service's
// signals end up in reports. Waiting therefore means running the event loop until a report shows
// the end.
class TransferDownloadTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Shared by the tests of the suite and freed in TearDownTestSuite(). Test bodies only use
        // them to issue further identities or to start servers.
        authority = new testsupport::TestCertificateAuthority;
        pinned = new Identity(issue(*authority));
        // Downloads use the default TLS configuration: it trusts the test authority.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        // Extends the default configuration and does not replace it. It has to be set before any
        // download opens its connection, since a connection takes the default when it is made.
        configuration.addCaCertificate(
            QSslCertificate(QByteArray::fromStdString(authority->certificatePem()), QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(configuration);
        // Only this key is pinned. Other identities of the same authority pass the check of the
        // chain but not the pin.
        testsupport::pinPublicKeyOf(pinned->certificate);
    }

    static void TearDownTestSuite()
    {
        testsupport::clearTestPins();
        delete pinned;
        delete authority;
    }

    void SetUp() override
    {
        // The capture is one object for the whole process, so records of an earlier test have to
        // go first.
        LogCapture::instance().clear();
        ASSERT_TRUE(root.isValid());
        // An unset variable is kept as a null array, which restore() uses to unset it again.
        saved = { qgetenv("HOME"), qgetenv("XDG_CONFIG_HOME"), qgetenv("TMPDIR") };
        ASSERT_TRUE(QDir().mkpath(root.filePath("home")));
        ASSERT_TRUE(QDir().mkpath(root.filePath("config")));
        ASSERT_TRUE(QDir().mkpath(root.filePath("tmp")));
        // HOME and XDG_CONFIG_HOME decide where QStandardPaths looks for the downloads folder, so
        // files land below root and not in the folder of whoever runs the tests.
        qputenv("HOME", QFile::encodeName(root.filePath("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(root.filePath("config")));
        setTemporaryFolder(root.filePath("tmp"));
        ::umask(022);

        server = std::make_unique<HttpsTestServer>(pinned->certificate, pinned->key);
        service = std::make_unique<FileShareTransferService>();
        QObject::connect(service.get(), &FileShareTransferService::requestDownloadUrl, service.get(),
            [this](const FileShareInfo& info) {
                // Noted even when the test withholds the answer, so requested shows which
                // downloads hold the slot.
                requested << info.id;
                if (!answerAddresses)
                    return;
                const QString address = addresses.value(info.id);
                // The lambda copies the file and the address because it runs after this slot has
                // returned, when the reference is no longer valid.
                QMetaObject::invokeMethod(
                    service.get(), [this, info, address] { service->onDownloadUrlReady(info, address); },
                    Qt::QueuedConnection);
            });
        QObject::connect(service.get(), &FileShareTransferService::downloadStarted, service.get(),
            [this](int id, const FileShareInfo&, const QString& name) {
                reports.push_back({ "started", id, name });
            });
        QObject::connect(
            service.get(), &FileShareTransferService::updateStatus, service.get(), [this](int id, Status status) {
                reports.push_back({ "status", id, int(status) });
            });
        QObject::connect(service.get(), &FileShareTransferService::updateFilepath, service.get(),
            [this](int id, const QString& path) {
                reports.push_back({ "path", id, path });
            });
        QObject::connect(
            service.get(), &FileShareTransferService::updateProgress, service.get(), [this](int id, int percent) {
                reports.push_back({ "progress", id, percent });
            });
    }

    void TearDown() override
    {
        // The service goes first, while the server its connections lead to still exists. Events
        // left over from both are handled before the environment is restored.
        service.reset();
        server.reset();
        testsupport::drainEvents();
        restore("HOME", saved[0]);
        restore("XDG_CONFIG_HOME", saved[1]);
        restore("TMPDIR", saved[2]);
    }

    // Tells an unset variable (null) from one that was set but empty, which is put back as empty.
    static void restore(const char* name, const QByteArray& value)
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }

    void setTemporaryFolder(const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(path));
        // Kept in step with TMPDIR, so that expectNothingKept() looks in the folder the service
        // writes to.
        tempFolder = path;
        qputenv("TMPDIR", QFile::encodeName(path));
    }

    // Asked for anew each time, since the answer depends on the HOME of the running test.
    static QString downloadsFolder() { return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation); }

    static QStringList filesIn(const QString& folder)
    {
        // Hidden files are included, so a leftover with a leading dot is found too. A folder that
        // does not exist gives an empty list.
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Size and checksum match the body here. Tests that want a refusal change one of the two
    // afterwards.
    static FileShareInfo fileFor(const QString& id, const QString& name, const QByteArray& body)
    {
        FileShareInfo info;
        info.id = id;
        info.filename = name;
        info.fileSizeBytes = body.size();
        info.sha256Checksum = sha256Hex(body);
        return info;
    }

    // Serves |body| at |path| and starts its download; returns the transfer id.
    int download(const FileShareInfo& info, const QString& address)
    {
        // Stored before the start, because startDownload() may ask for the address before it
        // returns.
        addresses.insert(info.id, address);
        service->startDownload(info);
        // Goes backwards, so the newest entry is the one just started. This relies on
        // downloadStarted being emitted before startDownload() returns.
        for (auto it = reports.rbegin(); it != reports.rend(); ++it) {
            if (it->kind == "started")
                return it->id;
        }
        return -1;
    }

    std::vector<int> statusesOf(int id) const
    {
        std::vector<int> statuses;
        for (const Report& r : reports) {
            if (r.kind == "status" && r.id == id)
                statuses.push_back(r.value.toInt());
        }
        return statuses;
    }

    // The first status that is neither Queued nor Started counts as the end; without one the
    // transfer is still under way.
    std::optional<Status> finalStatus(int id) const
    {
        for (int status : statusesOf(id)) {
            if (status != Status::Queued && status != Status::Started)
                return Status(status);
        }
        return std::nullopt;
    }

    // Runs the event loop for up to 20 s, then handles what is still pending, so that late reports
    // are in place too. On a timeout it returns Queued, which no test expects as an end.
    Status waitForEnd(int id)
    {
        EXPECT_TRUE(testsupport::waitUntil([&] { return finalStatus(id).has_value(); }, 20s)) << "transfer " << id;
        testsupport::drainEvents();
        return finalStatus(id).value_or(Status::Queued);
    }

    // Empty if no path was reported, which the tests of failed downloads check for.
    QString savedPathOf(int id) const
    {
        for (const Report& r : reports) {
            if (r.kind == "path" && r.id == id)
                return r.value.toString();
        }
        return {};
    }

    // Nothing was kept: no file in the downloads folder, no temporary file left.
    void expectNothingKept() const
    {
        EXPECT_EQ(filesIn(downloadsFolder()), QStringList());
        EXPECT_EQ(filesIn(tempFolder), QStringList());
    }

    static testsupport::TestCertificateAuthority* authority;
    static Identity* pinned;

    // Declared before the server and the service, so it is destroyed after them and the folder
    // outlasts both.
    QTemporaryDir root;
    std::array<QByteArray, 3> saved;
    QString tempFolder;
    std::unique_ptr<HttpsTestServer> server;
    std::unique_ptr<FileShareTransferService> service;
    // Address for each file id. An id without an entry is answered with an empty address.
    QHash<QString, QString> addresses;
    QStringList requested;
    // Set to false by tests that call onDownloadUrlReady() themselves, to decide when, or whether,
    // an address arrives.
    bool answerAddresses = true;
    std::vector<Report> reports;
};

testsupport::TestCertificateAuthority* TransferDownloadTest::authority = nullptr;
Identity* TransferDownloadTest::pinned = nullptr;

TEST_F(TransferDownloadTest, SavesAVerifiedFileAndReportsItsPathBeforeFinished)
{
    // Not a multiple of 1024, so the last piece is a partial one.
    const QByteArray body = randomBytes(700 * 1024 + 13);
    server->setResource("/f/report.pdf", body);
    FileShareInfo info = fileFor("file-1", "report.pdf", body);
    // The service may send its digest in capitals.
    info.sha256Checksum = info.sha256Checksum.toUpper();

    const int id = download(info, server->url("/f/report.pdf?sig=secret-signature").toString());
    ASSERT_EQ(waitForEnd(id), Status::Finished);

    const QString saved = downloadsFolder() + "/report.pdf";
    EXPECT_EQ(savedPathOf(id), saved);
    QFile file(saved);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), body);
    // The usual mode of new files under the umask 022, no execute bit.
    EXPECT_EQ(file.permissions(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup
            | QFile::ReadOther);
    EXPECT_EQ(filesIn(tempFolder), QStringList());

    // Entry, Started, progress up to 100, the path, then Finished.
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.front().kind, "started");
    EXPECT_EQ(reports.front().value.toString(), "report.pdf");
    // No Queued in between: with the slot free, the download starts straight away.
    EXPECT_EQ(statusesOf(id), (std::vector<int> { Status::Started, Status::Finished }));
    int lastPercent = -1;
    qsizetype pathAt = -1;
    qsizetype finishedAt = -1;
    for (qsizetype i = 0; i < qsizetype(reports.size()); ++i) {
        const Report& r = reports[size_t(i)];
        if (r.kind == "progress") {
            // Percentages may repeat but must not go back.
            EXPECT_GE(r.value.toInt(), lastPercent);
            lastPercent = r.value.toInt();
        } else if (r.kind == "path") {
            pathAt = i;
        } else if (r.kind == "status" && r.value.toInt() == Status::Finished) {
            finishedAt = i;
        }
    }
    EXPECT_EQ(lastPercent, 100);
    // A missing path would leave pathAt at -1 and pass here, but savedPathOf() has already shown
    // above that one was reported.
    EXPECT_LT(pathAt, finishedAt);
    // The query carries the signature of the address, so it has to reach the server unchanged.
    EXPECT_EQ(server->requests().value(0).query, "sig=secret-signature");
    // No header of ours goes with the request: no token, no range.
    EXPECT_TRUE(server->requests().value(0).header("Authorization").isNull());
    EXPECT_TRUE(server->requests().value(0).range.isEmpty());
}

TEST_F(TransferDownloadTest, SavedNamesAreSafeAndNeverReplaceAFile)
{
    // An entry of existing that ends in "/" is made as a folder, the others as files with the
    // content "kept".
    struct Case {
        QString name;
        QStringList existing;
        QString saved;
    };
    // With ".txt" the name has 300 bytes and must fit into 255: 251 + 4. If that name is taken,
    // "(1)" needs 3 more bytes, so the base shrinks to 248: 248 + 3 + 4 = 255.
    const QString longBase(296, u'x');
    // The counter goes before the last suffix only, so "archive.tar.gz" becomes
    // "archive.tar(1).gz", and it climbs until a name is free, as "report(2).pdf" shows.
    const std::vector<Case> cases {
        { "report.pdf", { "report.pdf", "report(1).pdf" }, "report(2).pdf" },
        { "archive.tar.gz", { "archive.tar.gz" }, "archive.tar(1).gz" },
        { "notes", { "notes" }, "notes(1)" },
        { "a:b?.txt", {}, "a_b_.txt" },
        { "CON", {}, "_CON" },
        { "..", {}, "_" },
        { "a/b", {}, "a_b" },
        { "../../escape.txt", {}, ".._.._escape.txt" },
        { QStringLiteral("tab\there\x01.txt"), {}, "tab_here_.txt" },
        // Right-to-left override, isolates, embeddings and invisible characters are left out; C1 controls,
        // like C0 ones, become "_".
        { QString::fromUtf8("\u202Etxt.exe"), {}, "txt.exe" },
        { QString::fromUtf8("in\u2067voice\u2069\u202Bfdp.exe"), {}, "invoicefdp.exe" },
        { QString::fromUtf8("re\u200Bport\uFEFF\u2060.pdf"), {}, "report.pdf" },
        { QString::fromUtf8("a\u0085b\u009bc.txt"), {}, "a_b_c.txt" },
        { QString::fromUtf8("\u0645\u0644\u0641 \u00e9t\u00e9.txt"), {}, QString::fromUtf8("\u0645\u0644\u0641 \u00e9t\u00e9.txt") },
        { longBase + ".txt", {}, QString(251, u'x') + ".txt" },
        { longBase + ".txt", { QString(251, u'x') + ".txt" }, QString(248, u'x') + "(1).txt" },
        // A folder of that name is taken too.
        { "photo.jpg", { "photo.jpg/" }, "photo(1).jpg" },
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString folder = downloadsFolder();
        // Each case starts with an empty folder; otherwise names saved by earlier cases would
        // raise the counter, "report.pdf" among them.
        QDir(folder).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(folder));
        for (const QString& existing : c.existing) {
            if (existing.endsWith(u'/')) {
                ASSERT_TRUE(QDir().mkpath(folder + u'/' + existing));
                continue;
            }
            QFile file(folder + u'/' + existing);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("kept");
        }
        const QByteArray body = "content of " + c.name.toUtf8();
        // Served under a number, since many of these names could not stand in an address as they
        // are. The name to save under comes from the file info alone.
        const QString path = QStringLiteral("/n/%1").arg(++n);
        server->setResource(path, body);
        const int id = download(fileFor(QStringLiteral("n-%1").arg(n), c.name, body), server->url(path).toString());
        ASSERT_EQ(waitForEnd(id), Status::Finished);

        EXPECT_EQ(savedPathOf(id), folder + u'/' + c.saved);
        // Counted in UTF-8 bytes and not in characters, because that is how the usual Linux file
        // systems measure their limit of 255.
        EXPECT_LE(QFileInfo(savedPathOf(id)).fileName().toUtf8().size(), 255);
        QFile saved(savedPathOf(id));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), body);
        for (const QString& existing : c.existing) {
            QFile kept(folder + u'/' + existing);
            if (!existing.endsWith(u'/') && kept.open(QIODevice::ReadOnly)) {
                // An existing file must keep its content, so taking its name by overwriting it
                // would fail here.
                EXPECT_EQ(kept.readAll(), "kept");
            }
        }
    }
}

TEST_F(TransferDownloadTest, FailedDownloadsKeepNothing)
{
    // Issued by the trusted authority, but its key is not pinned. Only the pin can be the reason
    // to refuse this server.
    const Identity unpinned = issue(*authority);
    HttpsTestServer other(unpinned.certificate, unpinned.key);
    struct Case {
        const char* name;
        // Sets up the server, may alter the file info and returns the address. It has to run
        // before download(), which takes the info as it is then.
        std::function<QString(FileShareInfo&)> prepare;
        // Whether a request should reach either server. False marks the cases that are refused
        // before anything is asked for.
        bool requestSent;
        // Longer than the 20 s of waitForEnd(), so a download that hangs fails the test and does
        // not pass as an expected error.
        std::chrono::milliseconds timeout = 30s;
    };
    const QByteArray body = randomBytes(300 * 1024);
    const std::vector<Case> cases {
        { "wrong checksum",
            [&](FileShareInfo& info) {
                info.sha256Checksum = sha256Hex("something else");
                server->setResource("/a", body);
                return server->url("/a").toString();
            },
            true },
        { "checksum not a SHA-256 digest",
            [&](FileShareInfo& info) {
                // Four digits, where a SHA-256 digest has 64. It could never match, so the
                // download is refused without a request.
                info.sha256Checksum = "ab12";
                server->setResource("/b", body);
                return server->url("/b").toString();
            },
            false },
        { "plain http address",
            [&](FileShareInfo&) {
                server->setResource("/c", body);
                return QStringLiteral("http://127.0.0.1:%1/c").arg(server->port());
            },
            false },
        { "empty address", [&](FileShareInfo&) { return QString(); }, false },
        { "short body",
            [&](FileShareInfo&) {
                server->setResource("/d", body);
                server->dropConnections("/d", 1, 1000);
                return server->url("/d").toString();
            },
            true },
        { "206 to a plain GET",
            [&](FileShareInfo&) {
                server->setResource("/e", body);
                // The body is complete and its checksum right, so only the status can be the
                // reason to fail: no range was asked for.
                server->setBodyStatus("/e", 206);
                return server->url("/e").toString();
            },
            true },
        { "body announced longer than listed",
            [&](FileShareInfo& info) {
                server->setResource("/f", body);
                // The server announces 307200 bytes while the list says 307199, so the mismatch is
                // known before the body has been read.
                info.fileSizeBytes = body.size() - 1;
                return server->url("/f").toString();
            },
            true },
        { "body growing past the listed size",
            [&](FileShareInfo& info) {
                server->setResource("/g", body);
                // No length is announced here, so the excess over the listed 1000 bytes only shows
                // while the bytes are counted.
                server->setCloseDelimited("/g", true);
                info.fileSizeBytes = 1000;
                return server->url("/g").toString();
            },
            true },
        { "not found",
            [&](FileShareInfo&) {
                server->setStatus("/h", 404);
                return server->url("/h").toString();
            },
            true },
        { "server stops sending",
            [&](FileShareInfo&) {
                server->setResource("/i", body);
                // Leaves the connection open without further data. Only the transfer timeout, set
                // to 300 ms for this case, can end it.
                server->stallAfter("/i", 4096);
                return server->url("/i").toString();
            },
            true, 300ms },
        { "unpinned server",
            [&](FileShareInfo&) {
                other.setResource("/j", body);
                return other.url("/j").toString();
            },
            false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reports.clear();
        // Adds up both servers, because the last case talks to the one that is not pinned.
        const int before = server->requests().size() + other.requests().size();
        service->setTransferTimeout(c.timeout);
        FileShareInfo info = fileFor(QString::fromLatin1(c.name), "kept-nowhere.bin", body);
        const QString address = c.prepare(info);
        const int id = download(info, address);
        EXPECT_EQ(waitForEnd(id), Status::Error);
        expectNothingKept();
        EXPECT_EQ(savedPathOf(id), QString());
        EXPECT_EQ(server->requests().size() + other.requests().size() > before, c.requestSent);
        // A slot that stayed taken would leave the next case waiting in the queue.
        EXPECT_EQ(service->activeDownloads(), 0);
    }
}

TEST_F(TransferDownloadTest, ABodyTheNetworkLayerRefusesEndsAtOnceAndFreesItsSlot)
{
    // Announced as gzip, but no gzip stream: the network layer gives up on the first bytes. The server then
    // keeps the connection open, as a bomb's sender would.
    const QByteArray body = randomBytes(64 * 1024);
    server->setResource("/bomb", body);
    server->setContentEncoding("/bomb", "gzip");
    // Without this the closed connection could end the download, and the test would not show that
    // the decoding error does.
    server->stallAfter("/bomb", 16 * 1024);
    service->setTransferTimeout(30s);
    QElapsedTimer clock;
    clock.start();
    const int id = download(fileFor("bomb", "bomb.bin", body), server->url("/bomb").toString());
    EXPECT_EQ(waitForEnd(id), Status::Error);
    // Far below the 30 s timeout, so the end came from the refused body and not from the timer.
    EXPECT_LT(clock.elapsed(), 5000);
    expectNothingKept();
    EXPECT_EQ(service->activeDownloads(), 0);
}

TEST_F(TransferDownloadTest, ARedirectIsNotFollowed)
{
    // The target trusts the same authority but its key is not pinned.
    const Identity unpinned = issue(*authority);
    HttpsTestServer target(unpinned.certificate, unpinned.key);
    const QByteArray body = randomBytes(1000);
    target.setResource("/file", body);
    server->setRedirect("/moved", target.url("/file").toString());

    const int id = download(fileFor("r-1", "moved.bin", body), server->url("/moved").toString());
    EXPECT_EQ(waitForEnd(id), Status::Error);
    // Counts connections and not requests: a redirect that was followed and then stopped by the
    // pin would still have connected.
    EXPECT_EQ(target.connectionCount(), 0);
    expectNothingKept();
}

TEST_F(TransferDownloadTest, AddressesAreLoggedWithoutTheirQuery)
{
    LogCapture::instance().clear();
    // This address fails after the request, the plain http one below before it. The query must
    // stay out of the log on both ways.
    server->setStatus("/signed", 404);
    const QByteArray body = "x";
    const int failed = download(fileFor("q-1", "x.bin", body), server->url("/signed?sig=s3cr3t").toString());
    EXPECT_EQ(waitForEnd(failed), Status::Error);
    const int refused = download(fileFor("q-2", "x.bin", body), QStringLiteral("http://127.0.0.1:1/signed?sig=s3cr3t"));
    EXPECT_EQ(waitForEnd(refused), Status::Error);

    const auto records = LogCapture::instance().records();
    ASSERT_FALSE(records.empty());
    bool pathLogged = false;
    for (const CapturedRecord& record : records) {
        EXPECT_EQ(record.text.find("s3cr3t"), std::string::npos) << record.text;
        // Requires the path in at least one record. Without this the test would also pass if no
        // address were logged at all.
        pathLogged = pathLogged || record.text.find("/signed") != std::string::npos;
    }
    EXPECT_TRUE(pathLogged);
}

TEST_F(TransferDownloadTest, DownloadsRunOneAfterAnother)
{
    // The test hands out the addresses one by one, so it can look at the queue between two
    // downloads.
    answerAddresses = false;
    std::vector<int> ids;
    std::vector<FileShareInfo> infos;
    for (int i = 0; i < 3; ++i) {
        const QByteArray body = randomBytes(200 * 1024 + i);
        const QString path = QStringLiteral("/seq/%1").arg(i);
        server->setResource(path, body);
        infos.push_back(fileFor(QStringLiteral("s-%1").arg(i), QStringLiteral("seq%1.bin").arg(i), body));
        ids.push_back(download(infos.back(), server->url(path).toString()));
    }
    // One address is asked for; the others wait for the first download to end.
    EXPECT_EQ(requested, QStringList { "s-0" });
    // The first download holds the slot while it waits for its address, so it is no longer in the
    // queue.
    EXPECT_EQ(service->downloadQueue().size(), 2);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(requested.size(), i + 1);
        // Gives the service a few turns of the event loop in which it could wrongly ask for the
        // next address.
        testsupport::drainEvents(5);
        EXPECT_EQ(requested.size(), i + 1);
        service->onDownloadUrlReady(infos[size_t(i)], addresses.value(infos[size_t(i)].id));
        // The end of this download must trigger the request for the next address, which the check
        // at the top of the loop expects.
        EXPECT_EQ(waitForEnd(ids[size_t(i)]), Status::Finished);
    }
    EXPECT_EQ(filesIn(downloadsFolder()), (QStringList { "seq0.bin", "seq1.bin", "seq2.bin" }));
    EXPECT_EQ(service->activeDownloads(), 0);
}

TEST_F(TransferDownloadTest, AbortingReleasesTheSlotAndIgnoresTheLateAddress)
{
    answerAddresses = false;
    const QByteArray body = randomBytes(5000);
    server->setResource("/p", body);
    const FileShareInfo first = fileFor("p-1", "first.bin", body);
    const FileShareInfo second = fileFor("p-2", "second.bin", body);
    const FileShareInfo third = fileFor("p-3", "third.bin", body);
    const int pending = download(first, server->url("/p").toString());
    const int next = download(second, server->url("/p").toString());
    const int queued = download(third, server->url("/p").toString());
    // "p-1" takes the slot merely by waiting for its address; the other two are queued behind it.
    ASSERT_EQ(requested, QStringList { "p-1" });

    // A queued one just leaves the queue.
    emit service->abortTransfer(queued);
    EXPECT_EQ(finalStatus(queued), Status::Aborted);
    // The aborted one did not hold the slot, so nothing new may start.
    EXPECT_EQ(requested, QStringList { "p-1" });

    // The pending one frees the slot at once: the next address is asked for.
    emit service->abortTransfer(pending);
    EXPECT_EQ(finalStatus(pending), Status::Aborted);
    EXPECT_EQ(requested, (QStringList { "p-1", "p-2" }));

    LogCapture::instance().clear();
    // Answers the download that was aborted while its address was on the way. It must not start,
    // nor disturb "p-2", which is now waiting in the same slot.
    service->onDownloadUrlReady(first, server->url("/p").toString());
    EXPECT_TRUE(LogCapture::instance().contains(
        flog::WARN, "download URL ready but transfer no longer pending (was aborted?)"));
    EXPECT_EQ(statusesOf(pending), std::vector<int> { Status::Aborted });
    // "p-2" has no address yet, so any request here would belong to the aborted download.
    EXPECT_EQ(server->requests().size(), 0);

    service->onDownloadUrlReady(second, server->url("/p").toString());
    EXPECT_EQ(waitForEnd(next), Status::Finished);
    EXPECT_EQ(filesIn(downloadsFolder()), QStringList { "second.bin" });
    // Aborting what has ended, or an unknown id, changes nothing.
    const size_t count = reports.size();
    emit service->abortTransfer(next);
    emit service->abortTransfer(987654);
    // No second end is reported for a finished transfer, and an unknown id causes no report
    // either.
    EXPECT_EQ(reports.size(), count);
}

TEST_F(TransferDownloadTest, AbortingARunningDownloadKeepsNothing)
{
    const QByteArray body = randomBytes(100 * 1024);
    server->setResource("/slow", body);
    // Holds the answer back, so the download cannot finish before it is aborted.
    server->stallAfter("/slow", 8192);
    const int id = download(fileFor("a-1", "slow.bin", body), server->url("/slow").toString());
    // The request is at the server, which has sent part of the answer and holds the rest.
    ASSERT_TRUE(testsupport::waitUntil([&] { return server->requestCount("GET", "/slow") == 1; }));
    // Lets the service take in what has arrived, so the abort meets a download that has begun to
    // receive.
    testsupport::drainEvents(5);
    EXPECT_EQ(statusesOf(id), std::vector<int> { Status::Started });
    emit service->abortTransfer(id);
    EXPECT_EQ(waitForEnd(id), Status::Aborted);
    // The part already received must be gone from the temporary folder as well.
    expectNothingKept();
    EXPECT_EQ(service->activeDownloads(), 0);
}

TEST_F(TransferDownloadTest, AFailedWriteEndsInInsufficientStorage)
{
    const QByteArray body = randomBytes(600 * 1024);
    server->setResource("/full", body);
    // Less than the body of 600 KiB, so some writes may succeed before one fails.
    qint64 room = 100 * 1024;
    service->setDataWriter([&room](QFileDevice& file, const QByteArray& data) -> qint64 {
        // The disk fills up part-way through this write.
        if (data.size() > room) {
            // Writes what still fits, so there is a partly filled temporary file that has to be
            // cleaned up.
            file.write(data.left(room));
            // The value QIODevice::write() gives on an error; the service must report it as full
            // storage and not as a plain Error.
            return -1;
        }
        room -= data.size();
        return file.write(data);
    });
    const int id = download(fileFor("w-1", "full.bin", body), server->url("/full").toString());
    EXPECT_EQ(waitForEnd(id), Status::ErrorInsufficientStorage);
    expectNothingKept();
    EXPECT_EQ(service->activeDownloads(), 0);
}

// While the disk is slower than the network the body waits in the network:
// the downloader hands over no more than a small part of it at a time (what
// its socket holds, 1 MiB, and one TLS record).
TEST_F(TransferDownloadTest, ASlowDiskHoldsTheBodyBackInTheNetwork)
{
    const QByteArray body = randomBytes(8 * 1024 * 1024);
    server->setResource("/slow-disk", body);
    int writes = 0;
    qsizetype largestAfterStall = 0;
    service->setDataWriter([&](QFileDevice& file, const QByteArray& data) -> qint64 {
        // The first write stalls for long enough to let the network bring the whole body.
        if (writes++ == 0)
            QThread::msleep(500);
        else
            largestAfterStall = qMax(largestAfterStall, data.size());
        return file.write(data);
    });
    const int id = download(fileFor("s-1", "slow.bin", body), server->url("/slow-disk").toString());
    ASSERT_EQ(waitForEnd(id), Status::Finished);
    EXPECT_GT(writes, 2);
    // The limit is 1088 KiB, far less than the body of 8 MiB. If everything were buffered during
    // the pause, the write after it would hand over most of the body at once.
    EXPECT_LE(largestAfterStall, (1024 + 64) * 1024);
    QFile saved(savedPathOf(id));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), body);
}

// Bytes the downloader still holds when it finishes are written and hashed with the rest.
TEST_F(TransferDownloadTest, BytesStillBufferedAtTheEndAreSaved)
{
    // A body the socket can hold whole (a larger one waits in the network until it is taken).
    const QByteArray body = randomBytes(48 * 1024);
    server->setResource("/late", body);
    // Nothing is taken while the body arrives: all of it waits for the end.
    int detached = 0;
    // Cuts the connection at the moment Started is reported. The downloader must exist as a child
    // of the service by then, or there is nothing to disconnect.
    QObject::connect(service.get(), &FileShareTransferService::updateStatus, service.get(), [&](int, Status status) {
        if (status != Status::Started)
            return;
        for (FileDownloader* reply : service->findChildren<FileDownloader*>())
            detached += QObject::disconnect(
                reply, &FileDownloader::readyRead, service.get(), &FileShareTransferService::downloadedData);
    });
    const int id = download(fileFor("l-1", "late.bin", body), server->url("/late").toString());
    ASSERT_EQ(waitForEnd(id), Status::Finished);
    // Shows that the connection existed and was cut. With 0 the body would have been saved the
    // normal way and the test would prove nothing.
    EXPECT_EQ(detached, 1);
    QFile saved(savedPathOf(id));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), body);
    EXPECT_EQ(filesIn(tempFolder), QStringList());
}

TEST_F(TransferDownloadTest, ADownloadsFolderThatCannotBeCreatedFails)
{
    // The downloads folder's place is taken by a file.
    const QString folder = downloadsFolder();
    // mkpath() cannot make a folder where a file of that name stands. The download itself works,
    // so the failure comes from saving.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QByteArray body = randomBytes(4000);
    server->setResource("/x", body);
    const int id = download(fileFor("d-1", "x.bin", body), server->url("/x").toString());
    EXPECT_EQ(waitForEnd(id), Status::Error);
    EXPECT_EQ(filesIn(tempFolder), QStringList());
    // The file in the way must be left alone, not removed to make room.
    EXPECT_TRUE(QFileInfo(folder).isFile());
}

TEST_F(TransferDownloadTest, AnUnknownLengthReportsNoPercentUntilTheEnd)
{
    const QByteArray body = randomBytes(512 * 1024);
    server->setResource("/u", body);
    // The end of the body is the end of the connection, so the answer carries no length to work
    // out a percentage from.
    server->setCloseDelimited("/u", true);
    const int id = download(fileFor("u-1", "u.bin", body), server->url("/u").toString());
    ASSERT_EQ(waitForEnd(id), Status::Finished);
    std::vector<int> percents;
    for (const Report& r : reports) {
        if (r.kind == "progress")
            percents.push_back(r.value.toInt());
    }
    ASSERT_FALSE(percents.empty());
    // Every report but the last must be 0. Writing i + 1 on the left avoids the wrap-around that
    // size() - 1 would give for an empty vector.
    for (size_t i = 0; i + 1 < percents.size(); ++i)
        EXPECT_EQ(percents[i], 0);
}

// A chunked body is read through its framing: chunk sizes in either case of
// hexadecimal, extensions, a trailer; broken or cut-off framing keeps nothing.
TEST_F(TransferDownloadTest, ChunkedBodiesAreReadThroughTheirFraming)
{
    const QByteArray body = randomBytes(300 * 1024 + 7);
    // Builds one chunk: size in hexadecimal, optional extension, line break, data, line break. 17
    // bytes with an extension become "11;name=value", then the data on the next line.
    const auto chunkOf = [](const QByteArray& data, const QByteArray& extension = {}) {
        return QByteArray::number(data.size(), 16).toUpper() + extension + "\r\n" + data + "\r\n";
    };
    // The pieces join without a gap: 1 byte, 17 from offset 1, 65536 from offset 18 and the
    // remaining 241653. That last size is 3AFF5 in hexadecimal, so digits above 9 occur too.
    QByteArray framed = chunkOf(body.left(1)) + chunkOf(body.mid(1, 17), ";name=value")
        + chunkOf(body.mid(18, 64 * 1024)) + chunkOf(body.mid(18 + 64 * 1024));
    // A chunk of size 0 ends the body, followed by a trailer field and an empty line. None of this
    // may end up in the file.
    const QByteArray valid = framed + "0\r\nX-Trailer: yes\r\n\r\n";
    struct Case {
        const char* name;
        QByteArray framing;
        // Set apart from the real size, so that one case can list a byte less than the valid body
        // has.
        qint64 listedSize;
        Status expected;
    };
    const std::vector<Case> cases {
        { "whole", valid, body.size(), Status::Finished },
        { "no last chunk", framed, body.size(), Status::Error },
        { "size that is no number", chunkOf(body.left(100)) + "zz\r\n" + body.mid(100), body.size(), Status::Error },
        { "chunk not ended by a line break", "4\r\nabcdX\r\n0\r\n\r\n", 4, Status::Error },
        { "more than listed", valid, body.size() - 1, Status::Error },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name becomes part of the address, so its spaces are replaced.
        const QString path = QStringLiteral("/chunked/") + QString::fromLatin1(c.name).replace(u' ', u'-');
        server->setResource(path, body);
        server->setChunkedFraming(path, c.framing);
        FileShareInfo info = fileFor(path, "chunked.bin", body);
        info.fileSizeBytes = c.listedSize;
        // Only this case carries another content, "abcd". With the matching checksum and size, the
        // broken line break is the one thing left to fail on.
        if (c.framing.startsWith("4\r\n"))
            info.sha256Checksum = sha256Hex("abcd");
        const int id = download(info, server->url(path).toString());
        ASSERT_EQ(waitForEnd(id), c.expected);
        if (c.expected == Status::Finished) {
            QFile saved(savedPathOf(id));
            ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
            EXPECT_EQ(saved.readAll(), body);
            // Makes room for the check below and for the next case, which uses the same file name.
            ASSERT_TRUE(saved.remove());
        }
        expectNothingKept();
        EXPECT_EQ(service->activeDownloads(), 0);
    }
}

TEST_F(TransferDownloadTest, AFailedEntryIsCreatedWithoutAnyRequest)
{
    FileShareInfo info = fileFor("e-1", "never.bin", "x");
    service->addFailedDownloadEntry(info, Status::Error);
    // The same file twice gives two entries with their own ids, as a failed entry is not merged
    // with an earlier one.
    service->addFailedDownloadEntry(info, Status::Error);
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0].kind, "started");
    EXPECT_EQ(reports[1].kind, "status");
    EXPECT_EQ(reports[1].value.toInt(), int(Status::Error));
    // The status must belong to the entry announced just before it, so a receiver already knows
    // the id.
    EXPECT_EQ(reports[0].id, reports[1].id);
    EXPECT_GT(reports[2].id, reports[0].id);
    EXPECT_TRUE(requested.isEmpty());
    EXPECT_EQ(service->activeDownloads(), 0);
}

// The names that appeared in a folder, and how: by creation or by a rename into it.
class FolderWatch {
public:
    // Non-blocking, so events() returns once the queue is empty and does not wait for further
    // changes.
    explicit FolderWatch(const QString& folder)
        : m_fd(inotify_init1(IN_NONBLOCK))
    {
        // IN_MODIFY is watched as well, so that writing to a file under its final name would be
        // noticed.
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_CREATE | IN_MOVED_TO | IN_MODIFY);
    }
    ~FolderWatch() { ::close(m_fd); }

    // Takes the waiting events out of the queue, so a second call only returns what has happened
    // since. The kernel queues them, which is why it can be called after the download has ended.
    std::vector<std::pair<QString, uint32_t>> events()
    {
        std::vector<std::pair<QString, uint32_t>> out;
        // The records are read in place through a pointer, so the buffer needs the alignment of
        // inotify_event.
        alignas(inotify_event) char buffer[64 * 1024];
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                // An event about the folder itself has no name, and its len is 0.
                out.emplace_back(QFile::decodeName(event->len ? event->name : ""), event->mask);
                // Records differ in length: a fixed head plus len bytes of name with padding. A
                // step of the fixed size would land in the middle of a name.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return out;
    }

private:
    int m_fd;
};

TEST_F(TransferDownloadTest, TheFinalNameAppearsOnlyWhenTheFileIsComplete)
{
    struct stat home { };
    struct stat shm { };
    ASSERT_EQ(::stat(QFile::encodeName(root.path()).constData(), &home), 0);
    // A plain rename only works within one file system, so the second round needs a folder on
    // another device. Without one the test is skipped and does not pass unproven.
    if (::stat("/dev/shm", &shm) != 0 || shm.st_dev == home.st_dev)
        GTEST_SKIP() << "no second file system for the temporary folder";

    QTemporaryDir otherFileSystem(QStringLiteral("/dev/shm/corvane-transfer-XXXXXX"));
    ASSERT_TRUE(otherFileSystem.isValid());
    for (const bool crossing : { false, true }) {
        SCOPED_TRACE(crossing ? "temporary folder on a tmpfs" : "same file system");
        setTemporaryFolder(crossing ? otherFileSystem.path() : root.filePath("tmp"));
        const QString folder = downloadsFolder();
        ASSERT_TRUE(QDir().mkpath(folder));
        // Created after the folder, which must exist to be watched, and before the download, whose
        // events would be missed otherwise.
        FolderWatch watch(folder);

        const QByteArray body = randomBytes(2 * 1024 * 1024 + 5);
        const QString name = crossing ? "far.bin" : "near.bin";
        server->setResource("/" + name, body);
        const int id = download(fileFor(name, name, body), server->url("/" + name).toString());
        ASSERT_EQ(waitForEnd(id), Status::Finished);
        QFile saved(folder + u'/' + name);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), body);

        bool renamedIn = false;
        bool hiddenCopy = false;
        for (const auto& [entry, mask] : watch.events()) {
            if (entry == name) {
                // Any other event for this name, such as a creation or a write, would mean that
                // others could see an incomplete file under it.
                EXPECT_TRUE(mask & IN_MOVED_TO) << "the final name was written to, mask " << mask;
                renamedIn = renamedIn || (mask & IN_MOVED_TO);
            } else if (entry.startsWith(u'.') && (mask & IN_CREATE)) {
                hiddenCopy = true;
            }
        }
        EXPECT_TRUE(renamedIn);
        // Across file systems the data must first be copied into the downloads folder under a
        // hidden name and then renamed. On the same file system the rename is enough, and no such
        // copy may appear.
        EXPECT_EQ(hiddenCopy, crossing);
        // The hidden copy has to be gone at the end, as the rename turned it into the final file.
        EXPECT_EQ(filesIn(folder).filter(QRegularExpression("^\\.")), QStringList());
        EXPECT_EQ(filesIn(tempFolder), QStringList());
    }
}

} // namespace
