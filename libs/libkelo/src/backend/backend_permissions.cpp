#include "backend/backend_permissions.h"

#include "flog.h"

void BackendPermissions::update(BackendPermissionsInfo info)
{
    const auto apply = [this](bool& stored, bool value, auto announce, const char* name, const char* message) {
        if (stored == value)
            return;
        stored = value;
        announce();
        FLOG_DEBUG << message << flog::makeField("obj", this) << flog::makeField(name, value);
    };
    apply(
        m_userShow, info.userShow, [this] { emit userShowChanged(); }, "userShow", "userShow permission changed");
    apply(
        m_userList, info.userList, [this] { emit userListChanged(); }, "userList", "userList permission changed");
    apply(
        m_userAdmin, info.userAdmin, [this] { emit userAdminChanged(); }, "userAdmin", "userAdmin permission changed");
    apply(
        m_roomCreate, info.roomCreate, [this] { emit roomCreateChanged(); }, "roomCreate",
        "roomCreate permission changed");
    apply(
        m_roomAdmin, info.roomAdmin, [this, &info] { emit roomAdminChanged(info.roomAdmin); }, "roomAdmin",
        "roomAdmin permission changed");
    apply(
        m_manageCompany, info.manageCompany, [this] { emit manageCompanyChanged(); }, "manageCompany",
        "manageCompany permission changed");

    const bool canRead = m_userShow || m_userList || m_userAdmin;
    if (canRead != m_canReadUserNames) {
        m_canReadUserNames = canRead;
        emit canReadUserNamesChanged();
    }
}
