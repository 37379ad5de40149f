// The application's small operations for QML: the attendance list of the
// current room, the log folder, synthetic keys, the shared tooltip.
#include "backend/room_helpers.h"
#include "backend/subroom.h"
#include "directory/company.h"
#include "directory/room.h"
#include "log_capture.h"
#include "room/participant_lists.h"
#include "room/subroom_model.h"
#include "room/user_model.h"
#include "utilities/app_utilities.h"
#include "utils.h"

#include <QAbstractEventDispatcher>
#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Sits in the subroomId of people who are in no named subroom. A subroom with this id resolves to
// the room's own name, so it stands for the whole room.
const QString kLobby = "00000000-0000-0000-0000-000000000000";

RoomInfo mainHall()
{
    RoomInfo info;
    info.id = "room-1";
    info.name = "Main hall";
    return info;
}

CompanyInfo acme()
{
    CompanyInfo info;
    info.id = "c-1";
    info.displayName = "ACME";
    return info;
}

// Builds a company, a room and the two participant models afresh for each test. The clipboard and
// the log capture belong to the process instead, so SetUp has to reset them.
class AttendanceList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The assertions compare literal English text such as "Number of attendees: ", so a
        // failure here ends the test early.
        ASSERT_TRUE(lists::useEnglishCatalogue());
        LogCapture::instance().clear();
        // Only s1 is added by hand, yet the tests also look up kLobby, so they count on the static
        // entries being set up first.
        subrooms.initializeStaticSubrooms();
        subrooms.subroomUpdate({ "s1", "Kitchen", 1 });
        // A marker value: finding it again after a refused copy proves that the clipboard was left
        // alone.
        QGuiApplication::clipboard()->setText("before");
    }
    // Runs while the models still exist, because the fixture's members are destroyed only after
    // TearDown.
    void TearDown() override { lists::flushDeletes(); }

    void add(const QString& id, const QString& name, const QString& subroom)
    {
        UserInfo info = lists::person(id, name);
        info.subroomId = subroom;
        users.userUpdate(info, {});
    }

    Company company { acme(), nullptr };
    Room room { mainHall() };
    SubroomModel subrooms;
    UserModel users;
};

// The operations' own records and deliveries, for one window.
class KeyRecorder : public QWindow {
public:
    // Holds copies of the values, since Qt deletes a posted event after delivery and a kept
    // pointer would dangle.
    struct Key {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
        int count;
    };
    std::vector<Key> keys;

protected:
    // Key events are recorded and end here. Everything else must still reach QWindow, which the
    // window needs to be shown and activated normally.
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
            const auto* k = static_cast<QKeyEvent*>(e);
            keys.push_back({ k->type(), k->key(), k->modifiers(), k->text(), k->isAutoRepeat(), k->count() });
            return true;
        }
        return QWindow::event(e);
    }
};

// Counts the writes of one dynamic property of |object|.
class PropertyWrites : public QObject {
public:
    // Qt sends the change event both when a dynamic property is set and when an invalid QVariant
    // removes it, so a clear counts as a write too. Only changes after construction are seen.
    PropertyWrites(QObject* object, const char* name)
        : m_name(name)
    {
        object->installEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange
            && static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == m_name)
            ++count;
        // False lets the event travel on to the watched object, so counting doesn't alter its
        // behaviour.
        return false;
    }

private:
    QByteArray m_name;
};

// QDesktopServices calls its handler by method name through the meta-object, hence Q_OBJECT and a
// slot whose name must match the "open" passed to setUrlHandler.
class UrlRecorder : public QObject {
    Q_OBJECT

public slots:
    void open(const QUrl& url) { urls.append(url); }

public:
    QList<QUrl> urls;
};

} // namespace

TEST_F(AttendanceList, OutsideARoomIsAnErrorWithoutFieldsAndNothingCopied)
{
    // The company and both models are given, and a null subroom is accepted elsewhere, so the null
    // room alone makes this call fail.
    EXPECT_FALSE(apputils::copyAttendanceListToClipboard(&company, nullptr, nullptr, &subrooms, &users));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    const auto errors
        = LogCapture::instance().withMessage("attempting to copy attendance list without being in a room.");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().level, flog::ERRO);
    EXPECT_TRUE(errors.front().fields.size() <= 1) << "only the record's own func field";
    EXPECT_TRUE(errors.front().field("obj").empty());
}

// A null subroom and the lobby must give the same report, with Bea listed although she is in s1.
// Only a named subroom narrows the list to its own people.
TEST_F(AttendanceList, TheLobbyIsTheWholeRoomAndASubroomItsOwn)
{
    add("u-amy", "Amy", kLobby);
    add("u-bea", "Bea", "s1");
    ASSERT_TRUE(apputils::copyAttendanceListToClipboard(&company, &room, nullptr, &subrooms, &users));
    const QString whole = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(whole.contains("Company: ACME\n")) << whole.toStdString();
    EXPECT_TRUE(whole.contains("\tAmy\t")) << whole.toStdString();
    EXPECT_TRUE(whole.contains("\tBea\t")) << whole.toStdString();

    ASSERT_TRUE(
        apputils::copyAttendanceListToClipboard(&company, &room, subrooms.subroom(kLobby), &subrooms, &users));
    // The same text, the time of the report aside (the minute may turn between the two).
    // The two reports may be made in different seconds.
    const auto withoutTime = [](const QString& text) {
        QStringList lines = text.split('\n');
        // Drops just the line with this prefix, so a difference in any other line still fails the
        // comparison.
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("Time of report: ")); });
        return lines.join('\n');
    };
    EXPECT_EQ(withoutTime(QGuiApplication::clipboard()->text()), withoutTime(whole));

    ASSERT_TRUE(apputils::copyAttendanceListToClipboard(nullptr, &room, subrooms.subroom("s1"), &subrooms, &users));
    const QString kitchen = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(kitchen.contains("Group: Kitchen\n")) << kitchen.toStdString();
    EXPECT_TRUE(kitchen.contains("Bea\t"));
    EXPECT_FALSE(kitchen.contains("Amy"));
    EXPECT_FALSE(kitchen.contains("Company:")) << "no company, no company line";
}

// 5000 participants: one report, built without a turn of the event loop.
TEST_F(AttendanceList, AFullRoomIsOneReportWithoutEventLoopTurns)
{
    // Odd numbers go to the lobby and even ones to s1, 2500 each, so the total of 5000 also shows
    // that both groups are counted. Names are padded to four digits: 7 becomes "Person 0007".
    for (int i = 0; i < 5000; ++i)
        add(QString("u-%1").arg(i), QString("Person %1").arg(i, 4, 10, QChar('0')), i % 2 ? kLobby : "s1");
    int turns = 0;
    const auto connection = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&turns] { ++turns; });
    ASSERT_TRUE(apputils::copyAttendanceListToClipboard(&company, &room, nullptr, &subrooms, &users));
    // The lambda refers to the local counter and has no context object, so it must be disconnected
    // before the test returns.
    QObject::disconnect(connection);
    EXPECT_EQ(turns, 0);
    const QString report = QGuiApplication::clipboard()->text();
    EXPECT_TRUE(report.contains("Number of attendees: 5000\n"));
    // Counts the rows themselves, so a correct total in the header can't hide missing people.
    EXPECT_EQ(report.count("\tParticipant"), 5000);
}

TEST_F(AttendanceList, SubroomNamesAndANullSubroom)
{
    // Here null gives an empty name, not the room's, unlike the copy operation, where null means
    // the whole room.
    EXPECT_EQ(apputils::resolveSubroomName(nullptr, "Main hall"), "");
    EXPECT_EQ(apputils::resolveSubroomName(subrooms.subroom(kLobby), "Main hall"), "Main hall");
    EXPECT_EQ(apputils::resolveSubroomName(subrooms.subroom("s1"), "Main hall"), "Kitchen");
}

// file:///…/logs with three slashes, through the desktop's handler of file URLs.
TEST(AppUtilities, TheLogFolderOpensAsAFileUrl)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler("file", &recorder, "open");
    apputils::openLogFolder();
    // Done before the first ASSERT, whose early return would otherwise leave later tests with a
    // handler pointing to a destroyed recorder.
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(recorder.urls.size(), 1);
    const QUrl url = recorder.urls.front();
    EXPECT_TRUE(url.toString().startsWith("file:///")) << url.toString().toStdString();
    EXPECT_FALSE(url.toString().startsWith("file:////")) << url.toString().toStdString();
    EXPECT_EQ(url.toLocalFile(), utils::dataPath("logs"));
    EXPECT_TRUE(url.toString().endsWith("/logs"));
}

TEST(AppUtilities, SimulatedKeysGoToTheFocusWindowOnlyAndLater)
{
    // Without a focus window nothing is posted anywhere.
    ASSERT_EQ(QGuiApplication::focusWindow(), nullptr);
    // Never shown, so it can't take the focus; it would record a key sent to it regardless.
    KeyRecorder unfocused;
    apputils::simulateKeyEvent(Qt::Key_A);
    QCoreApplication::processEvents();
    EXPECT_TRUE(unfocused.keys.empty());

    KeyRecorder window;
    window.resize(100, 100);
    window.show();
    window.requestActivate();
    // Activation is asynchronous, and without a focus window the keys below would go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_EQ(QGuiApplication::focusWindow(), &window);

    // Codes pass through unchanged: zero, the largest int and a negative number arrive as given.
    // Space arrives with empty text although it has a printable character.
    const int keys[] = { Qt::Key_Space, 0, 0x7fffffff, -5 };
    for (const int key : keys) {
        SCOPED_TRACE(key);
        window.keys.clear();
        apputils::simulateKeyEvent(key);
        // Posted, not sent: nothing arrives before the call returns.
        EXPECT_TRUE(window.keys.empty());
        QCoreApplication::processEvents();
        // One call yields both press and release. ASSERT guards the indexing below.
        ASSERT_EQ(window.keys.size(), 2u);
        EXPECT_EQ(window.keys[0].type, QEvent::KeyPress);
        EXPECT_EQ(window.keys[1].type, QEvent::KeyRelease);
        for (const auto& k : window.keys) {
            EXPECT_EQ(k.key, key);
            EXPECT_EQ(k.modifiers, Qt::NoModifier);
            EXPECT_TRUE(k.text.isEmpty());
            EXPECT_FALSE(k.autoRepeat);
            EXPECT_EQ(k.count, 1);
        }
    }

    window.keys.clear();
    // The back button takes the same posted route and arrives as an Escape press and release.
    apputils::onDeviceBackButton();
    QCoreApplication::processEvents();
    ASSERT_EQ(window.keys.size(), 2u);
    EXPECT_EQ(window.keys[0].key, Qt::Key_Escape);
    EXPECT_EQ(window.keys[1].key, Qt::Key_Escape);
}

TEST(AppUtilities, TheSharedTooltipIsClearedWhenItGoes)
{
    QQmlEngine engine;
    // The dynamic property in which Qt Quick Controls looks for the engine's shared tooltip, so
    // the spelling must match exactly.
    const char* property = "_q_QQuickToolTip";
    PropertyWrites writes(&engine, property);
    auto first = std::make_unique<QObject>();
    apputils::registerTooltipInstance(&engine, first.get());
    EXPECT_EQ(engine.property(property).value<QObject*>(), first.get());
    first.reset();
    // Invalid means that the property was removed, not merely set to a null pointer.
    EXPECT_FALSE(engine.property(property).isValid());
    EXPECT_EQ(writes.count, 2) << "set, then cleared once";

    // A tooltip replaced by another: the first one's end leaves the second.
    auto second = std::make_unique<QObject>();
    auto third = std::make_unique<QObject>();
    apputils::registerTooltipInstance(&engine, second.get());
    apputils::registerTooltipInstance(&engine, third.get());
    // The end of a tooltip may clear the property only while it still holds that tooltip;
    // otherwise this reset would wipe out the third.
    second.reset();
    EXPECT_EQ(engine.property(property).value<QObject*>(), third.get());

    // Null clears.
    apputils::registerTooltipInstance(&engine, nullptr);
    EXPECT_FALSE(engine.property(property).isValid());
    // The property is already gone, and the late end of a formerly registered tooltip must not
    // bring it back.
    third.reset();
    EXPECT_FALSE(engine.property(property).isValid());
}

// Qt Quick Controls show every attached tooltip of the engine's documents in
// the registered one.
TEST(AppUtilities, AttachedTooltipsUseTheRegisteredOne)
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The outer item exposes the inner item's attached tooltip as "used", so C++ can read which
    // object the controls really chose.
    component.setData("import QtQuick\nimport QtQuick.Controls\n"
                      "Item { property var used: item.ToolTip.toolTip\n"
                      "  Item { id: item; ToolTip.text: \"hint\" } }",
        QUrl("qrc:/tooltip.qml"));
    // The tooltip is registered before the first attached tooltip asks for it.
    QQmlComponent shared(&engine);
    shared.setData("import QtQuick.Controls\nToolTip {}", QUrl("qrc:/shared.qml"));
    // Declared after the engine, and root after this, so destruction runs root, tooltip, engine,
    // and no QML object outlives its engine.
    std::unique_ptr<QObject> tip(shared.create());
    ASSERT_TRUE(tip) << shared.errorString().toStdString();
    apputils::registerTooltipInstance(&engine, tip.get());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    EXPECT_EQ(root->property("used").value<QObject*>(), tip.get());
}

#include "app_utilities_gui_test.moc"
