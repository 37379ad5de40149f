// One table of credential-bearing URLs through every record that prints a
// stream URL (the media service's servers and streams, the relay's streams)
// and through the program-arguments record: at debug level no record holds a
// credential's value, a user name, a password or any part of a fragment.
#include "clientService/clientService.pb.h"
#include "flog.h"
#include "log_capture.h"
#include "shell/sensitive_url_query_keys.h"
#include "transport/media_server_utils.h"
#include "transport/media_stream.h"
#include "transport/skarn_stream.h"
#include "utils.h"

#include <gtest/gtest.h>

namespace {

// The keys in three letter cases: as listed, upper case, and capitalised.
QStringList keysInThreeCases()
{
    QStringList keys;
    for (const QString& key : sensitiveUrlQueryKeys()) {
        keys.append(key);
        keys.append(key.toUpper());
        keys.append(key.left(1).toUpper() + key.mid(1).toLower());
    }
    return keys;
}

// A URL of |scheme| carrying every key in one of its cases (|variant|), each
// with a value of its own ("Vq<n>z"), user information and a fragment written
// as a query.
QString credentialUrl(const QString& scheme, int variant)
{
    const QStringList keys = keysInThreeCases();
    QString url = scheme + "://Uzer9:Pw9x@127.0.0.1:9/stream1?id=s1";
    for (qsizetype i = variant; i < keys.size(); i += 3)
        url += QStringLiteral("&%1=Vq%2z").arg(keys.at(i)).arg(i);
    return url + QStringLiteral("#Fr4g/route?token=Vq999z&x=Fr4g");
}

// The parts of the table's URLs that must never reach a record.
const char* const kSecrets[] = { "Vq", "Uzer9", "Pw9x", "Fr4g" };

// (No event loop runs here: a relay stream never reaches its connect delay.)
class StreamUrlMasking : public ::testing::Test {
protected:
    void SetUp() override { LogCapture::instance().clear(); }

    // Every captured record, as the outputs write it.
    static std::vector<std::string> recordTexts()
    {
        std::vector<std::string> texts;
        for (const auto& record : LogCapture::instance().records())
            texts.push_back(record.text);
        return texts;
    }
};

TEST_F(StreamUrlMasking, NoCredentialOfTheTableReachesAnyRecord)
{
    std::vector<std::string> expectedRecords;
    for (int variant = 0; variant < 3; ++variant) {
        const QString media = credentialUrl(QStringLiteral("media"), variant);
        const QString relay = credentialUrl(QStringLiteral("skarn"), variant);

        // The media service: the server list, a server that cannot be reached
        // by any URL, and a stream's life.
        google::protobuf::RepeatedPtrField<clientService::MediaServer> servers;
        auto* server = servers.Add();
        server->set_uri(media.toStdString());
        server->set_priority(0);
        EXPECT_EQ(convertToMediaServerList(servers).size(), 1);
        QString hostless = media;
        hostless.replace(QStringLiteral("media://Uzer9:Pw9x@127.0.0.1:9"), QStringLiteral("Uzer9:Pw9x@"));
        EXPECT_TRUE(fixMediaServerUrl(hostless).host().isEmpty());
        {
            MediaStreamInfo info;
            info.id = QStringLiteral("s1");
            info.url = QUrl(media);
            MediaStream stream(std::move(info), nullptr);
            stream.setStreamAccessKey("k");
            FLOG_DEBUG << "stream in a record" << flog::makeField("stream", toText(&stream));
        }

        // The relay: a stream's life, and the stream in a record of its own.
        {
            SkarnStream stream(QUrl(relay), true);
            FLOG_DEBUG << "relay stream in a record" << flog::makeField("stream", &stream);
        }

        // The program's arguments, as the client logs them at its start.
        const QStringList arguments
            = { QStringLiteral("corvane"), "--url=" + media, QStringLiteral("--url"), relay, media };
        FLOG_INFO << "program arguments"
                  << flog::makeField("args", utils::maskSensitiveArguments(arguments, sensitiveUrlQueryKeys()));
    }

    const std::vector<std::string> texts = recordTexts();
    // The records the table went through: each kind three times.
    for (const char* message : { "all media servers have zero priority", "could not fix the media server url in any way",
             "media stream created", "media stream access key changed", "media stream destroyed",
             "skarn stream created", "skarn stream destroyed", "relay stream in a record", "stream in a record",
             "program arguments" })
        EXPECT_EQ(LogCapture::instance().count(message), 3u) << message;
    for (const std::string& text : texts) {
        for (const char* secret : kSecrets)
            EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in: " << text;
    }
    // What stays readable: the host and the stream's path.
    EXPECT_NE(LogCapture::instance().withMessage("media stream created").at(0).text.find("127.0.0.1:9/stream1"),
        std::string::npos);
}

// Each key's value is masked however the key is written, and nothing else of
// the URL's query is: keys that only begin with a credential word
// ("keyframe", "signal") stay, one whose word ends in one ("session_id") is
// masked by its shape.
TEST_F(StreamUrlMasking, EveryKeyInEveryCaseIsMaskedAndTheRestKept)
{
    for (const QString& key : keysInThreeCases()) {
        SCOPED_TRACE(key.toStdString());
        const QString logged = maskedUrlForLog(QStringLiteral("media://h/s?id=s1&%1=Vq1z&x=2").arg(key));
        EXPECT_EQ(logged, QStringLiteral("media://h/s?id=s1&x=2&%1=...").arg(key));
    }
    EXPECT_EQ(maskedUrlForLog(QStringLiteral("media://h/s?keyframe=1&session_id=2&signal=3")),
        QStringLiteral("media://h/s?keyframe=1&signal=3&session_id=..."));
}

} // namespace
