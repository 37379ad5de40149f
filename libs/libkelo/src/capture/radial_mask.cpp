/*
 * Precomputes an elliptical blend mask for one size and uses it to restore a sharp area in a
 * blurred picture. generate() must run first, as applyTo() does nothing while there is no mask.
 * Each row is first multiplied by the mask into a scratch row sized by generate(), then blended
 * over the blurred row, so one mask object cannot serve two threads at once.
 */
#include "capture/radial_mask.h"

#include <algorithm>
#include <cmath>
#include <libyuv/planar_functions.h>

void RadialMask::generate(int width, int height)
{
    // Negative sizes count as 0. The members start at -1, so even a first call with 0×0 is seen as
    // a change.
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == m_width && height == m_height)
        return;
    m_width = width;
    m_height = height;
    // Rounds the row up to a multiple of 8 bytes: width 3 needs 12 and gets 16, width 4 stays at
    // 16.
    m_stride = (width * 4 + 4) & ~7;
    m_data.assign(size_t(m_stride) * size_t(height), 0);
    m_row.assign(size_t(m_stride), 0);
    if (height < 1 || width < 1)
        return;

    // The longer axis is shrunk to the shorter one, so that a plain circle test yields an ellipse.
    // For 4×2, sx is 0.5 and k is 1: in row 1, column 0 has d = 1 and value 0, while column 1 has
    // d = 0.5 and value 255.
    float sx = 1.0f;
    float sy = 1.0f;
    if (width > height)
        sx = float(height) / float(width);
    else if (width < height)
        sy = float(width) / float(height);
    const float halfWidth = float(width - width / 2) * sx;
    const float k = 1.0f / std::sqrt(halfWidth * halfWidth);
    for (int i = 0; i < height; ++i) {
        uint8_t* row = m_data.data() + size_t(i) * size_t(m_stride);
        const float dy = float(i - height / 2) * sy;
        for (int j = 0; j < width; ++j) {
            const float dx = float(j - width / 2) * sx;
            const float d = std::sqrt(dx * dx + dy * dy) * k;
            float v = 0.0f;
            if (d <= 0.5f)
                v = 1.0f;
            else if (d < 1.0f)
                v = 2.0f - 2.0f * d;
            const auto byte = uint8_t(v * 255.0f + 0.5f);
            std::fill_n(row + size_t(j) * 4, 4, byte);
        }
    }
}

void RadialMask::applyTo(QImage& blurred, const QImage& sharp, QPoint topLeft)
{
    if (m_width < 1 || m_height < 1)
        return;
    const int pictureWidth = std::min(blurred.width(), sharp.width());
    const int pictureHeight = std::min(blurred.height(), sharp.height());
    // The part of the mask that lies inside both pictures.
    const int maskRow = std::max(0, -topLeft.y());
    // With a top of -5 the first 5 mask rows are skipped and drawing starts at picture row 0; with
    // a top of 5 it is the other way round. Columns work alike.
    const int pictureRow = std::max(0, topLeft.y());
    const int rows = std::min(m_height - maskRow, pictureHeight - pictureRow);
    const int maskColumn = std::max(0, -topLeft.x());
    const int pictureColumn = std::max(0, topLeft.x());
    const int columns = std::min(m_width - maskColumn, pictureWidth - pictureColumn);
    if (rows <= 0 || columns <= 0)
        return;
    for (int r = 0; r < rows; ++r) {
        const uint8_t* mask = m_data.data() + size_t(maskRow + r) * size_t(m_stride) + size_t(maskColumn) * 4;
        const uint8_t* in = sharp.constScanLine(pictureRow + r) + size_t(pictureColumn) * 4;
        uint8_t* out = blurred.scanLine(pictureRow + r) + size_t(pictureColumn) * 4;
        // The multiplication scales colour and alpha together, giving the premultiplied source
        // that ARGBBlend expects. The strides are 0 because each call handles a single row. Both
        // pictures must have 4 bytes per pixel.
        libyuv::ARGBMultiply(in, 0, mask, 0, m_row.data(), 0, columns, 1);
        libyuv::ARGBBlend(m_row.data(), 0, out, 0, out, 0, columns, 1);
    }
}
