// The manifests of one update check and the gate in front of every check.
#include "app/update_policy.h"

#include <gtest/gtest.h>

namespace {

using namespace update_policy;

const QString kTemplate = manifestUrlTemplate(QStringLiteral("example.org"));

// Keeps the order of the list, so the comparison below also checks which manifest comes first.
QStringList texts(const QList<QUrl>& urls)
{
    QStringList out;
    for (const QUrl& url : urls)
        out << url.toString();
    return out;
}

TEST(UpdatePolicy, ManifestUrls)
{
    // An empty special stands for no special branch; expected lists the URLs in order.
    struct Row {
        QString special;
        DeployChannel::Channel channel;
        QStringList expected;
    };
    const QString base = QStringLiteral("https://assets.example.org/");
    // Insider is followed by stable, while stable, beta and internal stand alone. A special name
    // puts its testing/ URL in front of the channel's own list and keeps its letter case:
    // "preview" on Insider gives testing/preview, insider, stable.
    const QList<Row> rows {
        { {}, DeployChannel::Stable, { base + "stable/linux/version.info" } },
        { {}, DeployChannel::Beta, { base + "beta/linux/version.info" } },
        { {}, DeployChannel::Internal, { base + "internal/linux/version.info" } },
        { {}, DeployChannel::Insider, { base + "insider/linux/version.info", base + "stable/linux/version.info" } },
        { QStringLiteral("Preview"), DeployChannel::Stable,
            { base + "testing/Preview/linux/version.info", base + "stable/linux/version.info" } },
        { QStringLiteral("preview"), DeployChannel::Insider,
            { base + "testing/preview/linux/version.info", base + "insider/linux/version.info",
                base + "stable/linux/version.info" } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.channel);
        SCOPED_TRACE(row.special.toStdString());
        const QList<QUrl> urls = manifestUrls(kTemplate, row.special, row.channel, QStringLiteral("linux"));
        EXPECT_EQ(texts(urls), row.expected);
        for (const QUrl& url : urls)
            EXPECT_TRUE(url.isValid());
    }
}

TEST(UpdatePolicy, UpdateBlocker)
{
    // A null blocker means the check may go ahead.
    struct Row {
        UpdateGate gate;
        const char* blocker;
    };
    const char* dev = "skip update check: environment is 'dev' so no updater will be started";
    const char* build0 = "skip update check: build number is 0 so this is a personal developer build";
    const char* env = "skip update check: automatic updates disabled via the environment variable";
    const char* cmd = "skip update check: auto updates disabled from cmd line";
    // Rows with several reasons set fix the precedence: dev, then build number 0, then the
    // environment variable, then the command line. So { "dev", 0, true, true } reports dev. The
    // environment name is case-sensitive ("Dev" passes), and only build number 0 blocks, not -1.
    const QList<Row> rows {
        { { "production", 1234, false, false }, nullptr },
        { { "staging", 1, false, false }, nullptr },
        { { "dev", 1234, false, false }, dev },
        { { "dev", 0, true, true }, dev },
        { { "Dev", 1234, false, false }, nullptr },
        { { "production", 0, true, true }, build0 },
        { { "production", -1, false, false }, nullptr },
        { { "production", 1234, true, true }, env },
        { { "production", 1234, false, true }, cmd },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gate.environment.toStdString() + " " + std::to_string(row.gate.buildNumber));
        const char* blocker = updateBlocker(row.gate);
        // EXPECT_STREQ compares the characters, not the pointers. In the other branch the text is
        // streamed only on failure, when blocker is not null.
        if (row.blocker)
            EXPECT_STREQ(blocker, row.blocker);
        else
            EXPECT_EQ(blocker, nullptr) << blocker;
    }
}

} // namespace
