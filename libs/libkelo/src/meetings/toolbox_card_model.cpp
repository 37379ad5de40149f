/*
 * Turns the card records sent by the manager into rows, one ToolboxCard object per id, using the
 * row functions it shares with the option model. Records of known ids change the existing card,
 * whose signals come back to itemDataChanged and are announced as a change of its row.
 */
#include "meetings/toolbox_card_model.h"

#include "meetings/toolbox_item_rows.h"

ToolboxCardModel::ToolboxCardModel(QObject* parent)
    : ItemModelBase(QStringLiteral("card"), parent)
    , m_cards(this)
{
    // Views read the display role as text: a card reads as its title.
    static const bool registered = QMetaType::registerConverter<ToolboxCard*, QString>(
        [](ToolboxCard* card) { return card ? card->title() : QString(); });
    Q_UNUSED(registered);
}

// The cards are children of the model and outlive m_cards during destruction, so their signals are
// cut first.
ToolboxCardModel::~ToolboxCardModel() { toolboxRows::disconnectAll(this, m_cards); }

int ToolboxCardModel::rowCount(const QModelIndex&) const { return m_cards.size(); }

QVariant ToolboxCardModel::data(const QModelIndex& index, int role) const
{
    return toolboxRows::data(m_cards, index, role);
}

void ToolboxCardModel::updateCards(QList<ToolboxCardInfo> cards)
{
    static const toolboxRows::Texts texts { "ToolboxCardInfo id is empty", "cards", "cardsAdded" };
    // Runs for new cards only, so a later record of the same card adds no second connection.
    toolboxRows::update<ToolboxCard>(this, m_cards, cards, texts, [this](ToolboxCard* card) {
        for (auto signal : { &ToolboxCard::typeChanged, &ToolboxCard::iconChanged, &ToolboxCard::titleChanged,
                 &ToolboxCard::descriptionChanged, &ToolboxCard::sortChanged })
            connect(card, signal, this, &ToolboxCardModel::itemDataChanged);
    });
}

void ToolboxCardModel::removeCards(QSet<QString> cardIds) { toolboxRows::remove(this, m_cards, cardIds); }

// Relies on sender(), so a direct call does nothing.
void ToolboxCardModel::itemDataChanged() { toolboxRows::announceChange(this, m_cards, sender()); }
