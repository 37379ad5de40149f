// Records a push-to-talk key combination by pressing it, wherever the focus
// is: while enabled it registers every supported key with the global key
// listener and keeps the keys held right now, in the order they went down.
// Also turns key lists into display text.
#pragma once

#include <QObject>
#include <QVariant>
#include <QVariantList>

class KeyRecorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(QVariantList pressedKeys READ pressedKeys NOTIFY pressedKeysChanged)

public:
    explicit KeyRecorder(QObject* parent = nullptr);
    ~KeyRecorder() override;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    QVariantList pressedKeys() const { return m_pressedKeys; }

signals:
    void enabledChanged(bool enabled);
    void pressedKeysChanged(QVariantList newPressedKeys, QVariantList oldPressedKeys);
    void keyPressed(int key);
    void keyReleased(int key);

public slots:
    void onKeyDownEvent(Qt::Key key);
    void onKeyUpEvent(Qt::Key key);
    // Modifiers first (Fn, Meta, Control, Alt, Shift, AltGr), then the other
    // keys by ascending code, joined by |separator|.
    QString keyList2String(QVariantList keyList, QString separator);
    QString keyList2String(QVariantList keyList);
    // Whether |keys| name the same combination as |keysequence| (a
    // QKeySequence, a combined key code, or text in the portable format).
    bool isKeySequenceEqual(QVariant keysequence, QVariantList keys);
    // Makes the global key listener take a new tap, e.g. after the process
    // gained the right to see key events.
    void refresh();

private:
    bool m_enabled = false;
    QVariantList m_pressedKeys;
};
