// Scenario files: the example scenario and every refusal, each naming the key path and the reason.
#include "scenario.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using testsupport::Scenario;
using testsupport::ScenarioRefusal;

namespace {

QString scenarioDir() { return QStringLiteral(TESTPLATFORM_SCENARIOS); }

// The base that other tests change in one place. It has to be accepted as it stands, or a refusal
// would come from the base and not from the change; RefusesFilesThatAreNotJsonOrTooLarge checks
// that. The ids c1, u1, r1 and p1 and their index 0 are what the expected key paths and reasons
// refer to, so renaming one means changing the tables too.
QJsonObject minimal()
{
    return QJsonDocument::fromJson(R"({
        "companies": [{"id": "c1", "name": "Company"}],
        "accounts": [{"email": "a@example.test", "password": "pw", "userId": "u1", "displayName": "A", "companies": ["c1"]}],
        "rooms": [{"id": "r1", "company": "c1", "name": "Room", "kind": "room",
                   "participants": [{"id": "p1", "name": "P", "audio": 440, "video": "bars"}]}]
    })")
        .object();
}

// Applies |edit| to the value at a path of keys and indices.
using Edit = std::function<void(QJsonObject&)>;

} // namespace

TEST(Scenario, ExampleStandupHasWhatTheTestsNeed)
{
    const Scenario scenario = Scenario::load(scenarioDir() + QStringLiteral("/standup.json"));
    // An ASSERT, because accounts[0] is read next.
    ASSERT_GE(scenario.accounts.size(), 2u);
    EXPECT_TRUE(scenario.accounts[0].oneTimeCode.isEmpty());
    // Together with the line above this means that the first account signs in without a one-time
    // code and a later one has a code.
    EXPECT_TRUE(std::any_of(scenario.accounts.begin(), scenario.accounts.end(),
        [](const auto& account) { return !account.oneTimeCode.isEmpty(); }));
    const auto standup = std::find_if(scenario.rooms.begin(), scenario.rooms.end(),
        [](const auto& room) { return room.name == QLatin1String("Daily standup"); });
    // The iterator is dereferenced from here on, so a missing room has to end the test.
    ASSERT_NE(standup, scenario.rooms.end());
    ASSERT_EQ(standup->participants.size(), 3u);
    int tones = 0, relay = 0;
    bool beyondLatin1 = false, sixty = false;
    for (const auto& participant : standup->participants) {
        // Each comparison adds 0 or 1, so tones counts the participants with 440 or 660 Hz. With
        // three participants and an expected count of 2, the third has some other value.
        tones += participant.toneHz == 440 || participant.toneHz == 660;
        // A participant counts only if it goes through the relay and also has video; a relay
        // participant without a picture adds nothing.
        relay += participant.viaRelay && !participant.video.isEmpty();
        // One UTF-16 unit above 0xFF is enough: U+00E9 is still Latin-1, while U+0141 is beyond
        // it.
        beyondLatin1 |= std::any_of(
            participant.name.begin(), participant.name.end(), [](QChar c) { return c.unicode() > 0xff; });
        // size() counts UTF-16 units, so a character outside the basic plane would count as two of
        // the 60.
        sixty |= participant.name.size() == 60;
    }
    EXPECT_EQ(tones, 2);
    EXPECT_EQ(relay, 1);
    EXPECT_TRUE(beyondLatin1);
    EXPECT_TRUE(sixty);
    EXPECT_TRUE(std::any_of(
        scenario.rooms.begin(), scenario.rooms.end(), [](const auto& room) { return !room.passcode.isEmpty(); }));
    EXPECT_TRUE(std::any_of(scenario.rooms.begin(), scenario.rooms.end(),
        [](const auto& room) { return room.kind == testsupport::ScenarioRoom::Kind::Department; }));
}

// The demo's scenario holds what a user can try: hands, moderators, permissions
// taken away, chat history, transcription, files, a passcode, a screen share,
// a toolbox, meetings with a waiting room, a logo, and the two ways of signing in.
TEST(Scenario, DemoHoldsEveryFeatureToTry)
{
    const Scenario scenario = Scenario::load(scenarioDir() + QStringLiteral("/demo.json"));
    ASSERT_FALSE(scenario.accounts.empty());
    // The user id and not the email, since a room's moderators are listed by user id.
    const QString first = scenario.accounts[0].userId;
    EXPECT_TRUE(std::any_of(scenario.accounts.begin(), scenario.accounts.end(),
        [](const auto& account) { return !account.oneTimeCode.isEmpty(); }));
    // The std::function parameter gives the generic lambdas below a fixed argument type, so they
    // can be written with auto.
    const auto anyRoom = [&](const std::function<bool(const testsupport::ScenarioRoom&)>& has) {
        return std::any_of(scenario.rooms.begin(), scenario.rooms.end(), has);
    };
    const auto anyParticipant = [](const testsupport::ScenarioRoom& room,
                                    const std::function<bool(const testsupport::ScenarioParticipant&)>& has) {
        return std::any_of(room.participants.begin(), room.participants.end(), has);
    };
    // One room the first account moderates shows the participants' states and its chat.
    EXPECT_TRUE(anyRoom([&](const auto& room) {
        // Everything joined here must hold for the same room; features spread over several rooms
        // do not pass. The participant conditions are looked up one by one, so one participant may
        // meet several of them.
        return room.moderators.contains(first) && room.raiseHands && room.transcription.available && !room.chat.empty()
            && anyParticipant(
                room, [](const auto& p) { return p.hand == testsupport::ScenarioParticipant::Hand::Raised; })
            && anyParticipant(room, [](const auto& p) { return p.moderator; })
            && anyParticipant(room, [](const auto& p) { return !p.microphoneAllowed; })
            && anyParticipant(room, [](const auto& p) { return !p.cameraAllowed; })
            && anyParticipant(room, [](const auto& p) { return p.video.isEmpty(); })
            && anyParticipant(room, [](const auto& p) { return p.toneHz == 0; });
    }));
    EXPECT_TRUE(anyRoom([](const auto& room) { return room.fileSharing && !room.files.empty(); }));
    EXPECT_TRUE(anyRoom([](const auto& room) { return !room.passcode.isEmpty(); }));
    EXPECT_TRUE(anyRoom(
        [&](const auto& room) { return anyParticipant(room, [](const auto& p) { return !p.screen.isEmpty(); }); }));
    EXPECT_TRUE(anyRoom([](const auto& room) { return !room.toolbox.empty(); }));
    // A meeting starts soon after the platform's start in a meeting room with its waiting room on and
    // somebody waiting, which the first account moderates; another is under way.
    bool soon = false, underWay = false;
    for (const auto& company : scenario.companies) {
        for (const auto& meeting : company.meetings) {
            // room() finds a room by its id and gives a null pointer for none. The ASSERT
            // therefore demands that each meeting of the demo names an existing room, and it
            // protects the reads of room below.
            const testsupport::ScenarioRoom* room = scenario.room(meeting.room);
            ASSERT_NE(room, nullptr) << meeting.id.toStdString();
            EXPECT_EQ(room->kind, testsupport::ScenarioRoom::Kind::Meeting);
            // An invalid date means that the start was given in seconds. A fixed date would pass
            // at some point, and the demo would then have no coming meeting.
            EXPECT_FALSE(meeting.start.at.isValid()) << "meetings are placed from the platform's start";
            // The start must lie between 0 and 900 seconds, both ends excluded: 600 counts, 900
            // does not. The waiting room, somebody in it and the first account as moderator must
            // belong to this same meeting's room.
            soon |= meeting.start.secondsFromStart > 0 && meeting.start.secondsFromStart < 15 * 60 && room->waitingRoom
                && !room->waiting.empty() && room->moderators.contains(first);
            // Under way means that the platform's start lies inside the meeting, for example from
            // -600 to 1800 seconds.
            underWay |= meeting.start.secondsFromStart < 0 && meeting.end.secondsFromStart > 0;
        }
    }
    // Both flags gather over the meetings of all companies, so one fitting meeting of each sort is
    // enough, in whichever company it is.
    EXPECT_TRUE(soon);
    EXPECT_TRUE(underWay);
    EXPECT_TRUE(std::any_of(scenario.companies.begin(), scenario.companies.end(),
        [](const auto& company) { return !company.logoPng.isEmpty(); }));
}

TEST(Scenario, RefusalsNameTheKeyPathAndReason)
{
    // One row of the table: edit spoils a fresh minimal(), keyPath must match exactly and reason
    // must be the beginning of the refusal's reason. The text in what appears only in failure
    // messages.
    struct Case {
        const char* what;
        Edit edit;
        const char* keyPath;
        const char* reason;
    };
    // Turns a change of the first room into an edit of the whole scenario. Qt's JSON types are
    // values, so toArray() and toObject() give copies; the changed room has to go back into the
    // array and the array into top, or the edit would be lost. The change is captured by value
    // because the returned lambda runs after this call has ended.
    const auto onRoom = [](std::function<void(QJsonObject&)> change) {
        return [change](QJsonObject& top) {
            QJsonArray rooms = top["rooms"].toArray();
            QJsonObject room = rooms[0].toObject();
            change(room);
            rooms[0] = room;
            top["rooms"] = rooms;
        };
    };
    // Goes one level deeper by handing onRoom a change that takes out the first participant,
    // changes it and puts it back. onRoom then writes the room and the array back in its turn.
    const auto onParticipant = [onRoom](std::function<void(QJsonObject&)> change) {
        return onRoom([change](QJsonObject& room) {
            QJsonArray list = room["participants"].toArray();
            QJsonObject participant = list[0].toObject();
            change(participant);
            list[0] = participant;
            room["participants"] = list;
        });
    };
    // The same copying and writing back as onRoom, for companies[0].
    const auto onCompany = [](std::function<void(QJsonObject&)> change) {
        return [change](QJsonObject& top) {
            QJsonArray companies = top["companies"].toArray();
            QJsonObject company = companies[0].toObject();
            change(company);
            companies[0] = company;
            top["companies"] = companies;
        };
    };
    // The same for accounts[0], the only account of minimal().
    const auto onAccount = [](std::function<void(QJsonObject&)> change) {
        return [change](QJsonObject& top) {
            QJsonArray accounts = top["accounts"].toArray();
            QJsonObject account = accounts[0].toObject();
            change(account);
            accounts[0] = account;
            top["accounts"] = accounts;
        };
    };
    // Each row breaks one rule, so that the expected refusal does not depend on which check comes
    // first. Values over a limit exceed it by one where the length matters: a room name of 201
    // characters against a limit of 200. The two port rows lie on either side of 1-65535. A new
    // key or limit in the scenario format needs a row here.
    const std::vector<Case> cases {
        { "unknown top key", [](QJsonObject& top) { top["extra"] = 1; }, "extra", "unknown key" },
        { "unknown nested key", onParticipant([](QJsonObject& p) { p["colour"] = "red"; }),
            "rooms[0].participants[0].colour", "unknown key" },
        { "wrong type", onRoom([](QJsonObject& r) { r["name"] = 5; }), "rooms[0].name", "must be a string" },
        { "array expected", [](QJsonObject& top) { top["rooms"] = QJsonObject(); }, "rooms", "must be an array" },
        { "missing key", onAccount([](QJsonObject& a) { a.remove("userId"); }), "accounts[0].userId", "missing" },
        { "empty password", onAccount([](QJsonObject& a) { a["password"] = ""; }), "accounts[0].password",
            "empty password" },
        { "unknown company of account", onAccount([](QJsonObject& a) { a["companies"] = QJsonArray { "c9" }; }),
            "accounts[0].companies[0]", "unknown company c9" },
        { "unknown company of room", onRoom([](QJsonObject& r) { r["company"] = "c9"; }), "rooms[0].company",
            "unknown company c9" },
        { "unknown parent", onRoom([](QJsonObject& r) { r["parent"] = "nowhere"; }), "rooms[0].parent",
            "unknown room nowhere" },
        { "duplicate room id",
            [](QJsonObject& top) {
                // The copy has the same id r1 as the original. The refusal names rooms[1], the
                // later of the two.
                QJsonArray rooms = top["rooms"].toArray();
                rooms.append(rooms[0]);
                top["rooms"] = rooms;
            },
            "rooms[1].id", "duplicate id r1" },
        { "duplicate participant id", onRoom([](QJsonObject& r) {
             // As with the rooms, the second holder of the id is the one refused, here
             // participants[1].
             QJsonArray p = r["participants"].toArray();
             p.append(p[0]);
             r["participants"] = p;
         }),
            "rooms[0].participants[1].id", "duplicate id p1" },
        { "port zero", onRoom([](QJsonObject& r) { r["port"] = 0; }), "rooms[0].port", "port outside 1-65535" },
        { "port too high", onRoom([](QJsonObject& r) { r["port"] = 70000; }), "rooms[0].port", "port outside 1-65535" },
        { "control character", onParticipant([](QJsonObject& p) { p["name"] = QStringLiteral("a\u0007b"); }),
            "rooms[0].participants[0].name", "holds a control character" },
        { "name too long", onRoom([](QJsonObject& r) { r["name"] = QString(201, QLatin1Char('x')); }), "rooms[0].name",
            "longer than 200 characters" },
        { "unknown picture", onParticipant([](QJsonObject& p) { p["video"] = "cats"; }),
            "rooms[0].participants[0].video", "unknown test picture" },
        { "screen off without a screen", onParticipant([](QJsonObject& p) { p["screenOff"] = true; }),
            "rooms[0].participants[0].screenOff", "needs a screen" },
        { "a hand where hands are not raised", onParticipant([](QJsonObject& p) { p["hand"] = "raised"; }),
            "rooms[0].participants[0].hand", "needs raiseHands in the room" },
        { "a lowered hand where hands are not raised", onParticipant([](QJsonObject& p) { p["hand"] = "lowered"; }),
            "rooms[0].participants[0].hand", "needs raiseHands in the room" },
        { "a permission that is no switch", onParticipant([](QJsonObject& p) { p["microphoneAllowed"] = "no"; }),
            "rooms[0].participants[0].microphoneAllowed", "must be true or false" },
        { "chat of nobody", onRoom([](QJsonObject& r) {
             // The author must be a participant of this room. minimal() has p1 only, so p9 is
             // unknown.
             r["chat"] = QJsonArray { QJsonObject { { "participant", "p9" }, { "text", "hello" } } };
         }),
            "rooms[0].chat[0].participant", "no participant p9 in the room" },
        { "empty chat message", onRoom([](QJsonObject& r) {
             r["chat"] = QJsonArray { QJsonObject { { "participant", "p1" }, { "text", "" } } };
         }),
            "rooms[0].chat[0].text", "must not be empty" },
        { "chat message too long", onRoom([](QJsonObject& r) {
             // One character over the limit of 4000.
             r["chat"] = QJsonArray { QJsonObject { { "participant", "p1" }, { "text", QString(4001, 'x') } } };
         }),
            "rooms[0].chat[0].text", "longer than 4000 characters" },
        { "a waiting user with a participant's id", onRoom([](QJsonObject& r) {
             // Waiting users and participants of a room share one set of ids, so p1 is taken
             // although the waiting list itself holds it just once.
             r["waiting"] = QJsonArray { QJsonObject { { "id", "p1" }, { "name", "W" } } };
         }),
            "rooms[0].waiting[0].id", "duplicate id p1" },
        { "bad via", onParticipant([](QJsonObject& p) { p["via"] = "carrier pigeon"; }), "rooms[0].participants[0].via",
            "must be media or relay" },
        { "bad kind", onRoom([](QJsonObject& r) { r["kind"] = "hall"; }), "rooms[0].kind",
            "must be department, room or meeting" },
        { "too many rooms",
            [](QJsonObject& top) {
                QJsonArray rooms;
                // The <= makes one room more than allowed, 101 against a limit of 100. Numbering
                // the ids keeps them unique, so that no duplicate is refused in place of the
                // count.
                for (int i = 0; i <= Scenario::maxRooms; ++i)
                    rooms.append(QJsonObject {
                        { "id", QString::number(i) }, { "company", "c1" }, { "name", "n" }, { "kind", "room" } });
                top["rooms"] = rooms;
            },
            "rooms", "more than 100 rooms" },
        { "file of nobody", onRoom([](QJsonObject& r) {
             // The uploader follows the same rule as the author of a chat message: a participant
             // of the room.
             r["files"] = QJsonArray { QJsonObject { { "name", "a.pdf" }, { "size", 1 }, { "uploader", "p9" } } };
         }),
            "rooms[0].files[0].uploader", "no participant p9 in the room" },
        { "file without size", onRoom([](QJsonObject& r) {
             // A file needs a size even if it is empty; leaving the key out does not mean 0.
             r["files"] = QJsonArray { QJsonObject { { "name", "a.pdf" }, { "uploader", "p1" } } };
         }),
            "rooms[0].files[0].size", "missing" },
        { "file too large", onRoom([](QJsonObject& r) {
             // The limit is 67108864 bytes, which is 64 MiB, and it is itself allowed; this asks
             // for 67108865. A double holds whole numbers of this size exactly, so the one byte
             // too many is not rounded away.
             r["files"] = QJsonArray { QJsonObject {
                 { "name", "a.pdf" }, { "size", double(Scenario::maxSharedFileSize + 1) }, { "uploader", "p1" } } };
         }),
            "rooms[0].files[0].size", "size outside 0-67108864" },
        { "file name with a slash", onRoom([](QJsonObject& r) {
             // The slash alone is enough for the refusal; a file name must not work as a path.
             r["files"] = QJsonArray { QJsonObject { { "name", "../a.pdf" }, { "size", 1 }, { "uploader", "p1" } } };
         }),
            "rooms[0].files[0].name", "holds a slash" },
        { "file name too long", onRoom([](QJsonObject& r) {
             // File names have a limit of their own, 250 characters, where the name of a room ends
             // at 200.
             r["files"] = QJsonArray { QJsonObject {
                 { "name", QString(251, QLatin1Char('x')) }, { "size", 1 }, { "uploader", "p1" } } };
         }),
            "rooms[0].files[0].name", "longer than 250 characters" },
        { "logo outside the folder", onCompany([](QJsonObject& c) { c["logo"] = "../logo.png"; }), "companies[0].logo",
            "must be \"checkers\" or a file name beside the scenario" },
        { "logo missing", onCompany([](QJsonObject& c) { c["logo"] = "nothing-here.png"; }), "companies[0].logo",
            "cannot read nothing-here.png" },
        { "a moderator who is no account", onRoom([](QJsonObject& r) { r["moderators"] = QJsonArray { "p-nobody" }; }),
            "rooms[0].moderators[0]", "must be the user id of an account" },
        { "transcription not an object", onRoom([](QJsonObject& r) { r["transcription"] = true; }),
            "rooms[0].transcription", "must be an object" },
        { "a spoken language that is no code", onRoom([](QJsonObject& r) {
             // The name of a language is refused; a code such as de-DE is wanted.
             r["transcription"] = QJsonObject { { "spokenLanguage", "German" } };
         }),
            "rooms[0].transcription.spokenLanguage", "must be a code such as de-DE" },
        { "a translation language with markup", onRoom([](QJsonObject& r) {
             // The first entry is good, so the index 1 in the key path shows that the entries are
             // checked one by one and the bad one is named.
             r["transcription"] = QJsonObject { { "translationLanguages", QJsonArray { "de-DE", "<b>x</b>" } } };
         }),
            "rooms[0].transcription.translationLanguages[1]", "must be a code such as de-DE" },
        { "an unknown transcription key", onRoom([](QJsonObject& r) {
             // Unknown keys are refused inside nested objects too, with the full path down to the
             // key.
             r["transcription"] = QJsonObject { { "provider", "x" } };
         }),
            "rooms[0].transcription.provider", "unknown key" },
        { "too many participants", onRoom([](QJsonObject& r) {
             QJsonArray list;
             // Makes 201 participants with ids of their own, one more than the limit of 200.
             for (int i = 0; i <= Scenario::maxParticipantsPerRoom; ++i)
                 list.append(QJsonObject { { "id", QString::number(i) }, { "name", "n" } });
             r["participants"] = list;
         }),
            "rooms[0].participants", "more than 200 participants" },
    };
    for (const Case& c : cases) {
        // A fresh base for each row, so no edit reaches the next one.
        QJsonObject top = minimal();
        c.edit(top);
        try {
            Scenario::parse(QJsonDocument(top).toJson(), QStringLiteral("case.json"));
            // Reached only if parse() returned. ADD_FAILURE does not end the test, so the
            // remaining rows still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ScenarioRefusal& refusal) {
            EXPECT_EQ(refusal.file.toStdString(), "case.json") << c.what;
            EXPECT_EQ(refusal.keyPath.toStdString(), c.keyPath) << c.what;
            // Only the beginning is compared, so a reason may go on after the words in the table.
            EXPECT_TRUE(refusal.reason.startsWith(QLatin1String(c.reason))) << c.what << ": " << refusal.what();
            // The text of the exception is file, key path and reason joined by colons, for example
            // "case.json: rooms[0].name: must be a string". It takes the refusal's whole reason
            // and not the beginning in the table.
            EXPECT_EQ(std::string(refusal.what()),
                "case.json: " + std::string(c.keyPath) + ": " + refusal.reason.toStdString());
        }
    }
}

// With "allowHostileNames" the names take what the client has to show safely;
// ids stay strict, and without the switch the names do too.
TEST(Scenario, HostileNamesOnlyWhenAskedFor)
{
    // Holds bidirectional override and isolate characters, a null character, a bell, a terminal
    // colour sequence, two C1 control characters, markup and an emoji outside the basic plane.
    // QStringLiteral takes its length from the literal, so the null character in the middle does
    // not cut the name short.
    const QString hostile = QStringLiteral("\u202Eevil\u2066a\u2067b\u2068c\u2069\u0000\u0007\u001b[31m\u0085\u009f<b>x</b>")
        + QString::fromUcs4(U"\U0001F600");
    // The limit counts characters, not UTF-16 units. With a limit of 10000 this is 9999 letters
    // and one emoji: 10000 characters but 10001 units, as the emoji takes two. A check on
    // QString::size() would refuse it.
    const QString longest = QString(Scenario::maxHostileNameLength - 1, QLatin1Char('x')) + QString::fromUcs4(U"\U0001F600");
    // Puts the same name into the company, the account, the room, a subroom and the participant
    // and returns the JSON text. The key allowHostileNames is left out rather than set to false,
    // so the refusals without it also show that it is off by default.
    const auto withNames = [](const QString& name, bool allow) {
        QJsonObject top = minimal();
        if (allow)
            top["allowHostileNames"] = true;
        QJsonArray companies = top["companies"].toArray();
        QJsonObject company = companies[0].toObject();
        company["name"] = name;
        companies[0] = company;
        top["companies"] = companies;
        QJsonArray accounts = top["accounts"].toArray();
        QJsonObject account = accounts[0].toObject();
        account["displayName"] = name;
        accounts[0] = account;
        top["accounts"] = accounts;
        QJsonArray rooms = top["rooms"].toArray();
        QJsonObject room = rooms[0].toObject();
        room["name"] = name;
        // minimal() has no subrooms, so one is made here to carry the name.
        room["subrooms"] = QJsonArray { QJsonObject { { "id", "s1" }, { "name", name } } };
        QJsonArray participants = room["participants"].toArray();
        QJsonObject participant = participants[0].toObject();
        participant["name"] = name;
        participants[0] = participant;
        room["participants"] = participants;
        rooms[0] = room;
        top["rooms"] = rooms;
        return QJsonDocument(top).toJson();
    };
    // The names must come back unchanged: nothing is stripped, escaped or shortened on the way
    // through parse(). The same text without the switch is refused, the first name for its control
    // characters, the second for its length.
    for (const QString& name : { hostile, longest }) {
        const Scenario scenario = Scenario::parse(withNames(name, true), QStringLiteral("case.json"));
        EXPECT_TRUE(scenario.allowHostileNames);
        EXPECT_EQ(scenario.companies[0].name, name);
        EXPECT_EQ(scenario.accounts[0].displayName, name);
        EXPECT_EQ(scenario.rooms[0].name, name);
        EXPECT_EQ(scenario.rooms[0].subrooms[0].name, name);
        EXPECT_EQ(scenario.rooms[0].participants[0].name, name);
        EXPECT_THROW(Scenario::parse(withNames(name, false), QStringLiteral("case.json")), ScenarioRefusal);
    }
    // (Halves of surrogate pairs as the JSON text escapes them.)
    const struct {
        // name goes through withNames(); if escaped is not empty, it then takes the place of HALF
        // in the finished JSON text.
        QString name;
        QByteArray escaped;
        const char* reason;
    } refused[] = {
        { longest + QLatin1Char('x'), {}, "longer than 10000 characters" },
        { QStringLiteral("HALF"), "a\\ud800b", "holds half of a surrogate pair" },
        { QStringLiteral("HALF"), "\\udc00", "holds half of a surrogate pair" },
        { QString(), {}, "must not be empty" },
    };
    for (const auto& row : refused) {
        // The text is changed after it was written, so the escape reaches the parser exactly as
        // given. The doubled backslash in the table makes it a JSON escape and not a C++ one: the
        // first row holds a high half followed by the letter b, the second a low half alone.
        QByteArray json = withNames(row.name, true);
        if (!row.escaped.isEmpty())
            json.replace("HALF", row.escaped);
        try {
            Scenario::parse(json, QStringLiteral("case.json"));
            ADD_FAILURE() << row.reason << ": accepted";
        } catch (const ScenarioRefusal& refusal) {
            // All five places hold the bad name, and the company's is the one reported, so
            // companies are checked before accounts and rooms.
            EXPECT_EQ(refusal.keyPath.toStdString(), "companies[0].name");
            EXPECT_TRUE(refusal.reason.startsWith(QLatin1String(row.reason))) << refusal.what();
        }
    }
    // Ids are no names.
    QJsonObject top = minimal();
    top["allowHostileNames"] = true;
    QJsonArray rooms = top["rooms"].toArray();
    QJsonObject room = rooms[0].toObject();
    // A bell in an id is refused although the switch is on, since the switch loosens the rules for
    // names and not for ids.
    room["id"] = QStringLiteral("r\u0007");
    rooms[0] = room;
    top["rooms"] = rooms;
    EXPECT_THROW(Scenario::parse(QJsonDocument(top).toJson(), QStringLiteral("case.json")), ScenarioRefusal);
}

TEST(Scenario, RefusesFilesThatAreNotJsonOrTooLarge)
{
    QTemporaryDir dir;
    const QString big = dir.filePath("big.json");
    QFile file(big);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // One byte over the limit. Spaces alone are no JSON either, so the reason expected below shows
    // that the size is checked before the text is parsed.
    file.write(QByteArray(Scenario::maxFileSize + 1, ' '));
    file.close();
    // Gives the reason of the refusal, or "accepted" if load() returned, so that a failed
    // comparison prints what happened instead.
    const auto refusal = [](const QString& path) {
        try {
            Scenario::load(path);
        } catch (const ScenarioRefusal& refusal) {
            return refusal.reason.toStdString();
        }
        return std::string("accepted");
    };
    EXPECT_EQ(refusal(big), "larger than 1 MiB");
    EXPECT_EQ(refusal(dir.filePath("missing.json")), "no such file");
    // A directory exists, so it gets a reason of its own and not the one for a missing file.
    EXPECT_EQ(refusal(dir.path()), "not a regular file");
    QFile broken(dir.filePath("broken.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{\"rooms\": [");
    broken.close();
    // rfind with position 0 can match only at the beginning, which makes this a test of the
    // prefix; what follows "not JSON" is left open.
    EXPECT_EQ(refusal(broken.fileName()).rfind("not JSON", 0), 0u);
    // The counterpart to the refusals: the unchanged base passes, so the edits of the other tests
    // are what gets refused.
    EXPECT_NO_THROW(Scenario::parse(QJsonDocument(minimal()).toJson(), "ok.json"));
    // A room's video through the media server, off unless asked for.
    EXPECT_FALSE(Scenario::parse(QJsonDocument(minimal()).toJson(), "ok.json").rooms[0].mediaServerVideo);
    QJsonObject top = minimal();
    QJsonArray rooms = top["rooms"].toArray();
    QJsonObject room = rooms[0].toObject();
    room["mediaServerVideo"] = true;
    rooms[0] = room;
    top["rooms"] = rooms;
    EXPECT_TRUE(Scenario::parse(QJsonDocument(top).toJson(), "media.json").rooms[0].mediaServerVideo);
}

// A company's meetings: times as ISO 8601 or seconds from the start, a room of
// the company or none, and every refusal naming its key path.
TEST(Scenario, MeetingsOfACompany)
{
    // Returns the object and not the text, so callers turn it into JSON themselves. The department
    // "dep" is added beside r1 because one of the refusals below needs a department of the same
    // company.
    const auto withMeetings = [](const QJsonArray& meetings) {
        QJsonObject top = minimal();
        QJsonArray companies = top["companies"].toArray();
        QJsonObject company = companies[0].toObject();
        company["meetings"] = meetings;
        companies[0] = company;
        top["companies"] = companies;
        QJsonArray rooms = top["rooms"].toArray();
        rooms.append(QJsonObject { { "id", "dep" }, { "company", "c1" }, { "name", "Dept" }, { "kind", "department" } });
        top["rooms"] = rooms;
        return top;
    };
    // Three kinds of times in one list: fixed ones with a room, seconds after the start, and
    // seconds before it for a meeting that is already over.
    const QJsonObject good = withMeetings(QJsonArray {
        QJsonObject { { "id", "m1" }, { "name", "Planning" }, { "start", "2030-01-02T09:00:00Z" },
            { "end", "2030-01-02T10:00:00Z" }, { "room", "r1" } },
        QJsonObject { { "id", "m2" }, { "name", "Later" }, { "start", 600 }, { "end", 1200 } },
        QJsonObject { { "id", "m3" }, { "name", "Past" }, { "start", -7200 }, { "end", -3600 } },
    });
    const Scenario scenario = Scenario::parse(QJsonDocument(good).toJson(), "ok.json");
    const auto& meetings = scenario.companies[0].meetings;
    ASSERT_EQ(meetings.size(), 3u);
    EXPECT_EQ(meetings[0].room, "r1");
    EXPECT_EQ(meetings[0].start.at, QDateTime(QDate(2030, 1, 2), QTime(9, 0), Qt::UTC));
    // An arbitrary moment to count from. It is later than the first meeting, so a fixed time that
    // was wrongly shifted or replaced by the start would show.
    const QDateTime start = QDateTime(QDate(2031, 5, 5), QTime(12, 0), Qt::UTC);
    // A fixed time ignores the start it is given: the end stays in 2030 although the start is in
    // 2031.
    EXPECT_EQ(meetings[0].end.resolve(start), QDateTime(QDate(2030, 1, 2), QTime(10, 0), Qt::UTC));
    EXPECT_TRUE(meetings[1].room.isEmpty());
    // Seconds are added to the start: 600 turns 12:00 into 12:10, and -3600 in the next line gives
    // 11:00.
    EXPECT_EQ(meetings[1].start.resolve(start), start.addSecs(600));
    EXPECT_EQ(meetings[2].end.resolve(start), start.addSecs(-3600));

    // A valid meeting of one minute with the given keys replaced or added. A null value takes the
    // key away, which is how the row "no start" gets a meeting without that key.
    const auto meeting = [](QJsonObject change) {
        QJsonObject m { { "id", "m1" }, { "name", "M" }, { "start", 0 }, { "end", 60 } };
        for (auto it = change.begin(); it != change.end(); ++it) {
            // Writing the null into the meeting would test a wrong type and not a missing key.
            if (it.value().isUndefined() || it.value().isNull())
                m.remove(it.key());
            else
                m[it.key()] = it.value();
        }
        return m;
    };
    QJsonArray tooMany;
    // One meeting over the limit of 1000, each with an id of its own, so the count is refused and
    // not a duplicate.
    for (int i = 0; i <= Scenario::maxMeetingsPerCompany; ++i)
        tooMany.append(meeting({ { "id", QStringLiteral("m%1").arg(i) } }));
    // The rows "fraction" and "too far" expect the same beginning: 1.5 is no whole number, while
    // 1e12 is whole but out of range. The row "duplicate" holds two equal meetings and names the
    // second, at index 1.
    const struct {
        const char* what;
        QJsonArray meetings;
        const char* keyPath;
        const char* reason;
    } cases[] {
        { "no start", { meeting({ { "start", QJsonValue::Null } }) }, "companies[0].meetings[0].start", "missing" },
        { "bad text", { meeting({ { "start", "tomorrow" } }) }, "companies[0].meetings[0].start", "not an ISO 8601 time" },
        { "fraction", { meeting({ { "end", 1.5 } }) }, "companies[0].meetings[0].end", "must be whole seconds" },
        { "too far", { meeting({ { "end", 1e12 } }) }, "companies[0].meetings[0].end", "must be whole seconds" },
        { "a flag", { meeting({ { "start", true } }) }, "companies[0].meetings[0].start", "must be an ISO 8601 time" },
        { "end first", { meeting({ { "start", 60 }, { "end", 0 } }) }, "companies[0].meetings[0].end", "before the start" },
        { "duplicate", { meeting({}), meeting({}) }, "companies[0].meetings[1].id", "duplicate id m1" },
        { "unknown room", { meeting({ { "room", "nowhere" } }) }, "companies[0].meetings[0].room", "no room nowhere" },
        { "department", { meeting({ { "room", "dep" } }) }, "companies[0].meetings[0].room", "dep is a department" },
        { "unknown key", { meeting({ { "colour", "red" } }) }, "companies[0].meetings[0].colour", "unknown key" },
        { "too many", tooMany, "companies[0].meetings", "more than 1000 meetings" },
    };
    for (const auto& c : cases) {
        try {
            // A refusal has to come from the meeting, as the rest of what withMeetings() builds
            // was accepted above.
            Scenario::parse(QJsonDocument(withMeetings(c.meetings)).toJson(), "case.json");
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const ScenarioRefusal& refusal) {
            EXPECT_EQ(refusal.keyPath.toStdString(), c.keyPath) << c.what;
            EXPECT_TRUE(refusal.reason.startsWith(QLatin1String(c.reason))) << c.what << ": " << refusal.what();
        }
    }
}

// A room's files and a company's logo: the generated checkers, a PNG beside the
// scenario, and a file beside it that is no PNG.
TEST(Scenario, FilesAndLogos)
{
    QJsonObject top = minimal();
    QJsonArray rooms = top["rooms"].toArray();
    QJsonObject room = rooms[0].toObject();
    // A size of 0 is valid, so the list has an ordinary file and an empty one.
    room["files"] = QJsonArray { QJsonObject { { "name", "Minutes.pdf" }, { "size", 1234 }, { "uploader", "p1" } },
        QJsonObject { { "name", "empty.txt" }, { "size", 0 }, { "uploader", "p1" } } };
    rooms[0] = room;
    // Has no "files" key at all, to tell a room without file sharing from one with an empty list.
    QJsonObject second { { "id", "r2" }, { "company", "c1" }, { "name", "Quiet" }, { "kind", "room" } };
    rooms.append(second);
    top["rooms"] = rooms;
    QJsonArray companies = top["companies"].toArray();
    QJsonObject company = companies[0].toObject();
    company["logo"] = "checkers";
    companies[0] = company;
    top["companies"] = companies;
    const Scenario scenario = Scenario::parse(QJsonDocument(top).toJson(), QStringLiteral("files.json"));
    ASSERT_EQ(scenario.rooms[0].files.size(), 2u);
    EXPECT_TRUE(scenario.rooms[0].fileSharing);
    EXPECT_EQ(scenario.rooms[0].files[0].name.toStdString(), "Minutes.pdf");
    EXPECT_EQ(scenario.rooms[0].files[0].size, 1234);
    EXPECT_EQ(scenario.rooms[0].files[0].uploader.toStdString(), "p1");
    EXPECT_FALSE(scenario.rooms[1].fileSharing);
    const QImage logo = QImage::fromData(scenario.companies[0].logoPng, "PNG");
    // A picture that cannot be decoded has the size 0x0, so this stops the test before pixels are
    // read.
    ASSERT_EQ(logo.size(), QSize(96, 96));
    // The two points lie in neighbouring squares of the top row, so x = 5 shows the first colour
    // and x = 30 the second.
    EXPECT_EQ(logo.pixelColor(5, 5), Scenario::logoColours()[0]);
    EXPECT_EQ(logo.pixelColor(30, 5), Scenario::logoColours()[1]);

    // An empty list: file sharing on, no files yet.
    room["files"] = QJsonArray();
    rooms[0] = room;
    top["rooms"] = rooms;
    // The key alone turns file sharing on, whatever the number of files.
    EXPECT_TRUE(Scenario::parse(QJsonDocument(top).toJson(), QStringLiteral("files.json")).rooms[0].fileSharing);

    // The logo is looked up beside the scenario file, so the pictures and the scenario are written
    // into one directory and read with load().
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // PNG keeps colours without loss, so the exact magenta can be expected after saving and
    // loading.
    QImage own(48, 48, QImage::Format_RGB32);
    own.fill(Qt::magenta);
    ASSERT_TRUE(own.save(dir.filePath("brand.png"), "PNG"));
    // The file exists and can be read, so its refusal has to come from its content and not from a
    // failed read.
    QFile text(dir.filePath("brand.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a picture");
    text.close();
    const QString path = dir.filePath("scenario.json");
    // Both rounds write to the same path and differ only in the logo's name.
    for (const char* name : { "brand.png", "brand.txt" }) {
        company["logo"] = name;
        companies[0] = company;
        top["companies"] = companies;
        QFile file(path);
        // Truncate empties the file of the round before, so no rest of the older text stays behind
        // the new one.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(top).toJson());
        // Closing writes out what is buffered; load() opens the file anew and would otherwise see
        // it incomplete.
        file.close();
        if (QLatin1String(name) == QLatin1String("brand.png")) {
            const Scenario loaded = Scenario::load(path);
            EXPECT_EQ(QImage::fromData(loaded.companies[0].logoPng, "PNG").pixelColor(1, 1), QColor(Qt::magenta));
        } else {
            // A try block and not EXPECT_THROW, because the key path and the reason are compared
            // as well.
            try {
                Scenario::load(path);
                ADD_FAILURE() << "a text file taken as a logo";
            } catch (const ScenarioRefusal& refusal) {
                EXPECT_EQ(refusal.keyPath.toStdString(), "companies[0].logo");
                EXPECT_EQ(refusal.reason.toStdString(), "not a PNG picture");
            }
        }
    }
}
