#include "utilities/app_utilities.h"

#include "backend/subroom.h"
#include "directory/company.h"
#include "flog.h"
#include "room/attendance_report.h"
#include "utils.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQmlEngine>
#include <QUrl>
#include <QVariant>
#include <QWindow>

namespace apputils {

namespace {

    // Qt Quick Controls look for the shared tooltip under this property of the engine.
    constexpr const char* kTooltipProperty = "_q_QQuickToolTip";

} // namespace

bool copyAttendanceListToClipboard(const Company* company, const Room* room, const Subroom* subroom,
    SubroomModel* subroomModel, UserModel* userModel)
{
    if (!room) {
        FLOG_ERROR << "attempting to copy attendance list without being in a room.";
        return false;
    }
    // Without a GUI application there is no clipboard to write to.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        FLOG_WARNING << "no clipboard for the attendance list" << flog::makeField("obj", "App()");
        return false;
    }
    return ::copyAttendanceListToClipboard(
        company ? company->displayName() : QString(), room, subroom, subroomModel, userModel);
}

void openLogFolder()
{
    // fromLocalFile gives "file:///home/…"; "file:///" in front of an absolute
    // path would give a path that begins with two slashes.
    QDesktopServices::openUrl(QUrl::fromLocalFile(utils::dataPath(QStringLiteral("logs"))));
}

void simulateKeyEvent(int key)
{
    QWindow* window = QGuiApplication::focusWindow();
    if (!window)
        return;
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(), false, 1));
    QCoreApplication::postEvent(window, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(), false, 1));
}

void onDeviceBackButton() { simulateKeyEvent(Qt::Key_Escape); }

void registerTooltipInstance(QQmlEngine* engine, QObject* tooltip)
{
    if (!engine)
        return;
    FLOG_DEBUG << "registering tooltip instance" << flog::makeField("obj", "App()")
               << flog::makeField("instance", tooltip);
    engine->setProperty(kTooltipProperty, tooltip ? QVariant::fromValue(tooltip) : QVariant());
    if (!tooltip)
        return;
    QObject::connect(tooltip, &QObject::destroyed, engine, [engine, tooltip] {
        // Only the pointer is compared: the object is already gone.
        if (engine->property(kTooltipProperty).value<QObject*>() == tooltip)
            engine->setProperty(kTooltipProperty, QVariant());
    });
}

QString resolveSubroomName(const Subroom* subroom, const QString& roomName)
{
    return subroom ? ::resolveSubroomName(subroom, roomName) : QString();
}

QPoint globalMousePos() { return QCursor::pos(); }

} // namespace apputils
