#include "shell/deploy_channel_model.h"
#include "log_capture.h"
#include "qt_test_printers.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QSignalSpy>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// The application's English texts of the channels.
class ChannelTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "deploychannel") != 0)
            return QString();
        const QHash<QByteArray, QString> texts = { { "tr_stable", "Release" }, { "tr_beta", "Beta" },
            { "tr_internal", "Internal" }, { "tr_insider", "Insider" } };
        return texts.value(source);
    }
    bool isEmpty() const override { return false; }
};

} // namespace

TEST(DeployChannelModelTest, ListsEachAddedChannelOnceInOrder)
{
    LogCapture log;
    DeployChannelModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy size(&model, &ItemModelBase::sizeChanged);

    model.addDeployChannel(DeployChannel::Stable);
    model.addDeployChannel(DeployChannel::Beta);
    model.addDeployChannel(DeployChannel::Beta);

    ASSERT_EQ(model.rowCount(), 2);
    ASSERT_EQ(inserted.size(), 2);
    EXPECT_EQ(inserted.at(1).at(1).toInt(), 1);
    EXPECT_EQ(inserted.at(1).at(2).toInt(), 1);
    EXPECT_EQ(size.size(), 2);
    EXPECT_EQ(model.data(model.index(0, 0)).value<DeployChannel::Channel>(), DeployChannel::Stable);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::UserRole + 5).value<DeployChannel::Channel>(), DeployChannel::Beta);
    EXPECT_FALSE(model.data(model.index(2, 0)).isValid());
    EXPECT_EQ(model.roleNames().value(Qt::DisplayRole), "channel");

    const auto records = log.withMessage("adding deploy channel to model");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1].field("channel"), "1");
    EXPECT_EQ(records[1].level, flog::INFO);
}

TEST(DeployChannelModelTest, ChannelNamesBothWays)
{
    EXPECT_EQ(DeployChannelModel::allChannels(),
        QList<DeployChannel::Channel>(
            { DeployChannel::Stable, DeployChannel::Beta, DeployChannel::Internal, DeployChannel::Insider }));

    const QStringList names = { "Stable", "Beta", "Internal", "Insider" };
    for (const DeployChannel::Channel channel : DeployChannelModel::allChannels()) {
        EXPECT_EQ(DeployChannelModel::channelName(channel), names[channel]);
        EXPECT_EQ(DeployChannelModel::channelFromName(names[channel]), channel);
    }

    const struct {
        const char* name;
        DeployChannel::Channel channel;
    } fromName[] = {
        { "insider", DeployChannel::Insider },
        { "BETA", DeployChannel::Beta },
        { "iNtErNaL", DeployChannel::Internal },
        { "", DeployChannel::Stable },
        { "nightly", DeployChannel::Stable },
        { "Insider ", DeployChannel::Stable },
    };
    for (const auto& c : fromName)
        EXPECT_EQ(DeployChannelModel::channelFromName(QString::fromLatin1(c.name)), c.channel) << c.name;

    DeployChannelModel model;
    EXPECT_EQ(model.name(DeployChannel::Internal), "Internal");
    EXPECT_EQ(model.name(7), QString());
    EXPECT_EQ(model.translateName(7), QString());
    EXPECT_EQ(model.name(-1), QString());
}

TEST(DeployChannelModelTest, OnlyInsidersFallBackToStable)
{
    EXPECT_EQ(DeployChannelModel::fallbackChannel(DeployChannel::Insider), DeployChannel::Stable);
    EXPECT_FALSE(DeployChannelModel::fallbackChannel(DeployChannel::Stable).has_value());
    EXPECT_FALSE(DeployChannelModel::fallbackChannel(DeployChannel::Beta).has_value());
    EXPECT_FALSE(DeployChannelModel::fallbackChannel(DeployChannel::Internal).has_value());
}

TEST(DeployChannelModelTest, TranslatedNamesComeFromTheApplicationTranslation)
{
    DeployChannelModel model;
    ChannelTranslator translator;
    QCoreApplication::installTranslator(&translator);
    EXPECT_EQ(model.translateName(DeployChannel::Stable), "Release");
    EXPECT_EQ(model.translateName(DeployChannel::Insider), "Insider");
    QCoreApplication::removeTranslator(&translator);
    // Without a translation the key itself shows.
    EXPECT_EQ(model.translateName(DeployChannel::Beta), "tr_beta");
}
