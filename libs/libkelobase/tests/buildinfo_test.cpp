/*
 * Compares the fixed application values exactly, and checks the values supplied by the build only
 * for form, so those may differ between builds.
 */
#include "buildinfo.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

TEST(BuildInfo, ValuesOfThisRelease)
{
    EXPECT_EQ(buildinfo::applicationName(), "corvane");
    EXPECT_EQ(buildinfo::version(), "1.0.0");
    EXPECT_EQ(buildinfo::environment(), "production");
    // List equality includes order, so the same two schemes swapped would fail.
    EXPECT_EQ(buildinfo::urlSchemes(), (QStringList { "corvane", "tessaro" }));
    EXPECT_TRUE(buildinfo::specialDeployChannel().isEmpty());
    EXPECT_TRUE(buildinfo::defaultPlatformEnvironment().isEmpty());
}

TEST(BuildInfo, ValuesFromTheBuild)
{
    EXPECT_FALSE(buildinfo::organizationName().isEmpty());
    // Needs at least two dot-separated lowercase labels: "a.b" matches, "ab" and "A.b" do not.
    EXPECT_TRUE(QRegularExpression(R"(^[a-z0-9-]+(\.[a-z0-9-]+)+$)").match(buildinfo::organizationDomain()).hasMatch())
        << buildinfo::organizationDomain().toStdString();
    EXPECT_GT(buildinfo::buildNumber(), 0);
    EXPECT_EQ(buildinfo::buildNumberInt(), buildinfo::buildNumber());
    EXPECT_FALSE(buildinfo::gitDescribe().isEmpty());
    EXPECT_FALSE(buildinfo::branchName().isEmpty());
}

} // namespace
