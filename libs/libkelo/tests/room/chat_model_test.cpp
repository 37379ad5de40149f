// Chat messages and the chat model: rich text made only from escaped text and
// web or e-mail links, senders looked up in the participant model, one row
// per message id, languages announced, removal and clearing.
#include "log_capture.h"
#include "room/chat_model.h"
#include "room/chat_msg.h"
#include "room/user_model.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// A fixed time far from the present, so that a stored time can be told apart from one taken from
// the clock.
const QDateTime someTime = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);

// The default display name matches no participant's name, so a test can see whether a shown name
// came from the message or from the user model.
ChatMsgInfo chat(const QString& id, const QString& from, const QString& text,
    ChatMsgType::Type type = ChatMsgType::RoomChat, const QString& language = "en",
    const QString& sourceLanguage = "en", const QString& displayName = "Sent Name")
{
    return ChatMsgInfo(
        id, from, displayName, type, text, "s-1", someTime, language, sourceLanguage, ChatMsgType::ToGroup);
}

// No event loop runs in these tests, so deleteLater() would stay pending. Qt delivers such
// deletions here because the event type is asked for explicitly.
void processDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// Message text and the complete rich text expected for it, both UTF-8.
struct HtmlCase {
    const char* text;
    const char* html;
};

TEST(ChatMsgTextToHtml, EscapesEverythingAndLinksOnlyWebAndMailAddresses)
{
    const HtmlCase cases[] = {
        { "", "" },
        { "a < b > c & \"d\"", "a &lt; b &gt; c &amp; &quot;d&quot;" },
        { "&amp; &#60;", "&amp;amp; &amp;#60;" },
        { "<script>alert(\"x\")</script>", "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt;" },
        { "<b onclick=x>bold</b>", "&lt;b onclick=x&gt;bold&lt;/b&gt;" },
        // Whitespace runs pass through; each line feed in them becomes a break.
        { "one\ntwo", "one<br/>two" },
        { "a \n\tb\n\n", "a <br/>\tb<br/><br/>" },
        { "a\r\nb", "a\r<br/>b" },
        { "  two  blanks ", "  two  blanks " },
        // Web addresses.
        { "www.example.org", "<a href=\"http://www.example.org\">www.example.org</a>" },
        { "see www.example.org:8080/x now",
            "see <a href=\"http://www.example.org:8080/x\">www.example.org:8080/x</a> now" },
        { "https://example.org/a?b=1&c=\"2\"",
            "<a "
            "href=\"https://example.org/a?b=1&amp;c=&quot;2&quot;\">https://example.org/a?b=1&amp;c=&quot;2&quot;</"
            "a>" },
        { "http://example.org", "<a href=\"http://example.org\">http://example.org</a>" },
        { "HTTPS://Example.org", "<a href=\"HTTPS://Example.org\">HTTPS://Example.org</a>" },
        { "https://user:pw@example.org/", "<a href=\"https://user:pw@example.org/\">https://user:pw@example.org/</a>" },
        { "https://example.org/\"><script>",
            "<a "
            "href=\"https://example.org/&quot;&gt;&lt;script&gt;\">https://example.org/&quot;&gt;&lt;script&gt;</a>" },
        // A "www." word is always a web address, even with "://" further on.
        { "www.example.org/?u=https://x",
            "<a href=\"http://www.example.org/?u=https://x\">www.example.org/?u=https://x</a>" },
        // E-mail addresses.
        { "jane.doe@example.org", "<a href=\"mailto:jane.doe@example.org\">jane.doe@example.org</a>" },
        { "mail jane+chat@example-mail.org!", "mail jane+chat@example-mail.org!" },
        // Trailing punctuation: part of a web link, but it keeps an e-mail address from being one.
        { "https://example.org/a.", "<a href=\"https://example.org/a.\">https://example.org/a.</a>" },
        { "www.example.org,", "<a href=\"http://www.example.org,\">www.example.org,</a>" },
        { "jane@example.org.", "jane@example.org." },
        { "(www.example.org)", "(www.example.org)" },
        // Every other scheme is plain text, however address-like.
        { "file:///etc/passwd", "file:///etc/passwd" },
        { "file://server/share/run.sh", "file://server/share/run.sh" },
        { "smb://server/share", "smb://server/share" },
        { "ssh://root@example.org", "ssh://root@example.org" },
        { "ftp://example.org/x", "ftp://example.org/x" },
        { "javascript:alert(1)", "javascript:alert(1)" },
        { "javascript://example.org/%0Aalert(1)", "javascript://example.org/%0Aalert(1)" },
        { "data:text/html,<script>alert(1)</script>", "data:text/html,&lt;script&gt;alert(1)&lt;/script&gt;" },
        { "corvane://join/room-1", "corvane://join/room-1" },
        { "corvane:join?room=1", "corvane:join?room=1" },
        { "tessaro://meeting/5", "tessaro://meeting/5" },
        { "mailto:jane@example.org", "mailto:jane@example.org" },
        { "http:example.org", "http:example.org" },
        { "WWW.EXAMPLE.ORG", "WWW.EXAMPLE.ORG" },
    };
    // The input is added to the message because the loop would otherwise not tell which case
    // failed.
    for (const HtmlCase& c : cases)
        EXPECT_EQ(ChatMsg::textToHtml(QString::fromUtf8(c.text)), QString::fromUtf8(c.html)) << c.text;
}

TEST(ChatMsgTextToHtml, LongWordsAreNeverTakenForAddresses)
{
    // The prefix is 20 characters long, so the filler brings the word to exactly maxLinkLength,
    // which still counts as a link.
    const QString longest = "https://example.org/" + QString(ChatMsg::maxLinkLength - 20, 'a');
    ASSERT_EQ(longest.size(), ChatMsg::maxLinkLength);
    EXPECT_TRUE(ChatMsg::textToHtml(longest).startsWith("<a href=\"https://example.org/aaa"));

    // One character more and the word is left as plain text, not linked in a shortened form.
    const QString tooLong = longest + "a";
    EXPECT_EQ(ChatMsg::textToHtml(tooLong), tooLong);
    // The limit applies to the single word: the blank, the line break and the escaping around it
    // work as usual.
    EXPECT_EQ(ChatMsg::textToHtml("x " + tooLong + "\n<"), "x " + tooLong + "<br/>&lt;");
}

TEST(ChatMsgTextToHtml, OneMegabyteWithoutWhitespaceIsEscapedText)
{
    // An address-like megabyte word and one that needs escaping everywhere.
    const QString word = "https://example.org/" + QString(1024 * 1024, 'a');
    // Nothing in this word needs escaping, so the output equals the input.
    EXPECT_EQ(ChatMsg::textToHtml(word), word);

    QString markup;
    // Four characters repeated 262,144 times form a single word of 1,048,576 characters.
    for (int i = 0; i < 256 * 1024; ++i)
        markup += "<&\">";
    const QString html = ChatMsg::textToHtml(markup);
    // The four characters grow to 4, 5, 6 and 4, so 19 for each repetition and 4,980,736 in total.
    // The exact size shows that nothing was lost or escaped twice.
    EXPECT_EQ(html.size(), 256 * 1024 * qsizetype(4 + 5 + 6 + 4));
    EXPECT_TRUE(html.startsWith("&lt;&amp;&quot;&gt;&lt;"));

    // A megabyte of short address words is linked word by word.
    QString words;
    // These words have nine characters and stay far below the link limit, so here the number of
    // links is what grows.
    for (int i = 0; i < 64 * 1024; ++i)
        words += "www.x.org ";
    // The blank is part of the counted text, so the check also covers the whitespace between the
    // links.
    EXPECT_EQ(ChatMsg::textToHtml(words).count("<a href=\"http://www.x.org\">www.x.org</a> "), 64 * 1024);
}

TEST(ChatMsg, FlagsSignalOnlyOnChangeAndTextUpdatesHtml)
{
    // The name and initials to show are passed separately from the message record, which keeps the
    // name it was sent with.
    ChatMsg msg("Jane", "JD", chat("m-1", "u-1", "a<b"), someTime);
    EXPECT_EQ(msg.html(), "a&lt;b");
    EXPECT_FALSE(msg.read());
    EXPECT_FALSE(msg.replied());
    // A new message starts as a group of its own: first and last at once.
    EXPECT_TRUE(msg.firstInGroup());
    EXPECT_TRUE(msg.lastInGroup());
    EXPECT_EQ(msg.receivedAt(), someTime);

    QSignalSpy read(&msg, &ChatMsg::readChanged);
    QSignalSpy replied(&msg, &ChatMsg::repliedChanged);
    QSignalSpy first(&msg, &ChatMsg::firstInGroupChanged);
    QSignalSpy last(&msg, &ChatMsg::lastInGroupChanged);
    QSignalSpy text(&msg, &ChatMsg::textChanged);
    QSignalSpy html(&msg, &ChatMsg::htmlChanged);
    // The second round sets the same values again and must stay silent, so each spy below holds
    // one signal, not two.
    for (int i = 0; i < 2; ++i) {
        msg.setRead(true);
        msg.setReplied(true);
        msg.setFirstInGroup(false);
        msg.setLastInGroup(false);
        msg.updateText("b\nwww.example.org");
    }
    msg.updateText("b\nwww.example.org");
    EXPECT_EQ(read.size(), 1);
    EXPECT_EQ(replied.size(), 1);
    EXPECT_EQ(first.size(), 1);
    EXPECT_EQ(last.size(), 1);
    ASSERT_EQ(text.size(), 1);
    // The signals carry the new value: the text as typed here, the rich text made from it below.
    EXPECT_EQ(text[0].at(0).toString(), "b\nwww.example.org");
    ASSERT_EQ(html.size(), 1);
    EXPECT_EQ(html[0].at(0).toString(), "b<br/><a href=\"http://www.example.org\">www.example.org</a>");

    // Only the text of the record changes.
    EXPECT_EQ(msg.id(), "m-1");
    EXPECT_EQ(msg.fromDisplayName(), "Jane");
    // The record still has the sent name, while fromDisplayName() returns the name given to the
    // constructor.
    EXPECT_EQ(msg.info().fromDisplayName, "Sent Name");
}

TEST(ChatMsg, LogForms)
{
    // The log forms asserted below consist of id, time and types. The message text does not appear
    // in them.
    ChatMsgInfo info = chat("m-1", "u-1", "secret text", ChatMsgType::Transcription);
    info.timestamp = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7));
    info.subType = ChatMsgType::ToUser;
    const ChatMsg msg("Jane", "JD", info, someTime);
    EXPECT_EQ(toText(&msg), "ChatMsg[id=m-1,time=2026-03-04 05:06:07]");
    // A null pointer can be logged too. The cast gives it the type needed to pick the right
    // overload.
    EXPECT_EQ(toText(static_cast<const ChatMsg*>(nullptr)), "ChatMsg[nullptr]");

    auto os = flog::makeStream();
    os << info;
    EXPECT_EQ(os.str(), "ChatMsgInfo{msgId=m-1,type=Transcription,subType=ToUser}");
    // Values outside the enumerations are written as "invalid", so a damaged record can still be
    // logged.
    info.type = static_cast<ChatMsgType::Type>(9);
    info.subType = static_cast<ChatMsgType::SubType>(-1);
    auto bad = flog::makeStream();
    bad << info;
    EXPECT_EQ(bad.str(), "ChatMsgInfo{msgId=m-1,type=invalid,subType=invalid}");
}

// The user model is declared before the chat model that points to it, so it outlives that model.
// The tester and spies come last for the same reason. Jane is the one participant, and any other
// sender id counts as somebody outside the room.
class ChatModelTest : public ::testing::Test {
protected:
    ChatModelTest()
    {
        LogCapture::instance().clear();
        UserInfo jane;
        jane.id = "u-jane";
        jane.name = "Jane Doe";
        jane.initials = "JD";
        users.userUpdate(jane, {});
    }

    // An invalid index gives an invalid variant, and that converts to nullptr, so a missing row
    // shows up as a null message.
    ChatMsg* at(int row) const { return model.data(model.index(row)).value<ChatMsg*>(); }

    UserModel users;
    ChatModel model { &users };
    QAbstractItemModelTester tester { &model, QAbstractItemModelTester::FailureReportingMode::Fatal };
    QSignalSpy newMessage { &model, &ChatModel::newMessage };
    QSignalSpy newLanguage { &model, &ChatModel::newLanguage };
    QSignalSpy sizeChanged { &model, &ChatModel::sizeChanged };
    QSignalSpy dataChanged { &model, &ChatModel::dataChanged };
    QSignalSpy removed { &model, &ChatModel::rowsRemoved };
};

TEST_F(ChatModelTest, ParticipantsAreShownByTheirCurrentNameAndInitials)
{
    model.addChatMsg(chat("m-1", "u-jane", "hello"));
    ASSERT_EQ(model.size(), 1);
    ChatMsg* msg = at(0);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->fromDisplayName(), "Jane Doe");
    EXPECT_EQ(msg->initials(), "JD");
    ASSERT_EQ(newMessage.size(), 1);
    // The signal hands out the same object that the row holds, not a copy.
    EXPECT_EQ(newMessage[0].at(0).value<ChatMsg*>(), msg);
    EXPECT_EQ(sizeChanged.size(), 1);
    // Languages are announced for transcriptions, not for room chat.
    EXPECT_TRUE(newLanguage.isEmpty());

    // A later rename does not touch the message.
    UserInfo renamed = users.getUserById("u-jane")->userInfo();
    renamed.name = "Jane Roe";
    renamed.initials = "JR";
    users.userUpdate(renamed, {});
    EXPECT_EQ(msg->fromDisplayName(), "Jane Doe");
    EXPECT_EQ(msg->initials(), "JD");
    model.addChatMsg(chat("m-2", "u-jane", "again"));
    EXPECT_EQ(at(1)->fromDisplayName(), "Jane Roe");
    EXPECT_EQ(at(1)->initials(), "JR");
}

TEST_F(ChatModelTest, SendersOutsideTheRoomKeepTheSentNameOrTheirId)
{
    // The shown name is the participant's current name, then the name sent with the message, then
    // the sender's id. These two messages cover the last two steps. Initials come from the user
    // model alone, so they stay empty here.
    model.addChatMsg(chat("m-1", "u-gone", "hi", ChatMsgType::RoomChat, "en", "en", "Gone Guest"));
    model.addChatMsg(chat("m-2", "u-gone", "hi", ChatMsgType::Direct, "en", "en", ""));
    ASSERT_EQ(model.size(), 2);
    EXPECT_EQ(at(0)->fromDisplayName(), "Gone Guest");
    EXPECT_EQ(at(0)->initials(), "");
    EXPECT_EQ(at(1)->fromDisplayName(), "u-gone");
    EXPECT_EQ(at(1)->initials(), "");

    // The chat model also works without a user model: the sender then cannot be looked up, yet the
    // message still gets a row.
    ChatModel withoutParticipants(nullptr);
    withoutParticipants.addChatMsg(chat("m-1", "u-jane", "hi", ChatMsgType::Invisible, "en", "en", ""));
    EXPECT_EQ(withoutParticipants.size(), 1);
}

TEST_F(ChatModelTest, TranscriptionsOfNonParticipantsAreDropped)
{
    QSignalSpy inserted(&model, &ChatModel::rowsInserted);
    // The message is dropped before any row is inserted, so no signal is sent, not even the one
    // for its language.
    model.addChatMsg(chat("t-1", "u-gone", "words", ChatMsgType::Transcription, "de", "en"));
    EXPECT_EQ(model.size(), 0);
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_TRUE(newMessage.isEmpty());
    EXPECT_TRUE(newLanguage.isEmpty());
    EXPECT_TRUE(sizeChanged.isEmpty());

    // Also when its id is present: the held message keeps its text.
    model.addChatMsg(chat("m-1", "u-gone", "first"));
    // The sender is judged before the text is replaced, so a known message id does not let the
    // transcription through.
    model.addChatMsg(chat("m-1", "u-gone", "changed", ChatMsgType::Transcription));
    EXPECT_EQ(at(0)->text(), "first");
    // Such a drop is a normal event and must not be logged as a warning or an error.
    for (const auto& record : LogCapture::instance().records())
        EXPECT_LT(record.level, flog::WARN) << record.message;
}

TEST_F(ChatModelTest, ARepeatedIdReplacesTheTextOfTheHeldMessage)
{
    // A message in front puts the edited one at row 1, so a signal that wrongly named row 0 would
    // be noticed.
    model.addChatMsg(chat("m-0", "u-jane", "before"));
    model.addChatMsg(chat("m-1", "u-jane", "draft"));
    ChatMsg* msg = at(1);
    QSignalSpy text(msg, &ChatMsg::textChanged);
    QSignalSpy html(msg, &ChatMsg::htmlChanged);
    newMessage.clear();
    sizeChanged.clear();

    // Sender, type, languages, name and time differ as well, to show that the update takes over
    // the text alone.
    ChatMsgInfo update = chat("m-1", "u-other", "final <b>", ChatMsgType::Direct, "fr", "fr", "Other");
    update.timestamp = someTime.addSecs(60);
    model.addChatMsgWithTime(update, someTime.addSecs(60));
    ASSERT_EQ(model.size(), 2);
    // The object stays the same, so pointers that a view holds remain valid.
    EXPECT_EQ(at(1), msg);
    EXPECT_EQ(msg->text(), "final <b>");
    EXPECT_EQ(msg->html(), "final &lt;b&gt;");
    EXPECT_EQ(text.size(), 1);
    EXPECT_EQ(html.size(), 1);
    // The text and the html change each announce the row.
    ASSERT_EQ(dataChanged.size(), 2);
    for (const auto& args : dataChanged) {
        EXPECT_EQ(args.at(0).toModelIndex().row(), 1);
        EXPECT_EQ(args.at(1).toModelIndex().row(), 1);
        // An empty role list tells views that any role may have changed.
        EXPECT_TRUE(args.at(2).value<QList<int>>().isEmpty());
    }
    EXPECT_TRUE(newMessage.isEmpty());
    EXPECT_TRUE(sizeChanged.isEmpty());
    // Everything else stays as it was.
    EXPECT_EQ(msg->type(), ChatMsgType::RoomChat);
    EXPECT_EQ(msg->fromDisplayName(), "Jane Doe");
    EXPECT_EQ(msg->timestamp(), someTime);

    dataChanged.clear();
    // The same text again changes nothing, so neither the message nor the row sends a signal.
    model.addChatMsg(update);
    EXPECT_EQ(text.size(), 1);
    EXPECT_TRUE(dataChanged.isEmpty());

    // Reading a message announces its row too.
    msg->setRead(true);
    ASSERT_EQ(dataChanged.size(), 1);
    EXPECT_EQ(dataChanged[0].at(0).toModelIndex().row(), 1);
    // Replies and group flags are not row data.
    msg->setReplied(true);
    msg->setFirstInGroup(false);
    EXPECT_EQ(dataChanged.size(), 1);
}

// The flag is true when the language and the source language differ. The comparison is
// case-sensitive, so "pt" and "PT" count as a translation. Two empty codes are equal and are still
// announced; dropping them is left to the language model.
TEST_F(ChatModelTest, TranscriptionsAnnounceTheirLanguage)
{
    struct Case {
        const char* language;
        const char* source;
        bool translation;
    };
    const Case cases[] = { { "de", "de", false }, { "de", "en", true }, { "pt", "PT", true }, { "", "", false } };
    int n = 0;
    for (const Case& c : cases) {
        // The id uses n before the increment, and the next line compares with n after it, so the
        // signal count must grow by one in each round.
        model.addChatMsg(chat(QString::number(n++), "u-jane", "x", ChatMsgType::Transcription, c.language, c.source));
        ASSERT_EQ(newLanguage.size(), n);
        EXPECT_EQ(newLanguage.last().at(0).toString(), c.language);
        EXPECT_EQ(newLanguage.last().at(1).toBool(), c.translation) << c.language << "/" << c.source;
    }
    // The languages differ here too, but room chat must leave the count as it is.
    model.addChatMsg(chat("room", "u-jane", "x", ChatMsgType::RoomChat, "de", "en"));
    EXPECT_EQ(newLanguage.size(), n);
}

TEST_F(ChatModelTest, InvalidReceiveTimesBecomeNow)
{
    const QDateTime before = QDateTime::currentDateTime();
    // A null time is replaced by the current one. The two checks below enclose it between the
    // start of the test and now, since the exact moment is unknown.
    model.addChatMsgWithTime(chat("m-1", "u-jane", "x"), QDateTime());
    // A valid time is kept as given, even one in the past.
    model.addChatMsgWithTime(chat("m-2", "u-jane", "x"), someTime);
    model.addChatMsg(chat("m-3", "u-jane", "x"));
    EXPECT_GE(at(0)->receivedAt(), before);
    EXPECT_LE(at(0)->receivedAt(), QDateTime::currentDateTime());
    EXPECT_EQ(at(1)->receivedAt(), someTime);
    EXPECT_GE(at(2)->receivedAt(), before);
}

TEST_F(ChatModelTest, RowsAndRolesAndTheMarker)
{
    model.addChatMsg(chat("m-1", "u-jane", "x"));
    EXPECT_FALSE(model.data(QModelIndex()).isValid());
    // The role does not matter for a valid row: even an unknown one returns the message object.
    EXPECT_EQ(model.data(model.index(0), Qt::UserRole + 1000).value<ChatMsg*>(), at(0));
    EXPECT_EQ(model.get(0).value<ChatMsg*>(), at(0));
    // A row past the end gives an invalid variant, not a null message.
    EXPECT_FALSE(model.get(1).isValid());
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), "chat");
    EXPECT_EQ(model.message("m-1"), at(0));
    EXPECT_EQ(model.message("none"), nullptr);

    // The marker is one control character, U+0007, and the next line reads it as a property, the
    // way QML does.
    EXPECT_EQ(model.invisibleMarker(), QString(QChar(0x0007)));
    EXPECT_EQ(model.property("invisibleMarker").toString().size(), 1);
}

TEST_F(ChatModelTest, DeletingOneMessage)
{
    for (const char* id : { "a", "b", "c" })
        model.addChatMsg(chat(id, "u-jane", id));
    sizeChanged.clear();
    // QPointer becomes null when its object is destroyed, so it shows the moment of deletion.
    QPointer<ChatMsg> b = at(1);

    // An unknown id is logged as an error with that id, and the rows stay as they are.
    model.deleteMsg("unknown");
    EXPECT_TRUE(sizeChanged.isEmpty());
    EXPECT_TRUE(removed.isEmpty());
    const auto errors = LogCapture::instance().withMessage("could not find message");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].level, flog::ERRO);
    EXPECT_EQ(errors[0].field("msgId"), "unknown");
    EXPECT_FALSE(errors[0].field("obj").empty());

    model.deleteMsg("b");
    ASSERT_EQ(removed.size(), 1);
    // Arguments 1 and 2 are the first and last removed row, so exactly row 1 was taken out.
    EXPECT_EQ(removed[0].at(1).toInt(), 1);
    EXPECT_EQ(removed[0].at(2).toInt(), 1);
    EXPECT_EQ(sizeChanged.size(), 1);
    EXPECT_EQ(model.size(), 2);
    EXPECT_EQ(at(1)->id(), "c");
    // The id is forgotten at once, although the object still exists for a while. Code that holds
    // the pointer can finish its work before the event loop deletes it.
    EXPECT_EQ(model.message("b"), nullptr);
    // The item stays valid until the event loop takes its deletion.
    ASSERT_FALSE(b.isNull());
    processDeferredDeletes();
    EXPECT_TRUE(b.isNull());

    // The id is free again, and rows after the gap are still found.
    model.addChatMsg(chat("b", "u-jane", "again"));
    EXPECT_EQ(at(2)->text(), "again");
    dataChanged.clear();
    // "c" was added at row 2 and moved to row 1. Its change must be announced at the current row,
    // not at the one where it was inserted.
    model.message("c")->setRead(true);
    ASSERT_EQ(dataChanged.size(), 1);
    EXPECT_EQ(dataChanged[0].at(0).toModelIndex().row(), 1);
    model.deleteMsg("b");
    // The one error is from the unknown id above. Deleting "b" a second time succeeds because it
    // was added again.
    EXPECT_EQ(LogCapture::instance().count("could not find message"), 1u);
}

TEST_F(ChatModelTest, ClearingRemovesEveryRowAtOnce)
{
    model.clearMsgs();
    // Unlike the language model, this one sends the size signal even when there was nothing to
    // clear.
    EXPECT_EQ(sizeChanged.size(), 1);
    EXPECT_TRUE(removed.isEmpty());

    for (const char* id : { "a", "b", "c" })
        model.addChatMsg(chat(id, "u-jane", id));
    QPointer<ChatMsg> a = at(0);
    sizeChanged.clear();
    model.clearMsgs();
    // The three rows go in a single removal from 0 to 2, so views update once.
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0].at(1).toInt(), 0);
    EXPECT_EQ(removed[0].at(2).toInt(), 2);
    EXPECT_EQ(sizeChanged.size(), 1);
    EXPECT_EQ(model.size(), 0);
    EXPECT_EQ(model.message("a"), nullptr);
    // As with a single deletion, the objects live on until the deferred deletions run.
    ASSERT_FALSE(a.isNull());
    processDeferredDeletes();
    EXPECT_TRUE(a.isNull());
    // The cleared id counts as new: the message gets a row and does not update the old object.
    model.addChatMsg(chat("a", "u-jane", "new"));
    EXPECT_EQ(model.size(), 1);
}

TEST_F(ChatModelTest, MadeUpMessagesAreRoomChat)
{
    const QDateTime before = QDateTime::currentDateTime();
    // The arguments are id, sender id, text, display name and subroom id. The sender is no
    // participant, so the given name is shown.
    model.mockChatMsg("mock-1", "u-x", "text", "Mock Name", "s-9");
    ASSERT_EQ(model.size(), 1);
    const ChatMsg* msg = at(0);
    EXPECT_EQ(msg->type(), ChatMsgType::RoomChat);
    EXPECT_EQ(msg->subType(), ChatMsgType::ToGroup);
    EXPECT_EQ(msg->fromDisplayName(), "Mock Name");
    EXPECT_EQ(msg->subroomId(), "s-9");
    EXPECT_EQ(msg->language(), "en");
    EXPECT_EQ(msg->sourceLanguage(), "en");
    // The time is taken from the clock during the call.
    EXPECT_GE(msg->timestamp(), before);
    EXPECT_EQ(newMessage.size(), 1);
}

TEST_F(ChatModelTest, DestroyingTheModelDeletesItsItems)
{
    // Created on the heap so that the test decides when it is destroyed. The fixture's at() reads
    // the other model, so the message is fetched directly.
    auto* own = new ChatModel(&users);
    own->addChatMsg(chat("a", "u-jane", "x"));
    QPointer<ChatMsg> msg = own->data(own->index(0)).value<ChatMsg*>();
    delete own;
    // The messages are gone as soon as the model is. No deferred deletion has to run first, unlike
    // after deleteMsg().
    EXPECT_TRUE(msg.isNull());
}

TEST(ChatModelLoad, AHundredThousandMessagesStayConsistent)
{
    // The item-model tester walks every row after each change, so it is
    // attached once the rows are in: its first run checks all of them, and
    // each change after that is checked against all of them again.
    constexpr int count = 100'000;
    // Without a user model both sender ids count as outside the room, and the messages are kept
    // under the sent name.
    ChatModel model(nullptr);
    QSignalSpy newMessage(&model, &ChatModel::newMessage);
    QSignalSpy sizeChanged(&model, &ChatModel::sizeChanged);
    // The ids are the row numbers as text, so the rows expected further down can be worked out
    // from the id.
    for (int i = 0; i < count; ++i)
        model.addChatMsg(chat(QString::number(i), i % 2 ? "u-jane" : "u-guest", "message"));
    ASSERT_EQ(model.size(), count);
    EXPECT_EQ(newMessage.size(), count);
    EXPECT_EQ(sizeChanged.size(), count);

    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy dataChanged(&model, &ChatModel::dataChanged);
    auto at = [&model](int row) { return model.data(model.index(row)).value<ChatMsg*>(); };

    // A repeated id among them is an update, wherever it is.
    model.addChatMsg(chat("54321", "u-jane", "edited"));
    EXPECT_EQ(model.size(), count);
    EXPECT_EQ(at(54321)->text(), "edited");
    // One signal for the text and one for the rich text, as in the small model.
    ASSERT_EQ(dataChanged.size(), 2);
    EXPECT_EQ(dataChanged[0].at(0).toModelIndex().row(), 54321);

    // Every later row moves up by one: "501" is now at row 500 and "99999" at row 99998, which is
    // count - 2.
    model.deleteMsg("500");
    EXPECT_EQ(at(500)->id(), "501");
    dataChanged.clear();
    model.message("99999")->setRead(true);
    ASSERT_EQ(dataChanged.size(), 1);
    EXPECT_EQ(dataChanged[0].at(0).toModelIndex().row(), count - 2);
    model.addChatMsg(chat("new", "u-jane", "last"));
    // One message removed and one added bring the size back to count, so the new one is at the
    // last row.
    EXPECT_EQ(at(count - 1)->id(), "new");
    model.clearMsgs();
    EXPECT_EQ(model.size(), 0);
    // The cleared messages and the one deleted before are destroyed here, within the test.
    processDeferredDeletes();
}

} // namespace
