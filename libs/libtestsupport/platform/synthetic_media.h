// The media of the platform's synthetic participants, and the analysis of
// what a client sends up. Encoding and decoding call libopus and libvpx
// directly and the payload bodies are written here, independently of the
// client's own encoders and stream classes, so that a fault there cannot hide
// a matching fault in the client.
//
// Bodies on the media connection: audio is the timestamp (milliseconds, a
// base-128 varint) followed by the Opus packet; video is a flags byte (1 for
// a keyframe), the 32-bit timestamp as a varint, the codec byte (8 for VP8)
// and the encoded frame. On the relay a frame is a relay VideoFrame message
// with codec 1 (VP8) and flags 1 for a keyframe.
#pragma once

#include "skarn/skarnVideoFrame.pb.h"

#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

struct OpusEncoder;
struct OpusDecoder;

namespace testsupport {

// The power of |frequency| in |samples| (Goertzel filter).
double goertzelPower(const std::vector<float>& samples, int sampleRate, double frequency);
// The strongest frequency between |low| and |high| Hz, in |step| Hz steps; 0 for silence.
double dominantFrequency(
    const std::vector<float>& samples, int sampleRate, int low = 50, int high = 4000, int step = 5);

QByteArray mediaAudioBody(uint64_t timestampMs, const QByteArray& opusPacket);
QByteArray mediaVideoBody(bool keyframe, uint32_t timestamp, const QByteArray& vp8);
skarn::VideoFrame relayVideoFrame(bool keyframe, uint32_t frameNumber, const QByteArray& vp8, QSize size);

struct VideoBody {
    bool keyframe = false;
    uint32_t timestamp = 0;
    int codec = 0;
    QByteArray data;
};
// Reads a video body of the media connection; none when it is malformed.
std::optional<VideoBody> parseMediaVideoBody(const QByteArray& body);
// The Opus packet of an audio body; empty when it is malformed.
QByteArray opusPacketOf(const QByteArray& body);

// A participant's tone in talk spurts, two seconds on and one off: 48 kHz
// mono, one 20 ms Opus frame per call, none while the tone pauses.
class ToneSource {
public:
    static constexpr int sampleRate = 48000;
    static constexpr int frameSamples = 960; // 20 ms

    explicit ToneSource(int frequency);
    ~ToneSource();
    ToneSource(const ToneSource&) = delete;
    ToneSource& operator=(const ToneSource&) = delete;

    // The next 20 ms: an audio body, or empty during a pause.
    QByteArray next();
    int frequency() const { return m_frequency; }

private:
    int m_frequency;
    OpusEncoder* m_encoder = nullptr;
    uint64_t m_frames = 0;
    double m_phase = 0;
};

// A moving test picture with a name drawn on it, VP8 in realtime mode at
// 640×360 and 15 frames per second, a keyframe at the start, every 2 s and
// on request.
class PictureSource {
public:
    static constexpr int width = 640;
    static constexpr int height = 360;
    static constexpr int framesPerSecond = 15;

    PictureSource(const QString& name, const QString& picture);
    ~PictureSource();
    PictureSource(const PictureSource&) = delete;
    PictureSource& operator=(const PictureSource&) = delete;

    struct Frame {
        QByteArray vp8;
        bool keyframe = false;
        uint32_t number = 0;
        uint32_t timestamp = 0; // 90 kHz
    };
    // The next frame; a keyframe when one was requested since the last.
    Frame next();
    void requestKeyframe() { m_keyframeRequested = true; }

private:
    struct Codec;
    QString m_name;
    QString m_picture;
    std::unique_ptr<Codec> m_codec;
    uint32_t m_number = 0;
    bool m_keyframeRequested = true;
};

// What a client's audio upstream carries: its frames decoded, the last second kept.
class UpstreamAudio {
public:
    UpstreamAudio();
    ~UpstreamAudio();
    UpstreamAudio(const UpstreamAudio&) = delete;
    UpstreamAudio& operator=(const UpstreamAudio&) = delete;

    void add(const QByteArray& body);
    int frames() const { return m_frames; }
    // Frames that carry sound (louder than -50 dBFS), not the silence of a muted microphone.
    int audibleFrames() const { return m_audibleFrames; }
    int undecodable() const { return m_undecodable; }
    double dominantFrequency() const;
    // The last half second of decoded samples, and the strongest frequency in such samples: a
    // caller that holds a lock copies the samples under it and looks for the frequency after.
    const std::vector<float>& recent() const { return m_recent; }
    static double dominantFrequencyOf(const std::vector<float>& recent);

private:
    OpusDecoder* m_decoder = nullptr;
    std::vector<float> m_recent;
    int m_frames = 0;
    int m_audibleFrames = 0;
    int m_undecodable = 0;
};

// What a client's video upstream carries: VP8 frames decoded and counted.
class UpstreamVideo {
public:
    UpstreamVideo();
    ~UpstreamVideo();
    UpstreamVideo(const UpstreamVideo&) = delete;
    UpstreamVideo& operator=(const UpstreamVideo&) = delete;

    // A VP8 frame; false when it does not decode.
    bool add(const QByteArray& vp8);
    int decoded() const { return m_decoded; }
    int undecodable() const { return m_undecodable; }
    QSize size() const { return m_size; }

private:
    struct Codec;
    std::unique_ptr<Codec> m_codec;
    int m_decoded = 0;
    int m_undecodable = 0;
    QSize m_size;
};

} // namespace testsupport
