#include "markdown_text.h"

#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>
#include <algorithm>
#include <utility>
#include <vector>

namespace markdown {

bool pictureAllowed(const QString& address, const QString& pictureOrigin)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !url.userInfo().isEmpty())
        return false;
    if (url.scheme() == QLatin1String("qrc"))
        return url.host().isEmpty();
    if (pictureOrigin.isEmpty())
        return false;
    const QUrl origin(pictureOrigin, QUrl::StrictMode);
    return origin.isValid() && !origin.host().isEmpty() && url.scheme() == origin.scheme()
        && url.host() == origin.host() && url.port() == origin.port() && origin.userInfo().isEmpty();
}

QString asHtml(const QString& text, const QString& pictureOrigin)
{
    QTextDocument document;
    document.setMarkdown(
        text, QTextDocument::MarkdownFeatures(QTextDocument::MarkdownDialectGitHub) | QTextDocument::MarkdownNoHTML);

    // Pictures not to be fetched, with what stands in for each: its
    // alternative text (the importer keeps it in the picture's tool tip when
    // it has no title).
    std::vector<std::pair<int, QString>> refused;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            const QTextImageFormat picture = fragment.charFormat().toImageFormat();
            if (pictureAllowed(picture.name(), pictureOrigin))
                continue;
            // A fragment of pictures with one format holds one object character per picture.
            for (int i = fragment.length() - 1; i >= 0; --i)
                refused.emplace_back(fragment.position() + i, picture.property(QTextFormat::ImageAltText).toString());
        }
    }
    // From the end, so that the positions before stay valid.
    std::sort(refused.begin(), refused.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [position, alternative] : refused) {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
        // The text keeps the emphasis and link the picture had, not its picture.
        QTextCharFormat plain = cursor.charFormat();
        plain.setObjectType(QTextFormat::NoObject);
        for (const int property :
            { int(QTextFormat::ImageName), int(QTextFormat::ImageAltText), int(QTextFormat::ImageTitle),
                int(QTextFormat::ImageWidth), int(QTextFormat::ImageHeight), int(QTextFormat::ImageQuality) })
            plain.clearProperty(property);
        cursor.insertText(alternative, plain);
    }

    QString html = document.toHtml();
    // The body's font is the one of the document made here.
    static const QRegularExpression body(QStringLiteral("<body[^>]*>"));
    html.replace(body, QStringLiteral("<body>"));
    return html;
}

} // namespace markdown
