/*
 * Maps a branch name to its release line and a line's number to text; only this build's own line
 * is remembered.
 */
#include "shell/build_env.h"

#include "buildinfo.h"

#include <QMetaEnum>

namespace BuildEnv {

Type fromBranchName(const QString& branchName)
{
    if (branchName == QLatin1String("main"))
        return StagingStable;
    if (branchName == QLatin1String("staging-beta"))
        return StagingBeta;
    if (branchName == QLatin1String("staging-internal"))
        return StagingInternal;
    if (branchName == QLatin1String("production/insider"))
        return ProductionInsider;
    // An empty name or "Main" also ends here.
    return Production;
}

Type current()
{
    // Set on the first call; the language makes this initialisation thread-safe.
    static const Type env = fromBranchName(buildinfo::branchName());
    return env;
}

} // namespace BuildEnv

QString buildEnvName(int buildEnv)
{
    const char* key = QMetaEnum::fromType<BuildEnv::Type>().valueToKey(buildEnv);
    return key ? QString::fromLatin1(key) : QStringLiteral("invalid");
}
