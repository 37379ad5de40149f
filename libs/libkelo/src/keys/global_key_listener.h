// System-wide key listening for push-to-talk.
//
// Clients register the keys they care about; the listener reports key-down and
// key-up of registered keys only, also while another application has the
// focus. Registrations are counted per key, so clients can share a key and each
// gives back only its own registration. Events come from a KeyEventTap on the
// main thread's event loop; everything here runs on that thread.
#pragma once

#include "keys/key_event_tap.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <memory>

class GlobalKeyListener : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)

public:
    enum Status {
        Stopped = 0, // no tap, or the tap is disabled
        Listening = 1, // the tap sees key-down, key-up and modifier changes
        ModifiersOnly = 2, // the tap sees modifier changes only
        Failed = 3, // no tap could be made
    };
    Q_ENUM(Status)

    // The function key has no key of its own in Qt; this code (the value of
    // Qt::Key_F32) stands for it everywhere in the client.
    static constexpr int FnKey = 0x0100004F;

    // Listens through the platform's tap.
    explicit GlobalKeyListener(QObject* parent = nullptr);
    // Listens through taps made by |tapFactory|.
    explicit GlobalKeyListener(KeyEventTap::Factory tapFactory, QObject* parent = nullptr);
    ~GlobalKeyListener() override;

    // The listener constructed last, or null once it is destroyed.
    static GlobalKeyListener* instance();
    // The only keys that can be registered.
    static const QList<Qt::Key>& supportedKeys();
    // Maps a virtual key code of the ANSI keyboard layout to a key code;
    // codes outside the table are returned unchanged.
    static int macKeyCodeToQtKey(quint16 virtualKeyCode);

    // Registration count per key.
    QMap<int, int> registeredKeys() const { return m_registeredKeys; }

signals:
    void keyDown(Qt::Key key);
    void keyUp(Qt::Key key);
    void statusChanged(GlobalKeyListener::Status status);

public slots:
    bool registerKey(int key);
    bool registerKey(Qt::Key key);
    bool registerKeys(QList<Qt::Key> keys);
    void unregisterKey(int key);
    void unregisterKey(Qt::Key key);
    void unregisterKeys(QList<Qt::Key> keys);
    void unregisterAllKeys();
    // Drops the tap but keeps the registrations; the next registration makes
    // a new tap.
    void refreshRegisteredKeys();
    Status status() const { return m_status; }
    void onKeyEvent(Qt::Key key, bool isKeyDown);

private:
    static bool isSupported(int key);
    void setStatus(Status status);
    bool addRegistration(int key);
    void removeRegistration(int key);
    void start();
    void stop();
    void releaseTap();
    void onTapEvent(const KeyEventTap::Event& event);
    void onModifierFlags(quint64 flags);
    void onTapDisabled();

    KeyEventTap::Factory m_tapFactory;
    QMap<int, int> m_registeredKeys;
    QSet<int> m_heldKeys;
    Status m_status = Stopped;
    std::unique_ptr<KeyEventTap> m_tap;
    bool m_tapSeesKeys = false;
    quint64 m_previousModifierFlags = 0;
};
