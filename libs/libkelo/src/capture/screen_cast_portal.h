// The conversation with the desktop portal's screen-cast interface
// (org.freedesktop.portal.ScreenCast) over the session bus: a session is
// created, the sources are selected (monitors only), the share is started
// (the desktop may ask the user) and the PipeWire remote of the session is
// opened. Every call that the portal answers later returns a request object
// whose Response signal carries the answer; the request's path is known
// before the call from the handle token we pass, so the answer is listened
// for before the call goes out. Lives on one thread; the bus delivers the
// answers to it there.
#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QVariantMap>
#include <optional>

// One stream the portal started: the PipeWire node and, where the portal says
// so, where its monitor lies on the desktop (logical pixels).
struct ScreenCastStreamInfo {
    quint32 nodeId = 0;
    std::optional<QPoint> position;
    std::optional<QSize> size;
    quint32 sourceType = 0;

    bool operator==(const ScreenCastStreamInfo&) const = default;
};
using ScreenCastContent = QList<ScreenCastStreamInfo>;

class ScreenCastPortal : public QObject {
    Q_OBJECT

public:
    enum CursorMode : quint32 { CursorHidden = 1, CursorEmbedded = 2, CursorMetadata = 4 };
    enum SourceType : quint32 { SourceMonitor = 1, SourceWindow = 2, SourceVirtual = 4 };
    // The portal's answer codes.
    enum ResponseCode : quint32 { Success = 0, Cancelled = 1, Ended = 2 };
    // The user is asked once; the choice is kept until the user revokes it.
    static constexpr quint32 persistUntilRevoked = 2;

    static const QString serviceName;
    static const QString objectPath;
    static const QString interfaceName;

    struct Options {
        // 0: the portal's own default.
        quint32 cursorMode = 0;
        QString restoreToken;
    };

    explicit ScreenCastPortal(QDBusConnection bus, QObject* parent = nullptr);
    // Closes the session when one is open.
    ~ScreenCastPortal() override;

    // The interface's version when the portal answers within |timeoutMs|.
    static std::optional<quint32> version(const QDBusConnection& bus, int timeoutMs);
    // The cursor modes the portal offers (CursorMode bits); 0 when unknown.
    static quint32 availableCursorModes(const QDBusConnection& bus, int timeoutMs);

    // The cursor mode to ask for: embedded or metadata when |drawCursor|
    // (embedded first), hidden otherwise; 0 when the portal offers none of them.
    static quint32 cursorModeFor(bool drawCursor, quint32 available);

    // The path of the request or session object for |token| made by the
    // connection named |uniqueName| (":1.42" → "1_42").
    static QString handlePath(const QString& kind, const QString& uniqueName, const QString& token);
    // The streams of a Start answer ("streams", a(ua{sv})); none when the
    // value is missing or not of that type.
    static std::optional<ScreenCastContent> parseStreams(const QVariant& value);

    // Creates the session, selects monitors and starts: started(), cancelled()
    // or failed() follows. Once only.
    void start(const Options& options);
    // After started(): remoteOpened() or failed() follows.
    void openPipeWireRemote();
    // Ends the session (no signal follows).
    void close();

    QString sessionHandle() const { return m_session; }
    bool isOpen() const { return !m_session.isEmpty(); }

signals:
    void started(ScreenCastContent streams, QString restoreToken);
    // The user said no, or closed the dialog.
    void cancelled();
    // |refused|: the portal answered the request with a refusal (as opposed
    // to an answer that cannot be read).
    void failed(QString description, QString reason, bool refused);
    // A file descriptor connected to the session's PipeWire remote; the
    // receiver owns it.
    void remoteOpened(int fd);
    // The desktop ended the session.
    void closed();

private slots:
    void onResponse(const QDBusMessage& message);
    void onSessionClosed(const QDBusMessage& message);

private:
    enum class Step { Idle, CreateSession, SelectSources, Start, Running, Done };

    void request(Step step, const QString& method, QList<QVariant> arguments, QVariantMap options);
    void listenForResponse(const QString& path);
    void stopListening();
    void handleResults(const QVariantMap& results);
    void fail(const QString& description, const QString& reason, bool refused);
    QString nextToken();

    QDBusConnection m_bus;
    Options m_options;
    Step m_step = Step::Idle;
    QString m_requestPath;
    QString m_session;
    quint64 m_tokenCounter = 0;
};

Q_DECLARE_METATYPE(ScreenCastStreamInfo)
Q_DECLARE_METATYPE(ScreenCastContent)
