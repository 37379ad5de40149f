/*
 * Keeps one Subroom object per id and shows these objects as list rows. updateSubrooms() updates
 * known objects in place, so pointers held by views stay valid, then adds new ones and removes
 * those missing from the map. A Subroom's own change signals come back through itemDataChanged(),
 * which turns them into dataChanged for its row.
 */
#include "directory/platform_subroom_model.h"

#include "flog.h"

PlatformSubroomModel::PlatformSubroomModel(QObject* parent)
    : ItemModelBase(QStringLiteral("subroom"), parent)
    , m_items(this)
{
    Subroom::registerTextConversion();
}

PlatformSubroomModel::~PlatformSubroomModel()
{
    // The subrooms are children and are deleted by the QObject base destructor, after m_items is
    // gone. A signal arriving then would run a slot that uses it.
    for (Subroom* subroom : m_items.items())
        disconnect(subroom, nullptr, this, nullptr);
}

int PlatformSubroomModel::rowCount(const QModelIndex&) const { return m_items.size(); }

QVariant PlatformSubroomModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role))
        return QVariant();
    return QVariant::fromValue(m_items.at(index.row()));
}

void PlatformSubroomModel::updateSubrooms(const QMap<QString, SubroomInfo>& subroomInfos)
{
    QList<Subroom*> created;
    for (const SubroomInfo& info : subroomInfos) {
        if (info.id.isEmpty()) {
            FLOG_ERROR << "PlatformSubroomInfo id is empty" << flog::makeField("obj", this)
                       << flog::makeField("info", info);
            continue;
        }
        if (Subroom* subroom = m_items.find(info.id)) {
            subroom->update(info);
            continue;
        }
        auto* subroom = new Subroom(info, this);
        connect(subroom, &Subroom::nameChanged, this, &PlatformSubroomModel::itemDataChanged);
        connect(subroom, &Subroom::sortChanged, this, &PlatformSubroomModel::itemDataChanged);
        created.append(subroom);
    }

    const QList<Subroom*> added = m_items.addItems(created, [](const Subroom* s) { return s->id(); });
    if (added.size() != created.size()) {
        FLOG_ERROR << "addItems failed" << flog::makeField("obj", this)
                   << flog::makeField("subrooms", static_cast<qint64>(created.size()))
                   << flog::makeField("subroomsAdded", static_cast<qint64>(added.size()));
        // A second record under an id already taken in this map: not a row.
        for (Subroom* subroom : created) {
            if (!added.contains(subroom)) {
                disconnect(subroom, nullptr, this, nullptr);
                subroom->deleteLater();
            }
        }
    }

    QStringList gone;
    // Rows are keyed by the record's own id, but this test uses the map's key, so the two must
    // agree. A record with id X stored under key Y would be added above and removed again here.
    for (const QString& id : m_items.keys()) {
        if (!subroomInfos.contains(id))
            gone.append(id);
    }
    const QList<Subroom*> removed = m_items.removeItems(gone);
    for (Subroom* subroom : removed) {
        disconnect(subroom, nullptr, this, nullptr);
        // Deferred deletion leaves the object alive for code still using it in the current event;
        // the disconnect keeps it from reporting changes meanwhile.
        subroom->deleteLater();
    }

    if (!added.isEmpty() || !removed.isEmpty())
        emit sizeChanged();
    // Must come after adding and removing, so that it works on the final set of rows.
    updateSubroomSuffixes(m_items.items());
}

Subroom* PlatformSubroomModel::getSubroom(const QString& subroomId) const { return m_items.find(subroomId); }

void PlatformSubroomModel::itemDataChanged()
{
    // Depends on sender(), so it works only as the slot of a Subroom's signal; a plain call finds
    // no sender and returns.
    auto* subroom = qobject_cast<Subroom*>(sender());
    if (!subroom || m_items.find(subroom->id()) != subroom)
        return;
    const int row = m_items.rowOf(subroom);
    if (row < 0)
        return;
    // An empty role list tells views that any role may have changed.
    emit dataChanged(index(row, 0), index(row, 0), {});
}
