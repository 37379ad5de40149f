// One encoded video frame as it travels from an encoder over the network to a
// decoder. A plain value record: copies share the bytes and the release
// callback, so it is cheap to pass through queued signals.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QStringView>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace skarn {
class VideoFrame;
}

namespace VideoCodec {
Q_NAMESPACE

enum Type : uint8_t { None = 0, VP8 = 1, VP9 = 2, Invalid = 255 };
Q_ENUM_NS(Type)

// "vp8" and "vp9" in any case; every other text, "none" included, is Invalid.
Type fromString(QStringView text);
// The form value records print: "none", "vp8", "vp9", "invalid"; a number
// that is no enumerator prints "invalid".
const char* toString(Type codec);
// The form of log fields: the enumerator as declared ("None", "VP8", "VP9",
// "Invalid"); a number that is no enumerator prints "invalid".
const char* enumName(Type codec);

} // namespace VideoCodec

// Holder of a release callback: runs it, with the data pointer given at
// construction, when the last record holding it goes away.
class VideoFrameRelease {
public:
    VideoFrameRelease(std::function<void(const char*)> callback, const char* data);
    ~VideoFrameRelease();
    VideoFrameRelease(const VideoFrameRelease&) = delete;
    VideoFrameRelease& operator=(const VideoFrameRelease&) = delete;

private:
    std::function<void(const char*)> m_callback;
    const char* m_data;
};

struct VideoFrameData {
    // Called once with the data pointer of the bytes when the last record
    // holding it goes away (to free a buffer the bytes merely point into).
    using ReleaseCallback = std::function<void(const char*)>;

    VideoFrameData() = default;
    VideoFrameData(VideoCodec::Type codec, uint32_t timestamp, bool keyframe, QByteArray data,
        std::optional<uint8_t> temporalLayer = std::nullopt, ReleaseCallback release = {});

    // A record owning a copy of |size| bytes at |data|, without release callback.
    static VideoFrameData fromRawData(VideoCodec::Type codec, uint32_t timestamp, bool keyframe, const char* data,
        qsizetype size, std::optional<uint8_t> temporalLayer = std::nullopt);

    // Relay frame to record: codec VP8 (1) and VP9 (2) are kept, any other
    // number is Invalid; keyframe is bit 0 of the flags; no timestamp and no
    // layer travel on the relay.
    static VideoFrameData fromSkarnVideoFrame(const skarn::VideoFrame& frame);
    // Record to relay frame: codec 1, 2 or 255 (INVALID), the bytes, and the
    // flags 1 for a keyframe or 0. Other fields of |frame| are left alone.
    void toSkarnVideoFrame(skarn::VideoFrame* frame) const;

    QByteArray videoData;
    std::shared_ptr<const VideoFrameRelease> releaseCallback;
    VideoCodec::Type codec = VideoCodec::Invalid;
    uint32_t timestamp = 0;
    std::optional<uint8_t> temporalLayer;
    bool keyframe = false;
};

Q_DECLARE_METATYPE(VideoFrameData)
