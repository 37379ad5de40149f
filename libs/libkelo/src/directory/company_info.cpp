#include "directory/company_info.h"

std::ostream& operator<<(std::ostream& os, const CompanyInfo& info)
{
    return os << "CompanyInfo{id=" << info.id.toStdString()
              << ",hideStockLogo=" << (info.stockBrandingDisabled ? "true" : "false")
              << ",showCustomLogoInRoom=" << (info.showCustomLogoInRoom ? "true" : "false") << "}";
}
