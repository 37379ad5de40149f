/*
 * Checks that a KeyCombinationListener reports a press once all its keys are held and a release
 * when one goes up, using a real GlobalKeyListener fed by a fake tap. Events pass from the tap to
 * the global listener and on to the combination, whose signals are written as text into one list,
 * so that tests compare content and order together. Setting a key list registers its supported
 * keys with the global listener; replacing the list or destroying the combination gives them back.
 * Further tests cover the listener status and a combination without a process-wide listener.
 */
#include "keys/fake_key_event_tap.h"
#include "keys/global_key_listener.h"
#include "keys/key_combination_listener.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Writes the keys in hexadecimal: Control and A give "[1000021,41]".
QString listText(const QList<int>& keys)
{
    QStringList parts;
    for (const int key : keys)
        parts.append(QString::number(key, 16));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

class KeyCombinationListenerTest : public ::testing::Test {
protected:
    void SetUp() override { watch(combination.get()); }

    // The connections have no context object and last until |target| is gone, so signals sent from
    // its destructor are recorded as well.
    void watch(KeyCombinationListener* target)
    {
        QObject::connect(target, &KeyCombinationListener::keyListChanged,
            [this](const QList<int>& keys) { events.append(QStringLiteral("keyList") + listText(keys)); });
        QObject::connect(target, &KeyCombinationListener::combinationPressed,
            [this](const QList<int>& keys) { events.append(QStringLiteral("pressed") + listText(keys)); });
        QObject::connect(target, &KeyCombinationListener::combinationReleased,
            [this](const QList<int>& keys) { events.append(QStringLiteral("released") + listText(keys)); });
        // A bool is formatted as a number, hence "pressedChanged(1)" and "pressedChanged(0)" in
        // the expectations.
        QObject::connect(target, &KeyCombinationListener::pressedChanged,
            [this](bool pressed) { events.append(QStringLiteral("pressedChanged(%1)").arg(pressed)); });
    }

    // Key events reach the combination through queued connections.
    void down(int key)
    {
        taps.keyDown(key);
        QCoreApplication::processEvents();
    }
    void up(int key)
    {
        taps.keyUp(key);
        QCoreApplication::processEvents();
    }
    void modifiers(quint64 flags)
    {
        taps.modifiers(flags);
        QCoreApplication::processEvents();
    }
    // Empties the list while returning it, so each check sees only what happened since the last
    // one.
    QStringList takeEvents() { return std::exchange(events, {}); }

    QStringList events; // outlives the objects whose signals it records
    FakeKeyEventTaps taps;
    // Made before the combination, which looks for the process's listener, and destroyed after it,
    // since the combination unregisters its keys on destruction.
    GlobalKeyListener listener { taps.factory() };
    std::unique_ptr<KeyCombinationListener> combination = std::make_unique<KeyCombinationListener>();
};

const QString kCtrlShiftA = listText({ Qt::Key_Control, Qt::Key_Shift, Qt::Key_A });

TEST_F(KeyCombinationListenerTest, PressedWhileEveryKeyIsHeld)
{
    combination->setKeyList({ Qt::Key_Control, Qt::Key_Shift, Qt::Key_A });
    EXPECT_EQ(takeEvents(), QStringList { "keyList" + kCtrlShiftA });
    EXPECT_EQ(
        listener.registeredKeys(), (QMap<int, int> { { Qt::Key_Control, 1 }, { Qt::Key_Shift, 1 }, { Qt::Key_A, 1 } }));

    // Any order; the third distinct key completes it.
    down(Qt::Key_A);
    modifiers(KeyEventTap::ShiftFlag);
    EXPECT_FALSE(combination->pressed());
    modifiers(KeyEventTap::ShiftFlag | KeyEventTap::ControlFlag);
    EXPECT_TRUE(combination->pressed());
    // The signal carries the keys in the order of the list, not in the order they were pressed,
    // and comes before pressedChanged.
    EXPECT_EQ(takeEvents(), (QStringList { "pressed" + kCtrlShiftA, "pressedChanged(1)" }));

    down(Qt::Key_A); // auto-repeat
    EXPECT_TRUE(takeEvents().isEmpty());
    // Shift goes up while A and Control stay held; one missing key ends the combination.
    modifiers(KeyEventTap::ControlFlag);
    EXPECT_FALSE(combination->pressed());
    EXPECT_EQ(takeEvents(), (QStringList { "released" + kCtrlShiftA, "pressedChanged(0)" }));
}

TEST_F(KeyCombinationListenerTest, OneKeyIsHoldToTalk)
{
    combination->setKeyList({ Qt::Key_Space });
    down(Qt::Key_Space);
    EXPECT_TRUE(combination->pressed());
    up(Qt::Key_Space);
    EXPECT_FALSE(combination->pressed());
}

TEST_F(KeyCombinationListenerTest, SettingTheListAgain)
{
    combination->setKeyList({ Qt::Key_Control, Qt::Key_A });
    modifiers(KeyEventTap::ControlFlag);
    down(Qt::Key_A);
    takeEvents();

    // An identical list changes nothing: no signal, no second registration, and the held
    // combination is not released.
    combination->setKeyList({ Qt::Key_Control, Qt::Key_A });
    EXPECT_TRUE(takeEvents().isEmpty());
    EXPECT_EQ(listener.registeredKeys().value(Qt::Key_A), 1);

    // The same keys in another order are a new list.
    combination->setKeyList({ Qt::Key_A, Qt::Key_Control });
    const QString ctrlA = listText({ Qt::Key_Control, Qt::Key_A });
    // The old list is released, in its own order, before the new one is announced.
    EXPECT_EQ(takeEvents(),
        (QStringList {
            "released" + ctrlA, "pressedChanged(0)", "keyList" + listText({ Qt::Key_A, Qt::Key_Control }) }));
    // Counts of 1 show that the old registrations were given back and did not pile up.
    EXPECT_EQ(listener.registeredKeys(), (QMap<int, int> { { Qt::Key_Control, 1 }, { Qt::Key_A, 1 } }));

    combination->setKeyList({});
    // No release is reported here. The keys are still physically down, but the reordered list
    // started unpressed.
    EXPECT_EQ(takeEvents(), QStringList { "keyList[]" });
    EXPECT_TRUE(listener.registeredKeys().isEmpty());
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);
}

TEST_F(KeyCombinationListenerTest, EmptyListWhileHeldReleases)
{
    combination->setKeyList({ Qt::Key_B });
    down(Qt::Key_B);
    takeEvents();
    combination->setKeyList({});
    // The release still names the old key, so it has to be sent before the list is replaced.
    EXPECT_EQ(takeEvents(), (QStringList { "released" + listText({ Qt::Key_B }), "pressedChanged(0)", "keyList[]" }));
    EXPECT_FALSE(combination->pressed());
}

TEST_F(KeyCombinationListenerTest, OtherKeysAndUnsupportedKeysNeverCount)
{
    listener.registerKey(Qt::Key_C); // another client's key
    // F1 cannot be registered but stays part of the combination, which therefore can never be
    // completed.
    combination->setKeyList({ Qt::Key_F1, Qt::Key_A });
    EXPECT_EQ(listener.registeredKeys(), (QMap<int, int> { { Qt::Key_A, 1 }, { Qt::Key_C, 1 } }));
    takeEvents();

    down(Qt::Key_C);
    // Two registered keys are now down and the list has two keys, but C is not in it and must not
    // make up the number.
    down(Qt::Key_A);
    taps.keyDown(Qt::Key_F1);
    // Goes around the tap and hands F1 straight to the global listener, which must not pass it on
    // either.
    listener.onKeyEvent(Qt::Key_F1, true);
    QCoreApplication::processEvents();
    EXPECT_FALSE(combination->pressed());
    EXPECT_TRUE(takeEvents().isEmpty());
}

TEST_F(KeyCombinationListenerTest, KeyAlreadyReportedDownCountsAfterTheNextPress)
{
    listener.registerKey(Qt::Key_A); // another client
    // The global listener now has A as held, before the combination has asked for it.
    down(Qt::Key_A);
    combination->setKeyList({ Qt::Key_A });
    down(Qt::Key_A); // auto-repeat: swallowed by the global listener
    EXPECT_FALSE(combination->pressed());
    // The release clears the held state, so the next press is signalled again and reaches the
    // combination.
    up(Qt::Key_A);
    down(Qt::Key_A);
    EXPECT_TRUE(combination->pressed());
}

TEST_F(KeyCombinationListenerTest, DestructionWhileHeldReportsTheRelease)
{
    combination->setKeyList({ Qt::Key_A });
    down(Qt::Key_A);
    takeEvents();
    // The destructor ends the press and gives the key back, so users of the signals are not left
    // in a pressed state.
    combination.reset();
    EXPECT_EQ(takeEvents(), (QStringList { "released" + listText({ Qt::Key_A }), "pressedChanged(0)" }));
    EXPECT_TRUE(listener.registeredKeys().isEmpty());
}

TEST(KeyCombinationListenerWithoutGlobalListener, KeepsItsList)
{
    // Guards the premise: a global listener left over from another test would be used by the
    // combination.
    ASSERT_EQ(GlobalKeyListener::instance(), nullptr);
    KeyCombinationListener combination;
    combination.setKeyList({ Qt::Key_A });
    EXPECT_EQ(combination.keyList(), QList<int> { Qt::Key_A });
    // With no global listener to send key events, the slot is called directly.
    combination.onKeyDown(Qt::Key_A);
    EXPECT_TRUE(combination.pressed());
}

} // namespace

// The listener's status reaches QML through both objects, one change signal
// each per change: a tap that cannot be made leaves the keys unseen (Failed).
TEST_F(KeyCombinationListenerTest, ListenerStatusFollowsTheProcessListener)
{
    QSignalSpy statusSpy(&listener, &GlobalKeyListener::statusChanged);
    QSignalSpy followedSpy(combination.get(), &KeyCombinationListener::listenerStatusChanged);
    EXPECT_EQ(combination->listenerStatus(), GlobalKeyListener::Stopped);

    struct Step {
        bool refuseTaps;
        QList<int> keys;
        GlobalKeyListener::Status expected;
    };
    // Each step starts from the state the previous one left. The empty lists bring the listener
    // back to Stopped, from where the next list asks for a tap again. The status thus differs at
    // each step, which is why exactly one signal is expected.
    const QList<Step> steps = {
        { true, { Qt::Key_Control }, GlobalKeyListener::Failed },
        { true, {}, GlobalKeyListener::Stopped },
        { false, { Qt::Key_Control }, GlobalKeyListener::Listening },
        { false, {}, GlobalKeyListener::Stopped },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(listText(step.keys).toStdString());
        statusSpy.clear();
        followedSpy.clear();
        // Has to be set before the list, because setting the list is what asks for the tap.
        taps.refuseAll = step.refuseTaps;
        combination->setKeyList(step.keys);
        EXPECT_EQ(listener.status(), step.expected);
        EXPECT_EQ(combination->listenerStatus(), step.expected);
        // ASSERT, because reading the first entry below needs one to exist.
        ASSERT_EQ(statusSpy.size(), 1);
        ASSERT_EQ(followedSpy.size(), 1);
        EXPECT_EQ(statusSpy.at(0).at(0).value<GlobalKeyListener::Status>(), step.expected);
        EXPECT_EQ(followedSpy.at(0).at(0).value<GlobalKeyListener::Status>(), step.expected);
    }
}

// A combination made before the process's listener follows it from the next list on.
TEST(KeyCombinationListenerWithoutGlobalListener, FollowsAListenerMadeLater)
{
    // Made first on purpose, so it finds no listener and reports Stopped. It also outlives the
    // listener, the reverse of the fixture's order.
    KeyCombinationListener combination;
    EXPECT_EQ(combination.listenerStatus(), GlobalKeyListener::Stopped);
    FakeKeyEventTaps taps;
    taps.refuseAll = true;
    GlobalKeyListener listener(taps.factory());
    QSignalSpy followedSpy(&combination, &KeyCombinationListener::listenerStatusChanged);
    combination.setKeyList({ Qt::Key_Control });
    EXPECT_EQ(combination.listenerStatus(), GlobalKeyListener::Failed);
    // One signal for the step from Stopped to Failed, received without running the event loop.
    EXPECT_EQ(followedSpy.size(), 1);
}
