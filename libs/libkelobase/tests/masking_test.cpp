#include "utils.h"

#include <gtest/gtest.h>

namespace {

const QStringList kKeys = { "token", "username", "password", "exitUrl", "refreshedToken", "magicToken" };

TEST(Masking, ScrubUserName)
{
    const struct {
        const char* given;
        const char* expected;
    } rows[] = {
        { R"(C:\Users\jane\AppData\Local\corvane)", R"(C:\Users\...\AppData\Local\corvane)" },
        { R"(C:\Users\jane)", R"(C:\Users\...)" },
        { "/Users/jane/Library/Logs/corvane", "/Users/.../Library/Logs/corvane" },
        { "/Users/jane", "/Users/..." },
        { "/home/jane/.local/share/corvane", "/home/.../.local/share/corvane" },
        { "/home/jane", "/home/..." },
        { "copy /home/a/x to /home/b/y", "copy /home/.../x to /home/.../y" },
        { "/users/jane/x", "/users/jane/x" },
        { "/HOME/jane/x", "/HOME/jane/x" },
        { "/opt/corvane/bin", "/opt/corvane/bin" },
        { "--logfile=/home/jane/x.log", "--logfile=/home/.../x.log" },
        { "file:///home/jane/x", "file:///home/.../x" },
        { "\"/home/jane/x\"", "\"/home/.../x\"" },
        { "/data/x/home/.local", "/data/x/home/.local" },
        { "/srv/home/jane/x", "/srv/home/jane/x" },
        { "myhome/jane", "myhome/jane" },
        { "", "" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(utils::scrubUserName(row.given).toStdString(), row.expected) << row.given;
}

// The user's own home, wherever it lies, loses its last component.
TEST(Masking, ScrubsTheUsersOwnHome)
{
    const QByteArray oldHome = qgetenv("HOME");
    const struct {
        const char* home;
        const char* given;
        const char* expected;
    } rows[] = {
        { "/srv/users/jane", "/srv/users/jane/.local/x", "/srv/users/.../.local/x" },
        { "/srv/users/jane", "--logfile=/srv/users/jane", "--logfile=/srv/users/..." },
        { "/srv/users/jane/", "/srv/users/jane/x", "/srv/users/.../x" },
        { "/srv/users/jane", "/srv/users/janet/x", "/srv/users/janet/x" },
        { "/srv/users/jane", "/data/srv/users/jane/x", "/data/srv/users/jane/x" },
        { "/root", "/root/.local/x", "/root/.local/x" },
        { "/", "/etc/x", "/etc/x" },
    };
    for (const auto& row : rows) {
        qputenv("HOME", row.home);
        EXPECT_EQ(utils::scrubUserName(row.given).toStdString(), row.expected) << row.given;
    }
    qputenv("HOME", oldHome);
}

TEST(Masking, SanitizeUrl)
{
    const struct {
        const char* given;
        const char* expected;
    } rows[] = {
        { "corvane://join?roomId=1&token=abc&token=def", "corvane://join?roomId=1&token=..." },
        { "corvane://join?exitUrl=https%3A%2F%2Fexit.example&ExitUrl=other", "corvane://join?exitUrl=...&ExitUrl=..." },
        { "corvane://join?password=pw&roomId=5&token=t", "corvane://join?roomId=5&token=...&password=..." },
        { "https://svc.example/path/x?magicToken=m#frag", "https://svc.example/path/x?magicToken=...#..." },
        { "corvane://join?roomId=1&companyId=2", "corvane://join?roomId=1&companyId=2" },
        { "corvane://join", "corvane://join" },
        // Keys in any letter case or percent-encoding; user information and fragments as a whole.
        { "corvane://join?Token=a&roomId=1&TOKEN=b", "corvane://join?roomId=1&Token=...&TOKEN=..." },
        { "corvane://join?%70assword=a&roomId=1", "corvane://join?roomId=1&password=..." },
        { "corvane://join?pass%77ord=a", "corvane://join?password=..." },
        { "corvane://join?PASS%57ORD=a", "corvane://join?PASSWORD=..." },
        { "corvane://join?exiturl=a", "corvane://join?exiturl=..." },
        { "https://alice:pw@svc.example/p", "https://...@svc.example/p" },
        { "corvane://alice:pw@join/?roomId=1", "corvane://...@join/?roomId=1" },
        { "media://alice@h/s", "media://...@h/s" },
        { "corvane://join#password=pw", "corvane://join#..." },
        { "corvane://join#/room?roomId=1&Token=t", "corvane://join#..." },
        { "corvane://join#section", "corvane://join#..." },
        { "corvane://join#", "corvane://join#" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(utils::sanitizeUrl(QUrl(row.given), kKeys).toString().toStdString(), row.expected) << row.given;
}

// Keys outside the list are masked by their shape: every one of their words
// that ends in a credential word, in any letter case, with "-" and "_"
// ignored; keys whose words only begin with one stay readable.
TEST(Masking, KeysThatNameACredential)
{
    const char* const masked[] = { "client_secret", "id_token", "jwt", "accessToken", "access-token", "streamKey",
        "X-Amz-Signature", "X-Amz-Credential", "X-Amz-Security-Token", "Policy", "Key-Pair-Id", "apiKey", "API_KEY",
        "APIKey", "accesstoken", "ACCESS_TOKEN", "sessionId", "JSESSIONID", "oauth", "authToken", "Authorization",
        "passwd", "user-password", "passwordHash", "hmac_sig", "sigs", "credentials", "tokens", "key1", "refreshToken",
        "x-goog-signature", "SAMLResponsePolicy", "Stream-Key", "pass_word", "aCcEsStOkEn", "kEY-pAIR-iD" };
    for (const char* key : masked) {
        const QString url = QStringLiteral("https://svc.example/p?roomId=1&%1=Qx7Zv9&lang=de").arg(key);
        EXPECT_EQ(utils::sanitizeUrl(QUrl(url), kKeys).toString().toStdString(),
            QStringLiteral("https://svc.example/p?roomId=1&lang=de&%1=...").arg(key).toStdString())
            << key;
    }
    const char* const readable[] = { "keyboard", "roomId", "companyId", "lang", "author", "secretary", "design",
        "signed", "sort", "page", "expires", "X-Amz-Date", "X-Amz-SignedHeaders", "monitor", "tokenizer", "passage",
        "keynote", "policyholder", "KEYBOARD", "Keyboard-Layout" };
    for (const char* key : readable) {
        const QString url = QStringLiteral("https://svc.example/p?%1=de&roomId=1").arg(key);
        EXPECT_EQ(utils::sanitizeUrl(QUrl(url), kKeys).toString(), url) << key;
    }
}

TEST(Masking, SeparatorsPathsAndUserInformation)
{
    const struct {
        const char* given;
        const char* expected;
    } rows[] = {
        // Items after ";" as after "&".
        { "https://svc.example/p?a=1;token=t;b=2", "https://svc.example/p?a=1&b=2&token=..." },
        { "https://svc.example/p?a=1;client_secret=s&b=2", "https://svc.example/p?a=1&b=2&client_secret=..." },
        { "https://svc.example/p?a=1;b=2", "https://svc.example/p?a=1;b=2" },
        // A signed link: every credential item masked, the readable ones kept in order.
        { "https://cdn.example/v.mp4?Expires=1&Signature=abc&Key-Pair-Id=K2&Policy=eyJ9",
            "https://cdn.example/v.mp4?Expires=1&Signature=...&Key-Pair-Id=...&Policy=..." },
        { "https://s3.example/b/"
          "o?X-Amz-Date=20260101&X-Amz-Credential=AK%2F1&X-Amz-Security-Token=T&X-Amz-Signature=f0",
            "https://s3.example/b/"
            "o?X-Amz-Date=20260101&X-Amz-Credential=...&X-Amz-Security-Token=...&X-Amz-Signature=..." },
        // Bearer values in the path: long hexadecimal or base64 runs.
        { "https://svc.example/live/0123456789abcdef0123456789abcdef/index.m3u8",
            "https://svc.example/live/.../index.m3u8" },
        { "rtmp://ingest.example/app/sk_Lq3ZpX9vR2mT7wYk4Nc8Bd6H", "rtmp://ingest.example/app/..." },
        { "https://svc.example/t/eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiIxMjM0NTY3ODkwIn0.Sfl8KxwRJSMeKK2QT4fwpMeJf36POk6yJV/x",
            "https://svc.example/t/.../x" },
        // Readable paths stay: words, numbers, ids with dashes.
        { "https://svc.example/rooms/123e4567-e89b-12d3-a456-426614174000/files",
            "https://svc.example/rooms/123e4567-e89b-12d3-a456-426614174000/files" },
        { "https://svc.example/Room2024ReviewMeetingNotes/release-notes-en.md",
            "https://svc.example/Room2024ReviewMeetingNotes/release-notes-en.md" },
        { "https://svc.example/v1/companies/1234567890/rooms", "https://svc.example/v1/companies/1234567890/rooms" },
        // User information, also of a link with a shaped key.
        { "https://jane:pw@svc.example/p?apiKey=k", "https://...@svc.example/p?apiKey=..." },
        // Fragment items of every kind.
        { "https://svc.example/cb#access_token=t&id_token=i", "https://svc.example/cb#..." },
    };
    for (const auto& row : rows)
        EXPECT_EQ(utils::sanitizeUrl(QUrl(row.given), kKeys).toString().toStdString(), row.expected) << row.given;
}

TEST(Masking, MaskSensitiveArguments)
{
    const struct {
        QStringList given;
        QStringList expected;
    } rows[] = {
        { { "corvane", "--verbose", "--loglevel=debug" }, { "corvane", "--verbose", "--loglevel=debug" } },
        { { "--token=abcdefgh" }, { "--token=..." } },
        { { "--token" }, { "--token..." } },
        { { "xtoken=" }, { "xtoken=..." } },
        { { "--tokenfile=/tmp/abc" }, { "--tokenf..." } },
        { { "--password", "hunter2", "--verbose" }, { "--password", "...", "--verbose" } },
        { { "--verbose", "--password" }, { "--verbose", "--password" } },
        { { "--username=jane", "--password=pw" }, { "--username=...", "--password=..." } },
        { { "--username", "jane" }, { "--username", "..." } },
        { { "--logfile=/home/jane/x.log" }, { "--logfile=/home/.../x.log" } },
        { { "--url=corvane://join?password=pw&roomId=1" }, { "--url=corvane://join?roomId=1&password=..." } },
        { { "--url", "corvane://join?password=pw&roomId=1", "corvane://x?roomId=2" },
            { "--url", "corvane://join?roomId=1&password=...", "corvane://x?roomId=2" } },
        { { "corvane://join?password=pw&roomId=1" }, { "corvane://join?roomId=1&password=..." } },
        { { "corvane://join?roomId=1&token=abc&exitUrl=x" }, { "corvane://join?roomId=1&token=..." } },
        { { "--url=corvane://join?exitUrl=x&roomId=1" }, { "--url=corvane://join?roomId=1&exitUrl=..." } },
        { { "--url=corvane://jane:pw@join?roomId=1" }, { "--url=corvane://...@join?roomId=1" } },
        { { "-x", "corvane://join?roomId=1" }, { "-x", "corvane://join?roomId=1" } },
        { { "--accessToken=abcdef" }, { "--accessToken=..." } },
        { { "https://alice:pw@svc.example/p" }, { "https://...@svc.example/p" } },
        { { "corvane://alice:pw@join/" }, { "corvane://...@join/" } },
        { { "/tmp/notes#1.txt" }, { "/tmp/notes#1.txt" } },
        { { "corvane://join?roomId=1&PASSWORD=pw" }, { "corvane://join?roomId=1&PASSWORD=..." } },
        { { "corvane://join?roomId=1&Token=pw" }, { "corvane://join?roomId=1&Token=..." } },
        { { "corvane://join#password=pw" }, { "corvane://join#..." } },
        { { "corvane://join?roomId=1#top" }, { "corvane://join?roomId=1#..." } },
    };
    for (const auto& row : rows)
        EXPECT_EQ(utils::maskSensitiveArguments(row.given, kKeys), row.expected) << row.given.join(' ').toStdString();
}

// Every place a secret can take on a command line or in a launch URL.
TEST(Masking, NoPartOfASecretSurvives)
{
    const QString secret = QStringLiteral("Qx7Zv9Kp2Wm4");
    QList<QStringList> lines = {
        { "--token=" + secret },
        { "--accesstoken=" + secret },
        { "--password", secret },
        { "--password=" + secret },
        { "--username", secret },
        { "--username=" + secret },
        { "--logfile=/home/" + secret + "/corvane.log" },
        { R"(C:\Users\)" + secret + R"(\corvane)" },
    };
    for (const QString& key : kKeys) {
        const QString url = "corvane://join?roomId=1&" + key + "=" + secret + "&companyId=2&" + key + "=" + secret;
        lines.append({ "--url=" + url });
        lines.append({ "--url", url });
        lines.append({ url });
        const QUrl masked = utils::sanitizeUrl(QUrl(url), kKeys);
        EXPECT_FALSE(masked.toString().contains(secret.left(3))) << masked.toString().toStdString();
    }
    lines.append({ "--url=corvane://jane:" + secret + "@join?token=x" });
    for (const QString& url : { "https://alice:" + secret + "@svc.example/p", "corvane://alice:" + secret + "@join/",
             "corvane://join?Token=" + secret, "corvane://join?TOKEN=" + secret, "corvane://join?PASSWORD=" + secret,
             "corvane://join?exiturl=" + secret, "corvane://join?%74oken=" + secret,
             "corvane://join#password=" + secret, "corvane://join#/room?roomId=1&magictoken=" + secret }) {
        lines.append({ url });
        lines.append({ "--url", url });
        EXPECT_FALSE(utils::sanitizeUrl(QUrl(url), kKeys).toString().contains(secret.left(3))) << url.toStdString();
    }

    for (const QStringList& line : lines) {
        const QString masked = utils::maskSensitiveArguments(line, kKeys).join(' ');
        for (qsizetype i = 0; i + 3 <= secret.size(); ++i)
            EXPECT_FALSE(masked.contains(secret.mid(i, 3))) << masked.toStdString();
    }
}

TEST(Masking, MaskHost)
{
    const struct {
        const char* given;
        const char* expected;
    } rows[] = {
        { "", "" },
        { "p", "*" },
        { "ab", "a*" },
        { "proxy.corp1", "proxy******" },
        { "proxy.example", "proxy.*******" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(utils::maskHost(row.given).toStdString(), row.expected) << row.given;
}

} // namespace
