// Room messages of the backend, from arbitrary bytes: the room record built
// from a message, merged again with the same message, changes nothing, and a
// record merged with a message of another room id is refused unchanged.
#include "backend/room_helpers.h"
#include "backend/subroom.h"
#include "common/room.pb.h"
#include "flog.h"
#include "fuzz_support.h"

#include <QSet>

namespace {

// Two subrooms of one id, or a subroom with the lobby's id, overwrite each
// other on every merge: such a message is merged, but not checked for change.
bool hasRepeatedSubroomIds(const common::Room& room)
{
    QSet<std::string> ids { Subroom::lobbyId().toStdString() };
    for (const auto& [key, subroom] : room.subrooms()) {
        if (ids.contains(subroom.id()))
            return true;
        ids.insert(subroom.id());
    }
    return false;
}

} // namespace

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    common::Room room;
    if (!room.ParseFromArray(data, int(size)))
        return 0;
    const QString id = QStringLiteral("room");
    RoomInfo info = createRoomInfo(id, room);
    fuzz::check(info == createRoomInfo(id, room), "the same message made two records");

    const RoomInfo built = info;
    const bool changed = updateRoomInfo(info, id, room);
    if (!hasRepeatedSubroomIds(room)) {
        fuzz::check(!changed, "the same message merged twice changed the record");
        fuzz::check(info == built, "the record changed without saying so");
    }

    const RoomInfo before = info;
    try {
        updateRoomInfo(info, QStringLiteral("other"), room);
        fuzz::fail("a message of another room was merged");
    } catch (const flog::exception&) {
        fuzz::check(info == before, "a refused merge changed the record");
    }
    return 0;
}
