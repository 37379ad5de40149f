#include "utils.h"

#include "buildinfo.h"
#include "flog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QKeySequence>
#include <QLocale>
#include <QMutex>
#include <QPointer>
#include <QRandomGenerator>
#include <QRect>
#include <QRegularExpression>
#include <QScreen>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTime>
#include <QTimeZone>
#include <QUrlQuery>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
        && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

FolderCheck preparePrivateFolder(const QString& path, QString* reason)
{
    const auto answer = [reason](FolderCheck check, const QString& why) {
        if (reason)
            *reason = why;
        return check;
    };
    const QByteArray native = QFile::encodeName(path);
    struct stat link { };
    if (::lstat(native.constData(), &link) != 0) {
        if (errno != ENOENT && errno != ENOTDIR)
            return answer(FolderCheck::Failed, QString::fromLocal8Bit(std::strerror(errno)));
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return answer(FolderCheck::Failed, QStringLiteral("cannot create its parent folder"));
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST)
            return answer(FolderCheck::Failed, QString::fromLocal8Bit(std::strerror(errno)));
    } else if (S_ISLNK(link.st_mode)) {
        return answer(FolderCheck::Refused, QStringLiteral("symbolic link"));
    } else if (!S_ISDIR(link.st_mode)) {
        return answer(FolderCheck::Failed, QStringLiteral("not a folder"));
    }
    // Opened without following a link, so the checks below and the narrowing
    // apply to the folder itself even if the name was swapped meanwhile.
    const int fd = ::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            return answer(FolderCheck::Refused, QStringLiteral("symbolic link"));
        return answer(FolderCheck::Failed, QString::fromLocal8Bit(std::strerror(errno)));
    }
    struct stat status { };
    FolderCheck check = FolderCheck::Ready;
    QString why;
    if (::fstat(fd, &status) != 0) {
        check = FolderCheck::Failed;
        why = QString::fromLocal8Bit(std::strerror(errno));
    } else if (status.st_uid != ::geteuid()) {
        check = FolderCheck::Refused;
        why = QStringLiteral("owned by another user");
    } else if ((status.st_mode & 07777) != 0700 && ::fchmod(fd, 0700) != 0) {
        check = FolderCheck::Failed;
        why = QString::fromLocal8Bit(std::strerror(errno));
    }
    ::close(fd);
    return answer(check, why);
}

bool makeFilePrivate(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool done = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return done;
}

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

    std::atomic<std::uint32_t> requestCounter { 0 };

    // The words by which a key names a credential ("authorization" as a word
    // of its own: "auth" only begins it).
    constexpr std::array<std::u16string_view, 13> kCredentialWords = { u"token", u"secret", u"password", u"passwd",
        u"signature", u"sig", u"key", u"credential", u"auth", u"authorization", u"jwt", u"session", u"policy" };

    enum class CharacterClass { Lower, Upper, Digit, Other, Separator };

    CharacterClass classOf(QChar c)
    {
        if (c == u'-' || c == u'_' || c == u'.' || c == u' ')
            return CharacterClass::Separator;
        if (c >= u'a' && c <= u'z')
            return CharacterClass::Lower;
        if (c >= u'A' && c <= u'Z')
            return CharacterClass::Upper;
        if (c >= u'0' && c <= u'9')
            return CharacterClass::Digit;
        return CharacterClass::Other;
    }

    // Whether a key names a credential by its shape. The key is read in lower
    // case without its "-", "_", "." and blanks; a credential word in it counts
    // when the key ends there, or a word of the key does (a separator, a
    // lower-case letter followed by an upper-case one, a change between
    // letters and digits), also after an "s" or "id" ("apikey",
    // "accessToken", "Key-Pair-Id", "tokens", "JSESSIONID"). A key in which
    // the word only begins a longer one names none ("keyboard", "author",
    // "secretary", "signed").
    bool namesCredential(const QString& key)
    {
        QString text;
        std::vector<bool> wordStart;
        text.reserve(key.size());
        wordStart.reserve(std::size_t(key.size()) + 1);
        CharacterClass last = CharacterClass::Separator;
        bool separated = false;
        for (const QChar c : key) {
            const CharacterClass here = classOf(c);
            if (here == CharacterClass::Separator) {
                separated = true;
                continue;
            }
            const bool letters = here == CharacterClass::Lower || here == CharacterClass::Upper;
            const bool lastLetters = last == CharacterClass::Lower || last == CharacterClass::Upper;
            wordStart.push_back(separated || (last == CharacterClass::Lower && here == CharacterClass::Upper)
                || (last == CharacterClass::Digit && letters) || (lastLetters && here == CharacterClass::Digit));
            text.append(c.toLower());
            last = here;
            separated = false;
        }
        wordStart.push_back(true);
        const auto endsAWord = [&](qsizetype at) {
            if (wordStart[std::size_t(at)])
                return true;
            for (const QStringView suffix : { QStringView(u"s"), QStringView(u"id") }) {
                if (QStringView(text).mid(at).startsWith(suffix) && wordStart[std::size_t(at + suffix.size())])
                    return true;
            }
            return false;
        };
        for (const std::u16string_view word : kCredentialWords) {
            const QStringView credential(word.data(), qsizetype(word.size()));
            for (qsizetype at = text.indexOf(credential); at >= 0; at = text.indexOf(credential, at + 1)) {
                if (endsAWord(at + credential.size()))
                    return true;
            }
        }
        return false;
    }

    // A query key as the server reads it: percent-decoded; compared with the
    // sensitive keys regardless of letter case, and sensitive too when its
    // shape names a credential.
    bool isSensitiveKey(const QString& encodedKey, const QStringList& keys)
    {
        const QString key = QUrl::fromPercentEncoding(encodedKey.toUtf8());
        return namesCredential(key) || std::any_of(keys.cbegin(), keys.cend(), [&key](const QString& sensitive) {
            return key.compare(sensitive, Qt::CaseInsensitive) == 0;
        });
    }

    QString itemKey(const QString& item) { return item.section(QLatin1Char('='), 0, 0); }

    // The query text with the value of every item whose key is sensitive
    // replaced by "...": the other items keep their order and text, and for
    // each listed key that occurs, in list order, one masked item per spelling
    // of that key follows at the end, then one per spelling of every other key
    // whose shape names a credential, in the order they occur. Items are
    // separated by "&" or ";" alike; the result joins them with "&". Null when
    // nothing is masked.
    QString maskedQueryText(const QString& query, const QStringList& keys)
    {
        static const QRegularExpression separators(QStringLiteral("[&;]"));
        const QStringList items = query.split(separators);
        QStringList kept;
        QStringList masked;
        for (const QString& item : items) {
            if (!isSensitiveKey(itemKey(item), keys))
                kept.append(item);
        }
        if (kept.size() == items.size())
            return QString();
        const auto listed = [&keys](const QString& decoded) {
            return std::any_of(keys.cbegin(), keys.cend(),
                [&decoded](const QString& key) { return decoded.compare(key, Qt::CaseInsensitive) == 0; });
        };
        for (const QString& key : keys) {
            for (const QString& item : items) {
                const QString spelling = itemKey(item);
                const QString decoded = QUrl::fromPercentEncoding(spelling.toUtf8());
                const QString entry = spelling + QLatin1Char('=') + maskText();
                if (decoded.compare(key, Qt::CaseInsensitive) == 0 && !masked.contains(entry))
                    masked.append(entry);
            }
        }
        for (const QString& item : items) {
            const QString spelling = itemKey(item);
            const QString decoded = QUrl::fromPercentEncoding(spelling.toUtf8());
            const QString entry = spelling + QLatin1Char('=') + maskText();
            if (!listed(decoded) && namesCredential(decoded) && !masked.contains(entry))
                masked.append(entry);
        }
        return (kept + masked).join(QLatin1Char('&'));
    }

    // Whether a path segment holds a bearer value: a run of at least 32
    // hexadecimal digits, or of at least 24 characters of the base64 alphabets
    // with upper- and lower-case letters and digits that change their kind in
    // at least two in five neighbouring pairs (as random text does, about two
    // in three, and words and numbers do not).
    bool looksLikeBearerValue(const QString& segment)
    {
        const auto isHex
            = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); };
        const auto isBase64 = [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'+'
                || c == u'/' || c == u'-' || c == u'_' || c == u'=';
        };
        qsizetype hexRun = 0;
        for (const QChar c : segment) {
            hexRun = isHex(c) ? hexRun + 1 : 0;
            if (hexRun >= 32)
                return true;
        }
        for (qsizetype start = 0; start < segment.size();) {
            qsizetype end = start;
            while (end < segment.size() && isBase64(segment.at(end)))
                ++end;
            if (end - start >= 24) {
                bool lower = false;
                bool upper = false;
                bool digit = false;
                qsizetype changes = 0;
                for (qsizetype i = start; i < end; ++i) {
                    const CharacterClass here = classOf(segment.at(i));
                    lower = lower || here == CharacterClass::Lower;
                    upper = upper || here == CharacterClass::Upper;
                    digit = digit || here == CharacterClass::Digit;
                    if (i > start && here != classOf(segment.at(i - 1)))
                        ++changes;
                }
                if (lower && upper && digit && 5 * changes >= 2 * (end - start - 1))
                    return true;
            }
            start = end + 1;
        }
        return false;
    }

    // The path with every segment that holds a bearer value replaced by
    // "..."; null when none does.
    QString maskedPathText(const QString& path)
    {
        QStringList segments = path.split(QLatin1Char('/'));
        bool masked = false;
        for (QString& segment : segments) {
            if (looksLikeBearerValue(QUrl::fromPercentEncoding(segment.toUtf8()))) {
                segment = maskText();
                masked = true;
            }
        }
        return masked ? segments.join(QLatin1Char('/')) : QString();
    }

    // What a URL carries that sanitizeUrl() masks: user information, a
    // fragment (of a URL with a scheme: a file name may hold a "#"), or a
    // sensitive query item.
    bool hasSensitivePart(const QUrl& url, const QStringList& keys)
    {
        if (!url.userInfo().isEmpty())
            return true;
        if (!url.scheme().isEmpty() && !url.fragment().isEmpty())
            return true;
        if (!url.scheme().isEmpty() && !maskedPathText(url.path(QUrl::FullyEncoded)).isNull())
            return true;
        return url.hasQuery() && !maskedQueryText(url.query(QUrl::FullyEncoded), keys).isNull();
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
        const std::uint64_t range = std::uint64_t { 1 } << 32;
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

namespace {

    const std::string& traceIdRef()
    {
        static const std::string id = randomFromGlobal(kTraceIdAlphabet, 16);
        return id;
    }

    // A random source of the calling thread (xoshiro256**), seeded once from
    // the system's: trace ids need no secret, only ids that do not repeat.
    class thread_random {
    public:
        thread_random()
        {
            do {
                for (std::uint64_t& word : m_state)
                    word = QRandomGenerator::system()->generate64();
            } while ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0);
        }

        std::uint64_t next()
        {
            const std::uint64_t result = rotate(m_state[1] * 5, 7) * 9;
            const std::uint64_t t = m_state[1] << 17;
            m_state[2] ^= m_state[0];
            m_state[3] ^= m_state[1];
            m_state[1] ^= m_state[2];
            m_state[0] ^= m_state[3];
            m_state[2] ^= t;
            m_state[3] = rotate(m_state[3], 45);
            return result;
        }

    private:
        static std::uint64_t rotate(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
        std::uint64_t m_state[4];
    };

    // Writes 16 characters of the trace-id alphabet, uniformly drawn: one draw
    // below the largest multiple of 15^16 that fits 64 bits gives all 16.
    void putTraceDigits(char* out)
    {
        static_assert(kTraceIdAlphabet.size() == 15);
        constexpr std::uint64_t kSixteenDigits = 6568408355712890625ull; // 15^16
        constexpr std::uint64_t kLimit = kSixteenDigits * (~std::uint64_t { 0 } / kSixteenDigits);
        static thread_local thread_random random;
        std::uint64_t value;
        do {
            value = random.next();
        } while (value >= kLimit);
        for (int i = 0; i < 16; ++i) {
            out[i] = kTraceIdAlphabet[value % 15];
            value /= 15;
        }
    }

} // namespace

std::string traceId() { return traceIdRef(); }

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
    // "00-" trace id (16) own part (16) "-" parent id (16) "-00"
    char header[55];
    std::memcpy(header, "00-", 3);
    std::memcpy(header + 3, traceIdRef().data(), 16);
    putTraceDigits(header + 19);
    header[35] = '-';
    // An all-zero parent id is not a valid header; draw again in that case.
    do {
        putTraceDigits(header + 36);
    } while (std::all_of(header + 36, header + 52, [](char c) { return c == '0'; }));
    std::memcpy(header + 52, "-00", 3);
    return std::string(header, sizeof header);
}

QString scrubUserName(const QString& text)
{
    static const QRegularExpression windowsUsers(QStringLiteral(R"(Users\\[^\\]*)"));
    static const QRegularExpression users(QStringLiteral("Users/[^/]*"));
    // "home" as the first folder of an absolute path ("/home/jane", "=/home/jane",
    // "file:///home/jane"), not a folder of that name deeper in a path.
    static const QRegularExpression home(QStringLiteral(R"((?<![^\s=:"'(\[,;/])/home/[^/]*)"));

    QString out = text;
    out.replace(windowsUsers, QStringLiteral(R"(Users\...)"));
    out.replace(users, QStringLiteral("Users/..."));
    out.replace(home, QStringLiteral("/home/..."));

    // The user's own home wherever it lies ("/srv/users/jane"): its last
    // component is the user's name. A home directly under the root is not.
    const QString ownHome = QDir::cleanPath(QDir::homePath());
    const qsizetype slash = ownHome.lastIndexOf(QLatin1Char('/'));
    if (slash > 0 && slash + 1 < ownHome.size() && out.contains(ownHome)) {
        const QRegularExpression ownHomePath(
            QStringLiteral(R"((?<![^\s=:"'(\[,;/])%1(?![^/\s"',;)\]]))").arg(QRegularExpression::escape(ownHome)));
        out.replace(ownHomePath, ownHome.left(slash + 1) + QStringLiteral("..."));
    }
    return out;
}

QUrl sanitizeUrl(const QUrl& url, const QStringList& queryKeys)
{
    QUrl masked = url;
    // User information (a name may be a stream's or an account's, a password
    // is a secret) never reaches a log.
    if (!masked.userInfo().isEmpty())
        masked.setUserInfo(maskText());
    // A path segment may carry a bearer value (a signed link, a stream key).
    const QString path = maskedPathText(masked.path(QUrl::FullyEncoded));
    if (!path.isNull())
        masked.setPath(path, QUrl::StrictMode);
    if (masked.hasQuery()) {
        const QString query = maskedQueryText(masked.query(QUrl::FullyEncoded), queryKeys);
        if (!query.isNull())
            masked.setQuery(query, QUrl::StrictMode);
    }
    // A fragment is the client's own part of a URL (a route, a key, a token
    // written as a query): none of it reaches a log.
    if (!masked.fragment().isEmpty())
        masked.setFragment(maskText());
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
        const qsizetype at = argument.indexOf(tokenWord, 0, Qt::CaseInsensitive);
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
        if (!argument.startsWith(QLatin1Char('-')) && hasSensitivePart(QUrl(argument, QUrl::TolerantMode), queryKeys))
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

// ---- log file of the launch ----

namespace {
    QString logDir() { return dataPath(QStringLiteral("logs")); }
} // namespace

bool isOwnLogFileName(const QString& fileName)
{
    static const QRegularExpression form(QStringLiteral(R"(^.+-\d{8}-\d{4}-[a-z0-79]{20}\.log$)"));
    return form.match(fileName).hasMatch();
}

QString logFileStem(const QDateTime& dateTime)
{
    return QStringLiteral("%1-%2").arg(
        dateTime.toLocalTime().toString(QStringLiteral("yyyyMMdd-HHmm")), QString::fromStdString(launchId()));
}

QString logFilePath(const QString& prefix)
{
    const QString name = prefix.isEmpty() ? QCoreApplication::applicationName() : prefix;
    return filePath(logDir(), name + QLatin1Char('-') + logFileStem(QDateTime::currentDateTime()) + ".log");
}

// ---- environment ----

bool parseBool(const QString& text)
{
    return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1")
        || text.compare(QLatin1String("on"), Qt::CaseInsensitive) == 0;
}

bool envFlag(const char* name)
{
    return parseBool(qEnvironmentVariableIsSet(name) ? qEnvironmentVariable(name) : QStringLiteral("0"));
}

QString envValue(const char* name) { return qEnvironmentVariable(name); }

std::optional<bool> colorOverrideFromEnvironment()
{
    if (envFlag("NO_COLOR"))
        return false;
    if (envFlag("CLICOLOR_FORCE"))
        return true;
    return std::nullopt;
}

bool setEnvironmentVariable(const QString& name, const QString& value)
{
    return qputenv(name.toUtf8().constData(), value.toUtf8());
}

// ---- operating system and platform ----

QString osName() { return QStringLiteral("linux"); }

bool osNameMatches(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    const auto isWindows = [](const QString& n) { return n == QLatin1String("win") || n == QLatin1String("windows"); };
    const auto isMac = [](const QString& n) { return n == QLatin1String("mac") || n == QLatin1String("osx"); };
    return (isWindows(a) && isWindows(b)) || (isMac(a) && isMac(b));
}

std::pair<QString, QString> osInfo() { return { QSysInfo::prettyProductName(), QSysInfo::productVersion() }; }

namespace {
    std::array<int, 3> versionTriple(const QString& version)
    {
        std::array<int, 3> triple { 0, 0, 0 };
        const QStringList parts = version.split(QLatin1Char('.'));
        for (int i = 0; i < 3 && i < parts.size(); ++i) {
            bool ok = false;
            const int value = parts[i].toInt(&ok, 10);
            triple[i] = ok ? value : 0;
        }
        return triple;
    }
} // namespace

bool isVersionAtLeast(const QString& version, int major, int minor, int micro)
{
    return versionTriple(version) >= std::array<int, 3> { major, minor, micro };
}

bool isOsVersionAtLeast(int major, int minor, int micro)
{
    static const QString version = osInfo().second;
    return isVersionAtLeast(version, major, minor, micro);
}

bool hasGuiApplication() { return !QGuiApplication::platformName().isEmpty(); }

QString applicationName() { return buildinfo::applicationName(); }

QString appBundlePath(const QString& startDirectory)
{
    QDir dir(QFileInfo(startDirectory).absoluteFilePath());
    while (dir.cdUp()) {
        if (dir.dirName().endsWith(QLatin1String(".app")))
            return dir.absolutePath();
        if (dir.isRoot())
            break;
    }
    return QString();
}

QString systemLanguage()
{
    static const QHash<QLocale::Language, QString> codes { { QLocale::German, QStringLiteral("de") } };
    return codes.value(QLocale::system().language(), QStringLiteral("en"));
}

QString languageTag(const QLocale& locale)
{
    const QStringList languages = locale.uiLanguages();
    for (const QString& tag : languages) {
        if (tag.contains(QLatin1Char('-')) && tag.split(QLatin1Char('-')).size() < 3)
            return tag;
    }
    return QString();
}

QString timeZoneName()
{
    return QTimeZone::systemTimeZone().displayName(QDateTime::currentDateTime(), QTimeZone::OffsetName, QLocale::c());
}

void copyToClipboard(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text, QClipboard::Clipboard);
}

QString qrcUrlToResourcePath(const QString& text)
{
    QString out = text;
    return out.replace(QLatin1String("qrc:/"), QLatin1String(":/"), Qt::CaseInsensitive);
}

const DisplaySessionInfo& displaySessionInfo()
{
    // Captures of X11 displays, regions and windows leave the cursor out, so it is always painted in.
    static const DisplaySessionInfo info(0, DisplaySessionInfo::Desktop);
    return info;
}

// ---- text, names and search ----

QString sanitizeFileName(const QString& name)
{
    // Controls (C0, DEL, C1) and the characters no file system takes become
    // "_"; bidirectional controls, zero-width and other invisible format
    // characters and the line and paragraph separators are left out, so that
    // a name shows what it is ("\u202Etxt.exe" does not pass for "exe.txt").
    QString out;
    out.reserve(name.size());
    for (const char32_t u : name.toUcs4()) {
        if (u < 32 || (u >= 0x7f && u <= 0x9f) || (u < 0x80 && QStringView(u"/\\<>:\"|?*").contains(QChar(u)))) {
            out += QLatin1Char('_');
            continue;
        }
        const QChar::Category category = QChar::category(u);
        if (category == QChar::Other_Format || category == QChar::Separator_Line
            || category == QChar::Separator_Paragraph || (u >= 0x202a && u <= 0x202e) || (u >= 0x2066 && u <= 0x2069))
            continue;
        out += QString::fromUcs4(&u, 1);
    }
    out = out.trimmed();
    while (out.endsWith(QLatin1Char('.')))
        out.chop(1);
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|COM[1-9]|LPT[1-9])$"), QRegularExpression::CaseInsensitiveOption);
    if (reserved.match(out).hasMatch())
        out.prepend(QLatin1Char('_'));
    if (out.isEmpty())
        out = QStringLiteral("_");
    return out;
}

bool matchesSearchWords(const QString& text, const QString& filter)
{
    const QStringList words = filter.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    const auto startsWord = [&text](qsizetype index) {
        if (index == 0)
            return true;
        const QChar before = text.at(index - 1);
        return before.isSpace() || before.isPunct();
    };
    for (const QString& word : words) {
        bool found = false;
        for (qsizetype i = text.indexOf(word, 0, Qt::CaseInsensitive); i >= 0 && !found;
             i = text.indexOf(word, i + 1, Qt::CaseInsensitive)) {
            found = startsWord(i);
        }
        if (!found)
            return false;
    }
    return true;
}

int localeAwareCompare(const QString& a, const QString& b) { return QString::localeAwareCompare(a, b); }

QStringList argumentsToStringList(int argc, char** argv)
{
    QStringList list;
    list.reserve(argc);
    for (int i = 0; i < argc; ++i)
        list << (argv[i] ? QString::fromUtf8(argv[i]) : QString());
    return list;
}

QStringList removeStrings(const QStringList& list, const QStringList& prefixes)
{
    QStringList out;
    for (const QString& entry : list) {
        const bool drop = std::any_of(
            prefixes.cbegin(), prefixes.cend(), [&entry](const QString& prefix) { return entry.startsWith(prefix); });
        if (!drop)
            out << entry;
    }
    return out;
}

QString currentTimeString() { return QTime::currentTime().toString(QStringLiteral("mm:ss:zzz")); }

bool isUrl(const QString& text)
{
    static const QRegularExpression expression(QStringLiteral(
        R"(^(?:(?:[A-Za-z]{3,}:(?:\/\/)?)(?:[\-;:&=\+\$,\w]+@)?[A-Za-z0-9\.\-]+|(?:www\.)[A-Za-z0-9\.\-]+)(?::\d*)?(?:\S*)$)"));
    return expression.match(text).hasMatch();
}

bool isEmailAddress(const QString& text)
{
    static const QRegularExpression expression(
        QStringLiteral(R"(^[\w\-\+\|\^~{}!#_%&][\.[\w\-\+\|^~{}!#_%&]++\]*+@[A-Za-z0-9\-]++\.[A-Za-z0-9\-]++$)"));
    return expression.match(text).hasMatch();
}

// ---- threads, numbers and geometry ----

namespace {

    // The threads moveToNewThread made, for finishMovedThreads.
    struct MovedThreads {
        QMutex mutex;
        std::vector<QPointer<QThread>> threads;
    };

    MovedThreads& movedThreads()
    {
        static MovedThreads moved;
        return moved;
    }

    void rememberMovedThread(QThread* thread)
    {
        static std::once_flag routineAdded;
        std::call_once(routineAdded, [] { qAddPostRoutine([] { finishMovedThreads(); }); });
        auto& moved = movedThreads();
        QMutexLocker lock(&moved.mutex);
        std::erase_if(moved.threads, [](const QPointer<QThread>& known) { return known.isNull(); });
        moved.threads.emplace_back(thread);
    }

} // namespace

void finishMovedThreads(std::chrono::milliseconds timeout)
{
    std::vector<QPointer<QThread>> threads;
    {
        auto& moved = movedThreads();
        QMutexLocker lock(&moved.mutex);
        threads.swap(moved.threads);
    }
    for (const auto& thread : threads) {
        if (!thread)
            continue;
        thread->quit();
        if (!thread->wait(QDeadlineTimer(timeout)))
            FLOG_WARNING << "thread did not stop in time" << flog::makeField("thread", thread->objectName());
    }
}

void moveToNewThread(QObject* object, const QString& name, QThread::Priority priority)
{
    auto* thread = new QThread();
    rememberMovedThread(thread);
    thread->setObjectName(name);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    QObject::connect(thread, &QObject::destroyed, [name](QObject* self) {
        FLOG_DEBUG << name + QStringLiteral(" destroyed")
                   << flog::makeField("threadPtr", static_cast<const void*>(self));
    });
    QObject::connect(object, &QObject::destroyed, thread, &QThread::quit);
    object->moveToThread(thread);
    thread->start(priority);
}

void deleteInItsThread(QObject* object, std::initializer_list<const QObject*> peers)
{
    if (!object)
        return;
    for (const QObject* peer : peers) {
        if (!peer)
            continue;
        QObject::disconnect(object, nullptr, peer, nullptr);
        QObject::disconnect(peer, nullptr, object, nullptr);
    }
    QMetaObject::invokeMethod(object, &QObject::deleteLater, Qt::QueuedConnection);
}

std::int64_t randomInRange(std::int64_t low, std::int64_t high)
{
    if (high <= low)
        return low;
    // The whole span, up to 2^64 - 1, scaled from one 64-bit draw.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low);
    const unsigned __int128 scaled = static_cast<unsigned __int128>(QRandomGenerator::global()->generate64()) * span;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(low) + static_cast<std::uint64_t>(scaled >> 64));
}

bool isSameNonNull(const QObject* a, const QObject* b) { return a && a == b; }

int roundDownToEven(int value) { return value & ~1; }

QSize roundDownToEven(const QSize& size)
{
    return QSize(roundDownToEven(size.width()), roundDownToEven(size.height()));
}

QScreen* screenWithHighestDevicePixelRatio()
{
    QScreen* best = nullptr;
    const auto screens = QGuiApplication::screens();
    for (QScreen* screen : screens) {
        if (!best || screen->devicePixelRatio() > best->devicePixelRatio())
            best = screen;
    }
    return best;
}

int bestMatchingRect(const QRect& rect, const QRect* candidates, int count)
{
    int overlapping = -1;
    qint64 bestArea = 0;
    int nearest = -1;
    qint64 nearestDistance = std::numeric_limits<qint64>::max();
    for (int i = 0; i < count; ++i) {
        const QRect& c = candidates[i];
        const QRect intersection = rect.intersected(c);
        if (!intersection.isEmpty()) {
            const qint64 area = qint64(intersection.width()) * intersection.height();
            if (area > bestArea) {
                bestArea = area;
                overlapping = i;
            }
        } else if (overlapping < 0) {
            const qint64 gapX = qint64(rect.left()) - c.right();
            const qint64 dx = gapX >= 0 ? gapX : std::max<qint64>(0, qint64(c.left()) - rect.right());
            const qint64 gapY = qint64(rect.top()) - c.bottom();
            const qint64 dy = gapY >= 0 ? gapY : std::max<qint64>(0, qint64(c.top()) - rect.bottom());
            const qint64 distance = dx * dx + dy * dy;
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = i;
            }
        }
    }
    return overlapping >= 0 ? overlapping : nearest;
}

std::uint32_t toBigEndian32(std::uint32_t value) { return qToBigEndian(value); }
std::uint32_t fromBigEndian32(std::uint32_t value) { return qFromBigEndian(value); }

} // namespace utils

// ---- log output of the launch ----

void createAndAddFileOutputHook(flog::logger& logger, const QString& prefix)
{
    const QString path = utils::logFilePath(prefix);
    const QString directory = QFileInfo(path).absolutePath();
    QString reason;
    switch (utils::preparePrivateFolder(directory, &reason)) {
    case utils::FolderCheck::Ready:
        break;
    case utils::FolderCheck::Refused:
        flog::record::warning(logger, __FILE__, __LINE__, __func__)
            << "refused logs directory" << flog::makeField("directory", utils::scrubUserName(directory))
            << flog::makeField("reason", reason);
        return;
    case utils::FolderCheck::Failed:
        flog::record::error(logger, __FILE__, __LINE__, __func__)
            << "Failed to create logs directory" << flog::makeField("directory", utils::scrubUserName(directory))
            << flog::makeField("reason", reason);
        return;
    }
    try {
        logger.addHook(std::make_unique<flog::file_hook>(path.toUtf8().toStdString()));
    } catch (...) {
        flog::record::error(logger, __FILE__, __LINE__, __func__)
            << "Failed to add FileOutputHook" << flog::makeField("filepath", utils::scrubUserName(path));
    }
    cleanupOldLogFiles(directory);
}

void cleanupOldLogFiles(const QString& logDirectory, const QDateTime& now)
{
    const QDateTime nowUtc = now.toUTC();
    const QFileInfoList files
        = QDir(logDirectory)
              .entryInfoList({ QStringLiteral("*.log") }, QDir::Files | QDir::NoSymLinks | QDir::NoDotAndDotDot,
                  QDir::Time | QDir::Reversed);
    for (const QFileInfo& file : files) {
        if (!utils::isOwnLogFileName(file.fileName()))
            continue;
        const QDateTime lastModified = file.lastModified().toUTC();
        if (lastModified.daysTo(nowUtc) < 90)
            break;
        FLOG_DEBUG << "removing old log file" << flog::makeField("file", file.fileName())
                   << flog::makeField("lastModified", lastModified);
        if (!QFile::remove(file.absoluteFilePath()))
            FLOG_WARNING << "unable to delete old log file" << flog::makeField("file", file.fileName());
    }
}

void cleanupOldLogFiles(const QString& logDirectory)
{
    cleanupOldLogFiles(logDirectory, QDateTime::currentDateTimeUtc());
}
