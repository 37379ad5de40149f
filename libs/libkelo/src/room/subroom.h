// The value record of one subroom of the joined room, and the id that stands
// for the lobby.
#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <ostream>

struct SubroomInfo {
    QString id;
    // Empty when the backend gave the subroom no name.
    QString name;
    std::uint32_t sort = 0;

    bool operator==(const SubroomInfo&) const = default;
};

Q_DECLARE_METATYPE(SubroomInfo)

// SubroomInfo{id=..,name=..,sort=..}
std::ostream& operator<<(std::ostream& os, const SubroomInfo& info);

class Subroom {
public:
    // "00000000-0000-0000-0000-000000000000", the id of a room's lobby; an
    // empty subroom id stands for it.
    static const QString& lobbyId();
};
