// Runs the QML documents of this folder with the core types registered and a
// filled room model as the context property "roomModel".
#include "directory/room_model.h"
#include "libkelo.h"
#include "room_fixtures.h"

#include <QObject>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { libkelo::registerAllTypes(); }

    void qmlEngineAvailable(QQmlEngine* engine)
    {
        // D (sort 1) holds D1 and D2; T (sort 2) and M, a meeting, are at the top.
        model.updateRooms({ department("D", kTop, 1), roomInfo("D2", RoomInfo::StaticRoom, "D", "Second room", 2),
            roomInfo("D1", RoomInfo::StaticRoom, "D", "First room", 1),
            roomInfo("T", RoomInfo::StaticRoom, kTop, "Terrace", 2), roomInfo("M", RoomInfo::Meeting, kTop, "Meet") });
        engine->rootContext()->setContextProperty("roomModel", &model);
    }

private:
    RoomModel model;
};

QUICK_TEST_MAIN_WITH_SETUP(directory_qml, Setup)

#include "directory_qml_test.moc"
