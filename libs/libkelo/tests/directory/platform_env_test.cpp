// The platform environment of a production-only build, and the log form of a
// company record.
#include "directory/company_info.h"
#include "directory/platform_env.h"
#include "flog.h"

#include <gtest/gtest.h>

TEST(PlatformEnvTest, EveryValueIsProduction)
{
    for (const PlatformEnv& env : { PlatformEnv(), PlatformEnv(PlatformEnv::Staging), PlatformEnv(PlatformEnv::Custom),
             PlatformEnv(QStringLiteral("dev")), PlatformEnv(QStringLiteral("nonsense")) }) {
        EXPECT_EQ(env.environment(), PlatformEnv::Production);
        EXPECT_TRUE(env.isProduction());
        EXPECT_FALSE(env.isCustom());
        EXPECT_FALSE(env.isSwitchable());
        EXPECT_EQ(env.environmentDescription(), "Production");
        EXPECT_EQ(env.hostname(), PlatformEnv().hostname());
        EXPECT_FALSE(env.hostname().isEmpty());
        EXPECT_FALSE(env.hostname().contains("/"));
    }
}

TEST(PlatformEnvTest, EnvironmentNames)
{
    EXPECT_EQ(PlatformEnv::environmentNames(), (QStringList { "production", "staging", "dev" }));
    EXPECT_TRUE(PlatformEnv::isValidEnvironmentName("staging"));
    EXPECT_FALSE(PlatformEnv::isValidEnvironmentName("Production"));
    EXPECT_FALSE(PlatformEnv::isValidEnvironmentName(""));
    EXPECT_EQ(PlatformEnv::environmentName(PlatformEnv::Production), "production");
    EXPECT_EQ(PlatformEnv::environmentName(PlatformEnv::Staging), "staging");
    EXPECT_EQ(PlatformEnv::environmentName(PlatformEnv::Dev), "");
    EXPECT_EQ(PlatformEnv::environmentName(PlatformEnv::Custom), "");
}

TEST(CompanyInfoTest, LogFormPrintsIdAndTheTwoLogoFlags)
{
    CompanyInfo info;
    info.id = "company-1";
    info.displayName = "Acme";
    info.stockBrandingDisabled = true;
    EXPECT_EQ(flog::makeField("company", info).value,
        "CompanyInfo{id=company-1,hideStockLogo=true,showCustomLogoInRoom=false}");
}
