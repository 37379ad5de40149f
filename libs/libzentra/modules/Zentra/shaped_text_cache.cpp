#include "shaped_text_cache.h"

#include <QQuickTextDocument>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <private/qquicktextinput_p_p.h>

ShapedTextCache::ShapedTextCache(QObject* parent)
    : QObject(parent)
{
}

QTextDocument* ShapedTextCache::documentOf(QObject* textItem)
{
    auto* quickDocument = textItem ? textItem->property("textDocument").value<QQuickTextDocument*>() : nullptr;
    return quickDocument ? quickDocument->textDocument() : nullptr;
}

void ShapedTextCache::setTarget(QObject* target)
{
    if (m_target == target)
        return;
    QObject::disconnect(m_connection);
    m_target = target;
    // (A line that stays shaped once the target changes costs nothing but its memory.)
    if (auto* input = qobject_cast<QQuickTextInput*>(target))
        QQuickTextInputPrivate::get(input)->m_textLayout.setCacheEnabled(true);
    m_document = documentOf(target);
    if (m_document) {
        // Direct: the paragraphs must be marked before the layout sees the edit.
        m_connection = connect(
            m_document, &QTextDocument::contentsChange, this,
            [this](int from, int /*removed*/, int added) { keep(from, added); }, Qt::DirectConnection);
        keep(0, m_document->characterCount());
    }
    emit targetChanged();
}

void ShapedTextCache::keep(int from, int length)
{
    if (!m_document)
        return;
    // The paragraphs the edit touched or made (the others are marked already).
    const QTextBlock last = m_document->findBlock(from + length);
    for (QTextBlock block = m_document->findBlock(from); block.isValid(); block = block.next()) {
        if (QTextLayout* layout = block.layout())
            layout->setCacheEnabled(true);
        if (block == last)
            break;
    }
}
