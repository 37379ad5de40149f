// The shell objects QML reads: their registration and the screen reader's
// announcements through the accessibility tree of the main window.
#include "app_state/app_state.h"
#include "core/qml_registration.h"
#include "shell_types/accessibility_manager.h"
#include "shell_types/shell_types.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGuiApplication>
#include <QMetaType>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using libkelo::qml::Kind;

namespace {

// The announcer of |window| as the accessibility tree sees it.
struct Announcer {
    QObject* object = nullptr;
    QString name;
    QAccessible::Role role {};
    bool focusable = true;
    QObject* parentObject = nullptr;
    QWindow* window = nullptr;
};

Announcer announcerOf(QWindow* window)
{
    Announcer seen;
    seen.object = window->findChild<QObject*>("accessibilityAnnouncer", Qt::FindDirectChildrenOnly);
    if (!seen.object)
        return seen;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(seen.object);
    if (!iface)
        return seen;
    seen.name = iface->text(QAccessible::Name);
    seen.role = iface->role();
    seen.focusable = iface->state().focusable;
    seen.parentObject = iface->parent() ? iface->parent()->object() : nullptr;
    seen.window = iface->window();
    return seen;
}

// The offscreen platform has no accessibility bridge, so the events
// themselves reach no one here (Qt drops them); the tree they describe is
// checked instead.
class Announcements : public ::testing::Test {
protected:
    std::unique_ptr<QQuickWindow> shownWindow()
    {
        auto window = std::make_unique<QQuickWindow>();
        window->resize(200, 100);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
};

} // namespace

TEST(ShellTypes, RegisteredUncreatableWithTheEnumerationNames)
{
    const qsizetype before = libkelo::qml::registrations().size();
    registerShellTypes();
    const auto all = libkelo::qml::registrations();
    const QList<libkelo::qml::Registration> made = all.mid(before);
    const struct {
        const char* name;
        Kind kind;
    } expected[] = {
        { "AppInfo", Kind::Uncreatable },
        { "AppState", Kind::Uncreatable },
        { "AccessibilityManager", Kind::Uncreatable },
        { "ScreenOrientationManager", Kind::Uncreatable },
        { "State", Kind::Alias },
        { "ViewState", Kind::Alias },
    };
    ASSERT_EQ(made.size(), qsizetype(std::size(expected)));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(made.at(qsizetype(i)).uri, "ruzazu");
        EXPECT_EQ(made.at(qsizetype(i)).name, expected[i].name);
        EXPECT_EQ(made.at(qsizetype(i)).kind, expected[i].kind) << expected[i].name;
    }
    // Both names are the enumerations' own meta types.
    EXPECT_EQ(QMetaType::fromName("State"), QMetaType::fromType<AppState::State>());
    EXPECT_EQ(QMetaType::fromName("ViewState"), QMetaType::fromType<AppState::ViewState>());

    registerShellTypes();
    EXPECT_EQ(libkelo::qml::registrations().size(), all.size());
}

// The text becomes the name of a notification object of the window that
// never takes the focus (a name-change and then a show event for it go to the
// bridge: the show event is what a screen reader speaks).
TEST_F(Announcements, TheTextGoesOutAsTheNameOfANotificationOfTheMainWindow)
{
    const auto window = shownWindow();
    AccessibilityManager manager;
    QSignalSpy announced(&manager, &AccessibilityManager::announced);
    manager.accessibilityAnnouncement("Recording started");
    // Not at once: on the next pass of the event loop.
    EXPECT_EQ(announcerOf(window.get()).object, nullptr);
    EXPECT_EQ(announced.count(), 0);
    ASSERT_TRUE(announced.wait(2000));
    EXPECT_EQ(announced.at(0).at(0).toString(), "Recording started");
    const Announcer seen = announcerOf(window.get());
    ASSERT_NE(seen.object, nullptr);
    EXPECT_EQ(seen.name, "Recording started");
    EXPECT_EQ(seen.role, QAccessible::Notification);
    EXPECT_FALSE(seen.focusable);
    EXPECT_EQ(seen.window, window.get());
    // An empty item of the window's content, where a walk of the accessibility
    // tree finds it (the end-to-end test walks it on the desktop's bus; here
    // no accessibility bridge makes the content's interfaces).
    auto* item = qobject_cast<QQuickItem*>(seen.object);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->parentItem(), window->contentItem());
    EXPECT_EQ(item->parent(), window.get());
    EXPECT_TRUE(item->size().isEmpty());

    // A second text reuses the object.
    manager.accessibilityAnnouncement("Recording stopped");
    ASSERT_TRUE(announced.wait(2000));
    EXPECT_EQ(announcerOf(window.get()).object, seen.object);
    EXPECT_EQ(announcerOf(window.get()).name, "Recording stopped");
}

// Texts go out in the order their delays end, not in the order of the calls.
TEST_F(Announcements, GoOutInTheOrderOfTheirDelays)
{
    const auto window = shownWindow();
    AccessibilityManager manager;
    QSignalSpy announced(&manager, &AccessibilityManager::announced);
    manager.accessibilityAnnouncement("late", 120);
    manager.accessibilityAnnouncement("early", 20);
    manager.accessibilityAnnouncement("at once");
    QTRY_COMPARE_WITH_TIMEOUT(announced.count(), 3, 3000);
    EXPECT_EQ(announced.at(0).at(0).toString(), "at once");
    EXPECT_EQ(announced.at(1).at(0).toString(), "early");
    EXPECT_EQ(announced.at(2).at(0).toString(), "late");
    EXPECT_EQ(announcerOf(window.get()).name, "late");
}

TEST_F(Announcements, NoneAfterTheManagerIsGoneOrWithoutAWindow)
{
    {
        const auto window = shownWindow();
        auto manager = std::make_unique<AccessibilityManager>();
        manager->accessibilityAnnouncement("never", 10);
        manager.reset();
        QTest::qWait(60);
        EXPECT_EQ(announcerOf(window.get()).object, nullptr);
    }
    // No window at all: nothing goes out, nothing is reported.
    AccessibilityManager manager;
    QSignalSpy announced(&manager, &AccessibilityManager::announced);
    manager.accessibilityAnnouncement("nobody");
    QTest::qWait(30);
    EXPECT_EQ(announced.count(), 0);
}
