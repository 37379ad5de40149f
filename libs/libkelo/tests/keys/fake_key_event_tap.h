// A key event tap driven by the test, and the factory that makes it.
#pragma once

#include "keys/key_event_tap.h"

// Holds the switches that decide how taps behave and tracks the newest one. The factory and the
// taps keep a plain pointer to this object, so it must outlive both.
class FakeKeyEventTaps {
public:
    class Tap : public KeyEventTap {
    public:
        Tap(FakeKeyEventTaps* owner, Kinds kinds, Handler handler)
            : m_owner(owner)
            , m_kinds(kinds)
            , m_handler(std::move(handler))
        {
        }
        ~Tap() override
        {
            // A newer tap may have taken the place already; destroying the older one must not
            // clear it.
            if (m_owner->current == this)
                m_owner->current = nullptr;
        }
        bool setEnabled(bool enabled) override
        {
            // False is returned for a refused enable and also for a plain disable, so it means
            // failure only when |enabled| was true.
            m_enabled = enabled && !m_owner->refuseEnable;
            return m_enabled;
        }
        bool isEnabled() const override { return m_enabled; }
        Kinds kinds() const { return m_kinds; }

        void deliver(const Event& event)
        {
            // The Disabled notice gets through although the tap is off and whatever kinds it asked
            // for; other events need an enabled tap that asked for their kind.
            if (event.kind == Disabled || (m_enabled && m_kinds.testFlag(event.kind)))
                m_handler(event);
        }

    private:
        FakeKeyEventTaps* m_owner;
        Kinds m_kinds;
        Handler m_handler;
        bool m_enabled = false;
    };

    // The process may not see key events: a tap asking for key-down fails.
    bool refuseKeyEvents = false;
    bool refuseAll = false;
    bool refuseEnable = false;
    int attempts = 0; // taps asked for, probes included
    Tap* current = nullptr; // the tap made last, while it exists

    KeyEventTap::Factory factory()
    {
        return [this](KeyEventTap::Kinds kinds, KeyEventTap::Handler handler, QString* error) {
            ++attempts;
            // A refusal writes the message through |error|, which must therefore point to a
            // string.
            if (refuseAll || (refuseKeyEvents && kinds.testFlag(KeyEventTap::KeyDown))) {
                *error = QStringLiteral("refused by the test");
                return std::unique_ptr<KeyEventTap>();
            }
            auto tap = std::make_unique<Tap>(this, kinds, std::move(handler));
            current = tap.get();
            return std::unique_ptr<KeyEventTap>(std::move(tap));
        };
    }

    // Keys are passed on as Qt key values, not as virtual key codes.
    void keyDown(int key) { send({ KeyEventTap::KeyDown, key, 0 }); }
    void keyUp(int key) { send({ KeyEventTap::KeyUp, key, 0 }); }
    // |flags| is the whole set held after the change, so 0 means that all modifiers are up.
    void modifiers(quint64 flags) { send({ KeyEventTap::FlagsChanged, 0, flags }); }
    // The system stops the tap.
    void disable()
    {
        if (current) {
            // Switched off before the notice, so that a handler enabling the tap again has the
            // last word.
            current->setEnabled(false);
            current->deliver({ KeyEventTap::Disabled, 0, 0 });
        }
    }

private:
    void send(const KeyEventTap::Event& event)
    {
        if (current)
            current->deliver(event);
    }
};
