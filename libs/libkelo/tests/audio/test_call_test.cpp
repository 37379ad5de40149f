// The microphone test call: recording from the backend's test-mode blocks up
// to five seconds, playback of the faded recording through a player, advance()
// in each state, and the test-mode hold.
#include "audio/audio_player_base.h"
#include "audio/test_call.h"
#include "audio_manager_fixture.h"
#include "log_capture.h"

#include <QPointer>
#include <QSignalSpy>

using namespace audio_manager_testing;

namespace {

// Builds one backend block with the same value in each sample; frames counts per channel, so the
// list holds frames * channels floats. Zero frames give an empty block, which one test feeds on
// purpose.
AudioData block(int frames, int channels, float value)
{
    AudioData d;
    d.numChannels = channels;
    // Parentheses pick the count-and-value constructor; braces would ask for a list holding these
    // two numbers.
    d.samples = QList<float>(frames * channels, value);
    d.silent = false;
    return d;
}

// Drives TestCall without a microphone: the tests emit the backend's test-mode signal themselves
// and count the holds on test mode, which a call must have while it records or plays and must have
// given back once stopped.
class TestCallTest : public ManagerTest {
protected:
    void SetUp() override
    {
        ManagerTest::SetUp();
        manager->setOutputOpen(true);
        // Opening is waited for, since the playback tests need an open output before the call
        // makes its player.
        ASSERT_TRUE(waitOutputState(AudioDeviceManager::Open));
    }
    // Emitted on the test's own thread; the tests check the call's state right after each feed,
    // without running an event loop in between.
    void feed(const AudioData& data) { emit manager->backend()->testModeAudioDataOut(data); }
    int holds() const { return manager->backend()->testModeRefCounter.count(); }
};

} // namespace

TEST_F(TestCallTest, FiveSecondsOfBlocksStartPlaybackByThemselves)
{
    TestCall call;
    QSignalSpy progress(&call, &TestCall::recordingProgressChanged);
    QSignalSpy state(&call, &TestCall::stateChanged);
    call.advance();
    ASSERT_TRUE(call.isRecording());
    EXPECT_EQ(holds(), 1);
    // Stops one block short of the limit, at 249 * 0.004 = 0.996, so that the next feed alone
    // causes the switch to playback.
    for (int i = 1; i < 250; ++i) {
        feed(block(960, 1, 0.1f));
        ASSERT_FLOAT_EQ(call.recordingProgress(), 0.004f * float(i)) << i;
    }
    EXPECT_EQ(progress.count(), 249);
    EXPECT_TRUE(call.isRecording());
    feed(block(960, 1, 0.1f));
    EXPECT_TRUE(call.isPlaying()) << "the 250th block reached the limit";
    EXPECT_EQ(call.recording().size(), TestCall::recordingLimit);
    EXPECT_EQ(call.recordingProgress(), 0.0f);
    ASSERT_NE(call.player(), nullptr);
    EXPECT_TRUE(call.player()->isPlaying());
    EXPECT_EQ(holds(), 1);
    // Recording and then Playing; the call does not pass through Stopped between them.
    EXPECT_EQ(state.count(), 2);

    // Blocks are ignored while playing.
    feed(block(960, 1, 0.1f));
    EXPECT_EQ(call.recording().size(), TestCall::recordingLimit);

    // advance() while playing stops at once and drops the player.
    QPointer<AudioPlayerBase> player = call.player();
    call.advance();
    EXPECT_EQ(call.state(), TestCall::Stopped);
    EXPECT_EQ(call.player(), nullptr);
    EXPECT_EQ(holds(), 0);
    // The player is deleted through a posted event. No event loop runs here, so the event is
    // delivered by hand before the QPointer can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(player.isNull());
    feed(block(960, 1, 0.1f));
    EXPECT_EQ(call.recording().size(), TestCall::recordingLimit) << "ignored while stopped, kept after playback";
}

TEST_F(TestCallTest, AdvanceWhileRecordingPlaysWhatWasRecordedUntilItEnds)
{
    TestCall call;
    call.record();
    // A stereo block is averaged; an empty block changes nothing.
    AudioData stereo;
    stereo.numChannels = 2;
    for (int i = 0; i < 960; ++i)
        stereo.samples << 0.2f << 0.4f;
    feed(stereo);
    feed(block(0, 1, 0.0f));
    feed(block(960, 1, 0.5f));
    ASSERT_EQ(call.recording().size(), 1920);
    // Sample 700 lies in the first block, where (0.2 + 0.4) / 2 = 0.3. The empty block added
    // nothing, so the 0.5 block starts at 960.
    EXPECT_FLOAT_EQ(call.recording()[700], 0.3f);
    EXPECT_FLOAT_EQ(call.recordingProgress(), 0.008f);

    QSignalSpy state(&call, &TestCall::stateChanged);
    call.advance();
    ASSERT_TRUE(call.isPlaying());
    // Faded at both ends.
    EXPECT_EQ(call.recording().front(), 0.0f);
    // With fades of 480 samples, sample 240 is halfway up the ramp, sample 1000 lies between the
    // fades and keeps its value, and the last one, 1919, is scaled by (1920 - 1919) / 480.
    EXPECT_FLOAT_EQ(call.recording()[240], 0.3f * 0.5f);
    EXPECT_FLOAT_EQ(call.recording()[1000], 0.5f);
    EXPECT_FLOAT_EQ(call.recording().back(), 0.5f / 480.0f);
    // 40 ms of sound: the player's end stops the call.
    ASSERT_TRUE(waitUntil([&] { return call.state() == TestCall::Stopped; }));
    // Playing and Stopped; the spy was made after recording had begun.
    EXPECT_EQ(state.count(), 2);
    EXPECT_EQ(holds(), 0);
}

TEST_F(TestCallTest, EmptyRecordingAndRepeatedCalls)
{
    TestCall call;
    LogCapture log;
    QSignalSpy state(&call, &TestCall::stateChanged);
    call.stop();
    EXPECT_EQ(state.count(), 0);
    EXPECT_EQ(log.withMessage("[STOP]").size(), 0u) << "stop when stopped logs nothing";

    // Advancing before the first block arrived: back to stopped.
    call.advance();
    call.record();
    EXPECT_EQ(log.withMessage("[RECORD]").size(), 1u) << "a second record() while recording does nothing";
    call.advance();
    EXPECT_EQ(call.state(), TestCall::Stopped);
    EXPECT_EQ(log.withMessage("play called but buffer is empty").size(), 1u);
    EXPECT_EQ(holds(), 0);
    const auto states = log.withMessage("state changed");
    // Just two changes: an empty recording goes from Recording straight to Stopped, never through
    // Playing.
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].field("state"), "Recording");
    EXPECT_EQ(states[1].field("state"), "Stopped");

    // Destroyed while recording: the hold goes with it.
    {
        TestCall recording;
        recording.record();
        EXPECT_EQ(holds(), 1);
    }
    EXPECT_EQ(holds(), 0);
}

TEST(TestCallFades, FirstAndLastSamplesLimitedToTheRecording)
{
    const struct {
        int length;
        // The fade length expected is the smaller of 480 and the recording's length.
        int fade;
    } cases[] = { { 1920, 480 }, { 960, 480 }, { 100, 100 }, { 1, 1 }, { 0, 0 } };
    for (const auto& c : cases) {
        QList<float> samples(c.length, 1.0f);
        TestCall::applyFades(samples);
        for (int i = 0; i < c.length; ++i) {
            float expected = 1.0f;
            // Both factors apply where the fades overlap: with 100 samples, sample 50 gets 50/100
            // * 50/100 = 0.25. With 960 they only meet, and sample 480 keeps its full value. A
            // single sample becomes 0, and an empty list skips the loop, so nothing is divided by
            // zero.
            if (i < c.fade)
                expected *= float(i) / float(c.fade);
            if (i >= c.length - c.fade)
                expected *= float(c.length - i) / float(c.fade);
            ASSERT_FLOAT_EQ(samples[i], expected) << c.length << " at " << i;
        }
    }
}
