#include "news_feed_markup.h"

#include "markdown_text.h"

NewsFeedMarkup::NewsFeedMarkup(QObject* parent)
    : QObject(parent)
{
}

QString NewsFeedMarkup::shownHtml(const QString& markdown, const QString& origin) const
{
    if (markdown.isEmpty())
        return QString();
    return markdown::asHtml(markdown, origin);
}
