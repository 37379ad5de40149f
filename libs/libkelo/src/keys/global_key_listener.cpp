/*
 * Reports global presses and releases of registered keys, fed by a system key event tap.
 * Registrations are counted per key: the first one starts the tap, removing the last one disables
 * it but keeps it for the next start. Tap events pass through onTapEvent to onKeyEvent, which
 * drops unregistered keys and uses the set of held keys to turn repeats into one keyDown and one
 * keyUp. Modifiers arrive as flag words instead and are compared with the previous word to find
 * which key changed. If key events cannot be seen, the listener falls back to modifiers only.
 */
#include "keys/global_key_listener.h"

#include "flog.h"

#include <QMetaType>
#include <algorithm>
#include <utility>

namespace {

// The listener constructed last; not owned.
GlobalKeyListener* s_instance = nullptr;

// Virtual key codes of the ANSI layout and the key codes they stand for, in
// lookup order.
constexpr std::pair<quint16, int> kMacKeyCodes[] = {
    { 0, Qt::Key_A },
    { 11, Qt::Key_B },
    { 8, Qt::Key_C },
    { 2, Qt::Key_D },
    { 14, Qt::Key_E },
    { 3, Qt::Key_F },
    { 5, Qt::Key_G },
    { 4, Qt::Key_H },
    { 34, Qt::Key_I },
    { 38, Qt::Key_J },
    { 40, Qt::Key_K },
    { 37, Qt::Key_L },
    { 46, Qt::Key_M },
    { 45, Qt::Key_N },
    { 31, Qt::Key_O },
    { 35, Qt::Key_P },
    { 12, Qt::Key_Q },
    { 15, Qt::Key_R },
    { 1, Qt::Key_S },
    { 17, Qt::Key_T },
    { 32, Qt::Key_U },
    { 9, Qt::Key_V },
    { 13, Qt::Key_W },
    { 7, Qt::Key_X },
    { 16, Qt::Key_Y },
    { 6, Qt::Key_Z },
    { 18, Qt::Key_1 },
    { 19, Qt::Key_2 },
    { 20, Qt::Key_3 },
    { 21, Qt::Key_4 },
    { 23, Qt::Key_5 },
    { 22, Qt::Key_6 },
    { 26, Qt::Key_7 },
    { 28, Qt::Key_8 },
    { 25, Qt::Key_9 },
    { 29, Qt::Key_0 },
    { 36, Qt::Key_Enter },
    { 51, Qt::Key_Backspace },
    { 49, Qt::Key_Space },
    { 48, Qt::Key_Tab },
    { 53, Qt::Key_Escape },
    { 126, Qt::Key_Up },
    { 125, Qt::Key_Down },
    { 123, Qt::Key_Left },
    { 124, Qt::Key_Right },
    { 122, Qt::Key_F1 },
    { 120, Qt::Key_F2 },
    { 99, Qt::Key_F3 },
    { 118, Qt::Key_F4 },
    { 96, Qt::Key_F5 },
    { 97, Qt::Key_F6 },
    { 98, Qt::Key_F7 },
    { 100, Qt::Key_F8 },
    { 101, Qt::Key_F9 },
    { 109, Qt::Key_F10 },
    { 103, Qt::Key_F11 },
    { 111, Qt::Key_F12 },
    { 105, Qt::Key_F13 },
    { 107, Qt::Key_F14 },
    { 113, Qt::Key_F15 },
    { 106, Qt::Key_F16 },
    { 64, Qt::Key_F17 },
    { 79, Qt::Key_F18 },
    { 80, Qt::Key_F19 },
    { 90, Qt::Key_F20 },
    { 63, GlobalKeyListener::FnKey },
    { 117, Qt::Key_Delete },
    { 115, Qt::Key_Home },
    { 119, Qt::Key_End },
    { 116, Qt::Key_PageUp },
    { 121, Qt::Key_PageDown },
};

// The modifiers of a modifier change, in the order their changes are reported.
constexpr std::pair<quint64, int> kModifiers[] = {
    { KeyEventTap::ShiftFlag, Qt::Key_Shift },
    { KeyEventTap::ControlFlag, Qt::Key_Control },
    { KeyEventTap::MetaFlag, Qt::Key_Meta },
    { KeyEventTap::AltFlag, Qt::Key_Alt },
    { KeyEventTap::FnFlag, GlobalKeyListener::FnKey },
};

} // namespace

GlobalKeyListener::GlobalKeyListener(QObject* parent)
    : GlobalKeyListener(&KeyEventTap::createDefault, parent)
{
}

GlobalKeyListener::GlobalKeyListener(KeyEventTap::Factory tapFactory, QObject* parent)
    : QObject(parent)
    , m_tapFactory(std::move(tapFactory))
{
    // Lets registerKeys' argument type be found by this name when a call is queued or made by
    // name.
    qRegisterMetaType<QList<Qt::Key>>("QList<Qt::Key>");
    s_instance = this;
}

GlobalKeyListener::~GlobalKeyListener()
{
    // Registrations go first, then the tap: its handler captures this, so it must not outlive the
    // listener.
    unregisterAllKeys();
    stop();
    releaseTap();
    // A newer listener may have taken the place; its pointer stays.
    if (s_instance == this)
        s_instance = nullptr;
}

GlobalKeyListener* GlobalKeyListener::instance() { return s_instance; }

const QList<Qt::Key>& GlobalKeyListener::supportedKeys()
{
    // Holds the digits, the letters and 20 named keys, 56 in all. The code table above knows more,
    // F1 for one, but a key missing here cannot be registered and its events are dropped.
    static const QList<Qt::Key> keys = [] {
        QList<Qt::Key> list;
        for (int key = Qt::Key_0; key <= Qt::Key_9; ++key)
            list.append(Qt::Key(key));
        for (int key = Qt::Key_A; key <= Qt::Key_Z; ++key)
            list.append(Qt::Key(key));
        list << Qt::Key_Shift << Qt::Key_Control << Qt::Key_Alt << Qt::Key_Meta << Qt::Key(FnKey) << Qt::Key_Return
             << Qt::Key_Enter << Qt::Key_Escape << Qt::Key_Space << Qt::Key_Tab << Qt::Key_Up << Qt::Key_Down
             << Qt::Key_Left << Qt::Key_Right << Qt::Key_Insert << Qt::Key_Delete << Qt::Key_Home << Qt::Key_End
             << Qt::Key_PageUp << Qt::Key_PageDown;
        return list;
    }();
    return keys;
}

int GlobalKeyListener::macKeyCodeToQtKey(quint16 virtualKeyCode)
{
    // Code 0 gives Key_A; a code without an entry, such as 10, is returned unchanged.
    for (const auto& [code, key] : kMacKeyCodes) {
        if (code == virtualKeyCode)
            return key;
    }
    return virtualKeyCode;
}

bool GlobalKeyListener::isSupported(int key) { return supportedKeys().contains(Qt::Key(key)); }

bool GlobalKeyListener::addRegistration(int key)
{
    if (!isSupported(key))
        return false;
    // A new entry starts at 0, so the first registration makes it 1. A key registered twice must
    // be unregistered twice before it falls silent.
    ++m_registeredKeys[key];
    return true;
}

void GlobalKeyListener::removeRegistration(int key)
{
    if (!isSupported(key))
        return;
    const auto it = m_registeredKeys.find(key);
    // While other registrations remain only the count drops, and a held key stays held. The last
    // one, or a key that was never registered, goes on to the removal below.
    if (it != m_registeredKeys.end() && it.value() > 1) {
        --it.value();
        return;
    }
    // A held key stops being reported without a key-up.
    m_registeredKeys.remove(key);
    m_heldKeys.remove(key);
}

bool GlobalKeyListener::registerKey(int key) { return registerKey(Qt::Key(key)); }

bool GlobalKeyListener::registerKey(Qt::Key key)
{
    if (!addRegistration(key))
        return false;
    // Only Stopped leads to a start. After Failed the key is still counted and true returned, but
    // no new tap is tried until stop() has set the status back to Stopped.
    if (m_status == Stopped)
        start();
    return true;
}

bool GlobalKeyListener::registerKeys(QList<Qt::Key> keys)
{
    bool anySupported = false;
    for (const Qt::Key key : keys)
        anySupported = addRegistration(key) || anySupported;
    if (!anySupported)
        return false;
    if (m_status == Stopped)
        start();
    return true;
}

void GlobalKeyListener::unregisterKey(int key) { unregisterKey(Qt::Key(key)); }

void GlobalKeyListener::unregisterKey(Qt::Key key)
{
    if (!isSupported(key))
        return;
    removeRegistration(key);
    // Other keys may still need the tap, so it is disabled only when no registration is left.
    if (m_registeredKeys.isEmpty())
        stop();
}

void GlobalKeyListener::unregisterKeys(QList<Qt::Key> keys)
{
    for (const Qt::Key key : keys)
        removeRegistration(key);
    if (m_registeredKeys.isEmpty())
        stop();
}

void GlobalKeyListener::unregisterAllKeys()
{
    m_registeredKeys.clear();
    m_heldKeys.clear();
    stop();
}

void GlobalKeyListener::refreshRegisteredKeys()
{
    // Copied first because unregisterAllKeys empties the map. The counts come back unchanged, held
    // keys do not. The status is Stopped afterwards and the tap is gone, so the next registerKey
    // creates a fresh one.
    const QMap<int, int> registered = m_registeredKeys;
    unregisterAllKeys();
    stop();
    releaseTap();
    m_registeredKeys = registered;
}

void GlobalKeyListener::onKeyEvent(Qt::Key key, bool isKeyDown)
{
    if (!m_registeredKeys.contains(key))
        return;
    // Example: down, down, up gives one keyDown and one keyUp. A release of a key not held, for
    // instance one already down when it was registered, reports nothing.
    if (m_heldKeys.contains(key)) {
        // Auto-repeat and repeated reports of a held key are swallowed.
        if (!isKeyDown) {
            m_heldKeys.remove(key);
            emit keyUp(key);
        }
        return;
    }
    if (isKeyDown) {
        // The set is updated before the signal, so a slot that calls back into the listener finds
        // the new state.
        m_heldKeys.insert(key);
        emit keyDown(key);
    }
}

void GlobalKeyListener::start()
{
    // A tap left from an earlier start is reused; m_tapSeesKeys still describes it, as it is set
    // only when a tap is created.
    if (m_tap) {
        if (m_tap->isEnabled())
            return;
        if (m_tap->setEnabled(true)) {
            setStatus(m_tapSeesKeys ? Listening : ModifiersOnly);
            return;
        }
        // A tap that cannot be enabled again is replaced.
        releaseTap();
    }

    // A tap that asks for key-down alone tells whether key events can be seen
    // at all; without that right only modifier changes are.
    QString error;
    // The probe has an empty handler, is never enabled and is gone at the end of this statement;
    // only whether it could be created matters.
    m_tapSeesKeys = m_tapFactory(KeyEventTap::KeyDown, KeyEventTap::Handler(), &error) != nullptr;
    const KeyEventTap::Kinds kinds = m_tapSeesKeys
        ? KeyEventTap::Kinds(KeyEventTap::KeyDown | KeyEventTap::KeyUp | KeyEventTap::FlagsChanged)
        : KeyEventTap::Kinds(KeyEventTap::FlagsChanged);
    m_tap = m_tapFactory(
        kinds, [this](const KeyEventTap::Event& event) { onTapEvent(event); }, &error);
    // A tap that exists but cannot be enabled is dropped, so both kinds of failure meet in the
    // check below.
    if (m_tap && !m_tap->setEnabled(true)) {
        error = QStringLiteral("the tap could not be enabled");
        m_tap.reset();
    }
    if (!m_tap) {
        setStatus(Failed);
        FLOG_WARNING << "global key events unavailable" << flog::makeField("reason", error);
        FLOG_ERROR << "failed to create CGEventTap";
        return;
    }
    setStatus(m_tapSeesKeys ? Listening : ModifiersOnly);
}

void GlobalKeyListener::stop()
{
    // The tap object is kept, so a later start() only has to enable it.
    if (m_tap && m_tap->isEnabled())
        m_tap->setEnabled(false);
    setStatus(Stopped);
}

void GlobalKeyListener::releaseTap() { m_tap.reset(); }

void GlobalKeyListener::setStatus(Status status)
{
    if (status == m_status)
        return;
    // Stored before the signal, so slots that ask the listener see the new status. Setting the
    // same status again emits nothing.
    m_status = status;
    emit statusChanged(status);
}

void GlobalKeyListener::onTapEvent(const KeyEventTap::Event& event)
{
    switch (event.kind) {
    case KeyEventTap::KeyDown:
    case KeyEventTap::KeyUp:
        onKeyEvent(Qt::Key(event.key), event.kind == KeyEventTap::KeyDown);
        break;
    case KeyEventTap::FlagsChanged:
        onModifierFlags(event.flags);
        break;
    case KeyEventTap::Disabled:
        onTapDisabled();
        break;
    }
}

void GlobalKeyListener::onModifierFlags(quint64 flags)
{
    const quint64 newFlags = flags & KeyEventTap::DeviceIndependentFlagsMask;
    // The exclusive or leaves just the bits that differ. With Shift down before and Shift and
    // Control down now, only Control remains, and its set bit in newFlags makes it a press; when
    // Control is let go the bit is clear, which makes it a release.
    const quint64 changed = newFlags ^ m_previousModifierFlags;
    // Remembered for unregistered modifiers too, otherwise a later comparison would take an old
    // change for a new one.
    m_previousModifierFlags = newFlags;
    for (const auto& [flag, key] : kModifiers) {
        if (changed & flag)
            onKeyEvent(Qt::Key(key), (newFlags & flag) != 0);
    }
}

void GlobalKeyListener::onTapDisabled()
{
    // When stopped or failed there is no running tap to bring back.
    if (m_status != Listening && m_status != ModifiersOnly)
        return;

    // Releases may have been missed while no events came: report every held
    // key as released rather than leave push-to-talk stuck open.
    QList<int> held = m_heldKeys.values();
    // A set has no fixed order; sorting makes the releases come in ascending key code.
    std::sort(held.begin(), held.end());
    // Emptied before the signals, so a real release arriving later for one of these keys is not
    // reported twice.
    m_heldKeys.clear();
    for (const int key : held)
        emit keyUp(Qt::Key(key));

    // The status stays as it was when this succeeds, so no statusChanged is emitted for the
    // interruption.
    if (m_tap && m_tap->setEnabled(true)) {
        FLOG_WARNING << "key event tap was disabled by the system and is enabled again" << flog::makeField("obj", this);
        return;
    }
    releaseTap();
    setStatus(Failed);
    FLOG_ERROR << "key event tap was disabled by the system and cannot be enabled again"
               << flog::makeField("obj", this);
}
