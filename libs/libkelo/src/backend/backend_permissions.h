// The signed-in user's backend permissions as read-only properties, with the
// combined flag canReadUserNames (see, list or administer users).
#pragma once

#include "backend/backend_permissions_info.h"

#include <QObject>

class BackendPermissions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool userShow READ userShow NOTIFY userShowChanged)
    Q_PROPERTY(bool userList READ userList NOTIFY userListChanged)
    Q_PROPERTY(bool userAdmin READ userAdmin NOTIFY userAdminChanged)
    Q_PROPERTY(bool roomCreate READ roomCreate NOTIFY roomCreateChanged)
    Q_PROPERTY(bool roomAdmin READ roomAdmin NOTIFY roomAdminChanged)
    Q_PROPERTY(bool manageCompany READ manageCompany NOTIFY manageCompanyChanged)
    Q_PROPERTY(bool canReadUserNames READ canReadUserNames NOTIFY canReadUserNamesChanged)

public:
    using QObject::QObject;

    // Takes a new record: each changed flag, in declaration order, is stored,
    // announced and logged; then the combined flag follows.
    void update(BackendPermissionsInfo info);

    bool userShow() const { return m_userShow; }
    bool userList() const { return m_userList; }
    bool userAdmin() const { return m_userAdmin; }
    bool roomCreate() const { return m_roomCreate; }
    bool roomAdmin() const { return m_roomAdmin; }
    bool manageCompany() const { return m_manageCompany; }
    bool canReadUserNames() const { return m_canReadUserNames; }

signals:
    void userShowChanged();
    void userListChanged();
    void userAdminChanged();
    void roomCreateChanged();
    void roomAdminChanged(bool roomAdmin);
    void manageCompanyChanged();
    void canReadUserNamesChanged();

private:
    bool m_userShow = false;
    bool m_userList = false;
    bool m_userAdmin = false;
    bool m_roomCreate = false;
    bool m_roomAdmin = false;
    bool m_manageCompany = false;
    bool m_canReadUserNames = false;
};
