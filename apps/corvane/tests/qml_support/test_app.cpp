#include "test_app.h"

#include "shell/core_settings.h"
#include "shell/translator_helper.h"
#include "transport/media_stream.h"
#include "utilities/app_utilities.h"
#include "utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QQmlEngine>
#include <QtQml/qqml.h>

namespace {

// What the singleton callback returns; not owned here. The destructor of the registered TestApp
// clears it.
TestApp* registeredApp = nullptr;

// Ends the process through qFatal on a bad fixture, so callers need no error path. An empty array
// is valid and adds nothing.
QJsonArray readArray(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the fixture %s", qPrintable(path));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    // Two checks, since a JSON object such as {"id": 1} parses without an error and fails only
    // isArray().
    if (error.error != QJsonParseError::NoError || !document.isArray())
        qFatal("the fixture %s is no JSON array: %s", qPrintable(path), qPrintable(error.errorString()));
    return document.array();
}

} // namespace

// Returns whole entries in the order they were recorded, so a test can check arguments and order
// as well as the number of calls.
QVariantList StandIn::callsOf(const QString& method) const
{
    QVariantList calls;
    for (const QVariant& call : m_calls) {
        if (call.toMap().value(QStringLiteral("method")).toString() == method)
            calls.append(call);
    }
    return calls;
}

void StandIn::record(const QString& method, const QVariantList& arguments)
{
    m_calls.append(QVariantMap { { QStringLiteral("method"), method }, { QStringLiteral("arguments"), arguments } });
}

StandInPortChecker* StandInProxyManagerScript::scriptedPortChecker()
{
    if (!m_scripted)
        m_scripted = new StandInPortChecker(this);
    return m_scripted;
}

// portCheckerDeleted() runs after the delete, so whatever it reaches finds the checker already
// gone. Without a checker neither step happens.
void StandInProxyManagerScript::deleteScriptedPortChecker()
{
    if (!m_scripted)
        return;
    delete m_scripted.data();
    portCheckerDeleted();
}

void StandInProxyManager::setPortChecker(StandInPortChecker* portChecker)
{
    if (m_portChecker == portChecker)
        return;
    // Stored before the signal, so a listener that asks the manager already gets the new checker.
    m_portChecker = portChecker;
    emit portCheckerChanged(nullptr);
}

QString StandInSystemUtilities::keyName(int key) const
{
    // The method is const but recording appends to the call list, hence the cast.
    const_cast<StandInSystemUtilities*>(this)->record(QStringLiteral("keyName"), {key});
    // PortableText gives the same name on every platform, so tests can compare it literally:
    // Qt::Key_F5 gives "F5".
    return QKeySequence(key).toString(QKeySequence::PortableText);
}

namespace {

// The test machine's cameras are none: tests add theirs (setTestDevices).
class NoCameras : public CameraListReader {
public:
    QList<CameraRecord> cameras() const override { return {}; }
};

} // namespace

TestApp::TestApp(const QString& fixtureFolder, QObject* parent)
    : StandIn(parent)
    , m_coreSettings(createCoreSettings())
    // Without a window lister: no windows, and no listing thread.
    , m_videoDeviceManager(std::make_unique<VideoDeviceManager>(std::make_unique<NoCameras>(), nullptr, this))
{
    // The default is written before the connection below exists, so it does not trigger
    // applyLanguage() early; the explicit call further down installs the first catalogue.
    Setting* language = m_coreSettings->setting(CoreSettingKeys::Language);
    if (language->value().toString().isEmpty())
        language->setValue(QStringLiteral("en"));
    connect(language, &Setting::valueChanged, this, &TestApp::applyLanguage);
    connect(TranslatorHelper::instance(), &TranslatorHelper::languageChanged, this, &TestApp::languageChanged);
    for (DeployChannel::Channel channel : DeployChannelModel::allChannels())
        m_deployChannelModel.addDeployChannel(channel);
    m_crashReporter = new CrashReporter(this);
    applyLanguage();
    // Set even when empty, so that a folder stored earlier does not linger.
    testFixtureFolder() = fixtureFolder;
    if (!fixtureFolder.isEmpty())
        loadFixtures(fixtureFolder);
}

TestApp::~TestApp()
{
    QCoreApplication::removeTranslator(&m_translator);
    // Only the registered object clears the pointer; destroying another TestApp leaves the
    // registration alone.
    if (registeredApp == this)
        registeredApp = nullptr;
}

void TestApp::registerSingleton(TestApp* app)
{
    registeredApp = app;
    // The callback reads registeredApp when an engine first needs App, not at registration.
    // Without CppOwnership the engine would own the returned object and delete it with itself.
    qmlRegisterSingletonType<TestApp>("ruzazu", 1, 0, "App", [](QQmlEngine*, QJSEngine*) -> QObject* {
        QJSEngine::setObjectOwnership(registeredApp, QJSEngine::CppOwnership);
        return registeredApp;
    });
}

// As the core does: the catalogue of the code, English when there is none.
bool TestApp::copyAttendanceListToClipboard(Subroom* subroom)
{
    // The company is looked up by property name; value<Company*>() yields null when the property
    // is missing or holds another type.
    return apputils::copyAttendanceListToClipboard(m_clientService.property("company").value<Company*>(),
        m_clientService.roomModel()->currentRoom(), subroom, &m_subroomModel, &m_userModel);
}

void TestApp::registerTooltipInstance(QObject* tooltip)
{
    // The engine is remembered because a null tooltip cannot name one: after a call with a tooltip
    // of engine A, a call with null still goes to A. The QPointer turns null if that engine is
    // destroyed first.
    if (tooltip)
        m_tooltipEngine = qmlEngine(tooltip);
    apputils::registerTooltipInstance(m_tooltipEngine, tooltip);
}

void TestApp::applyLanguage()
{
    const QString code = m_coreSettings->setting(CoreSettingKeys::Language)->value().toString();
    // QTranslator::load() also tries shorter names, so "de_CH" can end at the "de" catalogue
    // before English is tried. Each load replaces what the translator held, which lets one object
    // serve all languages.
    if (!m_translator.load(QStringLiteral(":/corvane-%1").arg(code)) && !m_translator.load(QStringLiteral(":/corvane-en")))
        qFatal("the English catalogue is missing from the resources");
    TranslatorHelper::installTranslator(&m_translator);
}

// Keys missing from an entry become empty strings or false, as QJsonValue converts them.
void TestApp::loadFixtures(const QString& folder)
{
    const QDir dir(folder);
    for (const QJsonValue& value : readArray(dir.filePath(QStringLiteral("participants.json")))) {
        const QJsonObject person = value.toObject();
        UserInfo info;
        info.id = person.value(QStringLiteral("id")).toString();
        info.name = person.value(QStringLiteral("name")).toString();
        info.self = person.value(QStringLiteral("self")).toBool();
        info.audio = person.value(QStringLiteral("audio")).toBool();
        info.video = person.value(QStringLiteral("video")).toBool();
        info.chat = true;
        info.subroomId = person.value(QStringLiteral("subroomId")).toString();
        // Another participant's camera comes as a face stream (its address
        // leads nowhere; nothing fetches it unless a test asks).
        QList<MediaStreamInfo> streams;
        if (info.video && !info.self)
            streams << testDownstream(info.id, StreamContent::VideoFace, QStringLiteral("-face"));
        m_userModel.userUpdate(info, streams);
    }
    for (const QJsonValue& value : readArray(dir.filePath(QStringLiteral("chat.json")))) {
        const QJsonObject message = value.toObject();
        ChatMsgInfo info;
        info.msgId = message.value(QStringLiteral("id")).toString();
        info.fromUserId = message.value(QStringLiteral("from")).toString();
        info.fromDisplayName = message.value(QStringLiteral("fromName")).toString();
        info.type = ChatMsgType::RoomChat;
        info.text = message.value(QStringLiteral("text")).toString();
        info.timestamp = QDateTime::fromString(message.value(QStringLiteral("time")).toString(), Qt::ISODate);
        m_chatModel.addChatMsg(info);
    }
    QList<RoomInfo> rooms;
    QStringList favorites;
    for (const QJsonValue& value : readArray(dir.filePath(QStringLiteral("rooms.json")))) {
        const QVariantMap room = value.toObject().toVariantMap();
        // The second argument is the room's position in the file, counted from 0, because the size
        // is read before the append.
        rooms.append(fixtureRoomInfo(room, rooms.size()));
        if (room.value(QStringLiteral("favorite")).toBool())
            favorites.append(rooms.last().id);
    }
    m_platformManager.roomModel()->updateRooms(rooms);
    // Favourites wait until updateRooms() has run, since the flag is set on the Room objects that
    // the model finds by id.
    for (const QString& id : favorites) {
        if (Room* room = m_platformManager.roomModel()->getRoom(id))
            room->setFavorite(true);
    }
    QList<MeetingInfo> meetings;
    for (const QJsonValue& value : readArray(dir.filePath(QStringLiteral("meetings.json")))) {
        const QJsonObject meeting = value.toObject();
        MeetingInfo info;
        info.id = meeting.value(QStringLiteral("id")).toString();
        info.name = meeting.value(QStringLiteral("name")).toString();
        info.startTime = QDateTime::fromString(meeting.value(QStringLiteral("start")).toString(), Qt::ISODate);
        info.endTime = QDateTime::fromString(meeting.value(QStringLiteral("end")).toString(), Qt::ISODate);
        info.joinable = meeting.value(QStringLiteral("joinable")).toBool();
        meetings.append(info);
    }
    m_meetingManager.meetingModel()->updateMeetings(meetings);
}

PolicyManager* TestApp::policyManager()
{
    QString directory = testPolicyDirectory();
    if (directory.isEmpty())
        directory = utils::dataPath(QStringLiteral("policies"));
    // Compared by path only: asking for A, A, B, A makes three managers, the second call reusing
    // the first one. Replaced managers stay alive as children of this object, so pointers that QML
    // still holds remain valid.
    if (!m_policyManager || directory != m_policyDirectory) {
        m_policyDirectory = directory;
        m_policyManager = new PolicyManager(directory, this);
    }
    return m_policyManager;
}
