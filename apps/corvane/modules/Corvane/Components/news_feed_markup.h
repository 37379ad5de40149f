// The release notes as the feed draws them: rich text made by Qt's own
// Markdown parser, in which no picture but those of the news host is left.
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class NewsFeedMarkup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit NewsFeedMarkup(QObject* parent = nullptr);

    // |markdown| as rich text: the document's own markup shows as text, and a
    // picture of any form whose address is not below |origin| ("scheme://host",
    // the news host) gives way to its alternative text. Empty for no text.
    Q_INVOKABLE QString shownHtml(const QString& markdown, const QString& origin) const;
};
