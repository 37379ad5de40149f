// The stage capture's encoding against Debian's ffmpeg program doing the same
// work: 300 RGBA pictures of 1280 x 720 (10 s at 30 fps) and 10 s of stereo
// float sound, once as a recording (MP4, the recording options) and once as a
// live stream (FLV, the streaming options). Ours runs the items through
// EncodingThread (the stream to FFmpeg's RTMP listen mode on a loopback port,
// in this process, which reads the packets and decodes the first picture); the reference encodes the
// same raw files from tmpfs with the same encoder and options. Process CPU
// time of ours against the child's CPU time; the ratio is printed after the
// table.
#include "../tests/stagecapture/rtmp_test_listener.h"
#include "benchmark_ratios.h"
#include "stagecapture/encoding_thread.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QVideoFrame>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <sys/resource.h>

namespace {

constexpr int width = 1280;
constexpr int height = 720;
constexpr int fps = 30;
constexpr int frameCount = 300;
constexpr int blockFrames = 960; // 20 ms at 48000 Hz
constexpr int blockCount = 500;
constexpr int64_t origin = 1767000000000;

struct Input {
    std::vector<QVideoFrame> frames;
    std::vector<QList<float>> blocks;
    QString folder; // on tmpfs
    QString rawVideo;
    QString rawAudio;
};

std::vector<uint8_t> picture(int index)
{
    std::vector<uint8_t> rgba(size_t(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = rgba.data() + (size_t(y) * width + x) * 4;
            const int bar = ((x + index * 4) / 160) % 8;
            p[0] = uint8_t((bar & 1 ? 200 : 30) + (y * 40) / height);
            p[1] = uint8_t((bar & 2 ? 200 : 30) + (x * 20) / width);
            p[2] = uint8_t(bar & 4 ? 200 : 30);
            p[3] = 255;
        }
    }
    return rgba;
}

const Input& input()
{
    static Input* prepared = [] {
        auto* in = new Input;
        static QTemporaryDir folder(QStringLiteral("/dev/shm/corvane-encoding-XXXXXX"));
        in->folder = folder.path();
        in->rawVideo = folder.filePath(QStringLiteral("frames.rgba"));
        in->rawAudio = folder.filePath(QStringLiteral("sound.f32"));
        QFile video(in->rawVideo);
        video.open(QIODevice::WriteOnly);
        for (int i = 0; i < frameCount; ++i) {
            const auto rgba = picture(i);
            video.write(reinterpret_cast<const char*>(rgba.data()), qint64(rgba.size()));
            QVideoFrame frame(QVideoFrameFormat(QSize(width, height), QVideoFrameFormat::Format_RGBA8888));
            frame.map(QVideoFrame::WriteOnly);
            for (int y = 0; y < height; ++y)
                std::memcpy(frame.bits(0) + size_t(y) * frame.bytesPerLine(0), rgba.data() + size_t(y) * width * 4,
                    size_t(width) * 4);
            frame.unmap();
            in->frames.push_back(frame);
        }
        QFile audio(in->rawAudio);
        audio.open(QIODevice::WriteOnly);
        for (int b = 0; b < blockCount; ++b) {
            QList<float> block(blockFrames * 2);
            for (int i = 0; i < blockFrames; ++i) {
                const float v = float(0.5 * std::sin(2 * M_PI * 440.0 * (b * blockFrames + i) / 48000.0));
                block[i * 2] = block[i * 2 + 1] = v;
            }
            audio.write(reinterpret_cast<const char*>(block.constData()), qint64(block.size() * sizeof(float)));
            in->blocks.push_back(block);
        }
        return in;
    }();
    return *prepared;
}

// Runs the whole input through one encoding thread, paced by its queue.
bool encodeOnce(bool streaming, const QString& url)
{
    const Input& in = input();
    EncodingThread thread;
    if (!thread.initialize(url, streaming, width, height, fps, 48000, 2, {}))
        return false;
    int block = 0;
    for (int i = 0; i < frameCount; ++i) {
        const int64_t time = origin + int64_t(i) * 1000 / fps;
        while (block < blockCount && origin + block * 20 <= time) {
            thread.enqueueMediaFrame({ 1, {}, in.blocks[size_t(block)], origin + block * 20 });
            ++block;
        }
        while (thread.queueSize() > 60 && thread.isRunning())
            QThread::msleep(2);
        thread.enqueueMediaFrame({ 0, in.frames[size_t(i)], {}, time });
    }
    while (block < blockCount) {
        thread.enqueueMediaFrame({ 1, {}, in.blocks[size_t(block)], origin + block * 20 });
        ++block;
    }
    const bool ran = thread.isRunning();
    thread.stop(true);
    return ran && thread.encodedVideoFrames() == frameCount;
}

void OursRecording(benchmark::State& state)
{
    const Input& in = input();
    for (auto _ : state) {
        if (!encodeOnce(false, in.folder + QStringLiteral("/ours")))
            state.SkipWithError("the recording failed");
    }
}

void OursStreaming(benchmark::State& state)
{
    for (auto _ : state) {
        capturetest::RtmpTestListener sink("live/bench");
        if (!encodeOnce(true, QString::fromStdString(sink.url())))
            state.SkipWithError("the stream failed");
        if (!sink.result().opened)
            state.SkipWithError("the stream did not arrive");
    }
}

// The ffmpeg program on the raw files, with our encoder settings.
void runReference(benchmark::State& state, bool streaming)
{
    const Input& in = input();
    const QString bitRate = streaming ? "6800k" : "8000k";
    QStringList arguments { "-nostdin", "-loglevel", "error", "-y", "-f", "rawvideo", "-pix_fmt", "rgba", "-s",
        QStringLiteral("%1x%2").arg(width).arg(height), "-r", QString::number(fps), "-i", in.rawVideo, "-f", "f32le",
        "-ar", "48000", "-ac", "2", "-i", in.rawAudio, "-c:v", "libx264", "-pix_fmt", "yuv420p", "-g",
        QString::number(2 * fps), "-bf", "0", "-b:v", bitRate, "-maxrate", streaming ? "7480k" : "8800k", "-minrate",
        "2000k", "-bufsize", bitRate, "-colorspace", "bt709", "-color_primaries", "bt709", "-color_trc", "bt709",
        "-c:a", "aac", "-b:a", "128k" };
    if (streaming) {
        arguments << "-preset" << "fast" << "-tune" << "zerolatency" << "-crf" << "21" << "-profile:v" << "baseline"
                  << "-flags" << "+global_header" << "-f" << "flv" << in.folder + "/reference.flv";
    } else {
        arguments << "-preset" << "medium" << "-crf" << "18" << "-profile:v" << "high" << "-f" << "mp4"
                  << in.folder + "/reference.mp4";
    }
    for (auto _ : state) {
        rusage before {};
        getrusage(RUSAGE_CHILDREN, &before);
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.start(QStringLiteral("ffmpeg"), arguments);
        if (!process.waitForFinished(600000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0) {
            state.SkipWithError("the ffmpeg program failed");
            return;
        }
        rusage after {};
        getrusage(RUSAGE_CHILDREN, &after);
        const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        state.counters[benchratio::kChildCpuCounter] = seconds(after.ru_utime) + seconds(after.ru_stime)
            - seconds(before.ru_utime) - seconds(before.ru_stime);
    }
}

void ReferenceRecording(benchmark::State& state) { runReference(state, false); }
void ReferenceStreaming(benchmark::State& state) { runReference(state, true); }

BENCHMARK(OursRecording)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReferenceRecording)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(OursStreaming)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(ReferenceStreaming)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // CPU per run, ours / the ffmpeg program: at most 1.2 in each mode.
    return benchratio::run(argc, argv,
        { { "recording: ours / ffmpeg", "OursRecording", "ReferenceRecording" },
            { "streaming: ours / ffmpeg", "OursStreaming", "ReferenceStreaming" } },
        3);
}
