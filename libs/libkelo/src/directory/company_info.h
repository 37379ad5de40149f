// The value record of one company the signed-in user belongs to.
#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <ostream>

struct CompanyInfo {
    QString id;
    QString displayName;
    bool brandingEnabled = false;
    QString logoUrlNormal;
    QString logoUrlHdpi;
    bool stockBrandingDisabled = false;
    bool showCustomLogoInRoom = false;

    bool operator==(const CompanyInfo&) const = default;
};

Q_DECLARE_METATYPE(CompanyInfo)

// "CompanyInfo{id=...,hideStockLogo=true,showCustomLogoInRoom=false}"
std::ostream& operator<<(std::ostream& os, const CompanyInfo& info);
