// Links that the client hands to the browser or posts to: only web links
// (https and http) are followed, whatever a backend sends.
#pragma once

#include <QString>
#include <QUrl>

namespace webLink {

// |text| parsed leniently.
QUrl parse(const QString& text);
// Whether |url| is an https or http link.
bool isWebLink(const QUrl& url);

} // namespace webLink
