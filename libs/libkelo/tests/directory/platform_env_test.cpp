/*
 * Pins PlatformEnv to the production environment, however it is constructed, and checks its name
 * helpers and the properties it offers through the meta-object system. The name helpers are static
 * and independent of a value, so they still know other environments.
 */
#include "directory/platform_env.h"
#include "directory_config.h"

#include <QMetaProperty>
#include <gtest/gtest.h>

TEST(PlatformEnv, EveryValueIsProductionWithTheProductionHost)
{
    // Covers the default, two enum values, a listed name and an unknown one. None of them may
    // select another host or raise an error.
    const PlatformEnv values[] = { PlatformEnv(), PlatformEnv(PlatformEnv::Staging), PlatformEnv(PlatformEnv::Custom),
        PlatformEnv(QString("dev")), PlatformEnv(QString("nonsense")) };
    for (const PlatformEnv& env : values) {
        EXPECT_EQ(env.environment(), PlatformEnv::Production);
        EXPECT_EQ(env.hostname(), CORVANE_PLATFORM_API_HOST);
        EXPECT_EQ(env.environmentDescription(), "Production");
        EXPECT_FALSE(env.isSwitchable());
        EXPECT_TRUE(env.isProduction());
        EXPECT_FALSE(env.isCustom());
    }
}

TEST(PlatformEnv, Names)
{
    EXPECT_EQ(PlatformEnv::environmentNames(), (QStringList { "production", "staging", "dev" }));
    EXPECT_TRUE(PlatformEnv::isValidEnvironmentName("staging"));
    EXPECT_TRUE(PlatformEnv::isValidEnvironmentName("dev"));
    // Names match by exact case.
    EXPECT_FALSE(PlatformEnv::isValidEnvironmentName("Production"));
    EXPECT_FALSE(PlatformEnv::isValidEnvironmentName(""));
    EXPECT_EQ(PlatformEnv::environmentName(PlatformEnv::Production), "production");
    EXPECT_EQ(PlatformEnv::environmentName(PlatformEnv::Staging), "staging");
    // The conversion is not the reverse of the name list: "dev" is a valid name, but the Dev value
    // gives an empty string, as Custom does.
    EXPECT_EQ(PlatformEnv::environmentName(PlatformEnv::Dev), "");
    EXPECT_EQ(PlatformEnv::environmentName(PlatformEnv::Custom), "");
}

TEST(PlatformEnv, GadgetPropertiesReadTheValue)
{
    const PlatformEnv env;
    const QMetaObject& meta = PlatformEnv::staticMetaObject;
    // Reads a property by name from a plain value that is no QObject. The environment comes out as
    // its number, 0 for Production.
    const auto read = [&](const char* name) { return meta.property(meta.indexOfProperty(name)).readOnGadget(&env); };
    EXPECT_EQ(read("environment").toInt(), 0);
    EXPECT_EQ(read("isSwitchable").toBool(), false);
    EXPECT_EQ(read("environmentDescription").toString(), "Production");
    EXPECT_EQ(read("hostname").toString(), CORVANE_PLATFORM_API_HOST);
}
