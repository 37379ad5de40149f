// corvane-e2e-grab: the end-to-end harness's pictures, with Qt alone.
//   corvane-e2e-grab grab OUT.png
//       the whole X screen (the root window) into OUT.png;
//   corvane-e2e-grab info PICTURE
//       prints "size WxH colours N" (N: distinct colours, counted up to 65536);
//   corvane-e2e-grab compare PICTURE REFERENCE [X Y]
//       prints "difference MEAN MAX": the mean and largest difference of a
//       colour channel (0-255) between REFERENCE and the part of PICTURE of its
//       size at X,Y (or all of PICTURE, which must then have its size); exit 3
//       when the reference does not fit there.
//   corvane-e2e-grab changes PICTURE OTHER [X Y W H]...
//       where two pictures of one size differ (a pixel differs when a colour
//       channel differs by more than 12): one line "inside FRACTION" per
//       rectangle (the share of its pixels that differ), then "outside COUNT
//       X Y W H": the differing pixels outside every rectangle and their
//       bounding box (0 0 0 0 when there are none).
//   corvane-e2e-grab watch REFERENCE OUT.png SECONDS THRESHOLD [X Y W H]...
//       grabs the screen again and again for up to SECONDS, each time counting
//       as changes does the pixels that differ from REFERENCE outside every
//       rectangle; prints "outside COUNT X Y W H at SECONDS" for each grab and
//       stops at the first with more than THRESHOLD such pixels, written to
//       OUT.png (exit 0); when none comes, the last grab is written and the exit
//       status is 4. One program for the whole watch: on a loaded machine the
//       start of a program per picture would let a short change pass between two.
//   corvane-e2e-grab colours PICTURE X Y W H
//       of that part of PICTURE: prints "colours N red R green G blue B", its
//       distinct colours (up to 65536) and how many of its pixels are pure red,
//       green and blue (each channel within 40 of the colour).
//   corvane-e2e-grab count PICTURE R G B [X Y W H]
//       prints "pixels N": how many pixels of PICTURE (or of that part of it)
//       have the colour R G B (each channel within 12 of it).
// grab needs the xcb platform; the others run on any (the harness uses offscreen).
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSet>
#include <QThread>
#include <cstdio>
#include <cstdlib>

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: corvane-e2e-grab grab OUT.png | info PICTURE | compare PICTURE REFERENCE [X Y] | changes PICTURE "
        "OTHER [X Y W H]... | watch REFERENCE OUT.png SECONDS THRESHOLD [X Y W H]... | colours PICTURE X Y W H | count "
        "PICTURE R G B [X Y W H]\n");
    return 2;
}

QImage load(const QString& path)
{
    QImage image(path);
    if (image.isNull())
        std::fprintf(stderr, "corvane-e2e-grab: cannot read %s\n", qPrintable(path));
    return image.convertToFormat(QImage::Format_RGB32);
}

int grab(const QString& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "corvane-e2e-grab: no screen\n");
        return 1;
    }
    const QPixmap picture = screen->grabWindow(0);
    if (picture.isNull() || !picture.save(path, "PNG")) {
        std::fprintf(stderr, "corvane-e2e-grab: cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}

int info(const QString& path)
{
    const QImage image = load(path);
    if (image.isNull())
        return 1;
    QSet<QRgb> colours;
    for (int y = 0; y < image.height() && colours.size() < 65536; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            colours.insert(line[x] & 0xffffff);
    }
    std::printf("size %dx%d colours %d\n", image.width(), image.height(), int(colours.size()));
    return 0;
}

int compare(const QString& picturePath, const QString& referencePath, const QPoint* at)
{
    const QImage picture = load(picturePath);
    const QImage reference = load(referencePath);
    if (picture.isNull() || reference.isNull())
        return 1;
    const QRect area(at ? *at : QPoint(0, 0), reference.size());
    if (!picture.rect().contains(area) || (!at && picture.size() != reference.size())) {
        std::fprintf(stderr, "corvane-e2e-grab: the reference (%dx%d) does not fit the picture (%dx%d) there\n",
            reference.width(), reference.height(), picture.width(), picture.height());
        return 3;
    }
    double sum = 0;
    int largest = 0;
    for (int y = 0; y < area.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(area.top() + y)) + area.left();
        const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = 0; x < area.width(); ++x) {
            for (const int difference : { std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                     std::abs(qBlue(a[x]) - qBlue(b[x])) }) {
                sum += difference;
                largest = std::max(largest, difference);
            }
        }
    }
    std::printf("difference %.3f %d\n", sum / (3.0 * area.width() * area.height()), largest);
    return 0;
}

// Where two pictures of one size differ: per rectangle, and outside them all.
struct Changes {
    QList<qint64> inside;
    qint64 outside = 0;
    QRect outsideBox;
};

Changes countChanges(const QImage& picture, const QImage& other, const QList<QRect>& rectangles)
{
    constexpr int noise = 12;
    Changes result;
    result.inside.fill(0, rectangles.size());
    QList<qint64>& inside = result.inside;
    qint64& outside = result.outside;
    QRect& outsideBox = result.outsideBox;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(other.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (std::abs(qRed(a[x]) - qRed(b[x])) <= noise && std::abs(qGreen(a[x]) - qGreen(b[x])) <= noise
                && std::abs(qBlue(a[x]) - qBlue(b[x])) <= noise)
                continue;
            bool inAny = false;
            for (qsizetype i = 0; i < rectangles.size(); ++i) {
                if (rectangles[i].contains(x, y)) {
                    ++inside[i];
                    inAny = true;
                }
            }
            if (!inAny) {
                ++outside;
                outsideBox = outsideBox.united(QRect(x, y, 1, 1));
            }
        }
    }
    return result;
}

int changes(const QString& picturePath, const QString& otherPath, const QList<QRect>& rectangles)
{
    const QImage picture = load(picturePath);
    const QImage other = load(otherPath);
    if (picture.isNull() || other.isNull())
        return 1;
    if (picture.size() != other.size()) {
        std::fprintf(stderr, "corvane-e2e-grab: the pictures differ in size\n");
        return 3;
    }
    const Changes found = countChanges(picture, other, rectangles);
    const QList<qint64>& inside = found.inside;
    const qint64 outside = found.outside;
    const QRect outsideBox = found.outsideBox;
    for (qsizetype i = 0; i < rectangles.size(); ++i) {
        const QRect area = rectangles[i].intersected(picture.rect());
        const double pixels = area.isEmpty() ? 1.0 : double(area.width()) * area.height();
        std::printf("inside %.5f\n", double(inside[i]) / pixels);
    }
    std::printf("outside %lld %d %d %d %d\n", static_cast<long long>(outside), outsideBox.x(), outsideBox.y(),
        outsideBox.width(), outsideBox.height());
    return 0;
}

int watch(const QString& referencePath, const QString& outPath, double seconds, qint64 threshold,
    const QList<QRect>& rectangles)
{
    const QImage reference = load(referencePath);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (reference.isNull())
        return 1;
    if (!screen) {
        std::fprintf(stderr, "corvane-e2e-grab: no screen\n");
        return 1;
    }
    QElapsedTimer clock;
    clock.start();
    QImage picture;
    bool found = false;
    do {
        picture = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
        if (picture.size() != reference.size()) {
            std::fprintf(stderr, "corvane-e2e-grab: the screen and the reference differ in size\n");
            return 3;
        }
        const Changes changed = countChanges(picture, reference, rectangles);
        const QRect& box = changed.outsideBox;
        std::printf("outside %lld %d %d %d %d at %.1f\n", static_cast<long long>(changed.outside), box.x(), box.y(),
            box.width(), box.height(), clock.elapsed() / 1000.0);
        std::fflush(stdout);
        found = changed.outside > threshold;
        if (!found)
            QThread::msleep(50);
    } while (!found && clock.elapsed() < seconds * 1000);
    if (!picture.save(outPath)) {
        std::fprintf(stderr, "corvane-e2e-grab: cannot write %s\n", qPrintable(outPath));
        return 1;
    }
    return found ? 0 : 4;
}

int colours(const QString& path, const QRect& box)
{
    const QImage image = load(path);
    if (image.isNull())
        return 1;
    const QRect area = box.intersected(image.rect());
    QSet<QRgb> seen;
    qint64 red = 0;
    qint64 green = 0;
    qint64 blue = 0;
    const auto near = [](QRgb pixel, int r, int g, int b) {
        return std::abs(qRed(pixel) - r) <= 40 && std::abs(qGreen(pixel) - g) <= 40 && std::abs(qBlue(pixel) - b) <= 40;
    };
    for (int y = area.top(); y <= area.bottom() && !area.isEmpty(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = line[x] & 0xffffff;
            if (seen.size() < 65536)
                seen.insert(pixel);
            red += near(pixel, 255, 0, 0);
            green += near(pixel, 0, 255, 0);
            blue += near(pixel, 0, 0, 255);
        }
    }
    std::printf("colours %d red %lld green %lld blue %lld\n", int(seen.size()), static_cast<long long>(red),
        static_cast<long long>(green), static_cast<long long>(blue));
    return 0;
}

int count(const QString& path, int r, int g, int b, const QRect* part)
{
    const QImage image = load(path);
    if (image.isNull())
        return 1;
    const QRect area = part ? *part & image.rect() : image.rect();
    qint64 pixels = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x)
            pixels += std::abs(qRed(line[x]) - r) <= 12 && std::abs(qGreen(line[x]) - g) <= 12
                && std::abs(qBlue(line[x]) - b) <= 12;
    }
    std::printf("pixels %lld\n", static_cast<long long>(pixels));
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("grab"))
        return grab(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("info"))
        return info(arguments[2]);
    if ((arguments.size() == 4 || arguments.size() == 6) && arguments[1] == QLatin1String("compare")) {
        if (arguments.size() == 4)
            return compare(arguments[2], arguments[3], nullptr);
        bool xOk = false;
        bool yOk = false;
        const QPoint at(arguments[4].toInt(&xOk), arguments[5].toInt(&yOk));
        if (!xOk || !yOk || at.x() < 0 || at.y() < 0)
            return usage();
        return compare(arguments[2], arguments[3], &at);
    }
    // Rectangles X Y W H from |first| on; false when one is not whole or empty.
    const auto rectanglesFrom = [&arguments](qsizetype first, QList<QRect>& rectangles) {
        for (qsizetype i = first; i < arguments.size(); i += 4) {
            bool ok[4] = {};
            const QRect rectangle(arguments[i].toInt(&ok[0]), arguments[i + 1].toInt(&ok[1]),
                arguments[i + 2].toInt(&ok[2]), arguments[i + 3].toInt(&ok[3]));
            if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || rectangle.isEmpty())
                return false;
            rectangles.append(rectangle);
        }
        return true;
    };
    if (arguments.size() >= 4 && (arguments.size() - 4) % 4 == 0 && arguments[1] == QLatin1String("changes")) {
        QList<QRect> rectangles;
        if (!rectanglesFrom(4, rectangles))
            return usage();
        return changes(arguments[2], arguments[3], rectangles);
    }
    if (arguments.size() >= 6 && (arguments.size() - 6) % 4 == 0 && arguments[1] == QLatin1String("watch")) {
        bool secondsOk = false;
        bool thresholdOk = false;
        const double seconds = arguments[4].toDouble(&secondsOk);
        const qint64 threshold = arguments[5].toLongLong(&thresholdOk);
        QList<QRect> rectangles;
        if (!secondsOk || !thresholdOk || seconds <= 0 || threshold < 0 || !rectanglesFrom(6, rectangles))
            return usage();
        return watch(arguments[2], arguments[3], seconds, threshold, rectangles);
    }
    if (arguments.size() == 7 && arguments[1] == QLatin1String("colours")) {
        bool ok[4] = {};
        const QRect box(arguments[3].toInt(&ok[0]), arguments[4].toInt(&ok[1]), arguments[5].toInt(&ok[2]),
            arguments[6].toInt(&ok[3]));
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3])
            return usage();
        return colours(arguments[2], box);
    }
    if ((arguments.size() == 6 || arguments.size() == 10) && arguments[1] == QLatin1String("count")) {
        bool ok[7] = { true, true, true, true, true, true, true };
        const int r = arguments[3].toInt(&ok[0]);
        const int g = arguments[4].toInt(&ok[1]);
        const int b = arguments[5].toInt(&ok[2]);
        QRect part;
        if (arguments.size() == 10)
            part = QRect(arguments[6].toInt(&ok[3]), arguments[7].toInt(&ok[4]), arguments[8].toInt(&ok[5]),
                arguments[9].toInt(&ok[6]));
        if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || !ok[4] || !ok[5] || !ok[6])
            return usage();
        if (arguments.size() == 10 && part.isEmpty())
            return usage();
        return count(arguments[2], r, g, b, arguments.size() == 10 ? &part : nullptr);
    }
    return usage();
}
