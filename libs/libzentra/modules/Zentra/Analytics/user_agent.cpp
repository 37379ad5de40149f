/*
 * Keeps the parts of a User-Agent text and joins them anew whenever one changes. The setters of
 * the parts go through setPart, which cleans, compares, stores and notifies; the override and the
 * hash switch do the same without cleaning. All of them end in buildUserAgentString, which alone
 * writes the finished text and signals only a real change.
 */
#include "user_agent.h"

#include <QCryptographicHash>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUuid>

// The system's name and the locale are stored without cleaning, so the name may hold spaces until
// setCustomOs replaces it. The text is built last, as it needs all the parts.
UserAgent::UserAgent(QObject* parent)
    : QObject(parent)
    , m_appName(QStringLiteral("MyApp"))
    , m_version(QStringLiteral("1.0.0"))
    , m_platform(QStringLiteral("Desktop"))
    , m_customOs(QSysInfo::prettyProductName())
    , m_customLanguage(QLocale().name())
    , m_instanceHash(makeInstanceHash())
{
    buildUserAgentString();
}

QString UserAgent::sanitizeUserAgentPart(const QString& part)
{
    // No options: \w is an ASCII letter, digit or underscore.
    static const QRegularExpression unsafe(QStringLiteral("[^\\w.-]"));
    // Replaced one for one, so "My App/2" becomes "My-App-2".
    QString cleaned = part;
    cleaned.replace(unsafe, QStringLiteral("-"));
    return cleaned;
}

QString UserAgent::makeInstanceHash()
{
    const QByteArray uuid = QUuid::createUuid().toString(QUuid::WithBraces).toUtf8();
    // The first 8 of the digest's 64 hexadecimal digits: enough to tell instances apart in
    // practice, but no guarantee against two being equal.
    return QString::fromLatin1(QCryptographicHash::hash(uuid, QCryptographicHash::Sha256).toHex().left(8));
}

void UserAgent::setPart(QString& field, const QString& value, void (UserAgent::*changed)())
{
    const QString cleaned = sanitizeUserAgentPart(value);
    // Compared after cleaning: setting "My App" over a stored "My-App" changes nothing and emits
    // nothing.
    if (cleaned == field)
        return;
    field = cleaned;
    // Emitted before the text is rebuilt: a receiver that reads userAgentString here still gets
    // the old one and has to wait for userAgentStringChanged.
    emit(this->*changed)();
    buildUserAgentString();
}

void UserAgent::setAppName(const QString& appName) { setPart(m_appName, appName, &UserAgent::appNameChanged); }
void UserAgent::setVersion(const QString& version) { setPart(m_version, version, &UserAgent::versionChanged); }
void UserAgent::setPlatform(const QString& platform) { setPart(m_platform, platform, &UserAgent::platformChanged); }
void UserAgent::setCustomOs(const QString& customOs) { setPart(m_customOs, customOs, &UserAgent::customOsChanged); }
void UserAgent::setCustomLanguage(const QString& customLanguage)
{
    setPart(m_customLanguage, customLanguage, &UserAgent::customLanguageChanged);
}
void UserAgent::setCustomString(const QString& customString)
{
    setPart(m_customString, customString, &UserAgent::customStringChanged);
}

void UserAgent::setIncludeInstanceHash(bool include)
{
    if (include == m_includeInstanceHash)
        return;
    m_includeInstanceHash = include;
    emit includeInstanceHashChanged();
    buildUserAgentString();
}

void UserAgent::setUserAgentOverride(const QString& userAgentOverride)
{
    if (userAgentOverride == m_userAgentOverride)
        return;
    m_userAgentOverride = userAgentOverride;
    emit userAgentOverrideChanged();
    buildUserAgentString();
}

void UserAgent::buildUserAgentString()
{
    // An override replaces only this first section; the custom string and the hash are still
    // appended to it below.
    QString text = !m_userAgentOverride.isEmpty()
        ? m_userAgentOverride
        : QStringLiteral("%1/%2 (%3; %4; %5)").arg(m_appName, m_version, m_platform, m_customOs, m_customLanguage);
    if (!m_customString.isEmpty())
        text += QStringLiteral(" [%1]").arg(m_customString);
    if (m_includeInstanceHash)
        text += QStringLiteral(" #%1").arg(m_instanceHash);
    // The override and the system's own name are taken as they are: a control
    // character among them (a line break above all) would end the header line,
    // so each becomes a hyphen here.
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    text.replace(control, QStringLiteral("-"));
    // A part can change without changing the text, for instance the platform while an override is
    // set; no signal is due then.
    if (text == m_userAgentString)
        return;
    m_userAgentString = text;
    emit userAgentStringChanged();
}
