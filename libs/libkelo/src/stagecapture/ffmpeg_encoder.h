// The stage capture's encoder on FFmpeg (media_encoder.h): one session at a
// time, recorded to an MP4 file or streamed as FLV over RTMP(S). A session is
// set up by initialize, fed MediaFrame items by encodeMediaFrame and closed by
// finalize; everything but the two counters runs on the one thread that drives
// the encoder (the encoding thread). Failures inside are FFmpegError, caught
// at each entry: callers see true or false only. Part of the encoder library
// (libkelo_ffmpeg), which the core library opens at first use.
#pragma once

#include "stagecapture/ffmpeg_owners.h"
#include "stagecapture/media_encoder.h"
#include "stagecapture/media_frame.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

class FFmpegError : public std::runtime_error {
public:
    FFmpegError(const std::string& message, int code)
        : std::runtime_error(message)
        , errorCode(code)
    {
    }
    // FFmpeg's (negative) error number, or 0 where no FFmpeg call failed.
    int errorCode;
};

// One encoder option and the modes it applies to.
struct CodecOption {
    enum Mode { Never = 0, Streaming = 1, Recording = 2, Both = 3 };
    std::string key;
    std::string value;
    int modes = Never;
};

struct VideoCodecCandidate {
    std::string name;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    std::vector<CodecOption> options;
};

// The chosen video encoder: null when none opens. For VA-API the device that
// its trial open created comes along.
struct VideoCodecChoice {
    const AVCodec* codec = nullptr;
    AVPixelFormat pixelFormat = AV_PIX_FMT_NONE;
    ffmpeg::Dictionary options;
    ffmpeg::BufferRefPtr hardwareDevice;
};

// One stream's encoder state; destroying it frees its frames and codec.
struct StreamContext {
    ffmpeg::CodecContextPtr codecContext;
    AVStream* stream = nullptr; // owned by the container
    ffmpeg::FramePtr frame;
    // VA-API: the surface each converted picture is uploaded to.
    ffmpeg::FramePtr hardwareFrame;
    // Video: frames sent to the codec; audio: pts of the next frame, in samples.
    int64_t counter = 0;
    int samplesInFrame = 0;
};

class FFmpegEncoder : public QObject, public MediaEncoder {
    Q_OBJECT

public:
    FFmpegEncoder();
    ~FFmpegEncoder() override;

    // Sets up a session; true when the output is open and its header written.
    // In recording mode |url| is a path without extension and gets ".mp4".
    bool initialize(QString& url, bool isStreaming, int width, int height, int frameRate, int sampleRate,
        int audioChannels, const QString title) override;

    bool encodeMediaFrame(const MediaFrame& frame) override;
    bool encodeVideoFrame(const MediaFrame& frame);
    bool encodeAudioFrame(const MediaFrame& frame);
    // Drains both codecs, writes the trailer and closes the session.
    void finalize() override;

    // Bytes written to the output and video frames sent to the codec in the
    // current session, as last published by the encoding thread; readable from
    // any thread. Both are 0 when no session is open.
    int64_t bytesWritten() const override { return m_bytesWritten.load(std::memory_order_relaxed); }
    int videoFrameCount() const override { return m_videoFrameCount.load(std::memory_order_relaxed); }

    // The session's audio assembly: samples per channel waiting in the
    // current frame, and the pts (in samples) of the next frame.
    int pendingAudioSamples() const { return m_audio->samplesInFrame; }
    int64_t nextAudioPts() const { return m_audio->counter; }

    // ---- without an instance ----

    static VideoCodecChoice chooseVideoCodec(bool isStreaming);
    static bool testVideoCodecOpenable(const AVCodec* codec, AVPixelFormat pixelFormat, AVDictionary** options);
    static const AVCodec* chooseAudioCodec();
    static AVSampleFormat chooseBestSampleFormat(const AVCodec* codec);
    static int setupAndOpenAudioCodec(
        AVCodecContext* context, const AVCodec* codec, int sampleRate, int channels, bool logErrors);
    static QString ffmpegErrorString(int code);

    // A float sample as a signed 16-bit one: scaled by 32768, rounded half
    // away from zero, limited; NaN and infinities give 0.
    static int16_t toSample16(float value);

    // The codec inventory into the log, and the two probes it ends with.
    static void logAvailableCodecs();
    static bool isVideoCodecAvailable();
    static bool isAudioCodecAvailable();

    // The candidate table of this platform, in the order tried.
    static std::vector<VideoCodecCandidate> videoCodecCandidates();

    // ---- for tests ----

    // Replaces the candidate table (nullopt restores it) and allows or forbids
    // the default H.264 encoder after it.
    static void setVideoCodecCandidatesForTesting(
        std::optional<std::vector<VideoCodecCandidate>> candidates, bool allowDefaultEncoder = true);
    // The network time-out of stream outputs (10 s otherwise).
    static void setNetworkTimeoutForTesting(std::chrono::milliseconds timeout);
    // The certificate authorities a stream's server must be signed by (the
    // build's bundle otherwise); empty restores the build's.
    static void setCaFileForTesting(const QString& path);

private:
    bool initializeVideo(QString& url, int width, int height, int frameRate);
    bool initializeAudio(int sampleRate, int audioChannels);
    bool setMetadata(const QString title, const QString author, const QString comment);
    void cleanup();
    bool writePackets(StreamContext& stream);

    // The picture of |frame| as the session's pixel format in m_conversionBuffer,
    // scaled to the session's size when it has another.
    bool convertPicture(const QVideoFrame& frame);
    void openOutput(const QString& url);
    void publishBytesWritten();
    int64_t frameBudgetMs() const;
    void startAudioClock(int64_t timestamp);

    ffmpeg::FormatContextPtr m_formatContext;
    std::unique_ptr<StreamContext> m_video;
    std::unique_ptr<StreamContext> m_audio;
    int m_width = 1920;
    int m_height = 1080;
    int m_frameRate = 30;
    int m_sampleRate = 48000;
    int m_audioChannels = 1;
    int64_t m_baseTimestamp = -1;
    bool m_hasAudio = false;
    bool m_isStreaming = false;
    int64_t m_lastPts[2] {};
    int64_t m_lastDts[2] {};
    std::vector<uint8_t> m_conversionBuffer;

    // Beyond the session fields: the converter's picture of a frame of
    // another size, before it is scaled.
    std::vector<uint8_t> m_unscaledBuffer;
    bool m_headerWritten = false;
    bool m_audioStarted = false;
    int64_t m_lastVideoPts = -1;
    bool m_warnedSize = false;
    bool m_warnedStale = false;
    bool m_warnedNoAudio = false;
    // A stream's output refused a write: every later item fails.
    bool m_outputFailed = false;
    std::string m_liveSecret;
    std::atomic<int64_t> m_bytesWritten { 0 };
    std::atomic<int> m_videoFrameCount { 0 };
};
