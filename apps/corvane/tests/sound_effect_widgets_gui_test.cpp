// The interface's sound element on the assembled core: a SoundEffect in a main
// document of its own, played through the real audio device manager, reaches
// the Null output device; a second play within its cool-down is none, and a
// stop ends the cool-down.
#include "platform_fixture.h"

#include "audio/audio_device_manager.h"

#include <QVariant>

#include <cmath>

using namespace app_test;
using platform_test::PlatformFixture;

namespace {

constexpr char kDocument[] = R"(
import QtQuick
import Corvane.Components
import ruzazu 1.0

Window {
    id: root
    width: 320
    height: 80
    visible: true
    property string shown: App.appState.viewState
    property int plays: 0
    SoundEffect {
        id: effect
        filename: "qrc:/qt/qml/Corvane/Assets/Sounds/user_joined.wav"
        onPlayed: ++root.plays
    }
    function playEffect() { effect.play() }
    function stopEffect() { effect.stop() }
    function effectPlaying() { return effect.isPlaying }
}
)";

double energy(const std::vector<float>& samples)
{
    double sum = 0;
    for (float sample : samples)
        sum += double(sample) * sample;
    return sum;
}

class SoundEffectTest : public PlatformFixture { };

bool call(QObject* document, const char* function)
{
    return QMetaObject::invokeMethod(document, function);
}

bool playing(QObject* document)
{
    QVariant result;
    QMetaObject::invokeMethod(document, "effectPlaying", Q_RETURN_ARG(QVariant, result));
    return result.toBool();
}

TEST_F(SoundEffectTest, ThePlayedSampleReachesTheNullDeviceAndAPlayInTheCoolDownAddsNone)
{
    IN_OWN_PROCESS();
    startPlatform();
    App& client = startApp(writeDocument(QStringLiteral("SoundEffect.qml"), kDocument));
    QObject* document = window();
    ASSERT_TRUE(document);
    ASSERT_TRUE(waitFor([&] { return client.appState()->viewState() == AppState::Login; })) << joined(steps(log));
    client.audioDeviceManager()->setOutputOpen(true);

    // Before any play the speakers stay silent.
    QTest::qWait(500);
    takePlayback();
    QTest::qWait(500);
    EXPECT_EQ(energy(takePlayback()), 0.0);

    // Two plays at once: the second lies within the cool-down and is no play.
    ASSERT_TRUE(call(document, "playEffect"));
    ASSERT_TRUE(call(document, "playEffect"));
    EXPECT_EQ(document->property("plays").toInt(), 1);
    // The sample comes out of the Null device, and the player ends by itself.
    double heard = 0;
    EXPECT_TRUE(waitFor([&] {
        heard += energy(takePlayback());
        return heard > 1.0 && !playing(document);
    }, 10000)) << "energy " << heard << ", playing " << playing(document);

    // stop() right after play() ends the cool-down: a play at once sounds again.
    ASSERT_TRUE(call(document, "playEffect"));
    ASSERT_TRUE(call(document, "stopEffect"));
    takePlayback();
    ASSERT_TRUE(call(document, "playEffect"));
    EXPECT_EQ(document->property("plays").toInt(), 3);
    heard = 0;
    EXPECT_TRUE(waitFor([&] {
        heard += energy(takePlayback());
        return heard > 1.0;
    }, 10000)) << "energy " << heard;
}

} // namespace
