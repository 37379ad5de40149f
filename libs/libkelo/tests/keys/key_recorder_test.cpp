#include "keys/fake_key_event_tap.h"
#include "keys/global_key_listener.h"
#include "keys/key_combination_listener.h"
#include "keys/key_recorder.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

constexpr int Fn = GlobalKeyListener::FnKey;

QMap<int, int> everySupportedKeyOnce()
{
    QMap<int, int> keys;
    for (const Qt::Key key : GlobalKeyListener::supportedKeys())
        keys.insert(key, 1);
    return keys;
}

QString keysText(const QVariantList& keys)
{
    QStringList parts;
    for (const QVariant& key : keys)
        parts.append(QString::number(key.toInt(), 16));
    return QLatin1Char('[') + parts.join(QLatin1Char(',')) + QLatin1Char(']');
}

class KeyRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QObject::connect(recorder.get(), &KeyRecorder::pressedKeysChanged,
            [this](const QVariantList& now, const QVariantList& before) {
                events.append(QStringLiteral("changed%1%2").arg(keysText(now), keysText(before)));
            });
        QObject::connect(recorder.get(), &KeyRecorder::keyPressed,
            [this](int key) { events.append(QStringLiteral("pressed %1").arg(key, 0, 16)); });
        QObject::connect(recorder.get(), &KeyRecorder::keyReleased,
            [this](int key) { events.append(QStringLiteral("released %1").arg(key, 0, 16)); });
    }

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

    QStringList events; // outlives the objects whose signals it records
    FakeKeyEventTaps taps;
    GlobalKeyListener listener { taps.factory() };
    std::unique_ptr<KeyRecorder> recorder = std::make_unique<KeyRecorder>();
};

TEST_F(KeyRecorderTest, EnablingRegistersEverySupportedKeyOnce)
{
    QSignalSpy enabledChanged(recorder.get(), &KeyRecorder::enabledChanged);
    recorder->setEnabled(true);
    recorder->setEnabled(true);
    EXPECT_EQ(enabledChanged.size(), 1);
    EXPECT_EQ(listener.registeredKeys(), everySupportedKeyOnce());
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);

    recorder->setEnabled(false);
    recorder->setEnabled(false);
    EXPECT_EQ(enabledChanged.size(), 2);
    EXPECT_TRUE(listener.registeredKeys().isEmpty());
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);
}

TEST_F(KeyRecorderTest, RecordsHeldKeysInOrder)
{
    recorder->setEnabled(true);
    modifiers(KeyEventTap::ControlFlag);
    down(Qt::Key_A);
    down(Qt::Key_F1); // not supported
    down(Qt::Key_Backspace);
    up(Qt::Key_A);
    const QString ctrl = QString::number(Qt::Key_Control, 16);
    const QString a = QString::number(Qt::Key_A, 16);
    EXPECT_EQ(events,
        (QStringList { "changed[" + ctrl + "][]", "pressed " + ctrl, "changed[" + ctrl + "," + a + "][" + ctrl + "]",
            "pressed " + a, "changed[" + ctrl + "][" + ctrl + "," + a + "]", "released " + a }));
}

TEST_F(KeyRecorderTest, KeysHeldBeforeRecordingAreIgnored)
{
    recorder->onKeyUpEvent(Qt::Key_B); // pressed before recording began
    recorder->setEnabled(true);
    down(Qt::Key_A);
    events.clear();

    QSignalSpy enabledChanged(recorder.get(), &KeyRecorder::enabledChanged);
    recorder->setEnabled(false);
    EXPECT_TRUE(recorder->pressedKeys().isEmpty());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(enabledChanged.size(), 1);
}

TEST_F(KeyRecorderTest, KeyListToText)
{
    const struct {
        QVariantList keys;
        QString separator;
        QString text;
    } cases[] = {
        { {}, " + ", "" },
        { { Qt::Key_A, Qt::Key_Shift, Fn }, " + ", "FN + Shift + A" },
        { { Qt::Key_A, Qt::Key_Shift, Qt::Key_Control }, " + ", "Ctrl + Shift + A" },
        { { Qt::Key_B, Qt::Key_AltGr, Qt::Key_A, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_Space }, "+",
            "Meta+Alt+AltGr+Space+A+B" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(recorder->keyList2String(c.keys, c.separator), c.text) << c.text.toStdString();
    EXPECT_EQ(recorder->keyList2String({ Qt::Key_Control, Qt::Key_A }), QStringLiteral("Ctrl + A"));
}

TEST_F(KeyRecorderTest, ComparesWithKeySequences)
{
    const struct {
        QVariant sequence;
        QVariantList keys;
        bool equal;
    } cases[] = {
        { QVariant(), {}, true },
        { QString("Ctrl+A"), { Qt::Key_A, Qt::Key_Control }, true },
        { QKeySequence("Ctrl+Shift+A"), { Qt::Key_Shift, Qt::Key_A, Qt::Key_Control }, true },
        { (Qt::CTRL | Qt::Key_A).toCombined(), { Qt::Key_Control, Qt::Key_A }, true },
        { QString("Ctrl+B"), { Qt::Key_Control, Qt::Key_A }, false },
        { QString("Ctrl+A"), {}, false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(recorder->isKeySequenceEqual(c.sequence, c.keys), c.equal) << c.sequence.toString().toStdString();
}

TEST_F(KeyRecorderTest, RefreshLeavesOnlyTheClientsRegistrations)
{
    KeyCombinationListener pushToTalk;
    pushToTalk.setKeyList({ Qt::Key_Space });
    const int attempts = taps.attempts;

    recorder->refresh();
    EXPECT_GT(taps.attempts, attempts); // a new tap
    EXPECT_EQ(listener.registeredKeys(), (QMap<int, int> { { Qt::Key_Space, 1 } }));
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
    taps.keyDown(Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_TRUE(pushToTalk.pressed());

    pushToTalk.setKeyList({});
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);
}

TEST_F(KeyRecorderTest, RefreshWhileRecording)
{
    recorder->setEnabled(true);
    recorder->refresh();
    EXPECT_EQ(listener.registeredKeys(), everySupportedKeyOnce());
    EXPECT_EQ(listener.status(), GlobalKeyListener::Listening);
    recorder->setEnabled(false);
    EXPECT_TRUE(listener.registeredKeys().isEmpty());
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);

    // With nothing registered a refresh arms nothing.
    const int attempts = taps.attempts;
    recorder->refresh();
    EXPECT_EQ(taps.attempts, attempts);
    EXPECT_EQ(listener.status(), GlobalKeyListener::Stopped);
}

TEST_F(KeyRecorderTest, DestructionWhileRecordingGivesTheKeysBack)
{
    recorder->setEnabled(true);
    QSignalSpy enabledChanged(recorder.get(), &KeyRecorder::enabledChanged);
    recorder.reset();
    EXPECT_EQ(enabledChanged.size(), 1);
    EXPECT_TRUE(listener.registeredKeys().isEmpty());
}

} // namespace
