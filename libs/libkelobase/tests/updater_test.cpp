// The self-updater against a loopback HTTPS update server: the choice of the
// update, the manifest URL chain, downloads with resume and verification, the
// safety of the download file, and the installer opener.
#include "buildinfo.h"
#include "https_test_server.h"
#include "proxy_environment.h"
#include "log_capture.h"
#include "test_certificate_authority.h"
#include "test_pinning.h"
#include "updater.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <sys/stat.h>
#include <utility>
#include <vector>

using namespace std::chrono_literals;
using testsupport::HttpsTestServer;

namespace {

// A certificate with its private key; HttpsTestServer takes both to present itself to a client.
struct Identity {
    QSslCertificate certificate;
    QSslKey key;
};

// One test authority per program: the client trusts it through the default TLS
// configuration, and the key of |pinned| (not that of |unpinned|) is pinned.
struct Pki {
    // Must stay the first member: members are initialised in the order of declaration, and the two
    // identities below are issued by this authority.
    testsupport::TestCertificateAuthority authority;
    Identity pinned = identity(authority.issue());
    Identity unpinned = identity(authority.issue());

    // Built by the first call and shared by the tests of the process. SetUp() calls it before it
    // makes a server, so trust and pin are in place before a test opens a connection.
    static Pki& instance()
    {
        static Pki pki;
        return pki;
    }

private:
    Pki()
    {
        // The default configuration is copied, extended by the test authority and put back.
        // Connections that take the default afterwards trust certificates of this authority; the
        // copy alone would change nothing.
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.addCaCertificate(
            QSslCertificate(QByteArray::fromStdString(authority.certificatePem()), QSsl::Pem));
        QSslConfiguration::setDefaultConfiguration(configuration);
        // Only one key is pinned, though both certificates come from the trusted authority. A
        // server that shows the unpinned one therefore passes the chain check and can be turned
        // down for its pin alone.
        testsupport::pinPublicKeyOf(pinned.certificate);
    }

    static Identity identity(const testsupport::IssuedCertificate& issued)
    {
        // The key is read as an elliptic-curve key. If the authority issued another kind, the
        // QSslKey would be null and a server could not use it.
        return { QSslCertificate(QByteArray::fromStdString(issued.certificatePem), QSsl::Pem),
            QSslKey(QByteArray::fromStdString(issued.privateKeyPem), QSsl::Ec, QSsl::Pem) };
    }
};

// The manifest and the image share a folder, so a bare kImageName in the manifest resolves to
// kImagePath: /stable/linux/version.info with corvane_2.0.deb gives /stable/linux/corvane_2.0.deb.
// Keep the three constants in step.
const QString kManifestPath = QStringLiteral("/stable/linux/version.info");
const QString kImagePath = QStringLiteral("/stable/linux/corvane_2.0.deb");
const QString kImageName = QStringLiteral("corvane_2.0.deb");

// An entry qualifies when its build differs from the running one. One more is the simplest such
// number; one less is accepted too, as LowerBuildIsOffered shows.
qint32 otherBuild() { return buildinfo::buildNumber() + 1; }

// Makes an entry whose system and environment match the running program. The build is written as a
// string because the updater treats a JSON number there as missing (see BuildAsJsonNumber).
QJsonObject item(const QString& version, qint64 build, const QString& downloadUrl, const QString& sha256)
{
    return QJsonObject { { "os", "linux" }, { "env", buildinfo::environment() }, { "build", QString::number(build) },
        { "sha256", sha256 }, { "download_url", downloadUrl }, { "version", version } };
}

// Works on its own copy of the object, so a case can start from a good entry and spoil a single
// field. An Undefined value removes the key, which is a different case from an empty string.
QJsonObject with(QJsonObject object, const QString& key, const QJsonValue& value)
{
    if (value.isUndefined())
        object.remove(key);
    else
        object.insert(key, value);
    return object;
}

QByteArray manifest(const QJsonArray& items)
{
    return QJsonDocument(QJsonObject { { "versions", items } }).toJson(QJsonDocument::Compact);
}

QString sha256Hex(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex());
}

// The generator is seeded with the size, so the same size gives the same bytes in each run and a
// failure can be repeated. Two images of equal size are identical.
QByteArray randomImage(int size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char& c : data)
        c = static_cast<char>(generator.bounded(256));
    return data;
}

// A file that is missing or cannot be opened reads as empty, so a comparison with non-empty
// content also proves that the file exists.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders with the process's default permissions and truncates an existing
// file. The assertions leave only this function: the failure is recorded, but the calling test
// goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(content), content.size());
}

// The statuses at which finish() stops waiting. UpdateAvailable is among them because a run with
// automatic download reports Downloading in its place, so it is seen only when the updater has
// nothing more to do by itself.
bool isEnd(Updater::Status status)
{
    return status == Updater::UpdateAvailable || status == Updater::UpdateReady || status == Updater::NoUpdateAvailable
        || status == Updater::Failed || status == Updater::Started;
}

// Gives each test its own folder, server and settings. A test sets up the server and m_settings,
// calls start() and finish(), and then compares the statuses, the log records, the requests the
// server saw and the files on disk.
class UpdaterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Comes first: the server below takes its certificate from here, and the updater can only
        // connect once the authority is trusted and the key pinned.
        Pki::instance();
        ASSERT_TRUE(m_tmp.isValid());
        m_settings.downloadDirectory = m_tmp.filePath(QStringLiteral("downloads"));
        // Needs the temporary folder, so it follows the check of m_tmp. Tests that want another
        // opener replace this setting before they call start().
        m_settings.installerOpener = writeOpener(0);
        // Short enough for the five retries of a failing download to pass quickly, and for
        // finish() to notice an unwanted retry within its extra 100 ms.
        m_settings.retryDelay = 10ms;
        m_server = std::make_unique<HttpsTestServer>(Pki::instance().pinned.certificate, Pki::instance().pinned.key);
        // The capture is shared by all tests of the program. Records left by an earlier test would
        // spoil the exact counts that many tests compare.
        LogCapture::instance().clear();
    }

    // A stand-in for the installer opener: records its arguments and the GRPC_TRACE
    // and http_proxy it was given, then exits with |exitCode|.
    QString writeOpener(int exitCode, const QString& before = QString())
    {
        // The name holds the exit code and the length of |before|, so one test can have several
        // openers side by side: (0) gives opener-00.sh, (1) opener-10.sh and (0, "exec sleep 60")
        // opener-013.sh. Two openers with the same code and the same length would overwrite each
        // other.
        const QString path = m_tmp.filePath(QStringLiteral("opener-%1%2.sh").arg(exitCode).arg(before.size()));
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // The log line is appended before |before| runs, so an opener that hangs there has still
        // left its trace. The form ${NAME-unset}, without a colon, prints "unset" only for a
        // variable that does not exist; one that is set but empty prints as nothing. The shell's
        // own %s is no place marker for arg().
        script.write(QStringLiteral("#!/bin/sh\nprintf 'exit=%1 argc=%s arg=%s grpc=%s proxy=%s\\n' \"$#\" \"$1\" "
                                    "\"${GRPC_TRACE-unset}\" \"${http_proxy-unset}\" >> '%2'\n%3\nexit %1\n")
                         .arg(exitCode)
                         .arg(openerLogPath(), before)
                         .toUtf8());
        // Closed before it is used: this writes the buffered text to disk, and Linux refuses to
        // execute a file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // The file does not exist until an opener has run, which is how tests prove that nothing was
    // opened.
    QString openerLogPath() const { return m_tmp.filePath(QStringLiteral("opener.log")); }
    // The http_proxy an opener sees: the one the test program started with, whatever the client exported since.
    static QByteArray openerProxy() { return startupEnvironment().value("http_proxy", "unset").toUtf8(); }
    QString targetPath(const QString& name = kImageName) const
    {
        return QDir(m_settings.downloadDirectory).filePath(name);
    }

    // Serves a manifest naming |image| at kImagePath, with |sha256| (default: the image's).
    void serveUpdate(const QByteArray& image, std::optional<QString> sha256 = std::nullopt)
    {
        m_server->setResource(kImagePath, image);
        // The manifest names the image by its bare file name, so each test that uses this also
        // relies on the updater resolving it against the manifest URL. A given |sha256| is written
        // as it stands, which lets a test announce a wrong digest or one in capitals.
        m_server->setResource(
            kManifestPath, manifest({ item("2.0", otherBuild(), kImageName, sha256.value_or(sha256Hex(image))) }));
    }

    // Creates the updater and follows its signals, without starting it.
    void create(const QList<QUrl>& urls, bool autoDownload)
    {
        // A test may start several updaters in turn. Without clearing, finish() would see the end
        // status of the previous run and return at once.
        m_statuses.clear();
        m_progress.clear();
        // Replaces the updater of an earlier run. The settings are handed over here, so a test has
        // to change m_settings before it calls create() or start().
        m_updater = std::make_unique<Updater>(urls, autoDownload, m_settings);
        // Delivered on the test's thread, also once the updater has moved.
        QObject::connect(m_updater.get(), &Updater::updateInfoChanged, &m_receiver,
            [this](Updater::Status status, const QString& version) { m_statuses.emplace_back(status, version); });
        // While updater and receiver live on one thread, both connections call their lambda
        // directly, so a status emitted inside start() or doUpdate() is already recorded when that
        // call returns. Once the updater has moved, delivery is queued and needs the event loop of
        // the test's thread.
        QObject::connect(m_updater.get(), &Updater::downloadProgress, &m_receiver,
            [this](int percent) { m_progress.push_back(percent); });
    }
    void start(const QList<QUrl>& urls, bool autoDownload)
    {
        create(urls, autoDownload);
        m_updater->start();
    }
    void start(bool autoDownload = true) { start({ m_server->url(kManifestPath) }, autoDownload); }

    // Runs the event loop until the check or download ends.
    ::testing::AssertionResult finish()
    {
        // Looks at the latest status only, so Downloading keeps it waiting. It gives up after 20
        // seconds and puts the captured log records into the failure message.
        if (!QTest::qWaitFor([this] { return !m_statuses.empty() && isEnd(m_statuses.back().first); }, 20000))
            return ::testing::AssertionFailure() << "no end status; records:" << describe(records());
        // Let what the last reply still has to say arrive (a retry would come after 10 ms).
        QTest::qWait(100);
        // A status that arrived during the extra wait is in m_statuses too, so a comparison of the
        // whole list also catches a second end status.
        return ::testing::AssertionSuccess();
    }

    // Checking stands for "nothing reported yet"; it is not an end status.
    Updater::Status status() const { return m_statuses.empty() ? Updater::Checking : m_statuses.back().first; }
    std::vector<Updater::Status> statusList() const
    {
        std::vector<Updater::Status> out;
        for (const auto& [status, version] : m_statuses)
            out.push_back(status);
        return out;
    }
    static std::vector<CapturedRecord> records() { return LogCapture::instance().all(); }
    static std::vector<CapturedRecord> logged(const std::string& message)
    {
        return LogCapture::instance().withMessage(message);
    }
    // The Range headers of the GETs for |path|, in the order of the requests. A GET without the
    // header gives an empty entry, so the size of the list is the number of GETs; HEAD requests
    // are left out.
    std::vector<QByteArray> rangesOf(const QString& path) const
    {
        std::vector<QByteArray> out;
        for (const auto& request : m_server->requests()) {
            if (request.method == "GET" && request.path == path)
                out.push_back(request.range);
        }
        return out;
    }

    // Members are destroyed in reverse order, so the updater goes before the server it talks to,
    // and the temporary folder, which holds its files, goes last.
    QTemporaryDir m_tmp;
    QObject m_receiver;
    UpdaterSettings m_settings;
    std::unique_ptr<HttpsTestServer> m_server;
    std::unique_ptr<Updater> m_updater;
    std::vector<std::pair<Updater::Status, QString>> m_statuses;
    std::vector<int> m_progress;
};

// ---- which manifest entry is chosen ------------------------------------------

struct ManifestCase {
    const char* name;
    // A function instead of finished bytes: the table is built before main(), but the manifest,
    // which depends on the running build and environment, is made only when the test runs.
    std::function<QByteArray()> body;
    Updater::Status status;
    // Empty for the cases in which no update is offered.
    QString version;
    const char* record; // a record the check must write, or null
};

// GoogleTest prints a parameter through this function; without it, a failure would show the raw
// bytes of the struct.
void PrintTo(const ManifestCase& c, std::ostream* os) { *os << c.name; }

class ManifestRules : public UpdaterTest, public ::testing::WithParamInterface<ManifestCase> { };

// An entry that passes all the checks. The digest is 64 times 'a', the length of a SHA-256 value
// in hexadecimal; it is never compared with a file, because the tests that use this entry do not
// download.
QJsonObject good(const QString& version, qint64 build = otherBuild())
{
    return item(version, build, QStringLiteral("image.deb"), QString(64, QLatin1Char('a')));
}

// The cases that end in a skip record change one field of a good entry, so the record points at
// one rule. Worth knowing: "Linux" does not match "linux"; 4294967296 is 2^32, too large for 32
// bits, and counts as no build at all; a missing or misshapen "versions" means no update, and only
// text that is not JSON makes the check fail.
const ManifestCase kManifestCases[] = {
    { "MatchingItemIsOffered", [] { return manifest({ good("2.0") }); }, Updater::UpdateAvailable, "2.0",
        "found a good version" },
    { "LastQualifyingItemWins",
        [] {
            // Neither the version nor the build is ranked: 3.0 has the highest of both, yet 1.5 is
            // chosen because it comes last.
            return manifest({ good("2.0"), good("3.0", otherBuild() + 1), good("1.5") });
        },
        Updater::UpdateAvailable, "1.5", nullptr },
    { "LowerBuildIsOffered", [] { return manifest({ good("0.9", buildinfo::buildNumber() - 1) }); },
        Updater::UpdateAvailable, "0.9", nullptr },
    { "SkippedItemsDoNotHideAGoodOne",
        [] {
            // One entry is skipped for its system before the good one and another for its build
            // after it. The later skip must not clear the choice already made.
            return manifest({ with(good("a"), "os", "mac"), good("2.0"), good("b", buildinfo::buildNumber()) });
        },
        Updater::UpdateAvailable, "2.0", nullptr },
    { "OtherSystem", [] { return manifest({ with(good("2.0"), "os", "mac") }); }, Updater::NoUpdateAvailable, "",
        "update skip item: os mismatch" },
    { "SystemInCapitals", [] { return manifest({ with(good("2.0"), "os", "Linux") }); }, Updater::NoUpdateAvailable, "",
        "update skip item: os mismatch" },
    { "OtherEnvironment",
        [] { return manifest({ with(good("2.0"), "env", buildinfo::environment().toUpper() + "X") }); },
        Updater::NoUpdateAvailable, "", "update skip item: environment mismatch" },
    { "SameBuild", [] { return manifest({ good("2.0", buildinfo::buildNumber()) }); }, Updater::NoUpdateAvailable, "",
        "update skip item: buildNumbers are equal" },
    { "BuildAsJsonNumber", [] { return manifest({ with(good("2.0"), "build", otherBuild()) }); },
        Updater::NoUpdateAvailable, "", "skipping item because 'build' is empty or 0" },
    { "BuildOutOfRange", [] { return manifest({ with(good("2.0"), "build", "4294967296") }); },
        Updater::NoUpdateAvailable, "", "skipping item because 'build' is empty or 0" },
    { "BuildNotANumber", [] { return manifest({ with(good("2.0"), "build", "12a") }); }, Updater::NoUpdateAvailable, "",
        "skipping item because 'build' is empty or 0" },
    { "EmptySystem", [] { return manifest({ with(good("2.0"), "os", "") }); }, Updater::NoUpdateAvailable, "",
        "skipping item because 'os' is empty" },
    { "MissingEnvironment", [] { return manifest({ with(good("2.0"), "env", QJsonValue::Undefined) }); },
        Updater::NoUpdateAvailable, "", "skipping item because 'env' is empty" },
    { "MissingDigest", [] { return manifest({ with(good("2.0"), "sha256", QJsonValue::Undefined) }); },
        Updater::NoUpdateAvailable, "", "skipping item because 'sha256' is empty" },
    { "MissingDownloadUrl", [] { return manifest({ with(good("2.0"), "download_url", QJsonValue::Undefined) }); },
        Updater::NoUpdateAvailable, "", "skipping item because 'download_url' is empty" },
    { "NoVersionsKey", [] { return QByteArray(R"({"other":[]})"); }, Updater::NoUpdateAvailable, "",
        "no updates found" },
    { "VersionsNotAnArray", [] { return QByteArray(R"({"versions":{"os":"linux"}})"); }, Updater::NoUpdateAvailable, "",
        "no updates found" },
    { "TopLevelArray", [] { return QByteArray(R"([{"versions":[]}])"); }, Updater::NoUpdateAvailable, "",
        "no updates found" },
    { "NotJson", [] { return QByteArray("{\"versions\": ["); }, Updater::Failed, "",
        "failed to parse json update manifest" },
};

TEST_P(ManifestRules, ChoosesTheUpdate)
{
    // LowerBuildIsOffered uses the running build minus one. With a running build of 1 that would
    // be 0, which the updater takes for a missing build.
    ASSERT_GT(buildinfo::buildNumber(), 1);
    m_server->setResource(kManifestPath, GetParam().body());
    start(/*autoDownload=*/false);
    ASSERT_TRUE(finish());
    // Exactly one status is expected: the start of the check is not reported as a status of its
    // own.
    ASSERT_EQ(m_statuses.size(), 1u);
    EXPECT_EQ(m_statuses[0].first, GetParam().status);
    EXPECT_EQ(m_statuses[0].second, GetParam().version);
    if (GetParam().record) {
        EXPECT_FALSE(logged(GetParam().record).empty()) << describe(records());
    }
    // Without automatic download nothing but the manifest is fetched.
    EXPECT_EQ(m_server->requests().size(), 1);
}

// The names become part of the test names, so they have to be unique and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Items, ManifestRules, ::testing::ValuesIn(kManifestCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterTest, LaterChoiceLogsTheEarlierOne)
{
    // Both entries qualify, so the record is written twice. Its bestVersion field holds the choice
    // made before the entry in question: empty for 2.0, then "2.0" when 3.0 takes over.
    m_server->setResource(kManifestPath, manifest({ good("2.0"), good("3.0") }));
    start(false);
    ASSERT_TRUE(finish());
    const auto found = logged("found a good version");
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(fieldOf(found[0], "bestVersion"), "");
    EXPECT_EQ(fieldOf(found[1], "bestVersion"), "2.0");
    EXPECT_EQ(fieldOf(found[1], "itemVersion"), "3.0");
    // The entry names only image.deb; the record shows the full address after it was resolved
    // against the manifest URL.
    EXPECT_EQ(fieldOf(found[1], "url"), m_server->url("/stable/linux/image.deb").toString().toStdString());
}

TEST_F(UpdaterTest, ManifestQueryIsReplacedByVersionEnvironmentAndSystem)
{
    m_server->setResource(kManifestPath, manifest({}));
    // Both parameters of the configured URL have to vanish, also os, which the updater sends
    // itself. The comparison below takes in the whole query, so it fixes the order of the
    // parameters as well.
    start({ m_server->url(kManifestPath + "?channel=beta&os=mac") }, false);
    ASSERT_TRUE(finish());
    const auto requests = m_server->requests();
    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].query,
        QStringLiteral("version=%1&env=%2&os=linux").arg(buildinfo::version(), buildinfo::environment()));
}

// ---- the chain of manifest URLs ----------------------------------------------

TEST_F(UpdaterTest, NotFoundMovesToTheNextUrlAndAnyOtherFailureEndsTheChain)
{
    m_server->setResource("/second/version.info", manifest({ good("2.0") }));
    m_server->setStatus("/failing/version.info", 500);
    // Nothing is registered at this path, so the server answers 404.
    const QUrl missing = m_server->url("/missing/version.info");

    start({ missing, m_server->url("/second/version.info") }, false);
    ASSERT_TRUE(finish());
    EXPECT_EQ(status(), Updater::UpdateAvailable);
    EXPECT_EQ(logged("update GET failed with 404").size(), 1u);

    LogCapture::instance().clear();
    // The 404 leads on to the second URL, whose status 500 ends the chain although a good manifest
    // waits at the third.
    start({ missing, m_server->url("/failing/version.info"), m_server->url("/second/version.info") }, false);
    ASSERT_TRUE(finish());
    EXPECT_EQ(statusList(), std::vector { Updater::Failed });
    EXPECT_EQ(logged("update GET of manifest failed").size(), 1u);
    // The one request counted here comes from the first run, because the server keeps its list of
    // requests across runs while the log capture is cleared.
    EXPECT_EQ(m_server->requestCount("GET", "/second/version.info"), 1) << "the third URL must not be asked";

    LogCapture::instance().clear();
    // The same URL twice is asked twice: two records of a 404, then a single one saying that the
    // list is used up.
    start({ missing, missing }, false);
    ASSERT_TRUE(finish());
    EXPECT_EQ(statusList(), std::vector { Updater::Failed });
    EXPECT_EQ(logged("update GET failed with 404").size(), 2u);
    EXPECT_EQ(logged("no more urls left; failed to load any of them").size(), 1u);

    // An empty list fails at the start, which a listener hears; a second start does nothing.
    LogCapture::instance().clear();
    start({}, false);
    m_updater->start();
    // There is no finish() here: with an empty list the failure is emitted inside start() and
    // reaches the list directly. A single entry shows that the second start() added nothing.
    EXPECT_EQ(statusList(), std::vector { Updater::Failed });
    EXPECT_EQ(logged("no more urls left; failed to load any of them").size(), 1u);
}

// ---- download, verification and installer -----------------------------------

TEST_F(UpdaterTest, DownloadsIntoAPrivateFolderVerifiesAndOpensTheImage)
{
    const QByteArray image = randomImage(200000);
    serveUpdate(image);
    // The manifest is reached through a redirect; its bare file name resolves
    // against the final manifest URL.
    m_server->setRedirect("/channel/version.info", m_server->url(kManifestPath).toString());
    start({ m_server->url("/channel/version.info") }, true);
    ASSERT_TRUE(finish());

    EXPECT_EQ(m_statuses,
        (std::vector<std::pair<Updater::Status, QString>> {
            { Updater::Downloading, "2.0" }, { Updater::UpdateReady, "2.0" } }));
    EXPECT_EQ(readFile(targetPath()), image);
    // Masking with 0777 leaves the permission bits; 0700 means that only the owner can enter, list
    // or change the folder.
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(m_settings.downloadDirectory).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_FALSE(m_progress.empty());
    EXPECT_EQ(m_progress.back(), 100);
    // Equal neighbours are allowed, so a percentage may be reported twice but may never fall.
    EXPECT_TRUE(std::is_sorted(m_progress.begin(), m_progress.end()));

    // Both variables are changed only after the download, so they can affect nothing but the
    // opener. It must see no GRPC_TRACE and the http_proxy with which the program started, not
    // proxy.example.
    qputenv("GRPC_TRACE", "all");
    const QByteArray exported = qgetenv("http_proxy");
    exportProxyEnvironment(QNetworkProxy(QNetworkProxy::HttpProxy, "proxy.example", 3128));
    // Returns only when the opener has finished. The variables can therefore be reset right after
    // it, and the opener's log read without waiting.
    m_updater->doUpdate();
    qunsetenv("GRPC_TRACE");
    qputenv("http_proxy", exported);
    EXPECT_EQ(status(), Updater::Started);
    EXPECT_EQ(m_statuses.back().second, "2.0");
    // The whole file is compared, so this also shows that the opener ran once and was given the
    // path as its single argument.
    EXPECT_EQ(readFile(openerLogPath()),
        "exit=0 argc=1 arg=" + QFile::encodeName(targetPath()) + " grpc=unset proxy=" + openerProxy() + "\n");
    EXPECT_EQ(logged("opened installer image").size(), 1u);
}

TEST_F(UpdaterTest, RunsOnItsOwnThreadOnceMoved)
{
    const QByteArray image = randomImage(100000);
    serveUpdate(image);
    QThread thread;
    thread.setObjectName(QStringLiteral("UpdaterThread"));
    create({ m_server->url(kManifestPath) }, true);
    // The updater moves before anything is sent, and starts on its new thread.
    m_updater->moveToThread(&thread);
    thread.start(QThread::LowestPriority);
    QThread* startedOn = nullptr;
    // The blocking call makes the test wait until the lambda has run on the other thread, so
    // startedOn can be read without a race. It depends on the move above: a blocking queued call
    // to an object on the caller's own thread would deadlock.
    QMetaObject::invokeMethod(m_updater.get(), [&startedOn, this] {
        startedOn = QThread::currentThread();
        m_updater->start();
    }, Qt::BlockingQueuedConnection);
    EXPECT_EQ(startedOn, &thread);
    ASSERT_TRUE(finish());
    EXPECT_EQ(status(), Updater::UpdateReady) << describe(records());

    // Queued, so that doUpdate() runs on the updater's thread and the wait for the opener happens
    // there. Its status then comes back through the event loop, hence the wait below in place of a
    // direct check.
    QMetaObject::invokeMethod(m_updater.get(), &Updater::doUpdate, Qt::QueuedConnection);
    EXPECT_TRUE(QTest::qWaitFor([this] { return status() == Updater::Started; }, 20000));
    // The object has to be deleted on the thread it lives on, so the unique_ptr gives it up and
    // deleteLater() leaves the deletion to that thread's event loop.
    Updater* updater = m_updater.release();
    // The direct connection calls quit() on the updater's thread. The QThread object itself
    // belongs to the test's thread, which is blocked in wait() below, so a queued call would not
    // be handled in time.
    QObject::connect(updater, &QObject::destroyed, &thread, &QThread::quit, Qt::DirectConnection);
    updater->deleteLater();
    EXPECT_TRUE(thread.wait(20000));
}

TEST_F(UpdaterTest, ResumesAfterThreeDroppedConnections)
{
    const QByteArray image = randomImage(300000);
    serveUpdate(image);
    // Three answers break off after 40000 bytes each, and the file keeps what arrived. The GETs
    // thus begin at 0, 40000, 80000 and 120000, and the fourth brings the remaining 180000 bytes.
    m_server->dropConnections(kImagePath, 3, 40000);
    start();
    ASSERT_TRUE(finish());

    EXPECT_EQ(status(), Updater::UpdateReady) << describe(records());
    EXPECT_EQ(readFile(targetPath()), image);
    const auto retries = logged("network error occurred, retrying download");
    ASSERT_EQ(retries.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(retries[i].level, flog::WARN);
        // The record holds the number of retries made before this one, so it counts 0, 1, 2.
        EXPECT_EQ(fieldOf(retries[i], "partialRetryCount"), std::to_string(i));
    }
    EXPECT_EQ(rangesOf(kImagePath), (std::vector<QByteArray> { "", "bytes=40000-", "bytes=80000-", "bytes=120000-" }));
    // Retries keep the status at Downloading.
    EXPECT_EQ(statusList(), (std::vector { Updater::Downloading, Updater::UpdateReady }));
}

struct ExistingFileCase {
    const char* name;
    std::function<QByteArray(const QByteArray& image)> content;
    bool serverIgnoresRange;
    Updater::Status status;
    // An empty list means that no GET for the image may be sent at all.
    std::vector<QByteArray> ranges; // Range headers of the image GETs
    const char* record;
};

void PrintTo(const ExistingFileCase& c, std::ostream* os) { *os << c.name; }

class ExistingFile : public UpdaterTest, public ::testing::WithParamInterface<ExistingFileCase> { };

// The numbers belong to an image of 100000 bytes. "trailing" adds 8, so the last case asks for
// bytes from 100008 on, past the end of the image; nothing is gained by any try, so the first
// request and its five retries all carry the same range. A file of the right size is not fetched
// but still has its digest checked, which is why the one filled with 'x' fails.
const ExistingFileCase kExistingFileCases[] = {
    { "PartialFileIsResumed", [](const QByteArray& image) { return image.left(40000); }, false, Updater::UpdateReady,
        { "bytes=40000-" }, "file exists, resuming download" },
    { "CompleteFileIsNotFetchedAgain", [](const QByteArray& image) { return image; }, false, Updater::UpdateReady, {},
        "file is already fully downloaded" },
    { "ServerIgnoringRangeStartsOver", [](const QByteArray& image) { return image.left(40000); }, true,
        Updater::UpdateReady, { "bytes=40000-" }, "server ignored the range request; starting the download over" },
    { "RightSizeOtherContentFails", [](const QByteArray& image) { return QByteArray(image.size(), 'x'); }, false,
        Updater::Failed, {}, "sha256 signature of downloaded file is invalid" },
    { "LongerThanTheImageFailsAfterFiveRetries", [](const QByteArray& image) { return image + QByteArray("trailing"); },
        false, Updater::Failed, std::vector<QByteArray>(6, "bytes=100008-"),
        "network error occurred, max partial retry count reached" },
};

TEST_P(ExistingFile, IsResumedOrVerified)
{
    // This size is tied to the table above and to the 40 percent below; change them together.
    const QByteArray image = randomImage(100000);
    serveUpdate(image);
    m_server->setIgnoreRange(GetParam().serverIgnoresRange);
    const QByteArray content = GetParam().content(image);
    writeFile(targetPath(), content);

    start();
    ASSERT_TRUE(finish());
    EXPECT_EQ(status(), GetParam().status) << describe(records());
    // The HEAD request is made once, also when the GET is repeated five times or not sent at all.
    EXPECT_EQ(m_server->requestCount("HEAD", kImagePath), 1);
    EXPECT_EQ(rangesOf(kImagePath), GetParam().ranges);
    EXPECT_FALSE(logged(GetParam().record).empty()) << describe(records());
    if (GetParam().status == Updater::UpdateReady) {
        EXPECT_EQ(readFile(targetPath()), image);
        // Progress includes the bytes that were already on disk: 40000 of 100000 means that no
        // report may be below 40. If the server ignores the range, the download starts over and
        // may report from 0.
        for (int percent : m_progress)
            EXPECT_GE(percent, GetParam().serverIgnoresRange ? 0 : 40);
    } else {
        EXPECT_FALSE(QFileInfo::exists(targetPath())) << "a failed file must be removed";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ExistingFile, ::testing::ValuesIn(kExistingFileCases),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdaterTest, DigestMismatchRemovesTheFile)
{
    const QByteArray image = randomImage(50000);
    // The wrong digest is tried in both letter cases: accepting capitals must not turn into
    // accepting any digest in capitals.
    for (const QString& digest : { sha256Hex("something else"), sha256Hex("something else").toUpper() }) {
        SCOPED_TRACE(digest.toStdString());
        LogCapture::instance().clear();
        serveUpdate(image, digest);
        start();
        ASSERT_TRUE(finish());
        EXPECT_EQ(statusList(), (std::vector { Updater::Downloading, Updater::Failed }));
        const auto mismatch = logged("sha256 signature of downloaded file is invalid");
        ASSERT_EQ(mismatch.size(), 1u) << describe(records());
        EXPECT_EQ(mismatch[0].level, flog::ERRO);
        // The record names the digest computed from the received bytes, in lower case, not the one
        // the manifest asked for.
        EXPECT_EQ(fieldOf(mismatch[0], "downloaded"), sha256Hex(image).toStdString());
        // This also keeps the rounds apart: the second one finds no file to resume.
        EXPECT_FALSE(QFileInfo::exists(targetPath()));
    }
}

// A manifest may write its digest in upper-case hexadecimal digits.
TEST_F(UpdaterTest, DigestInUpperCaseMatches)
{
    const QByteArray image = randomImage(50000);
    // sha256Hex() gives lower-case digits, so the announced digest differs from it in letter case
    // only.
    serveUpdate(image, sha256Hex(image).toUpper());
    start();
    ASSERT_TRUE(finish());
    EXPECT_EQ(statusList(), (std::vector { Updater::Downloading, Updater::UpdateReady }));
    EXPECT_EQ(readFile(targetPath()), image);
}

TEST_F(UpdaterTest, PinMismatchFailsWithoutRetry)
{
    // Its certificate comes from the trusted authority and it serves the right files with the
    // right digest, so the pin is the only thing that can stop the updater here.
    HttpsTestServer impostor(Pki::instance().unpinned.certificate, Pki::instance().unpinned.key);
    const QByteArray image = randomImage(50000);
    impostor.setResource(kImagePath, image);
    impostor.setResource(kManifestPath, manifest({ item("2.0", otherBuild(), kImageName, sha256Hex(image)) }));

    // The image on a peer whose key is not pinned.
    m_server->setResource(
        kManifestPath, manifest({ item("2.0", otherBuild(), impostor.url(kImagePath).toString(), sha256Hex(image)) }));
    start();
    ASSERT_TRUE(finish());
    EXPECT_EQ(statusList(), (std::vector { Updater::Downloading, Updater::Failed }));
    EXPECT_EQ(logged("certificate pin check failed in updater").size(), 1u);
    EXPECT_TRUE(logged("network error occurred, retrying download").empty()) << describe(records());
    // A single connection: a failed pin is final, unlike a dropped connection, which is tried
    // again.
    EXPECT_EQ(impostor.connectionCount(), 1);
    EXPECT_TRUE(impostor.requests().isEmpty()) << "nothing is asked of a peer that fails the pin";
    EXPECT_FALSE(QFileInfo::exists(targetPath()));

    // The manifest on that peer.
    LogCapture::instance().clear();
    start({ impostor.url(kManifestPath) }, true);
    ASSERT_TRUE(finish());
    EXPECT_EQ(statusList(), std::vector { Updater::Failed });
    EXPECT_EQ(logged("certificate pin check failed in updater").size(), 1u);
    EXPECT_EQ(logged("update GET of manifest failed").size(), 1u);
    // The count goes on from the first half, so 2 means one new connection and no retry for the
    // manifest either.
    EXPECT_EQ(impostor.connectionCount(), 2);
    EXPECT_TRUE(impostor.requests().isEmpty());
}

TEST_F(UpdaterTest, ImageNotFoundFailsAndRemovesTheFile)
{
    // No resource is registered for gone.deb, so the image request gets a 404. That ends the
    // download without a retry and before the digest could matter.
    m_server->setResource(kManifestPath, manifest({ item("2.0", otherBuild(), "gone.deb", sha256Hex("x")) }));
    start();
    ASSERT_TRUE(finish());
    EXPECT_EQ(statusList(), (std::vector { Updater::Downloading, Updater::Failed }));
    EXPECT_EQ(logged("update file not found on server").size(), 1u);
    EXPECT_TRUE(logged("network error occurred, retrying download").empty());
    EXPECT_FALSE(QFileInfo::exists(targetPath("gone.deb")));
}

TEST_F(UpdaterTest, OpenerFailureIsReported)
{
    const QByteArray image = randomImage(20000);
    serveUpdate(image);

    struct OpenerCase {
        const char* name;
        QString opener;
        std::chrono::milliseconds timeout;
    };
    // The openers are all written before the first round. The first two get 30 seconds, far more
    // than they need, so that they fail for their own reason; only the third is meant to run into
    // its limit of 300 ms.
    for (const OpenerCase& opener : { OpenerCase { "exits with 1", writeOpener(1), 30s },
             OpenerCase { "missing program", m_tmp.filePath("no-such-opener"), 30s },
             OpenerCase { "never finishes", writeOpener(0, "exec sleep 60"), 300ms } }) {
        SCOPED_TRACE(opener.name);
        LogCapture::instance().clear();
        m_settings.installerOpener = opener.opener;
        m_settings.openerTimeout = opener.timeout;
        start();
        ASSERT_TRUE(finish());
        ASSERT_EQ(status(), Updater::UpdateReady);
        m_updater->doUpdate();
        EXPECT_EQ(status(), Updater::Failed);
        const auto failed = logged("failed to open installer image");
        ASSERT_EQ(failed.size(), 1u);
        EXPECT_EQ(failed[0].level, flog::ERRO);
        // Not ready any more: a second request does nothing.
        m_updater->doUpdate();
        EXPECT_EQ(logged("failed to open installer image").size(), 1u);
    }
    // Three openers leave two lines. The missing program writes none, and the one that never
    // finishes has logged before it goes to sleep; its exit=0 is the code it was written with, not
    // one it returned.
    EXPECT_EQ(readFile(openerLogPath()),
        "exit=1 argc=1 arg=" + QFile::encodeName(targetPath()) + " grpc=unset proxy=" + openerProxy()
            + "\nexit=0 argc=1 arg=" + QFile::encodeName(targetPath()) + " grpc=unset proxy=" + openerProxy() + "\n");
}

TEST_F(UpdaterTest, OpensNothingBeforeTheImageIsReady)
{
    serveUpdate(randomImage(1000));
    start(/*autoDownload=*/false);
    ASSERT_TRUE(finish());
    ASSERT_EQ(status(), Updater::UpdateAvailable);
    // Only the manifest has been fetched at this point. The call neither runs the opener nor
    // changes the status.
    m_updater->doUpdate();
    EXPECT_EQ(status(), Updater::UpdateAvailable);
    EXPECT_FALSE(QFileInfo::exists(openerLogPath()));
}

TEST_F(UpdaterTest, ImageReplacedAfterVerificationIsNotOpened)
{
    const QByteArray image = randomImage(20000);
    serveUpdate(image);
    start();
    ASSERT_TRUE(finish());
    ASSERT_EQ(status(), Updater::UpdateReady);

    // The file is removed and written anew under the same name, so the path alone cannot tell the
    // two apart.
    ASSERT_TRUE(QFile::remove(targetPath()));
    writeFile(targetPath(), "#!/bin/sh\necho replaced\n");
    m_updater->doUpdate();
    EXPECT_EQ(status(), Updater::Failed);
    EXPECT_EQ(logged("installer image changed after verification").size(), 1u);
    // The missing log shows that the change is noticed before the opener is started, not after.
    EXPECT_FALSE(QFileInfo::exists(openerLogPath()));
}

// ---- the name and place of the download file ---------------------------------

TEST(UpdaterFileName, KeepsOnlyASafeBaseName)
{
    // The name is taken after percent-decoding, so an encoded slash separates like a plain one:
    // ..%2F..%2Fescape.deb becomes ../../escape.deb and leaves escape.deb. The query is no part of
    // it. A last part that is empty, "." or ".." gives an empty name, and control characters
    // become underscores: the line feed and the null byte in the last case turn into one each.
    const std::pair<const char*, const char*> cases[] = {
        { "https://h/a/corvane_2.0.deb", "corvane_2.0.deb" },
        { "https://h/a/corvane.deb?file=/etc/passwd", "corvane.deb" },
        { "https://h/a/%2F..%2F..%2Fetc%2Fcron.d%2Fjob", "job" },
        { "https://h/a/..%2F..%2Fescape.deb", "escape.deb" },
        { "https://h/a/evil%2F..", "" },
        { "https://h/a/..%2F", "" },
        { "https://h/a/%2E%2E", "" },
        { "https://h/a/.", "" },
        { "https://h/a/", "" },
        { "https://h", "" },
        { "https://h/a/new%0Aline%00.deb", "new_line_.deb" },
    };
    for (const auto& [url, name] : cases)
        EXPECT_EQ(Updater::downloadFileName(QUrl(QString::fromLatin1(url))), QString::fromLatin1(name)) << url;
}

TEST_F(UpdaterTest, EncodedSeparatorsStayInsideTheDownloadFolder)
{
    const QByteArray image = randomImage(10000);
    // Registered in its encoded form, since the request has to keep %2F as it is. Decoding takes
    // place only when the local file name is formed.
    m_server->setResource("/stable/linux/..%2F..%2Fescape.deb", image);
    m_server->setResource(
        kManifestPath, manifest({ item("2.0", otherBuild(), "..%2F..%2Fescape.deb", sha256Hex(image)) }));
    start();
    ASSERT_TRUE(finish());
    EXPECT_EQ(status(), Updater::UpdateReady) << describe(records());
    EXPECT_EQ(readFile(targetPath("escape.deb")), image);
    EXPECT_EQ(QDir(m_tmp.path()).entryList({ "escape.deb" }, QDir::Files).size(), 0);

    // A URL that names no file is refused before anything is fetched.
    LogCapture::instance().clear();
    // The path ends in a slash, so downloadFileName() has no name to return. The run fails without
    // reporting Downloading.
    m_server->setResource(kManifestPath, manifest({ item("2.0", otherBuild(), "folder/", sha256Hex(image)) }));
    start();
    ASSERT_TRUE(finish());
    EXPECT_EQ(statusList(), std::vector { Updater::Failed });
    EXPECT_EQ(logged("refusing the download file name").size(), 1u);
    EXPECT_EQ(m_server->requestCount("GET", "/stable/linux/folder/"), 0);
}

// What stands in the place of the image file or of the download folder before the updater starts.
// The first four make it fail; a folder that is merely open to others is made private and used.
enum class Planted { SymlinkedFile, Fifo, Folder, SymlinkedDownloadFolder, OpenDownloadFolder };

struct PlantedCase {
    const char* name;
    Planted planted;
    // Also selects the checks at the end of the test: nothing fetched for Failed, a private folder
    // and a complete image otherwise.
    Updater::Status status;
};

void PrintTo(const PlantedCase& c, std::ostream* os) { *os << c.name; }

class PlantedEntries : public UpdaterTest, public ::testing::WithParamInterface<PlantedCase> { };

TEST_P(PlantedEntries, AreRefusedBeforeAnythingIsWritten)
{
    const QByteArray image = randomImage(10000);
    serveUpdate(image);
    // The planted file link points here. Unchanged content at the end proves that nothing was
    // written through the link.
    const QString victim = m_tmp.filePath("victim");
    writeFile(victim, "precious");
    const QByteArray folder = QFile::encodeName(m_settings.downloadDirectory);
    const QByteArray target = QFile::encodeName(targetPath());
    switch (GetParam().planted) {
    case Planted::SymlinkedFile:
        // The folder itself has the permissions the updater wants, so a refusal can only come from
        // the entry inside it.
        ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
        ASSERT_TRUE(QFile::link(victim, targetPath()));
        break;
    case Planted::Fifo:
        ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
        // Opening a pipe for writing normally blocks until somebody reads from it, so reaching an
        // end status within the limit of finish() also shows that the updater does not hang here.
        ASSERT_EQ(::mkfifo(target.constData(), 0600), 0);
        break;
    case Planted::Folder:
        // Creates the download folder and, inside it, a folder that bears the name of the image.
        ASSERT_TRUE(QDir().mkpath(targetPath()));
        break;
    case Planted::SymlinkedDownloadFolder:
        // The target of the link exists, so an updater that followed it could store the image
        // there; the check for elsewhere/ below would find it.
        ASSERT_TRUE(QDir().mkpath(m_tmp.filePath("elsewhere")));
        ASSERT_TRUE(QFile::link(m_tmp.filePath("elsewhere"), m_settings.downloadDirectory));
        break;
    case Planted::OpenDownloadFolder:
        ASSERT_EQ(::mkdir(folder.constData(), 0777), 0);
        // mkdir() takes the bits of the umask away, for example 0777 with a umask of 022 gives
        // 0755. chmod() is not subject to it and really opens the folder to everyone.
        ASSERT_EQ(::chmod(folder.constData(), 0777), 0);
        break;
    }

    start();
    ASSERT_TRUE(finish());
    EXPECT_EQ(status(), GetParam().status) << describe(records());
    EXPECT_EQ(readFile(victim), "precious");
    if (GetParam().status == Updater::Failed) {
        EXPECT_EQ(statusList(), std::vector { Updater::Failed });
        // Neither HEAD nor GET was sent: the folder and the file are examined before the server is
        // asked for the image.
        EXPECT_EQ(m_server->requestCount("GET", kImagePath) + m_server->requestCount("HEAD", kImagePath), 0);
        EXPECT_FALSE(QFileInfo::exists(m_tmp.filePath("elsewhere/" + kImageName)));
    } else {
        struct stat info { };
        ASSERT_EQ(::stat(folder.constData(), &info), 0);
        // The open folder is not refused but narrowed to its owner, and the download then goes
        // ahead in it.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_EQ(readFile(targetPath()), image);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantedEntries,
    ::testing::Values(PlantedCase { "SymlinkInPlaceOfTheFile", Planted::SymlinkedFile, Updater::Failed },
        PlantedCase { "PipeInPlaceOfTheFile", Planted::Fifo, Updater::Failed },
        PlantedCase { "FolderInPlaceOfTheFile", Planted::Folder, Updater::Failed },
        PlantedCase { "SymlinkInPlaceOfTheFolder", Planted::SymlinkedDownloadFolder, Updater::Failed },
        PlantedCase { "FolderOpenToOthersIsMadePrivate", Planted::OpenDownloadFolder, Updater::UpdateReady }),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
