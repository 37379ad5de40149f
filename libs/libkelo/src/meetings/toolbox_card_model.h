// The cards of the room's toolbox: one row per card in the order they were
// first listed.
#pragma once

#include "core/item_model_base.h"
#include "directory/keyed_item_list.h"
#include "meetings/toolbox_card.h"
#include "meetings/toolbox_card_info.h"

#include <QList>
#include <QSet>

class ToolboxCardModel : public ItemModelBase {
    Q_OBJECT

public:
    explicit ToolboxCardModel(QObject* parent);
    ~ToolboxCardModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The card of |id|, or null.
    ToolboxCard* card(const QString& id) const { return m_cards.find(id); }

public slots:
    void updateCards(QList<ToolboxCardInfo> cards);
    void removeCards(QSet<QString> cardIds);
    void itemDataChanged();

private:
    KeyedItemList<ToolboxCard> m_cards;
};
