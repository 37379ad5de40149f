// corvane-e2e-drag: a drag source for the end-to-end tests, as a file manager
// is one to a user who drags files onto the client.
//   corvane-e2e-drag X Y FILE...
// shows a small window titled "Corvane drag source" with its top left at X,Y
// (on top, without a frame, never taking the keyboard focus, so that the
// window the files go to stays the active one). A press of the left button on
// it followed by a move starts a drag of the files' URLs (text/uri-list) with
// the copy action, through the X drag-and-drop protocol on the xcb platform.
// Prints "ready X Y W H" (the window's place on the screen) once it is shown,
// and "dropped ACTION" (copy, move, link or ignore) when a drag ends; it runs
// until it is ended, so that a target asking for the data late still gets it.
#include <QColor>
#include <QDrag>
#include <QFileInfo>
#include <QGuiApplication>
#include <QList>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPoint>
#include <QRasterWindow>
#include <QRect>
#include <QStringList>
#include <QTimer>
#include <QUrl>

#include <cstdio>
#include <utility>

namespace {

const char* actionName(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction:
        return "copy";
    case Qt::MoveAction:
        return "move";
    case Qt::LinkAction:
        return "link";
    default:
        return "ignore";
    }
}

class DragSource final : public QRasterWindow {
public:
    explicit DragSource(QList<QUrl> urls)
        : m_urls(std::move(urls))
    {
        setTitle(QStringLiteral("Corvane drag source"));
        setFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QRect area(QPoint(), size());
        painter.fillRect(area, QColor(0x30, 0x30, 0x30));
        painter.setPen(Qt::white);
        QStringList names;
        for (const QUrl& url : m_urls)
            names.append(url.fileName());
        painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, names.join(u'\n'));
    }

    void exposeEvent(QExposeEvent* event) override
    {
        QRasterWindow::exposeEvent(event);
        if (m_announced || !isExposed())
            return;
        m_announced = true;
        // The window manager may still move the window: its place is read
        // once the first frame is up and the event loop has run again.
        QTimer::singleShot(100, this, [this] {
            const QRect place = geometry();
            std::printf("ready %d %d %d %d\n", place.x(), place.y(), place.width(), place.height());
            std::fflush(stdout);
        });
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            m_pressed = true;
    }

    void mouseReleaseEvent(QMouseEvent*) override { m_pressed = false; }

    void mouseMoveEvent(QMouseEvent*) override
    {
        // Any move with the button down starts the drag: the test moves the
        // pointer in few large steps, not by the platform's drag distance.
        if (!m_pressed)
            return;
        m_pressed = false;
        auto* drag = new QDrag(this);
        auto* data = new QMimeData;
        data->setUrls(m_urls);
        drag->setMimeData(data);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("dropped %s\n", actionName(action));
        std::fflush(stdout);
    }

private:
    QList<QUrl> m_urls;
    bool m_pressed = false;
    bool m_announced = false;
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = QGuiApplication::arguments();
    bool xValid = false;
    bool yValid = false;
    const int x = arguments.value(1).toInt(&xValid);
    const int y = arguments.value(2).toInt(&yValid);
    if (arguments.size() < 4 || !xValid || !yValid) {
        std::fprintf(stderr, "usage: corvane-e2e-drag X Y FILE...\n");
        return 2;
    }
    QList<QUrl> urls;
    for (const QString& file : arguments.mid(3))
        urls.append(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()));

    DragSource source(urls);
    source.setGeometry(x, y, 120, 48);
    source.show();
    return QGuiApplication::exec();
}
