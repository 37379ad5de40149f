// The attendance list of the joined room or of one of its subrooms, as plain
// text for the clipboard: a translated header, then one line per subroom name
// and one tab-separated line per attendee (name with city, role, VIP mark).
//
// Names from the room, the company, subrooms and participants are made safe
// for pasting: every control character becomes a blank, so only the report's
// own tabs separate cells and its own line feeds end lines, and a name that
// begins a cell or a line with '=', '+', '-' or '@' gets a leading apostrophe,
// so that a spreadsheet never takes it for a formula.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class Room;
class Subroom;
class SubroomModel;
class User;
class UserModel;

// The header lines: headline, a blank line, company (when given), room,
// subroom (when given), number of attendees and the time of the report.
QStringList generateReportHeader(
    const QString& companyName, const QString& roomTitle, int numAttendees, const QString& subroomTitle);

// The participants of |subroom| in name order, without those in the waiting room.
QList<User*> collectSubroomUsers(UserModel* userModel, const Subroom* subroom);

// One line per participant: |prefix|, name (and city), tab, role (and tab, VIP).
QStringList generateSubroomUserList(const QList<User*>& users, const QString& prefix);

// The whole room, subroom by subroom (the lobby first, under the room's name).
QString generateRoomAttendanceReport(
    const QString& companyName, const Room& room, SubroomModel* subroomModel, UserModel* userModel);

// One subroom of the room.
QString generateSubroomAttendanceReport(
    const QString& companyName, const Room& room, const Subroom& subroom, UserModel* userModel);

// Puts the report of |subroom| (the whole room without one, or for the
// lobby) on the clipboard. False, and nothing copied, without a room.
bool copyAttendanceListToClipboard(const QString& companyName, const Room* room, const Subroom* subroom,
    SubroomModel* subroomModel, UserModel* userModel);
