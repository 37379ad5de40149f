// The row item of one company, updated in place.
#pragma once

#include "directory/company_info.h"

#include <QDebug>
#include <QObject>

class Company : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(bool brandingEnabled READ brandingEnabled NOTIFY brandingEnabledChanged)
    Q_PROPERTY(QString logoUrlNormal READ logoUrlNormal NOTIFY logoUrlNormalChanged)
    Q_PROPERTY(QString logoUrlHdpi READ logoUrlHdpi NOTIFY logoUrlHdpiChanged)
    Q_PROPERTY(bool stockBrandingDisabled READ stockBrandingDisabled NOTIFY stockBrandingDisabledChanged)
    Q_PROPERTY(bool showCustomLogoInRoom READ showCustomLogoInRoom NOTIFY showCustomLogoInRoomChanged)

public:
    // Lets a QVariant holding a Company* convert to its display name, as views
    // expect of the display role. Registered once, whoever calls first.
    static void registerTextConversion();

    Company(const CompanyInfo& info, QObject* parent);
    ~Company() override;

    // Takes the fields of a record with the same id; another id is refused.
    void setCompanyInfo(const CompanyInfo& newCompanyInfo);

    const CompanyInfo& info() const { return m_info; }
    QString id() const { return m_info.id; }
    QString displayName() const { return m_info.displayName; }
    bool brandingEnabled() const { return m_info.brandingEnabled; }
    QString logoUrlNormal() const { return m_info.logoUrlNormal; }
    QString logoUrlHdpi() const { return m_info.logoUrlHdpi; }
    bool stockBrandingDisabled() const { return m_info.stockBrandingDisabled; }
    bool showCustomLogoInRoom() const { return m_info.showCustomLogoInRoom; }

signals:
    void displayNameChanged(QString displayName);
    void brandingEnabledChanged();
    void logoUrlNormalChanged();
    void logoUrlHdpiChanged();
    void stockBrandingDisabledChanged();
    void showCustomLogoInRoomChanged();

private:
    CompanyInfo m_info;
};

// Company{info=CompanyInfo{..}}, or Company{nullptr}.
QDebug operator<<(QDebug debug, const Company* company);
