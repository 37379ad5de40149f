// The options of one toolbox card, or the moderator controls: one row per
// option in the order they were first listed.
#pragma once

#include "core/item_model_base.h"
#include "directory/keyed_item_list.h"
#include "meetings/toolbox_option.h"
#include "meetings/toolbox_option_info.h"

#include <QList>
#include <QSet>

class ToolboxOptionModel : public ItemModelBase {
    Q_OBJECT

public:
    explicit ToolboxOptionModel(QObject* parent);
    ~ToolboxOptionModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The option of |id|, or null.
    ToolboxOption* option(const QString& id) const { return m_options.find(id); }

public slots:
    void updateOptions(QList<ToolboxOptionInfo> options);
    void removeOptions(QSet<QString> optionIds);
    void itemDataChanged();

private:
    KeyedItemList<ToolboxOption> m_options;
};
