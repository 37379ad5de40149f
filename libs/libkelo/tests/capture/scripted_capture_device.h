// A capture device whose pictures the test hands in: each tick runs the
// current script on the capture buffer, counts the call and returns what the
// script returns.
#pragma once

#include "capture/capture_device_base.h"

#include <QColor>
#include <QImage>
#include <functional>

class ScriptedCaptureDevice : public CaptureDeviceBase {
public:
    using Script = std::function<bool(VideoDataConverter&)>;

    explicit ScriptedCaptureDevice(Script script = {})
        : m_script(std::move(script))
    {
    }

    void setScript(Script script) { m_script = std::move(script); }

    bool captureFrame(VideoDataConverter& capturedData) override
    {
        ++calls;
        return m_script ? m_script(capturedData) : false;
    }

    // A script that fills a picture of |size| in one colour.
    static Script picture(QSize size, QColor color = QColor(40, 120, 200))
    {
        return [size, color](VideoDataConverter& data) {
            QImage image(size, QImage::Format_ARGB32);
            image.fill(color);
            data.convertFrom(image);
            return true;
        };
    }

    int calls = 0;

private:
    Script m_script;
};
