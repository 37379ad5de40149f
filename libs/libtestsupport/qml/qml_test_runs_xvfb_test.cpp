// The windows a Qt Quick Test document leaves shown are hidden when its tests
// end, before the runner destroys its view.
#include "qml_test_runs.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

TEST(QmlTestRuns, TheShownQuickWindowsAreHiddenWhenTheTestsQuit)
{
    QQmlEngine engine;
    testsupport::hideWindowsWhenTheTestsQuit(engine);
    QSignalSpy quit(&engine, &QQmlEngine::quit);
    QQuickWindow shown;
    shown.resize(64, 64);
    shown.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QWindow plain;
    plain.resize(64, 64);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));

    engine.evaluate(QStringLiteral("Qt.quit()"));

    EXPECT_EQ(quit.count(), 1);
    EXPECT_FALSE(shown.isVisible());
    // Only Qt Quick windows have a render thread to leave.
    EXPECT_TRUE(plain.isVisible());
}
