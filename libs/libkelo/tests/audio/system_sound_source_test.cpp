// The other programs' sound on a PulseAudio daemon of the test's own: paplay
// (another process) plays 1 kHz while this process plays 440 Hz itself. The
// whole-system sound holds the first and not the second; a program's sound
// holds its streams and those of what it started, and nothing of others or
// of streams without a process id; streams killed, coming in bursts, and the
// server going away.
#include "audio/system_sound_source.h"
#include "event_waits.h"
#include "pulse_server_test.h"
#include "tone_player.h"

#include <QCoreApplication>
#include <QObject>
#include <QProcess>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <pulse/simple.h>
#include <signal.h>
#include <thread>

using testsupport::waitUntil;
using namespace std::chrono_literals;

namespace {

// This process's own playback: a 440 Hz tone through its own stream.
class OwnTone {
public:
    OwnTone()
    {
        const pa_sample_spec format { PA_SAMPLE_FLOAT32LE, 48000, 2 };
        m_stream = pa_simple_new(
            nullptr, "own tone", PA_STREAM_PLAYBACK, "null", "own tone", &format, nullptr, nullptr, nullptr);
        if (!m_stream)
            return;
        m_thread = std::thread([this] {
            std::vector<float> block(960 * 2);
            std::size_t position = 0;
            while (m_running) {
                for (std::size_t i = 0; i < 960; ++i, ++position) {
                    const float v = 0.5f * float(std::sin(2 * M_PI * 440.0 * double(position) / 48000.0));
                    block[2 * i] = v;
                    block[2 * i + 1] = v;
                }
                if (pa_simple_write(m_stream, block.data(), block.size() * sizeof(float), nullptr) < 0)
                    break;
            }
        });
    }
    ~OwnTone()
    {
        m_running = false;
        if (m_thread.joinable())
            m_thread.join();
        if (m_stream)
            pa_simple_free(m_stream);
    }
    bool playing() const { return m_stream != nullptr; }

private:
    pa_simple* m_stream = nullptr;
    std::atomic<bool> m_running { true };
    std::thread m_thread;
};

// Collects the blocks on the test's thread.
class Blocks : public QObject {
public:
    explicit Blocks(SystemSoundSource& source)
    {
        connect(&source, &SystemSoundSource::audioDataOut, this, [this](const AudioData& block) { blocks << block; });
    }
    // Waits until the newest block holds sound.
    bool waitForSound()
    {
        return waitUntil([this] { return !blocks.isEmpty() && !blocks.back().silent; }, std::chrono::seconds(5));
    }
    // The samples of the next |count| blocks from now (fewer when they do
    // not come within ten seconds).
    std::vector<float> nextBlocks(int count)
    {
        blocks.clear();
        waitUntil([&] { return blocks.size() >= count; }, 10s);
        std::vector<float> samples;
        for (const AudioData& block : blocks)
            samples.insert(samples.end(), block.samples.begin(), block.samples.end());
        return samples;
    }
    // Whether no block comes for |quiet|, within ten tries.
    bool fallsQuiet(std::chrono::milliseconds quiet)
    {
        for (int i = 0; i < 10; ++i) {
            blocks.clear();
            waitUntil([] { return false; }, quiet);
            if (blocks.isEmpty())
                return true;
        }
        return false;
    }
    QList<AudioData> blocks;
};

// Starts |source| and checks that its first ten blocks are silent and that
// it records no stream.
void expectNoSound(SystemSoundSource& source)
{
    Blocks received(source);
    ASSERT_TRUE(source.start());
    ASSERT_TRUE(waitUntil([&] { return received.blocks.size() >= 10; }, 5s));
    EXPECT_EQ(source.capturedStreamCount(), 0);
    for (const AudioData& block : received.blocks)
        EXPECT_TRUE(block.silent);
}

using SystemSoundSourceTest = PulseServerTest;

} // namespace

TEST_F(SystemSoundSourceTest, WholeSystemHoldsOtherProgramsAndNotItsOwn)
{
    OwnTone own;
    ASSERT_TRUE(own.playing());
    TonePlayer other(1000);
    ASSERT_TRUE(other.start());
    SystemSoundSource source(SystemSoundSource::Target::wholeSystem());
    Blocks received(source);
    ASSERT_TRUE(source.start());
    // Only the other program's stream is recorded.
    ASSERT_TRUE(waitUntil([&] { return source.capturedStreamCount() == 1; }, 5s));
    ASSERT_TRUE(received.waitForSound());
    const std::vector<float> samples = received.nextBlocks(30);
    ASSERT_GE(received.blocks.size(), 30);
    for (const AudioData& block : received.blocks) {
        EXPECT_EQ(block.numChannels, 2);
        EXPECT_EQ(block.sampleRate, 48000);
        EXPECT_EQ(block.samples.size(), 960 * 2);
    }
    const double tone = tonePower(samples, 2, 1000);
    const double ownTone = tonePower(samples, 2, 440);
    EXPECT_GT(tone, 0.01); // 0.5 amplitude gives 0.0625
    EXPECT_LT(ownTone, tone / 1000);
}

// Whether sound stops or starts inside |block| (its first and last
// millisecond, one with sound, the other silent).
bool breaksOff(const AudioData& block)
{
    const auto quiet
        = [](auto begin, auto end) { return std::all_of(begin, end, [](float s) { return std::fabs(s) < 1e-4f; }); };
    const qsizetype edge = 48 * 2;
    const bool head = quiet(block.samples.begin(), block.samples.begin() + edge);
    const bool tail = quiet(block.samples.end() - edge, block.samples.end());
    return head != tail;
}

TEST_F(SystemSoundSourceTest, SoundLateFromAStalledServerIsWaitedForNotCutUp)
{
    TonePlayer player(1000);
    ASSERT_TRUE(player.start());
    SystemSoundSource source(SystemSoundSource::Target::wholeSystem());
    Blocks received(source);
    ASSERT_TRUE(source.start());
    ASSERT_TRUE(received.waitForSound());
    // The server sends nothing for ten blocks' time, then all it owes.
    received.blocks.clear();
    kill(server.pid(), SIGSTOP);
    std::this_thread::sleep_for(200ms);
    kill(server.pid(), SIGCONT);
    waitUntil([&] { return received.blocks.size() >= 30; }, 10s);
    ASSERT_GE(received.blocks.size(), 30);
    std::vector<float> samples;
    for (const AudioData& block : received.blocks) {
        EXPECT_FALSE(breaksOff(block));
        samples.insert(samples.end(), block.samples.begin(), block.samples.end());
    }
    EXPECT_GT(tonePower(samples, 2, 1000), 0.01);
}

TEST_F(SystemSoundSourceTest, AProgramsSoundIncludesWhatItStartedAndNothingElse)
{
    // The player itself, and a shell that started it.
    for (const bool underShell : { false, true }) {
        TonePlayer player(1000);
        ASSERT_TRUE(player.start(underShell));
        SystemSoundSource source(SystemSoundSource::Target::program(player.pid()));
        Blocks received(source);
        ASSERT_TRUE(source.start());
        ASSERT_TRUE(waitUntil([&] { return source.capturedStreamCount() == 1; }, 5s)) << underShell;
        ASSERT_TRUE(received.waitForSound()) << underShell;
        EXPECT_GT(tonePower(received.nextBlocks(20), 2, 1000), 0.01) << underShell;
    }
    // Another program, which plays nothing: silence.
    QProcess quiet;
    quiet.start(QStringLiteral("sleep"), { QStringLiteral("30") });
    ASSERT_TRUE(quiet.waitForStarted());
    SystemSoundSource other(SystemSoundSource::Target::program(quiet.processId()));
    expectNoSound(other);
    quiet.kill();
    quiet.waitForFinished();
    // No process id, and this process: never matched.
    for (const qint64 pid : { qint64(0), qint64(getpid()) }) {
        SystemSoundSource none(SystemSoundSource::Target::program(pid));
        ASSERT_TRUE(none.start());
        waitUntil([] { return false; }, 200ms);
        EXPECT_EQ(none.capturedStreamCount(), 0) << pid;
    }
}

TEST_F(SystemSoundSourceTest, AStreamWithoutAProcessIdIsNoProgramsSound)
{
    TonePlayer anonymous(1000);
    anonymous.setStreamProperty("application.process.id", "none");
    ASSERT_TRUE(anonymous.start());
    // The whole system's sound holds it...
    SystemSoundSource whole(SystemSoundSource::Target::wholeSystem());
    Blocks sound(whole);
    ASSERT_TRUE(whole.start());
    ASSERT_TRUE(waitUntil([&] { return whole.capturedStreamCount() == 1; }, 5s));
    ASSERT_TRUE(sound.waitForSound());
    // ...but not even the program that plays it can be matched to it.
    SystemSoundSource program(SystemSoundSource::Target::program(anonymous.pid()));
    expectNoSound(program);
}

TEST_F(SystemSoundSourceTest, KilledPlayerGivesSilenceAndBlocksGoOn)
{
    TonePlayer player(1000);
    ASSERT_TRUE(player.start());
    SystemSoundSource source(SystemSoundSource::Target::wholeSystem());
    Blocks received(source);
    ASSERT_TRUE(source.start());
    ASSERT_TRUE(received.waitForSound());
    player.kill();
    ASSERT_TRUE(waitUntil([&] { return source.capturedStreamCount() == 0; }, 5s));
    // Once the sound queued before the end has come, only silence follows.
    received.blocks.clear();
    ASSERT_TRUE(waitUntil([&] { return !received.blocks.isEmpty() && received.blocks.back().silent; }, 5s));
    received.nextBlocks(20);
    ASSERT_GE(received.blocks.size(), 20);
    for (const AudioData& block : received.blocks)
        EXPECT_TRUE(block.silent);
}

TEST_F(SystemSoundSourceTest, StreamsComingAndGoingInBurstsAreFollowed)
{
    SystemSoundSource source(SystemSoundSource::Target::wholeSystem());
    Blocks received(source);
    ASSERT_TRUE(source.start());
    for (int round = 0; round < 3; ++round) {
        std::vector<std::unique_ptr<TonePlayer>> players;
        for (int i = 0; i < 5; ++i) {
            players.push_back(std::make_unique<TonePlayer>(500 + 100 * i, 0.1, 2));
            ASSERT_TRUE(players.back()->start());
        }
        waitUntil([] { return false; }, std::chrono::milliseconds(40 * round));
    }
    EXPECT_TRUE(waitUntil([&] { return source.capturedStreamCount() == 0; }, 5s));
    TonePlayer steady(1000);
    ASSERT_TRUE(steady.start());
    EXPECT_TRUE(waitUntil([&] { return source.capturedStreamCount() == 1; }, 5s));
    EXPECT_TRUE(received.waitForSound());
}

TEST_F(SystemSoundSourceTest, ServerGoneEndsTheBlocks)
{
    TonePlayer player(1000);
    ASSERT_TRUE(player.start());
    SystemSoundSource source(SystemSoundSource::Target::wholeSystem());
    Blocks received(source);
    ASSERT_TRUE(source.start());
    ASSERT_TRUE(waitUntil([&] { return received.blocks.size() >= 5; }, 5s));
    server.stop(true);
    ASSERT_TRUE(received.fallsQuiet(300ms));
    received.blocks.clear();
    waitUntil([] { return false; }, 500ms);
    EXPECT_TRUE(received.blocks.isEmpty());
    EXPECT_EQ(source.capturedStreamCount(), 0);
    source.stop();
    EXPECT_FALSE(source.isRunning());

    // Nothing answers now.
    SystemSoundSource late(SystemSoundSource::Target::wholeSystem());
    EXPECT_FALSE(late.start());
}

TEST_F(SystemSoundSourceTest, AServerThatNeverAnswersIsGivenUpOn)
{
    // A stopped server takes the connection (the socket's queue holds it)
    // but never answers it.
    kill(server.pid(), SIGSTOP);
    SystemSoundSource source(SystemSoundSource::Target::wholeSystem());
    const auto started = std::chrono::steady_clock::now();
    const bool ok = source.start();
    const auto waited = std::chrono::steady_clock::now() - started;
    kill(server.pid(), SIGCONT);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(source.isRunning());
    EXPECT_LT(waited, 30s) << "the connect wait has no end";

    // Once the server answers again, a new start connects.
    SystemSoundSource next(SystemSoundSource::Target::wholeSystem());
    EXPECT_TRUE(next.start());
}
