// A soft upright ellipse inscribed in a rectangle, as four equal bytes per
// pixel: opaque inside half its radius, fading linearly to transparent at its
// edge. Applied, it puts a sharp picture back into a blurred one.
#pragma once

#include <QImage>
#include <QPoint>
#include <cstdint>
#include <vector>

class RadialMask {
public:
    // Builds the mask of |width| × |height|; nothing when the size is unchanged.
    void generate(int width, int height);

    // Blends |sharp| into |blurred| through the mask placed with its top-left
    // corner at |topLeft|. Only the part inside both pictures is touched.
    void applyTo(QImage& blurred, const QImage& sharp, QPoint topLeft);

    int width() const { return m_width; }
    int height() const { return m_height; }
    int stride() const { return m_stride; }
    // The mask value at a pixel (0 .. 255).
    uint8_t valueAt(int x, int y) const { return m_data[size_t(y) * size_t(m_stride) + size_t(x) * 4]; }

private:
    std::vector<uint8_t> m_data;
    std::vector<uint8_t> m_row;
    int m_width = -1;
    int m_stride = 0;
    int m_height = -1;
};
