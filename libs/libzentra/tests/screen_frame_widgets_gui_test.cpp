// The screen-share border frame on the offscreen platform with two screens
// (two_screens.json), and screens that the test adds and removes: which
// screen it outlines, when it is placed again, its pen, its retries.
#include "test_screen.h"
#include "zentra_screen_frame.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <climits>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Counts the frame's placements: each one hides it and shows it again.
class ShowCounter : public QObject {
public:
    int shows = 0;

protected:
    // Watches without interfering: returning false lets the widget handle the event as usual.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }
};

// A new frame for each test, with its placements counted from the first one on.
class ScreenFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests treat indexes 0 and 1 as valid and 2 as the first past the end. A failed
        // assert here keeps the test body from running.
        ASSERT_EQ(QGuiApplication::screens().size(), 2) << "the offscreen configuration is missing";
        frame.frame()->installEventFilter(&counter);
    }

    ZentraScreenFrame frame;
    // Declared after the frame and so destroyed before it. Qt drops a destroyed event filter, so
    // the frame's own teardown does not reach it.
    ShowCounter counter;
};

} // namespace

TEST_F(ScreenFrameTest, TheFrameIsATranslucentTopLevelThatTakesNoInputAndNoFocus)
{
    const Qt::WindowFlags flags = frame.frame()->windowFlags();
    // Window types share bits (a dialog also has the bit of a plain window), so the type is
    // compared as a whole under its mask and not flag by flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    for (const Qt::WindowType hint : { Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint,
             Qt::WindowTransparentForInput, Qt::WindowDoesNotAcceptFocus })
        EXPECT_TRUE(flags.testFlag(hint)) << hint;
    EXPECT_TRUE(frame.frame()->testAttribute(Qt::WA_TranslucentBackground));
    EXPECT_EQ(frame.frame()->frameStyle(), QFrame::Box | QFrame::Plain);
    EXPECT_FALSE(frame.frame()->isVisible()) << "not placed at construction";
    EXPECT_EQ(frame.screenIndex(), -1);
    // The border size is half the pen's width in whole numbers: 1 / 2 = 0.
    EXPECT_EQ(frame.borderSize(), 0) << "the default pen is one pixel wide";
}

TEST_F(ScreenFrameTest, TheIndexChoosesTheScreenAndAnIndexOutOfRangeHidesIt)
{
    QSignalSpy index(&frame, &ZentraScreenFrame::screenIndexChanged);
    QScreen* second = QGuiApplication::screens().at(1);
    frame.setScreenIndex(1);
    EXPECT_TRUE(frame.frame()->isVisible());
    EXPECT_EQ(frame.frame()->geometry(), second->geometry());
    EXPECT_EQ(frame.trackedScreen(), second);
    // One change of index must place the frame exactly once.
    EXPECT_EQ(counter.shows, 1);

    // The same index again: no signal, no new placement.
    frame.setScreenIndex(1);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(counter.shows, 1);

    // Covers both signs, the extremes of int, and 2, the first index past the two screens.
    for (const int outOfRange : { 5, -1, INT_MAX, INT_MIN, 2 }) {
        // Shown again before every bad index, so that each one has to hide the frame by itself.
        frame.setScreenIndex(1);
        ASSERT_TRUE(frame.frame()->isVisible());
        frame.setScreenIndex(outOfRange);
        EXPECT_FALSE(frame.frame()->isVisible()) << outOfRange;
        EXPECT_EQ(frame.trackedScreen(), nullptr) << outOfRange;
    }

    // The hidden frame must come back for a valid index.
    frame.setScreenIndex(0);
    EXPECT_EQ(frame.frame()->geometry(), QGuiApplication::screens().at(0)->geometry());
}

TEST_F(ScreenFrameTest, PenColourOpacityAndTitle)
{
    QSignalSpy size(&frame, &ZentraScreenFrame::borderSizeChanged);
    frame.setBorderSize(6);
    // The pen is twice the border, since the half of a line along the window's edge that falls
    // outside is not seen: a border of 6 takes a pen of 12.
    EXPECT_EQ(frame.frame()->pen().width(), 12);
    EXPECT_EQ(frame.borderSize(), 6);
    frame.setBorderSize(6);
    frame.setBorderSize(7);
    EXPECT_EQ(frame.borderSize(), 7);
    EXPECT_EQ(frame.frame()->pen().width(), 14);
    // Three calls but two changes, to 6 and to 7.
    EXPECT_EQ(size.count(), 2);

    QSignalSpy color(&frame, &ZentraScreenFrame::colorChanged);
    frame.setColor(Qt::red);
    frame.setColor(Qt::red);
    EXPECT_EQ(frame.frame()->pen().color(), QColor(Qt::red));
    ASSERT_EQ(color.count(), 1);
    EXPECT_EQ(color.at(0).at(0).value<QColor>(), QColor(Qt::red));

    // A widget keeps its opacity in steps of 1/255: 0.2 and 0.6 are steps.
    QSignalSpy opacity(&frame, &ZentraScreenFrame::opacityChanged);
    frame.setOpacity(0.6);
    // A difference this small counts as the same opacity, so no second signal comes.
    frame.setOpacity(0.6 + 1e-14);
    EXPECT_DOUBLE_EQ(frame.opacity(), 0.6);
    ASSERT_EQ(opacity.count(), 1);
    EXPECT_DOUBLE_EQ(opacity.at(0).at(0).toDouble(), 0.6);
    frame.setOpacity(0.2);
    EXPECT_EQ(opacity.count(), 2);

    QSignalSpy title(&frame, &ZentraScreenFrame::titleChanged);
    frame.setTitle("Shared screen");
    frame.setTitle("Shared screen");
    EXPECT_EQ(frame.frame()->windowTitle(), "Shared screen");
    EXPECT_EQ(title.count(), 1);
}

// With a border of 6, pixels 0 to 5 from an edge are in the mask and pixel 6 is the first one out.
TEST_F(ScreenFrameTest, OnlyTheBorderBelongsToTheFramesShape)
{
    frame.setBorderSize(6);
    frame.setScreenIndex(0);
    const QRect whole = frame.frame()->rect();
    const QRegion mask = frame.frame()->mask();
    EXPECT_TRUE(mask.contains(QPoint(0, 0)));
    EXPECT_TRUE(mask.contains(QPoint(5, whole.height() / 2)));
    EXPECT_FALSE(mask.contains(QPoint(6, whole.height() / 2)));
    // right() and bottom() are the last pixels inside the rectangle, so 5 less is the sixth pixel
    // from each edge, still in the border.
    EXPECT_TRUE(mask.contains(QPoint(whole.right() - 5, whole.bottom() - 5)));
    EXPECT_FALSE(mask.contains(whole.center()));
}

// The frame follows its index, not the screen it was on. The two screens of the configuration keep
// indexes 0 and 1, and the added ones take 2 and 3.
TEST_F(ScreenFrameTest, ScreensThatGoAndComeBackMoveOrHideTheFrame)
{
    QList<QPlatformScreen*> desktop;
    auto* first = new TestScreen(QRect(2000, 0, 640, 480), &desktop);
    auto* second = new TestScreen(QRect(2640, 0, 800, 600), &desktop);
    desktop = { first, second };
    // Added screens go to the end of the list. Qt owns them from here and deletes each one when
    // its removal is reported, so a pointer must not be used after that.
    QWindowSystemInterface::handleScreenAdded(first);
    QWindowSystemInterface::handleScreenAdded(second);
    ASSERT_EQ(QGuiApplication::screens().size(), 4);

    frame.setScreenIndex(3);
    ASSERT_TRUE(frame.frame()->isVisible());
    EXPECT_EQ(frame.frame()->geometry(), QRect(2640, 0, 800, 600));

    // The first of the two goes: index 3 is gone, the frame hides.
    desktop = { second };
    // The outlined screen still exists, but it has moved down to index 2, so the frame hides and
    // does not follow it.
    QWindowSystemInterface::handleScreenRemoved(first);
    EXPECT_FALSE(frame.frame()->isVisible());
    EXPECT_EQ(frame.trackedScreen(), nullptr);

    // A screen added back takes index 3: the frame outlines it.
    auto* back = new TestScreen(QRect(3440, 0, 1024, 768), &desktop);
    desktop = { second, back };
    QWindowSystemInterface::handleScreenAdded(back);
    // No setter is called here: the wanted index stayed 3 while no screen had it.
    ASSERT_TRUE(frame.frame()->isVisible());
    EXPECT_EQ(frame.frame()->geometry(), QRect(3440, 0, 1024, 768));

    // Its free area changes (a panel comes): placed again, still over the whole screen.
    const int shows = counter.shows;
    back->setAvailableGeometry(QRect(3440, 40, 1024, 728));
    // Exactly one more placement for the one change.
    EXPECT_EQ(counter.shows, shows + 1);
    EXPECT_EQ(frame.frame()->geometry(), QRect(3440, 0, 1024, 768));

    // The outlined screen itself goes while the frame is on it.
    desktop = { second };
    QWindowSystemInterface::handleScreenRemoved(back);
    EXPECT_FALSE(frame.frame()->isVisible());
    desktop = {};
    QWindowSystemInterface::handleScreenRemoved(second);
    // Back to the two configured screens, which SetUp requires of every later test in the same
    // process.
    EXPECT_EQ(QGuiApplication::screens().size(), 2);
    EXPECT_FALSE(frame.frame()->isVisible());
}

TEST_F(ScreenFrameTest, BeforeAnyPlacementTheFrameRetriesTenTimesThenTurnsOpaque)
{
    // A widget has no native window until it is first shown or asked for one, so there is nothing
    // to position yet.
    ASSERT_EQ(frame.frame()->windowHandle(), nullptr);
    frame.updateFramePosition(0);
    EXPECT_DOUBLE_EQ(frame.frame()->windowOpacity(), 0.0);
    QTest::qWait(ZentraScreenFrame::retryInterval * 5);
    // Halfway through the ten intervals the frame must still be fully transparent.
    EXPECT_DOUBLE_EQ(frame.frame()->windowOpacity(), 0.0) << "still retrying";
    // The 5000 ms is only an upper limit; the wait ends as soon as the opacity changes.
    EXPECT_TRUE(QTest::qWaitFor([&] { return frame.frame()->windowOpacity() == 1.0; }, 5000));
    EXPECT_FALSE(frame.frame()->isVisible());
}

// The frame is made by hand and not by the fixture, because it has to be destroyed in the middle
// of the test.
TEST(ScreenFrameRetryTest, AFrameDestroyedWhileItRetriesIsForgotten)
{
    auto frame = std::make_unique<ZentraScreenFrame>();
    QPointer<utils::BorderedFrame> widget = frame->frame();
    frame->updateFramePosition();
    frame.reset();
    EXPECT_TRUE(widget.isNull()) << "the widget goes with its object";
    // The pending retry would run here.
    QTest::qWait(ZentraScreenFrame::retryInterval * 3);
}

TEST_F(ScreenFrameTest, UpdatingThePositionPutsThePlacedFrameOnItsScreen)
{
    frame.setScreenIndex(1);
    QScreen* second = QGuiApplication::screens().at(1);
    // Moves the window off its place so that the update has something to correct.
    frame.frame()->windowHandle()->setFramePosition(QPoint(10, 10));
    frame.setOpacity(0.2);
    frame.updateFramePosition();
    EXPECT_EQ(frame.frame()->windowHandle()->screen(), second);
    EXPECT_EQ(frame.frame()->windowHandle()->framePosition(), second->geometry().topLeft());
    // The update also makes the frame opaque, overriding the 0.2 set before it.
    EXPECT_DOUBLE_EQ(frame.frame()->windowOpacity(), 1.0);

    // With no screen outlined it changes nothing: the frame stays hidden where it is.
    frame.setScreenIndex(5);
    frame.setOpacity(0.2);
    frame.updateFramePosition();
    EXPECT_FALSE(frame.frame()->isVisible());
    // The opacity is the trace to look for: had the update gone ahead, it would no longer be 0.2.
    EXPECT_DOUBLE_EQ(frame.frame()->windowOpacity(), 0.2);
}
