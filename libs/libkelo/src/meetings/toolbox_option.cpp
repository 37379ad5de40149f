/*
 * Holds one option record and turns a newer record into change signals for the fields that differ.
 * The option model calls update for ids it already knows and listens to these signals to announce
 * the row.
 */
#include "meetings/toolbox_option.h"

#include "flog.h"

namespace {

// The field is written before the signal, so a slot that calls the getter reads the new value. An
// equal value emits nothing.
template <class T, class Signal> void apply(ToolboxOption* option, T& field, const T& value, Signal signal)
{
    if (field == value)
        return;
    field = value;
    emit(option->*signal)();
}

} // namespace

ToolboxOption::ToolboxOption(const ToolboxOptionInfo& info, QObject* parent)
    : QObject(parent)
    , m_info(info)
{
}

ToolboxOption::~ToolboxOption() = default;

void ToolboxOption::update(const ToolboxOptionInfo& info)
{
    if (info.id != m_info.id) {
        FLOG_ERROR << "ids don't match" << flog::makeField("obj", this) << flog::makeField("newOptionInfo", info)
                   << flog::makeField("optionId", m_info.id);
        return;
    }
    // Fields are applied one by one: a record with a new text and a new sort emits textChanged,
    // then sortChanged, and a slot on the first still reads the old sort.
    apply(this, m_info.icon, info.icon, &ToolboxOption::iconChanged);
    apply(this, m_info.text, info.text, &ToolboxOption::textChanged);
    apply(this, m_info.url, info.url, &ToolboxOption::urlChanged);
    apply(this, m_info.style, info.style, &ToolboxOption::styleChanged);
    apply(this, m_info.enabled, info.enabled, &ToolboxOption::enabledChanged);
    apply(this, m_info.external, info.external, &ToolboxOption::externalChanged);
    apply(this, m_info.checked, info.checked, &ToolboxOption::checkedChanged);
    apply(this, m_info.type, info.type, &ToolboxOption::typeChanged);
    apply(this, m_info.sort, info.sort, &ToolboxOption::sortChanged);
}

QDebug operator<<(QDebug debug, const ToolboxOption* option)
{
    // Restores the caller's spacing and quoting settings on return.
    QDebugStateSaver saver(debug);
    debug.nospace().noquote() << "ToolboxOption{" << (option ? "id=" + option->id() : QStringLiteral("nullptr")) << "}";
    return debug;
}
