// The release line a build belongs to, fixed when the program is built from
// the name of its source branch.
#pragma once

#include <QObject>
#include <QString>

namespace BuildEnv {
Q_NAMESPACE

enum Type {
    StagingStable = 0,
    StagingBeta = 1,
    StagingInternal = 2,
    ProductionInsider = 3,
    Production = 4,
    Dev = 5,
};
Q_ENUM_NS(Type)

// "main", "staging-beta", "staging-internal" and "production/insider" (exact,
// case-sensitive) name the staging and insider lines; every other branch,
// such as a release's version-like name, is Production. Dev never results.
Type fromBranchName(const QString& branchName);

// This build's environment, from the build information's branch name;
// computed once per process.
Type current();

} // namespace BuildEnv

// The enumerator's key text ("StagingStable" ... "Dev"), "invalid" for a value without one.
QString buildEnvName(int buildEnv);
