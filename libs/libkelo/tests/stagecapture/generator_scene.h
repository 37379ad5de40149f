// The stage renderer's test scene and what the tests read off its frames: a
// known background colour, a red bar along the top edge (row 0 shows whether
// the rows were turned around) and a yellow square that moves to the right.
#pragma once

#include "stagecapture/qml_media_generator.h"

#include <QColor>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QVideoFrame>
#include <memory>

namespace capturetest {

inline const QColor sceneColour(32, 96, 160);

inline const char* sceneQml = R"(
import QtQuick
Rectangle {
    color: "#2060a0"
    Rectangle { width: parent.width; height: 6; color: "#ff0000" }
    Rectangle {
        id: square
        objectName: "square"
        y: parent.height / 2 - 16; width: 32; height: 32; color: "#ffff00"
    }
    Timer {
        interval: 15; repeat: true; running: true
        onTriggered: square.x = (square.x + 3) % Math.max(1, parent.width - 32)
    }
}
)";

inline std::unique_ptr<QQmlComponent> componentOf(QQmlEngine& engine, const char* qml)
{
    auto component = std::make_unique<QQmlComponent>(&engine);
    component->setData(qml, QUrl(QStringLiteral("qrc:/capturetest/scene.qml")));
    return component;
}

// The pixel at (x, y) of an RGBA frame.
inline QColor pixelOf(QVideoFrame frame, int x, int y)
{
    if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly))
        return {};
    const uchar* p = frame.bits(0) + qsizetype(y) * frame.bytesPerLine(0) + qsizetype(x) * 4;
    const QColor colour(p[0], p[1], p[2], p[3]);
    frame.unmap();
    return colour;
}

inline bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance;
}

// Whether every pixel of a sparse grid is white.
inline bool isWhite(QVideoFrame frame)
{
    for (int y = 0; y < frame.height(); y += std::max(1, frame.height() / 8))
        for (int x = 0; x < frame.width(); x += std::max(1, frame.width() / 8))
            if (!near(pixelOf(frame, x, y), Qt::white, 0))
                return false;
    return true;
}

// The left edge of the yellow square on the frame's middle row; -1 without one.
inline int squareColumn(QVideoFrame frame)
{
    const int y = frame.height() / 2;
    for (int x = 0; x < frame.width(); ++x)
        if (near(pixelOf(frame, x, y), QColor(255, 255, 0), 10))
            return x;
    return -1;
}

} // namespace capturetest
