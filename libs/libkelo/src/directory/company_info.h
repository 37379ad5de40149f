// The value record of one company of the signed-in user.
#pragma once

#include <QMetaType>
#include <QString>
#include <ostream>

struct CompanyInfo {
    QString id;
    QString displayName;
    bool brandingEnabled = false;
    // The 48-pixel and the 96-pixel square logo.
    QString logoUrlNormal;
    QString logoUrlHdpi;
    bool stockBrandingDisabled = false;
    bool showCustomLogoInRoom = false;

    bool operator==(const CompanyInfo&) const = default;
};

Q_DECLARE_METATYPE(CompanyInfo)

// CompanyInfo{id=..,hideStockLogo=true|false,showCustomLogoInRoom=true|false}
std::ostream& operator<<(std::ostream& os, const CompanyInfo& info);
