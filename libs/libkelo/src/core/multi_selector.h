// A set of selected identifiers within a set of allowed ones, with the
// select-all and toggle operations and the counts a header checkbox needs.
// The selection always holds allowed ids only, in the order of the allowed
// list, each once. Ids are compared exactly.
#pragma once

#include <QObject>
#include <QStringList>

class MultiSelector : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList selected READ selected NOTIFY selectedChanged)
    Q_PROPERTY(QStringList allowed READ allowed WRITE setAllowed NOTIFY allowedChanged)
    Q_PROPERTY(bool hasAllowed READ hasAllowed NOTIFY hasAllowedChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY allSelectedChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY hasSelectionChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit MultiSelector(QObject* parent = nullptr);

    QStringList selected() const { return m_selected; }
    QStringList allowed() const { return m_allowed; }
    // Duplicates are dropped, the first occurrence kept.
    void setAllowed(const QStringList& allowed);
    bool hasAllowed() const { return !m_allowed.isEmpty(); }
    bool allSelected() const { return isAllSelected(m_selected); }
    bool hasSelection() const { return !m_selected.isEmpty(); }
    int count() const { return static_cast<int>(m_selected.size()); }

    Q_INVOKABLE void add(const QString& item);
    Q_INVOKABLE void remove(const QString& item);
    Q_INVOKABLE void toggle(const QString& item);
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void deselectAll();
    Q_INVOKABLE void toggleAll();

signals:
    void selectedChanged();
    void allowedChanged();
    void hasAllowedChanged();
    void allSelectedChanged();
    void hasSelectionChanged();
    void countChanged();

private:
    bool isAllSelected(const QStringList& selection) const
    {
        return !m_allowed.isEmpty() && selection.size() >= m_allowed.size();
    }
    // Every change of the selection goes through here.
    void updateSelection(const QStringList& ids, bool announceAllSelected = true);

    QStringList m_allowed;
    QStringList m_selected;
};
