// Keeps the shaped glyphs of a text item's layout from its layout to its
// drawing. Qt Quick's text items drop them once the lines are laid out, so
// whatever asks the layout afterwards shapes the whole text again: for a
// pasted paragraph of 100,000 characters that is half the stall of the paste.
// - a TextEdit: every paragraph of its document, marked while the document
//   announces an edit, before the layout takes the edit up (else the scene
//   graph's text nodes shape each new paragraph again);
// - a TextInput: its one line (else the cursor's place and the text's width
//   shape the line again right after its layout).
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

class ShapedTextCache : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A TextEdit (anything with a "textDocument" of Qt Quick) or a TextInput; null keeps nothing.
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
