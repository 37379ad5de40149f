/*
 * Builds the report as a list of text lines and joins them with line feeds at the very end. The
 * clipboard function at the bottom is the entry point: it picks the single-subroom or the
 * whole-room builder. Both builders collect the users first, because the header states their
 * number before the list begins. Users are read through a temporary proxy over the user model, and
 * nothing is kept between calls.
 */
#include "room/attendance_report.h"

#include "backend/subroom.h"
#include "directory/room.h"
#include "flog.h"
#include "room/subroom_model.h"
#include "room/subroom_proxy_model.h"
#include "room/user.h"
#include "room/user_model.h"
#include "room/user_proxy_model.h"
#include "utils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>
#include <utility>

namespace {

flog::field objField() { return flog::makeField("obj", "AttendanceReport"); }

QString text(const char* key) { return QCoreApplication::translate("report", key); }

// A name as one cell: control characters (tab, line feed ...) become blanks.
QString cleanName(QString name)
{
    // Each character is replaced one for one, so the length stays the same: "Ann", line feed,
    // "Lee" becomes "Ann Lee".
    for (QChar& c : name) {
        if (c.unicode() < 0x20)
            c = QLatin1Char(' ');
    }
    return name;
}

// A cleaned name that starts a cell or a line, never read as a formula.
QString cellName(const QString& name)
{
    // The first character is tested after cleaning. "=A1" becomes "'=A1", while "A=1" stays as it
    // is.
    QString cleaned = cleanName(name);
    if (!cleaned.isEmpty()) {
        const QChar first = cleaned.front();
        if (first == QLatin1Char('=') || first == QLatin1Char('+') || first == QLatin1Char('-')
            || first == QLatin1Char('@'))
            cleaned.prepend(QLatin1Char('\''));
    }
    return cleaned;
}

// The first matching right decides, so the order of the tests matters: an admin who also has the
// moderator and audio rights is listed as admin only. A participant needs audio or video; a user
// with none of these rights is a spectator.
QString roleOf(const UserInfo& info)
{
    if (info.admin)
        return text("tr_admin");
    if (info.promote)
        return text("tr_moderator");
    if (info.audio || info.video)
        return text("tr_participant");
    return text("tr_spectator");
}

} // namespace

QStringList generateReportHeader(
    const QString& companyName, const QString& roomTitle, int numAttendees, const QString& subroomTitle)
{
    QStringList lines { text("tr_headline"), QString() };
    // The company and subroom lines are left out when their names are empty, so the number of
    // header lines varies between five and seven.
    if (!companyName.isEmpty())
        lines << text("tr_account").arg(cleanName(companyName));
    // These names follow translated label text rather than starting a line themselves, so they are
    // cleaned but get no apostrophe.
    lines << text("tr_room_title").arg(cleanName(roomTitle));
    if (!subroomTitle.isEmpty())
        lines << text("tr_subroom_title").arg(cleanName(subroomTitle));
    lines << text("tr_num_participants").arg(numAttendees);
    lines << text("tr_report_time").arg(QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat));
    return lines;
}

QList<User*> collectSubroomUsers(UserModel* userModel, const Subroom* subroom)
{
    QList<User*> users;
    if (!userModel || !subroom)
        return users;
    // The proxy lives only for this call, so sorting and filtering here leave other views of the
    // same user model alone. The returned list holds plain pointers and passes no ownership to the
    // caller.
    UserProxyModel proxy;
    proxy.setSortType(UserSortProxyModel::SortName);
    proxy.setSortOrder(Qt::AscendingOrder);
    proxy.setSourceModel(userModel);
    proxy.setFilterSubroomId(subroom->id());
    for (int row = 0; row < proxy.rowCount(); ++row) {
        User* user = proxy.userAt(row);
        // Waiting users are dropped here and not by the filter, so the size of the returned list,
        // not the proxy's row count, is the number of attendees.
        if (user && !user->userInfo().inWaitingRoom)
            users.append(user);
    }
    return users;
}

QStringList generateSubroomUserList(const QList<User*>& users, const QString& prefix)
{
    QStringList lines;
    for (const User* user : users) {
        // A null entry is logged and skipped, so the list can have fewer lines than users.
        if (!user) {
            FLOG_ERROR << "invalid (null) user in subroom user list." << objField();
            continue;
        }
        const UserInfo& info = user->userInfo();
        // With a tab as prefix, name "Ann" and city "Bonn", the line is tab, "Ann (Bonn)", tab,
        // role. The name starts its cell either way and so needs the formula guard; the city
        // follows a parenthesis and only needs cleaning.
        QString line = prefix + cellName(info.name);
        if (!info.city.isEmpty())
            line += QStringLiteral(" (%1)").arg(cleanName(info.city));
        line += QLatin1Char('\t') + roleOf(info);
        if (info.vip)
            line += QLatin1Char('\t') + text("tr_vip");
        lines << line;
    }
    return lines;
}

QString generateSubroomAttendanceReport(
    const QString& companyName, const Room& room, const Subroom& subroom, UserModel* userModel)
{
    const QString title = resolveSubroomName(&subroom, room.name());
    const QList<User*> users = collectSubroomUsers(userModel, &subroom);
    QStringList lines = generateReportHeader(companyName, room.name(), static_cast<int>(users.size()), title);
    // The blank line separates header and list; without users the report ends with the header.
    if (!users.isEmpty()) {
        lines << QString();
        lines << generateSubroomUserList(users, QString());
    }
    return lines.join(QLatin1Char('\n'));
}

QString generateRoomAttendanceReport(
    const QString& companyName, const Room& room, SubroomModel* subroomModel, UserModel* userModel)
{
    // The groups are gathered completely before any line is written, because the header needs the
    // total over all subrooms.
    QList<std::pair<QString, QList<User*>>> groups;
    qsizetype attendees = 0;
    if (subroomModel) {
        SubroomProxyModel subrooms;
        subrooms.setSourceModel(subroomModel);
        for (int row = 0; row < subrooms.rowCount(); ++row) {
            const auto* subroom = subrooms.index(row, 0).data(Qt::DisplayRole).value<Subroom*>();
            if (!subroom)
                continue;
            QList<User*> users = collectSubroomUsers(userModel, subroom);
            attendees += users.size();
            // The users are counted on the line before because the move leaves the local list
            // without defined contents.
            groups.append({ resolveSubroomName(subroom, room.name()), std::move(users) });
        }
    }

    // The empty subroom title suppresses that header line. Without a subroom model the report is
    // this header with zero attendees.
    QStringList lines = generateReportHeader(companyName, room.name(), static_cast<int>(attendees), QString());
    if (!groups.isEmpty())
        lines << QString();
    for (const auto& [name, users] : groups) {
        // The subroom name stands in the first column and the tab prefix puts its attendees in the
        // second. A subroom without attendees still appears, followed by a blank line.
        lines << cellName(name);
        if (users.isEmpty())
            lines << QString();
        else
            lines << generateSubroomUserList(users, QStringLiteral("\t"));
    }
    return lines.join(QLatin1Char('\n'));
}

bool copyAttendanceListToClipboard(const QString& companyName, const Room* room, const Subroom* subroom,
    SubroomModel* subroomModel, UserModel* userModel)
{
    if (!room) {
        FLOG_ERROR << "attempting to copy attendance list without being in a room." << objField();
        return false;
    }
    // A missing subroom and the lobby both select the whole-room report. The null test has to come
    // first, as isLobby() is called on the pointer.
    const QString report = subroom && !subroom->isLobby()
        ? generateSubroomAttendanceReport(companyName, *room, *subroom, userModel)
        : generateRoomAttendanceReport(companyName, *room, subroomModel, userModel);
    utils::copyToClipboard(report);
    return true;
}
