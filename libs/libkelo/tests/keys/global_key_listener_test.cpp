/*
 * Drives GlobalKeyListener through a fake tap and checks which key-downs and key-ups it emits, how
 * it counts registrations, and how it starts, stops, fails and recovers. A fixture test registers
 * keys, sends events through the fake, then compares the spies, the status and the registration
 * map with what it expects. Delivery is synchronous: the spies are read right after an event is
 * sent, with no event loop run in between. The table tests need no listener and check the static
 * key code mapping and the list of supported keys.
 */
#include "keys/fake_key_event_tap.h"
#include "keys/global_key_listener.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

constexpr int Fn = GlobalKeyListener::FnKey;

TEST(GlobalKeyListenerTable, MapsVirtualKeyCodes)
{
    // A code outside the table comes back unchanged, as 114 does. Code 82 does too, and since
    // Qt::Key_R has the value 82, that result cannot be told from a real R.
    const std::pair<quint16, int> cases[] = {
        { 0, Qt::Key_A },
        { 11, Qt::Key_B },
        { 6, Qt::Key_Z },
        { 18, Qt::Key_1 },
        { 29, Qt::Key_0 },
        { 36, Qt::Key_Enter }, // the Return key
        { 51, Qt::Key_Backspace },
        { 49, Qt::Key_Space },
        { 48, Qt::Key_Tab },
        { 53, Qt::Key_Escape },
        { 126, Qt::Key_Up },
        { 125, Qt::Key_Down },
        { 123, Qt::Key_Left },
        { 124, Qt::Key_Right },
        { 122, Qt::Key_F1 },
        { 99, Qt::Key_F3 },
        { 90, Qt::Key_F20 },
        { 63, Fn },
        { 117, Qt::Key_Delete },
        { 115, Qt::Key_Home },
        { 119, Qt::Key_End },
        { 116, Qt::Key_PageUp },
        { 121, Qt::Key_PageDown },
        { 82, Qt::Key_R }, // keypad 0 is outside the table and passes on as its own number
        { 114, 114 },
    };
    for (const auto& [code, key] : cases)
        EXPECT_EQ(GlobalKeyListener::macKeyCodeToQtKey(code), key) << "virtual key code " << code;

    // Every letter and digit comes from exactly one code below 128.
    QMap<int, int> sources;
    for (quint16 code = 0; code < 128; ++code) {
        const int key = GlobalKeyListener::macKeyCodeToQtKey(code);
        // Qt's letters are 65 to 90 and its digits 48 to 57, so a code passed through unchanged
        // can look like one. Leaving out key == code keeps code 82 from counting as a second
        // source of R.
        if (key != code && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)))
            ++sources[key];
    }
    // 26 letters and 10 digits.
    EXPECT_EQ(sources.size(), 36);
    for (auto it = sources.cbegin(); it != sources.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << "key " << it.key();
}

TEST(GlobalKeyListenerTable, SupportedKeys)
{
    const QList<Qt::Key>& keys = GlobalKeyListener::supportedKeys();
    EXPECT_EQ(keys.size(), 56);
    // A set drops duplicates, so an equal size shows that no key is listed twice.
    EXPECT_EQ(QSet<Qt::Key>(keys.begin(), keys.end()).size(), 56);
    EXPECT_TRUE(keys.contains(Qt::Key(Fn)));
    EXPECT_TRUE(keys.contains(Qt::Key_Return));
    // F1 has an entry in the code table and still cannot be registered: the table covers more than
    // the supported keys.
    EXPECT_FALSE(keys.contains(Qt::Key_F1));
    EXPECT_FALSE(keys.contains(Qt::Key_Backspace));
}

class GlobalKeyListenerTest : public ::testing::Test {
protected:
    QList<int> downs() const { return keysOf(down); }
    QList<int> ups() const { return keysOf(up); }
    static QList<int> keysOf(const QSignalSpy& spy)
    {
        QList<int> keys;
        for (const QList<QVariant>& args : spy)
            keys.append(args.at(0).toInt());
        return keys;
    }

    // The order of these members matters. The listener's factory points to |taps|, and a tap
    // writes to it when destroyed, so |taps| must come before the listener and go after it. The
    // spies need a listener to attach to.
    LogCapture log;
    FakeKeyEventTaps taps;
    GlobalKeyListener listener { taps.factory() };
    QSignalSpy down { &listener, &GlobalKeyListener::keyDown };
    QSignalSpy up { &listener, &GlobalKeyListener::keyUp };
};

TEST_F(GlobalKeyListenerTest, RefusesUnsupportedKeysWithoutStarting)
{
    EXPECT_EQ(GlobalKeyListener::instance(), &listener);
    EXPECT_FALSE(listener.registerKey(Qt::Key_F1));
    EXPECT_FALSE(listener.registerKey(int(Qt::Key_Backspace)));
    EXPECT_FALSE(listener.registerKeys({}));
    // The result is false when not one key of the list could be registered, which includes the
    // empty list.
    EXPECT_FALSE(listener.registerKeys({ Qt::Key_F1, Qt::Key_Backspace }));
    EXPECT_TRUE(listener.registeredKeys().isEmpty());
    // A refused key does not even ask for a tap.
    EXPECT_EQ(taps.attempts, 0);
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);

    // One supported key is enough for success; F1 is dropped and leaves no entry in the map.
    EXPECT_TRUE(listener.registerKeys({ Qt::Key_F1, Qt::Key_A }));
    EXPECT_EQ(listener.registeredKeys(), (QMap<int, int> { { Qt::Key_A, 1 } }));
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
    ASSERT_NE(taps.current, nullptr);
    // Modifiers arrive as flag changes and other keys as key-down and key-up, so full listening
    // needs all three kinds.
    EXPECT_EQ(taps.current->kinds(), KeyEventTap::KeyDown | KeyEventTap::KeyUp | KeyEventTap::FlagsChanged);

    listener.unregisterKey(Qt::Key_F1); // ignored
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
}

TEST_F(GlobalKeyListenerTest, DoubleRegistrationNeedsTwoReleases)
{
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    // The int and Qt::Key overloads share one count per key, which is now 2 for A.
    ASSERT_TRUE(listener.registerKey(int(Qt::Key_A)));
    ASSERT_TRUE(listener.registerKey(Qt::Key_B));
    // Taken after the start instead of expecting a fixed number, since probes count as attempts
    // too.
    const int attempts = taps.attempts;

    // The count goes from 2 to 1, so one client letting go does not silence the key for another.
    listener.unregisterKey(Qt::Key_A);
    EXPECT_EQ(listener.registeredKeys().value(Qt::Key_A), 1);
    taps.keyDown(Qt::Key_A);
    taps.keyUp(Qt::Key_A);
    EXPECT_EQ(downs(), QList<int> { Qt::Key_A });
    EXPECT_EQ(ups(), QList<int> { Qt::Key_A });

    listener.unregisterKey(int(Qt::Key_A));
    EXPECT_FALSE(listener.registeredKeys().contains(Qt::Key_A));
    taps.keyDown(Qt::Key_A);
    // Still the one key-down from before: with its count at zero, A is no longer reported.
    EXPECT_EQ(down.size(), 1);
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening); // B is still registered
    EXPECT_TRUE(taps.current->isEnabled());

    listener.unregisterKeys({ Qt::Key_B });
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);
    // Releasing the last key only disables the tap; the object is kept for the next start.
    ASSERT_NE(taps.current, nullptr);
    EXPECT_FALSE(taps.current->isEnabled());

    // Starting again enables the tap that is still there.
    ASSERT_TRUE(listener.registerKey(Qt::Key_B));
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
    EXPECT_TRUE(taps.current->isEnabled());
    // An unchanged count proves that the old tap was used and no new one was requested.
    EXPECT_EQ(taps.attempts, attempts);
}

TEST_F(GlobalKeyListenerTest, AutoRepeatGivesOneKeyDown)
{
    ASSERT_TRUE(listener.registerKeys({ Qt::Key_A, Qt::Key_B }));
    taps.keyDown(Qt::Key_A);
    taps.keyDown(Qt::Key_A);
    taps.keyDown(Qt::Key_A);
    taps.keyUp(Qt::Key_A);
    taps.keyUp(Qt::Key_A); // not held any more
    taps.keyUp(Qt::Key_B); // never reported down
    taps.keyDown(Qt::Key_C); // not registered
    EXPECT_EQ(downs(), QList<int> { Qt::Key_A });
    EXPECT_EQ(ups(), QList<int> { Qt::Key_A });
}

TEST_F(GlobalKeyListenerTest, KeyHeldWhileUnregisteredGetsNoKeyUp)
{
    ASSERT_TRUE(listener.registerKeys({ Qt::Key_A, Qt::Key_B }));
    taps.keyDown(Qt::Key_A);
    // Unregistering forgets that A is held and emits no key-up, so a client that needs a release
    // must handle that itself.
    listener.unregisterKey(Qt::Key_A);
    EXPECT_TRUE(up.isEmpty());

    // Registered again while still held, its next auto-repeat is a new key-down.
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    taps.keyDown(Qt::Key_A);
    taps.keyUp(Qt::Key_A);
    EXPECT_EQ(downs(), (QList<int> { Qt::Key_A, Qt::Key_A }));
    EXPECT_EQ(ups(), QList<int> { Qt::Key_A });
}

TEST_F(GlobalKeyListenerTest, ModifierChangesAreDiffed)
{
    ASSERT_TRUE(listener.registerKeys({ Qt::Key_Shift, Qt::Key_Meta, Qt::Key_Alt, Qt::Key(Fn) }));

    // Shift and Command in one change: Shift first. Device-dependent bits are ignored.
    taps.modifiers(KeyEventTap::MetaFlag | KeyEventTap::ShiftFlag | 0x2);
    EXPECT_EQ(downs(), (QList<int> { Qt::Key_Shift, Qt::Key_Meta }));
    taps.modifiers(KeyEventTap::MetaFlag | KeyEventTap::ShiftFlag); // left and right Shift
    // Only the device-dependent bit has gone since the last change, so the difference is empty and
    // nothing is emitted.
    EXPECT_EQ(down.size(), 2);

    // Control is not registered; Alt and Fn are.
    taps.modifiers(KeyEventTap::ControlFlag | KeyEventTap::AltFlag | KeyEventTap::FnFlag);
    // The set went from Shift and Meta to Control, Alt and Fn. That releases the first two and
    // presses Alt and Fn, while Control is passed over.
    EXPECT_EQ(downs(), (QList<int> { Qt::Key_Shift, Qt::Key_Meta, Qt::Key_Alt, Fn }));
    EXPECT_EQ(ups(), (QList<int> { Qt::Key_Shift, Qt::Key_Meta }));

    // Clearing all flags releases just the keys reported down, here Alt and Fn; Control was never
    // reported and gets no key-up.
    taps.modifiers(0);
    EXPECT_EQ(ups(), (QList<int> { Qt::Key_Shift, Qt::Key_Meta, Qt::Key_Alt, Fn }));
}

TEST_F(GlobalKeyListenerTest, ModifiersOnlyWithoutTheRightToSeeKeys)
{
    // A tap that includes key-down is refused, so the listener falls back to one that asks for
    // flag changes alone.
    taps.refuseKeyEvents = true;
    ASSERT_TRUE(listener.registerKeys({ Qt::Key_A, Qt::Key_Control }));
    EXPECT_EQ(listener.status(), GlobalKeyListener::ModifiersOnly);
    ASSERT_NE(taps.current, nullptr);
    EXPECT_EQ(taps.current->kinds(), KeyEventTap::Kinds(KeyEventTap::FlagsChanged));

    // The fake drops this event because the tap did not ask for key-down. A stays registered but
    // goes unseen.
    taps.keyDown(Qt::Key_A);
    taps.modifiers(KeyEventTap::ControlFlag);
    EXPECT_EQ(downs(), QList<int> { Qt::Key_Control });

    // Stopped and started again, the tap still sees modifiers only.
    listener.unregisterAllKeys();
    ASSERT_TRUE(listener.registerKey(Qt::Key_Control));
    EXPECT_EQ(listener.status(), GlobalKeyListener::ModifiersOnly);
}

TEST_F(GlobalKeyListenerTest, FailedTapIsRetriedOnlyAfterStopping)
{
    taps.refuseAll = true;
    // The result tells whether the key was accepted, not whether it can be seen. The missing tap
    // shows only in the status and the log.
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    EXPECT_EQ(listener.status(), GlobalKeyListener::Failed);
    EXPECT_TRUE(log.contains(flog::ERRO, "failed to create CGEventTap"));
    const int attempts = taps.attempts;

    taps.refuseAll = false;
    ASSERT_TRUE(listener.registerKey(Qt::Key_B));
    EXPECT_EQ(listener.status(), GlobalKeyListener::Failed);
    // A tap could be made by now, yet registering another key does not try: Failed stays until the
    // listener has been stopped.
    EXPECT_EQ(taps.attempts, attempts);

    // Refreshing turns Failed into Stopped and keeps the counts, but starts nothing itself. The
    // next registration makes the tap, and it serves the older keys too, which is why A is
    // reported below.
    listener.refreshRegisteredKeys();
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);
    EXPECT_EQ(listener.registeredKeys(), (QMap<int, int> { { Qt::Key_A, 1 }, { Qt::Key_B, 1 } }));
    ASSERT_TRUE(listener.registerKey(Qt::Key_C));
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
    taps.keyDown(Qt::Key_A);
    EXPECT_EQ(downs(), QList<int> { Qt::Key_A });
}

TEST_F(GlobalKeyListenerTest, RefreshKeepsRegistrationsAndDropsTheTap)
{
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    taps.keyDown(Qt::Key_A);

    listener.refreshRegisteredKeys();
    // Here the tap is destroyed, not merely disabled as it is when the last key is unregistered.
    EXPECT_EQ(taps.current, nullptr);
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);
    // Both registrations of A survive, so it still takes two releases to drop it.
    EXPECT_EQ(listener.registeredKeys(), (QMap<int, int> { { Qt::Key_A, 2 } }));
    // The held A is forgotten without a key-up.
    EXPECT_TRUE(up.isEmpty());

    ASSERT_TRUE(listener.registerKey(Qt::Key_B));
    ASSERT_NE(taps.current, nullptr);
    taps.keyDown(Qt::Key_A); // the held key counts as new
    EXPECT_EQ(downs(), (QList<int> { Qt::Key_A, Qt::Key_A }));
}

TEST_F(GlobalKeyListenerTest, TapDisabledBySystemIsEnabledAgain)
{
    ASSERT_TRUE(listener.registerKeys({ Qt::Key_A, Qt::Key_B }));
    taps.keyDown(Qt::Key_A);
    taps.disable();

    // The release may have been missed, so the held key is reported up.
    EXPECT_EQ(ups(), QList<int> { Qt::Key_A });
    // The listener enabled the tap again while handling the notice, so the same tap goes on to
    // report B.
    EXPECT_TRUE(taps.current->isEnabled());
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
    taps.keyDown(Qt::Key_B);
    EXPECT_EQ(downs(), (QList<int> { Qt::Key_A, Qt::Key_B }));
}

TEST_F(GlobalKeyListenerTest, TapThatCannotBeEnabledAgainIsReportedAndReplaced)
{
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    taps.keyDown(Qt::Key_A);
    // Set only now, because the first start had to succeed; it makes the attempt inside the
    // Disabled notice fail.
    taps.refuseEnable = true;
    taps.disable();

    // The held key is released even though the tap is lost, so no client is left with a key stuck
    // down.
    EXPECT_EQ(ups(), QList<int> { Qt::Key_A });
    EXPECT_EQ(listener.status(), GlobalKeyListener::Failed);
    EXPECT_EQ(taps.current, nullptr);
    EXPECT_TRUE(log.contains(flog::ERRO, "key event tap was disabled by the system and cannot be enabled again"));

    taps.refuseEnable = false;
    listener.refreshRegisteredKeys();
    ASSERT_TRUE(listener.registerKey(Qt::Key_A));
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
    taps.keyDown(Qt::Key_A);
    // One key-down came from the first tap and one from its replacement.
    EXPECT_EQ(down.size(), 2);
}

TEST_F(GlobalKeyListenerTest, DestructionGivesBackTheTap)
{
    {
        GlobalKeyListener other(taps.factory());
        // The listener made last becomes the process's instance, although the fixture's listener
        // still exists.
        EXPECT_EQ(GlobalKeyListener::instance(), &other);
        ASSERT_TRUE(other.registerKey(Qt::Key_A));
        ASSERT_NE(taps.current, nullptr);
    }
    // The fixture's own listener never started, so the only tap belonged to |other|.
    EXPECT_EQ(taps.current, nullptr);
    // The instance becomes null; it does not go back to the fixture's listener, which is still
    // alive.
    EXPECT_EQ(GlobalKeyListener::instance(), nullptr);
}

} // namespace
