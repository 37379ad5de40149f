/*
 * Prints a company's id and its two stock and custom logo switches; the remaining fields are left
 * out.
 */
#include "directory/company_info.h"

std::ostream& operator<<(std::ostream& os, const CompanyInfo& info)
{
    const auto text = [](bool value) { return value ? "true" : "false"; };
    return os << "CompanyInfo{id=" << info.id.toStdString() << ",hideStockLogo=" << text(info.stockBrandingDisabled)
              << ",showCustomLogoInRoom=" << text(info.showCustomLogoInRoom) << "}";
}
