// Key event tap of an X11 session: XInput2 raw key events of the master
// keyboards, selected on the root window over a connection of its own and
// read on the thread that made the tap. Raw events reach every client that
// asks for them, whatever window has the focus and whatever grabs are active.
//
// Ordinary keys are reported as KeyDown and KeyUp with their Qt key; Shift,
// Control, Alt and the Super (Meta) keys as FlagsChanged with every held
// modifier in the flags, the way the listener expects modifier changes.
// A Wayland session offers no global key access, so no tap is made there.
#pragma once

#include "keys/key_event_tap.h"

#include <QList>
#include <QObject>
#include <array>
#include <bitset>
#include <memory>

class QSocketNotifier;
struct _XDisplay;

class X11KeyEventTap final : public QObject, public KeyEventTap {
    Q_OBJECT

public:
    static std::unique_ptr<KeyEventTap> create(Kinds kinds, Handler handler, QString* error);
    ~X11KeyEventTap() override;

    bool setEnabled(bool enabled) override;
    bool isEnabled() const override { return m_enabled; }

    // The Qt key of a key symbol, or 0 for keys the client does not report.
    static int qtKeyForKeysym(unsigned long keysym);
    // The Qt key of a key code given the symbols of its columns: the first
    // column with a reported key wins; the letter and digit keys of a layout
    // without Latin symbols fall back to their position on the keyboard.
    static int qtKeyForKeycode(int keycode, const QList<unsigned long>& keysyms);
    // The modifier flag a Qt key stands for, 0 for other keys.
    static quint64 modifierFlagForKey(int qtKey);

private:
    X11KeyEventTap(_XDisplay* display, int xiOpcode, Kinds kinds, Handler handler);

    void loadKeymap();
    void seedHeldModifiers();
    void readEvents();
    // Returns false when the tap was destroyed by the handler.
    bool handleRawKey(int keycode, bool isPress);
    bool deliver(const Event& event);
    void onConnectionLost();
    static void connectionLostHandler(_XDisplay* display, void* tap);

    _XDisplay* m_display;
    int m_xiOpcode;
    Kinds m_kinds;
    Handler m_handler;
    bool m_enabled = false;
    bool m_lost = false;
    int m_dispatchDepth = 0;
    std::array<int, 256> m_keymap {}; // X key code -> Qt key
    std::bitset<256> m_heldModifiers; // X key codes
    QSocketNotifier* m_notifier = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
