// Markdown from outside (release notes) as rich text that fetches no picture
// but those of one host.
#pragma once

#include <QString>

namespace markdown {

// |text| read as GitHub Markdown by Qt's own parser, its raw HTML as text, and
// written out as rich text (HTML). Every picture the parse finds, in whatever
// form it was written (inline, by reference, with any alternative text), is
// kept only when its address lies on |pictureOrigin| ("scheme://host[:port]",
// no user information) or is a resource of the application (qrc); any other
// picture gives way to its alternative text. With an empty origin only the
// application's resources are kept. The rich text's body carries no font of
// its own, so that it is drawn in the font of the item that shows it.
QString asHtml(const QString& text, const QString& pictureOrigin);

// Whether rich text made by asHtml() may fetch |address|.
bool pictureAllowed(const QString& address, const QString& pictureOrigin);

} // namespace markdown
