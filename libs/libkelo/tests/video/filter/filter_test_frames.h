// Camera frames for the background filter's tests: a bright ellipse (the
// person, for the generated models) on a darker textured background, in BGRA
// or NV12. |variant| moves the texture, so frames of different variants are
// not similar.
#pragma once

#include "video/filter/ml_background_filter.h"
#include "video/filter/ml_background_filter_settings.h"
#include "video/video_frame_mapper.h"

#include <QVideoFrame>
#include <QVideoFrameFormat>
#include <cstring>
#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

namespace filter_test {

inline const cv::Point personCentre(640, 420);
inline const cv::Size personAxes(200, 280);

// The grey picture the frames show, at |size|; the ellipse scales with it.
inline cv::Mat scene(cv::Size size, int variant, int personGrey = 225)
{
    cv::Mat grey(size, CV_8UC1);
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const bool square = (((x + variant * 5) / 16) + (y / 16)) % 2 == 0;
            grey.at<uint8_t>(y, x)
                = static_cast<uint8_t>(square ? 30 : 80) + static_cast<uint8_t>((x * 7 + y * 13) % 11);
        }
    }
    const double sx = size.width / 1280.0;
    const double sy = size.height / 720.0;
    cv::ellipse(grey, cv::Point(int(personCentre.x * sx), int(personCentre.y * sy)),
        cv::Size(int(personAxes.width * sx), int(personAxes.height * sy)), 0, 0, 360, cv::Scalar(personGrey),
        cv::FILLED);
    return grey;
}

inline QVideoFrame bgraFrame(const cv::Mat& grey, qint64 startTime = 1000, qint64 endTime = 34000)
{
    QVideoFrame frame(QVideoFrameFormat(QSize(grey.cols, grey.rows), QVideoFrameFormat::Format_BGRA8888));
    {
        auto mapper = VideoFrameMapper::forWriting(frame);
        cv::Mat bgra;
        cv::cvtColor(grey, bgra, cv::COLOR_GRAY2BGRA);
        for (int y = 0; y < grey.rows; ++y)
            std::memcpy(
                mapper.frame().bits(0) + y * mapper.frame().bytesPerLine(0), bgra.ptr(y), size_t(grey.cols) * 4);
    }
    frame.setStartTime(startTime);
    frame.setEndTime(endTime);
    return frame;
}

inline QVideoFrame nv12Frame(const cv::Mat& grey, qint64 startTime = 1000, qint64 endTime = 34000)
{
    QVideoFrame frame(QVideoFrameFormat(QSize(grey.cols, grey.rows), QVideoFrameFormat::Format_NV12));
    {
        auto mapper = VideoFrameMapper::forWriting(frame);
        QVideoFrame& f = mapper.frame();
        for (int y = 0; y < grey.rows; ++y)
            std::memcpy(f.bits(0) + y * f.bytesPerLine(0), grey.ptr(y), size_t(grey.cols));
        for (int y = 0; y < (grey.rows + 1) / 2; ++y)
            std::memset(f.bits(1) + y * f.bytesPerLine(1), 128, size_t(f.bytesPerLine(1)));
    }
    frame.setStartTime(startTime);
    frame.setEndTime(endTime);
    return frame;
}

inline QVideoFrame frame(int variant, bool nv12 = false, cv::Size size = { 1280, 720 })
{
    const cv::Mat grey = scene(size, variant);
    return nv12 ? nv12Frame(grey) : bgraFrame(grey);
}

// The frame's pixels as an 8-bit blue-green-red matrix.
inline cv::Mat bgrOf(const QVideoFrame& source)
{
    QVideoFrame frame = source;
    auto mapper = VideoFrameMapper::forReading(frame);
    const cv::Mat view(frame.height(), frame.width(), CV_8UC4, const_cast<uchar*>(mapper.frame().bits(0)),
        size_t(mapper.frame().bytesPerLine(0)));
    cv::Mat bgr;
    cv::cvtColor(view, bgr, cv::COLOR_BGRA2BGR);
    return bgr;
}

// The filter's three-channel composition of BGR |person| over |background|
// by a single-channel |mask|: the reference of the one-pass composition.
inline cv::Mat composedByStages(const cv::Mat& person, const cv::Mat& background, const cv::Mat& mask)
{
    const cv::Mat planes[] = { mask, mask, mask };
    cv::Mat foreground3;
    cv::merge(planes, 3, foreground3);
    cv::Mat background3;
    cv::subtract(cv::Scalar::all(255), foreground3, background3);
    cv::Mat out;
    MLBackgroundFilter::composeImage(person, background, foreground3, background3, out);
    return out;
}

// The blur preset of the user interface.
inline MLBackgroundFilterSettings::Config blurPreset(int blurSize = 30)
{
    MLBackgroundFilterSettings::Config config;
    config.enabled = true;
    config.blurSize = blurSize;
    return config;
}

} // namespace filter_test
