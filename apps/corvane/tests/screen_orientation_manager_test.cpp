// The recorded orientations: a change emits once, writes of the current value
// and an unlock without a lock emit nothing.
#include "shell_types/screen_orientation_manager.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(ScreenOrientationManager, EmitsOnlyOnChange)
{
    ScreenOrientationManager manager;
    QSignalSpy changed(&manager, &ScreenOrientationManager::allowedOrientationsChanged);
    EXPECT_EQ(manager.allowedOrientations(), Qt::ScreenOrientations());

    manager.unlockOrientations();
    manager.lockOrientations({});
    EXPECT_EQ(changed.count(), 0);

    const Qt::ScreenOrientations landscape = Qt::LandscapeOrientation | Qt::InvertedLandscapeOrientation;
    manager.lockOrientations(landscape);
    manager.lockOrientations(landscape);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(manager.allowedOrientations(), landscape);

    // The property's write is the lock.
    EXPECT_TRUE(manager.setProperty("allowedOrientations", QVariant::fromValue(landscape)));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(manager.setProperty("allowedOrientations", QVariant::fromValue(Qt::ScreenOrientations(Qt::PortraitOrientation))));
    EXPECT_EQ(changed.count(), 2);

    manager.unlockOrientations();
    manager.unlockOrientations();
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(manager.allowedOrientations(), Qt::ScreenOrientations());
}
