/*
 * Writes a card as one log line by streaming its fields in a fixed order and letting each option
 * print itself through its own operator.
 */
#include "meetings/toolbox_card_info.h"

std::ostream& operator<<(std::ostream& os, const ToolboxCardInfo& info)
{
    os << "ToolboxCardInfo{id=" << info.id.toStdString() << ",type=" << info.type.toStdString()
       << ",icon=" << info.icon.toStdString() << ",title=" << info.title.toStdString()
       << ",description=" << info.description.toStdString() << ",sort=" << info.sort << ",options={";
    // Options come in ascending id order and run together without a separator.
    for (const ToolboxOptionInfo& option : info.options)
        os << option;
    return os << "}}";
}
