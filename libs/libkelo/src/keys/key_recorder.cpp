#include "keys/key_recorder.h"

#include "keys/global_key_listener.h"
#include "utils.h"

#include <QKeySequence>
#include <algorithm>

namespace {

const QList<int>& modifierOrder()
{
    static const QList<int> order { GlobalKeyListener::FnKey, Qt::Key_Meta, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Shift,
        Qt::Key_AltGr };
    return order;
}

} // namespace

KeyRecorder::KeyRecorder(QObject* parent)
    : QObject(parent)
{
}

KeyRecorder::~KeyRecorder() { setEnabled(false); }

void KeyRecorder::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (GlobalKeyListener* listener = GlobalKeyListener::instance()) {
        if (enabled) {
            listener->registerKeys(GlobalKeyListener::supportedKeys());
            connect(listener, &GlobalKeyListener::keyDown, this, &KeyRecorder::onKeyDownEvent, Qt::QueuedConnection);
            connect(listener, &GlobalKeyListener::keyUp, this, &KeyRecorder::onKeyUpEvent, Qt::QueuedConnection);
        } else {
            listener->unregisterKeys(GlobalKeyListener::supportedKeys());
            disconnect(listener, nullptr, this, nullptr);
        }
    }
    m_pressedKeys.clear();
    emit enabledChanged(enabled);
}

void KeyRecorder::onKeyDownEvent(Qt::Key key)
{
    if (m_pressedKeys.contains(QVariant(int(key))))
        return;
    const QVariantList oldKeys = m_pressedKeys;
    m_pressedKeys.append(int(key));
    emit pressedKeysChanged(m_pressedKeys, oldKeys);
    emit keyPressed(key);
}

void KeyRecorder::onKeyUpEvent(Qt::Key key)
{
    const qsizetype index = m_pressedKeys.indexOf(QVariant(int(key)));
    if (index < 0)
        return;
    const QVariantList oldKeys = m_pressedKeys;
    m_pressedKeys.removeAt(index);
    emit pressedKeysChanged(m_pressedKeys, oldKeys);
    emit keyReleased(key);
}

QString KeyRecorder::keyList2String(QVariantList keyList, QString separator)
{
    QList<int> keys;
    keys.reserve(keyList.size());
    for (const QVariant& key : std::as_const(keyList))
        keys.append(key.toInt());
    std::sort(keys.begin(), keys.end(), [](int a, int b) {
        const qsizetype modifierA = modifierOrder().indexOf(a);
        const qsizetype modifierB = modifierOrder().indexOf(b);
        if (modifierA >= 0 && modifierB >= 0)
            return modifierA < modifierB;
        if (modifierA >= 0 || modifierB >= 0)
            return modifierA >= 0;
        return a < b;
    });
    QString text;
    for (const int key : std::as_const(keys)) {
        if (!text.isEmpty())
            text += separator;
        text += utils::keyName(key);
    }
    return text;
}

QString KeyRecorder::keyList2String(QVariantList keyList) { return keyList2String(keyList, QStringLiteral(" + ")); }

bool KeyRecorder::isKeySequenceEqual(QVariant keysequence, QVariantList keys)
{
    const QString text = keyList2String(keys, QStringLiteral("+"));
    QKeySequence sequence;
    if (keysequence.metaType() == QMetaType::fromType<QKeySequence>())
        sequence = keysequence.value<QKeySequence>();
    else if (keysequence.metaType() == QMetaType::fromType<int>())
        sequence = QKeySequence(keysequence.toInt());
    else
        sequence = QKeySequence::fromString(keysequence.toString(), QKeySequence::PortableText);
    return text == sequence.toString(QKeySequence::PortableText);
}

void KeyRecorder::refresh()
{
    GlobalKeyListener* listener = GlobalKeyListener::instance();
    if (!listener)
        return;
    const bool anyRegistered = !listener->registeredKeys().isEmpty();
    listener->refreshRegisteredKeys();
    // A registration makes the new tap; giving it back at once leaves the
    // clients' own registrations, and no tap armed for keys nobody wants.
    if (anyRegistered) {
        listener->registerKeys(GlobalKeyListener::supportedKeys());
        listener->unregisterKeys(GlobalKeyListener::supportedKeys());
    }
}
