// Toolbox records and wire messages for the toolbox tests.
#pragma once

#include "meetings/toolbox_card_info.h"
#include "meetings/toolbox_option_info.h"
#include "toolboxService/internal.pb.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <string>

namespace toolboxFixtures {

// Builds toolbox records in two forms: the client's own structs and the protobuf messages a
// service sends. Texts and titles derive from the id, so option("o1") has the text "text-o1", and
// tests can predict values without spelling them out. The remaining helpers turn results into
// string lists for comparison.
inline ToolboxOptionInfo option(const QString& id, ToolboxOptionType::Type type = ToolboxOptionType::Button,
    qint64 sort = 0, const QString& url = QStringLiteral("https://tools.example.invalid/act"), bool external = false)
{
    ToolboxOptionInfo info;
    info.id = id;
    info.icon = "icon-" + id;
    info.text = "text-" + id;
    info.url = url;
    info.enabled = true;
    info.external = external;
    info.type = type;
    info.sort = sort;
    return info;
}

// Options are keyed by id, so the order of the list is lost and a repeated id keeps its last
// record.
inline ToolboxCardInfo card(const QString& id, qint64 sort = 0, const QList<ToolboxOptionInfo>& options = {})
{
    ToolboxCardInfo info;
    info.id = id;
    info.type = "poll";
    info.title = "title-" + id;
    info.sort = sort;
    for (const ToolboxOptionInfo& o : options)
        info.options.insert(o.id, o);
    return info;
}

// Type, style and state are plain ints cast to their enums, so a test can also send numbers the
// enums don't define. No sort value is set on the message.
inline toolboxService::Option wireOption(
    const std::string& id, int type = toolboxService::BUTTON, int style = toolboxService::DEFAULT, int state = 0)
{
    toolboxService::Option option;
    option.set_id(id);
    option.set_icon("icon");
    option.set_text("text-" + id);
    option.set_url("https://tools.example.invalid/" + id);
    option.set_type(static_cast<toolboxService::Type>(type));
    option.set_style(static_cast<toolboxService::Style>(style));
    option.set_state(static_cast<toolboxService::OptionState>(state));
    return option;
}

inline toolboxService::Card wireCard(
    const std::string& id, qint64 sort, std::initializer_list<std::string> options = {})
{
    toolboxService::Card card;
    card.set_id(id);
    card.set_type("poll");
    card.set_title("title-" + id);
    card.set_sort(sort);
    for (const std::string& o : options)
        *card.add_options() = wireOption(o);
    return card;
}

// Keeps the order of the records, so a comparison checks the order too.
template <class Info> QStringList idsOf(const QList<Info>& infos)
{
    QStringList ids;
    for (const Info& info : infos)
        ids << info.id;
    return ids;
}

// A QSet iterates in no defined order; sorting makes the result comparable.
inline QStringList sorted(const QSet<QString>& ids)
{
    QStringList list(ids.cbegin(), ids.cend());
    list.sort();
    return list;
}

} // namespace toolboxFixtures
