/*
 * Mirrors the ids of a source model's rows in a string list. Each connected model signal, a change
 * of model and the model's destruction lead to updateIds(), which rebuilds the whole list and
 * announces it only when it differs.
 */
#include "core/id_collector.h"

#include "flog.h"
#include "core/model_roles.h"

IdCollector::IdCollector(QObject* parent)
    : QObject(parent)
{
}

void IdCollector::setSourceModel(QAbstractItemModel* model)
{
    if (model == m_sourceModel)
        return;
    // Without this the former model would keep triggering updates.
    if (m_sourceModel)
        disconnect(m_sourceModel, nullptr, this, nullptr);
    m_sourceModel = model;
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &IdCollector::updateIds);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &IdCollector::updateIds);
        connect(model, &QAbstractItemModel::modelReset, this, &IdCollector::updateIds);
        connect(model, &QAbstractItemModel::layoutChanged, this, &IdCollector::updateIds);
        // The pointer is cleared before updateIds(), which then produces an empty list.
        connect(model, &QObject::destroyed, this, [this] {
            m_sourceModel = nullptr;
            emit sourceModelChanged();
            updateIds();
        });
    }
    emit sourceModelChanged();
    updateIds();
}

void IdCollector::updateIds()
{
    QStringList ids;
    if (m_sourceModel) {
        const int rows = m_sourceModel->rowCount();
        for (int row = 0; row < rows; ++row) {
            const QString id = m_sourceModel->data(m_sourceModel->index(row, 0), ModelRoles::IdRole).toString();
            if (id.isEmpty()) {
                FLOG_ERROR << "model returned empty ID for row - ensure the model implements ModelRoles::IdRole in "
                              "its data() method"
                           << flog::makeField("obj", this) << flog::makeField("row", row)
                           << flog::makeField("model", m_sourceModel->metaObject()->className());
                // Skipped rows leave no gap: with an empty id in row 1 of 3, ids[1] belongs to row
                // 2, so positions are not row numbers.
                continue;
            }
            ids.append(id);
        }
    }
    if (ids == m_ids)
        return;
    m_ids = ids;
    emit idsChanged(m_ids);
}
