#include "backend/backend_permissions.h"
#include "log_capture.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Every change signal of |permissions|, by name, in emission order.
struct ChangeOrder {
    std::vector<std::string> names;
    explicit ChangeOrder(BackendPermissions& p)
    {
        QObject::connect(&p, &BackendPermissions::userShowChanged, [this] { names.push_back("userShow"); });
        QObject::connect(&p, &BackendPermissions::userListChanged, [this] { names.push_back("userList"); });
        QObject::connect(&p, &BackendPermissions::userAdminChanged, [this] { names.push_back("userAdmin"); });
        QObject::connect(&p, &BackendPermissions::roomCreateChanged, [this] { names.push_back("roomCreate"); });
        QObject::connect(&p, &BackendPermissions::roomAdminChanged,
            [this](bool value) { names.push_back(value ? "roomAdmin(true)" : "roomAdmin(false)"); });
        QObject::connect(&p, &BackendPermissions::manageCompanyChanged, [this] { names.push_back("manageCompany"); });
        QObject::connect(
            &p, &BackendPermissions::canReadUserNamesChanged, [this] { names.push_back("canReadUserNames"); });
    }
    std::vector<std::string> take() { return std::exchange(names, {}); }
};

std::vector<std::string> debugRecords(const LogCapture& log)
{
    std::vector<std::string> out;
    for (const auto& record : log.records()) {
        if (record.level == flog::DEBU && record.message.find("permission changed") != std::string::npos)
            out.push_back(record.message + " " + record.fields.back().key + "=" + record.fields.back().value);
    }
    return out;
}

BackendPermissionsInfo only(bool BackendPermissionsInfo::*flag)
{
    BackendPermissionsInfo info;
    info.*flag = true;
    return info;
}

} // namespace

TEST(BackendPermissions, ChangesAreAnnouncedInOrderAndOnlyOnce)
{
    LogCapture log;
    BackendPermissions permissions;
    ChangeOrder order(permissions);

    permissions.update(only(&BackendPermissionsInfo::userList));
    EXPECT_EQ(order.take(), (std::vector<std::string> { "userList", "canReadUserNames" }));
    EXPECT_EQ(debugRecords(log), (std::vector<std::string> { "userList permission changed userList=yes" }));
    EXPECT_TRUE(permissions.userList());
    EXPECT_TRUE(permissions.canReadUserNames());

    log.clear();
    permissions.update(only(&BackendPermissionsInfo::userList));
    EXPECT_TRUE(order.take().empty());
    EXPECT_TRUE(debugRecords(log).empty());

    permissions.update(only(&BackendPermissionsInfo::userShow));
    order.take();
    log.clear();
    permissions.update(only(&BackendPermissionsInfo::userAdmin));
    EXPECT_EQ(order.take(), (std::vector<std::string> { "userShow", "userAdmin" }));
    EXPECT_EQ(debugRecords(log),
        (std::vector<std::string> {
            "userShow permission changed userShow=no", "userAdmin permission changed userAdmin=yes" }));
    EXPECT_TRUE(permissions.canReadUserNames());

    BackendPermissionsInfo all { true, true, true, true, true, true };
    permissions.update(all);
    EXPECT_EQ(order.take(),
        (std::vector<std::string> { "userShow", "userList", "roomCreate", "roomAdmin(true)", "manageCompany" }));
    permissions.update({});
    EXPECT_EQ(order.take(),
        (std::vector<std::string> { "userShow", "userList", "userAdmin", "roomCreate", "roomAdmin(false)",
            "manageCompany", "canReadUserNames" }));
    EXPECT_FALSE(permissions.roomAdmin());
    EXPECT_FALSE(permissions.canReadUserNames());
}

TEST(BackendPermissions, RoomAdminCarriesTheNewValueToReceivers)
{
    BackendPermissions permissions;
    QSignalSpy roomAdmin(&permissions, &BackendPermissions::roomAdminChanged);
    permissions.update(only(&BackendPermissionsInfo::roomAdmin));
    ASSERT_EQ(roomAdmin.count(), 1);
    EXPECT_TRUE(roomAdmin.at(0).at(0).toBool());
    EXPECT_EQ(permissions.property("roomAdmin").toBool(), true);
}

TEST(BackendPermissionsInfo, ReadsOnlyTheSixPermissionsItKnows)
{
    google::protobuf::RepeatedField<google::protobuf::int32> list;
    list.Add(13); // ROOM_LIST
    list.Add(9); // COMPANY_ADMIN
    list.Add(999);
    list.Add(12345);
    EXPECT_EQ(BackendPermissionsInfo::fromPermissions(list), BackendPermissionsInfo {});

    for (const int value : { 2, 4, 5, 10, 15, 16 })
        list.Add(value);
    EXPECT_EQ(
        BackendPermissionsInfo::fromPermissions(list), (BackendPermissionsInfo { true, true, true, true, true, true }));

    google::protobuf::RepeatedField<google::protobuf::int32> roomCreate;
    roomCreate.Add(10);
    EXPECT_EQ(BackendPermissionsInfo::fromPermissions(roomCreate), only(&BackendPermissionsInfo::roomCreate));
}
