#include "session/credentials_manager.h"

#include "flog.h"
#include "session/credentials_persistor_insecure.h"
#include "session/credentials_persistor_qt_keychain.h"

#include <optional>

namespace {

flog::field objField() { return flog::makeField("obj", "CredentialsManager"); }

// Strict standard Base64 with padding; nothing for anything else.
std::optional<QByteArray> decodeBase64(const QString& text)
{
    auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (result.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return std::nullopt;
    return std::move(result.decoded);
}

// The two parts of "<Base64>:<Base64>"; nothing when the colon is missing, a
// part does not decode or is empty.
std::optional<std::pair<QByteArray, QByteArray>> splitValue(const QString& value)
{
    const qsizetype colon = value.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return std::nullopt;
    const auto first = decodeBase64(value.left(colon));
    const auto second = decodeBase64(value.mid(colon + 1));
    if (!first || !second || first->isEmpty() || second->isEmpty())
        return std::nullopt;
    return std::make_pair(*first, *second);
}

} // namespace

CredentialsManager::CredentialsManager(
    const PlatformEnv& environment, const PersistorFactory& createPersistor, QObject* parent)
    : QObject(parent)
{
    updateKeys(environment);
    if (createPersistor)
        m_persistor = createPersistor(this);
    if (m_persistor) {
        connect(m_persistor, &CredentialsPersistor::requestedData, this, &CredentialsManager::handleCredentialsResult);
        connect(m_persistor, &CredentialsPersistor::storeSuccessful, this, &CredentialsManager::onStoreSuccessful);
    }
}

CredentialsManager::~CredentialsManager() = default;

QString CredentialsManager::keyPrefix(PlatformEnv::Environment environment)
{
    switch (environment) {
    case PlatformEnv::Production:
        return QStringLiteral("corvane");
    case PlatformEnv::Custom:
        return QStringLiteral("kelocustom");
    case PlatformEnv::Staging:
    case PlatformEnv::Dev:
        break;
    }
    return QStringLiteral("kelostaging");
}

void CredentialsManager::updateKeys(const PlatformEnv& environment)
{
    const QString prefix = keyPrefix(environment.environment());
    m_legacyLoginKey = prefix + QStringLiteral("-login");
    m_loginKey = prefix + QStringLiteral("-login-v2");
    m_lastUsernameKey = prefix + QStringLiteral("-last-username");
}

void CredentialsManager::setCredentialsSaved(bool saved)
{
    if (saved == m_credentialsSaved)
        return;
    m_credentialsSaved = saved;
    emit credentialsSavedChanged(saved);
}

void CredentialsManager::storeCredentials(QByteArray refreshToken, QString companyId)
{
    if (refreshToken.isEmpty() || companyId.isEmpty()) {
        FLOG_ERROR << "storeCredentials called with empty credentials" << objField()
                   << flog::makeField("tokenSize", refreshToken.size()) << flog::makeField("companyId", companyId);
        return;
    }
    if (!m_persistor)
        return;
    m_persistor->storeData(m_loginKey,
        QString::fromLatin1(refreshToken.toBase64()) + QLatin1Char(':')
            + QString::fromLatin1(companyId.toUtf8().toBase64()));
}

void CredentialsManager::storeLastUsername(QString username)
{
    if (username.isEmpty()) {
        FLOG_DEBUG << "storeLastUsername called with empty username" << objField();
        return;
    }
    if (!m_persistor)
        return;
    m_persistor->storeData(m_lastUsernameKey, QString::fromLatin1(username.toUtf8().toBase64()));
}

void CredentialsManager::requestCredentials()
{
    if (!m_credentialsSaved || !m_persistor) {
        emit credentialsEmpty();
        return;
    }
    m_persistor->requestData(m_lastUsernameKey);
}

void CredentialsManager::handleCredentialsResult(QString key, QString data)
{
    if (!m_persistor) {
        FLOG_ERROR << "handleCredentialsResult was called but we have no CredentialsPersistor" << objField();
        return;
    }
    // No stored value of ours comes near this size: a larger one is not read.
    if (data.size() > kMaxStoredValueSize) {
        FLOG_WARNING << "stored credential value too large, treating it as absent" << objField()
                     << flog::makeField("key", key) << flog::makeField("size", data.size())
                     << flog::makeField("maxSize", kMaxStoredValueSize);
        data.clear();
    }
    if (key == m_lastUsernameKey) {
        const auto username = decodeBase64(data);
        emit lastUsernameCredentialsReady(username ? QString::fromUtf8(*username) : QString());
        m_persistor->requestData(m_loginKey);
    } else if (key == m_loginKey) {
        if (const auto parts = splitValue(data))
            emit refreshTokenCredentialsReady(parts->first, QString::fromUtf8(parts->second));
        else
            m_persistor->requestData(m_legacyLoginKey);
    } else if (key == m_legacyLoginKey) {
        if (const auto parts = splitValue(data))
            emit usernameCredentialsReady(QString::fromUtf8(parts->first), QString::fromUtf8(parts->second));
        else
            emit credentialsEmpty();
    }
}

void CredentialsManager::onStoreSuccessful()
{
    setCredentialsSaved(true);
    m_persistor->removeData(m_legacyLoginKey);
}

void CredentialsManager::clearCredentials(bool clearLastUsername)
{
    if (!m_persistor)
        return;
    m_persistor->removeData(m_loginKey);
    if (clearLastUsername) {
        m_persistor->removeData(m_lastUsernameKey);
        emit lastUsernameCredentialsReady(QString());
        setCredentialsSaved(false);
    }
    FLOG_DEBUG << "credentials cleared" << objField();
}

void CredentialsManager::clearCredentials() { clearCredentials(false); }

CredentialsManager::PersistorFactory getCredentialsPersistorCreateFunc(const QString& option)
{
    if (option == QLatin1String("none")) {
        FLOG_INFO << "will use no credentials persistor";
        return {};
    }
    if (!option.isEmpty()) {
        return [option](QObject* parent) -> CredentialsPersistor* {
            return CredentialsPersistorInsecure::create(option, parent);
        };
    }
    return [](QObject* parent) -> CredentialsPersistor* { return new CredentialsPersistorQtKeychain(parent); };
}
