// No Secret Service on the session bus (a bus of the test's own on which no
// service can be started on demand): signing in still works, the keychain
// store stores nothing, and nothing is written anywhere else instead.
#include "credentials_test_support.h"
#include "private_session_bus.h"
#include "secret_service_test_peer.h"
#include "sign_in_fixture.h"

#include <QDirIterator>
#include <QSet>

using namespace credentials_test;
using namespace sign_in_test;

namespace {

// Every file and folder below the test's home and XDG folders.
QSet<QString> filesUnderUserFolders()
{
    QSet<QString> files;
    for (const char* variable :
        { "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "XDG_STATE_HOME" }) {
        const QString root = qEnvironmentVariable(variable);
        if (root.isEmpty())
            continue;
        QDirIterator it(
            root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            files.insert(it.next());
    }
    return files;
}

testsupport::PrivateSessionBus* bus = nullptr;

class WithoutSecretService : public SignInFixture {
protected:
    static void SetUpTestSuite()
    {
        testsupport::SecretServiceTestPeer::preferSecretService();
        bus = new testsupport::PrivateSessionBus;
        ASSERT_TRUE(bus->start()) << bus->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete bus;
        bus = nullptr;
    }
};

} // namespace

TEST_F(WithoutSecretService, SignInWorksAndNothingIsStored)
{
    ASSERT_FALSE(testsupport::SecretServiceTestPeer::isServiceOnBus());
    const QSet<QString> before = filesUnderUserFolders();

    CredentialsManager manager(PlatformEnv(), getCredentialsPersistorCreateFunc({}));
    ASSERT_TRUE(manager.hasPersistor());
    Answers answers(manager);
    QObject::connect(
        service, &AuthenticationService::saveCredentialsRequested, &manager, &CredentialsManager::storeCredentials);
    QObject::connect(
        service, &AuthenticationService::saveLastUsernameRequested, &manager, &CredentialsManager::storeLastUsername);

    signIn();
    ASSERT_TRUE(QTest::qWaitFor([this] { return log.contains(flog::WARN, "failed to save data"); }, 20000));
    const auto failure = log.withMessage("failed to save data").at(0);
    EXPECT_FALSE(failure.field("error").empty());
    QTest::qWait(200);
    EXPECT_FALSE(manager.credentialsSaved());
    EXPECT_TRUE(answers.list.isEmpty()) << answers.list.join(' ').toStdString();

    // Reads fail the same way and end the chain empty.
    manager.setCredentialsSaved(true);
    answers.list.clear();
    manager.requestCredentials();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answers.chainEnded(); }, 20000));
    EXPECT_EQ(answers.list, (QStringList { "lastUsername:", "empty" }));
    EXPECT_FALSE(log.withMessage("failed to load data").empty());

    const QSet<QString> after = filesUnderUserFolders();
    EXPECT_EQ(after, before) << "new: " << QStringList((after - before).values()).join(' ').toStdString();
}
