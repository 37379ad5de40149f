/*
 * Turns the toolbox service's protobuf cards and options into the records the rest of the toolbox
 * code keeps. Data goes from the outside in: a card list becomes a map of cards, each card
 * converts its own option list, and each option has its style and type numbers translated on the
 * way. The functions share no state, so the result depends on the message alone.
 */
#include "meetings/toolbox_service_helpers.h"

#include "flog.h"

namespace toolboxServiceHelpers {

// Takes a plain int because a protobuf enum field can carry a number that has no constant here;
// such a number ends in the default branch and the option is still shown.
ToolboxOptionStyle::Style styleFromProto(int style)
{
    switch (style) {
    case toolboxService::DEFAULT:
        return ToolboxOptionStyle::Default;
    case toolboxService::INFO:
        return ToolboxOptionStyle::Info;
    case toolboxService::WARNING:
        return ToolboxOptionStyle::Warning;
    case toolboxService::DANGER:
        return ToolboxOptionStyle::Danger;
    default:
        FLOG_ERROR << "encountered an unexpected toolbox style" << flog::makeField("style", style);
        return ToolboxOptionStyle::Default;
    }
}

ToolboxOptionType::Type typeFromProto(int type)
{
    switch (type) {
    case toolboxService::BUTTON:
        return ToolboxOptionType::Button;
    case toolboxService::RADIO:
        return ToolboxOptionType::Radio;
    case toolboxService::CHECKBOX:
        return ToolboxOptionType::Checkbox;
    case toolboxService::TEXT:
        return ToolboxOptionType::Text;
    case toolboxService::CONTEXT:
        return ToolboxOptionType::Context;
    default:
        FLOG_ERROR << "encountered an unexpected toolbox type" << flog::makeField("type", type);
        return ToolboxOptionType::Button;
    }
}

ToolboxOptionInfo optionFromProto(const toolboxService::Option& option, qint64 sort)
{
    ToolboxOptionInfo info;
    info.id = QString::fromStdString(option.id());
    info.icon = QString::fromStdString(option.icon());
    info.text = QString::fromStdString(option.text());
    info.url = QString::fromStdString(option.url());
    info.style = styleFromProto(option.style());
    // Only ENABLED enables the option; a state number without a known constant leaves it disabled.
    info.enabled = option.state() == toolboxService::ENABLED;
    info.external = option.external();
    info.checked = option.checked();
    info.type = typeFromProto(option.type());
    info.sort = sort;
    return info;
}

QMap<QString, ToolboxOptionInfo> optionsFromProto(const ProtoOptions& options)
{
    QMap<QString, ToolboxOptionInfo> map;
    // The map is ordered by id, so the place in the reply survives only in sort. Ids b, a, b give
    // a with sort 1 and b with sort 2: the second b replaces the first, and position 0 stays
    // unused.
    qint64 position = 0;
    for (const toolboxService::Option& option : options) {
        ToolboxOptionInfo info = optionFromProto(option, position++);
        map.insert(info.id, info);
    }
    return map;
}

ToolboxCardInfo cardFromProto(const toolboxService::Card& card)
{
    ToolboxCardInfo info;
    info.id = QString::fromStdString(card.id());
    info.type = QString::fromStdString(card.type());
    info.icon = QString::fromStdString(card.icon());
    info.title = QString::fromStdString(card.title());
    info.description = QString::fromStdString(card.description());
    // A card brings its own sort value, unlike an option, whose sort is its place in the list.
    info.sort = card.sort();
    info.options = optionsFromProto(card.options());
    return info;
}

QMap<QString, ToolboxCardInfo> cardsFromProto(const ProtoCards& cards)
{
    QMap<QString, ToolboxCardInfo> map;
    for (const toolboxService::Card& card : cards) {
        ToolboxCardInfo info = cardFromProto(card);
        map.insert(info.id, info);
    }
    return map;
}

} // namespace toolboxServiceHelpers
