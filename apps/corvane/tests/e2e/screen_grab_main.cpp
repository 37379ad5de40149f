// corvane-e2e-grab: the end-to-end harness's pictures, with Qt alone.
//   corvane-e2e-grab grab OUT.png
//       the whole X screen (the root window) into OUT.png;
//   corvane-e2e-grab info PICTURE
//       prints "size WxH colours N" (N: distinct colours, counted up to 65536);
//   corvane-e2e-grab compare PICTURE REFERENCE [X Y W H]
//       prints "difference MEAN MAX": the mean and largest difference of a
//       colour channel (0-255) between the two pictures, in the given rectangle
//       or over the whole; exit 3 when the sizes differ.
// grab needs the xcb platform; the others run on any (the harness uses offscreen).
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QSet>

#include <cstdio>
#include <cstdlib>

namespace {

int usage()
{
    std::fprintf(stderr,
        "usage: corvane-e2e-grab grab OUT.png | info PICTURE | compare PICTURE REFERENCE [X Y W H]\n");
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

int compare(const QString& picturePath, const QString& referencePath, QRect area)
{
    const QImage picture = load(picturePath);
    const QImage reference = load(referencePath);
    if (picture.isNull() || reference.isNull())
        return 1;
    if (area.isNull())
        area = reference.rect();
    if (!picture.rect().contains(area) || !reference.rect().contains(area)
        || (area == reference.rect() && picture.size() != reference.size())) {
        std::fprintf(stderr, "corvane-e2e-grab: the pictures differ in size (%dx%d, %dx%d)\n", picture.width(),
            picture.height(), reference.width(), reference.height());
        return 3;
    }
    double sum = 0;
    int largest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(reference.constScanLine(y));
        for (int x = area.left(); x <= area.right(); ++x) {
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

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("grab"))
        return grab(arguments[2]);
    if (arguments.size() == 3 && arguments[1] == QLatin1String("info"))
        return info(arguments[2]);
    if ((arguments.size() == 4 || arguments.size() == 8) && arguments[1] == QLatin1String("compare")) {
        QRect area;
        if (arguments.size() == 8) {
            bool ok[4] = {};
            area = QRect(arguments[4].toInt(&ok[0]), arguments[5].toInt(&ok[1]), arguments[6].toInt(&ok[2]),
                arguments[7].toInt(&ok[3]));
            if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || area.isEmpty())
                return usage();
        }
        return compare(arguments[2], arguments[3], area);
    }
    return usage();
}
