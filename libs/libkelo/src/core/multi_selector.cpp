/*
 * Turns each edit into a candidate id list and hands it to updateSelection, which filters it
 * against m_allowed, stores the result and emits the signals of the properties that changed.
 * setAllowed replaces m_allowed first and then sends the current selection through the same
 * filter, so ids that are no longer allowed drop out.
 */
#include "core/multi_selector.h"

#include <QSet>

MultiSelector::MultiSelector(QObject* parent)
    : QObject(parent)
{
}

void MultiSelector::setAllowed(const QStringList& allowed)
{
    QStringList unique = allowed;
    unique.removeDuplicates();
    if (unique == m_allowed)
        return;
    // Both answers are computed from m_allowed, so they have to be read before it is replaced.
    const bool wasAllSelected = allSelected();
    const bool hadAllowed = hasAllowed();
    m_allowed = unique;
    emit allowedChanged();
    if (hadAllowed != hasAllowed())
        emit hasAllowedChanged();
    // allSelected is announced once, against its value before the change.
    updateSelection(m_selected, false);
    if (wasAllSelected != allSelected())
        emit allSelectedChanged();
}

void MultiSelector::updateSelection(const QStringList& ids, bool announceAllSelected)
{
    // Walking m_allowed instead of ids gives the order and drops duplicates and unknown ids: with
    // a, b, c allowed, the input c, x, a becomes a, c.
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    QStringList selection;
    for (const QString& id : std::as_const(m_allowed)) {
        if (wanted.contains(id))
            selection.append(id);
    }
    if (selection == m_selected)
        return;
    const bool wasEmpty = m_selected.isEmpty();
    const qsizetype oldSize = m_selected.size();
    const bool wasAllSelected = isAllSelected(m_selected);
    m_selected = selection;
    emit selectedChanged();
    if (wasEmpty != m_selected.isEmpty())
        emit hasSelectionChanged();
    if (oldSize != m_selected.size())
        emit countChanged();
    if (announceAllSelected && wasAllSelected != allSelected())
        emit allSelectedChanged();
}

void MultiSelector::add(const QString& item)
{
    if (m_allowed.contains(item) && !m_selected.contains(item))
        updateSelection(m_selected + QStringList { item });
}

void MultiSelector::remove(const QString& item)
{
    if (!m_selected.contains(item))
        return;
    QStringList selection = m_selected;
    selection.removeAll(item);
    updateSelection(selection);
}

void MultiSelector::toggle(const QString& item)
{
    if (m_selected.contains(item))
        remove(item);
    else
        add(item);
}

void MultiSelector::selectAll()
{
    if (m_selected != m_allowed)
        updateSelection(m_allowed);
}

void MultiSelector::deselectAll()
{
    if (!m_selected.isEmpty())
        updateSelection({});
}

void MultiSelector::toggleAll()
{
    if (m_allowed.isEmpty())
        return;
    // A partial selection counts as not all selected, so one toggle completes it and the next
    // clears it.
    if (allSelected())
        deselectAll();
    else
        selectAll();
}
