/*
 * Drives a real PopoutWindow through show, move, resize, input cutout and deletion, and checks the
 * geometry, flags and signals that result. The fixture creates and shows a fresh window for each
 * of its tests. Mouse moves are made up and sent straight to the window, while geometry is awaited
 * because the platform applies it later. Tests therefore wait for one geometry to settle before
 * they build the next step on it. The deletion test at the end stands apart from the fixture,
 * since it needs a subclass and gives up ownership to deleteLater.
 */
#include "core/popout_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

class PopoutWindowTest : public ::testing::Test {
protected:
    // Shown: the platform reports size changes of visible windows only.
    void SetUp() override
    {
        window = std::make_unique<PopoutWindow>();
        window->show();
    }

    // Geometry changes reach the window through the platform's event queue.
    bool settlesAt(const QRect& expected)
    {
        // Polls while events are processed, for up to 2 seconds, and returns as soon as the
        // geometry matches. A mismatch returns false, so callers wrap it in ASSERT_TRUE to stop
        // before later steps use a wrong start size.
        const bool settled = QTest::qWaitFor([&] { return window->geometry() == expected; }, 2000);
        if (!settled)
            qWarning() << "geometry" << window->geometry() << "expected" << expected;
        return settled;
    }
    void moveMouse(const QPoint& global)
    {
        // The local position is derived from the window's current position, so a move sent before
        // an earlier change has settled would carry the wrong local point. No button is set: a
        // drag is started by startDrag or startResize, not by the event's button state.
        QMouseEvent event(QEvent::MouseMove, QPointF(global - window->position()), QPointF(global), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QGuiApplication::sendEvent(window.get(), &event);
    }
    // Resizes from |border| by dragging the mouse from |from| by |delta|.
    void resizeFrom(int border, const QPoint& from, const QPoint& delta)
    {
        // This first move makes the window work out mouseBorder, which is checked before the
        // resize starts. A failed ASSERT_EQ leaves this helper only; the calling test goes on to
        // its next line.
        moveMouse(from);
        ASSERT_EQ(window->mouseBorder(), border);
        window->startResize(window->mapFromGlobal(from), static_cast<PopoutWindow::Borders>(border));
        moveMouse(from + delta);
        window->stopDrag();
    }

    std::unique_ptr<PopoutWindow> window;
};

} // namespace

TEST_F(PopoutWindowTest, StartsFramelessAndTransparentAtItsPlace)
{
    EXPECT_EQ(window->flags(), Qt::FramelessWindowHint);
    EXPECT_EQ(window->color(), QColor(Qt::transparent));
    EXPECT_EQ(window->geometry(), QRect(100, 100, 640, 480));
    EXPECT_TRUE(window->handle() != nullptr) << "the native window exists from the start";
    EXPECT_EQ(window->resizeBorderSize(), 8);
    EXPECT_FALSE(window->transparentToInput());
}

TEST_F(PopoutWindowTest, KeepsTheAspectRatioAndTheSizeMask)
{
    // 480 * 1.7778 is 853.3, cut to 853. In the next step a requested 700x450 becomes 800x450,
    // because 450 * 1.7778 is 800.01 and the requested width is dropped.
    window->setForceAspectRatio(1.7778f);
    // Not resizing: the width follows the height.
    ASSERT_TRUE(settlesAt(QRect(100, 100, 853, 480)));
    window->setGeometry(QRect(100, 100, 700, 450));
    ASSERT_TRUE(settlesAt(QRect(100, 100, 800, 450)));
    window->setGeometry(QRect(100, 100, 853, 480));
    ASSERT_TRUE(settlesAt(QRect(100, 100, 853, 480)));

    // From the right border to a width of 800: the height follows, truncated.
    resizeFrom(PopoutWindow::BorderRight, QPoint(950, 300), QPoint(-53, 0));
    ASSERT_TRUE(settlesAt(QRect(100, 100, 800, 449)));
    // From the bottom border to a height of 450: the width follows.
    resizeFrom(PopoutWindow::BorderBottom, QPoint(500, 546), QPoint(0, 1));
    ASSERT_TRUE(settlesAt(QRect(100, 100, 800, 450)));

    // A ratio of 0 turns the coupling off, otherwise the width would be derived from the height
    // again. The mask holds the low bits to clear: with 1, 801x451 becomes 800x450; with 3,
    // 803x455 becomes 800x452.
    window->setForceAspectRatio(0);
    window->setSizeMask(QSize(1, 1));
    window->setGeometry(QRect(100, 100, 801, 451));
    ASSERT_TRUE(settlesAt(QRect(100, 100, 800, 450)));
    window->setSizeMask(QSize(3, 3));
    window->setGeometry(QRect(100, 100, 803, 455));
    ASSERT_TRUE(settlesAt(QRect(100, 100, 800, 452)));
}

TEST_F(PopoutWindowTest, ResizingFromTheLeftPastTheMinimumPushesTheRightEdge)
{
    window->setMinimumSize(QSize(200, 100));
    window->setGeometry(QRect(100, 100, 640, 480));
    ASSERT_TRUE(settlesAt(QRect(100, 100, 640, 480)));
    // The left edge follows the mouse from 100 to 600. The right edge was at 740, which would
    // leave a width of 140, so the minimum of 200 applies and the right edge moves out to 800.
    resizeFrom(PopoutWindow::BorderLeft, QPoint(102, 300), QPoint(500, 0));
    ASSERT_TRUE(settlesAt(QRect(600, 100, 200, 480)));
}

TEST_F(PopoutWindowTest, DragsWithoutChangingTheSize)
{
    QSignalSpy dragging(window.get(), &PopoutWindow::draggingChanged);
    // The point is the grab offset inside the window: with the mouse at 400,320 the window lands
    // at 350,300. Had the second call replaced the offset, it would land at 400,320.
    window->startDrag(QPoint(50, 20));
    window->startDrag(QPoint(0, 0)); // ignored while dragging
    EXPECT_EQ(dragging.count(), 1);
    moveMouse(QPoint(400, 320));
    ASSERT_TRUE(settlesAt(QRect(350, 300, 640, 480)));
    window->stopDrag();
    EXPECT_EQ(dragging.count(), 2);
    EXPECT_FALSE(window->dragging());

    QSignalSpy resizing(window.get(), &PopoutWindow::resizingChanged);
    window->startResize(QPoint(1, 1), PopoutWindow::BorderTopLeft);
    window->startResize(QPoint(2, 2), PopoutWindow::BorderTopLeft);
    EXPECT_EQ(resizing.count(), 1);
    // stopDrag ends a resize as well as a drag, and resizingChanged reports that end.
    window->stopDrag();
    EXPECT_EQ(resizing.count(), 2);
}

TEST_F(PopoutWindowTest, ReportsTheBordersUnderTheMouse)
{
    // With the window at the origin, global and local coordinates are equal, so the rows can be
    // read as either.
    window->setGeometry(QRect(0, 0, 640, 480));
    ASSERT_TRUE(settlesAt(QRect(0, 0, 640, 480)));
    struct Row {
        QPoint at;
        int border;
    };
    // The rows sit on both sides of each limit. With a border of 8 the left strip ends at x 7, and
    // the right one starts at 631, the last column 639 minus 8. BorderOutside is also the answer
    // for the interior.
    const std::vector<Row> rows = {
        { { 7, 200 }, PopoutWindow::BorderLeft },
        { { 8, 200 }, PopoutWindow::BorderOutside },
        { { 630, 200 }, PopoutWindow::BorderOutside },
        { { 631, 200 }, PopoutWindow::BorderRight },
        { { 300, 0 }, PopoutWindow::BorderTop },
        { { 300, 471 }, PopoutWindow::BorderBottom },
        { { 3, 3 }, PopoutWindow::BorderTopLeft },
        { { 639, 479 }, PopoutWindow::BorderBottomRight },
        { { 7, 475 }, PopoutWindow::BorderBottomLeft },
    };
    for (const Row& row : rows) {
        moveMouse(row.at);
        EXPECT_EQ(window->mouseBorder(), row.border) << row.at.x() << "," << row.at.y();
    }
    QCursor::setPos(QPoint(4, 200));
    // Changing the size must update the border without a mouse move. The last row left
    // BorderBottomLeft behind, and x 4 is beyond a strip of 3.
    window->setResizeBorderSize(3);
    EXPECT_EQ(window->mouseBorder(), PopoutWindow::BorderOutside);
}

TEST_F(PopoutWindowTest, CutoutLetsTheMousePassWhileTheCursorIsInTheHole)
{
    window->setGeometry(QRect(0, 0, 200, 100));
    ASSERT_TRUE(settlesAt(QRect(0, 0, 200, 100)));
    QCursor::setPos(QPoint(100, 50));
    // The four numbers act as margins, not as position and size: in a 200x100 window the hole runs
    // from 10,10 to 190,90, both ends included.
    window->setInputCutout(QRect(10, 10, 10, 10));
    EXPECT_FALSE(window->isCutoutPolling()) << "not enabled yet";
    QSignalSpy transparent(window.get(), &PopoutWindow::transparentToInputChanged);
    window->setInputCutoutEnabled(true);
    EXPECT_TRUE(window->isCutoutPolling());
    EXPECT_TRUE(window->transparentToInput());
    EXPECT_TRUE(window->flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_EQ(window->mask(), window->inputRegion());

    struct Row {
        QPoint cursor;
        bool transparent;
    };
    const std::vector<Row> rows = {
        { { 10, 10 }, true },
        { { 190, 90 }, true },
        { { 9, 50 }, false },
        { { 191, 50 }, false },
        { { 100, 9 }, false },
        { { 100, 91 }, false },
        { { 300, 50 }, true },
    };
    for (const Row& row : rows) {
        // Moving the cursor sends the window no event here, so the new state has to come from its
        // polling, hence the wait. The last row lies outside the window and counts as transparent
        // too.
        QCursor::setPos(row.cursor);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->transparentToInput() == row.transparent; }, 5000))
            << row.cursor.x() << "," << row.cursor.y();
        EXPECT_EQ(window->flags().testFlag(Qt::WindowTransparentForInput), row.transparent);
    }

    // A cutout rectangle of zero width counts as none, even while the cutout is enabled: polling
    // stops, the mask is cleared and input returns at once. A usable rectangle starts polling
    // again without a new enable call.
    window->setInputCutout(QRect(10, 10, 0, 10));
    EXPECT_FALSE(window->isCutoutPolling());
    EXPECT_TRUE(window->mask().isEmpty());
    EXPECT_FALSE(window->transparentToInput());

    window->setInputCutout(QRect(10, 10, 10, 10));
    EXPECT_TRUE(window->isCutoutPolling());
    window->setInputCutoutEnabled(false);
    EXPECT_FALSE(window->isCutoutPolling());
    EXPECT_TRUE(window->mask().isEmpty());
}

TEST_F(PopoutWindowTest, CloseAnnouncesItself)
{
    QSignalSpy closing(window.get(), &PopoutWindow::closing);
    window->close();
    EXPECT_EQ(closing.count(), 1);
    EXPECT_FALSE(window->isVisible());
}

TEST(PopoutWindowDeletion, AShownWindowDeletedLaterIsHiddenBeforeItsDestructionBegins)
{
    // Notes whether the window was still shown when the destructors began.
    class Probe : public PopoutWindow {
    public:
        explicit Probe(bool& shown)
            : m_shown(shown)
        {
        }
        // Runs before the PopoutWindow destructor, so it sees the visibility as it was before any
        // base class could hide the window.
        ~Probe() override { m_shown = isVisible(); }

    private:
        bool& m_shown;
    };
    // Starts as true so that the final check also fails if the destructor never writes to it.
    bool shownAtDestruction = true;
    QPointer<QWindow> window = new Probe(shownAtDestruction);
    window->show();
    ASSERT_TRUE(window->isVisible());
    window->deleteLater();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
    EXPECT_FALSE(shownAtDestruction);
}
