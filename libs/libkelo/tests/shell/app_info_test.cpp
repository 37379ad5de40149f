#include "shell/app_info.h"
#include "buildinfo.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

// What QML reads: every property constant, with the build's values.
TEST(AppInfo, PropertiesShowTheBuild)
{
    AppInfo info(nullptr);
    const QString version = buildinfo::version() + " ("
        + (buildinfo::specialDeployChannel().isEmpty() ? QString::number(buildinfo::buildNumber())
                                                       : buildinfo::specialDeployChannel())
        + ")";
    const struct {
        const char* name;
        QVariant expected;
    } rows[] = {
        { "productDisplayName", QString("corvane") },
        { "companyName", buildinfo::organizationName() },
        { "version", version },
        { "buildNumber", int(buildinfo::buildNumber()) },
        { "environment", QString("production") },
        { "gitDescribe", buildinfo::gitDescribe() },
        { "branchName", buildinfo::branchName() },
        { "isProductionBuild", true },
        { "buildEnv", QVariant::fromValue(BuildEnv::fromBranchName(buildinfo::branchName())) },
    };
    const QMetaObject* meta = info.metaObject();
    EXPECT_EQ(meta->propertyCount() - meta->propertyOffset(), int(std::size(rows)));
    for (const auto& row : rows) {
        const QMetaProperty property = meta->property(meta->indexOfProperty(row.name));
        ASSERT_TRUE(property.isValid()) << row.name;
        EXPECT_TRUE(property.isConstant()) << row.name;
        EXPECT_FALSE(property.isWritable()) << row.name;
        EXPECT_EQ(property.read(&info), row.expected)
            << row.name << " " << property.read(&info).toString().toStdString();
    }
    EXPECT_EQ(AppInfo::buildEnv(), BuildEnv::current());
}

TEST(AppInfo, VersionText)
{
    EXPECT_EQ(AppInfo::versionText("1.0.0", "", 1000), "1.0.0 (1000)");
    EXPECT_EQ(AppInfo::versionText("1.0.0", "canary", 1000), "1.0.0 (canary)");
    EXPECT_EQ(AppInfo::versionText("2.3.4", QString(), 0), "2.3.4 (0)");
}
