// Blurs a camera picture everywhere but an upright ellipse that keeps the
// person sharp: downscale, box blur once or twice, upscale, then the sharp
// picture goes back through a soft-edged elliptical mask. Lives on the camera
// handler's thread; buffers are kept and reallocated only on size changes.
#pragma once

#include "capture/background_blur_settings_info.h"
#include "capture/radial_mask.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <QSize>
#include <QVideoFrame>
#include <cstdint>
#include <vector>

class BackgroundBlurProcessor : public QObject {
    Q_OBJECT

public:
    // The largest radius used, in pixels of the downscaled picture.
    static constexpr int maxRadius = 64;
    // The largest cut-out size factor: a mask as wide as the picture.
    static constexpr int maxCutoutSizeFactor = 142;

    explicit BackgroundBlurProcessor(QObject* parent = nullptr);

    const BackgroundBlurSettingsInfo& settingsInfo() const { return m_info; }
    void setSettingsInfo(const BackgroundBlurSettingsInfo& info);

    // The blurred frame; an invalid frame, a radius below 1 or a picture that
    // cannot be read come back unchanged.
    QVideoFrame processFrame(const QVideoFrame& frame);

    // The sharp ellipse within the picture (may reach above and below it).
    QRect cutout() const { return m_cutout; }
    const RadialMask& mask() const { return m_mask; }
    // The size the last picture was blurred at, and the radius used.
    QSize blurSize() const { return m_downscaled.size(); }
    int lastRadius() const { return m_lastRadius; }

private:
    void updateCutout(QSize pictureSize);
    bool blur(const QImage& source, QImage& destination, int radius);

    BackgroundBlurSettingsInfo m_info;
    RadialMask m_mask;
    QSize m_lastSize { -1, -1 };
    QRect m_cutout;
    QImage m_firstPass;
    QImage m_blurred;
    QImage m_downscaled;
    QImage m_upscaled;
    std::vector<uint8_t> m_cumulativeSums;
    bool m_dirty = true;
    int m_lastRadius = 0;
};
