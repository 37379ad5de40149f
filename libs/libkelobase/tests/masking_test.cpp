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
        { "", "" },
    };
    for (const auto& row : rows)
        EXPECT_EQ(utils::scrubUserName(row.given).toStdString(), row.expected) << row.given;
}

TEST(Masking, SanitizeUrl)
{
    const struct {
        const char* given;
        const char* expected;
    } rows[] = {
        { "corvane://join?roomId=1&token=abc&token=def", "corvane://join?roomId=1&token=..." },
        { "corvane://join?exitUrl=https%3A%2F%2Fexit.example&ExitUrl=keep", "corvane://join?ExitUrl=keep&exitUrl=..." },
        { "corvane://join?password=pw&roomId=5&token=t", "corvane://join?roomId=5&token=...&password=..." },
        { "https://svc.example/path/x?magicToken=m#frag", "https://svc.example/path/x?magicToken=...#frag" },
        { "corvane://join?roomId=1&companyId=2", "corvane://join?roomId=1&companyId=2" },
        { "corvane://join", "corvane://join" },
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
        { { "--url=corvane://jane:pw@join?roomId=1" }, { "--url=corvane://jane@join?roomId=1" } },
        { { "-x", "corvane://join?roomId=1" }, { "-x", "corvane://join?roomId=1" } },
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
