// A full-screen window of eight vertical bars (white, yellow, cyan, green,
// magenta, red, blue, black, left to right): the known picture the tests'
// headless desktop shows while its screen is shared. It draws the same
// picture anew 30 times a second, as a live desktop keeps changing: the
// compositor sends a screen cast's pictures only for what was drawn. Prints
// "shown" once the first frame is on the screen.
#include <QGuiApplication>
#include <QPainter>
#include <QRasterWindow>
#include <QTimer>
#include <array>
#include <cstdio>

namespace {

class BarsWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override
    {
        static const std::array<QColor, 8> colours { QColor(255, 255, 255), QColor(255, 255, 0), QColor(0, 255, 255),
            QColor(0, 255, 0), QColor(255, 0, 255), QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 0, 0) };
        QPainter painter(this);
        const int w = width();
        for (int bar = 0; bar < 8; ++bar) {
            const int left = bar * w / 8;
            const int right = (bar + 1) * w / 8;
            painter.fillRect(QRect(left, 0, right - left, height()), colours.at(bar));
        }
        if (!m_announced) {
            m_announced = true;
            // Told once the frame has reached the compositor.
            QTimer::singleShot(500, [] { std::printf("shown\n"); std::fflush(stdout); });
        }
    }

private:
    bool m_announced = false;
};

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    BarsWindow window;
    window.setTitle(QStringLiteral("bars"));
    window.showFullScreen();
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, &window, [&window] { window.update(); });
    redraw.start(33);
    return app.exec();
}
