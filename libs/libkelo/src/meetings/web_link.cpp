/*
 * Parses link text and recognises a web link by validity, a non-empty host and its scheme in any
 * letter case.
 */
#include "meetings/web_link.h"

namespace webLink {

QUrl parse(const QString& text) { return QUrl(text, QUrl::TolerantMode); }

bool isWebLink(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

} // namespace webLink
