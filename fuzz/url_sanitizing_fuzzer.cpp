// Masking before logging, on arbitrary text: URLs cleaned of their password
// and of the values of sensitive query items (also in a fragment written as a
// query), command lines with their credentials masked, and masked host names.
#include "fuzz_support.h"
#include "shell/sensitive_url_query_keys.h"
#include "utils.h"

#include <QUrl>

namespace {

// The checks compare with this exact text, so it must stay equal to the mask that the functions in
// utils write.
const QString kMask = QStringLiteral("...");

// The key is decoded before it is compared, so an encoded spelling counts as the same key: if the
// list holds "token", both "%74oken" and "TOKEN" match it.
bool isSensitive(const QString& encodedKey, const QStringList& keys)
{
    const QString key = QUrl::fromPercentEncoding(encodedKey.toUtf8());
    for (const QString& sensitive : keys) {
        if (key.compare(sensitive, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Every item of |query| under a sensitive key holds the mask and nothing else.
void checkQuery(const QString& query, const QStringList& keys, const QString& given)
{
    // A bare sensitive key has to come back with the mask as well: the item "token" fails the
    // check, while "token=..." passes.
    for (const QString& item : query.split(QLatin1Char('&'))) {
        const QString key = item.section(QLatin1Char('='), 0, 0);
        if (isSensitive(key, keys))
            fuzz::check(item == key + QLatin1Char('=') + kMask, "a sensitive query value survives", given);
    }
}

void checkUrl(const QString& text, const QStringList& keys)
{
    const QUrl masked = utils::sanitizeUrl(QUrl(text, QUrl::TolerantMode), keys);
    fuzz::check(masked.password().isEmpty(), "the password survives", text);
    if (masked.hasQuery())
        checkQuery(masked.query(QUrl::FullyEncoded), keys, text);
    if (masked.hasFragment()) {
        const QString fragment = masked.fragment(QUrl::FullyEncoded);
        const qsizetype question = fragment.indexOf(QLatin1Char('?'));
        // A fragment such as "/join?token=x" has its question mark at index 5, so "token=x" is
        // checked; without a question mark the whole fragment is taken as a query.
        checkQuery(fragment.mid(question < 0 ? 0 : question + 1), keys, text);
    }
}

void checkArguments(const QStringList& arguments, const QStringList& keys)
{
    const QStringList masked = utils::maskSensitiveArguments(arguments, keys);
    const QString given = arguments.join(QLatin1Char(' '));
    // The sizes are compared first because the loop reads both lists at the same index.
    fuzz::check(masked.size() == arguments.size(), "arguments were added or lost", given);
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // The option before is looked up in the unmasked arguments and tested first: in
        // "--password --password=x" the second argument is a value, so it must become the bare
        // mask.
        if (i > 0 && (arguments.at(i - 1) == QLatin1String("--password") || arguments.at(i - 1) == QLatin1String("--username")))
            fuzz::check(masked.at(i) == kMask, "a credential option's value survives", given);
        else if (argument.startsWith(QLatin1String("--password=")))
            fuzz::check(masked.at(i) == QLatin1String("--password=") + kMask, "a password survives", given);
        else if (argument.startsWith(QLatin1String("--username=")))
            fuzz::check(masked.at(i) == QLatin1String("--username=") + kMask, "a user name survives", given);
    }
}

void checkHost(const QString& host)
{
    const QString masked = utils::maskHost(host);
    fuzz::check(masked.size() == host.size(), "the masked host changed its length", host);
    // With an odd length the middle character belongs to the hidden half: of five characters two
    // are kept and three must be stars.
    const qsizetype kept = host.size() / 2;
    fuzz::check(masked.left(kept) == host.left(kept), "the masked host lost its first half", host);
    for (qsizetype i = kept; i < masked.size(); ++i)
        fuzz::check(masked.at(i) == QLatin1Char('*'), "the masked host shows its second half", host);
}

} // namespace

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QStringList keys = sensitiveUrlQueryKeys();
    fuzz::Input input(data, size);
    const QStringList texts = input.texts();
    for (const QString& text : texts) {
        checkUrl(text, keys);
        checkHost(text);
        utils::scrubUserName(text);
    }
    checkArguments(texts, keys);
    return 0;
}
