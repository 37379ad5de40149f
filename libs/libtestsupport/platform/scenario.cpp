/*
 * Turns scenario JSON into a Scenario, or throws a ScenarioRefusal naming the file and the key
 * path of the first problem met. Scenario::load reads the file and passes its bytes to parse,
 * which walks companies, accounts and rooms in that order, because later parts refer to ids
 * collected from earlier ones. Each JSON object is read through a Reader, which checks the type of
 * the keys taken from it and finally refuses the keys that nothing took. References that may point
 * forward, a room's parent and a meeting's room, are resolved once all rooms are read.
 */
#include "scenario.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QJsonArray>
#include <QRegularExpression>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <algorithm>
#include <functional>

namespace testsupport {

// Builds a message such as "demo.json: rooms[2].parent: unknown room x"; an empty key path, used
// for problems with the file as a whole, shows as "(top)". The three texts go into one arg() call,
// so a "%1" inside a file name or reason is not replaced in turn.
ScenarioRefusal::ScenarioRefusal(const QString& file, const QString& keyPath, const QString& reason)
    : std::runtime_error(QStringLiteral("%1: %2: %3")
                             .arg(file, keyPath.isEmpty() ? QStringLiteral("(top)") : keyPath, reason)
                             .toStdString())
    , file(file)
    , keyPath(keyPath)
    , reason(reason)
{
}

const QStringList& Scenario::pictures()
{
    // This list is both what pictureFrom accepts and what its refusal prints, so a name added here
    // becomes valid for "video" and "screen" at once.
    static const QStringList names { QStringLiteral("bars"), QStringLiteral("checkers") };
    return names;
}

namespace {

    // Reads one object, checking each key it takes and refusing the ones it does not know.
    class Reader {
    public:
        // |path| is the key path of the object itself, empty for the top one; it goes in front of
        // the key in each refusal.
        Reader(const QString& file, const QJsonObject& object, const QString& path)
            : m_file(file)
            , m_object(object)
            , m_path(path)
        {
        }

        // Being noreturn, it lets callers carry on after a failed check as if the value were good,
        // and lets handFrom end without a return.
        [[noreturn]] void refuse(const QString& key, const QString& reason) const
        {
            throw ScenarioRefusal(m_file, at(key), reason);
        }
        // "rooms[2]" and "parent" give "rooms[2].parent"; in the top object the key stands alone.
        QString at(const QString& key) const { return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key; }

        // A missing optional key comes back undefined and an optional null comes back as null;
        // both then convert to the default of the type asked for: an empty text, false or an empty
        // array. A null for a required key reaches the type check and is refused there.
        QJsonValue take(const QString& key, QJsonValue::Type type, bool required)
        {
            // Noted even when the value is missing or wrong, since finish() goes by this set
            // alone.
            m_known.insert(key);
            const QJsonValue value = m_object.value(key);
            if (value.isUndefined()) {
                if (required)
                    refuse(key, QStringLiteral("missing"));
                return value;
            }
            if (value.isNull() && !required)
                return QJsonValue();
            if (value.type() != type)
                refuse(key, QStringLiteral("must be %1").arg(typeName(type)));
            return value;
        }

        // A missing optional text reads as empty, so callers cannot tell it from "".
        QString text(const QString& key, bool required = true)
        {
            const QJsonValue value = take(key, QJsonValue::String, required);
            return value.toString();
        }

        // A text shown to people: no control characters, at most maxNameLength characters.
        QString name(const QString& key, bool required = true)
        {
            const QString value = text(key, required);
            if (required && value.isEmpty())
                refuse(key, QStringLiteral("must not be empty"));
            checkName(key, value);
            return value;
        }

        // The length here is in UTF-16 units, so a character outside the basic plane counts as
        // two. displayName() counts such a pair as one when hostile names are allowed.
        void checkName(const QString& key, const QString& value) const
        {
            if (value.size() > Scenario::maxNameLength)
                refuse(key, QStringLiteral("longer than %1 characters").arg(Scenario::maxNameLength));
            for (const QChar c : value) {
                if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                    refuse(key, QStringLiteral("holds a control character"));
            }
        }

        // A name shown to people, by the rules of |hostile|: with them, at most
        // maxHostileNameLength characters of any code point a protobuf string
        // can carry (control and format characters included, no lone half of
        // a surrogate pair); without them, as name().
        QString displayName(const QString& key, bool hostile)
        {
            if (!hostile)
                return name(key);
            const QString value = text(key, true);
            if (value.isEmpty())
                refuse(key, QStringLiteral("must not be empty"));
            qsizetype characters = 0;
            // Counts code points, not QChars. For "a" and one emoji, three QChars, i goes from 0
            // to 1, is moved to 2 by the pair and to 3 by the loop, and characters ends at 2.
            for (qsizetype i = 0; i < value.size(); ++i, ++characters) {
                const QChar c = value.at(i);
                if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate())
                    ++i;
                else if (c.isSurrogate())
                    refuse(key, QStringLiteral("holds half of a surrogate pair"));
            }
            if (characters > Scenario::maxHostileNameLength)
                refuse(key, QStringLiteral("longer than %1 characters").arg(Scenario::maxHostileNameLength));
            return value;
        }

        // A name that no earlier entry of |seen| has; added to it.
        QString uniqueName(const QString& key, QSet<QString>& seen, const QString& what = QStringLiteral("id"))
        {
            // name() has already refused an empty value, so the set never holds one.
            const QString value = name(key);
            if (seen.contains(value))
                refuse(key, QStringLiteral("duplicate %1 %2").arg(what, value));
            seen.insert(value);
            return value;
        }

        // Does not mark the key as taken: a caller that finds it must still read it, or finish()
        // refuses it.
        bool has(const QString& key) const { return m_object.contains(key); }

        bool boolean(const QString& key) { return take(key, QJsonValue::Bool, false).toBool(); }

        // Returns 0 for a missing or null key even when |low| is above 0, so callers with such a
        // range use 0 for "not given". Where 0 is itself a valid value, as for a file's size, the
        // caller has to ask has() as well.
        int integer(const QString& key, int low, int high, const QString& what)
        {
            const QJsonValue value = take(key, QJsonValue::Double, false);
            if (value.isUndefined() || value.isNull())
                return 0;
            const double number = value.toDouble();
            // The round trip through long long finds fractions: 440.5 comes back as 440 and is
            // refused with the same text as a number out of range.
            if (number != static_cast<double>(static_cast<long long>(number)) || number < low || number > high)
                refuse(key, QStringLiteral("%1 outside %2-%3").arg(what).arg(low).arg(high));
            return static_cast<int>(number);
        }

        // An ISO 8601 time (with its offset, or local time without one) or a
        // number of seconds from the platform's start, negative for the past.
        ScenarioTime time(const QString& key)
        {
            // Two JSON types are allowed here, so take() cannot be used and the key is noted by
            // hand.
            m_known.insert(key);
            const QJsonValue value = m_object.value(key);
            ScenarioTime result;
            if (value.isString()) {
                // Only this branch sets the date, so a valid |at| later tells a fixed time from an
                // offset in seconds.
                result.at = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
                if (!result.at.isValid())
                    refuse(key, QStringLiteral("not an ISO 8601 time"));
            } else if (value.isDouble()) {
                // Ten years of 366 days are 316224000 seconds, allowed in either direction from
                // the start.
                constexpr double limit = 10.0 * 366 * 24 * 3600;
                const double seconds = value.toDouble();
                if (seconds != static_cast<double>(static_cast<qint64>(seconds)) || seconds < -limit || seconds > limit)
                    refuse(key, QStringLiteral("must be whole seconds within ten years of the start"));
                result.secondsFromStart = static_cast<qint64>(seconds);
            } else {
                // Times have no optional form: a missing key is refused, and null counts as a
                // wrong type.
                refuse(key, value.isUndefined() ? QStringLiteral("missing")
                                                : QStringLiteral("must be an ISO 8601 time or seconds from the start"));
            }
            return result;
        }

        // A missing optional array comes back empty, so the loops over it simply do nothing.
        QJsonArray array(const QString& key, bool required = false)
        {
            return take(key, QJsonValue::Array, required).toArray();
        }

        // An optional object: undefined when missing.
        QJsonValue object(const QString& key) { return take(key, QJsonValue::Object, false); }

        // Refuses the keys that nothing took.
        void finish() const
        {
            // Must run after all reads of the object. It catches misspelt optional keys:
            // "raisehands" would otherwise go unnoticed and leave raiseHands false.
            for (auto it = m_object.begin(); it != m_object.end(); ++it) {
                if (!m_known.contains(it.key()))
                    refuse(it.key(), QStringLiteral("unknown key"));
            }
        }

        // The wording completes the sentence "must be ..." in take().
        static QString typeName(QJsonValue::Type type)
        {
            switch (type) {
            case QJsonValue::String:
                return QStringLiteral("a string");
            case QJsonValue::Double:
                return QStringLiteral("a number");
            case QJsonValue::Bool:
                return QStringLiteral("true or false");
            case QJsonValue::Array:
                return QStringLiteral("an array");
            case QJsonValue::Object:
                return QStringLiteral("an object");
            default:
                return QStringLiteral("a value");
            }
        }

    private:
        QString m_file;
        QJsonObject m_object;
        QString m_path;
        QSet<QString> m_known;
    };

    // Indexes count from 0 as in the JSON array, so "rooms" and 2 give "rooms[2]", the third room.
    QString indexed(const QString& path, int index) { return QStringLiteral("%1[%2]").arg(path).arg(index); }

    // A language code as the transcription service names languages: "de-DE", "tlh-ZZ".
    bool isLanguageCode(const QString& code)
    {
        // Two or three small letters, a hyphen and two capitals: "de-DE" matches, while "de" and
        // "de-de" do not. The pattern is compiled once and shared by all calls.
        static const QRegularExpression pattern(QStringLiteral("^[a-z]{2,3}-[A-Z]{2}$"));
        return pattern.match(code).hasMatch();
    }

    // The objects of |array|, each with its key path.
    void eachObject(const QString& file, const QJsonArray& array, const QString& path,
        const std::function<void(Reader&, const QString&)>& read)
    {
        for (int i = 0; i < array.size(); ++i) {
            const QString at = indexed(path, i);
            if (!array.at(i).isObject())
                throw ScenarioRefusal(file, at, QStringLiteral("must be an object"));
            // Each element gets a Reader of its own, and finish() is called here after |read|. The
            // callback therefore needs no call of its own, but it must take every key the format
            // allows, optional ones included.
            Reader reader(file, array.at(i).toObject(), at);
            read(reader, at);
            reader.finish();
        }
    }

    // A missing key, null, "" and "none" all mean None; "lowered" is kept as a state of its own.
    ScenarioParticipant::Hand handFrom(Reader& reader)
    {
        const QString hand = reader.text(QStringLiteral("hand"), false);
        if (hand.isEmpty() || hand == QLatin1String("none"))
            return ScenarioParticipant::Hand::None;
        if (hand == QLatin1String("raised"))
            return ScenarioParticipant::Hand::Raised;
        if (hand == QLatin1String("lowered"))
            return ScenarioParticipant::Hand::Lowered;
        reader.refuse(QStringLiteral("hand"), QStringLiteral("must be none, raised or lowered"));
    }

    // An empty result means no picture; any other name must be in Scenario::pictures().
    QString pictureFrom(Reader& reader, const QString& key)
    {
        const QString picture = reader.text(key, false);
        if (!picture.isEmpty() && !Scenario::pictures().contains(picture))
            reader.refuse(
                key, QStringLiteral("unknown test picture (%1)").arg(Scenario::pictures().join(QLatin1String(", "))));
        return picture;
    }

    // The PNG of a logo key: "checkers" or the name of a PNG file in |folder|.
    QByteArray logoFrom(Reader& reader, const QString& folder)
    {
        // No logo is not an error: the company then has empty PNG bytes.
        const QString logo = reader.text(QStringLiteral("logo"), false);
        if (logo.isEmpty())
            return {};
        if (logo == QLatin1String("checkers"))
            return Scenario::checkersLogo();
        // A plain file name is required, so the lookup stays directly in |folder|; the leading dot
        // rules out ".." and hidden files.
        if (logo.contains(QLatin1Char('/')) || logo.contains(QLatin1Char('\\')) || logo.startsWith(QLatin1Char('.')))
            reader.refuse(QStringLiteral("logo"), QStringLiteral("must be \"checkers\" or a file name beside the scenario"));
        QFile file(QDir(folder).filePath(logo));
        if (!file.open(QIODevice::ReadOnly))
            reader.refuse(QStringLiteral("logo"), QStringLiteral("cannot read %1").arg(logo));
        // Asks for one byte more than allowed: a file of exactly the limit passes, and a larger
        // one shows itself by the extra byte without being read whole.
        const QByteArray png = file.read(Scenario::maxLogoFileSize + 1);
        if (png.size() > Scenario::maxLogoFileSize)
            reader.refuse(QStringLiteral("logo"), QStringLiteral("larger than 1 MiB"));
        // The signature is compared first, then the picture is decoded, so a damaged PNG is
        // refused while the scenario loads. The bytes are returned as read, not encoded again.
        if (!png.startsWith("\x89PNG\r\n\x1a\n") || QImage::fromData(png, "PNG").isNull())
            reader.refuse(QStringLiteral("logo"), QStringLiteral("not a PNG picture"));
        return png;
    }

} // namespace

QByteArray Scenario::checkersLogo()
{
    // Drawn and encoded on the first call; later calls return the same bytes.
    static const QByteArray png = [] {
        QImage image(96, 96, QImage::Format_RGB32);
        QPainter painter(&image);
        // Four squares of 24 pixels make up the 96 on each side, so the whole image is painted;
        // QImage does not clear it beforehand. The first colour goes where x + y is even, which
        // includes the top left square.
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                painter.fillRect(x * 24, y * 24, 24, 24, (x + y) % 2 ? logoColours()[1] : logoColours()[0]);
        }
        // The painter has to be done with the image before it is encoded.
        painter.end();
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }();
    return png;
}

const std::array<QColor, 2>& Scenario::logoColours()
{
    static const std::array<QColor, 2> colours { QColor(255, 128, 0), QColor(0, 160, 160) };
    return colours;
}

// The match is exact, including case. An unknown name gives nullopt, leaving the refusal to the
// caller, which knows the key path.
std::optional<ScenarioRoom::Kind> ScenarioRoom::kindFrom(const QString& name)
{
    if (name == QLatin1String("department"))
        return Kind::Department;
    if (name == QLatin1String("room"))
        return Kind::Room;
    if (name == QLatin1String("meeting"))
        return Kind::Meeting;
    return std::nullopt;
}

Scenario Scenario::load(const QString& path)
{
    // Problems with the file itself are refused with an empty key path, as no key is to blame.
    const QFileInfo info(path);
    if (!info.exists())
        throw ScenarioRefusal(path, QString(), QStringLiteral("no such file"));
    // Folders are refused here, and so are pipes, whose opening could block.
    if (!info.isFile())
        throw ScenarioRefusal(path, QString(), QStringLiteral("not a regular file"));
    // Refuses a large file before any of it is read; the check after reading covers what this one
    // cannot know.
    if (info.size() > maxFileSize)
        throw ScenarioRefusal(path, QString(), QStringLiteral("larger than 1 MiB"));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScenarioRefusal(path, QString(), file.errorString());
    // The file may have grown since it was looked at.
    const QByteArray json = file.read(maxFileSize + 1);
    if (json.size() > maxFileSize)
        throw ScenarioRefusal(path, QString(), QStringLiteral("larger than 1 MiB"));
    return parse(json, path);
}

// |file| need not have been read by load(): it names the source in refusals, and its folder is
// where logos are looked up. The size is checked here too, for callers that pass bytes directly.
Scenario Scenario::parse(const QByteArray& json, const QString& file)
{
    if (json.size() > maxFileSize)
        throw ScenarioRefusal(file, QString(), QStringLiteral("larger than 1 MiB"));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        throw ScenarioRefusal(
            file, QString(), QStringLiteral("not JSON (%1 at byte %2)").arg(error.errorString()).arg(error.offset));
    if (!document.isObject())
        throw ScenarioRefusal(file, QString(), QStringLiteral("must be an object"));

    Scenario scenario;
    scenario.file = file;
    Reader top(file, document.object(), QString());
    // Read before everything else because it sets the rules for the names in all parts below.
    scenario.allowHostileNames = top.boolean(QStringLiteral("allowHostileNames"));
    const bool hostile = scenario.allowHostileNames;

    // Filled while the companies are read, then used to check the accounts' and rooms' company
    // ids, so this part has to come first.
    QSet<QString> companyIds;
    eachObject(file, top.array(QStringLiteral("companies"), true), QStringLiteral("companies"),
        [&](Reader& r, const QString& at) {
            ScenarioCompany company;
            company.id = r.uniqueName(QStringLiteral("id"), companyIds);
            company.name = r.displayName(QStringLiteral("name"), hostile);
            // The count is checked before any entry is read, so an overlong list is refused as a
            // whole.
            const QJsonArray meetings = r.array(QStringLiteral("meetings"));
            if (meetings.size() > maxMeetingsPerCompany)
                r.refuse(QStringLiteral("meetings"), QStringLiteral("more than %1 meetings").arg(maxMeetingsPerCompany));
            // A new set for each company: two companies may use the same meeting id.
            QSet<QString> meetingIds;
            eachObject(file, meetings, at + QStringLiteral(".meetings"), [&](Reader& m, const QString&) {
                ScenarioMeeting meeting;
                meeting.id = m.uniqueName(QStringLiteral("id"), meetingIds);
                meeting.name = m.displayName(QStringLiteral("name"), hostile);
                // The end may equal the start but not come before it: offsets 3600 and 3600 pass,
                // 3600 and 1800 are refused.
                meeting.start = m.time(QStringLiteral("start"));
                meeting.end = m.time(QStringLiteral("end"));
                // Only stored here; no room has been read yet, so whether it exists is checked
                // after the rooms.
                meeting.room = m.name(QStringLiteral("room"), false);
                // Both of one kind can be compared here; mixed ones at the platform's start.
                if (meeting.start.at.isValid() == meeting.end.at.isValid()
                    && (meeting.start.at.isValid() ? meeting.end.at < meeting.start.at
                                                   : meeting.end.secondsFromStart < meeting.start.secondsFromStart))
                    m.refuse(QStringLiteral("end"), QStringLiteral("before the start"));
                company.meetings.push_back(meeting);
            });
            // The folder is taken from the scenario file's absolute path, so a relative path works
            // as well.
            company.logoPng = logoFrom(r, QFileInfo(file).absolutePath());
            scenario.companies.push_back(company);
        });

    QSet<QString> emails;
    QSet<QString> userIds;
    eachObject(file, top.array(QStringLiteral("accounts"), true), QStringLiteral("accounts"),
        [&](Reader& r, const QString& at) {
            ScenarioAccount account;
            // account() looks accounts up by this address and returns the first match, so it has
            // to be unique. The rules of name() apply to it too.
            account.email = r.uniqueName(QStringLiteral("email"), emails, QStringLiteral("e-mail"));
            // Taken as plain text, so the length and character rules of names do not apply; only
            // an empty one is refused.
            account.password = r.text(QStringLiteral("password"));
            if (account.password.isEmpty())
                r.refuse(QStringLiteral("password"), QStringLiteral("empty password"));
            account.oneTimeCode = r.name(QStringLiteral("oneTimeCode"), false);
            // These ids are used again below: moderators must be among them, while participants
            // and waiting users must not.
            account.userId = r.uniqueName(QStringLiteral("userId"), userIds);
            account.displayName = r.displayName(QStringLiteral("displayName"), hostile);
            account.stageCapture = r.boolean(QStringLiteral("stageCapture"));
            const QJsonArray companies = r.array(QStringLiteral("companies"), true);
            for (int i = 0; i < companies.size(); ++i) {
                // The elements are strings, so eachObject does not fit; the path of one element,
                // such as "accounts[0].companies[1]", is put together by hand.
                const QString key = indexed(at + QStringLiteral(".companies"), i);
                if (!companies.at(i).isString())
                    throw ScenarioRefusal(file, key, QStringLiteral("must be a string"));
                const QString id = companies.at(i).toString();
                if (!companyIds.contains(id))
                    throw ScenarioRefusal(file, key, QStringLiteral("unknown company %1").arg(id));
                account.companies.append(id);
            }
            // Requiring the key does not rule out an empty array, so that is checked separately.
            if (account.companies.isEmpty())
                r.refuse(QStringLiteral("companies"), QStringLiteral("must name at least one company"));
            scenario.accounts.push_back(account);
        });
    // An empty "accounts" array passes the reads above without a single callback, so it is caught
    // here.
    if (scenario.accounts.empty())
        top.refuse(QStringLiteral("accounts"), QStringLiteral("must hold at least one account"));

    const QJsonArray rooms = top.array(QStringLiteral("rooms"), true);
    if (rooms.size() > maxRooms)
        top.refuse(QStringLiteral("rooms"), QStringLiteral("more than %1 rooms").arg(maxRooms));
    // Room ids and ports must be unique across all companies, so both sets live outside the
    // callback.
    QSet<QString> roomIds;
    QSet<int> ports;
    eachObject(file, rooms, QStringLiteral("rooms"), [&](Reader& r, const QString& at) {
        ScenarioRoom room;
        room.id = r.uniqueName(QStringLiteral("id"), roomIds);
        room.company = r.name(QStringLiteral("company"));
        if (!companyIds.contains(room.company))
            r.refuse(QStringLiteral("company"), QStringLiteral("unknown company %1").arg(room.company));
        // The parent may be a room further down the file, so only the text is kept until all rooms
        // are read.
        room.parent = r.name(QStringLiteral("parent"), false);
        room.name = r.displayName(QStringLiteral("name"), hostile);
        // A missing kind is refused by text() as "missing"; an unknown one is refused just below.
        const auto kind = ScenarioRoom::kindFrom(r.text(QStringLiteral("kind")));
        if (!kind)
            r.refuse(QStringLiteral("kind"), QStringLiteral("must be department, room or meeting"));
        room.kind = *kind;
        room.passcode = r.text(QStringLiteral("passcode"), false);
        room.waitingRoom = r.boolean(QStringLiteral("waitingRoom"));
        room.mediaServerVideo = r.boolean(QStringLiteral("mediaServerVideo"));
        // Has to be read before the participants, whose "hand" is checked against it.
        room.raiseHands = r.boolean(QStringLiteral("raiseHands"));
        room.port = r.integer(QStringLiteral("port"), 1, 65535, QStringLiteral("port"));
        // 0 means that no port was given, and any number of rooms may leave it out; only real port
        // numbers must differ.
        if (room.port != 0 && ports.contains(room.port))
            r.refuse(QStringLiteral("port"), QStringLiteral("port %1 given twice").arg(room.port));
        ports.insert(room.port);
        const QJsonArray moderators = r.array(QStringLiteral("moderators"));
        for (int i = 0; i < moderators.size(); ++i) {
            const QString key = at + QStringLiteral(".moderators");
            // An entry that is no account's user id is refused with its index, for example
            // "rooms[0].moderators[1]".
            const QString id = moderators.at(i).toString();
            if (!moderators.at(i).isString() || !userIds.contains(id))
                throw ScenarioRefusal(file, indexed(key, i), QStringLiteral("must be the user id of an account"));
            room.moderators.append(id);
        }
        const QJsonValue transcription = r.object(QStringLiteral("transcription"));
        // A missing key and null both skip this block and leave the room's transcription as it was
        // constructed.
        if (transcription.isObject()) {
            // This Reader is made by hand rather than by eachObject, so it needs its own finish()
            // at the end of the block.
            Reader t(file, transcription.toObject(), at + QStringLiteral(".transcription"));
            room.transcription.present = true;
            room.transcription.available = t.boolean(QStringLiteral("available"));
            room.transcription.spokenLanguage = t.text(QStringLiteral("spokenLanguage"), false);
            // The default is filled in before the check, so missing and empty texts both pass as
            // "en-US".
            if (room.transcription.spokenLanguage.isEmpty())
                room.transcription.spokenLanguage = QStringLiteral("en-US");
            if (!isLanguageCode(room.transcription.spokenLanguage))
                t.refuse(QStringLiteral("spokenLanguage"), QStringLiteral("must be a code such as de-DE"));
            const QJsonArray languages = t.array(QStringLiteral("translationLanguages"));
            for (int i = 0; i < languages.size(); ++i) {
                // An entry that is not a string reads as empty here and fails the pattern, so it
                // needs no type check of its own.
                const QString code = languages.at(i).toString();
                if (!isLanguageCode(code))
                    throw ScenarioRefusal(file, indexed(at + QStringLiteral(".transcription.translationLanguages"), i),
                        QStringLiteral("must be a code such as de-DE"));
                // A repeated language is dropped without a refusal, unlike a repeated id; the
                // order of first mention is kept.
                if (!room.transcription.translationLanguages.contains(code))
                    room.transcription.translationLanguages.append(code);
            }
            t.finish();
        }
        // Subroom ids need to differ only within their room.
        QSet<QString> subroomIds;
        eachObject(file, r.array(QStringLiteral("subrooms")), at + QStringLiteral(".subrooms"),
            [&](Reader& s, const QString&) {
                ScenarioSubroom subroom;
                subroom.id = s.uniqueName(QStringLiteral("id"), subroomIds);
                subroom.name = s.displayName(QStringLiteral("name"), hostile);
                room.subrooms.push_back(subroom);
            });
        const QJsonArray participants = r.array(QStringLiteral("participants"));
        if (participants.size() > maxParticipantsPerRoom)
            r.refuse(QStringLiteral("participants"),
                QStringLiteral("more than %1 participants").arg(maxParticipantsPerRoom));
        // Participants and waiting users share the room's ids, and no account's user id is one.
        QSet<QString> participantIds;
        // Used for both lists, so an id taken by a participant is refused for a waiting user of
        // the same room. The set is made anew for each room, so the same id may appear in two
        // rooms.
        const auto personId = [&](Reader& reader) {
            const QString id = reader.name(QStringLiteral("id"));
            if (participantIds.contains(id) || userIds.contains(id))
                reader.refuse(QStringLiteral("id"), QStringLiteral("duplicate id %1").arg(id));
            participantIds.insert(id);
            return id;
        };
        eachObject(file, participants, at + QStringLiteral(".participants"), [&](Reader& p, const QString&) {
            ScenarioParticipant participant;
            participant.id = personId(p);
            participant.name = p.displayName(QStringLiteral("name"), hostile);
            participant.moderator = p.boolean(QStringLiteral("moderator"));
            participant.absent = p.boolean(QStringLiteral("absent"));
            participant.hand = handFrom(p);
            // Clients hide hands where the room does not let participants raise them.
            if (participant.hand != ScenarioParticipant::Hand::None && !room.raiseHands)
                p.refuse(QStringLiteral("hand"), QStringLiteral("needs raiseHands in the room"));
            // 0 means no tone, since the lowest frequency accepted is 50.
            participant.toneHz = p.integer(QStringLiteral("audio"), 50, 4000, QStringLiteral("tone frequency"));
            participant.video = pictureFrom(p, QStringLiteral("video"));
            participant.screen = pictureFrom(p, QStringLiteral("screen"));
            participant.screenOff = p.boolean(QStringLiteral("screenOff"));
            // A screen that is off still needs its picture named, so the screen has to be read
            // first.
            if (participant.screenOff && participant.screen.isEmpty())
                p.refuse(QStringLiteral("screenOff"), QStringLiteral("needs a screen"));
            // Leaving the key out is the same as "media"; only "relay" sets the flag.
            const QString via = p.text(QStringLiteral("via"), false);
            if (via == QLatin1String("relay"))
                participant.viaRelay = true;
            else if (!via.isEmpty() && via != QLatin1String("media"))
                p.refuse(QStringLiteral("via"), QStringLiteral("must be media or relay"));
            // This permission is on unless the scenario says otherwise, the opposite of what
            // boolean() gives for a missing key, so has() is asked first. Not taking a missing key
            // does no harm, as finish() looks only at keys that are there.
            participant.microphoneAllowed
                = !p.has(QStringLiteral("microphoneAllowed")) || p.boolean(QStringLiteral("microphoneAllowed"));
            participant.cameraAllowed
                = !p.has(QStringLiteral("cameraAllowed")) || p.boolean(QStringLiteral("cameraAllowed"));
            // Depends on both "audio" and "via", so it comes after the two have been read.
            if (participant.viaRelay && participant.toneHz != 0)
                p.refuse(QStringLiteral("audio"), QStringLiteral("the relay carries video only"));
            room.participants.push_back(participant);
        });
        // The key's presence alone turns file sharing on: "files": [] gives a room with sharing
        // and no files yet. That is why the raw value is looked at before array(), which would
        // make a missing key look like an empty list.
        room.fileSharing = !r.take(QStringLiteral("files"), QJsonValue::Array, false).isUndefined();
        const QJsonArray files = r.array(QStringLiteral("files"));
        if (files.size() > maxFilesPerRoom)
            r.refuse(QStringLiteral("files"), QStringLiteral("more than %1 files").arg(maxFilesPerRoom));
        eachObject(file, files, at + QStringLiteral(".files"), [&](Reader& f, const QString&) {
            ScenarioFile shared;
            // Without hostile names the text is read raw and checked below, because name() would
            // apply the limit for people's names instead of the one for file names.
            shared.name = hostile ? f.displayName(QStringLiteral("name"), true) : f.text(QStringLiteral("name"));
            if (shared.name.isEmpty())
                f.refuse(QStringLiteral("name"), QStringLiteral("must not be empty"));
            if (!hostile) {
                for (const QChar c : shared.name) {
                    if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
                        f.refuse(QStringLiteral("name"), QStringLiteral("holds a control character"));
                }
                if (shared.name.contains(QLatin1Char('/')))
                    f.refuse(QStringLiteral("name"), QStringLiteral("holds a slash"));
            }
            // Applies in both modes; with hostile names it comes on top of the limit in
            // displayName().
            if (shared.name.size() > maxFileNameLength)
                f.refuse(QStringLiteral("name"), QStringLiteral("longer than %1 characters").arg(maxFileNameLength));
            shared.size = f.integer(QStringLiteral("size"), 0, int(maxSharedFileSize), QStringLiteral("size"));
            // integer() gives 0 for a missing size, and 0 is a valid size, so only has() can tell
            // the two apart.
            if (!f.has(QStringLiteral("size")))
                f.refuse(QStringLiteral("size"), QStringLiteral("missing"));
            shared.uploader = f.name(QStringLiteral("uploader"));
            // Works because the room's participants were read above; this search and the one for
            // chat messages depend on that order.
            if (std::none_of(room.participants.begin(), room.participants.end(),
                    [&](const ScenarioParticipant& p) { return p.id == shared.uploader; }))
                f.refuse(QStringLiteral("uploader"), QStringLiteral("no participant %1 in the room").arg(shared.uploader));
            room.files.push_back(shared);
        });
        const QJsonArray tools = r.array(QStringLiteral("toolbox"));
        if (tools.size() > maxToolsPerRoom)
            r.refuse(QStringLiteral("toolbox"), QStringLiteral("more than %1 tools").arg(maxToolsPerRoom));
        // Tool ids need to be unique only within one room.
        QSet<QString> toolIds;
        eachObject(file, tools, at + QStringLiteral(".toolbox"), [&](Reader& t, const QString&) {
            ScenarioTool tool;
            tool.id = t.uniqueName(QStringLiteral("id"), toolIds);
            tool.title = t.displayName(QStringLiteral("title"), hostile);
            // This and the two texts after it are optional and stay empty when missing.
            tool.description = t.text(QStringLiteral("description"), false);
            tool.icon = t.text(QStringLiteral("icon"), false);
            tool.url = t.text(QStringLiteral("url"), false);
            room.toolbox.push_back(tool);
        });
        const QJsonArray waiting = r.array(QStringLiteral("waiting"));
        // The limit is the participants' one, but the two lists are counted separately.
        if (waiting.size() > maxParticipantsPerRoom)
            r.refuse(
                QStringLiteral("waiting"), QStringLiteral("more than %1 waiting users").arg(maxParticipantsPerRoom));
        eachObject(file, waiting, at + QStringLiteral(".waiting"), [&](Reader& w, const QString&) {
            ScenarioWaitingUser user;
            user.id = personId(w);
            user.name = w.displayName(QStringLiteral("name"), hostile);
            room.waiting.push_back(user);
        });
        const QJsonArray chat = r.array(QStringLiteral("chat"));
        if (chat.size() > maxChatMessagesPerRoom)
            r.refuse(QStringLiteral("chat"), QStringLiteral("more than %1 messages").arg(maxChatMessagesPerRoom));
        eachObject(file, chat, at + QStringLiteral(".chat"), [&](Reader& c, const QString&) {
            ScenarioChatMessage message;
            message.participant = c.name(QStringLiteral("participant"));
            // The sender must be in the participants list: a waiting user or an account's user id
            // is refused.
            if (std::none_of(room.participants.begin(), room.participants.end(),
                    [&](const ScenarioParticipant& p) { return p.id == message.participant; }))
                c.refuse(QStringLiteral("participant"),
                    QStringLiteral("no participant %1 in the room").arg(message.participant));
            // Plain text rather than name(), so line breaks are allowed in a message.
            message.text = c.text(QStringLiteral("text"));
            if (message.text.isEmpty())
                c.refuse(QStringLiteral("text"), QStringLiteral("must not be empty"));
            if (message.text.size() > maxChatMessageLength)
                c.refuse(QStringLiteral("text"), QStringLiteral("longer than %1 characters").arg(maxChatMessageLength));
            room.chat.push_back(message);
        });
        // Added only after all of the room's own checks have passed; its parent is still unchecked
        // at this point.
        scenario.rooms.push_back(room);
    });
    // Parents may come later in the file than their children.
    for (size_t i = 0; i < scenario.rooms.size(); ++i) {
        const ScenarioRoom& room = scenario.rooms[i];
        if (room.parent.isEmpty())
            continue;
        // Points into scenario.rooms, which no longer grows, so the pointer stays valid.
        const ScenarioRoom* parent = scenario.room(room.parent);
        const QString key = indexed(QStringLiteral("rooms"), static_cast<int>(i)) + QStringLiteral(".parent");
        if (!parent)
            throw ScenarioRefusal(file, key, QStringLiteral("unknown room %1").arg(room.parent));
        if (parent->id == room.id)
            throw ScenarioRefusal(file, key, QStringLiteral("a room cannot be its own parent"));
    }
    // A meeting's room is a room or meeting of its own company.
    for (size_t c = 0; c < scenario.companies.size(); ++c) {
        const ScenarioCompany& company = scenario.companies[c];
        for (size_t m = 0; m < company.meetings.size(); ++m) {
            const QString roomId = company.meetings[m].room;
            // A meeting without a room is allowed and has nothing to resolve.
            if (roomId.isEmpty())
                continue;
            const ScenarioRoom* room = scenario.room(roomId);
            // Both indexes go into the path, as in "companies[0].meetings[2].room".
            const QString key = indexed(indexed(QStringLiteral("companies"), static_cast<int>(c)) + QStringLiteral(".meetings"),
                                    static_cast<int>(m))
                + QStringLiteral(".room");
            // An unknown room and a room of another company get the same refusal, which names both
            // the room and the company.
            if (!room || room->company != company.id)
                throw ScenarioRefusal(file, key, QStringLiteral("no room %1 in company %2").arg(roomId, company.id));
            if (room->kind == ScenarioRoom::Kind::Department)
                throw ScenarioRefusal(file, key, QStringLiteral("%1 is a department").arg(roomId));
        }
    }
    // Comes last because every top-level key must have been taken by now; an unknown one is
    // therefore reported only when all else is in order.
    top.finish();
    return scenario;
}

// Returns a pointer into |rooms|, good only while the scenario exists and the list is unchanged;
// nullptr when no room has the id. parse() relies on that null to find unknown parents and meeting
// rooms.
const ScenarioRoom* Scenario::room(const QString& id) const
{
    for (const auto& room : rooms) {
        if (room.id == id)
            return &room;
    }
    return nullptr;
}

// Compares the address exactly, including case, and returns nullptr when no account has it. As
// with room(), the pointer belongs to the scenario.
const ScenarioAccount* Scenario::account(const QString& email) const
{
    for (const auto& account : accounts) {
        if (account.email == email)
            return &account;
    }
    return nullptr;
}

} // namespace testsupport
