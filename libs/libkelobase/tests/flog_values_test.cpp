#include "log_capture.h"
#include "flog.h"

#include <QDate>
#include <QDateTime>
#include <QHostAddress>
#include <QLine>
#include <QLocale>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QRect>
#include <QSslError>
#include <QTime>
#include <QUrl>
#include <QVariant>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <stdexcept>
#include <string_view>
#include <thread>

using namespace std::chrono_literals;

// A class that adds to Qt's debug text of its objects.
class Gauge : public QObject { };

QDebug operator<<(QDebug debug, const Gauge* gauge)
{
    return debug << "Gauge(" << static_cast<const void*>(gauge) << ", level 3)";
}

namespace {

struct Row {
    const char* what;
    std::string actual;
    std::string expected;
};

void expectRows(const std::vector<Row>& rows)
{
    for (const auto& row : rows)
        EXPECT_EQ(row.actual, row.expected) << row.what;
}

template <class T> std::string text(const T& value) { return flog::makeField("k", value).value; }

std::string pointerText(const void* p)
{
    std::ostringstream os;
    os << p;
    return os.str();
}

TEST(FlogValues, PlainTypes)
{
    const char* nullText = nullptr;
    expectRows({
        { "true", text(true), "yes" },
        { "false", text(false), "no" },
        { "int", text(-42), "-42" },
        { "uint64 max", text(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615" },
        { "large int", text(1234567), "1234567" },
        { "char", text('x'), "x" },
        { "short", text(short(-7)), "-7" },
        { "double", text(0.1), "0.1" },
        { "whole double", text(3.0), "3" },
        { "big double", text(1234567.0), "1.23457e+06" },
        { "c string", text("plain"), "plain" },
        { "null c string", text(nullText), "nullptr" },
        { "std::string", text(std::string("as is")), "as is" },
        { "QString", text(QStringLiteral("Grüße")),
            "Gr\xc3\xbc\xc3\x9f"
            "e" },
        { "QByteArray", text(QByteArray("\x01\xab\xff\x00", 4)), "01abff00" },
        { "empty QByteArray", text(QByteArray()), "" },
        { "exception", text(std::runtime_error("went wrong")), "went wrong" },
        { "flog exception", text(flog::exception("f", 1, "g", "own")), "own" },
        { "milliseconds", text(250ms), "250 ms" },
        { "seconds", text(5s), "5000 ms" },
        { "microseconds", text(1500us), "1 ms" },
        { "enum key", text(QNetworkReply::ConnectionRefusedError), "ConnectionRefusedError" },
        { "enum without key", text(static_cast<QNetworkReply::NetworkError>(50)), "invalid" },
        { "int list", text(QList<int> { 1, 2, 3 }), "[1,2,3]" },
        { "empty list", text(QList<int> {}), "[]" },
        { "string list", text(QStringList { "a", "b c" }), "[a,b c]" },
        { "tls errors",
            text(QList<QSslError> { QSslError(QSslError::CertificateExpired), QSslError(QSslError::HostNameMismatch) }),
            "[The certificate has expired,The host name did not match any of the valid hosts for this certificate]" },
        { "url", text(QUrl("https://jane:secret@example.com/a?b=c")), "https://jane@example.com/a?b=c" },
        { "invalid url", text(QUrl("http://[::1")), "invalid_url" },
        { "empty url", text(QUrl()), "invalid_url" },
        { "host address", text(QHostAddress("10.0.0.1")), "10.0.0.1" },
        { "ipv6 host address", text(QHostAddress("::1")), "::1" },
        { "tls error", text(QSslError(QSslError::CertificateExpired)), "The certificate has expired" },
    });
}

TEST(FlogValues, Geometry)
{
    expectRows({
        { "size", text(QSize(640, 480)), "QSize[640x480]" },
        { "size f", text(QSizeF(1.5, 2)), "QSizeF[1.5x2]" },
        { "point", text(QPoint(3, -4)), "QPoint[3,-4]" },
        { "point f", text(QPointF(0.5, 1)), "QPointF[0.5,1]" },
        { "rect", text(QRect(QPoint(10, 20), QPoint(109, 69))), "QRect[topLeft=QPoint[10,20],size=QSize[100x50]]" },
        { "rect f", text(QRectF(1.5, 2, 3, 4)), "QRectF[topLeft=QPointF[1.5,2],size=QSizeF[3x4]]" },
        { "line", text(QLine(1, 2, 3, 4)), "QLine[p1=QPoint[1,2],p2=QPoint[3,4]]" },
        { "line f", text(QLineF(0.5, 1, 2, 2.5)), "QLineF[p1=QPointF[0.5,1],p2=QPointF[2,2.5]]" },
    });
}

TEST(FlogValues, LocaleAndTimes)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate date(2025, 3, 2);
    const QTime time(9, 5, 7);
    expectRows({
        { "locale", text(QLocale(QLocale::French, QLocale::Canada)), "QLocale[Canada-français canadien]" },
        { "date", text(date), "QDate[02.03.25]" },
        { "time", text(time), "QTime[09:05]" },
        { "date time", text(QDateTime(date, time, Qt::UTC)), "QDateTime[02.03.25 09:05]" },
    });
    QLocale::setDefault(previous);
}

TEST(FlogValues, Objects)
{
    QObject named;
    named.setObjectName("mixer");
    QObject unnamed;
    Gauge gauge;
    QObject* nullObject = nullptr;
    Gauge* nullGauge = nullptr;
    int plain = 0;
    expectRows({
        { "named object", text(&named), "QObject(" + pointerText(&named) + ", name = mixer)" },
        { "unnamed object", text(&unnamed), "QObject(" + pointerText(&unnamed) + ")" },
        { "const object", text(static_cast<const QObject*>(&unnamed)), "QObject(" + pointerText(&unnamed) + ")" },
        { "extended debug text", text(&gauge), "Gauge(" + pointerText(&gauge) + ", level 3)" },
        { "null object", text(nullObject), "QObject(0x0)" },
        { "null derived object", text(nullGauge), "QObject(0x0)" },
        { "other pointer", text(&plain), pointerText(&plain) },
    });
}

TEST(FlogValues, ProxiesShowMaskedHosts)
{
    QNetworkProxy unknown;
    unknown.setType(static_cast<QNetworkProxy::ProxyType>(99));
    unknown.setHostName("abcd");
    QNetworkProxy passwordOnly(QNetworkProxy::HttpCachingProxy, "cache.lan", 8080);
    passwordOnly.setPassword("pw");
    expectRows({
        { "no proxy", text(QNetworkProxy(QNetworkProxy::NoProxy, "ignored.example", 1)),
            "QNetworkProxy[type=NoProxy]" },
        { "http with credentials", text(QNetworkProxy(QNetworkProxy::HttpProxy, "proxy.example", 3128, "jane", "pw")),
            "QNetworkProxy[type=HttpProxy,host=proxy.*******,port=3128,hasCredentials=yes]" },
        { "one character host", text(QNetworkProxy(QNetworkProxy::Socks5Proxy, "p", 1080)),
            "QNetworkProxy[type=Socks5Proxy,host=*,port=1080,hasCredentials=no]" },
        { "password only", text(passwordOnly),
            "QNetworkProxy[type=HttpCachingProxy,host=cach*****,port=8080,hasCredentials=yes]" },
        { "default", text(QNetworkProxy(QNetworkProxy::DefaultProxy)),
            "QNetworkProxy[type=DefaultProxy,host=,port=0,hasCredentials=no]" },
        { "ftp", text(QNetworkProxy(QNetworkProxy::FtpCachingProxy, "ftp.lan", 21, "u")),
            "QNetworkProxy[type=FtpCachingProxy,host=ftp****,port=21,hasCredentials=yes]" },
        { "unknown type", text(unknown), "QNetworkProxy[type=Unknown Type,host=ab**,port=0,hasCredentials=no]" },
    });
}

TEST(FlogValues, VariantsByHeldType)
{
    expectRows({
        { "invalid", text(QVariant()), "[Invalid]" },
        { "bool", text(QVariant(true)), "yes" },
        { "int", text(QVariant(-3)), "-3" },
        { "uint", text(QVariant(7u)), "7" },
        { "int64", text(QVariant(qint64(-5000000000))), "-5000000000" },
        { "uint64", text(QVariant(quint64(5000000000))), "5000000000" },
        { "double", text(QVariant(2.5)), "2.5" },
        { "char", text(QVariant(QChar('x'))), "x" },
        { "string list", text(QVariant(QStringList { "a", "b" })), "[a,b]" },
        { "bytes", text(QVariant(QByteArray("\x10\x20"))), "1020" },
        { "url", text(QVariant(QUrl("https://u:p@h.example/"))), "https://u@h.example/" },
        { "rect", text(QVariant(QRect(QPoint(10, 20), QPoint(109, 69)))),
            "QRect[topLeft=QPoint[10,20],size=QSize[100x50]]" },
        { "size", text(QVariant(QSize(1, 2))), "QSize[1x2]" },
        { "point f", text(QVariant(QPointF(0.5, 1))), "QPointF[0.5,1]" },
        { "line", text(QVariant(QLine(1, 2, 3, 4))), "QLine[p1=QPoint[1,2],p2=QPoint[3,4]]" },
        { "string", text(QVariant(QStringLiteral("hello"))), "hello" },
        { "map", text(QVariant(QVariantMap { { "a", 1 } })), "" },
        { "list of variants", text(QVariant(QVariantList { 1, 2 })), "" },
        { "float", text(QVariant(1.5f)), "1.5" },
    });
}

TEST(FlogValues, MessageUsesTheSameText)
{
    CaptureHook hook;
    flog::record::info(hook, "f", 1, "f") << true << ' ' << QRect(QPoint(10, 20), QPoint(109, 69)) << ' '
                                          << QByteArray("\xfe") << ' ' << 2s << ' ' << QStringList { "x", "y" };
    ASSERT_EQ(hook.records.size(), 1u);
    EXPECT_EQ(hook.records[0].message, "yes QRect[topLeft=QPoint[10,20],size=QSize[100x50]] fe 2000 ms [x,y]");
}

// The text a fresh stream of the logger's locale writes, with booleans as "yes"/"no".
template <class T> std::string streamed(const T& value)
{
    auto os = flog::makeStream();
    flog::formatValue(os, value);
    return os.str();
}

template <class T> void expectSameAsStream(const T& value, const char* what)
{
    EXPECT_EQ(text(value), streamed(value)) << what;
    CaptureHook hook;
    flog::record::info(hook, "f", 1, "f") << value;
    ASSERT_EQ(hook.records.size(), 1u);
    EXPECT_EQ(hook.records[0].message, streamed(value)) << what << " in a message";
}

TEST(FlogValues, NumbersWriteWhatTheStreamWrites)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double value;
        const char* text;
    } doubles[] = {
        { 0.0, "0" }, { -0.0, "-0" }, { 0.1, "0.1" }, { 1.0 / 3, "0.333333" }, { 2.0 / 3, "0.666667" },
        { 1e-4, "0.0001" }, { 1e-5, "1e-05" }, { 0.000123456789, "0.000123457" }, { 100000.0, "100000" },
        { 999999.0, "999999" }, { 999999.5, "1e+06" }, { 1000000.0, "1e+06" }, { 1234567.0, "1.23457e+06" },
        { 1.0000005, "1" }, { 1.5e-7, "1.5e-07" }, { 0.25, "0.25" }, { -2.5, "-2.5" }, { 1e15, "1e+15" },
        { 1e100, "1e+100" }, { 1e-300, "1e-300" }, { 5e-324, "4.94066e-324" }, { DBL_MIN, "2.22507e-308" },
        { DBL_MAX, "1.79769e+308" }, { -DBL_MAX, "-1.79769e+308" }, { inf, "inf" }, { -inf, "-inf" },
        { nan, "nan" }, { -nan, "-nan" },
    };
    for (const auto& row : doubles) {
        EXPECT_EQ(text(row.value), row.text) << row.text;
        expectSameAsStream(row.value, row.text);
    }

    const float floats[] = { 0.1f, 1.0f / 3, 16777216.0f, 3.4e38f, FLT_MAX, FLT_MIN, -0.0f, 1e-45f, 65504.0f,
        std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN() };
    for (const float value : floats)
        expectSameAsStream(value, std::to_string(value).c_str());

    // Random doubles across every exponent, and near the rounding boundaries of six digits.
    std::mt19937_64 random(20251217);
    for (int i = 0; i < 4000; ++i) {
        std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (i % 2 == 1)
            value = std::ldexp(static_cast<double>(random() % 2000000) + 0.5, static_cast<int>(random() % 60) - 30);
        EXPECT_EQ(text(value), streamed(value)) << bits;
        const float single = static_cast<float>(value);
        EXPECT_EQ(text(single), streamed(single)) << bits;
    }

    const struct {
        std::string actual;
        std::string expected;
    } integers[] = {
        { text(std::numeric_limits<std::int8_t>::min()), streamed(std::numeric_limits<std::int8_t>::min()) },
        { text(std::numeric_limits<std::uint8_t>::max()), streamed(std::numeric_limits<std::uint8_t>::max()) },
        { text(std::numeric_limits<short>::min()), "-32768" },
        { text(std::numeric_limits<unsigned short>::max()), "65535" },
        { text(std::numeric_limits<int>::min()), "-2147483648" },
        { text(std::numeric_limits<unsigned>::max()), "4294967295" },
        { text(std::numeric_limits<long>::min()), "-9223372036854775808" },
        { text(std::numeric_limits<long long>::max()), "9223372036854775807" },
        { text(std::numeric_limits<unsigned long long>::max()), "18446744073709551615" },
        { text(0), "0" },
    };
    for (const auto& row : integers)
        EXPECT_EQ(row.actual, row.expected);
}

TEST(FlogValues, TextsAndPointersWriteWhatTheStreamWrites)
{
    int plain = 0;
    const int* constPlain = &plain;
    const void* nothing = nullptr;
    const std::string withNul("a\0b", 3);
    expectSameAsStream(&plain, "pointer");
    expectSameAsStream(constPlain, "const pointer");
    expectSameAsStream(nothing, "null pointer");
    expectSameAsStream(withNul, "string with a zero byte");
    expectSameAsStream(std::string_view("view"), "string view");
    expectSameAsStream('c', "char");
    expectSameAsStream(static_cast<unsigned char>('u'), "unsigned char");
    expectSameAsStream(static_cast<signed char>('s'), "signed char");
    expectSameAsStream(nullptr, "nullptr");
    for (const QString& value : { QString(), QStringLiteral("ascii only"), QStringLiteral("Grüße"),
             QStringLiteral("ü at first"), QStringLiteral("last ü"), QString::fromUtf8("emoji \xf0\x9f\x8e\xa5 in"),
             QString(QChar(0xd800)) + "lone surrogate", QStringLiteral("tab\tand\x7f") })
        expectSameAsStream(value, value.toUtf8().constData());
    expectSameAsStream(QByteArray("\x00\x7f\x80\xff", 4), "bytes");
    expectSameAsStream(QList<double> { 0.5, 1e-7 }, "list of doubles");
    expectSameAsStream(QList<QByteArray> { "\x01", "\xfe" }, "list of byte arrays");
}

} // namespace

// Types of another namespace whose pointers and enumerations have log forms of
// their own, found by argument-dependent lookup (as devices and transports do).
namespace gadgets {
struct Device {
    const char* name;
};
class Widget : public QObject { };
enum class Mode { Off, On };

void formatValue(std::ostream& os, Device* const& device) { os << "[name=" << (device ? device->name : "-") << ']'; }
void formatValue(std::ostream& os, const Device* const& device) { os << "[const name=" << device->name << ']'; }
void formatValue(std::ostream& os, const Widget*) { os << "widget"; }
void formatValue(std::ostream& os, Mode mode) { os << (mode == Mode::On ? "mode-on" : "mode-off"); }
} // namespace gadgets

namespace {

TEST(FlogValues, OwnLogFormsOfPointersAndEnumerationsAreUsed)
{
    gadgets::Device device { "mic" };
    gadgets::Device* mutableDevice = &device;
    const gadgets::Device* constDevice = &device;
    gadgets::Device* noDevice = nullptr;
    gadgets::Widget widget;
    const gadgets::Widget* widgetPointer = &widget;
    const QList<gadgets::Device*> devices { &device, nullptr };
    expectRows({
        { "pointer", text(mutableDevice), "[name=mic]" },
        { "const pointer", text(constDevice), "[const name=mic]" },
        { "null pointer", text(noDevice), "[name=-]" },
        { "object with its own form", text(widgetPointer), "widget" },
        { "enumeration", text(gadgets::Mode::On), "mode-on" },
        { "list of pointers", text(devices), "[[name=mic],[name=-]]" },
    });
    CaptureHook hook;
    flog::record::info(hook, "f", 1, "f")
        << mutableDevice << ' ' << constDevice << ' ' << widgetPointer << ' ' << gadgets::Mode::Off;
    ASSERT_EQ(hook.records.size(), 1u);
    EXPECT_EQ(hook.records[0].message, "[name=mic] [const name=mic] widget mode-off");
}

// A type whose stream text is made of another log statement's value text.
struct Nested {
    int depth;
};

std::ostream& operator<<(std::ostream& os, const Nested& nested)
{
    os << "nested(";
    if (nested.depth > 0)
        os << flog::makeField("inner", Nested { nested.depth - 1 }).value << ',';
    os << flog::makeField("size", QSize(nested.depth, 1)).value << ')';
    return os;
}

TEST(FlogValues, ValuesFormattedInsideOtherValuesKeepTheirText)
{
    EXPECT_EQ(text(Nested { 2 }),
        "nested(nested(nested(QSize[0x1]),QSize[1x1]),QSize[2x1])");
    CaptureHook hook;
    flog::record::info(hook, "f", 1, "f") << Nested { 1 } << ' ' << QSize(3, 4);
    ASSERT_EQ(hook.records.size(), 1u);
    EXPECT_EQ(hook.records[0].message, "nested(nested(QSize[0x1]),QSize[1x1]) QSize[3x4]");
}

TEST(FlogValues, ThreadsFormatTheirOwnValues)
{
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 2000; ++i) {
                const std::string expected = "QRect[topLeft=QPoint[" + std::to_string(t) + "," + std::to_string(i)
                    + "],size=QSize[1x1]]";
                if (text(QRect(t, i, 1, 1)) != expected)
                    ++wrong[t];
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

} // namespace
