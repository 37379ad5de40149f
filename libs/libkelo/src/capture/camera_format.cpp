/*
 * findBestFormat() drops unacceptable formats, turns the others into scores in which lower is
 * better, and keeps the winner of a running comparison. The criteria are strictly ordered: a later
 * one counts only when the earlier ones tie.
 */
#include "capture/camera_format.h"

#include "flog.h"

#include <QtNumeric>
#include <cmath>

namespace {

constexpr int maxWidth = 1920;
constexpr int maxHeight = 1440;
constexpr long minMaxFrameRate = 24;
constexpr double targetFrameRate = 30.0;
constexpr double aspectTolerance = 0.05;

struct Scores {
    int index = -1;
    double aspect = 0;
    qint64 distance = 0;
    double rate = 0;
    qsizetype rank = 0;
};

bool acceptable(const CameraFormatRecord& format)
{
    if (!supportedPixelFormats().contains(format.pixelFormat))
        return false;
    // If either rate is 0 the check is skipped. Rounding lets 23.976 through as 24, while 23.4
    // becomes 23 and is refused.
    if (format.minFrameRate > 0 && format.maxFrameRate > 0
        && std::lround(double(format.maxFrameRate)) < minMaxFrameRate)
        return false;
    return !format.resolution.isEmpty() && format.resolution.width() <= maxWidth
        && format.resolution.height() <= maxHeight;
}

Scores scoresOf(int index, const CameraFormatRecord& format, QSize preferred)
{
    const qint64 w = format.resolution.width();
    const qint64 h = format.resolution.height();
    const qint64 pw = preferred.width();
    const qint64 ph = preferred.height();
    Scores s;
    s.index = index;
    const bool noPreference = pw <= 0 || ph <= 0;
    s.aspect = noPreference ? 0.0 : std::abs(double(w) / double(h) - double(pw) / double(ph));
    // Nearly equal shapes count as equal: 1366 × 768 is about 0.0009 away from 16:9, whereas 4:3
    // is 0.44 away.
    if (s.aspect < aspectTolerance)
        s.aspect = 0.0;
    // Without a preference the negative pixel count makes the largest picture the nearest. For a
    // preferred 1280 × 720, both 640 × 360 and 1920 × 1080 score 539200, so the frame rate
    // decides.
    s.distance = noPreference ? -(w * h) : (w - pw) * (w - pw) + (h - ph) * (h - ph);
    s.rate = std::abs(double(format.maxFrameRate) - targetFrameRate);
    // acceptable() lets only listed pixel formats through, so the rank is never -1.
    s.rank = supportedPixelFormats().indexOf(format.pixelFormat);
    return s;
}

bool replaces(const Scores& c, const Scores& best)
{
    if (c.aspect > best.aspect)
        return false;
    if (!qFuzzyCompare(c.aspect, best.aspect))
        return true;
    if (c.distance < best.distance)
        return true;
    if (c.distance == best.distance && c.rate <= best.rate) {
        if (!qFuzzyCompare(c.rate, best.rate))
            return true;
        // Strictly less, so on a full tie the format earlier in the camera's list stays.
        return c.rank < best.rank;
    }
    return false;
}

} // namespace

const QList<QVideoFrameFormat::PixelFormat>& supportedPixelFormats()
{
    static const QList<QVideoFrameFormat::PixelFormat> formats { QVideoFrameFormat::Format_YUV420P,
        QVideoFrameFormat::Format_NV12, QVideoFrameFormat::Format_NV21, QVideoFrameFormat::Format_YUYV,
        QVideoFrameFormat::Format_XRGB8888, QVideoFrameFormat::Format_ARGB8888, QVideoFrameFormat::Format_ABGR8888,
        QVideoFrameFormat::Format_BGRX8888, QVideoFrameFormat::Format_BGRA8888 };
    return formats;
}

int findBestFormat(const QList<CameraFormatRecord>& formats, QSize preferred)
{
    std::vector<Scores> candidates;
    for (int i = 0; i < int(formats.size()); ++i) {
        if (acceptable(formats[i]))
            candidates.push_back(scoresOf(i, formats[i], preferred));
    }
    if (candidates.empty()) {
        FLOG_WARNING << "no camera format is supported for current camera";
        return -1;
    }
    Scores best = candidates.front();
    for (const Scores& c : candidates) {
        if (replaces(c, best))
            best = c;
    }
    return best.index;
}
