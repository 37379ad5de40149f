// Chat views over a chat model: the filters by subroom, kind, language and
// read state, newest first, new-message announcements, grouping flags of the
// master view, marking as read and the clipboard text.
#include "log_capture.h"
#include "room/chat_master_proxy_model.h"
#include "room/chat_model.h"
#include "room/chat_proxy_model.h"
#include "room/room_types.h"
#include "room/user_model.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QGuiApplication>
#include <QLocale>
#include <QMimeData>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Message times in these tests are offsets from this fixed instant, so sort order and group gaps
// come out the same on each run. Receipt times are separate and follow the real clock.
const QDateTime start = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);

// Filled with designated initializers, so a test names just what differs from an ordinary English
// room message by u-1 in s-1. The initializers have to follow the order of the fields here.
struct Msg {
    QString id;
    QString from = "u-1";
    qint64 atMs = 0; // after |start|
    ChatMsgType::Type type = ChatMsgType::RoomChat;
    QString subroom = "s-1";
    QString language = "en";
    QString sourceLanguage = "en";
    QString text = "text";
};

// Holds one model with two known users and puts item-model testers on the model and on the
// attached views. The testers run in Fatal mode, so a wrong row signal aborts the run at the
// change that caused it.
class ChatViewsTest : public ::testing::Test {
protected:
    ChatViewsTest()
    {
        // The capture is shared by the whole process. Entries left by an earlier test would upset
        // the exact counts checked further down.
        LogCapture::instance().clear();
        for (const char* id : { "u-1", "u-2" }) {
            UserInfo user;
            user.id = id;
            // Differs on purpose from the "Sent name" that add() puts into each message, so a test
            // can tell which of the two names a view used.
            user.name = QStringLiteral("Name ") + id;
            users.userUpdate(user, {});
        }
    }

    // Added as received a moment ago unless |receivedAt| says otherwise.
    ChatMsg* add(const Msg& m, const QDateTime& receivedAt = QDateTime::currentDateTime())
    {
        // Passes two times: the message's own time, which decides sorting and grouping, and the
        // time of receipt, which decides whether it is announced as new.
        model.addChatMsgWithTime(ChatMsgInfo(m.id, m.from, "Sent name", m.type, m.text, m.subroom,
                                     start.addMSecs(m.atMs), m.language, m.sourceLanguage, ChatMsgType::ToGroup),
            receivedAt);
        // Looked up in the model by id, so tests see later changes of read state and group flags
        // through this pointer. They stop using it once the message is deleted.
        return model.message(m.id);
    }

    // Ids in row order. A row without a message becomes "null", so it shows up as a mismatch in
    // the comparison instead of crashing the test.
    static QStringList ids(const ChatProxyModel& view)
    {
        QStringList out;
        for (int row = 0; row < view.rowCount(); ++row)
            out.append(view.messageAt(row) ? view.messageAt(row)->id() : QStringLiteral("null"));
        return out;
    }

    void attach(ChatProxyModel& view, QAbstractItemModel* source = nullptr)
    {
        // The source is set before the tester is created, so the tester starts on a view that
        // already has its rows. Without a source argument the view sits directly on the fixture's
        // model.
        view.setSourceModel(source ? source : &model);
        testers.push_back(
            std::make_unique<QAbstractItemModelTester>(&view, QAbstractItemModelTester::FailureReportingMode::Fatal));
    }

    // Declared before the model, which takes its address: members are built in this order and
    // destroyed in reverse, so the users outlive the model.
    UserModel users;
    ChatModel model { &users };
    // Kept apart from the view testers so that a test adding very many rows can drop it on its
    // own.
    std::unique_ptr<QAbstractItemModelTester> tester
        = std::make_unique<QAbstractItemModelTester>(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
};

TEST_F(ChatViewsTest, DefaultsAndSettersSignalOnlyOnChange)
{
    ChatProxyModel view;
    EXPECT_EQ(view.filterSubroomId(), "");
    EXPECT_TRUE(view.subroomFilterEnabled());
    EXPECT_FALSE(view.filterReadMessages());
    EXPECT_EQ(view.filterLanguage(), "");
    EXPECT_TRUE(view.acceptedMessageTypes().isEmpty());
    EXPECT_EQ(view.sortOrder(), Qt::DescendingOrder);

    QSignalSpy subroom(&view, &ChatProxyModel::filterSubroomIdChanged);
    QSignalSpy enabled(&view, &ChatProxyModel::subroomFilterEnabledChanged);
    QSignalSpy read(&view, &ChatProxyModel::filterReadMessagesChanged);
    QSignalSpy language(&view, &ChatProxyModel::filterLanguageChanged);
    QSignalSpy types(&view, &ChatProxyModel::acceptedMessageTypesChanged);
    // The first pass changes each property from its default, the second sets the same values again
    // and must stay silent. That leaves one signal for each property.
    for (int i = 0; i < 2; ++i) {
        view.setFilterSubroomId("s-1");
        view.setSubroomFilterEnabled(false);
        view.setFilterReadMessages(true);
        view.setFilterLanguage("de");
        view.setAcceptedMessageTypes({ ChatMsgType::RoomChat, ChatMsgType::Direct });
    }
    view.setAcceptedMessageTypes({ ChatMsgType::Direct, ChatMsgType::RoomChat });
    EXPECT_EQ(subroom.size(), 1);
    EXPECT_EQ(enabled.size(), 1);
    EXPECT_EQ(read.size(), 1);
    ASSERT_EQ(language.size(), 1);
    EXPECT_EQ(language[0].at(0).toString(), "de");
    EXPECT_EQ(types.size(), 2); // another order is another list
}

TEST_F(ChatViewsTest, FiltersBySubroomKindLanguageAndReadState)
{
    // The tag with a region is taken from Qt, not spelled out here. The check below makes sure it
    // is more than a plain "de", which would make the tr-de-DE case the same as the others.
    const QString german = QLocale("de").uiLanguages().value(0);
    ASSERT_TRUE(german.startsWith("de-")) << german.toStdString();
    add({ .id = "room-1", .atMs = 1 });
    add({ .id = "room-other", .atMs = 2, .subroom = "s-2" });
    add({ .id = "room-none", .atMs = 3, .subroom = "" });
    add({ .id = "direct", .atMs = 4, .type = ChatMsgType::Direct });
    add({ .id = "tr-de", .atMs = 5, .type = ChatMsgType::Transcription, .language = "de", .sourceLanguage = "de" });
    add({ .id = "tr-de-from-en",
        .atMs = 6,
        .type = ChatMsgType::Transcription,
        .language = "de",
        .sourceLanguage = "en" });
    add({ .id = "tr-en", .atMs = 7, .type = ChatMsgType::Transcription, .language = "en", .sourceLanguage = "en" });
    add({ .id = "tr-de-DE",
        .atMs = 8,
        .type = ChatMsgType::Transcription,
        .language = german,
        .sourceLanguage = "fr" });
    // In upper case, this line passes the "-" filter because both its languages are equal, but
    // fails the "de" filter, which compares case.
    add({ .id = "tr-DE", .atMs = 9, .type = ChatMsgType::Transcription, .language = "DE", .sourceLanguage = "DE" });
    // The one read message in the set, so hiding read messages reduces "direct, room-1" to
    // "direct".
    model.message("room-1")->setRead(true);

    const QList<int> transcription { ChatMsgType::Transcription };
    const QList<int> roomAndDirect { ChatMsgType::RoomChat, ChatMsgType::Direct };
    struct Case {
        const char* name;
        QList<int> types;
        bool subroomFilter;
        QString subroom;
        // Empty lets every language through, "-" keeps lines whose language equals their source
        // language, and other values are language tags. Only transcriptions are tested against it.
        QString language;
        bool hideRead;
        QStringList expected; // newest first
    };
    // For "-", tr-de-from-en (de from en) and tr-de-DE (from fr) drop out as translations, which
    // leaves three of the five transcriptions. For "de", the regional tag matches as well, while
    // "DE" and "en" do not.
    const Case cases[] = {
        { "no accepted kinds show nothing", {}, false, "", "", false, {} },
        { "one subroom", roomAndDirect, true, "s-1", "", false, { "direct", "room-1" } },
        { "the empty subroom", roomAndDirect, true, "", "", false, { "room-none" } },
        { "every subroom", roomAndDirect, false, "s-1", "", false, { "direct", "room-none", "room-other", "room-1" } },
        { "unread only", roomAndDirect, true, "s-1", "", true, { "direct" } },
        { "every language", transcription, true, "s-1", "", false,
            { "tr-DE", "tr-de-DE", "tr-en", "tr-de-from-en", "tr-de" } },
        { "spoken lines only", transcription, true, "s-1", "-", false, { "tr-DE", "tr-en", "tr-de" } },
        { "German tags, exact case", transcription, true, "s-1", "de", false,
            { "tr-de-DE", "tr-de-from-en", "tr-de" } },
        { "a language never heard", transcription, true, "s-1", "tr", false, {} },
        { "other kinds ignore the language", roomAndDirect, true, "s-1", "tr", false, { "direct", "room-1" } },
    };
    // Each case gets a new view, so no setting carries over. The filters are set before the source
    // here; the block after the loop covers changing them on a filled view.
    for (const Case& c : cases) {
        ChatProxyModel view;
        view.setAcceptedMessageTypes(c.types);
        view.setSubroomFilterEnabled(c.subroomFilter);
        view.setFilterSubroomId(c.subroom);
        view.setFilterLanguage(c.language);
        view.setFilterReadMessages(c.hideRead);
        attach(view);
        EXPECT_EQ(ids(view), c.expected) << c.name;
        EXPECT_EQ(view.size(), c.expected.size()) << c.name;
        testers.clear();
    }

    // Changing a filter re-runs it.
    ChatProxyModel view;
    // With the subroom fixed, the view goes from 5 transcriptions to 3 spoken ones, and then to 0
    // once no kind is accepted, even though the language and subroom filters are open by then.
    view.setFilterSubroomId("s-1");
    attach(view);
    QSignalSpy size(&view, &ChatProxyModel::sizeChanged);
    view.setAcceptedMessageTypes(transcription);
    EXPECT_EQ(view.size(), 5);
    view.setFilterLanguage("-");
    EXPECT_EQ(view.size(), 3);
    view.setFilterLanguage("");
    view.setSubroomFilterEnabled(false);
    view.setAcceptedMessageTypes({});
    EXPECT_EQ(view.size(), 0);
    // The signal carries the new size, so the last one has to report the empty view.
    EXPECT_EQ(size.last().at(0).toInt(), 0);
}

TEST_F(ChatViewsTest, ReadingAMessageTakesItOutOfUnreadViews)
{
    ChatProxyModel unread;
    unread.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    unread.setFilterSubroomId("s-1");
    unread.setFilterReadMessages(true);
    attach(unread);
    ChatProxyModel all;
    all.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    all.setFilterSubroomId("s-1");
    attach(all);

    for (int i = 0; i < 4; ++i)
        add({ .id = QString::number(i), .atMs = i });
    ASSERT_EQ(unread.size(), 4);
    // Only the message is touched. The unread view has to notice the change through the model and
    // drop the row by itself, while the other view keeps all four.
    model.message("2")->setRead(true);
    EXPECT_EQ(ids(unread), (QStringList { "3", "1", "0" }));
    EXPECT_EQ(all.size(), 4);

    // Everything shown becomes read, and the unread view empties.
    unread.markAllAsRead();
    // Marking a row as read takes it out of the very view being marked. Checking all four ids in
    // the model afterwards shows that no row was skipped on the way.
    EXPECT_EQ(unread.size(), 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(model.message(QString::number(i))->read());
    // A view over a view.
    ChatProxyModel counter;
    counter.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    counter.setFilterSubroomId("s-1");
    counter.setFilterReadMessages(true);
    // The source is the other view, not the model. Messages 0 to 3 are read by now, so the counter
    // starts empty and the new message has to pass both filters to appear.
    attach(counter, &all);
    add({ .id = "4", .atMs = 10 });
    EXPECT_EQ(ids(counter), QStringList { "4" });
}

TEST_F(ChatViewsTest, NewestFirstAndMissingItemsAreLogged)
{
    ChatProxyModel view;
    view.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    view.setSubroomFilterEnabled(false);
    attach(view);
    // Added in the order b, a, c, so neither expected list can come from the order of arrival.
    add({ .id = "b", .atMs = 5000 });
    add({ .id = "a", .atMs = 1000 });
    add({ .id = "c", .atMs = 9000 });
    EXPECT_EQ(ids(view), (QStringList { "c", "b", "a" }));
    view.setSortOrder(Qt::AscendingOrder);
    EXPECT_EQ(ids(view), (QStringList { "a", "b", "c" }));

    // The using declaration makes lessThan callable from the test, so it can be given an invalid
    // index directly.
    struct Probe : ChatProxyModel {
        using ChatProxyModel::lessThan;
    } probe;
    probe.setSourceModel(&model);
    const QModelIndex valid = model.index(0);
    const QModelIndex missing;
    // With an invalid index on either side the answer is false, and the log names the side that
    // was missing. Counts of exactly one also show that sorting the valid rows above logged
    // nothing.
    EXPECT_FALSE(probe.lessThan(missing, valid));
    EXPECT_FALSE(probe.lessThan(valid, missing));
    EXPECT_EQ(LogCapture::instance().count("leftChat is not ChatMsg or is null"), 1u);
    EXPECT_EQ(LogCapture::instance().count("rightChat is not ChatMsg or is null"), 1u);
}

TEST_F(ChatViewsTest, OnlyMessagesReceivedJustNowAreAnnouncedAsNew)
{
    ChatProxyModel view;
    view.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    view.setFilterSubroomId("s-1");
    attach(view);
    QSignalSpy announced(&view, &ChatProxyModel::newMessage);

    const QDateTime now = QDateTime::currentDateTime();
    // All messages in this test share the same message time, so only the time of receipt can tell
    // them apart: 300 ms ago is announced, 5000 ms ago is not.
    ChatMsg* fresh = add({ .id = "fresh" }, now.addMSecs(-300));
    add({ .id = "old" }, now.addMSecs(-5000));
    add({ .id = "elsewhere", .subroom = "s-2" }, now);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].at(0).value<ChatMsg*>(), fresh);

    // Rows that a changed filter brings in are older and stay quiet.
    add({ .id = "earlier", .subroom = "s-2" }, now.addMSecs(-5000));
    announced.clear();
    // Lets in two rows, "elsewhere" and "earlier". The age since receipt decides, not the moment a
    // row appears, so "elsewhere", received at |now|, is announced here for the first time and
    // "earlier" stays quiet.
    view.setSubroomFilterEnabled(false);
    EXPECT_EQ(view.size(), 4);
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced[0].at(0).value<ChatMsg*>()->id(), "elsewhere");
}

TEST_F(ChatViewsTest, MasterViewGroupsRunsOfOneSender)
{
    ChatMasterProxyModel view;
    view.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    view.setFilterSubroomId("s-1");
    attach(view);
    // The pair is first in group, last in group. A message standing alone has both set, one inside
    // a run has neither.
    auto flags = [](const ChatMsg* m) { return std::pair { m->firstInGroup(), m->lastInGroup() }; };
    using F = std::pair<bool, bool>;

    ChatMsg* a = add({ .id = "a", .atMs = 0 });
    EXPECT_EQ(flags(a), F(true, true));
    // Each new row also changes the flags of its older neighbour: a stops being last when b
    // arrives, and b when c does. The pointers obtained earlier must show this without a new
    // lookup.
    ChatMsg* b = add({ .id = "b", .atMs = 60000 });
    ChatMsg* c = add({ .id = "c", .atMs = 120000 });
    EXPECT_EQ(flags(a), F(true, false));
    EXPECT_EQ(flags(b), F(false, false));
    EXPECT_EQ(flags(c), F(false, true));

    // 120001 ms later a new group starts.
    ChatMsg* d = add({ .id = "d", .atMs = 240001 });
    EXPECT_EQ(flags(c), F(false, true));
    EXPECT_EQ(flags(d), F(true, true));

    // Another sender in between splits a run.
    ChatMsg* e = add({ .id = "e", .atMs = 240002 });
    ChatMsg* other = add({ .id = "other", .from = "u-2", .atMs = 240003 });
    // Only 2 ms after e and from the same sender, yet it starts its own group, because grouping
    // looks at neighbouring rows and u-2 stands between them.
    ChatMsg* f = add({ .id = "f", .atMs = 240004 });
    EXPECT_EQ(flags(d), F(true, false));
    EXPECT_EQ(flags(e), F(false, true));
    EXPECT_EQ(flags(other), F(true, true));
    EXPECT_EQ(flags(f), F(true, true));

    // A late-arriving older message is sorted in and joins its neighbours.
    ChatMsg* late = add({ .id = "late", .atMs = 90000 });
    EXPECT_EQ(flags(b), F(false, false));
    EXPECT_EQ(flags(late), F(false, false));
    EXPECT_EQ(flags(c), F(false, true));

    // Removing the middle of a run keeps the outer ones together when they
    // are at most 120000 ms apart ...
    model.deleteMsg("late");
    EXPECT_EQ(flags(b), F(false, false));
    EXPECT_EQ(flags(c), F(false, true));
    // Leaves a at 0 and c at 120000, exactly at the limit, so they become direct neighbours in one
    // group.
    model.deleteMsg("b");
    EXPECT_EQ(flags(a), F(true, false));
    EXPECT_EQ(flags(c), F(false, true));
    // ... and splits them otherwise.
    model.deleteMsg("a");
    EXPECT_EQ(flags(c), F(true, true));
    // Joins d, e and f into one run at 240001, 240002 and 240004, with e in the middle.
    model.deleteMsg("other");
    EXPECT_EQ(flags(e), F(false, false));
    EXPECT_EQ(flags(f), F(false, true));
    model.deleteMsg("d");
    EXPECT_EQ(flags(c), F(true, true));
    EXPECT_EQ(flags(e), F(true, false)); // 120002 ms after c
}

TEST_F(ChatViewsTest, SameGroupTest)
{
    ChatMsg a("A", "", ChatMsgInfo("a", "u-1", "", ChatMsgType::RoomChat, "", "", start, "", "", {}), start);
    // Builds a message outside any model. INT64_MIN stands for a message without a valid time.
    auto at = [](qint64 ms, const QString& from = "u-1") {
        return std::make_unique<ChatMsg>("B", "",
            ChatMsgInfo("b", from, "", ChatMsgType::RoomChat, "", "",
                ms == INT64_MIN ? QDateTime() : start.addMSecs(ms), "", "", {}),
            start);
    };
    // The limit is inclusive: 120000 ms still groups, one more does not.
    EXPECT_TRUE(ChatMasterProxyModel::inSameGroup(&a, at(120000).get()));
    EXPECT_FALSE(ChatMasterProxyModel::inSameGroup(&a, at(120001).get()));
    // The limit applies only forwards. A second message that is 500000 ms earlier, or has no valid
    // time, still counts as the same group if the sender matches, so callers pass the older
    // message first.
    EXPECT_TRUE(ChatMasterProxyModel::inSameGroup(&a, at(-500000).get()));
    EXPECT_TRUE(ChatMasterProxyModel::inSameGroup(&a, at(INT64_MIN).get()));
    EXPECT_FALSE(ChatMasterProxyModel::inSameGroup(&a, at(0, "u-2").get()));
    EXPECT_FALSE(ChatMasterProxyModel::inSameGroup(&a, nullptr));
    EXPECT_FALSE(ChatMasterProxyModel::inSameGroup(nullptr, &a));
}

TEST_F(ChatViewsTest, ClipboardHoldsTheShownMessagesOldestFirst)
{
    ChatProxyModel view;
    view.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    view.setFilterSubroomId("s-1");
    attach(view);
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);

    view.copyToClipboard();
    EXPECT_EQ(clipboard->text(), "");

    // Added newest first, and the view also shows the newest first, so the clipboard text has to
    // reverse the rows. The tags in the text must come through unchanged, as plain text.
    add({ .id = "second", .from = "u-2", .atMs = 60000, .text = "see <b>www.example.org</b>" });
    add({ .id = "first", .atMs = 0, .text = "hello\nthere" });
    add({ .id = "hidden", .atMs = 30000, .subroom = "s-2" });
    // The expected times are formatted with the default locale, not written out, so the test does
    // not depend on the machine's language or time zone.
    const QLocale locale;
    const QString firstTime = locale.toString(start.time(), QLocale::ShortFormat);
    const QString secondTime = locale.toString(start.addMSecs(60000).time(), QLocale::ShortFormat);

    view.copyToClipboard();
    // A message is the name from the user model, two spaces, the short time, then the text on a
    // new line. A blank line separates messages.
    const QString twoMessages
        = "Name u-1  " + firstTime + "\nhello\nthere\n\nName u-2  " + secondTime + "\nsee <b>www.example.org</b>";
    EXPECT_EQ(clipboard->text(), twoMessages);
    EXPECT_FALSE(clipboard->mimeData()->hasHtml());

    view.copyToClipboard("(c) the room");
    // The extra text follows as if it were one more paragraph, after a blank line.
    EXPECT_EQ(clipboard->text(), twoMessages + "\n\n(c) the room");

    ChatProxyModel empty;
    empty.copyToClipboard("(c) the room");
    // With no messages to follow, a single line break comes before the extra text instead of two.
    // This view has no source model either.
    EXPECT_EQ(clipboard->text(), "\n(c) the room");
}

TEST_F(ChatViewsTest, DeclaredInQml)
{
    // Has to run before the component is loaded, or the import in the QML text finds no such
    // module.
    libkelo::registerRoomTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import ruzazu 1.0
        ChatMasterProxyModel {
            acceptedMessageTypes: [ChatMsgType.RoomChat, ChatMsgType.Transcription]
            filterLanguage: "-"
            subroomFilterEnabled: false
        })",
        QUrl("qrc:/chat_views_gui_test.qml"));
    // create() hands the object to the caller and returns null on an error, whose text the next
    // line prints. Declared after the engine, the object is destroyed before it.
    std::unique_ptr<QObject> object(component.create());
    ASSERT_TRUE(object) << component.errorString().toStdString();
    auto* view = qobject_cast<ChatMasterProxyModel*>(object.get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->acceptedMessageTypes(), (QList<int> { ChatMsgType::RoomChat, ChatMsgType::Transcription }));
    // Reads the list through the meta-object as well, which is the way QML sees it.
    EXPECT_EQ(view->property("acceptedMessageTypes").value<QList<int>>(), view->acceptedMessageTypes());
    view->setSourceModel(&model);
    add({ .id = "spoken", .type = ChatMsgType::Transcription, .language = "de", .sourceLanguage = "de" });
    add({ .id = "translated", .type = ChatMsgType::Transcription, .language = "de", .sourceLanguage = "en" });
    // Only the "-" set in QML can separate the two lines, since the subroom filter is off and both
    // are accepted German transcriptions.
    EXPECT_EQ(ids(*view), QStringList { "spoken" });
}

TEST_F(ChatViewsTest, AHundredThousandMessagesInViews)
{
    // The item-model testers walk every row after each change: they are
    // attached once the rows are in, and check every change after that.
    ChatMasterProxyModel master;
    master.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    master.setFilterSubroomId("s-1");
    master.setSourceModel(&model);
    ChatProxyModel unread;
    unread.setAcceptedMessageTypes({ ChatMsgType::RoomChat });
    unread.setFilterSubroomId("s-1");
    unread.setFilterReadMessages(true);
    unread.setSourceModel(&master);
    // The fixture put this tester on the model before the test began, so it has to go before the
    // rows are added.
    tester.reset();

    constexpr int count = 100'000;
    // Odd numbers go to s-1, which gives 50000 rows there and makes 99999 the newest. The offset
    // is computed as int, and its largest value, 99999000, fits.
    for (int i = 0; i < count; ++i)
        add({ .id = QString::number(i),
            .from = i % 3 ? "u-1" : "u-2",
            .atMs = i * 1000,
            .subroom = i % 2 ? "s-1" : "s-2" });
    EXPECT_EQ(master.size(), count / 2);
    EXPECT_EQ(unread.size(), count / 2);
    EXPECT_EQ(master.messageAt(0)->id(), QString::number(count - 1));

    QAbstractItemModelTester modelTester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester masterTester(&master, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester unreadTester(&unread, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // At 500 ms it is older than message 1, the first in s-1 at 1000 ms, so it must be sorted into
    // the last row. It makes 50001 rows until 1001, also in s-1, is deleted.
    add({ .id = "late", .atMs = 500 });
    EXPECT_EQ(master.messageAt(master.size() - 1)->id(), "late");
    model.deleteMsg("1001");
    EXPECT_EQ(master.size(), count / 2);
    // Has to travel from the model through the master view to the unread view, which drops to
    // 49999 rows.
    model.message("99999")->setRead(true);
    EXPECT_EQ(unread.size(), count / 2 - 1);
    model.clearMsgs();
    EXPECT_EQ(master.size(), 0);
    EXPECT_EQ(unread.size(), 0);
}

} // namespace
