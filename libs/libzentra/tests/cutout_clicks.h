// The clicks of the cut-out window's tests: a window at (50, 50), 400 x 300,
// with a 150 x 150 hole at (100, 50) of it, over a backdrop; clicks inside the
// hole reach the backdrop, clicks elsewhere the window, and with the cut-out
// off the window takes them all. Included after every Qt header (X11 last).
#pragma once

#include "zentra_cutout_window.h"

#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "x11_test_input.h"

// |settled(inHole)| tells when a click at the pointer's new place may go: the
// poll has seen it, and whatever the window system must do after has been done.
inline void expectClicksThroughTheHole(ZentraCutoutWindow& cutout, Backdrop& backdrop,
    const std::function<bool(bool inHole)>& settled, const std::function<void()>& onceCut = {})
{
    PressCounter cutoutPresses;
    cutout.installEventFilter(&cutoutPresses);
    cutout.setGeometry(QRect(50, 50, 400, 300));
    cutout.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&cutout));
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutout.geometry() == QRect(50, 50, 400, 300); }, 5000));
    cutout.setInputCutout(QRect(100, 50, 150, 150)); // global 150..299, 100..249
    cutout.setInputCutoutEnabled(true);
    if (onceCut)
        onceCut();
    // A user's pointer rests a moment before a click.
    const auto clickAfterPoll = [&](QPoint p, bool inHole) {
        pointerTo(p);
        ASSERT_TRUE(QTest::qWaitFor([&] { return cutout.transparentToInput() == inHole; }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled(inHole); }, 5000));
        clickAt(p);
    };

    clickAfterPoll(QPoint(70, 70), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutoutPresses.presses == 1; }, 5000));
    EXPECT_EQ(backdrop.presses, 0);

    clickAfterPoll(QPoint(200, 150), true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return backdrop.presses == 1; }, 5000));
    EXPECT_EQ(cutoutPresses.presses, 1);

    clickAfterPoll(QPoint(420, 320), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutoutPresses.presses == 2; }, 5000));
    EXPECT_EQ(backdrop.presses, 1);

    // Without the cut-out the window catches every click, in the old hole too.
    cutout.setInputCutoutEnabled(false);
    clickAfterPoll(QPoint(200, 150), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutoutPresses.presses == 3; }, 5000));
    EXPECT_EQ(backdrop.presses, 1);
    cutout.removeEventFilter(&cutoutPresses);
}
