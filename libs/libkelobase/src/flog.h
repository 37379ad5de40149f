// Structured logger of the client.
//
// A log statement builds one flog::record (level, source location, message and
// ordered key=value fields); when the statement ends the record is delivered to
// its target, normally flog::globalLogger, which hands it to each output.
//
//   FLOG_INFO << "launched application" << flog::makeField("name", name);
//   throw FLOG_EXCEPTION("failed to open") << flog::makeField("path", path);
//
// A statement of the FLOG_ macros whose level the global logger does not
// write evaluates nothing after the macro: its message and fields are neither
// computed nor built, so an expensive field costs nothing while its level is
// filtered out. (Records made with flog::record::debug() and the like are
// always built.)
#pragma once

#include <QDebug>
#include <QList>
#include <QMetaEnum>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

class QByteArray;
class QDate;
class QDateTime;
class QHostAddress;
class QLine;
class QLineF;
class QLocale;
class QNetworkProxy;
class QObject;
class QPoint;
class QPointF;
class QRect;
class QRectF;
class QSize;
class QSizeF;
class QSslError;
class QTime;
class QUrl;
class QVariant;

namespace flog {

using level = int;
constexpr level DEBU = 0;
constexpr level INFO = 1;
constexpr level WARN = 2;
constexpr level ERRO = 3;
constexpr level CRIT = 4;

std::string levelName(level lvl);
// Lower-cases |name| in place, then looks it up; unknown names give |defaultLevel|.
level levelFromName(std::string& name, level defaultLevel);

struct field {
    std::string key;
    std::string value;
    bool operator==(const field&) const = default;
};

// ---- value text -----------------------------------------------------------

void formatValue(std::ostream& os, bool v);
void formatValue(std::ostream& os, const char* v);
void formatValue(std::ostream& os, const std::string& v);
void formatValue(std::ostream& os, const QString& v);
void formatValue(std::ostream& os, const QByteArray& v);
void formatValue(std::ostream& os, const QStringList& v);
void formatValue(std::ostream& os, const QUrl& v);
void formatValue(std::ostream& os, const QObject* v);
void formatValue(std::ostream& os, const QSize& v);
void formatValue(std::ostream& os, const QSizeF& v);
void formatValue(std::ostream& os, const QPoint& v);
void formatValue(std::ostream& os, const QPointF& v);
void formatValue(std::ostream& os, const QRect& v);
void formatValue(std::ostream& os, const QRectF& v);
void formatValue(std::ostream& os, const QLine& v);
void formatValue(std::ostream& os, const QLineF& v);
void formatValue(std::ostream& os, const QLocale& v);
void formatValue(std::ostream& os, const QDate& v);
void formatValue(std::ostream& os, const QTime& v);
void formatValue(std::ostream& os, const QDateTime& v);
void formatValue(std::ostream& os, const QHostAddress& v);
void formatValue(std::ostream& os, const QSslError& v);
void formatValue(std::ostream& os, const QNetworkProxy& v);
void formatValue(std::ostream& os, const QVariant& v);
void formatValue(std::ostream& os, const std::exception& v);

namespace detail {
void formatEnum(std::ostream& os, const QMetaEnum& meta, long long value);

// Qt's debug text of an object, through the most derived debug operator that
// the pointer's static type has (items, for example, add their geometry).
template <class P>
void formatObject(std::ostream& os, P* object)
{
    if (!object) {
        os << "QObject(0x0)";
        return;
    }
    QString text;
    QDebug(&text).nospace().noquote() << object;
    formatValue(os, text);
}
} // namespace detail

template <class Rep, class Period>
void formatValue(std::ostream& os, const std::chrono::duration<Rep, Period>& v)
{
    os << std::chrono::duration_cast<std::chrono::milliseconds>(v).count() << " ms";
}

template <class T>
void formatValue(std::ostream& os, const QList<T>& list);

// Everything else: Qt-registered enumerations by key name, QObject pointers by
// their debug text, other pointers by address, the rest through operator<<.
template <class T>
void formatValue(std::ostream& os, const T& v)
{
    if constexpr (std::is_enum_v<T> && QtPrivate::IsQEnumHelper<T>::Value) {
        detail::formatEnum(os, QMetaEnum::fromType<T>(), static_cast<long long>(v));
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        formatValue(os, static_cast<const std::exception&>(v));
    } else if constexpr (std::is_array_v<T>) {
        formatValue(os, static_cast<const char*>(v));
    } else if constexpr (std::is_pointer_v<T>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_same_v<Pointee, char>) {
            formatValue(os, static_cast<const char*>(v));
        } else if constexpr (std::is_base_of_v<QObject, Pointee>) {
            detail::formatObject(os, v);
        } else {
            os << static_cast<const void*>(v);
        }
    } else {
        os << v;
    }
}

template <class T>
void formatValue(std::ostream& os, const QList<T>& list)
{
    os << '[';
    bool first = true;
    for (const auto& item : list) {
        if (!first)
            os << ',';
        first = false;
        formatValue(os, item);
    }
    os << ']';
}

// A fresh stream with booleans as "yes"/"no" and the classic number format.
std::ostringstream makeStream();

namespace detail {
template <class T>
constexpr bool isCharacter = std::is_same_v<T, char> || std::is_same_v<T, signed char>
    || std::is_same_v<T, unsigned char> || std::is_same_v<T, wchar_t> || std::is_same_v<T, char8_t>
    || std::is_same_v<T, char16_t> || std::is_same_v<T, char32_t>;

template <class T> struct isQList : std::false_type { };
template <class T> struct isQList<QList<T>> : std::true_type { };

template <class T> struct isDuration : std::false_type { };
template <class Rep, class Period> struct isDuration<std::chrono::duration<Rep, Period>> : std::true_type { };

// A stream buffer that appends everything written to a string it does not own.
class append_buffer : public std::streambuf {
public:
    explicit append_buffer(std::string* out)
        : m_out(out)
    {
    }
    void retarget(std::string* out) { m_out = out; }

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;

private:
    std::string* m_out;
};

struct append_buffer_holder {
    append_buffer buffer;
};

// An output stream onto a string: booleans as "yes"/"no", classic numbers.
class append_stream : private append_buffer_holder, public std::ostream {
public:
    explicit append_stream(std::string* out);
    void retarget(std::string* out) { buffer.retarget(out); }
    // Back to the flags, precision, width and fill of a new stream.
    void reset();
};

// Lends the calling thread a stream that appends to |out|: booleans as
// "yes"/"no", classic numbers, default flags. A value whose own text is
// formatted through another log statement gets a stream of its own.
class stream_lease {
public:
    explicit stream_lease(std::string& out);
    ~stream_lease();
    stream_lease(const stream_lease&) = delete;
    stream_lease& operator=(const stream_lease&) = delete;

    std::ostream& stream() { return *m_stream; }

private:
    append_stream* m_stream;
    std::unique_ptr<append_stream> m_owned;
};

void appendText(std::string& out, const char* text);
void appendText(std::string& out, const QString& text);
void appendHex(std::string& out, const QByteArray& bytes);
void appendPointer(std::string& out, const void* pointer);
void appendNumber(std::string& out, double value);
void appendEnum(std::string& out, const QMetaEnum& meta, long long value);
void appendObject(std::string& out, const QString& debugText);

template <class I> void appendInteger(std::string& out, I value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
}

// Appends the text of |v|, the same text formatValue() writes into a stream.
// The types logged most often take a way without streams; the rest is
// written through formatValue() on a borrowed stream.
template <class T> void appendValue(std::string& out, const T& v)
{
    if constexpr (std::is_same_v<T, bool>) {
        out += v ? "yes" : "no";
    } else if constexpr (std::is_same_v<T, char> || std::is_same_v<T, signed char>
        || std::is_same_v<T, unsigned char>) {
        out += static_cast<char>(v);
    } else if constexpr (std::is_integral_v<T> && !isCharacter<T>) {
        appendInteger(out, v);
    } else if constexpr (std::is_same_v<T, double> || std::is_same_v<T, float>) {
        appendNumber(out, static_cast<double>(v));
    } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>) {
        out.append(v.data(), v.size());
    } else if constexpr (std::is_same_v<T, QString>) {
        appendText(out, v);
    } else if constexpr (std::is_same_v<T, QByteArray>) {
        appendHex(out, v);
    } else if constexpr (std::is_array_v<T> && isCharacter<std::remove_cv_t<std::remove_extent_t<T>>>) {
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>)
            appendText(out, static_cast<const char*>(v));
        else
            formatValue(stream_lease(out).stream(), v);
    } else if constexpr (std::is_pointer_v<T> && std::is_same_v<std::remove_cv_t<std::remove_pointer_t<T>>, char>) {
        appendText(out, v);
    } else if constexpr (std::is_pointer_v<T> || std::is_enum_v<T>) {
        // Pointers and enumerations may have formatValue() overloads of their
        // own (an object's log form): overload resolution picks them.
        formatValue(stream_lease(out).stream(), v);
    } else if constexpr (std::is_base_of_v<std::exception, T>) {
        appendText(out, static_cast<const std::exception&>(v).what());
    } else if constexpr (isDuration<T>::value) {
        appendInteger(out, std::chrono::duration_cast<std::chrono::milliseconds>(v).count());
        out += " ms";
    } else if constexpr (isQList<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : v) {
            if (!first)
                out += ',';
            first = false;
            appendValue(out, item);
        }
        out += ']';
    } else {
        formatValue(stream_lease(out).stream(), v);
    }
}
} // namespace detail

// The text of a value.
template <class T> std::string valueText(const T& v)
{
    std::string text;
    detail::appendValue(text, v);
    return text;
}

template <class T>
field makeField(const char* key, const T& value)
{
    return field{key ? key : "", valueText(value)};
}

// ---- exception ------------------------------------------------------------

class exception : public std::runtime_error {
public:
    exception(const char* file, int line, const char* func, const std::string& message);
    exception(const char* file, int line, const char* func, const void* obj, const std::string& message);

    exception& operator<<(field f);

    const char* file() const { return m_file; }
    int line() const { return m_line; }
    const std::vector<field>& fields() const { return m_fields; }
    std::vector<field> takeFields();

private:
    const char* m_file;
    int m_line;
    std::vector<field> m_fields;
};

// ---- outputs --------------------------------------------------------------

class record;

class output_hook {
public:
    output_hook();
    virtual ~output_hook();
    output_hook(const output_hook&) = delete;
    output_hook& operator=(const output_hook&) = delete;

    // Returns the previous minimum level.
    virtual level setLevel(level lvl);
    virtual void setColor(bool on);
    virtual void write(const record& rec) = 0;

    bool accepts(const record& rec) const;
    level minimumLevel() const { return m_level.load(std::memory_order_relaxed); }
    bool color() const { return m_color.load(std::memory_order_relaxed); }

protected:
    void lock();
    void unlock();

private:
    std::atomic<std::uint8_t> m_spin{0};
    std::atomic<level> m_level{INFO};
    std::atomic<bool> m_color{false};
};

class logger : public output_hook {
public:
    logger() = default;
    ~logger() override;

    void addHook(std::unique_ptr<output_hook> hook);
    level setLevel(level lvl) override;
    void setColor(bool on) override;
    void write(const record& rec) override;

private:
    std::vector<std::unique_ptr<output_hook>> m_hooks;
};

extern logger globalLogger;

// ---- record ---------------------------------------------------------------

class record {
public:
    using clock = std::chrono::system_clock;
    using time_point = std::chrono::time_point<clock, std::chrono::microseconds>;

    static record debug(output_hook& target, const char* file, int line, const char* func);
    static record info(output_hook& target, const char* file, int line, const char* func);
    static record warning(output_hook& target, const char* file, int line, const char* func);
    static record error(output_hook& target, const char* file, int line, const char* func);
    static record critical(output_hook& target, const char* file, int line, const char* func);
    static record at(output_hook& target, level lvl, const char* file, int line, const char* func);

    record(record&& other) noexcept;
    record& operator=(record&&) = delete;
    record(const record&) = delete;
    record& operator=(const record&) = delete;
    ~record();

    // A record that goes nowhere and keeps nothing streamed into it: what a
    // filtered-out log statement hands on. Shared by every thread; it never
    // changes.
    static record& discarded();

    record& message() { return *this; }

    template <class T>
    record& operator<<(const T& value)
    {
        if (!m_target)
            return *this;
        if (m_manipulated)
            formatValue(*m_manipulated, value);
        else
            detail::appendValue(m_message, value);
        return *this;
    }
    record& operator<<(field f);
    record& operator<<(exception& e);
    record& operator<<(std::ios_base& (*manip)(std::ios_base&));

    const char* file() const { return m_file; }
    int line() const { return m_line; }
    level lvl() const { return m_level; }
    const output_hook* target() const { return m_target; }
    std::string messageText() const { return m_message; }
    std::string_view messageView() const { return m_message; }
    const std::vector<field>& fields() const { return m_fields; }
    time_point time() const { return m_time; }

private:
    record(output_hook* target, level lvl, const char* file, int line, const char* func);
    record();

    const char* m_file;
    int m_line;
    level m_level;
    output_hook* m_target;
    std::string m_message;
    std::vector<field> m_fields;
    time_point m_time;
    // The stream the message continues on once a manipulator (std::hex, …)
    // was streamed, so that the manipulator keeps its effect.
    std::unique_ptr<detail::append_stream> m_manipulated;
};

// Writes the record's line, a newline, and flushes. CR and LF inside the
// message and the values are written as the two characters "\r" and "\n", the
// other control characters (tab excepted), DEL, C1 controls and the line and
// paragraph separators as "\x1b", "\u0085", "\u2028" and the like, so text
// from outside can neither start a line of its own nor steer a terminal.
void writeLine(std::ostream& os, const record& rec, bool color);
std::string formatLine(const record& rec, bool color);
// Appends the text formatLine() returns to |line|.
void appendLine(std::string& line, const record& rec, bool color);

class stdout_hook : public output_hook {
public:
    void write(const record& rec) override;
};

// The log file of a launch. It takes at most |maxBytes| (records written
// before it was opened included); the record that would pass the bound is
// replaced by one saying the file is full, and later records go only to the
// other outputs.
class file_hook : public output_hook {
public:
    static constexpr std::uint64_t kMaxBytes = 50ull * 1000 * 1000;

    explicit file_hook(const std::string& path, std::uint64_t maxBytes = kMaxBytes);
    ~file_hook() override;
    void write(const record& rec) override;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

// The system-log output: syslog(3) with the one-line text; ERRO and CRIT as
// errors, everything else as notices.
class syslog_outputhook : public output_hook {
public:
    syslog_outputhook();
    ~syslog_outputhook() override;
    void write(const record& rec) override;
};

} // namespace flog

void createAndAddStdoutOutputHook(flog::logger& logger);
void installQtMessageHandlerAndPlatformLog();
void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

namespace flog {
// Whether the global logger writes records of |lvl|: below its minimum level
// no output sees a record.
inline bool writes(level lvl) { return lvl >= globalLogger.minimumLevel(); }
} // namespace flog

// The statement's own "<< …" chain binds to the last operand of the
// conditional, so it runs only when the level is written; either way the
// expression is a record&, which callers may hand on for more fields. The
// level of FLOG_AT is read twice: pass a value without side effects.
#define FLOG_DETAIL_GATED(lvl, start)                                                                                 \
    !::flog::writes(lvl) ? ::flog::record::discarded()                                                                \
                         : ::flog::record::start(::flog::globalLogger, __FILE__, __LINE__, __func__).message()
#define FLOG_AT(lvl)                                                                                                  \
    !::flog::writes(lvl) ? ::flog::record::discarded()                                                                \
                         : ::flog::record::at(::flog::globalLogger, (lvl), __FILE__, __LINE__, __func__).message()
#define FLOG_DEBUG FLOG_DETAIL_GATED(::flog::DEBU, debug)
#define FLOG_INFO FLOG_DETAIL_GATED(::flog::INFO, info)
#define FLOG_WARNING FLOG_DETAIL_GATED(::flog::WARN, warning)
#define FLOG_ERROR FLOG_DETAIL_GATED(::flog::ERRO, error)
#define FLOG_CRITICAL FLOG_DETAIL_GATED(::flog::CRIT, critical)
#define FLOG_EXCEPTION(msg) ::flog::exception(__FILE__, __LINE__, __func__, (msg))
#define FLOG_OBJ_EXCEPTION(obj, msg) ::flog::exception(__FILE__, __LINE__, __func__, (obj), (msg))
