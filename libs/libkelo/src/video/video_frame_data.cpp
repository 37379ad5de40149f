/*
 * Builds encoded-frame records from raw memory or from a skarn protobuf message, writes them back
 * to such a message, and converts codec numbers to text and back. Both factories end in the value
 * constructor, which moves the bytes in and, when given a callback, wraps it in a shared holder.
 * Copies of a record share that holder, so the callback waits for the last of them.
 */
#include "video/video_frame_data.h"

#include "skarn/skarnEnums.pb.h"
#include "skarn/skarnVideoFrame.pb.h"

#include <QMetaEnum>

namespace VideoCodec {

Type fromString(QStringView text)
{
    if (text.compare(u"vp8", Qt::CaseInsensitive) == 0)
        return VP8;
    if (text.compare(u"vp9", Qt::CaseInsensitive) == 0)
        return VP9;
    return Invalid;
}

const char* toString(Type codec)
{
    switch (codec) {
    case None:
        return "none";
    case VP8:
        return "vp8";
    case VP9:
        return "vp9";
    case Invalid:
        break;
    }
    return "invalid";
}

const char* enumName(Type codec)
{
    // valueToKey returns null for a number such as 7 that has no enumerator, and the fallback
    // keeps that null from the caller.
    const char* key = QMetaEnum::fromType<Type>().valueToKey(codec);
    return key ? key : "invalid";
}

} // namespace VideoCodec

VideoFrameRelease::VideoFrameRelease(std::function<void(const char*)> callback, const char* data)
    : m_callback(std::move(callback))
    , m_data(data)
{
}

VideoFrameRelease::~VideoFrameRelease()
{
    // Calling an empty std::function throws, and a throw out of a destructor ends the program.
    if (m_callback)
        m_callback(m_data);
}

VideoFrameData::VideoFrameData(VideoCodec::Type codec, uint32_t timestamp, bool keyframe, QByteArray data,
    std::optional<uint8_t> temporalLayer, ReleaseCallback release)
    : videoData(std::move(data))
    , codec(codec)
    , timestamp(timestamp)
    , temporalLayer(temporalLayer)
    , keyframe(keyframe)
{
    // The holder is declared after the bytes, so a record's bytes are still
    // alive while its holder runs the callback.
    if (release)
        releaseCallback = std::make_shared<const VideoFrameRelease>(std::move(release), videoData.constData());
}

VideoFrameData VideoFrameData::fromRawData(VideoCodec::Type codec, uint32_t timestamp, bool keyframe, const char* data,
    qsizetype size, std::optional<uint8_t> temporalLayer)
{
    // A negative length would make QByteArray measure a C string: take none.
    QByteArray bytes = (data && size > 0) ? QByteArray(data, size) : QByteArray();
    return VideoFrameData(codec, timestamp, keyframe, std::move(bytes), temporalLayer);
}

VideoFrameData VideoFrameData::fromSkarnVideoFrame(const skarn::VideoFrame& frame)
{
    VideoCodec::Type codec = VideoCodec::Invalid;
    if (frame.codec() == skarn::VP8)
        codec = VideoCodec::VP8;
    else if (frame.codec() == skarn::VP9)
        codec = VideoCodec::VP9;
    // The length is passed along because encoded data may contain zero bytes. QByteArray copies
    // the bytes, so the record does not depend on the message's lifetime.
    const std::string& bytes = frame.videodata();
    return VideoFrameData(codec, 0, (frame.flags() & skarn::KEYFRAME) != 0,
        QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void VideoFrameData::toSkarnVideoFrame(skarn::VideoFrame* frame) const
{
    switch (codec) {
    case VideoCodec::VP8:
        frame->set_codec(skarn::VP8);
        break;
    case VideoCodec::VP9:
        frame->set_codec(skarn::VP9);
        break;
    // None lands here too, so a record with codec None comes back from the relay as Invalid.
    default:
        frame->set_codec(skarn::INVALID);
        break;
    }
    frame->set_videodata(videoData.constData(), static_cast<size_t>(videoData.size()));
    // This replaces the whole flags field, so bits set earlier on the message are lost.
    frame->set_flags(keyframe ? skarn::KEYFRAME : skarn::NOFLAGS);
}
