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
#include <limits>
#include <stdexcept>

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

} // namespace
