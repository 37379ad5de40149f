// One card of the room toolbox: a tool with its options. Travels by copy
// from the toolbox service's worker thread to the card model.
#pragma once

#include "meetings/toolbox_option_info.h"

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>
#include <ostream>

struct ToolboxCardInfo {
    QString id;
    // The kind of tool, as the service names it.
    QString type;
    QString icon;
    // A translation key of the user interface.
    QString title;
    QString description;
    qint64 sort = 0;
    // By option id, in ascending order.
    QMap<QString, ToolboxOptionInfo> options;

    bool operator==(const ToolboxCardInfo&) const = default;
};

Q_DECLARE_METATYPE(ToolboxCardInfo)
Q_DECLARE_METATYPE(QList<ToolboxCardInfo>)

// "ToolboxCardInfo{id=...,...,sort=...,options={ToolboxOptionInfo{...}...}}"
std::ostream& operator<<(std::ostream& os, const ToolboxCardInfo& info);
