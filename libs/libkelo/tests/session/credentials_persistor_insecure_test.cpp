// The unencrypted file store: where it keeps its file and with which modes,
// which paths it refuses, and that a failing write is never reported as
// stored. Also the choice of store from the command-line option.
#include "credentials_test_support.h"
#include "log_capture.h"
#include "utils.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace credentials_test;

namespace {

// Returns the permission bits of the path itself. lstat() does not follow a link, and a failed
// call gives 0, which matches neither 0700 nor 0600. The mask 07777 drops the file type but keeps
// the set-id and sticky bits, so comparing with 0600 also requires those to be clear.
mode_t modeOf(const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// The ASSERT leaves only this helper, so the calling test goes on with the failure recorded. The
// content is on disk on return because the QFile closes when it goes out of scope.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

TEST(CredentialsFileStore, RelativeNameLivesInAPrivateFolderWithAPrivateFile)
{
    LogCapture log;
    const QString folder = utils::dataPath("credentials");
    // The folder has to be absent here, or the 0700 check below would not show that create() made
    // it private. Other tests with a relative name use the same folder.
    ASSERT_FALSE(QFileInfo::exists(folder));

    // Without a parent argument the caller owns the returned store, and a refused path gives null,
    // hence the check before its first use.
    std::unique_ptr<CredentialsPersistorInsecure> store(CredentialsPersistorInsecure::create("support.ini"));
    ASSERT_TRUE(store);
    const QString path = folder + "/support.ini";
    EXPECT_EQ(store->fileName(), path);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(path), 0600u) << "the file exists before any entry is written";

    const auto warnings = log.withMessage("credentials are stored unencrypted");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].level, flog::WARN);
    EXPECT_EQ(warnings[0].field("filename"), path.toStdString());
    const auto instantiated = log.withMessage("instantiated an insecure credentials persistor");
    ASSERT_EQ(instantiated.size(), 1u);
    EXPECT_EQ(instantiated[0].field("status"), "NoError");

    // The signal is counted straight after the call with no event loop in between, so the file
    // store has to report success from within storeData().
    QSignalSpy stored(store.get(), &CredentialsPersistor::storeSuccessful);
    store->storeData("corvane-login-v2", pair("refresh-1", "company-1"));
    EXPECT_EQ(stored.count(), 1);
    // A write may replace the file instead of changing it in place, so the mode is checked again
    // afterwards.
    EXPECT_EQ(modeOf(path), 0600u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Both parts have 9 bytes and so encode to 12 characters without padding:
    // "cmVmcmVzaC0x:Y29tcGFueS0x". QSettings puts a value containing "=" in quotes, so test data
    // that needs padding would not match this plain text.
    EXPECT_EQ(file.readAll(), "[General]\ncorvane-login-v2=" + pair("refresh-1", "company-1").toLatin1() + "\n");
}

TEST(CredentialsFileStore, ExistingFileAndFolderAreTightened)
{
    const QString folder = utils::dataPath("credentials");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The mode given by mkpath() depends on the umask, so chmod() sets a known open mode as the
    // starting point. The same holds for the file below.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    const QString path = folder + "/open.ini";
    writeFile(path, "[General]\ncorvane-last-username=" + QByteArray("YWxpY2U=") + "\n");
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);

    std::unique_ptr<CredentialsPersistorInsecure> store(CredentialsPersistorInsecure::create("open.ini"));
    ASSERT_TRUE(store);
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(path), 0600u);
    QSignalSpy answered(store.get(), &CredentialsPersistor::requestedData);
    store->requestData("corvane-last-username");
    ASSERT_EQ(answered.count(), 1);
    // The persistor hands out the stored text as it is, still in Base64; decoding happens in the
    // manager.
    EXPECT_EQ(answered.at(0).at(1).toString(), "YWxpY2U=");
}

TEST(CredentialsFileStore, SymbolicLinksAndOtherNonRegularPathsAreRefused)
{
    LogCapture log;
    QTemporaryDir dir;
    const QString target = dir.filePath("target.ini");
    writeFile(target, "[General]\n");
    const QString link = dir.filePath("link.ini");
    ASSERT_TRUE(QFile::link(target, link));
    const QString dangling = dir.filePath("dangling.ini");
    // An existence check that follows links calls this path absent, and opening it for writing
    // would create the target. It therefore needs a case of its own beside the link to an existing
    // file.
    ASSERT_TRUE(QFile::link(dir.filePath("missing.ini"), dangling));
    const QString folder = dir.filePath("folder.ini");
    ASSERT_TRUE(QDir().mkdir(folder));

    for (const QString& path : { link, dangling, folder }) {
        SCOPED_TRACE(path.toStdString());
        // Clearing for each path lets the count of exactly one refusal below refer to this path
        // alone.
        log.clear();
        EXPECT_EQ(CredentialsPersistorInsecure::create(path), nullptr);
        const auto refused = log.withMessage("refusing credentials file");
        ASSERT_EQ(refused.size(), 1u);
        EXPECT_EQ(refused[0].level, flog::ERRO);

        // The manager then runs without a store.
        CredentialsManager manager(PlatformEnv(), getCredentialsPersistorCreateFunc(path));
        EXPECT_FALSE(manager.hasPersistor());
        // With saving switched on, the "empty" below comes from having no store and not from the
        // saved flag. The recorder is attached afterwards, so this change is not in its list.
        manager.setCredentialsSaved(true);
        Answers answers(manager);
        manager.requestCredentials();
        manager.storeCredentials("refresh-1", "company-1");
        manager.clearCredentials(true);
        // Only the request is answered. Storing and clearing emit nothing without a store, whereas
        // a logout with a store gives "lastUsername:" and "saved:no".
        EXPECT_EQ(answers.list, QStringList { "empty" });
    }
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.ini"))) << "nothing is written through a link";
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[General]\n");
}

TEST(CredentialsFileStore, FailingWriteIsNotReportedAndKeepsTheOlderEntry)
{
    LogCapture log;
    QTemporaryDir dir;
    const QString folder = dir.filePath("store");
    ASSERT_TRUE(QDir().mkdir(folder));
    const QString path = folder + "/credentials.ini";
    writeFile(path, "[General]\ncorvane-login=" + pair("bob", "pw").toLatin1() + "\n");

    CredentialsManager manager(PlatformEnv(), getCredentialsPersistorCreateFunc(path));
    ASSERT_TRUE(manager.hasPersistor());
    QSignalSpy stored(manager.persistor(), &CredentialsPersistor::storeSuccessful);
    Answers answers(manager);

    // The store's folder becomes a regular file: every write fails, for root too.
    ASSERT_TRUE(QDir().rename(folder, dir.filePath("moved")));
    // With a regular file in place of the folder, the path below it can be neither opened nor
    // created, whatever the permissions are.
    writeFile(folder, "not a folder");

    manager.storeCredentials("refresh-1", "company-1");
    EXPECT_EQ(stored.count(), 0);
    // The saved flag and the removal of the older entry both hang on the store's success signal.
    // If either happened before it, a failed write would lose the login that still works.
    EXPECT_FALSE(manager.credentialsSaved());
    EXPECT_TRUE(answers.list.isEmpty());
    const auto failed = log.withMessage("sync failed in storeData");
    // The failure may be logged more than once, so the test asks for at least one message and
    // examines the last.
    ASSERT_FALSE(failed.empty());
    EXPECT_EQ(failed.back().level, flog::WARN);
    EXPECT_EQ(failed.back().field("status"), "AccessError");
    EXPECT_EQ(failed.back().field("key"), "corvane-login-v2");
    EXPECT_TRUE(log.withMessage("sync failed in removeData").empty()) << "the older entry is not removed";

    // The placeholder file has to go first, since the folder cannot take its old name back while
    // that name is in use.
    ASSERT_TRUE(QFile::remove(folder));
    ASSERT_TRUE(QDir().rename(dir.filePath("moved"), folder));
    QFile onDisk(path);
    ASSERT_TRUE(onDisk.open(QIODevice::ReadOnly));
    const QByteArray content = onDisk.readAll();
    // The entry was written by hand as "Ym9i:cHc=" without quotes, so this also fails if QSettings
    // has rewritten the line, as it would quote the "=".
    EXPECT_TRUE(content.contains("corvane-login=" + pair("bob", "pw").toLatin1())) << content.toStdString();
    EXPECT_FALSE(content.contains("corvane-login-v2")) << content.toStdString();
}

TEST(CredentialsFileStore, DamagedFileReadsAsEmpty)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.ini");
    const char head[] = "\xff\xfe\x00\x01[General\n=\"unterminated\n";
    // The explicit length is needed because the third byte is zero: built from the pointer alone,
    // the array would end after two bytes. The subtracted 1 is the literal's own terminator.
    QByteArray garbage(head, sizeof head - 1);
    garbage += QByteArray(4096, '\x07');
    writeFile(path, garbage);

    CredentialsManager manager(PlatformEnv(), getCredentialsPersistorCreateFunc(path));
    // Damaged content is no reason to refuse the file; the kind of path is. The store exists and
    // its reads simply find nothing.
    ASSERT_TRUE(manager.hasPersistor());
    manager.setCredentialsSaved(true);
    Answers answers(manager);
    manager.requestCredentials();
    EXPECT_EQ(answers.list, (QStringList { "lastUsername:", "empty" }));
}

TEST(CredentialsStoreChoice, OptionSelectsTheStore)
{
    LogCapture log;
    // For "none" the returned factory itself is empty, so callers have to test it before calling
    // it.
    EXPECT_FALSE(getCredentialsPersistorCreateFunc("none"));
    EXPECT_TRUE(log.contains(flog::INFO, "will use no credentials persistor"));

    QObject parent;
    const auto keychain = getCredentialsPersistorCreateFunc({});
    ASSERT_TRUE(keychain);
    // The store becomes a child of the parent and is deleted with it, so the test keeps only a
    // plain pointer.
    CredentialsPersistor* made = keychain(&parent);
    EXPECT_TRUE(qobject_cast<CredentialsPersistorQtKeychain*>(made));
    EXPECT_EQ(made->parent(), &parent);

    const auto file = getCredentialsPersistorCreateFunc("support.ini");
    ASSERT_TRUE(file);
    auto* insecure = qobject_cast<CredentialsPersistorInsecure*>(file(&parent));
    ASSERT_TRUE(insecure);
    EXPECT_EQ(insecure->fileName(), utils::dataPath("credentials") + "/support.ini");
    EXPECT_EQ(insecure->parent(), &parent);
}

TEST(CredentialsFileStore, AStoredValueOverItsBoundCountsAsAbsent)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.ini");
    // Base64 makes 4 characters of each 3 bytes begun: 40960 bytes become 54616 characters and
    // 1048576 become 1398104. Both passes use the same file, so the second overwrites the first
    // one's token, and its "empty" shows that the old value does not come back.
    for (const qsizetype tokenSize : { qsizetype(40 * 1024), qsizetype(1024 * 1024) }) {
        SCOPED_TRACE(tokenSize);
        LogCapture log;
        CredentialsManager manager(PlatformEnv(), getCredentialsPersistorCreateFunc(path));
        ASSERT_TRUE(manager.hasPersistor());
        manager.setCredentialsSaved(true);
        // Stored in base64: 40 KiB stays below the bound, 1 MiB does not.
        manager.storeCredentials(QByteArray(tokenSize, 't'), QStringLiteral("company-1"));
        Answers answers(manager);
        manager.requestCredentials();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers.chainEnded(); }, 5000)) << answers.list.join(", ").toStdString();
        // The 64 KiB only tells the two sizes of this test apart and is not the store's bound: the
        // reading chain table reads back a token of exactly 65536 bytes.
        const bool refused = tokenSize > 64 * 1024;
        // The user name answer comes first, so only the last one is compared. The recorder keeps
        // 32 bytes of a token, hence the 32 letters.
        EXPECT_EQ(answers.list.last(), refused ? QString("empty") : "refreshToken:" + QString(32, 't') + "/company-1");
        EXPECT_EQ(log.withMessage("stored credential value too large, treating it as absent").size(), refused ? 1u : 0u);
    }
}
