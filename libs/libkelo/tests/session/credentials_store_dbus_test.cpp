// The credential reading chain, storing and clearing, run as one table over
// both stores: the keychain store against a real Secret Service on the test's
// private bus, and the file store in a temporary folder.
#include "credentials_test_support.h"
#include "log_capture.h"
#include "secret_service_test_peer.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace credentials_test;

namespace {

// One service for the whole suite, started before its first test and deleted after its last. Its
// entries therefore outlive a single test, which is why SetUp() erases the keys.
testsupport::SecretServiceTestPeer* secretService = nullptr;

// Three prefixes times three suffixes give nine keys, such as "kelostaging-login-v2". A key used
// by a test but absent here would survive in the keychain and leak into the next test.
const QStringList kAllKeys = [] {
    QStringList keys;
    for (const char* prefix : { "corvane", "kelostaging", "kelocustom" }) {
        for (const char* suffix : { "-login", "-login-v2", "-last-username" })
            keys << QString::fromLatin1(prefix) + QString::fromLatin1(suffix);
    }
    return keys;
}();

class CredentialsStores : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite()
    {
        // This has to stay ahead of the first keychain job, since QtKeychain picks its Linux
        // backend on first use and keeps it for the process.
        testsupport::SecretServiceTestPeer::preferSecretService();
        secretService = new testsupport::SecretServiceTestPeer;
        ASSERT_TRUE(secretService->start()) << secretService->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete secretService;
        secretService = nullptr;
    }

    void SetUp() override
    {
        // The parameter is a plain C string, so it is converted first; == on two pointers would
        // compare addresses. Any value other than "keychain" gives the file store.
        if (QString::fromLatin1(GetParam()) == "keychain")
            store = std::make_unique<KeychainStore>();
        else
            store = std::make_unique<FileStore>();
        // Erasing before a test instead of after it also covers leftovers of a test that stopped
        // early. Keys that do not exist are no error for either store.
        for (const QString& key : kAllKeys)
            store->erase(key);
    }

    // The flag is set before a test attaches its recorder, so no "saved:" answer from here gets
    // into the list. Tests keep the manager as a local, so it is gone before the fixture deletes
    // the store and its temporary folder.
    std::unique_ptr<CredentialsManager> makeManager(bool credentialsSaved = true)
    {
        auto manager = std::make_unique<CredentialsManager>(PlatformEnv(), store->factory());
        EXPECT_TRUE(manager->hasPersistor());
        manager->setCredentialsSaved(credentialsSaved);
        return manager;
    }

    // One automatic-login read to its end.
    QStringList readChain(CredentialsManager& manager)
    {
        Answers answers(manager);
        manager.requestCredentials();
        // EXPECT is used because ASSERT cannot leave a function that returns a value. After a
        // timeout the incomplete list is returned and the caller's comparison shows how far the
        // chain got.
        EXPECT_TRUE(QTest::qWaitFor([&] { return answers.chainEnded(); }, 10000))
            << answers.list.join(' ').toStdString();
        QTest::qWait(20); // nothing may follow the end of the chain
        return answers.list;
    }

    std::unique_ptr<Store> store;
    // Records from the start of the fixture, so a test that counts messages clears it just before
    // the calls it means.
    LogCapture log;
};

// The entries are raw texts as they lie in the store, which allows damaged ones. The answers are
// the complete expected list, so an extra or reordered answer fails the row.
struct ChainRow {
    const char* name;
    std::vector<std::pair<QString, QString>> entries;
    QStringList answers;
};

// 65536 bytes become 87384 characters in Base64, so this value has to pass the store's size bound.
const QByteArray kLongToken = QByteArray(65536, 'x');

// The rows fix one order: the user name is always answered first, empty if absent or damaged, then
// comes the refresh token entry, then the older one, and the first usable entry ends the chain. A
// part that is empty or not Base64 makes its entry unusable. The password "p:w" is stored as
// "cDp3", so its colon cannot be taken for the separator in "Ym9i:cDp3".
std::vector<ChainRow> chainRows()
{
    return {
        { "empty store", {}, { "lastUsername:", "empty" } },
        { "last user name only", { { "corvane-last-username", b64("alice") } }, { "lastUsername:alice", "empty" } },
        { "refresh token entry",
            { { "corvane-last-username", b64("alice") }, { "corvane-login-v2", pair("refresh-1", "company-1") } },
            { "lastUsername:alice", "refreshToken:refresh-1/company-1" } },
        { "refresh token entry wins over the older entry",
            { { "corvane-login-v2", pair("refresh-1", "company-1") }, { "corvane-login", pair("bob", "pw") } },
            { "lastUsername:", "refreshToken:refresh-1/company-1" } },
        { "older entry only", { { "corvane-login", pair("bob", "p:w") } }, { "lastUsername:", "username:bob/p:w" } },
        { "refresh token without company leads to the older entry",
            { { "corvane-login-v2", b64("refresh-1") + ":" }, { "corvane-login", pair("bob", "pw") } },
            { "lastUsername:", "username:bob/pw" } },
        { "damaged values count as missing",
            { { "corvane-last-username", "%%%not base64%%%" }, { "corvane-login-v2", "no colon at all" },
                { "corvane-login", ":" } },
            { "lastUsername:", "empty" } },
        { "invalid Base64 in one part",
            { { "corvane-login-v2", "!!!!:" + b64("company-1") }, { "corvane-login", b64("bob") + ":@@" } },
            { "lastUsername:", "empty" } },
        { "texts beyond ASCII and a value of 64 KiB",
            { { "corvane-last-username", b64(QString("Zoë 北").toUtf8()) },
                { "corvane-login-v2", pair(kLongToken, QString("Société").toUtf8()) } },
            { QString("lastUsername:Zoë 北"), "refreshToken:" + QString(32, 'x') + "/Société" } },
        { "entries of other environments are not read",
            { { "kelostaging-last-username", b64("stage") }, { "kelostaging-login-v2", pair("t", "c") },
                { "kelostaging-login", pair("s", "p") }, { "kelocustom-last-username", b64("custom") },
                { "kelocustom-login-v2", pair("t", "c") }, { "kelocustom-login", pair("s", "p") } },
            { "lastUsername:", "empty" } },
    };
}

} // namespace

TEST_P(CredentialsStores, ReadingChain)
{
    for (const ChainRow& row : chainRows()) {
        SCOPED_TRACE(row.name);
        // The rows share one store, and SetUp() has cleaned it only for the first of them.
        for (const QString& key : kAllKeys)
            store->erase(key);
        for (const auto& [key, value] : row.entries)
            store->seed(key, value);
        // Made anew for each row and after seeding, so that nothing a manager remembers can reach
        // the next row.
        auto manager = makeManager();
        EXPECT_EQ(readChain(*manager), row.answers);
    }
}

TEST_P(CredentialsStores, WithoutSavedCredentialsNothingIsRead)
{
    // With a usable entry present, "empty" can only come from the switched-off flag.
    store->seed("corvane-login-v2", pair("refresh-1", "company-1"));
    auto manager = makeManager(false);
    Answers answers(*manager);
    manager->requestCredentials();
    EXPECT_EQ(answers.list, QStringList { "empty" }) << "answered at once, without reading";
    // Lets the event loop run, so that an answer from a read started in spite of the flag would
    // still show up.
    QTest::qWait(50);
    EXPECT_EQ(answers.list, QStringList { "empty" });
}

TEST_P(CredentialsStores, SuccessfulStoreRetiresTheOlderEntry)
{
    store->seed("corvane-login", pair("bob", "pw"));
    store->seed("kelostaging-login", pair("stage", "pw"));
    // Starting with the flag off makes the successful store visible as the change "saved:yes".
    auto manager = makeManager(false);
    Answers answers(*manager);

    manager->storeCredentials("refresh-1", "company-1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.list == QStringList { "saved:yes" }; }, 10000));
    EXPECT_TRUE(manager->credentialsSaved());
    // In the keychain the older entry is removed by a job of its own, which may still be running
    // when "saved:yes" arrives, so the removal is awaited separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->read("corvane-login"); }, 10000));
    EXPECT_EQ(store->read("corvane-login-v2"), pair("refresh-1", "company-1"));
    EXPECT_EQ(store->read("kelostaging-login"), pair("stage", "pw")) << "other environments stay untouched";

    manager->storeLastUsername("alice");
    // Storing the user name is not announced through the recorder, so the test polls the store
    // itself.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return store->read("corvane-last-username") == std::optional<QString>(b64("alice")); }, 10000));

    log.clear();
    manager->storeCredentials({}, "company-1");
    manager->storeCredentials("refresh-1", {});
    const auto refused = log.withMessage("storeCredentials called with empty credentials");
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0].level, flog::ERRO);
    // The second refusal belongs to the call with an empty company. It logs the length of
    // "refresh-1", which is 9, and not the token.
    EXPECT_EQ(refused[1].field("tokenSize"), "9");
    manager->storeLastUsername({});
    EXPECT_TRUE(log.contains(flog::DEBU, "storeLastUsername called with empty username"));
}

TEST_P(CredentialsStores, ReadAfterRemovalAnswersEmptyAtOnce)
{
    store->seed("corvane-login-v2", pair("refresh-1", "company-1"));
    // Called without a parent, so the unique_ptr is the only owner.
    std::unique_ptr<CredentialsPersistor> owned(store->factory()(nullptr));
    CredentialsPersistor* persistor = owned.get();
    ASSERT_TRUE(persistor);
    QSignalSpy answered(persistor, &CredentialsPersistor::requestedData);

    persistor->removeData("corvane-login-v2");
    // No event loop runs between these two calls, so a keychain deletion cannot be relied on to
    // have finished. The persistor has to remember the removed key itself, or it could still
    // deliver the old token.
    persistor->requestData("corvane-login-v2");
    ASSERT_EQ(answered.count(), 1) << "no waiting for the deletion";
    EXPECT_EQ(answered.at(0).at(0).toString(), "corvane-login-v2");
    EXPECT_EQ(answered.at(0).at(1).toString(), QString());

    // A later store of the key takes it out of the removed ones.
    persistor->storeData("corvane-login-v2", "stored again");
    // The new value has to outlast the deletion requested before it; if the two were carried out
    // in the wrong order, the key would end up absent.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return store->read("corvane-login-v2") == std::optional<QString>("stored again"); }, 10000));
    persistor->requestData("corvane-login-v2");
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.count() == 2; }, 10000));
    EXPECT_EQ(answered.at(1).at(1).toString(), "stored again");
}

TEST_P(CredentialsStores, ClearingRemovesTheRefreshTokenAndOnLogoutTheUserName)
{
    // Both environments get entries, so that the last checks can show that clearing stays within
    // the manager's own prefix.
    for (const char* prefix : { "corvane", "kelocustom" }) {
        store->seed(QString(prefix) + "-login-v2", pair("refresh-1", "company-1"));
        store->seed(QString(prefix) + "-last-username", b64("alice"));
    }
    auto manager = makeManager();
    Answers answers(*manager);

    manager->clearCredentials();
    EXPECT_TRUE(answers.list.isEmpty());
    // Plain clearing drops only the token: the flag and the user name stay, and nothing is
    // announced.
    EXPECT_TRUE(manager->credentialsSaved());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->read("corvane-login-v2"); }, 10000));
    EXPECT_EQ(store->read("corvane-last-username"), b64("alice"));
    EXPECT_TRUE(log.contains(flog::DEBU, "credentials cleared"));

    manager->clearCredentials(true);
    // Compared without waiting: on logout both answers come from within the call, user name first,
    // while the deletion itself is awaited afterwards.
    EXPECT_EQ(answers.list, (QStringList { "lastUsername:", "saved:no" }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !store->read("corvane-last-username"); }, 10000));
    EXPECT_EQ(store->read("kelocustom-login-v2"), pair("refresh-1", "company-1"));
    EXPECT_EQ(store->read("kelocustom-last-username"), b64("alice"));
}

// The parameter also becomes the end of the test name, as in "ReadingChain/file". GoogleTest
// accepts only letters, digits and underscores there, so a new value has to keep to them.
INSTANTIATE_TEST_SUITE_P(BothStores, CredentialsStores, ::testing::Values("keychain", "file"),
    [](const auto& info) { return std::string(info.param); });

TEST(CredentialsKeys, PrefixFollowsThePlatformEnvironment)
{
    EXPECT_EQ(CredentialsManager::keyPrefix(PlatformEnv::Production), "corvane");
    EXPECT_EQ(CredentialsManager::keyPrefix(PlatformEnv::Custom), "kelocustom");
    EXPECT_EQ(CredentialsManager::keyPrefix(PlatformEnv::Staging), "kelostaging");
    // Dev and Staging share one prefix and therefore the same stored entries.
    EXPECT_EQ(CredentialsManager::keyPrefix(PlatformEnv::Dev), "kelostaging");

    // The keys need no store, so the factory is empty. The static keyPrefix() maps the value it is
    // given, whereas the manager's keys follow its PlatformEnv object, which here leads to
    // "corvane" although Staging was passed.
    CredentialsManager manager(PlatformEnv(PlatformEnv::Staging), {});
    EXPECT_EQ(manager.loginKey(), "corvane-login-v2") << "this build knows production only";
    EXPECT_EQ(manager.legacyLoginKey(), "corvane-login");
    EXPECT_EQ(manager.lastUsernameKey(), "corvane-last-username");
}
