// The subrooms of the joined room, lobby included, in the order their records
// arrived, and the subroom the self user is in. Ordering and filtering are
// SubroomProxyModel's job.
#pragma once

#include "backend/subroom.h"
#include "core/item_model_base.h"

#include <QList>
#include <QMap>
#include <QString>

class SubroomModel : public ItemModelBase {
    Q_OBJECT
    Q_PROPERTY(QString lobbyId READ lobbyId CONSTANT)
    Q_PROPERTY(Subroom* currentSubroom READ currentSubroom NOTIFY currentSubroomChanged)
    Q_PROPERTY(bool isInLobby READ isInLobby NOTIFY isInLobbyChanged)

public:
    explicit SubroomModel(QObject* parent = nullptr);
    ~SubroomModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    // The row's Subroom for the display, edit and user roles; ModelRoles::IdRole
    // gives its id.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    QString lobbyId() const { return Subroom::lobbyId(); }
    QString currentSubroomId() const { return m_currentSubroomId; }
    Subroom* currentSubroom() const { return m_currentSubroom; }
    // Follows the id alone: true in the lobby even before its row exists.
    bool isInLobby() const { return m_currentSubroomId == Subroom::lobbyId(); }
    // The subroom of |id|, or null.
    Subroom* subroom(const QString& id) const { return m_index.value(id); }
    QList<Subroom*> subrooms() const { return m_rows; }

public slots:
    // Updates the subroom of the record's id, or appends a new one.
    void subroomUpdate(SubroomInfo info);
    // Removes the subroom of |id|; an unknown id changes nothing.
    void subroomDelete(QString id);
    // The one row every connection starts with: the lobby.
    void initializeStaticSubrooms();
    void deleteAllSubrooms();
    void setCurrentSubroomId(QString subroomId);
    void itemDataChanged();

signals:
    void currentSubroomIdChanged(QString subroomId);
    void currentSubroomChanged(const Subroom* subroom);
    void isInLobbyChanged(bool isInLobby);

private:
    void evaluateCurrentSubroom();
    void discard(Subroom* subroom);

    QList<Subroom*> m_rows;
    QMap<QString, Subroom*> m_index;
    QString m_currentSubroomId;
    Subroom* m_currentSubroom = nullptr;
};
