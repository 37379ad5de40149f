// Small shared functions of the base library.
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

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

// Replaces the path component after "Users\", "Users/" and "home/" with "...".
QString scrubUserName(const QString& text);
// The URL with the value of every query item named in |queryKeys| replaced by
// "..."; the masked items move to the end of the query.
QUrl sanitizeUrl(const QUrl& url, const QStringList& queryKeys);
// A command line fit for the log: user names scrubbed from paths, token
// values, user names and passwords replaced by "...", and the sensitive query
// items of launch URLs masked with sanitizeUrl().
QStringList maskSensitiveArguments(const QStringList& arguments, const QStringList& queryKeys);
// Keeps the first half of the host's characters and replaces the rest with
// asterisks; the length is unchanged.
QString maskHost(const QString& host);

// The display name of a key code (a Qt::Key value): modifiers by their
// modifier name, Qt::Key_F32 as "FN" (the function key), dead keys as their
// accent, every other key in the portable key-sequence text.
QString keyName(int key);

} // namespace utils
