// Small shared functions of the base library.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class QDateTime;
class QLocale;
class QObject;
class QRect;
class QScreen;

namespace flog {
class logger;
}

namespace utils {

// ---- data root and its folders (paths only; nothing is created) ----

// The per-user data root: the generic data location joined with the
// application name (~/.local/share/corvane).
QString dataRoot();
// The data root when |relativePath| is empty, else the root joined with it.
QString dataPath(const QString& relativePath = QString());
QString filePath(const QString& directory, const QString& fileName);
QString settingsDir();
QString screenshotsDir();
QString recordDir();

// A file name without a folder: no path separator, not "." or "..", not empty.
bool isPlainFileName(const QString& name);

enum class FolderCheck {
    Ready, // the folder exists, is the user's own and only the user may enter it
    Refused, // a symbolic link, not a folder, or owned by another user: nothing goes there
    Failed, // it could not be created or narrowed
};
// Makes |path| a folder only its owner may enter: created with mode 0700 when
// missing (its parents as usual), narrowed to 0700 when it is the user's own
// with wider modes. |reason| tells why when the answer is not Ready.
FolderCheck preparePrivateFolder(const QString& path, QString* reason = nullptr);
// Narrows the modes of the file at |path| (not through a symbolic link) to 0600.
bool makeFilePrivate(const QString& path);

// ---- launch, trace and request ids; masking before logging ----

// The id of this run of the process: 20 characters, made before main() runs.
std::string launchId();
// The trace id of this process: 16 characters, made on first use.
std::string traceId();
// The launch id followed by a per-process counter of at least six digits,
// starting at 000000.
std::string nextRequestId();
// |length| characters drawn from the launch-id alphabet.
std::string randomString(int length);
// |length| characters drawn from the trace-id alphabet.
std::string randomHexString(int length);
// A trace-context header value for one backend call: version 00, a 32-digit
// trace id whose first 16 digits are the process's trace id, a new 16-digit
// parent id, flags 00 ("00-<32 hex>-<16 hex>-00", 55 characters).
std::string traceParent();

namespace detail {
    // |length| characters of |alphabet|, each index drawn from |next| without
    // bias: draws at or above the largest multiple of the alphabet size are
    // discarded and drawn again.
    std::string randomFromAlphabet(std::string_view alphabet, int length, const std::function<std::uint32_t()>& next);
} // namespace detail

// Replaces the path component after "Users\", "Users/" and the "/home/" that
// starts an absolute path with "...".
QString scrubUserName(const QString& text);
// The URL with its user information, its fragment, every path segment that
// holds a bearer value (a long hexadecimal or base64 run) and the value of
// every query item named in |queryKeys| (in any letter case) or whose key
// names a credential by its shape replaced by "...": a key that holds token,
// secret, password, passwd, signature, sig, key, credential, auth,
// authorization, jwt, session or policy in any letter case, "-", "_" and "."
// ignored, where the key or one of its words ends (perhaps after "s" or
// "id"): "client_secret", "accessToken", "Key-Pair-Id", "apikey",
// "JSESSIONID"; "keyboard" and "author" stay.
// Items after ";" count as after "&"; the masked items move to the end of the
// query.
QUrl sanitizeUrl(const QUrl& url, const QStringList& queryKeys);
// A command line fit for the log: user names scrubbed from paths, token
// values, user names and passwords replaced by "...", and launch URLs (and
// every other argument with a URL's user information, fragment or sensitive
// query item) masked with sanitizeUrl().
QStringList maskSensitiveArguments(const QStringList& arguments, const QStringList& queryKeys);
// Keeps the first half of the host's characters and replaces the rest with
// asterisks; the length is unchanged.
QString maskHost(const QString& host);

// The display name of a key code (a Qt::Key value): modifiers by their
// modifier name, Qt::Key_F32 as "FN" (the function key), dead keys as their
// accent, every other key in the portable key-sequence text.
QString keyName(int key);

// ---- log file of the launch ----

// Whether |fileName| has the form of the client's own log files,
// "<prefix>-<yyyyMMdd-HHmm>-<launch id>.log".
bool isOwnLogFileName(const QString& fileName);
// "<yyyyMMdd-HHmm>-<launch id>" with |dateTime| in local time.
QString logFileStem(const QDateTime& dateTime);
// The log file of this launch in the log folder: "<prefix>-<stem>.log", the prefix
// being the Qt application name when |prefix| is empty; the time is taken now.
QString logFilePath(const QString& prefix = QString());

// ---- environment ----

// True for "true" and "on" in any letter case and for "1"; false for anything else.
bool parseBool(const QString& text);
// The variable read through parseBool; an unset variable is false.
bool envFlag(const char* name);
// The variable's value, empty when it is not set.
QString envValue(const char* name);
// NO_COLOR set to a true value: no colour; else CLICOLOR_FORCE set to a true value: colour; else no decision.
std::optional<bool> colorOverrideFromEnvironment();
bool setEnvironmentVariable(const QString& name, const QString& value);

// ---- operating system and platform ----

QString osName();
bool osNameMatches(const QString& a, const QString& b);
// Product name and product version of the running system.
std::pair<QString, QString> osInfo();
// Whether |version| ("major.minor.micro", missing or non-numeric parts count as 0) is at least the triple.
bool isVersionAtLeast(const QString& version, int major, int minor, int micro);
// The same for the running system's product version.
bool isOsVersionAtLeast(int major, int minor, int micro);
bool hasGuiApplication();
QString applicationName();
// The nearest parent of |startDirectory| (the start itself excluded) whose name ends in ".app", or empty.
QString appBundlePath(const QString& startDirectory);
QString systemLanguage();
QString languageTag(const QLocale& locale);
QString timeZoneName();
void copyToClipboard(const QString& text);
QString qrcUrlToResourcePath(const QString& text);

class DisplaySessionInfo {
public:
    // Kind of a display on which captured frames must not carry the mouse cursor.
    static constexpr std::int32_t Restricted = 1;
    // Kind of an ordinary desktop session.
    static constexpr std::int32_t Desktop = 3;

    DisplaySessionInfo(std::int32_t index, std::int32_t type)
        : m_index(index)
        , m_type(type)
    {
    }
    std::int32_t index() const { return m_index; }
    std::int32_t type() const { return m_type; }
    bool isRestricted() const { return m_type == Restricted; }

private:
    std::int32_t m_index;
    std::int32_t m_type;
};
const DisplaySessionInfo& displaySessionInfo();

// ---- text, names and search ----

QString sanitizeFileName(const QString& name);
// Every space-separated word of |filter| starts a word of |text| (ignoring case); an empty filter matches nothing.
bool matchesSearchWords(const QString& text, const QString& filter);
int localeAwareCompare(const QString& a, const QString& b);
QStringList argumentsToStringList(int argc, char** argv);
// |list| without the entries that begin with any of |prefixes|.
QStringList removeStrings(const QStringList& list, const QStringList& prefixes);
QString currentTimeString();
bool isUrl(const QString& text);
bool isEmailAddress(const QString& text);

// ---- threads, numbers and geometry ----

// Moves |object| to a new thread named |name|; the thread quits when the object is
// destroyed and deletes itself once stopped. Call from the object's current thread.
void moveToNewThread(QObject* object, const QString& name, QThread::Priority priority = QThread::InheritPriority);
// Stops every thread moveToNewThread made that still runs and waits for each to
// end (up to |timeout| per thread). Runs by itself when the application object
// goes, so no such thread still posts to the main thread while it is torn down.
void finishMovedThreads(std::chrono::milliseconds timeout = std::chrono::seconds(5));
// Lets go of |object|, which lives in another thread: first cuts every connection
// between it and each of |peers| (objects of the calling thread that may go while
// the object's own thread destroys it; a destructor touches the other end of each
// connection), then has its own thread delete it. QObject::deleteLater called from
// another thread writes the object's flags while its thread may be reading them.
void deleteInItsThread(QObject* object, std::initializer_list<const QObject*> peers);
// A random value in [low, high); low when high <= low.
std::int64_t randomInRange(std::int64_t low, std::int64_t high);
bool isSameNonNull(const QObject* a, const QObject* b);
int roundDownToEven(int value);
QSize roundDownToEven(const QSize& size);
QScreen* screenWithHighestDevicePixelRatio();
// The candidate overlapping |rect| most, else the nearest one; -1 when there are none.
int bestMatchingRect(const QRect& rect, const QRect* candidates, int count);
std::uint32_t toBigEndian32(std::uint32_t value);
std::uint32_t fromBigEndian32(std::uint32_t value);

} // namespace utils

// Creates the log folder (only its owner may enter it), adds the file output
// of this launch to |logger| and removes old log files; failures are reported
// through |logger|. A logs folder that is a symbolic link or another user's
// is refused: the launch then logs to its other outputs only.
void createAndAddFileOutputHook(flog::logger& logger, const QString& prefix = QString());
// Deletes the client's own log files (utils::isOwnLogFileName) of
// |logDirectory| last modified 90 or more calendar days (UTC) before |now|,
// oldest first; symbolic links and other files are left alone.
void cleanupOldLogFiles(const QString& logDirectory, const QDateTime& now);
void cleanupOldLogFiles(const QString& logDirectory);
