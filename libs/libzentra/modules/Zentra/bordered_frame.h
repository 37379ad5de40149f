// A top-level widget that paints only its outline, with a pen whose half
// inside the widget is the visible border; the rest stays transparent.
#pragma once

#include <QFrame>
#include <QPen>

namespace utils {

class BorderedFrame : public QFrame {
    Q_OBJECT

public:
    explicit BorderedFrame(QWidget* parent = nullptr);

    QPen pen() const { return m_pen; }
    // Used at the next painting.
    void setPen(const QPen& pen) { m_pen = pen; }
    // The pixels the border covers: the window's outline, |pen width / 2| wide
    // (at least one pixel). The frame's shape is cut to it, so that nothing
    // inside the border covers the screen, composited or not.
    QRegion borderRegion() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPen m_pen;
};

} // namespace utils
