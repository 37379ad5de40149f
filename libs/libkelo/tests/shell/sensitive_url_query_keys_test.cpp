// The log form of stream and service URLs: user information, fragments and
// sensitive query items in any case are masked, the rest stays.
#include "shell/sensitive_url_query_keys.h"

#include <gtest/gtest.h>

TEST(MaskedUrlForLog, MasksEverySecretAndKeepsTheRest)
{
    const struct {
        const char* url;
        const char* logged;
    } rows[] = {
        { "media://bob:pw@10.0.0.1:443/s1", "media://...@10.0.0.1:443/s1" },
        { "skarn://relay:8888/abc?token=T1&usetls=0", "skarn://relay:8888/abc?usetls=0&token=..." },
        { "skarn://relay/abc?TOKEN=T1&Token=T2", "skarn://relay/abc?TOKEN=...&Token=..." },
        { "media://h/s?password=P&username=U&exitUrl=E", "media://h/s?username=...&password=...&exitUrl=..." },
        { "corvane://join#/room?magicToken=M&x=1", "corvane://join#..." },
        { "corvane://join#refreshedToken=R", "corvane://join#..." },
        { "media://h/s?sig=S&id=1&Access_Token=A", "media://h/s?id=1&Access_Token=...&sig=..." },
        { "media://h:443/s?x=1", "media://h:443/s?x=1" },
        { "", "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        EXPECT_EQ(maskedUrlForLog(QString::fromLatin1(row.url)).toStdString(), row.logged);
        EXPECT_EQ(maskedUrlForLog(QUrl(QString::fromLatin1(row.url))).toString(QUrl::RemovePassword).toStdString(),
            row.logged);
    }
    // Text that is no URL shows its scheme and host only.
    EXPECT_EQ(maskedUrlForLog(QUrl(QStringLiteral("media://h:99999/s?token=T"))).toString().toStdString(), "media://h");
}
