// Keeps the shaped glyphs of every paragraph of a TextEdit's document from its
// layout to its drawing. A paragraph's layout drops them once its lines are
// laid out, so the scene graph's text nodes shape the whole paragraph again
// when they are made: for a pasted paragraph of 100,000 characters that is
// the larger part of the frame after the paste. Paragraphs are marked while
// the document announces an edit, before the layout takes the edit up.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

class ShapedTextCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A TextEdit (anything with a "textDocument" of Qt Quick); null keeps nothing.
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit ShapedTextCache(QObject* parent = nullptr);

    QObject* target() const { return m_target; }
    void setTarget(QObject* target);

    // The document of a Qt Quick text item's "textDocument", or null.
    static QTextDocument* documentOf(QObject* textItem);

signals:
    void targetChanged();

private:
    void keep(int from, int length);

    QPointer<QObject> m_target;
    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_connection;
};
