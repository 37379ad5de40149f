#include "meetings/toolbox_card.h"

#include "flog.h"

namespace {

template <class T, class Signal> void apply(ToolboxCard* card, T& field, const T& value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(card->*signal)();
}

} // namespace

ToolboxCard::ToolboxCard(const ToolboxCardInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
    , m_optionModel(this)
{
    m_optionModel.updateOptions(m_info.options.values());
    m_firstButton = chooseFirstButton();
}

ToolboxCard::~ToolboxCard() = default;

void ToolboxCard::update(const ToolboxCardInfo& info)
{
    if (info.id != m_info.id) {
        FLOG_ERROR << "ids don't match" << flog::makeField("obj", this) << flog::makeField("newCardInfo", info)
                   << flog::makeField("cardId", m_info.id);
        return;
    }
    apply(this, m_info.type, info.type, &ToolboxCard::typeChanged);
    apply(this, m_info.icon, info.icon, &ToolboxCard::iconChanged);
    apply(this, m_info.title, info.title, &ToolboxCard::titleChanged);
    apply(this, m_info.description, info.description, &ToolboxCard::descriptionChanged);
    apply(this, m_info.sort, info.sort, &ToolboxCard::sortChanged);

    const ToolboxChanges<ToolboxOptionInfo> changes = reconcileToolboxItems(m_info.options, info.options);
    m_optionModel.updateOptions(changes.updated);
    m_optionModel.removeOptions(changes.removed);
    if (changes.updated.isEmpty() && changes.removed.isEmpty())
        return;
    ToolboxOption* button = chooseFirstButton();
    if (button == m_firstButton)
        return;
    m_firstButton = button;
    emit firstButtonChanged();
}

ToolboxOption* ToolboxCard::chooseFirstButton() const
{
    ToolboxOption* best = nullptr;
    for (auto it = m_info.options.cbegin(); it != m_info.options.cend(); ++it) {
        ToolboxOption* option = m_optionModel.option(it.key());
        if (!option || option->type() != ToolboxOptionType::Button)
            continue;
        if (!best || option->sort() < best->sort())
            best = option;
    }
    return best;
}

QDebug operator<<(QDebug debug, const ToolboxCard* card)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ToolboxCard{" << (card ? "id=" + card->id() : QStringLiteral("nullptr")) << "}";
    return debug;
}
