// Fuzz target of the masking before logging: command lines and URLs that
// carry a secret in every place the masking knows (user information, query
// and fragment items under a listed key or a key that names a credential by
// its shape, in any letter case or percent-encoding, after "&" or ";", path
// segments that hold a bearer value, credential options), built from the
// input around random text. No three consecutive characters of the secret
// may survive.
#include "utils.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

const QStringList kKeys = { "token", "username", "password", "exitUrl", "refreshedToken", "magicToken" };
// Keys outside the list that name a credential by their shape.
const QStringList kShapedKeys = { "client_secret", "id_token", "jwt", "accessToken", "access-token", "streamKey",
    "X-Amz-Signature", "X-Amz-Credential", "X-Amz-Security-Token", "Policy", "Key-Pair-Id", "apiKey", "sessionId",
    "oauth", "pass_word", "hmac_sig" };

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    unsigned next(unsigned bound)
    {
        if (bound == 0)
            return 0;
        const unsigned value = m_at < m_size ? m_data[m_at] : m_at * 7u;
        ++m_at;
        return value % bound;
    }
    bool flip() { return next(2) == 1; }
    // Text that cannot hold three digits in a row, so no window of the secret.
    QString filler(unsigned longest)
    {
        static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ-._~";
        QString text;
        const unsigned length = next(longest + 1);
        for (unsigned i = 0; i < length; ++i)
            text += QLatin1Char(alphabet[next(sizeof alphabet - 1)]);
        return text.isEmpty() ? QStringLiteral("x") : text;
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The key as a sender may write it: any letter case, and in URLs any letter
// percent-encoded.
QString spell(Input& in, const QString& key, bool encode = true)
{
    QString out;
    for (const QChar c : key) {
        const QChar cased = in.flip() ? c.toUpper() : c.toLower();
        if (encode && in.next(4) == 0)
            out += QStringLiteral("%%1").arg(cased.unicode(), 2, 16, QLatin1Char('0'));
        else
            out += cased;
    }
    return out;
}

QString urlWithSecret(Input& in, const QString& secret)
{
    static const char* const schemes[] = { "corvane", "tessaro", "https", "http" };
    const QString scheme = QLatin1String(schemes[in.next(4)]);
    const QString host = in.filler(12).toLower();
    const QString path = QLatin1Char('/') + in.filler(8);
    const QString other = in.filler(6) + QLatin1Char('=') + in.filler(6);
    const QStringList& keys = in.flip() ? kKeys : kShapedKeys;
    const QString key = spell(in, keys[int(in.next(unsigned(keys.size())))]);
    const QChar separator = in.flip() ? QLatin1Char('&') : QLatin1Char(';');
    switch (in.next(6)) {
    case 0: // password of the user information
        return scheme + "://" + in.filler(6) + ':' + secret + '@' + host + path + '?' + other;
    case 1: // query item
        return scheme + "://" + host + path + '?' + (in.flip() ? other + separator : QString()) + key + '=' + secret
            + (in.flip() ? separator + other : QString());
    case 4: { // a bearer value as a path segment: 32 digits or more
        QString bearer = secret;
        while (bearer.size() < 32)
            bearer += secret;
        return scheme + "://" + host + path + '/' + bearer + (in.flip() ? path : QString()) + '?' + other;
    }
    case 5: // a signed link: readable items around the credential items
        return scheme + "://" + host + path + "?Expires=" + in.filler(4) + separator + key + '=' + secret + separator
            + other;
    case 2: // fragment written as a query
        return scheme + "://" + host + path + '#' + key + '=' + secret;
    default: // fragment route with a query
        return scheme + "://" + host + path + "#/" + in.filler(6) + '?' + other + '&' + key + '=' + secret;
    }
}

QStringList lineWithSecret(Input& in, const QString& secret)
{
    QStringList line { QStringLiteral("corvane") };
    if (in.flip())
        line << QStringLiteral("--verbose");
    switch (in.next(6)) {
    case 0:
        line << urlWithSecret(in, secret);
        break;
    case 1:
        line << QStringLiteral("--url=") + urlWithSecret(in, secret);
        break;
    case 2:
        line << QStringLiteral("--url") << urlWithSecret(in, secret);
        break;
    case 3:
        line << (in.flip() ? QStringLiteral("--password") : QStringLiteral("--username")) << secret;
        break;
    case 4:
        line << (in.flip() ? QStringLiteral("--password=") : QStringLiteral("--username=")) + secret;
        break;
    default:
        line << QStringLiteral("--") + spell(in, QStringLiteral("token"), false) + '=' + secret;
        break;
    }
    if (in.flip())
        line << QStringLiteral("--nocolor");
    return line;
}

void check(const QString& masked, const QString& secret, const QString& given)
{
    for (qsizetype i = 0; i + 3 <= secret.size(); ++i) {
        if (masked.contains(secret.mid(i, 3))) {
            std::fprintf(stderr, "secret survives\n given:  %s\n logged: %s\n", qPrintable(given), qPrintable(masked));
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in(data, size);
    // Digits only: the text around it never holds three digits in a row.
    QString secret;
    const unsigned length = 6 + in.next(12);
    for (unsigned i = 0; i < length; ++i)
        secret += QLatin1Char(char('0' + in.next(10)));

    const QStringList line = lineWithSecret(in, secret);
    check(utils::maskSensitiveArguments(line, kKeys).join(QLatin1Char(' ')), secret, line.join(QLatin1Char(' ')));

    const QString url = urlWithSecret(in, secret);
    const QUrl masked = utils::sanitizeUrl(QUrl(url, QUrl::TolerantMode), kKeys);
    check(masked.toString(), secret, url);
    check(masked.toDisplayString(), secret, url);
    check(QString::fromUtf8(masked.toEncoded()), secret, url);
    return 0;
}
