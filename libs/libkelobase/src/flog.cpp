#include "flog.h"

#include "platform.h"
#include "utils.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QHostAddress>
#include <QLine>
#include <QLineF>
#include <QLocale>
#include <QNetworkProxy>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QSslError>
#include <QTime>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iostream>
#include <limits>
#include <locale>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>
#include <unordered_map>

namespace flog {

namespace {

// Booleans as "yes" and "no" in every stream made after the logger exists.
struct flog_tf : std::numpunct<char> {
protected:
    string_type do_truename() const override { return "yes"; }
    string_type do_falsename() const override { return "no"; }
};

void installStreamLocale()
{
    static std::once_flag once;
    std::call_once(once, [] { std::locale::global(std::locale(std::locale::classic(), new flog_tf)); });
}

const std::unordered_map<std::string, level> levelTable = {
    {"debug", DEBU}, {"info", INFO}, {"warn", WARN}, {"warning", WARN}, {"error", ERRO}, {"critical", CRIT},
};

constexpr const char* kEsc = "\x1b";
const std::string kGrey = std::string(kEsc) + "[38;5;244m";
const std::string kReset = std::string(kEsc) + "[m";

const std::string& levelColor(level lvl)
{
    static const std::string colors[] = {
        std::string(kEsc) + "[38;5;73m",  std::string(kEsc) + "[m",         std::string(kEsc) + "[38;5;214m",
        std::string(kEsc) + "[38;5;160m", std::string(kEsc) + "[38;5;165m",
    };
    static const std::string none;
    return lvl >= DEBU && lvl <= CRIT ? colors[lvl] : none;
}

const char* levelTag(level lvl)
{
    static const char* tags[] = {"DEBU", "INFO", "WARN", "ERRO", "CRIT"};
    return lvl >= DEBU && lvl <= CRIT ? tags[lvl] : "UNKO";
}

// Bytes that may start a character written escaped: the C0 controls (tab
// excepted), DEL and the lead bytes of C1 controls (C2 80..9F) and of
// U+2028/U+2029 (E2 80 A8/A9).
struct escape_table {
    bool mayStart[256] {};
    constexpr escape_table()
    {
        for (int c = 0; c < 0x20; ++c)
            mayStart[c] = c != '\t';
        mayStart[0x7f] = mayStart[0xc2] = mayStart[0xe2] = true;
    }
};
constexpr escape_table kEscapes;

// Whether one of the sixteen bytes of |low| and |high| may start an escaped
// character: a byte below 0x20 (tab included, which the caller looks at
// closer), DEL, C2 or E2.
inline bool mayNeedEscape(std::uint64_t low, std::uint64_t high)
{
#if defined(__SSE2__)
    const __m128i v = _mm_set_epi64x(static_cast<long long>(high), static_cast<long long>(low));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, _mm_set1_epi8(0x1f)), v);
    const __m128i del = _mm_cmpeq_epi8(v, _mm_set1_epi8(0x7f));
    const __m128i c2 = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xc2)));
    const __m128i e2 = _mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(0xe2)));
    return _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(control, del), _mm_or_si128(c2, e2))) != 0;
#else
    // Each test is exact for "some byte of the word".
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    const auto hasZero = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    const auto any = [&](std::uint64_t word) {
        const std::uint64_t control = (word - ones * 0x20) & ~word & highs;
        return (control | hasZero(word ^ (ones * 0x7f)) | hasZero(word ^ (ones * 0xc2)) | hasZero(word ^ (ones * 0xe2)))
            != 0;
    };
    return any(low) || any(high);
#endif
}

template <class T> T load(const unsigned char* at)
{
    T value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

// The first byte at or after |i| that may start an escaped character, or
// |size|: sixteen bytes at a time, the rest of the text through loads that
// end with it.
inline size_t plainUntil(const unsigned char* bytes, size_t i, size_t size)
{
    const auto closer = [bytes](size_t from, size_t to) {
        while (from < to && !kEscapes.mayStart[bytes[from]])
            ++from;
        return from;
    };
    while (size - i >= 16) {
        if (mayNeedEscape(load<std::uint64_t>(bytes + i), load<std::uint64_t>(bytes + i + 8))) {
            const size_t at = closer(i, i + 16);
            if (at < i + 16)
                return at;
        }
        i += 16;
    }
    if (i == size)
        return size;
    std::uint64_t low, high;
    if (size >= 16) {
        low = load<std::uint64_t>(bytes + size - 16);
        high = load<std::uint64_t>(bytes + size - 8);
    } else if (size >= 8) {
        low = load<std::uint64_t>(bytes);
        high = load<std::uint64_t>(bytes + size - 8);
    } else if (size >= 4) {
        low = load<std::uint32_t>(bytes) | std::uint64_t(load<std::uint32_t>(bytes + size - 4)) << 32;
        high = low;
    } else {
        return closer(i, size);
    }
    return mayNeedEscape(low, high) ? closer(i, size) : size;
}

// Copies |size| bytes: the short runs of a line with a few moves rather
// than a call.
inline void copyBytes(char* to, const char* from, size_t size)
{
    if (size > 16) {
        std::memcpy(to, from, size);
    } else if (size >= 8) {
        std::uint64_t head, tail;
        std::memcpy(&head, from, 8);
        std::memcpy(&tail, from + size - 8, 8);
        std::memcpy(to, &head, 8);
        std::memcpy(to + size - 8, &tail, 8);
    } else if (size >= 4) {
        std::uint32_t head, tail;
        std::memcpy(&head, from, 4);
        std::memcpy(&tail, from + size - 4, 4);
        std::memcpy(to, &head, 4);
        std::memcpy(to + size - 4, &tail, 4);
    } else {
        for (size_t i = 0; i < size; ++i)
            to[i] = from[i];
    }
}

// The longest text putEscaped() writes for one byte of input.
constexpr size_t kLongestEscapePerByte = 4;

// The text of putEscaped() from |i|, the first byte that may start an
// escaped character, on.
char* putEscapedFrom(char* at, std::string_view text, size_t i)
{
    static constexpr char hex[] = "0123456789abcdef";
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t size = text.size();
    size_t plain = 0; // start of the run not yet copied
    while (i < size) {
        const unsigned char c = bytes[i];
        const auto next = [&](size_t at) { return at < size ? bytes[at] : 0u; };
        unsigned code = 0;
        size_t consumed = 1;
        if (c == 0xc2 || c == 0xe2) {
            if (c == 0xc2 && next(i + 1) >= 0x80 && next(i + 1) <= 0x9f) {
                code = next(i + 1);
                consumed = 2;
            } else if (c == 0xe2 && next(i + 1) == 0x80 && (next(i + 2) == 0xa8 || next(i + 2) == 0xa9)) {
                code = 0x2000 | (next(i + 2) & 0x3f);
                consumed = 3;
            } else { // a character of its own
                i = plainUntil(bytes, i + 1, size);
                continue;
            }
        }
        copyBytes(at, text.data() + plain, i - plain);
        at += i - plain;
        *at++ = '\\';
        if (c == '\n' || c == '\r') {
            *at++ = c == '\n' ? 'n' : 'r';
        } else if (c < 0x20 || c == 0x7f) {
            *at++ = 'x';
            *at++ = hex[c >> 4];
            *at++ = hex[c & 0xf];
        } else {
            *at++ = 'u';
            *at++ = hex[code >> 12];
            *at++ = hex[(code >> 8) & 0xf];
            *at++ = hex[(code >> 4) & 0xf];
            *at++ = hex[code & 0xf];
        }
        i += consumed;
        plain = i;
        i = plainUntil(bytes, i, size);
    }
    copyBytes(at, text.data() + plain, size - plain);
    return at + (size - plain);
}

// Writes |text| at |at| with the characters that could start a line or steer
// a terminal written as escapes: CR and LF as "\r" and "\n", the other C0
// controls (tab excepted) and DEL as "\x1b" and so on, C1 controls and the
// line and paragraph separators as "\u0085", "\u2028", "\u2029". Plain runs
// are copied whole. |at| has room for kLongestEscapePerByte bytes a byte of
// |text|; returns the end of what was written.
char* putEscaped(char* at, std::string_view text)
{
    const auto* const bytes = reinterpret_cast<const unsigned char*>(text.data());
    const size_t plain = plainUntil(bytes, 0, text.size());
    if (plain < text.size()) [[unlikely]]
        return putEscapedFrom(at, text, plain);
    copyBytes(at, text.data(), text.size());
    return at + text.size();
}

void putDigits(char* at, long long value, int width)
{
    for (int i = width - 1; i >= 0; --i) {
        at[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// "YYYY-MM-DD HH:MM:SS.mmm" in UTC at |at|; seconds and milliseconds are
// truncated. The date and time of day are worked out once per second on each
// thread. Returns the end.
constexpr size_t kTimeLength = 23;
char* putTime(char* at, record::time_point t)
{
    using namespace std::chrono;
    struct second_text {
        long long second = std::numeric_limits<long long>::min();
        char text[kTimeLength] = {'0', '0', '0', '0', '-', '0', '0', '-', '0', '0', ' ', '0', '0', ':', '0', '0', ':', '0', '0', '.'};
    };
    static thread_local second_text cached;
    const auto second = floor<seconds>(t);
    if (second.time_since_epoch().count() != cached.second) {
        const auto day = floor<days>(second);
        const year_month_day date{day};
        const hh_mm_ss time{second - day};
        putDigits(cached.text, static_cast<int>(date.year()), 4);
        putDigits(cached.text + 5, static_cast<unsigned>(date.month()), 2);
        putDigits(cached.text + 8, static_cast<unsigned>(date.day()), 2);
        putDigits(cached.text + 11, time.hours().count(), 2);
        putDigits(cached.text + 14, time.minutes().count(), 2);
        putDigits(cached.text + 17, time.seconds().count(), 2);
        cached.second = second.time_since_epoch().count();
    }
    std::memcpy(at, cached.text, 20);
    putDigits(at + 20, duration_cast<milliseconds>(t - second).count(), 3);
    return at + kTimeLength;
}

} // namespace

std::string levelName(level lvl)
{
    switch (lvl) {
    case DEBU: return "debug";
    case INFO: return "info";
    case WARN: return "warning";
    case ERRO: return "error";
    case CRIT: return "critical";
    default: return "unknown";
    }
}

level levelFromName(std::string& name, level defaultLevel)
{
    for (auto& c : name) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    const auto it = levelTable.find(name);
    return it == levelTable.end() ? defaultLevel : it->second;
}

// ---- value text -----------------------------------------------------------

std::ostringstream makeStream()
{
    std::ostringstream os;
    os << std::boolalpha;
    return os;
}

namespace detail {

append_buffer::int_type append_buffer::overflow(int_type c)
{
    if (!traits_type::eq_int_type(c, traits_type::eof()) && m_out)
        m_out->push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize append_buffer::xsputn(const char* s, std::streamsize n)
{
    if (m_out)
        m_out->append(s, static_cast<size_t>(n));
    return n;
}

append_stream::append_stream(std::string* out)
    : append_buffer_holder { append_buffer(out) }
    , std::ostream(&buffer)
{
    setf(std::ios_base::boolalpha);
}

void append_stream::reset()
{
    clear();
    flags(std::ios_base::boolalpha | std::ios_base::dec | std::ios_base::skipws);
    precision(6);
    width(0);
    fill(' ');
}

namespace {

// The streams lent on one thread: one per nesting depth, made on first use
// and kept until the thread ends. After that (logging from destructors at
// exit) every lease makes a stream of its own.
struct lease_pool {
    std::vector<std::unique_ptr<append_stream>> streams;
    size_t depth = 0;
    ~lease_pool();
};
thread_local bool leasePoolGone = false;
thread_local lease_pool leasePool;
lease_pool::~lease_pool() { leasePoolGone = true; }

} // namespace

stream_lease::stream_lease(std::string& out)
{
    if (leasePoolGone) {
        m_owned = std::make_unique<append_stream>(&out);
        m_stream = m_owned.get();
        return;
    }
    lease_pool& pool = leasePool;
    if (pool.depth == pool.streams.size())
        pool.streams.push_back(std::make_unique<append_stream>(nullptr));
    m_stream = pool.streams[pool.depth++].get();
    m_stream->retarget(&out);
    m_stream->reset();
}

stream_lease::~stream_lease()
{
    if (m_owned)
        return;
    m_stream->retarget(nullptr);
    --leasePool.depth;
}

void appendText(std::string& out, const char* text)
{
    if (text)
        out += text;
    else
        out += "nullptr";
}

void appendText(std::string& out, const QString& text)
{
    // ASCII is copied as it is; from the first other character on the rest is converted.
    const qsizetype size = text.size();
    const QChar* chars = text.constData();
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(size));
    char* at = out.data() + start;
    qsizetype i = 0;
    // Four characters at a time while all of them are ASCII.
    for (; i + 4 <= size; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, chars + i, sizeof four);
        if (four & 0xff80ff80ff80ff80ull)
            break;
        at[i] = static_cast<char>(chars[i].unicode());
        at[i + 1] = static_cast<char>(chars[i + 1].unicode());
        at[i + 2] = static_cast<char>(chars[i + 2].unicode());
        at[i + 3] = static_cast<char>(chars[i + 3].unicode());
    }
    for (; i < size; ++i) {
        const char16_t c = chars[i].unicode();
        if (c >= 0x80) {
            out.resize(start + static_cast<size_t>(i));
            const QByteArray rest = QStringView(chars + i, size - i).toUtf8();
            out.append(rest.constData(), static_cast<size_t>(rest.size()));
            return;
        }
        at[i] = static_cast<char>(c);
    }
}

void appendHex(std::string& out, const QByteArray& bytes)
{
    static constexpr char digits[] = "0123456789abcdef";
    const size_t start = out.size();
    out.resize(start + 2 * static_cast<size_t>(bytes.size()));
    char* at = out.data() + start;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        *at++ = digits[b >> 4];
        *at++ = digits[b & 0x0f];
    }
}

void appendPointer(std::string& out, const void* pointer)
{
    // As a standard stream writes a pointer: "0x" and lower-case hexadecimal, a null pointer as "0".
    const auto value = reinterpret_cast<std::uintptr_t>(pointer);
    if (value == 0) {
        out += '0';
        return;
    }
    char digits[2 + 2 * sizeof value] = { '0', 'x' };
    const auto end = std::to_chars(digits + 2, digits + sizeof digits, value, 16).ptr;
    out.append(digits, static_cast<size_t>(end - digits));
}

namespace {

// The six significant digits of |magnitude| (finite, above zero) and its
// decimal exponent as "%.5e" rounds them, from one multiplication or
// division by an exact power of ten: false where that cannot be sure of the
// rounding (near a tie of the sixth digit) or the power is not exact.
bool sixDigits(double magnitude, std::uint32_t& digits, int& exponent)
{
    static constexpr double kPowers[] = { 1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12,
        1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22 };
    constexpr int kLargestPower = 22;
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int binaryExponent = static_cast<int>((bits >> 52) & 0x7ff) - 1023;
    if (binaryExponent == -1023) // subnormal
        return false;
    // floor(log10(2) * binaryExponent): the decimal exponent or one below it.
    int decimal = (binaryExponent * 78913) >> 18;
    const auto scale = [magnitude](int power) {
        return power >= 0 ? magnitude * kPowers[power] : magnitude / kPowers[-power];
    };
    if (5 - decimal > kLargestPower || 5 - decimal < -kLargestPower + 1)
        return false;
    double scaled = scale(5 - decimal);
    if (scaled >= 1e6) {
        ++decimal;
        scaled = scale(5 - decimal);
    }
    // One rounding leaves |scaled| (below 2^20) within 2^-33 of the exact
    // product: a fraction this far from one half rounds as the exact one.
    const double whole = std::floor(scaled);
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) < 1e-7)
        return false;
    digits = static_cast<std::uint32_t>(whole) + (fraction > 0.5 ? 1 : 0);
    if (digits >= 1000000) {
        digits = 100000;
        ++decimal;
    }
    exponent = decimal;
    return digits >= 100000;
}

} // namespace

void appendNumber(std::string& out, double value)
{
    // The default form of a standard stream: six significant digits, as "%g"
    // writes them. "%g" takes the exponent X of the "%.5e" text; for
    // -4 <= X < 6 it writes the same six digits without exponent. So the
    // digits are made once, in scientific form, and moved into place here;
    // trailing zeros (and a point left alone) go in either form.
    const bool negative = std::signbit(value);
    char digits[6];
    int exponent = 0;
    std::uint32_t six = 0;
    if (std::isfinite(value) && value != 0 && sixDigits(std::fabs(value), six, exponent)) {
        for (int i = 5; i >= 0; --i) {
            digits[i] = static_cast<char>('0' + six % 10);
            six /= 10;
        }
    } else {
        char sci[32];
        const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific, 5).ptr;
        const char* const e = std::find(static_cast<const char*>(sci), sciEnd, 'e');
        if (e == sciEnd) { // inf, nan
            out.append(sci, static_cast<size_t>(sciEnd - sci));
            return;
        }
        const char* const lead = sci + (negative ? 1 : 0); // "d.ddddd"
        digits[0] = lead[0];
        std::memcpy(digits + 1, lead + 2, 5);
        std::from_chars(e + (e[1] == '+' ? 2 : 1), sciEnd, exponent);
    }
    int significant = 6;
    while (significant > 1 && digits[significant - 1] == '0')
        --significant;

    char text[32];
    char* at = text;
    if (negative)
        *at++ = '-';
    if (exponent < -4 || exponent >= 6) {
        *at++ = digits[0];
        if (significant > 1) {
            *at++ = '.';
            at = std::copy(digits + 1, digits + significant, at);
        }
        // "e", the sign and at least two digits, as "%e" writes the exponent.
        *at++ = 'e';
        *at++ = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            *at++ = '0';
        at = std::to_chars(at, text + sizeof text, magnitude).ptr;
    } else if (exponent < 0) {
        *at++ = '0';
        *at++ = '.';
        at = std::fill_n(at, -exponent - 1, '0');
        at = std::copy(digits, digits + significant, at);
    } else {
        const int whole = exponent + 1;
        for (int i = 0; i < whole; ++i)
            *at++ = i < significant ? digits[i] : '0';
        if (significant > whole) {
            *at++ = '.';
            at = std::copy(digits + whole, digits + significant, at);
        }
    }
    out.append(text, static_cast<size_t>(at - text));
}

void appendEnum(std::string& out, const QMetaEnum& meta, long long value)
{
    const char* key = meta.isValid() ? meta.valueToKey(static_cast<int>(value)) : nullptr;
    out += key ? key : "invalid";
}

void appendObject(std::string& out, const QString& debugText) { appendText(out, debugText); }

} // namespace detail

void formatValue(std::ostream& os, bool v) { os << (v ? "yes" : "no"); }
void formatValue(std::ostream& os, const char* v) { os << (v ? v : "nullptr"); }
void formatValue(std::ostream& os, const std::string& v) { os << v; }

void formatValue(std::ostream& os, const QString& v)
{
    const QByteArray utf8 = v.toUtf8();
    os.write(utf8.constData(), utf8.size());
}

void formatValue(std::ostream& os, const QByteArray& v)
{
    const QByteArray hex = v.toHex();
    os.write(hex.constData(), hex.size());
}

void formatValue(std::ostream& os, const QStringList& v) { formatValue<QString>(os, v); }

void formatValue(std::ostream& os, const QUrl& v)
{
    if (!v.isValid()) {
        os << "invalid_url";
        return;
    }
    formatValue(os, v.toDisplayString());
}

void formatValue(std::ostream& os, const QObject* v) { detail::formatObject(os, v); }

void formatValue(std::ostream& os, const QSize& v) { os << "QSize[" << v.width() << 'x' << v.height() << ']'; }
void formatValue(std::ostream& os, const QSizeF& v) { os << "QSizeF[" << v.width() << 'x' << v.height() << ']'; }
void formatValue(std::ostream& os, const QPoint& v) { os << "QPoint[" << v.x() << ',' << v.y() << ']'; }
void formatValue(std::ostream& os, const QPointF& v) { os << "QPointF[" << v.x() << ',' << v.y() << ']'; }

void formatValue(std::ostream& os, const QRect& v)
{
    os << "QRect[topLeft=";
    formatValue(os, v.topLeft());
    os << ",size=";
    formatValue(os, v.size());
    os << ']';
}

void formatValue(std::ostream& os, const QRectF& v)
{
    os << "QRectF[topLeft=";
    formatValue(os, v.topLeft());
    os << ",size=";
    formatValue(os, v.size());
    os << ']';
}

void formatValue(std::ostream& os, const QLine& v)
{
    os << "QLine[p1=";
    formatValue(os, v.p1());
    os << ",p2=";
    formatValue(os, v.p2());
    os << ']';
}

void formatValue(std::ostream& os, const QLineF& v)
{
    os << "QLineF[p1=";
    formatValue(os, v.p1());
    os << ",p2=";
    formatValue(os, v.p2());
    os << ']';
}

void formatValue(std::ostream& os, const QLocale& v)
{
    os << "QLocale[";
    formatValue(os, v.nativeTerritoryName());
    os << '-';
    formatValue(os, v.nativeLanguageName());
    os << ']';
}

void formatValue(std::ostream& os, const QDate& v)
{
    os << "QDate[";
    formatValue(os, QLocale().toString(v, QLocale::ShortFormat));
    os << ']';
}

void formatValue(std::ostream& os, const QTime& v)
{
    os << "QTime[";
    formatValue(os, QLocale().toString(v, QLocale::ShortFormat));
    os << ']';
}

void formatValue(std::ostream& os, const QDateTime& v)
{
    os << "QDateTime[";
    formatValue(os, QLocale().toString(v, QLocale::ShortFormat));
    os << ']';
}

void formatValue(std::ostream& os, const QHostAddress& v) { formatValue(os, v.toString()); }
void formatValue(std::ostream& os, const QSslError& v) { formatValue(os, v.errorString()); }
void formatValue(std::ostream& os, const std::exception& v) { os << v.what(); }

void formatValue(std::ostream& os, const QNetworkProxy& v)
{
    if (v.type() == QNetworkProxy::NoProxy) {
        os << "QNetworkProxy[type=NoProxy]";
        return;
    }
    const char* type = "Unknown Type";
    switch (v.type()) {
    case QNetworkProxy::DefaultProxy: type = "DefaultProxy"; break;
    case QNetworkProxy::Socks5Proxy: type = "Socks5Proxy"; break;
    case QNetworkProxy::NoProxy: type = "NoProxy"; break;
    case QNetworkProxy::HttpProxy: type = "HttpProxy"; break;
    case QNetworkProxy::HttpCachingProxy: type = "HttpCachingProxy"; break;
    case QNetworkProxy::FtpCachingProxy: type = "FtpCachingProxy"; break;
    }
    os << "QNetworkProxy[type=" << type << ",host=";
    formatValue(os, utils::maskHost(v.hostName()));
    os << ",port=" << v.port() << ",hasCredentials=";
    formatValue(os, !v.user().isEmpty() || !v.password().isEmpty());
    os << ']';
}

void formatValue(std::ostream& os, const QVariant& v)
{
    if (!v.isValid()) {
        os << "[Invalid]";
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool: formatValue(os, v.toBool()); break;
    case QMetaType::Int: os << v.toInt(); break;
    case QMetaType::UInt: os << v.toUInt(); break;
    case QMetaType::LongLong: os << v.toLongLong(); break;
    case QMetaType::ULongLong: os << v.toULongLong(); break;
    case QMetaType::Double: os << v.toDouble(); break;
    case QMetaType::QChar: os << v.toChar().toLatin1(); break;
    case QMetaType::QStringList: formatValue(os, v.toStringList()); break;
    case QMetaType::QByteArray: formatValue(os, v.toByteArray()); break;
    case QMetaType::QDate: formatValue(os, v.toDate()); break;
    case QMetaType::QTime: formatValue(os, v.toTime()); break;
    case QMetaType::QDateTime: formatValue(os, v.toDateTime()); break;
    case QMetaType::QUrl: formatValue(os, v.toUrl()); break;
    case QMetaType::QLocale: formatValue(os, v.toLocale()); break;
    case QMetaType::QRect: formatValue(os, v.toRect()); break;
    case QMetaType::QRectF: formatValue(os, v.toRectF()); break;
    case QMetaType::QSize: formatValue(os, v.toSize()); break;
    case QMetaType::QSizeF: formatValue(os, v.toSizeF()); break;
    case QMetaType::QLine: formatValue(os, v.toLine()); break;
    case QMetaType::QLineF: formatValue(os, v.toLineF()); break;
    case QMetaType::QPoint: formatValue(os, v.toPoint()); break;
    case QMetaType::QPointF: formatValue(os, v.toPointF()); break;
    default: formatValue(os, v.toString()); break;
    }
}

namespace detail {
void formatEnum(std::ostream& os, const QMetaEnum& meta, long long value)
{
    const char* key = meta.isValid() ? meta.valueToKey(static_cast<int>(value)) : nullptr;
    os << (key ? key : "invalid");
}
} // namespace detail

// ---- exception ------------------------------------------------------------

exception::exception(const char* file, int line, const char* func, const std::string& message)
    : std::runtime_error(message)
    , m_file(file ? file : "unknown")
    , m_line(line)
{
    m_fields.push_back({"func", func ? func : "unknown"});
}

exception::exception(const char* file, int line, const char* func, const void* obj, const std::string& message)
    : exception(file, line, func, message)
{
    field f { "obj", {} };
    detail::appendPointer(f.value, obj);
    m_fields.push_back(std::move(f));
}

exception& exception::operator<<(field f)
{
    m_fields.push_back(std::move(f));
    return *this;
}

std::vector<field> exception::takeFields()
{
    std::vector<field> out;
    out.swap(m_fields);
    return out;
}

// ---- outputs --------------------------------------------------------------

output_hook::output_hook() { installStreamLocale(); }
output_hook::~output_hook() = default;

level output_hook::setLevel(level lvl) { return m_level.exchange(lvl, std::memory_order_relaxed); }
void output_hook::setColor(bool on) { m_color.store(on, std::memory_order_relaxed); }
bool output_hook::accepts(const record& rec) const { return rec.lvl() >= minimumLevel(); }

void output_hook::lock()
{
    while (m_spin.exchange(1, std::memory_order_acquire) != 0) {
    }
}

void output_hook::unlock() { m_spin.store(0, std::memory_order_release); }

namespace {
// Hooks may be added while other threads write. Writing a record shares the
// hooks with the other writing threads: it counts itself among the readers,
// and waits only while a hook is being added. Adding waits until no thread
// reads. A thread that already reads (a hook that logs, a logger as another
// logger's hook) reads on without waiting, so it never waits for itself.
class hooks_lock {
public:
    void lock_shared()
    {
        if (t_depth++ > 0) {
            m_readers.fetch_add(1, std::memory_order_relaxed);
            return;
        }
        while (true) {
            m_readers.fetch_add(1, std::memory_order_seq_cst);
            if (!m_adding.load(std::memory_order_seq_cst))
                return;
            m_readers.fetch_sub(1, std::memory_order_release);
            while (m_adding.load(std::memory_order_acquire))
                std::this_thread::yield();
        }
    }
    void unlock_shared()
    {
        --t_depth;
        m_readers.fetch_sub(1, std::memory_order_release);
    }
    void lock()
    {
        m_adders.lock();
        m_adding.store(true, std::memory_order_seq_cst);
        while (m_readers.load(std::memory_order_seq_cst) != 0)
            std::this_thread::yield();
    }
    void unlock()
    {
        m_adding.store(false, std::memory_order_release);
        m_adders.unlock();
    }

private:
    static thread_local int t_depth;
    std::atomic<int> m_readers { 0 };
    std::atomic<bool> m_adding { false };
    std::mutex m_adders;
};
thread_local int hooks_lock::t_depth = 0;
constinit hooks_lock hooksLock;
} // namespace

logger::~logger()
{
    while (!m_hooks.empty())
        m_hooks.pop_back();
}

void logger::addHook(std::unique_ptr<output_hook> hook)
{
    hook->setColor(color());
    hook->setLevel(minimumLevel());
    std::unique_lock lock(hooksLock);
    m_hooks.push_back(std::move(hook));
}

level logger::setLevel(level lvl)
{
    const level previous = output_hook::setLevel(lvl);
    std::shared_lock lock(hooksLock);
    for (auto& hook : m_hooks)
        hook->setLevel(lvl);
    return previous;
}

void logger::setColor(bool on)
{
    output_hook::setColor(on);
    std::shared_lock lock(hooksLock);
    for (auto& hook : m_hooks)
        hook->setColor(on);
}

void logger::write(const record& rec)
{
    if (!accepts(rec))
        return;
    std::shared_lock lock(hooksLock);
    for (auto& hook : m_hooks)
        hook->write(rec);
}

logger globalLogger;

// ---- record ---------------------------------------------------------------

namespace {

// The message and field storage of records that were written, kept per thread
// for the next records: a statement whose texts fit the storage of an earlier
// one allocates nothing for them. After the pool is gone (logging from
// destructors at exit) each record has storage of its own.
struct record_storage_pool {
    static constexpr size_t kKept = 8;
    static constexpr size_t kLargestMessage = 1024;
    static constexpr size_t kMostFields = 32;
    std::vector<std::string> messages;
    std::vector<std::vector<field>> fieldLists;
    record_storage_pool()
    {
        messages.reserve(kKept);
        fieldLists.reserve(kKept);
    }
    ~record_storage_pool();
};
thread_local bool storagePoolGone = false;
thread_local record_storage_pool storagePool;
record_storage_pool::~record_storage_pool() { storagePoolGone = true; }

void takeStorage(std::string& message, std::vector<field>& fields)
{
    if (!storagePoolGone) {
        record_storage_pool& pool = storagePool;
        if (!pool.messages.empty()) {
            message.swap(pool.messages.back());
            pool.messages.pop_back();
        }
        if (!pool.fieldLists.empty()) {
            fields.swap(pool.fieldLists.back());
            pool.fieldLists.pop_back();
            return;
        }
    }
    // Most statements add a handful of fields: one allocation holds them.
    fields.reserve(6);
}

void giveBackStorage(std::string& message, std::vector<field>& fields)
{
    if (storagePoolGone)
        return;
    record_storage_pool& pool = storagePool;
    // Short messages live inside the string itself: only larger storage is worth keeping.
    if (message.capacity() > std::string().capacity() && message.capacity() <= pool.kLargestMessage
        && pool.messages.size() < pool.kKept) {
        message.clear();
        pool.messages.push_back(std::move(message));
    }
    if (fields.capacity() > 0 && fields.capacity() <= pool.kMostFields && pool.fieldLists.size() < pool.kKept) {
        fields.clear();
        pool.fieldLists.push_back(std::move(fields));
    }
}

} // namespace

record::record(output_hook* target, level lvl, const char* file, int line, const char* func)
    : m_file(file ? file : "unknown")
    , m_line(line)
    , m_level(lvl)
    , m_target(target)
    , m_time(std::chrono::time_point_cast<std::chrono::microseconds>(clock::now()))
{
    takeStorage(m_message, m_fields);
    // Made in place: the strings of the field are not moved into the list.
    field& funcField = m_fields.emplace_back();
    funcField.key = "func";
    funcField.value = func ? func : "unknown";
}

record::record()
    : m_file("")
    , m_line(0)
    , m_level(DEBU)
    , m_target(nullptr)
{
}

record& record::discarded()
{
    // Never destroyed: statements on other threads may still reach it at exit.
    static record* const nowhere = new record;
    return *nowhere;
}

record::record(record&& other) noexcept
    : m_file(other.m_file)
    , m_line(other.m_line)
    , m_level(other.m_level)
    , m_target(other.m_target)
    , m_message(std::move(other.m_message))
    , m_fields(std::move(other.m_fields))
    , m_time(other.m_time)
    , m_manipulated(std::move(other.m_manipulated))
{
    if (m_manipulated)
        m_manipulated->retarget(&m_message);
    other.m_target = nullptr;
}

record::~record()
{
    if (!m_target)
        return;
    try {
        m_target->write(*this);
    } catch (...) {
        // A failing output must not take the logging thread down.
    }
    giveBackStorage(m_message, m_fields);
}

record record::debug(output_hook& t, const char* f, int l, const char* fn) { return record(&t, DEBU, f, l, fn); }
record record::info(output_hook& t, const char* f, int l, const char* fn) { return record(&t, INFO, f, l, fn); }
record record::warning(output_hook& t, const char* f, int l, const char* fn) { return record(&t, WARN, f, l, fn); }
record record::error(output_hook& t, const char* f, int l, const char* fn) { return record(&t, ERRO, f, l, fn); }
record record::critical(output_hook& t, const char* f, int l, const char* fn) { return record(&t, CRIT, f, l, fn); }
record record::at(output_hook& t, level lvl, const char* f, int l, const char* fn) { return record(&t, lvl, f, l, fn); }

record& record::operator<<(field f)
{
    if (m_target)
        m_fields.push_back(std::move(f));
    return *this;
}

record& record::operator<<(exception& e)
{
    if (!m_target)
        return *this;
    m_file = e.file();
    m_line = e.line();
    m_message += e.what();
    for (auto& f : e.takeFields())
        m_fields.push_back(std::move(f));
    return *this;
}

record& record::operator<<(std::ios_base& (*manip)(std::ios_base&))
{
    if (!m_target)
        return *this;
    if (!m_manipulated)
        m_manipulated = std::make_unique<detail::append_stream>(&m_message);
    *m_manipulated << manip;
    return *this;
}

// ---- line format ----------------------------------------------------------

namespace {

// Room for the longest line |rec| may give: every byte of its texts in its
// longest escaped form, the padding to the fields' column, and with colour
// every escape sequence at its longest.
size_t lineBound(const record& rec, bool color)
{
    constexpr size_t kSequence = 16; // longer than any colour sequence
    constexpr size_t kFixed = 4 + 1 + kTimeLength + 1 + 2 + 79 + 1; // tag, time, spaces, padding, newline
    size_t bound = kFixed + kLongestEscapePerByte * rec.messageView().size() + (color ? 4 * kSequence : 0);
    for (const auto& f : rec.fields())
        bound += 2 + f.key.size() + kLongestEscapePerByte * f.value.size() + (color ? 3 * kSequence : 0);
    if (rec.lvl() == CRIT)
        bound += 10 + std::strlen(rec.file()) + 1 + 11 + (color ? 3 * kSequence : 0);
    return bound;
}

// Writes the line of |rec| at |at|, which has room for lineBound() bytes;
// returns its end.
char* putLine(char* at, const record& rec, bool color)
{
    // Without colour the escape sequences are left out altogether rather
    // than written empty: a plain line is the common one and the cheaper.
    const std::string* c = color ? &levelColor(rec.lvl()) : nullptr;
    const std::string* g = color ? &kGrey : nullptr;
    const std::string* r = color ? &kReset : nullptr;
    const auto put = [&at](const std::string* sequence) {
        if (sequence) {
            copyBytes(at, sequence->data(), sequence->size());
            at += sequence->size();
        }
    };
    const auto putText = [&at](const char* text, size_t size) {
        copyBytes(at, text, size);
        at += size;
    };

    put(c);
    putText(levelTag(rec.lvl()), 4);
    put(g);
    *at++ = '[';
    at = putTime(at, rec.time());
    *at++ = ']';

    size_t n = 24;
    const std::string_view message = rec.messageView();
    if (!message.empty()) {
        *at++ = ' ';
        put(c);
        const char* const from = at;
        at = putEscaped(at, message);
        n = static_cast<size_t>(at - from) + 25;
        put(r);
    }

    const auto& fields = rec.fields();
    if (!fields.empty()) {
        *at++ = ' ';
        if (n <= 78) {
            std::memset(at, ' ', 79 - n);
            at += 79 - n;
        }
        bool first = true;
        for (const auto& f : fields) {
            if (!first)
                *at++ = ' ';
            first = false;
            put(g);
            putText(f.key.data(), f.key.size());
            *at++ = '=';
            put(c);
            at = putEscaped(at, f.value);
            put(r);
        }
    }

    if (rec.lvl() == CRIT) {
        put(g);
        putText(" location=", 10);
        put(c);
        putText(rec.file(), std::strlen(rec.file()));
        *at++ = ':';
        at = std::to_chars(at, at + 11, rec.line()).ptr;
        put(r);
    }
    *at++ = '\n';
    return at;
}

} // namespace

void appendLine(std::string& line, const record& rec, bool color)
{
    const size_t start = line.size();
    line.resize(start + lineBound(rec, color));
    char* const end = putLine(line.data() + start, rec, color);
    line.resize(static_cast<size_t>(end - line.data()));
}

std::string formatLine(const record& rec, bool color)
{
    std::string line;
    appendLine(line, rec, color);
    return line;
}

namespace {

// The line an output writes, kept per thread so that a line costs no
// allocation once the thread has written a line as long. After the thread's
// buffer is gone (logging from destructors at exit) each line has its own.
struct line_buffer {
    std::string text;
    ~line_buffer();
};
thread_local bool lineBufferGone = false;
thread_local bool lineBufferInUse = false;
thread_local line_buffer lineBuffer;
line_buffer::~line_buffer() { lineBufferGone = true; }

// Formats the record's line into the thread's line buffer (or a buffer of its
// own when that is in use or gone) and hands it to |write|. The buffer only
// grows: the line is the part of it written this time.
template <class Write> void withLine(const record& rec, bool color, Write&& write)
{
    std::string own;
    const bool shared = !lineBufferGone && !lineBufferInUse;
    std::string& line = shared ? lineBuffer.text : own;
    if (shared)
        lineBufferInUse = true;
    try {
        const size_t bound = lineBound(rec, color);
        if (line.size() < bound)
            line.resize(bound);
        const char* const end = putLine(line.data(), rec, color);
        write(std::string_view(line.data(), static_cast<size_t>(end - line.data())));
    } catch (...) {
        if (shared)
            lineBufferInUse = false;
        throw;
    }
    if (shared) {
        // A rare long line does not stay with the thread.
        if (line.capacity() > 16384)
            std::string().swap(line);
        lineBufferInUse = false;
    }
}

} // namespace

void writeLine(std::ostream& os, const record& rec, bool color)
{
    withLine(rec, color, [&os](std::string_view line) {
        os.write(line.data(), static_cast<std::streamsize>(line.size()));
        os.flush();
    });
}

void stdout_hook::write(const record& rec)
{
    if (!accepts(rec))
        return;
    std::ostream& os = rec.lvl() < ERRO ? std::cout : std::cerr;
    lock();
    writeLine(os, rec, color());
    unlock();
}

struct file_hook::Impl {
    int fd = -1;
    std::uint64_t maxBytes = 0;
    std::uint64_t written = 0;
    bool full = false;
};

namespace {
// The target of the file's closing record, which is written by hand.
struct unwritten_hook : output_hook {
    void write(const record&) override { }
};
} // namespace

file_hook::file_hook(const std::string& path, std::uint64_t maxBytes)
    : d(std::make_unique<Impl>())
{
    d->maxBytes = maxBytes;
    // The file holds personal data: only its owner may read it, whatever the
    // umask, and it is never written through a symbolic link.
    d->fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (d->fd < 0) {
        throw FLOG_OBJ_EXCEPTION(this, "failed to open log file") << makeField("filename", path);
    }
    ::fchmod(d->fd, 0600);
    struct stat st {};
    d->written = ::fstat(d->fd, &st) == 0 && st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0;
    d->full = d->written >= d->maxBytes;
}

file_hook::~file_hook()
{
    if (d->fd >= 0)
        ::close(d->fd);
}

void file_hook::write(const record& rec)
{
    if (!accepts(rec))
        return;
    lock();
    struct unlock_at_end {
        file_hook* hook;
        ~unlock_at_end() { hook->unlock(); }
    } unlocking { this };
    if (d->full)
        return;
    // One write per line: appended whole, and on disk as soon as the line is.
    const auto writeAll = [this](std::string_view line) {
        d->written += line.size();
        while (!line.empty()) {
            const ssize_t written = ::write(d->fd, line.data(), line.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            line.remove_prefix(static_cast<size_t>(written));
        }
    };
    withLine(rec, false, [this, &writeAll](std::string_view line) {
        if (d->written + line.size() <= d->maxBytes) {
            writeAll(line);
            return;
        }
        // The record that would pass the bound is replaced by the file's last one.
        static unwritten_hook nowhere;
        d->full = true;
        writeAll(formatLine(record::warning(nowhere, __FILE__, __LINE__, __func__)
                << "log file is full, later records go to the terminal and the system log only"
                << makeField("maxBytes", d->maxBytes),
            false));
    });
}

syslog_outputhook::syslog_outputhook() { openlog("corvane", LOG_PID, LOG_USER); }
syslog_outputhook::~syslog_outputhook() { closelog(); }

void syslog_outputhook::write(const record& rec)
{
    if (!accepts(rec))
        return;
    std::string line = formatLine(rec, false);
    line.pop_back(); // the system log keeps entries, not lines
    const bool error = rec.lvl() == ERRO || rec.lvl() == CRIT;
    syslog(error ? LOG_ERR : LOG_NOTICE, "%s", line.c_str());
}

} // namespace flog

void createAndAddStdoutOutputHook(flog::logger& logger) { logger.addHook(std::make_unique<flog::stdout_hook>()); }

void qtMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    flog::level lvl = flog::DEBU;
    switch (type) {
    case QtDebugMsg: lvl = flog::DEBU; break;
    case QtInfoMsg: lvl = flog::INFO; break;
    case QtWarningMsg: lvl = flog::WARN; break;
    case QtCriticalMsg: lvl = flog::ERRO; break;
    case QtFatalMsg: lvl = flog::CRIT; break;
    }
    if (flog::writes(lvl)) {
        flog::record::at(flog::globalLogger, lvl, context.file, context.file ? context.line : 0, context.function)
            << message.simplified() << flog::makeField("category", context.category);
    }
    if (type == QtFatalMsg) {
        platformFatalMessageHook();
        std::abort();
    }
}

void installQtMessageHandlerAndPlatformLog()
{
    qInstallMessageHandler(qtMessageHandler);
    flog::globalLogger.addHook(std::make_unique<flog::syslog_outputhook>());
}
