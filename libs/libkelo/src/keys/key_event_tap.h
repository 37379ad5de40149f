// The platform's side of the global key listener: a listen-only source of
// system-wide keyboard events that runs on the thread's event loop.
#pragma once

#include <QFlags>
#include <QString>
#include <functional>
#include <memory>

class KeyEventTap {
public:
    // Event kinds a tap can be asked for. The values are the bits of the
    // event mask, so KeyDown | KeyUp | FlagsChanged is 0x1C00.
    enum Kind {
        KeyDown = 1 << 10,
        KeyUp = 1 << 11,
        FlagsChanged = 1 << 12,
        // Not selectable: the system stopped delivering events to the tap.
        Disabled = 1 << 16,
    };
    Q_DECLARE_FLAGS(Kinds, Kind)

    // Modifier flags carried by FlagsChanged events (the held modifiers).
    enum ModifierFlag : quint64 {
        ShiftFlag = 0x20000,
        ControlFlag = 0x40000,
        AltFlag = 0x80000,
        MetaFlag = 0x100000,
        FnFlag = 0x800000,
    };
    // The device-independent part of the modifier flags.
    static constexpr quint64 DeviceIndependentFlagsMask = 0xFFFF0000;

    struct Event {
        Kind kind;
        int key = 0; // a Qt::Key value, for KeyDown and KeyUp
        quint64 flags = 0; // for FlagsChanged
    };

    using Handler = std::function<void(const Event&)>;
    // Creates a tap for |kinds| that hands every event to |handler| on the
    // calling thread. The tap starts disabled. On failure returns null and
    // sets |error| to the reason.
    using Factory = std::function<std::unique_ptr<KeyEventTap>(Kinds kinds, Handler handler, QString* error)>;

    virtual ~KeyEventTap();

    // Returns whether the tap is enabled afterwards.
    virtual bool setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;

    // The tap of this platform.
    static std::unique_ptr<KeyEventTap> createDefault(Kinds kinds, Handler handler, QString* error);
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KeyEventTap::Kinds)
