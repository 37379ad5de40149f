#include "shell/build_env.h"
#include "buildinfo.h"
#include "qt_test_printers.h"

#include <gtest/gtest.h>

TEST(BuildEnvTest, FollowsTheBranchNameExactly)
{
    const struct {
        const char* branch;
        BuildEnv::Type env;
    } cases[] = {
        { "main", BuildEnv::StagingStable },
        { "staging-beta", BuildEnv::StagingBeta },
        { "staging-internal", BuildEnv::StagingInternal },
        { "production/insider", BuildEnv::ProductionInsider },
        { "Main", BuildEnv::Production },
        { "main ", BuildEnv::Production },
        { "production/Insider", BuildEnv::Production },
        { "v1.0.0", BuildEnv::Production },
        { "25.3", BuildEnv::Production },
        { "", BuildEnv::Production },
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildEnv::fromBranchName(QString::fromLatin1(c.branch)), c.env) << c.branch;

    EXPECT_EQ(BuildEnv::current(), BuildEnv::fromBranchName(buildinfo::branchName()));
}

TEST(BuildEnvTest, NamesEveryEnumeratorAndRejectsOtherValues)
{
    const QStringList names
        = { "StagingStable", "StagingBeta", "StagingInternal", "ProductionInsider", "Production", "Dev" };
    for (int value = 0; value < names.size(); ++value)
        EXPECT_EQ(buildEnvName(value), names[value]);
    EXPECT_EQ(buildEnvName(9), "invalid");
    EXPECT_EQ(buildEnvName(-1), "invalid");
}
