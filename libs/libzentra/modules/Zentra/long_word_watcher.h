// Whether the text of a TextEdit holds a "long word": at least kLongWordLength
// characters between two places where a line may break (white space, hyphens,
// ideographs and the like; a no-break space joins). Qt wraps such a run at a word
// boundary by measuring it to its end again on every line, so a pasted run of
// 100,000 characters takes it the better part of a second; a field that wraps
// anywhere while it holds one lays it out in one pass. The answer changes
// while the document announces an edit, before the layout takes the edit up,
// so a wrap mode bound to it applies to the first layout of the new text.
#pragma once

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

class LongWordWatcher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A TextEdit (anything with a "textDocument" of Qt Quick); null watches nothing.
    Q_PROPERTY(QObject* target READ target WRITE setTarget NOTIFY targetChanged)
    Q_PROPERTY(bool longWord READ longWord NOTIFY longWordChanged)

public:
    static constexpr int kLongWordLength = 1000;

    explicit LongWordWatcher(QObject* parent = nullptr);

    QObject* target() const { return m_target; }
    void setTarget(QObject* target);
    bool longWord() const { return m_longWord; }

    // Whether |text| holds kLongWordLength characters without a line break opportunity.
    static bool holdsLongWord(const QString& text);

signals:
    void targetChanged();
    void longWordChanged();

private:
    void update();

    QPointer<QObject> m_target;
    QPointer<QTextDocument> m_document;
    QMetaObject::Connection m_connection;
    bool m_longWord = false;
};
