/*
 * Turns a camera frame into one that is blurred outside a sharp ellipse. setSettingsInfo only
 * stores the settings and marks the cutout stale; processFrame rebuilds it, since the ellipse
 * depends on the picture size. From there a frame runs through downscaling, one or two blur
 * passes, upscaling and the mask, each step writing to a member image that the next one reads.
 * Those images, the sums buffer and the cutout are shared without a lock, so calls must stay on
 * one thread.
 */
#include "capture/background_blur_processor.h"

#include "flog.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <libyuv/planar_functions.h>
#include <libyuv/scale_argb.h>

namespace {

// A picture of |size| in |image|, reallocated only when the size differs.
void ensureImage(QImage& image, QSize size)
{
    if (image.size() != size || image.format() != QImage::Format_RGB32)
        image = QImage(size, QImage::Format_RGB32);
}

bool scale(const QImage& source, QImage& destination, QSize size, libyuv::FilterMode filter)
{
    ensureImage(destination, size);
    return libyuv::ARGBScale(source.constBits(), int(source.bytesPerLine()), source.width(), source.height(),
               destination.bits(), int(destination.bytesPerLine()), size.width(), size.height(), filter)
        == 0;
}

// Copies row by row because the frame may pad its rows differently from the image. The image must
// have 4 bytes per pixel; an invalid frame means the new frame could not be mapped.
QVideoFrame frameOf(const QImage& image)
{
    const QVideoFrameFormat format(image.size(), QVideoFrameFormat::pixelFormatFromImageFormat(image.format()));
    QVideoFrame frame(format);
    if (!frame.map(QVideoFrame::WriteOnly))
        return {};
    const int rowBytes = image.width() * 4;
    for (int row = 0; row < image.height(); ++row)
        std::memcpy(frame.bits(0) + qsizetype(row) * frame.bytesPerLine(0), image.constScanLine(row), rowBytes);
    frame.unmap();
    return frame;
}

} // namespace

BackgroundBlurProcessor::BackgroundBlurProcessor(QObject* parent)
    : QObject(parent)
{
}

void BackgroundBlurProcessor::setSettingsInfo(const BackgroundBlurSettingsInfo& info)
{
    if (info == m_info)
        return;
    m_info = info;
    m_dirty = true;
}

// Sets mask and position together, as they only fit as a pair. For 1280 × 720, factor 60 and both
// offsets 50, size is 768, the mask 537 × 768 and its corner (371, -24): taller than the picture,
// so it sticks out evenly above and below.
void BackgroundBlurProcessor::updateCutout(QSize pictureSize)
{
    // The interface keeps these in range; anything else would put the mask
    // outside the picture.
    const int factor = std::clamp(m_info.cutoutSizeFactor, 0, maxCutoutSizeFactor);
    const int xOffset = std::clamp(m_info.cutoutXOffset, 0, 100);
    const int yOffset = std::clamp(m_info.cutoutYOffset, 0, 100);
    const double size = double(pictureSize.width()) * factor / 100.0;
    const int maskWidth = int(0.7 * size);
    const int maskHeight = int(size);
    const int x = int(xOffset / 100.0 * (pictureSize.width() - maskWidth));
    const int y = int(yOffset / 100.0 * (pictureSize.height() - maskHeight));
    m_mask.generate(maskWidth, maskHeight);
    m_cutout = QRect(x, y, maskWidth, maskHeight);
}

bool BackgroundBlurProcessor::blur(const QImage& source, QImage& destination, int radius)
{
    ensureImage(destination, source.size());
    // 16-byte aligned rows of four 32-bit sums per pixel.
    auto address = reinterpret_cast<std::uintptr_t>(m_cumulativeSums.data());
    // Rounding up skips at most 15 bytes, which the buffer has to spare.
    auto* sums = reinterpret_cast<int32_t*>((address + 15) & ~std::uintptr_t(15));
    const bool done
        = libyuv::ARGBBlur(source.constBits(), int(source.bytesPerLine()), destination.bits(),
              int(destination.bytesPerLine()), sums, source.width() * 4, source.width(), source.height(), radius)
        == 0;
    if (!done) {
        // Too small to blur at this radius: the picture stays as it is.
        destination = source.copy();
    }
    return done;
}

QVideoFrame BackgroundBlurProcessor::processFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return frame;
    // NaN compares false, so it passes through too.
    if (!(m_info.radius >= 1.0))
        return frame;

    const QImage picture = frame.toImage().convertToFormat(QImage::Format_RGB32);
    if (picture.isNull() || picture.width() < 1 || picture.height() < 1)
        return frame;

    if (picture.size() != m_lastSize) {
        m_lastSize = picture.size();
        // One row more than the picture has, at 16 bytes per pixel, plus 15 bytes for alignment:
        // 4925455 bytes for 640 × 480. Sized for the full picture, it also holds the sums of any
        // downscaled one.
        m_cumulativeSums.assign(size_t(picture.height() + 1) * size_t(picture.width()) * 16 + 15, 0);
        m_dirty = true;
    }
    if (m_dirty) {
        updateCutout(picture.size());
        m_dirty = false;
    }

    // A factor of 2 on 1920 × 1080 becomes 3, so the blur runs on 640 × 360.
    int divisor = m_info.scaleDownFactor >= 2 ? m_info.scaleDownFactor : 1;
    if (std::min(picture.width(), picture.height()) >= 1080)
        ++divisor;
    // At least 2 × 2 pixels are left to blur.
    divisor = std::max(1, std::min({ divisor, picture.width() / 2, picture.height() / 2 }));
    if (divisor == 1) {
        ensureImage(m_downscaled, picture.size());
        std::memcpy(m_downscaled.bits(), picture.constBits(), size_t(picture.sizeInBytes()));
    } else {
        const QSize size(picture.width() / divisor, picture.height() / divisor);
        scale(picture, m_downscaled, size, m_info.smoothDownscale ? libyuv::kFilterLinear : libyuv::kFilterNone);
    }

    // Limited before the conversion, so a huge or infinite radius cannot overflow the int.
    // Fractions are dropped: 2.9 blurs with 2.
    m_lastRadius = int(std::min(m_info.radius, double(maxRadius)));
    if (m_info.blurTwice) {
        blur(m_downscaled, m_firstPass, m_lastRadius);
        blur(m_firstPass, m_blurred, m_lastRadius);
    } else {
        blur(m_downscaled, m_blurred, m_lastRadius);
    }

    QImage* output = &m_blurred;
    if (m_blurred.size() != picture.size()) {
        scale(m_blurred, m_upscaled, picture.size(),
            m_info.smoothUpscale ? libyuv::kFilterBilinear : libyuv::kFilterNone);
        output = &m_upscaled;
    }
    // Applied at full size, because the cutout is in picture coordinates and the sharp pixels come
    // from the unscaled picture.
    m_mask.applyTo(*output, picture, m_cutout.topLeft());

    QVideoFrame result = frameOf(*output);
    if (!result.isValid()) {
        FLOG_ERROR << "could not make the blurred frame" << flog::makeField("obj", this)
                   << flog::makeField("size", picture.size());
        return frame;
    }
    // The new frame carries no times of its own.
    result.setStartTime(frame.startTime());
    result.setEndTime(frame.endTime());
    return result;
}
