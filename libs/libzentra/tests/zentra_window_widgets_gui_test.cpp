// The library's window classes on the offscreen platform with two screens
// (two_screens.json: 1000x800 at ratio 1.0, 800x600 at ratio 2.0 on its
// right): window hints and type, screens and ratios, placement on screens,
// activation, and moving and resizing frameless windows with mouse events.
#include "dialog_check.h"
#include "dialog_ref_counter.h"
#include "test_screen.h"
#include "zentra_cutout_window.h"
#include "zentra_frameless_window.h"
#include "zentra_shadow_window.h"
#include "zentra_window.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QQuickItem>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

using Border = ZentraFramelessWindow::Border;
using Borders = ZentraFramelessWindow::Borders;

// What a window's QML does: a left press starts a move or resize, the release stops it.
class PressArea : public QQuickItem {
public:
    // The area hangs under the window's content item, so mouse events sent to the window reach it,
    // and it covers the whole client area from the start.
    explicit PressArea(ZentraFramelessWindow& window)
        : QQuickItem(window.contentItem())
        , m_window(window)
    {
        // A QQuickItem accepts no mouse button by default; without this line the press handler
        // below would not be called and no drag would start.
        setAcceptedMouseButtons(Qt::LeftButton);
        setSize(window.size());
        // The area follows the window's size, so a press in a part gained by a resize still lands
        // on it. With this as the context object, the connection ends when the area is destroyed.
        connect(&window, &QWindow::widthChanged, this, [this] { setSize(m_window.size()); });
        connect(&window, &QWindow::heightChanged, this, [this] { setSize(m_window.size()); });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Accepting the press makes this item the mouse grabber, so the release comes back here
        // even when the pointer has left the item in the meantime.
        event->accept();
        // No position is passed on: whether this becomes a move or a resize is decided inside the
        // window.
        m_window.startMoveOrResize();
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        m_window.stopMoveOrResize();
    }

private:
    // Held by reference, so the window has to outlive the area.
    ZentraFramelessWindow& m_window;
};

// Gives each test its own shown and active frameless window of 300x200 at (200, 150). Its right
// column is 499 and its bottom row 349, and the tests below use these numbers directly.
class FramelessFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(QRect(200, 150, 300, 200));
        // With eight pixels at the sides and the top, a press two or three pixels inside an edge
        // starts a resize, while one in the middle starts a move.
        window.setResizeBorderSize(8);
        window.setResizeTopBorderSize(8);
        window.show();
        // A failed assertion in SetUp keeps the test body from running, so no test sends mouse
        // events to a window that is not yet exposed or active.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // The pointer at the global point |p|, as the window sees it.
    void moveTo(QPoint p) { QTest::mouseMove(&window, p - window.position()); }
    // The pointer is moved first, so the window has seen it at the point before the button goes
    // down. Points are global and turned into local ones with the window's position at the time of
    // the call, because a drag changes that position: with the window at (240, 180), global (350,
    // -50) is local (110, -230).
    void press(QPoint p)
    {
        moveTo(p);
        QTest::mousePress(&window, Qt::LeftButton, {}, p - window.position());
    }
    void release(QPoint p) { QTest::mouseRelease(&window, Qt::LeftButton, {}, p - window.position()); }

    // The window comes before the area because members are built in this order and destroyed in
    // reverse. The area needs the content item when it is made and has to go before the window
    // does.
    ZentraFramelessWindow window;
    PressArea area { window };
};

} // namespace

TEST(ZentraWindowTest, ANewWindowOffersTitleMenuCloseMinMaxAndFullScreen)
{
    ZentraWindow window;
    EXPECT_TRUE(window.windowFlagEnableTitle());
    EXPECT_TRUE(window.windowFlagEnableSystemMenu());
    EXPECT_TRUE(window.windowFlagEnableCloseButton());
    EXPECT_TRUE(window.windowFlagEnableMinMaxButtons());
    EXPECT_TRUE(window.windowFlagEnableFullscreenButton());
    // Under this flag Qt takes the single title bar hints as given instead of adding the
    // platform's default set, so switching one off has an effect.
    EXPECT_TRUE(window.flags().testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(window.windowFlagAcceptsFocus());
    EXPECT_FALSE(window.windowFlagFramelessWindow());
    EXPECT_EQ(window.windowType(), ZentraWindow::Window);
    EXPECT_EQ(window.dialogCount(), 0);
    EXPECT_EQ(window.topmostPopupContentItem(), nullptr);
    EXPECT_FALSE(window.wasRecentlyActivated()) << "never active";
}

TEST(ZentraWindowTest, HintPropertiesChangeTheFlagsAndNotifyOnlyOnAChange)
{
    ZentraWindow window;
    // The spy is connected before the first write, so the count holds both the real change and the
    // repeated write after it, which must add nothing.
    QSignalSpy minMax(&window, &ZentraWindow::windowFlagEnableMinMaxButtonsChanged);
    window.setWindowFlagEnableMinMaxButtons(false);
    EXPECT_FALSE(window.flags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window.flags().testFlag(Qt::WindowMaximizeButtonHint));
    ASSERT_EQ(minMax.count(), 1);
    EXPECT_EQ(minMax.at(0).at(0), false);
    window.setWindowFlagEnableMinMaxButtons(false);
    EXPECT_EQ(minMax.count(), 1);
    // Either hint alone does not count as both.
    window.setFlag(Qt::WindowMinimizeButtonHint);
    // The maximize hint is still off from the write above, so only one of the two bits is set, and
    // the property needs both to read true.
    EXPECT_FALSE(window.windowFlagEnableMinMaxButtons());

    QSignalSpy focus(&window, &ZentraWindow::windowFlagAcceptsFocusChanged);
    window.setWindowFlagAcceptsFocus(false);
    // The property is the reverse of the Qt flag: accepting focus set to false turns
    // WindowDoesNotAcceptFocus on.
    EXPECT_TRUE(window.flags().testFlag(Qt::WindowDoesNotAcceptFocus));
    window.setWindowFlagAcceptsFocus(false);
    ASSERT_EQ(focus.count(), 1);
    EXPECT_EQ(focus.at(0).at(0), false);

    QSignalSpy onTop(&window, &ZentraWindow::windowFlagStaysOnTopChanged);
    window.setWindowFlagStaysOnTop(true);
    window.setWindowFlagStaysOnTop(true);
    EXPECT_TRUE(window.flags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(onTop.count(), 1);
    window.setWindowFlagFramelessWindow(true);
    window.setWindowFlagNoDropShadow(true);
    window.setWindowFlagEnableTitle(false);
    // Masking with the three hints checks both directions in one comparison: the frameless and
    // no-shadow bits are set, and the title bit is cleared.
    EXPECT_EQ(window.flags() & (Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint | Qt::WindowTitleHint),
        Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
}

// Type and hints share one flags value. A new type may replace just the bits under
// WindowType_Mask; the stay-on-top hint set first shows whether the others survive.
TEST(ZentraWindowTest, TheWindowTypeSetsTheKindOfNativeWindowAndKeepsTheHints)
{
    ZentraWindow window;
    window.setWindowFlagStaysOnTop(true);
    QSignalSpy changed(&window, &ZentraWindow::windowTypeChanged);

    window.setWindowType(ZentraWindow::Popout);
    // The type is compared under the mask and not with testFlag, since Qt::Dialog and Qt::ToolTip
    // both contain the bit of Qt::Window and would pass a test for it.
    EXPECT_EQ(window.flags() & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_EQ(window.windowType(), ZentraWindow::Popout);
    window.setWindowType(ZentraWindow::Popout);
    EXPECT_EQ(changed.count(), 1) << "an unchanged write emits nothing";

    window.setWindowType(ZentraWindow::ToolTip);
    EXPECT_EQ(window.flags() & Qt::WindowType_Mask, Qt::ToolTip);
    EXPECT_EQ(window.windowType(), ZentraWindow::ToolTip);

    window.setWindowType(ZentraWindow::Window);
    EXPECT_EQ(window.flags() & Qt::WindowType_Mask, Qt::Window);
    EXPECT_EQ(window.windowType(), ZentraWindow::Window);
    EXPECT_TRUE(window.windowFlagStaysOnTop());
    EXPECT_TRUE(window.windowFlagEnableTitle());
    // Three changes in all: to Popout, to ToolTip and back to Window. The repeated Popout is not
    // among them.
    EXPECT_EQ(changed.count(), 3);

    // A value outside the enumeration makes a normal window.
    window.setWindowType(ZentraWindow::Popout);
    // The type is Popout just before this write, so the Window read afterwards comes from the
    // invalid value and is not left over from the earlier steps.
    window.setWindowType(static_cast<ZentraWindow::ZentraWindowType>(7));
    EXPECT_EQ(window.windowType(), ZentraWindow::Window);
    EXPECT_EQ(window.flags() & Qt::WindowType_Mask, Qt::Window);
}

TEST(ZentraWindowTest, MovingBetweenScreensOfTwoRatiosNotifiesOnceEach)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    // These are assertions because the indexes and ratios below mean nothing without the two
    // configured screens; screens.at(1) would be out of range with just one.
    ASSERT_EQ(screens.size(), 2) << "the offscreen configuration is missing";
    ASSERT_DOUBLE_EQ(screens.at(1)->devicePixelRatio(), 2.0);
    ZentraWindow window;
    window.setScreen(screens.at(0));
    EXPECT_EQ(window.screen(), screens.at(0));
    EXPECT_DOUBLE_EQ(window.devicePixelRatio(), 1.0);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // The spies are made after the window is shown on the first screen, so signals from the
    // start-up do not count.
    QSignalSpy screen(&window, &ZentraWindow::screenChanged);
    QSignalSpy ratio(&window, &ZentraWindow::devicePixelRatioChanged);
    window.setScreen(screens.at(1));
    // Pending events are processed before counting, so notifications that arrive through the event
    // loop are included.
    QCoreApplication::processEvents();
    ASSERT_EQ(screen.count(), 1);
    EXPECT_EQ(screen.at(0).at(0).value<QScreen*>(), screens.at(1));
    ASSERT_EQ(ratio.count(), 1);
    EXPECT_DOUBLE_EQ(ratio.at(0).at(0).toDouble(), 2.0);
    EXPECT_DOUBLE_EQ(window.devicePixelRatio(), 2.0);

    window.setScreen(screens.at(0));
    QCoreApplication::processEvents();
    // The spies were not cleared, so two is the total: one signal for the way there and one for
    // the way back.
    EXPECT_EQ(screen.count(), 2);
    EXPECT_EQ(ratio.count(), 2);
    EXPECT_DOUBLE_EQ(window.devicePixelRatio(), 1.0);
}

// placeOnScreens is a static function of plain rectangles, so the placement rules can be tried
// with screen layouts and coordinates that need no window.
TEST(ZentraWindowTest, PlacementOnScreensFollowsTheTitleStripAndTheMargins)
{
    // The first screen has columns 0 to 999, the second columns 1000 to 1799 and rows 100 to 699.
    // With a left margin of 4 and a top margin of 30, the corner of a moved window starts at (4,
    // 30) on the first and at (1004, 130) on the second.
    const QList<QRect> two = { QRect(0, 0, 1000, 800), QRect(1000, 100, 800, 600) };
    const QMargins margins(4, 30, 4, 4);
    struct Case {
        const char* what;
        QRect geometry;
        QList<QRect> screens;
        QRect placed;
        int screen;
    };
    // Coordinates at the ends of int: adding a margin or taking a distance in int could overflow
    // there. The rectangles built from it are 11x11 and must keep that size when moved.
    const int big = std::numeric_limits<int>::max();
    // A top of 7 stays and a top of 6 is moved, so the strip's lowest row is seven above the
    // window's top: row 0 against row -1. A moved window keeps a coordinate that lies inside the
    // area and otherwise takes the area's left or top. So (500, 4000) goes to (500, 30), at the
    // top and not at the nearer bottom. The negative size of -99 is carried along and not
    // normalised.
    const Case cases[] = {
        { "title strip on a screen", QRect(100, 100, 300, 200), two, QRect(100, 100, 300, 200), 0 },
        { "title strip on a screen, window past every screen", QRect(-500, 20, 3000, 2000), two,
            QRect(-500, 20, 3000, 2000), 0 },
        { "strip just above the screen: moved", QRect(100, 6, 300, 200), two, QRect(100, 30, 300, 200), 0 },
        { "the strip's lowest row meets the screen", QRect(100, 7, 300, 200), two, QRect(100, 7, 300, 200), 0 },
        // The four candidate points, each winning once.
        { "own top-left inside the area", QRect(1100, 130, 300, 200), two, QRect(1100, 130, 300, 200), 1 },
        { "the area's left, own top", QRect(-400, 300, 300, 200), two, QRect(4, 300, 300, 200), 0 },
        { "own left, the area's top", QRect(1500, -900, 300, 200), two, QRect(1500, 130, 300, 200), 1 },
        { "the area's top-left", QRect(5000, -5000, 300, 200), two, QRect(1004, 130, 300, 200), 1 },
        { "far below every screen", QRect(500, 4000, 300, 200), two, QRect(500, 30, 300, 200), 0 },
        { "no size", QRect(3000, 3000, 0, 0), two, QRect(1004, 130, 0, 0), 1 },
        { "negative size", QRect(QPoint(-3000, -3000), QPoint(-3100, -3100)), two,
            QRect(QPoint(4, 30), QPoint(-96, -70)), 0 },
        { "near the integer limits", QRect(QPoint(big - 10, big - 10), QPoint(big, big)), two,
            QRect(QPoint(1004, 130), QSize(11, 11)), 1 },
        { "near the lower limits", QRect(QPoint(-big - 1, -big - 1), QPoint(-big + 9, -big + 9)), two,
            QRect(QPoint(4, 30), QSize(11, 11)), 0 },
        { "no screens", QRect(5000, 5000, 300, 200), {}, QRect(5000, 5000, 300, 200), -1 },
    };
    for (const Case& c : cases) {
        const ZentraWindow::Placement placement = ZentraWindow::placeOnScreens(c.geometry, c.screens, margins);
        EXPECT_EQ(placement.geometry, c.placed) << c.what;
        // The index refers to the list passed in; with an empty list it is -1 and the geometry
        // comes back as given.
        EXPECT_EQ(placement.screen, c.screen) << c.what;
    }
}

TEST(ZentraWindowTest, SetGeometryAndScreenMovesAnOffScreenWindowOntoTheBestScreen)
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    ZentraWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Read after the window is exposed, since Qt reports empty frame margins for a window that has
    // no native window yet.
    const QMargins margins = window.frameMargins();
    const QRect right = screens.at(1)->availableGeometry();

    // The wanted rectangle begins 500 columns past the second screen but only 20 rows below its
    // top. The row can therefore stay, and just the column is replaced by the screen's left edge
    // plus the frame margin.
    const QRect applied = window.setGeometryAndScreen(QRect(right.right() + 500, right.top() + 20, 200, 100));
    EXPECT_EQ(applied, QRect(right.left() + margins.left(), right.top() + 20, 200, 100));
    EXPECT_EQ(window.geometry(), applied);
    EXPECT_EQ(window.screen(), screens.at(1));

    // This rectangle already lies on the first screen, so it is applied unchanged, and the
    // window's screen has to switch back with it.
    const QRect grabbable(300, 300, 200, 100);
    EXPECT_EQ(window.setGeometryAndScreen(grabbable), grabbable);
    EXPECT_EQ(window.screen(), screens.at(0));
}

TEST(ZentraWindowTest, ActivationCountsAsRecentForAFewMilliseconds)
{
    ZentraWindow window;
    // A focusable target inside the window is needed, because the time of activation is noted
    // through the active focus item. Declared after the window, it is destroyed before it.
    QQuickItem item(window.contentItem());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The stamp is taken at the change of the active focus item that activation brings.
    item.forceActiveFocus();
    EXPECT_TRUE(window.wasRecentlyActivated());
    // Five milliseconds past the limit, so the activation is out of the recent span when it is
    // asked about again.
    QTest::qWait(ZentraWindow::recentActivationMs + 5);
    EXPECT_FALSE(window.wasRecentlyActivated());
    // Asked about an event of a second ago, the activation was close to it.
    EXPECT_TRUE(window.wasRecentlyActivated(1000.0));
}

// Notes whether the window was still shown when the destructors began.
class DestructionProbe : public ZentraShadowWindow {
public:
    explicit DestructionProbe(bool& shownAtDestruction)
        : m_shownAtDestruction(shownAtDestruction)
    {
    }
    // The most derived destructor runs first, before a base class could hide the window. A window
    // still visible here was not hidden ahead of its destruction.
    ~DestructionProbe() override { m_shownAtDestruction = isVisible(); }

private:
    bool& m_shownAtDestruction;
};

TEST(ZentraWindowTest, AShownWindowDeletedLaterIsHiddenBeforeItsDestructionBegins)
{
    // Starts as true, so the final check passes only if the destructor really ran and wrote false.
    bool shownAtDestruction = true;
    QPointer<QWindow> window = new DestructionProbe(shownAtDestruction);
    window->show();
    ASSERT_TRUE(window->isVisible());
    // deleteLater only posts an event. The deletion happens while the wait below runs the event
    // loop, and the QPointer turns null once the object is gone.
    window->deleteLater();
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.isNull(); }, 2000));
    EXPECT_FALSE(shownAtDestruction);
}

TEST(ZentraWindowTest, AShadowWindowHasAnOpaqueBlackBackground)
{
    ZentraShadowWindow window;
    EXPECT_EQ(window.color(), QColor(Qt::black));
    EXPECT_TRUE(window.flags().testFlag(Qt::FramelessWindowHint));
}

TEST(ZentraFramelessWindowTest, BordersAndCursorsFollowTheZones)
{
    const QRect g(100, 100, 200, 100); // right column 299, bottom row 199
    struct Case {
        QPoint p;
        int border;
        Qt::CursorShape cursor;
    };
    // On the left and top a size of eight covers exactly eight pixels: columns 100 to 107, so
    // (107, 107) is still the corner and (108, 108) belongs to no border. On the right, column 291
    // is the first that counts, which is 299 minus 8.
    const Case cases[] = {
        { { 100, 100 }, Border::BorderTopLeft, Qt::SizeFDiagCursor },
        { { 107, 107 }, Border::BorderTopLeft, Qt::SizeFDiagCursor },
        { { 108, 108 }, Border::BorderOutside, Qt::OpenHandCursor },
        { { 200, 100 }, Border::BorderTop, Qt::SizeVerCursor },
        { { 299, 100 }, Border::BorderTopRight, Qt::SizeBDiagCursor },
        { { 100, 150 }, Border::BorderLeft, Qt::SizeHorCursor },
        { { 200, 150 }, Border::BorderOutside, Qt::OpenHandCursor },
        // Right and bottom: nine columns and rows for a size of eight.
        { { 291, 150 }, Border::BorderRight, Qt::SizeHorCursor },
        { { 290, 150 }, Border::BorderOutside, Qt::OpenHandCursor },
        { { 200, 191 }, Border::BorderBottom, Qt::SizeVerCursor },
        { { 200, 190 }, Border::BorderOutside, Qt::OpenHandCursor },
        { { 100, 199 }, Border::BorderBottomLeft, Qt::SizeBDiagCursor },
        { { 299, 199 }, Border::BorderBottomRight, Qt::SizeFDiagCursor },
    };
    for (const Case& c : cases) {
        const Borders border = ZentraFramelessWindow::borderAt(g, c.p, 8, 8);
        EXPECT_EQ(border.toInt(), c.border) << c.p.x() << "," << c.p.y();
        EXPECT_EQ(ZentraFramelessWindow::cursorFor(border), c.cursor) << c.p.x() << "," << c.p.y();
    }
    // A tiny window: left meets right and top meets bottom.
    const Borders tiny = ZentraFramelessWindow::borderAt(QRect(0, 0, 10, 10), QPoint(5, 5), 8, 8);
    // In a 10x10 window point 5 is below 8, so it is in the left zone, and not below 9 - 8 = 1, so
    // it is in the right one too. The rows give the same, and the four edge bits add up to 15.
    EXPECT_EQ(tiny.toInt(), 15);
    EXPECT_EQ(ZentraFramelessWindow::cursorFor(tiny), Qt::OpenHandCursor);
    // Opposite edges together give no direction to resize in, so the cursor is the one for a point
    // outside the borders.
    EXPECT_EQ(ZentraFramelessWindow::cursorFor(Border::BorderLeft | Border::BorderRight), Qt::OpenHandCursor);
}

TEST_F(FramelessFixture, APressInsideTheTopLeftCornerResizesFromIt)
{
    QSignalSpy resizing(&window, &ZentraFramelessWindow::resizingChanged);
    // Taken once before the drag. The window's position changes while it is resized, so later
    // points have to be built on this fixed global one.
    const QPoint corner = window.position() + QPoint(3, 3);
    moveTo(corner);
    EXPECT_EQ(window.suggestedCursor(), Qt::SizeFDiagCursor);
    press(corner);
    ASSERT_TRUE(window.resizing());
    EXPECT_FALSE(window.moving());
    moveTo(corner - QPoint(20, 10));
    // The pointer went 20 left and 10 up, so the top-left corner moves by that much and the size
    // grows by the same. The right column stays at 499 and the bottom row at 349.
    EXPECT_EQ(window.geometry(), QRect(180, 140, 320, 210));
    release(corner - QPoint(20, 10));
    EXPECT_FALSE(window.resizing());
    // One signal for the start with true and one for the stop with false; the pointer moves in
    // between send none.
    ASSERT_EQ(resizing.count(), 2);
    EXPECT_EQ(resizing.at(1).at(0), false);
}

TEST_F(FramelessFixture, APressInTheMiddleMovesAndTheTopStopsAtTheAvailableArea)
{
    QSignalSpy moving(&window, &ZentraFramelessWindow::movingChanged);
    const QPoint middle = window.position() + QPoint(150, 100);
    press(middle);
    ASSERT_TRUE(window.moving());
    EXPECT_EQ(window.suggestedCursor(), Qt::ClosedHandCursor);
    moveTo(middle + QPoint(40, 30));
    EXPECT_EQ(window.geometry(), QRect(240, 180, 300, 200));
    // Dragged above the top of the screen's available area: the top stays on it.
    moveTo(QPoint(middle.x(), -50));
    // The pointer is 300 rows above the press, which would put the top at -150, so it is held at
    // 0. The left is 200 again and not 240, as the distance is measured from the press and not
    // from the last move.
    EXPECT_EQ(window.geometry(), QRect(200, 0, 300, 200));
    release(QPoint(middle.x(), -50));
    EXPECT_EQ(moving.count(), 2);
    EXPECT_EQ(window.suggestedCursor(), Qt::OpenHandCursor);
}

TEST_F(FramelessFixture, DraggingTheTopEdgeAboveTheAvailableAreaStopsAtIt)
{
    // Two rows below the top at 150 and far from both sides, so the press takes the top edge
    // alone.
    const QPoint edge(350, 152);
    press(edge);
    ASSERT_TRUE(window.resizing());
    moveTo(QPoint(350, -80));
    // The top would go to 150 - 232 = -82. It stops at row 0, and the height of 350 is what
    // reaches from there to the unchanged bottom row.
    EXPECT_EQ(window.geometry(), QRect(200, 0, 300, 350)) << "bottom edge kept at 349";
}

TEST_F(FramelessFixture, ShrinkingBelowTheMinimumFromTheLeftKeepsTheRightEdge)
{
    window.setMinimumWidth(120);
    const QPoint edge(202, 250);
    press(edge);
    ASSERT_TRUE(window.resizing());
    moveTo(QPoint(450, 250));
    // The pointer moved 248 columns, which would leave a width of 52. The minimum of 120 wins, and
    // the left edge is set back from the right column: 499 - 119 = 380.
    EXPECT_EQ(window.geometry(), QRect(380, 150, 120, 200));
    // And past the right edge itself.
    moveTo(QPoint(900, 250));
    EXPECT_EQ(window.geometry(), QRect(380, 150, 120, 200));
}

TEST_F(FramelessFixture, TheRightAndBottomEdgesResizeWithoutMovingTheWindow)
{
    // The very last pixel of the window, as a QRect's right and bottom are one less than position
    // plus size.
    const QPoint corner(499, 349);
    press(corner);
    ASSERT_TRUE(window.resizing());
    EXPECT_EQ(window.suggestedCursor(), Qt::SizeFDiagCursor);
    moveTo(corner + QPoint(50, -20));
    EXPECT_EQ(window.geometry(), QRect(200, 150, 350, 180));
}

TEST_F(FramelessFixture, WithoutSideZonesTheLastColumnStillResizes)
{
    // With size 0 the left zone is empty, but the right one still holds its first column, 499 - 0.
    // The top size remains 8 and does not reach row 250.
    window.setResizeBorderSize(0);
    const QPoint lastColumn(499, 250);
    moveTo(lastColumn);
    EXPECT_EQ(window.suggestedCursor(), Qt::SizeHorCursor);
    press(lastColumn);
    EXPECT_TRUE(window.resizing()) << "the resize the cursor offered";
    moveTo(lastColumn + QPoint(30, 0));
    EXPECT_EQ(window.geometry(), QRect(200, 150, 330, 200));
}

TEST_F(FramelessFixture, ANonResizableWindowOnlyMoves)
{
    window.setResizable(false);
    // In a resizable window this point would take the top-left corner; with resizing off the same
    // press has to start a move.
    press(window.position() + QPoint(2, 2));
    EXPECT_TRUE(window.moving());
    EXPECT_FALSE(window.resizing());
}

TEST_F(FramelessFixture, LosingActivationDuringADragEndsIt)
{
    QSignalSpy moving(&window, &ZentraFramelessWindow::movingChanged);
    // The button is not released in this test, so the second signal below can only come from the
    // loss of activation.
    press(window.position() + QPoint(150, 100));
    ASSERT_TRUE(window.moving());
    ZentraWindow other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    other.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_FALSE(window.moving());
    ASSERT_EQ(moving.count(), 2);
    EXPECT_EQ(moving.at(1).at(0), false);
    // A second start while idle works again; a start during a move does nothing.
    window.startMoveOrResize();
    // Only the first of the two calls adds a signal, which makes three. The window is not the
    // active one at this point, and a start still works.
    window.startMoveOrResize();
    EXPECT_EQ(moving.count(), 3);
}

TEST_F(FramelessFixture, TheScreenIndexFollowsTheWindowsScreen)
{
    QSignalSpy index(&window, &ZentraFramelessWindow::screenIndexChanged);
    EXPECT_EQ(window.screenIndex(), 0);
    window.setScreen(QGuiApplication::screens().at(1));
    // The index is read after pending events are processed, so the screen change has reached the
    // window by then.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.screenIndex(), 1);
    ASSERT_EQ(index.count(), 1);
    EXPECT_EQ(index.at(0).at(0), 1);
}

TEST(DialogRefCounterTest, ACounterRegisteredTwiceKeepsItsSecondEntryLive)
{
    ZentraWindow window;
    DialogRefCounter counter;
    QQuickItem dialog(window.contentItem());
    QSignalSpy count(&window, &ZentraWindow::dialogCountChanged);
    window.registerDialogRefCounter(&counter);
    window.registerDialogRefCounter(&counter);
    // Entries are counted, not distinct counters, so registering the same one twice gives two, and
    // each unregistering takes away one.
    EXPECT_EQ(window.dialogCount(), 2);
    window.unregisterDialogRefCounter(&counter);
    EXPECT_EQ(window.dialogCount(), 1);
    EXPECT_EQ(count.count(), 3);
    // The entry left still follows its item.
    counter.setItem(&dialog);
    // The item was set after the registration, so the window has to follow the counter's changes
    // and not keep what it held when it was registered.
    EXPECT_EQ(window.topmostPopupContentItem(), &dialog);
    window.unregisterDialogRefCounter(&counter);
    EXPECT_EQ(window.dialogCount(), 0);
    EXPECT_EQ(window.topmostPopupContentItem(), nullptr);
    // One that is not registered changes nothing but the notification.
    window.unregisterDialogRefCounter(&counter);
    EXPECT_EQ(window.dialogCount(), 0);
}

TEST(DialogRefCounterTest, ACounterThatOutlivesItsWindowCallsNothingOnIt)
{
    // Held by pointer so that the window can be destroyed while the counter and the dialog on the
    // stack live on.
    auto window = std::make_unique<ZentraWindow>();
    DialogRefCounter counter;
    QQuickItem dialog;
    counter.setItem(&dialog);
    // Giving the counter a parent item in the window is enough to register it. This sets the
    // visual parent only, so the content item does not own the counter and does not delete it.
    counter.setParentItem(window->contentItem());
    EXPECT_EQ(window->dialogCount(), 1);
    EXPECT_EQ(window->topmostPopupContentItem(), &dialog);
    QSignalSpy closing(window.get(), &ZentraWindow::zentraWindowClosing);
    window.reset();
    // The spy may still be read after the window is gone. The count shows that destroying the
    // window also announces its closing, exactly once.
    EXPECT_EQ(closing.count(), 1);
    EXPECT_EQ(counter.window(), nullptr);
    // Changes of the counter after its window is gone reach no window.
    counter.setItem(nullptr);
}

TEST(DialogRefCounterTest, ADialogThatGoesWithItsWindowCallsNothingOnIt)
{
    auto window = std::make_unique<ZentraWindow>();
    DialogRefCounter counter;
    // The dialog's item is one of the window's items, so the window's own
    // teardown destroys it, after the window has stopped being one.
    auto* dialog = new QQuickItem(window->contentItem());
    counter.setItem(dialog);
    counter.setParentItem(window->contentItem());
    EXPECT_EQ(window->topmostPopupContentItem(), dialog);
    // Connected after the item was set, so the one change counted below is the counter letting go
    // of its dialog when the teardown destroys it.
    QSignalSpy itemChanges(&counter, &DialogRefCounter::itemChanged);
    window.reset();
    EXPECT_EQ(itemChanges.count(), 1);
    EXPECT_EQ(counter.window(), nullptr);
}

TEST(DialogCheckTest, AnObjectThatIsNoItemIsNeverBehindADialog)
{
    ZentraWindow window;
    DialogRefCounter counter(window.contentItem());
    QQuickItem dialog(window.contentItem());
    QQuickItem content(window.contentItem());
    counter.setItem(&dialog);
    QObject plain;
    // Called directly in place of the QML engine. The attached object becomes a child of the
    // object it is attached to, which therefore also deletes it.
    DialogCheck* onPlain = DialogCheck::qmlAttachedProperties(&plain);
    EXPECT_EQ(onPlain->parent(), &plain);
    EXPECT_FALSE(onPlain->isBehindDialog());
    DialogCheck* onContent = DialogCheck::qmlAttachedProperties(&content);
    // The content is a sibling of the dialog and not inside it, so an open dialog in the same
    // window puts it behind.
    EXPECT_TRUE(onContent->isBehindDialog());
    // In a window of another class the mechanism is off: the flag keeps its value.
    QQuickWindow other;
    content.setParentItem(other.contentItem());
    EXPECT_TRUE(onContent->isBehindDialog());
    // The first window now has no dialog, but the content has left that window, so its flag does
    // not follow this change.
    counter.setItem(nullptr);
    EXPECT_TRUE(onContent->isBehindDialog());
}

TEST(ZentraCutoutWindowTest, AnInvalidOrDisabledCutoutGivesTheFullMaskAndStopsThePoll)
{
    ZentraCutoutWindow window;
    window.setGeometry(QRect(100, 100, 300, 200));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QRegion full(0, 0, 300, 200);
    EXPECT_EQ(window.mask(), full);

    window.setInputCutout(QRect(20, 30, 40, 50));
    window.setInputCutoutEnabled(true);
    EXPECT_TRUE(window.polling());
    // The hole is given in window coordinates and taken out of the full rectangle; input stays
    // with the rest of the window.
    EXPECT_EQ(window.mask(), full.subtracted(QRegion(20, 30, 40, 50)));
    // A hole past the window's edge is cut where it overlaps.
    window.setInputCutout(QRect(250, 150, 500, 500));
    EXPECT_EQ(window.mask(), full.subtracted(QRegion(250, 150, 50, 50)));
    // A grown window keeps its hole and gains the new area.
    window.resize(400, 300);
    // The cut-out is kept as it was set and not as it was clipped. In 300x200 it removed 50x50,
    // and in 400x300 the same rectangle removes 150x150.
    EXPECT_EQ(window.mask(), QRegion(0, 0, 400, 300).subtracted(QRegion(250, 150, 500, 500)));

    struct Case {
        const char* what;
        QRect cutout;
    };
    const Case invalid[] = {
        { "null", QRect() },
        { "inverted", QRect(QPoint(50, 50), QPoint(10, 10)) },
        { "empty width", QRect(10, 10, 0, 20) },
    };
    for (const Case& c : invalid) {
        // Each round begins with a valid hole and a running poll, so the checks below see the
        // invalid value stop it and not the state left by the case before.
        window.setInputCutout(QRect(20, 30, 40, 50));
        ASSERT_TRUE(window.polling());
        window.setInputCutout(c.cutout);
        EXPECT_FALSE(window.polling()) << c.what;
        EXPECT_EQ(window.mask(), QRegion(0, 0, 400, 300)) << c.what;
        EXPECT_FALSE(window.transparentToInput()) << c.what;
    }

    window.setInputCutout(QRect(20, 30, 40, 50));
    window.setInputCutoutEnabled(false);
    EXPECT_FALSE(window.polling());
    EXPECT_EQ(window.mask(), QRegion(0, 0, 400, 300));
}

TEST(ZentraCutoutWindowTest, ThePointerInTheHoleMakesTheWindowTransparentToInput)
{
    ZentraCutoutWindow window;
    window.setGeometry(QRect(100, 100, 300, 200));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Local (10, 10), outside the hole, which spans global columns and rows 150 to 249. The first
    // check after enabling thus starts from a window that takes input.
    QCursor::setPos(QPoint(110, 110));
    window.setInputCutout(QRect(50, 50, 100, 100));
    window.setInputCutoutEnabled(true);
    EXPECT_FALSE(window.transparentToInput());

    QSignalSpy transparent(&window, &ZentraCutoutWindow::transparentToInputChanged);
    QCursor::setPos(QPoint(200, 200));
    // The change is noticed by the timed poll, so the test waits for the signal instead of reading
    // the property at once.
    ASSERT_TRUE(transparent.wait(1000));
    EXPECT_TRUE(window.transparentToInput());
    EXPECT_TRUE(window.flags().testFlag(Qt::WindowTransparentForInput));
    // Outside the window it stays transparent.
    QCursor::setPos(QPoint(900, 700));
    // Three intervals give the poll time to see the new position, so an unchanged state is its
    // answer and not a lack of time.
    QTest::qWait(ZentraCutoutWindow::pollInterval * 3);
    EXPECT_TRUE(window.transparentToInput());
    EXPECT_EQ(transparent.count(), 1);
    // Disabling the cut-out takes the input back at once.
    window.setInputCutoutEnabled(false);
    EXPECT_FALSE(window.transparentToInput());
    EXPECT_FALSE(window.flags().testFlag(Qt::WindowTransparentForInput));
    EXPECT_EQ(transparent.count(), 2);
}

TEST(ZentraCutoutWindowTest, AScreenRemovedUnderTheWindowIsForgotten)
{
    QList<QPlatformScreen*> desktop;
    auto* extra = new TestScreen(QRect(3000, 0, 640, 480), &desktop);
    desktop = { extra };
    // Registers the screen with Qt. Before this there is no QScreen for it, and extra->screen()
    // below would have nothing to return.
    QWindowSystemInterface::handleScreenAdded(extra);
    {
        ZentraCutoutWindow window;
        window.setScreen(extra->screen());
        window.setGeometry(QRect(3100, 100, 300, 200));
        window.setInputCutout(QRect(20, 20, 40, 40));
        window.setInputCutoutEnabled(true);
        ASSERT_TRUE(window.polling());
        desktop = {};
        // Qt deletes the screen here together with its QScreen, so the pointer extra must not be
        // used after this line.
        QWindowSystemInterface::handleScreenRemoved(extra);
        QCoreApplication::processEvents();
        EXPECT_NE(window.screen(), nullptr) << "moved to a remaining screen";
        // Switching off and on starts the poll anew after the old screen is gone, so anything
        // still tied to that screen would be touched here.
        window.setInputCutoutEnabled(false);
        window.setInputCutoutEnabled(true);
        EXPECT_TRUE(window.polling());
    }
}
