/*
 * Writes a subroom record as log text and supplies the fixed lobby id as one shared string, built
 * on first use.
 */
#include "room/subroom.h"

#include "flog.h"

std::ostream& operator<<(std::ostream& os, const SubroomInfo& info)
{
    os << "SubroomInfo{id=";
    flog::formatValue(os, info.id);
    os << ",name=";
    flog::formatValue(os, info.name);
    os << ",sort=" << info.sort;
    return os << '}';
}

const QString& Subroom::lobbyId()
{
    static const QString id = QStringLiteral("00000000-0000-0000-0000-000000000000");
    return id;
}
