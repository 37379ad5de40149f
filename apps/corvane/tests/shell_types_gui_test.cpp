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
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

using libkelo::qml::Kind;

namespace {

// What the accessibility bridge was given, as it would read it at once.
struct SentEvent {
    QAccessible::Event type;
    QObject* object;
    QString name;
    QAccessible::Role role;
    bool focusable;
    QObject* parentObject;
    QWindow* window;
};
std::vector<SentEvent> s_sent;

void recordEvent(QAccessibleEvent* event)
{
    QAccessibleInterface* iface = event->accessibleInterface();
    ASSERT_NE(iface, nullptr);
    QAccessibleInterface* parent = iface->parent();
    s_sent.push_back({ event->type(), event->object(), iface->text(QAccessible::Name), iface->role(),
        bool(iface->state().focusable), parent ? parent->object() : nullptr, iface->window() });
}

class Announcements : public ::testing::Test {
protected:
    void SetUp() override
    {
        s_sent.clear();
        QAccessible::setActive(true);
        m_previous = QAccessible::installUpdateHandler(recordEvent);
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(m_previous);
        QAccessible::setActive(false);
    }

    std::unique_ptr<QQuickWindow> shownWindow()
    {
        auto window = std::make_unique<QQuickWindow>();
        window->resize(200, 100);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }

    QAccessible::UpdateHandler m_previous = nullptr;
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

// The text becomes the name of a notification object of the window that never
// takes the focus; a name-change and then a show event for it go to the
// bridge (the show event is what a screen reader speaks).
TEST_F(Announcements, TheTextGoesOutAsTheNameOfAnObjectOfTheMainWindow)
{
    const auto window = shownWindow();
    AccessibilityManager manager;
    QSignalSpy announced(&manager, &AccessibilityManager::announced);
    manager.accessibilityAnnouncement("Recording started");
    // Not at once: on the next pass of the event loop.
    EXPECT_TRUE(s_sent.empty());
    EXPECT_EQ(announced.count(), 0);
    ASSERT_TRUE(announced.wait(2000));
    EXPECT_EQ(announced.at(0).at(0).toString(), "Recording started");
    ASSERT_EQ(s_sent.size(), 2u);
    EXPECT_EQ(s_sent[0].type, QAccessible::NameChanged);
    EXPECT_EQ(s_sent[1].type, QAccessible::ObjectShow);
    for (const SentEvent& sent : s_sent) {
        EXPECT_EQ(sent.object, s_sent[0].object);
        EXPECT_EQ(sent.name, "Recording started");
        EXPECT_EQ(sent.role, QAccessible::Notification);
        EXPECT_FALSE(sent.focusable);
        EXPECT_EQ(sent.window, window.get());
        EXPECT_EQ(sent.parentObject, window.get());
    }
    EXPECT_EQ(s_sent[0].object->parent(), window.get());

    // A second text reuses the object.
    manager.accessibilityAnnouncement("Recording stopped");
    ASSERT_TRUE(announced.wait(2000));
    ASSERT_EQ(s_sent.size(), 4u);
    EXPECT_EQ(s_sent.back().object, s_sent[0].object);
    EXPECT_EQ(s_sent.back().name, "Recording stopped");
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
    ASSERT_EQ(s_sent.size(), 6u);
    EXPECT_EQ(s_sent.back().name, "late");
}

TEST_F(Announcements, NoneAfterTheManagerIsGoneOrWithoutAWindow)
{
    {
        const auto window = shownWindow();
        auto manager = std::make_unique<AccessibilityManager>();
        manager->accessibilityAnnouncement("never", 10);
        manager.reset();
        QTest::qWait(60);
        EXPECT_TRUE(s_sent.empty());
    }
    // No window at all: nothing goes out, nothing is reported.
    AccessibilityManager manager;
    QSignalSpy announced(&manager, &AccessibilityManager::announced);
    manager.accessibilityAnnouncement("nobody");
    QTest::qWait(30);
    EXPECT_EQ(announced.count(), 0);
    EXPECT_TRUE(s_sent.empty());
}
