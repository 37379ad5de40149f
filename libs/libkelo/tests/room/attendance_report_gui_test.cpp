// The attendance list on the clipboard: the room report subroom by subroom,
// the subroom report, who is listed and how, and names that must not break
// the list's cells and lines or run as spreadsheet formulas.
#include "backend/room_helpers.h"
#include "backend/subroom.h"
#include "directory/room.h"
#include "log_capture.h"
#include "participant_lists.h"
#include "room/attendance_report.h"
#include "room/subroom_model.h"
#include "room/user_model.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>
#include <QTranslator>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using lists::person;

namespace {

// Users placed here appear in the room report under the room's own name, not under a subroom
// title. This subroom exists without a subroomUpdate() call, once SetUp() has run.
const QString kLobby = "00000000-0000-0000-0000-000000000000";

// Each test gets a fresh room, subroom model and user model, and the reports are built from these
// three. expectReport() compares a report line by line and treats the time line separately.
class AttendanceReportTest : public ::testing::Test {
protected:
    // The expected lines are text from the English catalogue, so it has to be loaded before the
    // first test runs.
    static void SetUpTestSuite() { ASSERT_TRUE(lists::useEnglishCatalogue()); }

    void SetUp() override
    {
        // The time line is formatted with the default locale. Fixing it here keeps the expected
        // text the same on machines with other regional settings.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        // The capture is one shared instance. Without the clearing, messages of an earlier test
        // would spoil the checks for exactly one error.
        LogCapture::instance().clear();
        room = std::make_unique<Room>(RoomInfo { .id = "room-1", .name = "Main hall" });
        subrooms.initializeStaticSubrooms();
    }
    void TearDown() override
    {
        // The default locale belongs to the whole process, so it is put back for the tests that
        // run afterwards.
        QLocale::setDefault(QLocale::c());
        // This runs before the fixture's members are destroyed, so the room and both models still
        // exist here.
        lists::flushDeletes();
    }

    // The subroom is set after the edit has run, so an edit cannot move the user elsewhere.
    void add(
        const QString& id, const QString& name, const QString& subroom, const std::function<void(UserInfo&)>& edit = {})
    {
        UserInfo info = person(id, name, edit);
        info.subroomId = subroom;
        users.userUpdate(info, {});
    }

    // The same lines, the time of the report checked on its own.
    static void expectReport(const QString& report, QStringList expected)
    {
        // A report that ends with a line feed gives an empty last string, which the expected list
        // must contain as well.
        const QStringList lines = report.split('\n');
        // A list without the placeholder gives -1, and the next check stops the helper before that
        // is used as an index.
        const int timeLine = int(expected.indexOf("<time>"));
        ASSERT_GE(timeLine, 0);
        // Equal sizes also guarantee that the index of the time line is valid in the report.
        ASSERT_EQ(lines.size(), expected.size()) << report.toStdString();
        const QString time = lines.at(timeLine);
        // The short format shows no seconds, so a report made at 10:59:59 and checked at 11:00:00
        // would differ from the current time. Accepting the time from before the call as well
        // covers that change of minute.
        EXPECT_TRUE(time == "Time of report: " + QLocale().toString(before, QLocale::ShortFormat)
            || time == "Time of report: " + QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat))
            << time.toStdString();
        // With the real time filled in, one comparison covers the whole report, and a failure
        // shows both lists in full.
        expected[timeLine] = time;
        EXPECT_EQ(lines, expected);
    }

    // Eight users are added, but Wil and Wen are in the waiting room, so the reports count six
    // attendees. Each remaining user stands for one case of role, city or media.
    void roomWithSubrooms()
    {
        // The subrooms arrive as 3, 1, 2 and are reported as 1, 2, 3. The unnamed numbers 2 and 3
        // come out as "Group A" and "Group B".
        subrooms.subroomUpdate({ "s3", "", 3 });
        subrooms.subroomUpdate({ "s1", "Kitchen", 1 });
        subrooms.subroomUpdate({ "s2", "", 2 });
        // Added in reverse name order: the report sorts by name.
        add("u-zed", "Zed", kLobby);
        add("u-amy", "Amy", kLobby, [](UserInfo& u) { u.admin = true, u.vip = true, u.city = "Paris"; });
        add("u-wil", "Wil", kLobby, [](UserInfo& u) { u.inWaitingRoom = true; });
        // Dot has video but no audio and is still a Participant, while Cal, without audio, is a
        // Spectator.
        add("u-dot", "Dot", "s1", [](UserInfo& u) { u.audio = false, u.video = true; });
        add("u-cal", "Cal", "s1", [](UserInfo& u) { u.audio = false; });
        add("u-bea", "Bea", "s1", [](UserInfo& u) { u.promote = true; });
        // Being an administrator does not help here: the waiting room keeps Wen out of both the
        // list and the count.
        add("u-wen", "Wen", "s1", [](UserInfo& u) { u.inWaitingRoom = true, u.admin = true; });
        add("u-eve", "Eve", "s2");
    }

    // Static because expectReport() is static. A test sets it just before it generates a report,
    // otherwise the time check would use a stale value.
    static inline QDateTime before;
    std::unique_ptr<Room> room;
    SubroomModel subrooms;
    UserModel users;
};

} // namespace

TEST_F(AttendanceReportTest, RoomReportLineByLine)
{
    roomWithSubrooms();
    before = QDateTime::currentDateTime();
    const QString report = generateRoomAttendanceReport("ACME", *room, &subrooms, &users);
    // Group B has no users but keeps its title. As the last subroom it leaves a closing line feed,
    // which is the empty string at the end of the expected list.
    expectReport(report,
        { "corvane meeting attendance list", "", "Company: ACME", "Meeting room: Main hall", "Number of attendees: 6",
            "<time>", "", "Main hall", "\tAmy (Paris)\tAdministrator\tVIP", "\tZed\tParticipant", "Kitchen",
            "\tBea\tModerator", "\tCal\tSpectator", "\tDot\tParticipant", "Group A", "\tEve\tParticipant", "Group B",
            "" });
    EXPECT_FALSE(report.endsWith("\n\n")) << "the last empty line is not followed by a line feed";
}

TEST_F(AttendanceReportTest, SubroomReports)
{
    roomWithSubrooms();
    before = QDateTime::currentDateTime();
    // An empty company name drops the whole company line. In this report the user lines have no
    // leading tab, unlike in the room report.
    expectReport(generateSubroomAttendanceReport(QString(), *room, *subrooms.subroom("s1"), &users),
        { "corvane meeting attendance list", "", "Meeting room: Main hall", "Group: Kitchen", "Number of attendees: 3",
            "<time>", "", "Bea\tModerator", "Cal\tSpectator", "Dot\tParticipant" });
    // Without participants the report ends with the time line.
    expectReport(generateSubroomAttendanceReport("ACME", *room, *subrooms.subroom("s3"), &users),
        { "corvane meeting attendance list", "", "Company: ACME", "Meeting room: Main hall", "Group: Group B",
            "Number of attendees: 0", "<time>" });
}

TEST_F(AttendanceReportTest, RoomWithoutSubroomsIsTheHeaderAlone)
{
    // This removes the lobby too. Una then belongs to a subroom that is no longer in the model, so
    // she is neither listed nor counted, and the report ends at the time line.
    subrooms.deleteAllSubrooms();
    add("u-1", "Una", kLobby);
    before = QDateTime::currentDateTime();
    expectReport(generateRoomAttendanceReport(QString(), *room, &subrooms, &users),
        { "corvane meeting attendance list", "", "Meeting room: Main hall", "Number of attendees: 0", "<time>" });
}

TEST_F(AttendanceReportTest, NamesStayInTheirCellsAndNeverRunAsFormulas)
{
    // In the header the name follows "Meeting room: " and needs no quoting. As a title it starts
    // its cell, so the leading minus gets an apostrophe: "'-Main hall ".
    room = std::make_unique<Room>(RoomInfo { .id = "room-1", .name = "-Main\thall\n" });
    // Characters are replaced one for one, so the carriage return and the line feed leave two
    // blanks in "@Kit  chen".
    subrooms.subroomUpdate({ "s1", "@Kit\r\nchen", 1 });
    add("u-1", "Tab\tName", kLobby, [](UserInfo& u) { u.city = "Line\nCity"; });
    // The name starts a cell and is quoted. The city stands inside parentheses, so "(=1+1)" stays
    // as it is.
    add("u-2", "=HYPERLINK(\"x\")", kLobby, [](UserInfo& u) { u.city = "=1+1"; });
    add("u-3", "+49 30", kLobby);
    add("u-4", "\t=SUM(A1)", "s1");
    // An equals sign further inside a name does not lead to an apostrophe.
    add("u-5", "x=1", "s1");
    before = QDateTime::currentDateTime();
    const QString report = generateRoomAttendanceReport("=AC\tME", *room, &subrooms, &users);
    expectReport(report,
        { "corvane meeting attendance list", "", "Company: =AC ME", "Meeting room: -Main hall ",
            "Number of attendees: 5", "<time>", "", "'-Main hall ", "\t'+49 30\tParticipant",
            "\t'=HYPERLINK(\"x\") (=1+1)\tParticipant", "\tTab Name (Line City)\tParticipant", "'@Kit  chen",
            "\t =SUM(A1)\tParticipant", "\tx=1\tParticipant" });

    const QString subroom = generateSubroomAttendanceReport("ACME", *room, *subrooms.subroom("s1"), &users);
    EXPECT_TRUE(subroom.contains("\nGroup: @Kit  chen\n")) << subroom.toStdString();
    // Title, empty line, company, room, group, count, time, empty line and two users make ten
    // lines, hence nine line feeds.
    EXPECT_EQ(subroom.count('\n'), 9) << "no name added a line";
}

TEST_F(AttendanceReportTest, UserLinesAndNullEntries)
{
    // Ann is both moderator and administrator and is listed with the higher role. VIP is a column
    // of its own beside the role.
    add("u-1", "Ann", kLobby, [](UserInfo& u) { u.promote = true, u.admin = true, u.vip = true; });
    add("u-2", "Ben", kLobby, [](UserInfo& u) { u.audio = false, u.video = false, u.vip = true; });
    // The null entry in the middle is logged once and skipped, and the user after it must still be
    // listed.
    QList<User*> list { users.getUserById("u-1"), nullptr, users.getUserById("u-2") };
    EXPECT_EQ(generateSubroomUserList(list, ">"), QStringList({ ">Ann\tAdministrator\tVIP", ">Ben\tSpectator\tVIP" }));
    const auto errors = LogCapture::instance().withMessage("invalid (null) user in subroom user list.");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().level, flog::ERRO);
    EXPECT_FALSE(errors.front().field("obj").empty());

    // A missing model or subroom gives an empty list, so callers need no null check of their own.
    EXPECT_TRUE(collectSubroomUsers(nullptr, subrooms.subroom(kLobby)).isEmpty());
    EXPECT_TRUE(collectSubroomUsers(&users, nullptr).isEmpty());
}

TEST_F(AttendanceReportTest, CopiesTheReportOfTheSubroomOrTheRoom)
{
    roomWithSubrooms();
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A known text shows that the failing call below leaves the clipboard untouched.
    clipboard->setText("before");

    EXPECT_FALSE(copyAttendanceListToClipboard("ACME", nullptr, nullptr, &subrooms, &users));
    EXPECT_EQ(clipboard->text(), "before");
    const auto errors
        = LogCapture::instance().withMessage("attempting to copy attendance list without being in a room.");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.front().level, flog::ERRO);

    ASSERT_TRUE(copyAttendanceListToClipboard("ACME", room.get(), subrooms.subroom("s1"), &subrooms, &users));
    EXPECT_TRUE(clipboard->text().contains("Group: Kitchen\n")) << clipboard->text().toStdString();
    // Zed is in the lobby, so his name would reveal that the room report had been copied instead.
    EXPECT_FALSE(clipboard->text().contains("Zed"));

    // No subroom and the lobby both select the room report. The cast is needed because the braces
    // must hold a single type, and a bare nullptr has another one.
    for (const Subroom* subroom : { static_cast<Subroom*>(nullptr), subrooms.subroom(kLobby) }) {
        ASSERT_TRUE(copyAttendanceListToClipboard("ACME", room.get(), subroom, &subrooms, &users));
        EXPECT_FALSE(clipboard->text().contains("Group: ")) << "the room report has no subroom line";
        EXPECT_TRUE(clipboard->text().contains("\nMain hall\n\tAmy (Paris)"));
    }
}

TEST_F(AttendanceReportTest, GermanCatalogue)
{
    QTranslator german;
    ASSERT_TRUE(german.load(":/corvane-de"));
    // Qt asks the translator installed last first, so German wins over the English catalogue
    // loaded for the suite.
    QCoreApplication::installTranslator(&german);
    add("u-1", "Uli", kLobby);
    const QString report = generateRoomAttendanceReport("ACME", *room, &subrooms, &users);
    // Removed before the checks, so the tests that follow get English texts again.
    QCoreApplication::removeTranslator(&german);
    // The comparison stops right before the time, and the next check takes up the text after it,
    // so the time itself is left open. "Company" reads the same in the German report.
    EXPECT_TRUE(report.startsWith("corvane Meeting Anwesenheitsliste\n\nCompany: ACME\nMeetingraum: Main hall\n"
                                  "Anzahl der Anwesenden: 1\nZeitpunkt des Berichts: "))
        << report.toStdString();
    EXPECT_TRUE(report.endsWith("\nMain hall\n\tUli\tTeilnehmender"));
}
