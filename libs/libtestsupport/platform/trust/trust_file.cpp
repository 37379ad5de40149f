/*
 * Turns a trust file into a PlatformTrust in stages: the file's type, owner, mode and size, then
 * the JSON and its keys, the certificate, the pins and the addresses. The first stage that fails
 * ends the reading with a reason, and the half-filled trust is dropped with it. A successful
 * result can then go to trustPlatform, which registers the authority and the pins without checking
 * them again.
 */
#include "trust_file.h"

#include "test_pinning.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testtrust {

namespace {

    // The reason must not be empty: readTrustFile tells a refusal of readChecked by its text.
    TrustFileResult refuse(const QString& reason) { return { std::nullopt, reason }; }

    // How many certificates |pem| holds, read with OpenSSL (no Qt TLS back end yet); -1 where a
    // block does not parse.
    int pemCertificateCount(const QByteArray& pem)
    {
        // The BIO reads straight from the memory of |pem| without copying it, so |pem| must stay
        // unchanged until BIO_free.
        BIO* bio = BIO_new_mem_buf(pem.constData(), static_cast<int>(pem.size()));
        if (!bio)
            return -1;
        int count = 0;
        while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
            X509_free(certificate);
            ++count;
        }
        // The loop ends at the data's end (no start line left) or at a block that does not parse.
        const unsigned long error = ERR_peek_last_error();
        // Null from the loop means either end or error, and the last queued error tells which. Two
        // good blocks give 2, plain text gives 0, and a good block followed by a broken one gives
        // -1.
        const bool atEnd = ERR_GET_LIB(error) == ERR_LIB_PEM && ERR_GET_REASON(error) == PEM_R_NO_START_LINE;
        // The expected end-of-data error is queued as well; left there, it could be taken for the
        // failure of a later OpenSSL call on this thread.
        ERR_clear_error();
        BIO_free(bio);
        return atEnd ? count : -1;
    }

    // "<loopback address>:<port>" into |host| and |port|; false for anything else.
    bool loopbackAddress(const QString& address, QString& host, quint16& port)
    {
        // The last colon splits off the port, so IPv6 works too: "[::1]:4443" is cut at index 5
        // into "[::1]" and "4443", and the brackets go before parsing.
        const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
        bool portOk = false;
        const uint number = colon > 0 ? address.mid(colon + 1).toUInt(&portOk) : 0;
        // QHostAddress parses literal addresses and looks up no names, so a host name gives a null
        // address and is refused below.
        const QHostAddress parsed(address.left(colon).remove(QLatin1Char('[')).remove(QLatin1Char(']')));
        if (colon <= 0 || !portOk || number == 0 || number > 65535 || parsed.isNull() || !parsed.isLoopback())
            return false;
        host = parsed.toString();
        port = static_cast<quint16>(number);
        return true;
    }

    // Reads the file through one descriptor, so that what was checked is what is read.
    TrustFileResult readChecked(const QString& path, QByteArray& content)
    {
        // lstat looks at the link itself, which gives links a reason of their own; O_NOFOLLOW
        // below would only make the open fail.
        struct stat link { };
        if (lstat(path.toLocal8Bit().constData(), &link) != 0)
            return refuse(QStringLiteral("cannot read %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        if (S_ISLNK(link.st_mode))
            return refuse(QStringLiteral("%1 is a symbolic link").arg(path));
        // O_NOFOLLOW stops a link put there since the lstat, O_NONBLOCK keeps a FIFO without a
        // writer from blocking the open before its type is checked, and O_CLOEXEC keeps the
        // descriptor from programs started later.
        const int fd = open(path.toLocal8Bit().constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return refuse(QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        struct stat info { };
        // Every return after the open goes through here, so that the descriptor is closed exactly
        // once.
        const auto done = [fd](TrustFileResult result) {
            close(fd);
            return result;
        };
        if (fstat(fd, &info) != 0)
            return done(refuse(QStringLiteral("cannot read %1").arg(path)));
        if (!S_ISREG(info.st_mode))
            return done(refuse(QStringLiteral("%1 is not a regular file").arg(path)));
        if (info.st_uid != getuid())
            return done(refuse(QStringLiteral("%1 belongs to another user").arg(path)));
        // The mask drops the file type but keeps the setuid, setgid and sticky bits, so 04600 is
        // refused as well. The reason shows four octal digits, such as 0644.
        if ((info.st_mode & 07777) != 0600)
            return done(refuse(QStringLiteral("%1 has mode %2, not 0600")
                                   .arg(path)
                                   .arg(info.st_mode & 07777, 4, 8, QLatin1Char('0'))));
        if (info.st_size > maxTrustFileSize)
            return done(refuse(QStringLiteral("%1 is larger than 64 KiB").arg(path)));
        // The extra byte reveals a file that has grown past the limit since fstat. It also leaves
        // room for at least one byte at each read, so a result of 0 means the end of the file, not
        // a full buffer.
        content.resize(maxTrustFileSize + 1);
        qsizetype total = 0;
        for (;;) {
            const ssize_t n = read(fd, content.data() + total, static_cast<size_t>(content.size() - total));
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return done(refuse(QStringLiteral("cannot read %1").arg(path)));
            if (n == 0)
                break;
            total += n;
            if (total > maxTrustFileSize)
                return done(refuse(QStringLiteral("%1 is larger than 64 KiB").arg(path)));
        }
        // Cuts off the unused rest of the buffer, which would otherwise reach the JSON parser.
        content.resize(total);
        return done({});
    }

} // namespace

TrustFileResult readTrustFile(const QString& path)
{
    QByteArray content;
    if (TrustFileResult checked = readChecked(path, content); !checked.refusal.isEmpty())
        return checked;
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(content, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(QStringLiteral("%1 is not a JSON object").arg(path));
    const QJsonObject object = document.object();
    // A misspelt optional key would otherwise pass for an absent one.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.key() != QLatin1String("authority") && it.key() != QLatin1String("pins")
            && it.key() != QLatin1String("grpcAddress") && it.key() != QLatin1String("analyticsAddress"))
            return refuse(QStringLiteral("%1 holds the unknown key %2").arg(path, it.key()));
    }

    PlatformTrust trust;
    // A missing or non-string value becomes an empty string, which counts 0 certificates and is
    // refused.
    const QByteArray pem = object.value("authority").toString().toLatin1();
    if (pemCertificateCount(pem) != 1)
        return refuse(QStringLiteral("%1 holds no readable authority certificate").arg(path));
    trust.authorityPem = pem;

    if (!object.value("pins").isArray() || object.value("pins").toArray().isEmpty())
        return refuse(QStringLiteral("%1 holds no pins").arg(path));
    // fromHex skips characters that are not hexadecimal instead of failing, so the digits are
    // checked first; 64 of them give a 32-byte digest.
    static const QRegularExpression hex(QStringLiteral("^[0-9a-fA-F]{64}$"));
    for (const QJsonValue& pin : object.value("pins").toArray()) {
        if (!pin.isString() || !hex.match(pin.toString()).hasMatch())
            return refuse(QStringLiteral("%1 holds a pin that is not 64 hexadecimal digits").arg(path));
        trust.pins.push_back(QByteArray::fromHex(pin.toString().toLatin1()));
    }

    // A missing address reads as an empty string, has no colon and is refused, which makes this
    // key mandatory.
    if (!loopbackAddress(object.value("grpcAddress").toString(), trust.host, trust.port))
        return refuse(QStringLiteral("%1 holds an address that is not on loopback").arg(path));
    // The analytics collector's address is optional; where given, it is on loopback too.
    if (object.contains("analyticsAddress")
        && !loopbackAddress(object.value("analyticsAddress").toString(), trust.analyticsHost, trust.analyticsPort))
        return refuse(QStringLiteral("%1 holds an analytics address that is not on loopback").arg(path));
    return { trust, QString() };
}

QSslCertificate authority(const PlatformTrust& trust) { return QSslCertificate(trust.authorityPem, QSsl::Pem); }

// Expects a trust that readTrustFile has accepted; the pins are passed on as raw digests, not as
// hexadecimal text.
void trustPlatform(const PlatformTrust& trust)
{
    testsupport::trustTestRoot(authority(trust));
    for (const QByteArray& pin : trust.pins)
        testsupport::pinPublicKeyDigest(pin);
}

void clearProxyVariables()
{
    // Environment names are case-sensitive, so both spellings are listed; unsetting a name that is
    // not set is no error.
    for (const char* name : { "http_proxy", "https_proxy", "all_proxy", "ftp_proxy", "no_proxy", "grpc_proxy",
             "HTTP_PROXY", "HTTPS_PROXY", "ALL_PROXY", "FTP_PROXY", "NO_PROXY" })
        ::unsetenv(name);
}

} // namespace testtrust
