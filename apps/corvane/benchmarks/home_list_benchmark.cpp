// Creating the home view's room list with 1000 rooms against 50 rooms, in
// one run: per iteration the list is created in a shown window and timed
// until its first frame after the rows it makes have finished incubating.
// With 1000 rooms the lazy row loading is on, so rows beyond the visible
// part are not made; the 50 rooms are made in full, as without it.
//
// A room renamed to 10,000 hostile characters (markup, entities, control and
// bidirectional characters) on the shown list of 20 rooms, against the same
// list renamed to a short name: per iteration the first room's name changes
// and the time runs until the next frame is drawn. Beside it, a bare Qt Quick
// Text of the row's width and elision given the same two names shows what the
// text engine itself costs for such a name.
#include "backend/room_helpers.h"
#include "benchmark_ratios.h"
#include "qml_benchmark_setup.h"
#include "test_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

void qml_register_types_CorvaneTest();

namespace {

// The window with the main window's members the list reads ("app"): the one
// room-tree model the rooms' tree shows (the list's layout by default), and an
// empty place for the list.
constexpr char kWindowDocument[] = R"(import QtQuick
import Zentra
import Corvane.Settings
import ruzazu
Window {
    id: app
    property bool lazyRows: false
    readonly property bool denseLayout: false
    property var dialogRoomContext: null
    property var dialogMeetingContext: null
    property bool selfUserIsInWaitingRoom: false
    readonly property alias settings: settingsObject
    readonly property alias screenBreakpointHelper: breakpoints
    readonly property alias flatPlatformRoomStructureModel: treeModel
    readonly property QtObject uiFeatureAccessManager: QtObject {
        property bool featureRoomListTreeViewAvailable: true
        property bool optimizePlatformListItemLoading: app.lazyRows
    }
    readonly property alias place: placeItem
    function getSubroomName(subroom, room) { return subroom ? subroom.name : ""; }
    width: 1088
    height: 870
    visible: true
    DynSettingsApp { id: settingsObject }
    ScreenBreakpointHelper { id: breakpoints }
    FlatPlatformRoomStructureModel { id: treeModel; sourceModel: App.platformManager.roomModel }
    Item { id: placeItem; anchors.fill: parent }
}
)";

constexpr char kListDocument[] = R"(import QtQuick
import Corvane.Components
HomeViewRoomList { anchors.fill: parent; show: true }
)";

// The text engine alone: one plain line of a room row's width, elided.
constexpr char kTextDocument[] = R"(import QtQuick
Text { width: 700; elide: Text.ElideRight; textFormat: Text.PlainText; font.pixelSize: 14 }
)";

struct Fixture {
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQmlComponent list { &engine };
    QQmlComponent text { &engine };
    TestApp* app = nullptr;
};

Fixture* fixture = nullptr;

RoomInfo roomInfo(int index, const QString& name)
{
    RoomInfo info;
    info.id = QStringLiteral("room-%1").arg(index);
    info.name = name;
    info.parentId = QStringLiteral("00000000-0000-0000-0000-000000000000");
    info.type = RoomInfo::StaticRoom;
    info.joinable = true;
    info.sortIndex = index;
    return info;
}

void setRooms(int count)
{
    QList<RoomInfo> rooms;
    for (int i = 0; i < count; ++i)
        rooms.append(roomInfo(i, QStringLiteral("Room %1").arg(i)));
    RoomModel* model = fixture->app->platformManager()->roomModel();
    model->clear();
    model->updateRooms(rooms);
}

// Two names of |length| characters that differ in their first one: markup,
// entities, a lone "<", C0 and C1 controls, ESC and bidirectional overrides
// and isolates over and over for the long name, a plain room name for a short one.
QString roomName(int length, int variant)
{
    const QString first = variant == 0 ? QStringLiteral("A") : QStringLiteral("B");
    if (length < 40)
        return (first + QStringLiteral(" review room")).left(length);
    const QString piece = QString::fromUtf8("<b>Acme</b> &amp; <img src=\"http://127.0.0.1:9/x.png\"> < \u202Eevil\u202C "
                                            "\u2066iso\u2069 \x07\x1b[31m\xc2\x85 ");
    QString name = first;
    while (name.size() < length)
        name += piece;
    name.truncate(length);
    return name;
}

bool settle(QQuickWindow* window) { return qmlbench::settle(fixture->engine, window); }

// Events until the window has drawn one more frame (five seconds at most).
bool nextFrame(QQuickWindow* window)
{
    QElapsedTimer timer;
    timer.start();
    bool swapped = false;
    const auto connection = QObject::connect(window, &QQuickWindow::frameSwapped, [&] { swapped = true; });
    while (!swapped && timer.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
    return swapped;
}

// The shown list of 20 rooms; the first room renamed by turns to two names of
// the given length, each until its frame is drawn.
void RenameRoom(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    auto* window = qobject_cast<QQuickWindow*>(fixture->window.get());
    setRooms(20);
    window->setProperty("lazyRows", false);
    std::unique_ptr<QObject> list(fixture->list.beginCreate(qmlContext(fixture->window.get())));
    if (auto* item = qobject_cast<QQuickItem*>(list.get()))
        item->setParentItem(window->property("place").value<QQuickItem*>());
    fixture->list.completeCreate();
    if (!list || !settle(window)) {
        state.SkipWithError("the list did not settle");
        return;
    }
    RoomModel* model = fixture->app->platformManager()->roomModel();
    const QList<RoomInfo> names[] = { { roomInfo(0, roomName(length, 0)) }, { roomInfo(0, roomName(length, 1)) } };
    int turn = 0;
    for (auto _ : state) {
        model->updateRooms(names[turn]);
        turn = 1 - turn;
        if (!nextFrame(window)) {
            state.SkipWithError("no frame after the rename");
            return;
        }
    }
    list.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The reference: a bare Text given the same two names by turns.
void RenameText(benchmark::State& state)
{
    const int length = static_cast<int>(state.range(0));
    auto* window = qobject_cast<QQuickWindow*>(fixture->window.get());
    std::unique_ptr<QObject> text(fixture->text.create(qmlContext(fixture->window.get())));
    auto* item = qobject_cast<QQuickItem*>(text.get());
    if (!item) {
        state.SkipWithError("no text item");
        return;
    }
    item->setParentItem(window->property("place").value<QQuickItem*>());
    const QString names[] = { roomName(length, 0), roomName(length, 1) };
    nextFrame(window);
    int turn = 0;
    for (auto _ : state) {
        item->setProperty("text", names[turn]);
        turn = 1 - turn;
        if (!nextFrame(window)) {
            state.SkipWithError("no frame after the change");
            return;
        }
    }
    text.reset();
    QCoreApplication::processEvents();
}

void CreateList(benchmark::State& state)
{
    const int rooms = static_cast<int>(state.range(0));
    auto* window = qobject_cast<QQuickWindow*>(fixture->window.get());
    for (auto _ : state) {
        state.PauseTiming();
        setRooms(rooms);
        window->setProperty("lazyRows", rooms > 50);
        QCoreApplication::processEvents();
        auto* place = window->property("place").value<QQuickItem*>();
        state.ResumeTiming();
        std::unique_ptr<QObject> list(fixture->list.beginCreate(qmlContext(fixture->window.get())));
        if (auto* item = qobject_cast<QQuickItem*>(list.get()))
            item->setParentItem(place);
        fixture->list.completeCreate();
        if (!list || !settle(window)) {
            state.SkipWithError("the list did not settle");
            return;
        }
        state.PauseTiming();
        list.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    qmlbench::useOwnHomeOffscreen(home);
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    qmlbench::registerTypes();
    TestApp app { QString() };
    TestApp::registerSingleton(&app);
    app.platformManager()->setProperty("initialFetchCompleted", true);

    Fixture shared;
    fixture = &shared;
    shared.app = &app;
    shared.engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQmlComponent windowComponent(&shared.engine);
    windowComponent.setData(kWindowDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Window.qml")));
    shared.window.reset(windowComponent.create());
    shared.list.setData(kListDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/List.qml")));
    shared.text.setData(kTextDocument, QUrl::fromLocalFile(QStringLiteral("/nonexistent/Text.qml")));
    if (!shared.window || shared.list.isError() || shared.text.isError()) {
        qCritical("%s%s%s", qPrintable(windowComponent.errorString()), qPrintable(shared.list.errorString()),
                  qPrintable(shared.text.errorString()));
        return 1;
    }

    benchmark::RegisterBenchmark("HomeListCreate", CreateList)->Arg(1000)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("RoomRenamedFrame", RenameRoom)->Arg(10000)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();
    benchmark::RegisterBenchmark("PlainTextFrame", RenameText)->Arg(10000)->Arg(12)->Unit(benchmark::kMillisecond)->UseRealTime();
    std::vector<benchratio::Pair> pairs {
        { "home list, 1000 rooms (lazy rows) / 50 rooms (target <= 2)", "HomeListCreate/1000/real_time", "HomeListCreate/50/real_time" },
        { "room list frame, room renamed to 10,000 hostile characters / to 12 (target: within the text engine's own ratio)",
          "RoomRenamedFrame/10000/real_time", "RoomRenamedFrame/12/real_time" },
        { "bare Text frame (the text engine alone), 10,000 characters / 12", "PlainTextFrame/10000/real_time",
          "PlainTextFrame/12/real_time" },
        { "room list frame with the 10,000-character name / bare Text frame with it", "RoomRenamedFrame/10000/real_time",
          "PlainTextFrame/10000/real_time" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 10);
    shared.window.reset();
    return result;
}
