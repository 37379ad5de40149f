// The attendance list without a GUI application: there is no clipboard, and
// nothing breaks.
#include "directory/room.h"
#include "log_capture.h"
#include "room/subroom_model.h"
#include "room/user_model.h"
#include "utilities/app_utilities.h"

#include <gtest/gtest.h>

namespace {

RoomInfo mainHall()
{
    RoomInfo info;
    info.id = "room-1";
    info.name = "Main hall";
    return info;
}

} // namespace

TEST(AppUtilities, NoClipboardWithoutAGuiApplication)
{
    LogCapture::instance().clear();
    Room room(mainHall());
    SubroomModel subrooms;
    UserModel users;
    EXPECT_FALSE(apputils::copyAttendanceListToClipboard(nullptr, &room, nullptr, &subrooms, &users));
    EXPECT_EQ(LogCapture::instance().count("no clipboard for the attendance list"), 1u);
}
