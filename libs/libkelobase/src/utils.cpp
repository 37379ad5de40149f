#include "utils.h"

#include "buildinfo.h"

#include <QDir>
#include <QKeySequence>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrlQuery>

#include <atomic>
#include <cstdio>

namespace utils {

QString dataRoot()
{
    return filePath(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), buildinfo::applicationName());
}

QString dataPath(const QString& relativePath)
{
    return relativePath.isEmpty() ? dataRoot() : filePath(dataRoot(), relativePath);
}

QString filePath(const QString& directory, const QString& fileName) { return QDir(directory).filePath(fileName); }
QString settingsDir() { return dataPath(QStringLiteral("settings")); }
QString screenshotsDir() { return dataPath(QStringLiteral("screenshots")); }
QString recordDir() { return dataPath(QStringLiteral("record")); }

// ---- launch, trace and request ids; masking before logging ----

namespace {

// Lower-case letters and the digits without 8.
constexpr std::string_view kLaunchIdAlphabet = "abcdefghijklmnopqrstuvwxyz012345679";
// Hexadecimal digits without e.
constexpr std::string_view kTraceIdAlphabet = "0123456789abcdf";

QString maskText() { return QStringLiteral("..."); }

std::string randomFromGlobal(std::string_view alphabet, int length)
{
    return detail::randomFromAlphabet(alphabet, length, [] { return QRandomGenerator::global()->generate(); });
}

const std::string& launchIdRef()
{
    static const std::string id = randomFromGlobal(kLaunchIdAlphabet, 20);
    return id;
}

// Makes the launch id while the process starts, before main() runs.
[[maybe_unused]] const bool launchIdMade = !launchIdRef().empty();

std::atomic<std::uint32_t> requestCounter{0};

bool hasAnyQueryItem(const QUrl& url, const QStringList& keys)
{
    const QUrlQuery query(url);
    for (const QString& key : keys) {
        if (query.hasQueryItem(key))
            return true;
    }
    return false;
}

// Launch URLs are written back without the password of their user
// information, as every logged URL is.
QString maskedUrlText(const QString& text, const QStringList& queryKeys)
{
    return sanitizeUrl(QUrl(text, QUrl::TolerantMode), queryKeys).toString(QUrl::RemovePassword);
}

} // namespace

namespace detail {

std::string randomFromAlphabet(std::string_view alphabet, int length, const std::function<std::uint32_t()>& next)
{
    std::string out;
    if (length <= 0 || alphabet.empty())
        return out;
    const std::uint64_t size = alphabet.size();
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % size;
    out.reserve(static_cast<size_t>(length));
    for (int i = 0; i < length; ++i) {
        std::uint64_t value;
        do {
            value = next();
        } while (value >= limit);
        out += alphabet[static_cast<size_t>(value % size)];
    }
    return out;
}

} // namespace detail

std::string launchId() { return launchIdRef(); }

std::string traceId()
{
    static const std::string id = randomFromGlobal(kTraceIdAlphabet, 16);
    return id;
}

std::string nextRequestId()
{
    const std::uint32_t number = requestCounter.fetch_add(1, std::memory_order_relaxed);
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%06u", static_cast<unsigned>(number));
    std::string id = launchIdRef();
    id.append(digits, static_cast<size_t>(n));
    return id;
}

std::string randomString(int length) { return randomFromGlobal(kLaunchIdAlphabet, length); }
std::string randomHexString(int length) { return randomFromGlobal(kTraceIdAlphabet, length); }

std::string traceParent()
{
    // An all-zero parent id is not a valid header; draw again in that case.
    std::string parent;
    do {
        parent = randomHexString(16);
    } while (parent.find_first_not_of('0') == std::string::npos);

    std::string header;
    header.reserve(55);
    header += "00-";
    header += traceId();
    header += randomHexString(16);
    header += '-';
    header += parent;
    header += "-00";
    return header;
}

QString scrubUserName(const QString& text)
{
    static const QRegularExpression windowsUsers(QStringLiteral(R"(Users\\[^\\]*)"));
    static const QRegularExpression users(QStringLiteral("Users/[^/]*"));
    static const QRegularExpression home(QStringLiteral("home/[^/]*"));

    QString out = text;
    out.replace(windowsUsers, QStringLiteral(R"(Users\...)"));
    out.replace(users, QStringLiteral("Users/..."));
    out.replace(home, QStringLiteral("home/..."));
    return out;
}

QUrl sanitizeUrl(const QUrl& url, const QStringList& queryKeys)
{
    QUrlQuery query(url);
    bool changed = false;
    for (const QString& key : queryKeys) {
        if (!query.hasQueryItem(key))
            continue;
        query.removeAllQueryItems(key);
        query.addQueryItem(key, maskText());
        changed = true;
    }
    if (!changed)
        return url;
    QUrl masked = url;
    masked.setQuery(query);
    return masked;
}

QStringList maskSensitiveArguments(const QStringList& arguments, const QStringList& queryKeys)
{
    static const QString tokenWord = QStringLiteral("token");
    static const QString usernameOption = QStringLiteral("--username");
    static const QString passwordOption = QStringLiteral("--password");
    static const QString usernamePrefix = QStringLiteral("--username=");
    static const QString passwordPrefix = QStringLiteral("--password=");
    static const QString urlOption = QStringLiteral("--url");
    static const QString urlPrefix = QStringLiteral("--url=");

    QStringList out;
    out.reserve(arguments.size());
    for (const QString& argument : arguments)
        out.append(scrubUserName(argument));

    // Token values: the key and the one character after it stay, the rest of
    // the argument becomes "...".
    for (QString& argument : out) {
        const qsizetype at = argument.indexOf(tokenWord);
        if (at >= 0)
            argument = argument.left(at + tokenWord.size() + 1) + maskText();
    }

    // User names and passwords, as "--option value" or "--option=value".
    bool afterCredentialOption = false;
    for (QString& argument : out) {
        const bool isCredentialOption = argument == usernameOption || argument == passwordOption;
        if (afterCredentialOption)
            argument = maskText();
        else if (argument.startsWith(usernamePrefix))
            argument = usernamePrefix + maskText();
        else if (argument.startsWith(passwordPrefix))
            argument = passwordPrefix + maskText();
        afterCredentialOption = isCredentialOption;
    }

    // Launch URLs: after "--url", as "--url=<url>", or positional.
    bool afterUrlOption = false;
    for (QString& argument : out) {
        const bool prefixed = argument.startsWith(urlPrefix);
        if (afterUrlOption || prefixed) {
            QString text = argument;
            text.remove(urlPrefix);
            argument = (prefixed ? urlPrefix : QString()) + maskedUrlText(text, queryKeys);
            afterUrlOption = false;
            continue;
        }
        if (!argument.startsWith(QLatin1Char('-')) && hasAnyQueryItem(QUrl(argument, QUrl::TolerantMode), queryKeys))
            argument = maskedUrlText(argument, queryKeys);
        afterUrlOption = argument == urlOption;
    }
    return out;
}

QString maskHost(const QString& host)
{
    QString masked = host;
    for (qsizetype i = host.size() / 2; i < host.size(); ++i)
        masked[i] = QLatin1Char('*');
    return masked;
}

QString keyName(int key)
{
    auto modifierName = [](Qt::KeyboardModifier modifier) {
        QString name = QKeySequence(int(modifier)).toString(QKeySequence::PortableText);
        if (name.endsWith(QLatin1Char('+')))
            name.chop(1);
        return name;
    };
    switch (key) {
    case Qt::Key_Shift:
        return modifierName(Qt::ShiftModifier);
    case Qt::Key_Control:
        return modifierName(Qt::ControlModifier);
    case Qt::Key_Meta:
        return modifierName(Qt::MetaModifier);
    case Qt::Key_Alt:
        return modifierName(Qt::AltModifier);
    case Qt::Key_F32:
        return QStringLiteral("FN");
    case Qt::Key_AltGr:
        return QStringLiteral("AltGr");
    case Qt::Key_Dead_Grave:
        return QStringLiteral("`");
    case Qt::Key_Dead_Acute:
        return QStringLiteral("\u00B4");
    case Qt::Key_Dead_Circumflex:
        return QStringLiteral("^");
    case Qt::Key_Dead_Tilde:
        return QStringLiteral("~");
    case Qt::Key_Dead_Macron:
        return QStringLiteral("\u00AF");
    case Qt::Key_Dead_Breve:
        return QStringLiteral("\u02D8");
    case Qt::Key_Dead_Abovedot:
        return QStringLiteral("\u02D9");
    case Qt::Key_Dead_Diaeresis:
        return QStringLiteral("\u00A8");
    case Qt::Key_Dead_Abovering:
        return QStringLiteral("\u02DA");
    case Qt::Key_Dead_Doubleacute:
        return QStringLiteral("\u02DD");
    case Qt::Key_Dead_Caron:
        return QStringLiteral("\u02C7");
    case Qt::Key_Dead_Cedilla:
        return QStringLiteral("\u00B8");
    case Qt::Key_Dead_Ogonek:
        return QStringLiteral("\u02DB");
    case Qt::Key_Dead_Iota:
        return QStringLiteral("Iota");
    case Qt::Key_Dead_Voiced_Sound:
        return QStringLiteral("Voiced Sound");
    case Qt::Key_Dead_Semivoiced_Sound:
        return QStringLiteral("Semivoiced Sound");
    case Qt::Key_Dead_Belowdot:
        return QStringLiteral("Belowdot");
    case Qt::Key_Dead_Hook:
        return QStringLiteral("Hook");
    case Qt::Key_Dead_Horn:
        return QStringLiteral("Horn");
    default:
        return QKeySequence(key).toString(QKeySequence::PortableText);
    }
}

} // namespace utils
