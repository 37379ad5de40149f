/*
 * Hands QML two things as plain lists and maps: the requests an HTTPS test server received and the
 * records LogCapture holds. TestCollector owns its server and sets how posts to one path are
 * answered; counts and requests are asked of the server at each call, so nothing is cached here.
 * LogRecords keeps no state either and works on the shared LogCapture instance, so its clear()
 * affects every reader of that instance.
 */
#include "test_collector.h"

#include "https_test_server.h"
#include "log_capture.h"
#include "test_https_server.h"

#include <QJsonDocument>
#include <QVariantMap>

namespace {

const QString eventPath = QStringLiteral("/api/event");

} // namespace

TestCollector::TestCollector(QObject* parent)
    : QObject(parent)
    , m_server(makeTrustedHttpsServer())
{
    m_server->setPostStatus(eventPath, 202);
}

// Defined here, where HttpsTestServer is a complete type, because the unique_ptr cannot delete a
// merely declared one.
TestCollector::~TestCollector() = default;

QString TestCollector::url() const { return m_server->url(eventPath).toString(); }

int TestCollector::count() const { return m_server->requestCount("POST", eventPath); }

// Unlike count(), this filters by neither method nor path.
QVariantList TestCollector::posts() const
{
    QVariantList posts;
    for (const testsupport::HttpsTestServer::Request& request : m_server->requests()) {
        QVariantMap post;
        post.insert(QStringLiteral("method"), QString::fromLatin1(request.method));
        post.insert(QStringLiteral("path"), request.path);
        const QByteArray agent = request.header("User-Agent");
        // A null byte array becomes null in QML; an empty one that is not null stays "".
        post.insert(QStringLiteral("userAgent"), agent.isNull() ? QVariant::fromValue(nullptr) : QVariant(QString::fromUtf8(agent)));
        post.insert(QStringLiteral("text"), QString::fromUtf8(request.body));
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(request.body, &error);
        // For a body that is no JSON the key is left out, which QML reads as undefined; "text"
        // still holds the body.
        if (error.error == QJsonParseError::NoError)
            post.insert(QStringLiteral("body"), document.toVariant());
        posts.append(post);
    }
    return posts;
}

void TestCollector::setStatus(int status) { m_server->setPostStatus(eventPath, status); }

void TestCollector::stopAnswering() { m_server->setNoAnswer(eventPath); }

void LogRecords::clear() { LogCapture::instance().clear(); }

QVariantList LogRecords::withPrefix(const QString& prefix) const
{
    QVariantList found;
    const std::string wanted = prefix.toStdString();
    for (const CapturedRecord& record : LogCapture::instance().records()) {
        // With start position 0, rfind() can match only at the beginning, so this is a starts-with
        // test; an empty prefix matches every record.
        if (record.message.rfind(wanted, 0) != 0)
            continue;
        QVariantMap fields;
        for (const flog::field& field : record.fields)
            fields.insert(QString::fromStdString(field.key), QString::fromStdString(field.value));
        found.append(QVariantMap { { QStringLiteral("level"), QString::fromStdString(flog::levelName(record.level)) },
            { QStringLiteral("message"), QString::fromStdString(record.message) },
            { QStringLiteral("fields"), fields } });
    }
    return found;
}
