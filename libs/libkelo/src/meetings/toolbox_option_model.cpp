/*
 * Keeps one row per option id and hands the ToolboxOption objects to views and to the proxy.
 * Updates and removals go through the shared row functions; a changed option reports back through
 * its signals to itemDataChanged, which announces its row.
 */
#include "meetings/toolbox_option_model.h"

#include "meetings/toolbox_item_rows.h"

// The function-local static registers the converter once for the process, however many option
// models are created, because Qt refuses a second converter for the same pair of types.
ToolboxOptionModel::ToolboxOptionModel(QObject* parent)
    : ItemModelBase(QStringLiteral("option"), parent)
    , m_options(this)
{
    // Views read the display role as text: an option reads as its text.
    static const bool registered = QMetaType::registerConverter<ToolboxOption*, QString>(
        [](ToolboxOption* option) { return option ? option->text() : QString(); });
    Q_UNUSED(registered);
}

ToolboxOptionModel::~ToolboxOptionModel() { toolboxRows::disconnectAll(this, m_options); }

int ToolboxOptionModel::rowCount(const QModelIndex&) const { return m_options.size(); }

// The display role has to carry the object itself, not its text, because the proxy takes the
// ToolboxOption pointer from it to filter and sort.
QVariant ToolboxOptionModel::data(const QModelIndex& index, int role) const
{
    return toolboxRows::data(m_options, index, role);
}

void ToolboxOptionModel::updateOptions(QList<ToolboxOptionInfo> options)
{
    static const toolboxRows::Texts texts { "ToolboxOptionInfo id is empty", "options", "optionsAdded" };
    toolboxRows::update<ToolboxOption>(this, m_options, options, texts, [this](ToolboxOption* option) {
        // Each signal announces the row separately, so a record that changes text and checked
        // gives two dataChanged signals. A field whose signal is not listed here would change
        // without the views being told.
        for (auto signal : { &ToolboxOption::iconChanged, &ToolboxOption::textChanged, &ToolboxOption::urlChanged,
                 &ToolboxOption::styleChanged, &ToolboxOption::enabledChanged, &ToolboxOption::externalChanged,
                 &ToolboxOption::checkedChanged, &ToolboxOption::typeChanged, &ToolboxOption::sortChanged })
            connect(option, signal, this, &ToolboxOptionModel::itemDataChanged);
    });
}

void ToolboxOptionModel::removeOptions(QSet<QString> optionIds) { toolboxRows::remove(this, m_options, optionIds); }

void ToolboxOptionModel::itemDataChanged() { toolboxRows::announceChange(this, m_options, sender()); }
