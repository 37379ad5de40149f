// One option of the room toolbox (a card's button, menu entry or control, or
// a moderator control) and its kinds and styles. The record travels by copy
// from the toolbox service's worker thread to the models.
#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>
#include <ostream>

namespace ToolboxOptionType {
Q_NAMESPACE

enum Type : std::int32_t {
    Undefined = 0,
    Button = 1,
    Radio = 2,
    Checkbox = 3,
    Text = 4,
    Context = 5,
};
Q_ENUM_NS(Type)

} // namespace ToolboxOptionType

namespace ToolboxOptionStyle {
Q_NAMESPACE

enum Style : std::int32_t {
    Default = 0,
    Info = 1,
    Warning = 2,
    Danger = 3,
};
Q_ENUM_NS(Style)

} // namespace ToolboxOptionStyle

struct ToolboxOptionInfo {
    QString id;
    QString icon;
    // A translation key of the user interface.
    QString text;
    // Empty: the option cannot act.
    QString url;
    ToolboxOptionStyle::Style style = ToolboxOptionStyle::Default;
    bool enabled = false;
    // Opens in the browser; otherwise the toolbox service posts to the URL.
    bool external = false;
    bool checked = false;
    ToolboxOptionType::Type type = ToolboxOptionType::Undefined;
    // The position in the list the option came in, from 0.
    qint64 sort = 0;

    bool operator==(const ToolboxOptionInfo&) const = default;
};

Q_DECLARE_METATYPE(ToolboxOptionInfo)
Q_DECLARE_METATYPE(QList<ToolboxOptionInfo>)

// "ToolboxOptionInfo{id=...,icon=...,...,sort=...}" without the URL.
std::ostream& operator<<(std::ostream& os, const ToolboxOptionInfo& info);

// The new, changed and vanished records of a keyed map.
template <class Info> struct ToolboxChanges {
    // The new and changed records, in ascending id order.
    QList<Info> updated;
    QSet<QString> removed;
};

// Makes |current| equal |next| and returns what that changed. With
// |removeMissing| false, records that |next| does not name are kept and not
// reported.
template <class Info>
ToolboxChanges<Info> reconcileToolboxItems(
    QMap<QString, Info>& current, const QMap<QString, Info>& next, bool removeMissing = true)
{
    ToolboxChanges<Info> changes;
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        auto known = current.find(it.key());
        if (known == current.end()) {
            current.insert(it.key(), it.value());
            changes.updated.append(it.value());
        } else if (!(known.value() == it.value())) {
            known.value() = it.value();
            changes.updated.append(it.value());
        }
    }
    if (!removeMissing)
        return changes;
    for (auto it = current.begin(); it != current.end();) {
        if (next.contains(it.key())) {
            ++it;
            continue;
        }
        changes.removed.insert(it.key());
        it = current.erase(it);
    }
    return changes;
}
