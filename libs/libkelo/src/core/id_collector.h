// Keeps the row identifiers (ModelRoles::IdRole) of an item model up to date,
// in row order, for selections in list views.
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QPointer>
#include <QStringList>

class IdCollector : public QObject {
    Q_OBJECT
    Q_PROPERTY(QAbstractItemModel* sourceModel READ sourceModel WRITE setSourceModel NOTIFY sourceModelChanged)
    Q_PROPERTY(QStringList ids READ ids NOTIFY idsChanged)

public:
    explicit IdCollector(QObject* parent = nullptr);

    QAbstractItemModel* sourceModel() const { return m_sourceModel; }
    void setSourceModel(QAbstractItemModel* model);
    QStringList ids() const { return m_ids; }

public slots:
    // Re-reads the identifiers. Rows added, removed, reset or laid out anew
    // trigger it; changes of data within rows and moves do not.
    void updateIds();

signals:
    void sourceModelChanged();
    void idsChanged(QStringList ids);

private:
    QPointer<QAbstractItemModel> m_sourceModel;
    QStringList m_ids;
};
