#include "directory/company.h"

#include "flog.h"

#include <sstream>

void Company::registerTextConversion()
{
    static const bool registered = QMetaType::registerConverter<Company*, QString>(
        [](Company* company) { return company ? company->displayName() : QString(); });
    Q_UNUSED(registered);
}

Company::Company(const CompanyInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
    FLOG_DEBUG << "created company" << flog::makeField("obj", this) << flog::makeField("company", info);
}

Company::~Company() { FLOG_DEBUG << "destroying company" << flog::makeField("obj", this); }

void Company::setCompanyInfo(const CompanyInfo& newCompanyInfo)
{
    if (newCompanyInfo.id != m_info.id) {
        FLOG_WARNING << "ids dont match, will not set the info" << flog::makeField("obj", this)
                     << flog::makeField("companyInfo", m_info) << flog::makeField("newCompanyInfo", newCompanyInfo);
        return;
    }
    if (newCompanyInfo.displayName != m_info.displayName) {
        m_info.displayName = newCompanyInfo.displayName;
        emit displayNameChanged(m_info.displayName);
    }
    if (newCompanyInfo.brandingEnabled != m_info.brandingEnabled) {
        m_info.brandingEnabled = newCompanyInfo.brandingEnabled;
        emit brandingEnabledChanged();
    }
    if (newCompanyInfo.logoUrlNormal != m_info.logoUrlNormal) {
        m_info.logoUrlNormal = newCompanyInfo.logoUrlNormal;
        emit logoUrlNormalChanged();
    }
    if (newCompanyInfo.logoUrlHdpi != m_info.logoUrlHdpi) {
        m_info.logoUrlHdpi = newCompanyInfo.logoUrlHdpi;
        emit logoUrlHdpiChanged();
    }
    if (newCompanyInfo.stockBrandingDisabled != m_info.stockBrandingDisabled) {
        m_info.stockBrandingDisabled = newCompanyInfo.stockBrandingDisabled;
        emit stockBrandingDisabledChanged();
    }
    if (newCompanyInfo.showCustomLogoInRoom != m_info.showCustomLogoInRoom) {
        m_info.showCustomLogoInRoom = newCompanyInfo.showCustomLogoInRoom;
        emit showCustomLogoInRoomChanged();
    }
}

QDebug operator<<(QDebug debug, const Company* company)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote();
    if (!company)
        return debug << "Company{nullptr}";
    std::ostringstream os;
    os << company->info();
    return debug << "Company{info=" << QString::fromStdString(os.str()) << "}";
}
