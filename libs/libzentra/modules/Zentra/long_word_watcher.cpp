#include "long_word_watcher.h"

#include "shaped_text_cache.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>

LongWordWatcher::LongWordWatcher(QObject* parent)
    : QObject(parent)
{
}

void LongWordWatcher::setTarget(QObject* target)
{
    if (m_target == target)
        return;
    QObject::disconnect(m_connection);
    m_target = target;
    m_document = ShapedTextCache::documentOf(target);
    if (m_document) {
        // Direct: the answer must change before the layout sees the edit.
        m_connection = connect(m_document, &QTextDocument::contentsChange, this, &LongWordWatcher::update,
            Qt::DirectConnection);
    }
    emit targetChanged();
    update();
}

bool LongWordWatcher::holdsLongWord(const QString& text)
{
    if (text.size() < kLongWordLength)
        return false;
    // The places where the layout may break a line, as the layout finds them.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    // Each stretch between two of them is a word and the white space after it.
    qsizetype start = 0;
    for (qsizetype end = finder.toNextBoundary(); end >= 0; end = finder.toNextBoundary()) {
        qsizetype wordEnd = end;
        while (wordEnd > start && text.at(wordEnd - 1).isSpace())
            --wordEnd;
        if (wordEnd - start >= kLongWordLength)
            return true;
        start = end;
    }
    return false;
}

void LongWordWatcher::update()
{
    // (The raw text keeps no-break spaces, which the plain text turns into spaces.)
    const bool longWord = m_document && holdsLongWord(m_document->toRawText());
    if (longWord == m_longWord)
        return;
    m_longWord = longWord;
    emit longWordChanged();
}
