/*
 * Runs a portal screen cast as a chain of asynchronous D-Bus steps. start() sends the first
 * request, onResponse() decodes the signal that answers it, and handleResults() sends the next one
 * until started() is emitted; openPipeWireRemote() then fetches the descriptor. m_step records
 * which answer is awaited, so replies that arrive after a step is over are dropped. A cancel, a
 * failure or the desktop ending the session leads to Step::Done, which start() does not leave. The
 * two static queries block up to their time-out and share no state with the chain.
 */
#include "capture/screen_cast_portal.h"

#include "flog.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QRandomGenerator>
#include <fcntl.h>
#include <unistd.h>

const QString ScreenCastPortal::serviceName = QStringLiteral("org.freedesktop.portal.Desktop");
const QString ScreenCastPortal::objectPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString ScreenCastPortal::interfaceName = QStringLiteral("org.freedesktop.portal.ScreenCast");

namespace {

const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");
const QString sessionInterface = QStringLiteral("org.freedesktop.portal.Session");
const QString propertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// A missing bus, a time-out, an error reply and a reply without exactly one argument all give
// nullopt, so callers cannot tell them apart.
std::optional<QVariant> readProperty(const QDBusConnection& bus, const QString& name, int timeoutMs)
{
    if (!bus.isConnected())
        return std::nullopt;
    QDBusMessage call = QDBusMessage::createMethodCall(
        ScreenCastPortal::serviceName, ScreenCastPortal::objectPath, propertiesInterface, QStringLiteral("Get"));
    call << ScreenCastPortal::interfaceName << name;
    const QDBusMessage reply = bus.call(call, QDBus::Block, timeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    QVariant value = reply.arguments().constFirst();
    // Properties.Get returns its value wrapped in a D-Bus variant; unwrapped here, so that the
    // exact type check in toUnsigned() sees the inner type.
    if (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = value.value<QDBusVariant>().variant();
    return value;
}

std::optional<quint32> toUnsigned(const QVariant& value)
{
    // The type must match exactly. QVariant's own conversion would turn an unreadable string into
    // 0, which could not be told from a real 0.
    if (value.metaType() != QMetaType::fromType<quint32>())
        return std::nullopt;
    return value.value<quint32>();
}

// An (ii) pair of a stream's properties.
std::optional<std::pair<int, int>> readPair(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    // Const on purpose: QDBusArgument's const overloads read a received value, the non-const
    // beginStructure() starts writing one.
    const QDBusArgument argument = value.value<QDBusArgument>();
    // The signature is checked before reading, because the extraction below takes two 32-bit
    // integers without checking what is there.
    if (argument.currentSignature() != QLatin1String("(ii)"))
        return std::nullopt;
    int first = 0;
    int second = 0;
    argument.beginStructure();
    argument >> first >> second;
    argument.endStructure();
    return std::make_pair(first, second);
}

// a{sv} as the bus hands it over: already a map, or still an argument.
std::optional<QVariantMap> toVariantMap(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return value.toMap();
    if (value.metaType() == QMetaType::fromType<QDBusArgument>()) {
        const QDBusArgument argument = value.value<QDBusArgument>();
        if (argument.currentSignature() == QLatin1String("a{sv}"))
            return qdbus_cast<QVariantMap>(argument);
    }
    return std::nullopt;
}

// A handle returned as a string or an object path.
QString toHandle(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QString>())
        return value.toString();
    if (value.metaType() == QMetaType::fromType<QDBusObjectPath>())
        return value.value<QDBusObjectPath>().path();
    return {};
}

} // namespace

ScreenCastPortal::ScreenCastPortal(QDBusConnection bus, QObject* parent)
    : QObject(parent)
    , m_bus(std::move(bus))
{
}

ScreenCastPortal::~ScreenCastPortal() { close(); }

std::optional<quint32> ScreenCastPortal::version(const QDBusConnection& bus, int timeoutMs)
{
    const std::optional<QVariant> value = readProperty(bus, QStringLiteral("version"), timeoutMs);
    return value ? toUnsigned(*value) : std::nullopt;
}

// An unanswered or mistyped property becomes 0. cursorModeFor() then returns 0 as well, and
// handleResults() leaves cursor_mode out of the request.
quint32 ScreenCastPortal::availableCursorModes(const QDBusConnection& bus, int timeoutMs)
{
    const std::optional<QVariant> value = readProperty(bus, QStringLiteral("AvailableCursorModes"), timeoutMs);
    return value ? toUnsigned(*value).value_or(0) : 0;
}

quint32 ScreenCastPortal::cursorModeFor(bool drawCursor, quint32 available)
{
    // With hidden and metadata on offer (1 | 4 = 5), drawing the cursor gives 4 and not drawing it
    // gives 1. With 6 on offer, not drawing it gives 0, since the hidden bit is missing.
    if (drawCursor) {
        if (available & CursorEmbedded)
            return quint32(CursorEmbedded);
        if (available & CursorMetadata)
            return quint32(CursorMetadata);
        return 0;
    }
    return (available & CursorHidden) ? quint32(CursorHidden) : 0;
}

// The result has to equal the path the portal builds itself, or the listener set up before the
// call hears nothing. Kind "request", name ":1.42" and token "t" give
// /org/freedesktop/portal/desktop/request/1_42/t.
QString ScreenCastPortal::handlePath(const QString& kind, const QString& uniqueName, const QString& token)
{
    QString sender = uniqueName;
    if (sender.startsWith(QLatin1Char(':')))
        sender.remove(0, 1);
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    return objectPath + QLatin1Char('/') + kind + QLatin1Char('/') + sender + QLatin1Char('/') + token;
}

std::optional<ScreenCastContent> ScreenCastPortal::parseStreams(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<QDBusArgument>())
        return std::nullopt;
    const QDBusArgument argument = value.value<QDBusArgument>();
    if (argument.currentSignature() != QLatin1String("a(ua{sv})"))
        return std::nullopt;
    // An empty array gives an empty list, a wrong type nullopt; the Start step reports the two
    // with different reasons.
    ScreenCastContent streams;
    argument.beginArray();
    while (!argument.atEnd()) {
        ScreenCastStreamInfo stream;
        QVariantMap properties;
        argument.beginStructure();
        // Read in the order of the signature (ua{sv}): the node id, then the property map.
        argument >> stream.nodeId >> properties;
        argument.endStructure();
        // A property of the wrong type is left out, as if it were not given.
        if (const auto position = readPair(properties.value(QStringLiteral("position"))))
            stream.position = QPoint(position->first, position->second);
        // A side of 0 or less makes the whole size count as not given: (0, 1080) leaves
        // stream.size unset.
        if (const auto size = readPair(properties.value(QStringLiteral("size")));
            size && size->first > 0 && size->second > 0)
            stream.size = QSize(size->first, size->second);
        stream.sourceType = toUnsigned(properties.value(QStringLiteral("source_type"))).value_or(0);
        streams.append(stream);
    }
    argument.endArray();
    return streams;
}

// The counter keeps tokens of one object apart, the random part those of several objects on the
// same bus connection. The random number is padded to eight hex digits: a first token with 0xabcd
// is corvane_1_0000abcd. Letters, digits and underscores are all that a D-Bus path element may
// hold.
QString ScreenCastPortal::nextToken()
{
    return QStringLiteral("corvane_%1_%2")
        .arg(++m_tokenCounter)
        .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

void ScreenCastPortal::start(const Options& options)
{
    // Anything but Idle means a conversation is running or over, so a second call does nothing.
    if (m_step != Step::Idle)
        return;
    m_options = options;
    if (!m_bus.isConnected()) {
        // This failure is emitted from inside start(), so receivers must be connected before the
        // call.
        fail(QStringLiteral("no session bus"), QString(), false);
        return;
    }
    QVariantMap createOptions;
    // Names the session object; request() adds a second token, handle_token, for the request
    // object.
    createOptions.insert(QStringLiteral("session_handle_token"), nextToken());
    request(Step::CreateSession, QStringLiteral("CreateSession"), {}, createOptions);
}

// Sends one portal method and makes |step| the awaited one. The call's own reply only confirms or
// corrects the request path; the result comes through onResponse().
void ScreenCastPortal::request(Step step, const QString& method, QList<QVariant> arguments, QVariantMap options)
{
    m_step = step;
    const QString token = nextToken();
    options.insert(QStringLiteral("handle_token"), token);
    // Listen first: the answer may come before the call's own reply.
    listenForResponse(handlePath(QStringLiteral("request"), m_bus.baseService(), token));
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, method);
    // The portal's methods take the options map as their last argument.
    arguments.append(options);
    call.setArguments(arguments);
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, step, method] {
        watcher->deleteLater();
        // The Response may have overtaken this reply and started the next step, or the session may
        // have been closed. The path in this reply is then out of date and must not replace the
        // m_requestPath of the newer request.
        if (m_step != step)
            return;
        const QDBusPendingReply<QDBusObjectPath> reply = *watcher;
        if (reply.isError()) {
            fail(method + QStringLiteral(" failed"), reply.error().name() + QStringLiteral(": ") + reply.error().message(),
                true);
            return;
        }
        // Portals older than the handle-token scheme name another request.
        const QString path = reply.value().path();
        if (path != m_requestPath)
            listenForResponse(path);
    });
}

void ScreenCastPortal::listenForResponse(const QString& path)
{
    // One request is listened to at a time; the old match is removed while m_requestPath still
    // names it.
    stopListening();
    m_requestPath = path;
    m_bus.connect(serviceName, path, requestInterface, QStringLiteral("Response"), this,
        SLOT(onResponse(QDBusMessage)));
}

void ScreenCastPortal::stopListening()
{
    if (m_requestPath.isEmpty())
        return;
    // The arguments must be the same as in listenForResponse(), as QtDBus finds the connection to
    // remove by them.
    m_bus.disconnect(serviceName, m_requestPath, requestInterface, QStringLiteral("Response"), this,
        SLOT(onResponse(QDBusMessage)));
    m_requestPath.clear();
}

void ScreenCastPortal::onResponse(const QDBusMessage& message)
{
    if (message.path() != m_requestPath || m_step == Step::Done || m_step == Step::Running)
        return;
    // Must come before handleResults(): that sends the next request, whose new listener a later
    // stopListening() would remove.
    stopListening();
    const QList<QVariant> arguments = message.arguments();
    const std::optional<quint32> code = arguments.size() == 2 ? toUnsigned(arguments.at(0)) : std::nullopt;
    const std::optional<QVariantMap> results = arguments.size() == 2 ? toVariantMap(arguments.at(1)) : std::nullopt;
    // Reported with refused = false, since the portal did answer but not in the expected shape of
    // a code and a map.
    if (!code || !results) {
        fail(QStringLiteral("the portal's answer cannot be read"),
            QStringLiteral("signature \"%1\"").arg(message.signature()), false);
        return;
    }
    if (*code == Cancelled) {
        // The session is closed before the signal goes out, so a receiver of cancelled() finds
        // isOpen() false.
        m_step = Step::Done;
        close();
        emit cancelled();
        return;
    }
    if (*code != Success) {
        fail(QStringLiteral("the portal refused the screen cast"), QStringLiteral("response %1").arg(*code), true);
        return;
    }
    handleResults(*results);
}

void ScreenCastPortal::handleResults(const QVariantMap& results)
{
    // m_step still names the request that was just answered; each case either sends the next
    // request, fails or ends in Running.
    switch (m_step) {
    case Step::CreateSession: {
        const QString session = toHandle(results.value(QStringLiteral("session_handle")));
        if (session.isEmpty()) {
            fail(QStringLiteral("the portal's answer cannot be read"), QStringLiteral("no session handle"), false);
            return;
        }
        m_session = session;
        // Watched from the moment the handle is known, as the desktop can end the session during
        // the later steps too.
        m_bus.connect(serviceName, m_session, sessionInterface, QStringLiteral("Closed"), this,
            SLOT(onSessionClosed(QDBusMessage)));
        QVariantMap options;
        options.insert(QStringLiteral("types"), quint32(SourceMonitor));
        options.insert(QStringLiteral("multiple"), false);
        // 0 stands for no choice and is no valid mode, so the key is left out and the portal
        // applies its default.
        if (m_options.cursorMode != 0)
            options.insert(QStringLiteral("cursor_mode"), m_options.cursorMode);
        options.insert(QStringLiteral("persist_mode"), persistUntilRevoked);
        if (!m_options.restoreToken.isEmpty())
            options.insert(QStringLiteral("restore_token"), m_options.restoreToken);
        request(Step::SelectSources, QStringLiteral("SelectSources"), { QVariant::fromValue(QDBusObjectPath(m_session)) },
            options);
        return;
    }
    case Step::SelectSources:
        request(Step::Start, QStringLiteral("Start"),
            { QVariant::fromValue(QDBusObjectPath(m_session)), QString() }, {});
        return;
    case Step::Start: {
        const std::optional<ScreenCastContent> streams = parseStreams(results.value(QStringLiteral("streams")));
        if (!streams || streams->isEmpty()) {
            fail(QStringLiteral("the portal's answer cannot be read"),
                streams ? QStringLiteral("no stream") : QStringLiteral("no streams of type a(ua{sv})"), false);
            return;
        }
        // The token is optional in the answer; a missing or mistyped one is passed on as an empty
        // string and does not fail the share.
        const QVariant token = results.value(QStringLiteral("restore_token"));
        // Set before the signal, so that a receiver may call openPipeWireRemote() straight from
        // its slot.
        m_step = Step::Running;
        emit started(*streams, token.metaType() == QMetaType::fromType<QString>() ? token.toString() : QString());
        return;
    }
    case Step::Idle:
    case Step::Running:
    case Step::Done:
        return;
    }
}

// Does not go through request(): the descriptor comes in the method's own reply and no Response
// signal is involved.
void ScreenCastPortal::openPipeWireRemote()
{
    if (m_step != Step::Running)
        return;
    QDBusMessage call
        = QDBusMessage::createMethodCall(serviceName, objectPath, interfaceName, QStringLiteral("OpenPipeWireRemote"));
    call.setArguments({ QVariant::fromValue(QDBusObjectPath(m_session)), QVariantMap() });
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        // The session ended while the call was under way; the descriptor is released with the
        // reply and nothing is emitted.
        if (m_step != Step::Running)
            return;
        const QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        if (reply.isError()) {
            fail(QStringLiteral("OpenPipeWireRemote failed"),
                reply.error().name() + QStringLiteral(": ") + reply.error().message(), true);
            return;
        }
        const QDBusUnixFileDescriptor descriptor = reply.value();
        // QDBusUnixFileDescriptor closes its descriptor when it is destroyed, so the receiver gets
        // a duplicate of its own. The duplicate is numbered 3 or higher, clear of the standard
        // streams, and is not inherited across exec.
        const int fd = descriptor.isValid() ? ::fcntl(descriptor.fileDescriptor(), F_DUPFD_CLOEXEC, 3) : -1;
        if (fd < 0) {
            fail(QStringLiteral("OpenPipeWireRemote failed"), QStringLiteral("no file descriptor"), false);
            return;
        }
        emit remoteOpened(fd);
    });
}

void ScreenCastPortal::close()
{
    stopListening();
    if (m_session.isEmpty()) {
        // Closing while CreateSession is pending moves to Done, so a late answer is ignored. An
        // object that was never started stays Idle and can still be started.
        if (m_step != Step::Idle)
            m_step = Step::Done;
        return;
    }
    // Disconnected before Close is sent, so that ending the session ourselves does not come back
    // as closed().
    m_bus.disconnect(serviceName, m_session, sessionInterface, QStringLiteral("Closed"), this,
        SLOT(onSessionClosed(QDBusMessage)));
    // No answer is awaited: the portal ends the session and its streams.
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName, m_session, sessionInterface, QStringLiteral("Close"));
    m_bus.send(call);
    m_session.clear();
    m_step = Step::Done;
}

// The desktop has already ended the session, so only local state is cleared and no Close call is
// sent back.
void ScreenCastPortal::onSessionClosed(const QDBusMessage& message)
{
    if (m_session.isEmpty() || message.path() != m_session)
        return;
    m_bus.disconnect(serviceName, m_session, sessionInterface, QStringLiteral("Closed"), this,
        SLOT(onSessionClosed(QDBusMessage)));
    m_session.clear();
    stopListening();
    m_step = Step::Done;
    emit closed();
}

void ScreenCastPortal::fail(const QString& description, const QString& reason, bool refused)
{
    close();
    // close() leaves an object without a session in Idle, as when start() finds no bus; set here
    // so that a failed object cannot be started again.
    m_step = Step::Done;
    emit failed(description, reason, refused);
}
