/*
 * Keeps the subrooms both in a row list, which sets their order, and in a map by id, and changes
 * the two together between the begin and end row calls. Additions and removals then look the
 * current subroom up again from the stored id, so that id may arrive before or after its record.
 */
#include "room/subroom_model.h"

#include "core/model_roles.h"
#include "directory/keyed_item_list.h"
#include "flog.h"

SubroomModel::SubroomModel(QObject* parent)
    : ItemModelBase(QStringLiteral("subroom"), parent)
{
    Subroom::registerTextConversion();
}

SubroomModel::~SubroomModel() = default;

int SubroomModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant SubroomModel::data(const QModelIndex& index, int role) const
{
    // The view roles of Qt (decoration, size hint, font ...) carry no item.
    if (!index.isValid() || !isItemRole(role))
        return {};
    // A row past the end yields an empty string for the id role and a null Subroom pointer for the
    // other item roles.
    Subroom* subroom = index.row() < m_rows.size() ? m_rows.at(index.row()) : nullptr;
    if (role == ModelRoles::IdRole)
        return subroom ? subroom->id() : QString();
    return QVariant::fromValue(subroom);
}

void SubroomModel::subroomUpdate(SubroomInfo info)
{
    if (Subroom* existing = m_index.value(info.id)) {
        existing->update(info);
        updateSubroomSuffixes(m_rows);
        return;
    }

    auto* subroom = new Subroom(info, this);
    connect(subroom, &Subroom::nameChanged, this, &SubroomModel::itemDataChanged);
    connect(subroom, &Subroom::sortChanged, this, &SubroomModel::itemDataChanged);
    const int row = static_cast<int>(m_rows.size());
    beginChangeRows(false, row, row);
    m_rows.append(subroom);
    m_index.insert(subroom->id(), subroom);
    endChangeRows(false);
    updateSubroomSuffixes(m_rows);
    emit sizeChanged();
    evaluateCurrentSubroom();
}

void SubroomModel::subroomDelete(QString id)
{
    Subroom* subroom = m_index.value(id);
    if (!subroom)
        return;
    const int row = static_cast<int>(m_rows.indexOf(subroom));
    beginChangeRows(true, row, row);
    m_rows.removeAt(row);
    m_index.remove(id);
    endChangeRows(true);
    updateSubroomSuffixes(m_rows);
    // Deletion waits for the event loop, so the object still exists when evaluateCurrentSubroom
    // below replaces a current pointer to it.
    discard(subroom);
    emit sizeChanged();
    evaluateCurrentSubroom();
}

// Takes the ordinary update path, so a repeated call updates the lobby's row instead of adding a
// second one.
void SubroomModel::initializeStaticSubrooms() { subroomUpdate(SubroomInfo { Subroom::lobbyId(), QString(), 0 }); }

void SubroomModel::deleteAllSubrooms()
{
    // With three rows the removed range is 0 to 2; an empty list would give the invalid range 0 to
    // -1.
    if (!m_rows.isEmpty()) {
        beginChangeRows(true, 0, static_cast<int>(m_rows.size()) - 1);
        const QList<Subroom*> removed = std::exchange(m_rows, {});
        m_index.clear();
        endChangeRows(true);
        for (Subroom* subroom : removed)
            discard(subroom);
        emit sizeChanged();
    }
    evaluateCurrentSubroom();
}

void SubroomModel::setCurrentSubroomId(QString subroomId)
{
    if (subroomId == m_currentSubroomId)
        return;
    // Must be read before the id is overwritten, since isInLobby compares that id. A move between
    // two subrooms other than the lobby emits no lobby change.
    const bool wasInLobby = isInLobby();
    m_currentSubroomId = std::move(subroomId);
    emit currentSubroomIdChanged(m_currentSubroomId);
    if (isInLobby() != wasInLobby)
        emit isInLobbyChanged(isInLobby());
    evaluateCurrentSubroom();
}

void SubroomModel::itemDataChanged()
{
    auto* subroom = qobject_cast<Subroom*>(sender());
    // Ignores direct calls, which have no sender, and subrooms that the map no longer holds.
    if (!subroom || m_index.value(subroom->id()) != subroom)
        return;
    const int row = static_cast<int>(m_rows.indexOf(subroom));
    if (row < 0)
        return;
    emit dataChanged(index(row, 0), index(row, 0), {});
}

void SubroomModel::evaluateCurrentSubroom()
{
    // An id without a record gives null, so the current subroom stays null until subroomUpdate
    // adds the matching one.
    Subroom* current = m_index.value(m_currentSubroomId);
    if (current == m_currentSubroom)
        return;
    m_currentSubroom = current;
    emit currentSubroomChanged(current);
    FLOG_DEBUG << "current subroom changed" << flog::makeField("obj", this)
               << flog::makeField("currentSubroom", static_cast<const Subroom*>(current));
}

void SubroomModel::discard(Subroom* subroom)
{
    disconnect(subroom, nullptr, this, nullptr);
    disconnect(this, nullptr, subroom, nullptr);
    subroom->deleteLater();
}
