// Stored credential values, from arbitrary bytes: the store answers every
// key with text from the input, and the manager ends each reading chain with
// exactly one answer (credentials or none) without reading past its bound.
//
// Input: the texts of the last user name, the login entry and the older
// entry, NUL-separated.
#include "fuzz_support.h"
#include "session/credentials_manager.h"

namespace {

// A store whose entries are the input's texts.
class ScriptedStore : public CredentialsPersistor {
public:
    ScriptedStore(QStringList values, QObject* parent)
        : CredentialsPersistor(parent)
        , m_values(std::move(values))
    {
    }
    void storeData(const QString&, const QString&) override { emit storeSuccessful(); }
    void requestData(const QString& key) override
    {
        const QString value = m_next < m_values.size() ? m_values[m_next] : QString();
        ++m_next;
        emit requestedData(key, value);
    }
    void removeData(const QString&) override { }
    void cancel() override { }

private:
    QStringList m_values;
    qsizetype m_next = 0;
};

} // namespace

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const QStringList values = input.texts();
    CredentialsManager manager(PlatformEnv(), [&values](QObject* parent) { return new ScriptedStore(values, parent); });
    manager.setCredentialsSaved(true);
    int answers = 0;
    QObject::connect(&manager, &CredentialsManager::refreshTokenCredentialsReady, [&answers] { ++answers; });
    QObject::connect(&manager, &CredentialsManager::usernameCredentialsReady, [&answers] { ++answers; });
    QObject::connect(&manager, &CredentialsManager::credentialsEmpty, [&answers] { ++answers; });
    manager.requestCredentials();
    fuzz::check(answers == 1, "a reading chain without exactly one answer", QString::number(answers));
    return 0;
}
