// The small operations the user interface asks of the application: the
// attendance list on the clipboard, the log folder in the file manager,
// synthetic key presses, the one shared tooltip and the pointer's position.
// The application object offers them to QML; each takes what it works on.
#pragma once

#include <QPoint>
#include <QString>

class Company;
class QObject;
class QQmlEngine;
class Room;
class Subroom;
class SubroomModel;
class UserModel;

namespace apputils {

// Puts the attendance list of |room| on the clipboard: the whole room without
// |subroom| or for the lobby, else that subroom's. The account name is the
// display name of |company| (empty without one). False, with an error
// record and nothing copied, without a room; false, with a warning, without a
// clipboard (no GUI application).
bool copyAttendanceListToClipboard(const Company* company, const Room* room, const Subroom* subroom,
    SubroomModel* subroomModel, UserModel* userModel);

// Opens the folder of the log files with the desktop's handler of file URLs.
void openLogFolder();

// Posts a press and then a release of |key| (as given, without modifiers or
// text) to the window with the keyboard focus; nothing without one.
void simulateKeyEvent(int key);

// The device's back button: Escape.
void onDeviceBackButton();

// Makes |tooltip| the one tooltip that every attached tooltip of |engine|'s
// documents shows; null clears it, and so does the tooltip's destruction
// (unless another one was registered since).
void registerTooltipInstance(QQmlEngine* engine, QObject* tooltip);

// What |subroom| is called in the room |roomName|; empty for null.
QString resolveSubroomName(const Subroom* subroom, const QString& roomName);

// The pointer's position in global screen coordinates.
QPoint globalMousePos();

} // namespace apputils
