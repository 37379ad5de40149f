// Creating the home view's room list with 1000 rooms against 50 rooms, in
// one run: per iteration the list is created in a shown window and timed
// until its first frame after the rows it makes have finished incubating.
// With 1000 rooms the lazy row loading is on, so rows beyond the visible
// part are not made; the 50 rooms are made in full, as without it.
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

// The window with the main window's members the list reads ("app"), and an
// empty place for the list.
constexpr char kWindowDocument[] = R"(import QtQuick
import Zentra
import Corvane.Settings
Window {
    id: app
    property bool lazyRows: false
    readonly property bool denseLayout: false
    property var dialogRoomContext: null
    property var dialogMeetingContext: null
    property bool selfUserIsInWaitingRoom: false
    readonly property alias settings: settingsObject
    readonly property alias screenBreakpointHelper: breakpoints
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
    Item { id: placeItem; anchors.fill: parent }
}
)";

constexpr char kListDocument[] = R"(import QtQuick
import Corvane.Components
HomeViewRoomList { anchors.fill: parent; show: true }
)";

struct Fixture {
    QQmlEngine engine;
    std::unique_ptr<QObject> window;
    QQmlComponent list { &engine };
    TestApp* app = nullptr;
};

Fixture* fixture = nullptr;

void setRooms(int count)
{
    QList<RoomInfo> rooms;
    for (int i = 0; i < count; ++i) {
        RoomInfo info;
        info.id = QStringLiteral("room-%1").arg(i);
        info.name = QStringLiteral("Room %1").arg(i);
        info.parentId = QStringLiteral("00000000-0000-0000-0000-000000000000");
        info.type = RoomInfo::StaticRoom;
        info.joinable = true;
        info.sortIndex = i;
        rooms.append(info);
    }
    RoomModel* model = fixture->app->platformManager()->roomModel();
    model->clear();
    model->updateRooms(rooms);
}

bool settle(QQuickWindow* window) { return qmlbench::settle(fixture->engine, window); }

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
    if (!shared.window || shared.list.isError()) {
        qCritical("%s%s", qPrintable(windowComponent.errorString()), qPrintable(shared.list.errorString()));
        return 1;
    }

    benchmark::RegisterBenchmark("HomeListCreate", CreateList)->Arg(1000)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
    std::vector<benchratio::Pair> pairs {
        { "home list, 1000 rooms (lazy rows) / 50 rooms (target <= 2)", "HomeListCreate/1000/real_time", "HomeListCreate/50/real_time" },
    };
    const int result = benchratio::run(argc, argv, std::move(pairs), 10);
    shared.window.reset();
    return result;
}
