// The conversion of the toolbox service's cards and options into records.
#pragma once

#include "meetings/toolbox_card_info.h"
#include "meetings/toolbox_option_info.h"
#include "toolboxService/internal.pb.h"

#include <QMap>
#include <QString>
#include <google/protobuf/repeated_field.h>

namespace toolboxServiceHelpers {

using ProtoCards = google::protobuf::RepeatedPtrField<toolboxService::Card>;
using ProtoOptions = google::protobuf::RepeatedPtrField<toolboxService::Option>;

// Numbers outside the tables are logged and give Default and Button.
ToolboxOptionStyle::Style styleFromProto(int style);
ToolboxOptionType::Type typeFromProto(int type);

// One option at position |sort| of the list it came in.
ToolboxOptionInfo optionFromProto(const toolboxService::Option& option, qint64 sort);
ToolboxCardInfo cardFromProto(const toolboxService::Card& card);

// Keyed by id; of two records with one id the later holds.
QMap<QString, ToolboxOptionInfo> optionsFromProto(const ProtoOptions& options);
QMap<QString, ToolboxCardInfo> cardsFromProto(const ProtoCards& cards);

} // namespace toolboxServiceHelpers
