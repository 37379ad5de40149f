/*
 * Holds the values of one encoder level and keeps them within bounds. The constructor corrects its
 * input silently, while the setters log what they correct and emit a change signal only when the
 * stored value really changes. The dirty flags lag behind the values until updateDirtyFlags() is
 * called.
 */
#include "transport/encoder_settings.h"

#include "flog.h"

#include <algorithm>

namespace {

QSize validSizeOrEmpty(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 ? size : QSize(0, 0);
}

} // namespace

// The initial values copy the members already corrected, which relies on each value being declared
// before its initial counterpart in the class. A bitrate of 100 is thus stored as 500 in both and
// does not count as dirty.
EncoderSettings::EncoderSettings(
    int index, VideoCodec::Type codec, int bitrate, int fps, const QSize& frameSize, bool isDefault, QObject* parent)
    : QObject(parent)
    , m_index(index)
    , m_codec(codec)
    , m_bitrate(std::clamp(bitrate, minBitrate, maxBitrate))
    , m_initialBitrate(m_bitrate)
    , m_fps(std::clamp(fps, minFps, maxFps))
    , m_initialFps(m_fps)
    , m_frameSize(validSizeOrEmpty(frameSize))
    , m_initialFrameSize(m_frameSize)
    , m_isDefault(isDefault)
{
}

bool EncoderSettings::refuseDefault() const
{
    if (!m_isDefault)
        return false;
    FLOG_ERROR << "this encoder settings instance is the default one and cannot be changed";
    return true;
}

void EncoderSettings::setBitrate(int bitrate)
{
    if (refuseDefault())
        return;
    const int adjusted = std::clamp(bitrate, minBitrate, maxBitrate);
    if (adjusted != bitrate)
        FLOG_ERROR << "bitrate given is out of bounds" << flog::makeField("newBitrate", bitrate)
                   << flog::makeField("adjustedBitrate", adjusted);
    if (adjusted == m_bitrate)
        return;
    m_bitrate = adjusted;
    emit bitrateChanged(m_bitrate);
}

void EncoderSettings::setFps(int fps)
{
    if (refuseDefault())
        return;
    const int adjusted = std::clamp(fps, minFps, maxFps);
    if (adjusted != fps)
        FLOG_ERROR << "fps given is out of bounds" << flog::makeField("newFps", fps)
                   << flog::makeField("adjustedFps", adjusted);
    // Compared after clamping, so asking for 90 while the rate is already 60 leaves an error
    // record but emits nothing.
    if (adjusted == m_fps)
        return;
    m_fps = adjusted;
    emit fpsChanged();
}

void EncoderSettings::setFrameSize(const QSize& frameSize)
{
    if (refuseDefault())
        return;
    if (frameSize == m_frameSize)
        return;
    // Unlike bitrate and frame rate, a bad size is dropped, not adjusted. Once a valid size is
    // set, the level cannot go back to 0x0.
    if (frameSize.width() <= 0 || frameSize.height() <= 0) {
        FLOG_ERROR << "invalid frame size given to EncoderSettings" << flog::makeField("frameSize", frameSize);
        return;
    }
    m_frameSize = frameSize;
    emit frameSizeChanged();
}

void EncoderSettings::updateDirtyFlags()
{
    // The comparison is with the initial value, not with the last one, so setting a value back
    // clears its flag at the next call.
    const bool bitrateDirty = m_bitrate != m_initialBitrate;
    const bool fpsDirty = m_fps != m_initialFps;
    const bool frameSizeDirty = m_frameSize != m_initialFrameSize;
    if (bitrateDirty != m_bitrateDirty) {
        m_bitrateDirty = bitrateDirty;
        emit bitrateDirtyChanged();
    }
    if (fpsDirty != m_fpsDirty) {
        m_fpsDirty = fpsDirty;
        emit fpsDirtyChanged();
    }
    if (frameSizeDirty != m_frameSizeDirty) {
        m_frameSizeDirty = frameSizeDirty;
        emit frameSizeDirtyChanged();
    }
}
