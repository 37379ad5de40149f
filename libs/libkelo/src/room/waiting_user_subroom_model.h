// The waiting room grouped by subroom: one unnamed subroom row per subroom id
// that has waiting participants, fed by a participant filter of the waiting
// users, and the participants waiting for each. A row sorts by the stage
// appearance time of the first participant listed for it.
#pragma once

#include "room/subroom_model.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <optional>

class User;
class UserProxyModel;

class WaitingUserSubroomModel : public SubroomModel {
    Q_OBJECT
    Q_MOC_INCLUDE("room/user_proxy_model.h")
    Q_PROPERTY(UserProxyModel* userProxyModel READ userProxyModel WRITE setUserProxyModel NOTIFY userProxyModelChanged)

public:
    explicit WaitingUserSubroomModel(QObject* parent = nullptr);
    ~WaitingUserSubroomModel() override;

    UserProxyModel* userProxyModel() const { return m_userProxyModel; }
    void setUserProxyModel(UserProxyModel* model);

    // The participants waiting for |subroomId| (a QList<User*>), or an
    // invalid value when none are listed for it.
    Q_INVOKABLE QVariant getUsersForSubroomId(const QString& subroomId) const;
    // The subroom ids with listed participants, in id order.
    QStringList listedSubroomIds() const { return m_subroomUsers.keys(); }

public slots:
    void handleUserProxyModelRowsInserted(const QModelIndex& parent, int first, int last, UserProxyModel* model);
    void handleUserProxyModelDataChanged(
        const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles, UserProxyModel* model);
    void handleUserProxyModelRowsAboutToBeRemoved(
        const QModelIndex& parent, int first, int last, UserProxyModel* model);

signals:
    void userProxyModelChanged();
    void usersChanged();

private:
    using UserList = QList<QPointer<User>>;

    void initializeModelData();
    // Lists the participants of the filter from scratch, for a filter whose
    // rows were replaced at once (a reset or a new source).
    void rebuild();
    // A filter and a row range to handle; logs why not otherwise.
    bool acceptsRange(const UserProxyModel* model, int first, int last, const char* rangeError) const;
    void treatUser(User* user, bool removeUser);
    void manageSubroomForUser(User* user, bool removeUser);
    // The id of the first list (in id order) that holds |user|, which may be
    // the empty id; none when no list holds it.
    std::optional<QString> listedSubroomId(const User* user) const;
    void updateRow(const QString& subroomId, const User* firstUser);

    QPointer<UserProxyModel> m_userProxyModel;
    // The participants of each subroom in the order they were listed. Held
    // weakly: a participant that is gone without a removal is never read.
    QMap<QString, UserList> m_subroomUsers;
};
