// The build's identity, read-only, for the user interface (about dialogs,
// error reports, the window title). Every value is read anew from the build
// information.
#pragma once

#include "shell/build_env.h"

#include <QObject>
#include <QString>

class AppInfo : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString productDisplayName READ productDisplayName CONSTANT)
    Q_PROPERTY(QString companyName READ companyName CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(int buildNumber READ buildNumber CONSTANT)
    Q_PROPERTY(QString environment READ environment CONSTANT)
    Q_PROPERTY(QString gitDescribe READ gitDescribe CONSTANT)
    Q_PROPERTY(QString branchName READ branchName CONSTANT)
    Q_PROPERTY(bool isProductionBuild READ isProductionBuild CONSTANT)
    Q_PROPERTY(BuildEnv::Type buildEnv READ buildEnv CONSTANT)

public:
    explicit AppInfo(QObject* parent);

    QString productDisplayName() const;
    QString companyName() const;
    // "1.0.0 (1000)": the version and, in parentheses, the special deploy
    // channel of the build, or the build number when there is none.
    QString version() const;
    int buildNumber() const;
    QString environment() const;
    QString gitDescribe() const;
    QString branchName() const;
    bool isProductionBuild() const { return true; }
    // This build's environment, from its branch name; worked out once.
    static BuildEnv::Type buildEnv();

    static QString versionText(const QString& version, const QString& specialDeployChannel, int buildNumber);
};
