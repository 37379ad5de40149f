// The managed policy directory and its file-sharing marker.
#include "policy_manager.h"
#include "log_capture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

enum class Marker { None, EmptyFile, Folder, DanglingLink, OtherName };

struct PolicyCase {
    const char* name;
    Marker marker;
    bool disabled;
};

class PolicyManagerTest : public ::testing::TestWithParam<PolicyCase> { };

TEST_P(PolicyManagerTest, MarkerSwitchesFileSharingOff)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.filePath(QStringLiteral("file_share.disable.policy"));
    switch (GetParam().marker) {
    case Marker::None:
        break;
    case Marker::EmptyFile:
        ASSERT_TRUE(QFile(marker).open(QIODevice::WriteOnly));
        break;
    case Marker::Folder:
        ASSERT_TRUE(QDir().mkdir(marker));
        break;
    case Marker::DanglingLink:
        ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("gone")), marker));
        break;
    case Marker::OtherName:
        ASSERT_TRUE(QFile(dir.filePath(QStringLiteral("file_share.disable"))).open(QIODevice::WriteOnly));
        break;
    }

    LogCapture::instance().clear();
    const PolicyManager policies(dir.path());
    EXPECT_EQ(policies.fileShareDisabled(), GetParam().disabled);
    EXPECT_EQ(policies.property("fileShareDisabled").toBool(), GetParam().disabled);

    const auto records = LogCapture::instance().all();
    ASSERT_EQ(records.size(), GetParam().disabled ? 2u : 1u) << describe(records);
    EXPECT_EQ(records[0].level, flog::DEBU);
    EXPECT_EQ(records[0].message, "scanning policy source");
    EXPECT_EQ(fieldOf(records[0], "path"), dir.path().toStdString());
    if (GetParam().disabled) {
        EXPECT_EQ(records[1].level, flog::INFO);
        EXPECT_EQ(records[1].message, "policy active");
        EXPECT_EQ(fieldOf(records[1], "policy"), "file_share.disable.policy");
    }
}

INSTANTIATE_TEST_SUITE_P(Markers, PolicyManagerTest,
    ::testing::Values(PolicyCase { "NoMarker", Marker::None, false },
        PolicyCase { "EmptyMarkerFile", Marker::EmptyFile, true },
        PolicyCase { "FolderWithMarkerName", Marker::Folder, true },
        PolicyCase { "DanglingLinkWithMarkerName", Marker::DanglingLink, true },
        PolicyCase { "OtherName", Marker::OtherName, false }),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolicyManager, MissingDirectoryKeepsFeaturesOn)
{
    QTemporaryDir dir;
    LogCapture::instance().clear();
    const PolicyManager policies(dir.filePath(QStringLiteral("absent")));
    EXPECT_FALSE(policies.fileShareDisabled());
    EXPECT_EQ(LogCapture::instance().all().size(), 1u);
}

TEST(PolicyManager, EmptyDirectoryMeansTheMachineWideDefault)
{
    LogCapture::instance().clear();
    const PolicyManager policies;
    const auto records = LogCapture::instance().withMessage("scanning policy source");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(fieldOf(records[0], "path"), "/etc/corvane/policies");
    EXPECT_EQ(policies.fileShareDisabled(),
        QFileInfo::exists(QStringLiteral("/etc/corvane/policies/file_share.disable.policy")));
}

} // namespace
