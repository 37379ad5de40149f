/*
 * Rows are changed in place through update() and setSuffix(), which signal only real changes.
 * After subrooms are added, removed, renamed or re-sorted, updateSubroomSuffixes() has to run over
 * the whole list, because a suffix depends on a row's position among the unnamed ones;
 * resolveSubroomName() then reads the stored suffix.
 */
#include "backend/subroom.h"

#include "flog.h"

#include <QCoreApplication>
#include <algorithm>
#include <sstream>

std::ostream& operator<<(std::ostream& os, const SubroomInfo& info)
{
    return os << "SubroomInfo{id=" << info.id.toStdString() << ",name=" << info.name.toStdString()
              << ",sort=" << info.sort << "}";
}

const QString& Subroom::lobbyId()
{
    static const QString id = QStringLiteral("00000000-0000-0000-0000-000000000000");
    return id;
}

void Subroom::registerTextConversion()
{
    // The static's initialiser runs once, so later calls do not register the converter again. A
    // null pointer converts to an empty text.
    static const bool registered = QMetaType::registerConverter<Subroom*, QString>(
        [](Subroom* subroom) { return subroom ? subroom->name() : QString(); });
    Q_UNUSED(registered);
}

Subroom::Subroom(const SubroomInfo& info, QObject* parent)
    : QObject(parent)
    , m_id(info.id)
    , m_name(info.name)
    , m_sort(info.sort)
{
    connect(this, &Subroom::suffixChanged, this, &Subroom::nameChangeMarkerChanged);
    connect(this, &Subroom::nameChanged, this, &Subroom::nameChangeMarkerChanged);
}

void Subroom::update(const SubroomInfo& info)
{
    if (m_name != info.name) {
        m_name = info.name;
        emit nameChanged();
    }
    if (m_sort != info.sort) {
        m_sort = info.sort;
        emit sortChanged();
    }
}

void Subroom::setSuffix(const QString& suffix)
{
    if (m_suffix == suffix)
        return;
    m_suffix = suffix;
    emit suffixChanged();
}

QDebug operator<<(QDebug debug, const Subroom* subroom)
{
    QDebugStateSaver saver(debug);
    debug.nospace().noquote();
    if (!subroom)
        return debug << "Subroom{nullptr}";
    std::ostringstream os;
    os << SubroomInfo { subroom->id(), subroom->name(), subroom->sort() };
    return debug << "Subroom{" << QString::fromStdString(os.str()) << ",suffix=" << subroom->suffix() << "}";
}

bool subroomLessThan(const Subroom* a, const Subroom* b)
{
    const bool aLobby = a->isLobby();
    // When just one of the two is the lobby, a sorts first exactly if it is that one.
    if (aLobby != b->isLobby())
        return aLobby;
    if (a->sort() != b->sort())
        return a->sort() < b->sort();
    return a->id() < b->id();
}

void updateSubroomSuffixes(QList<Subroom*> subrooms)
{
    // The list is a copy, so the caller's order stays as it was.
    std::sort(subrooms.begin(), subrooms.end(), subroomLessThan);
    const auto unnamed = [](const Subroom* subroom) { return !subroom->isLobby() && subroom->name().isEmpty(); };
    const auto unnamedCount = std::count_if(subrooms.cbegin(), subrooms.cend(), unnamed);
    // With 3 unnamed subrooms, k runs 1 to 3 and the character codes 65 to 67 give A, B, C; k = 26
    // gives Z. With 27 of them, all get numbers, starting at 1.
    const bool letters = unnamedCount < 27;
    int k = 0;
    for (Subroom* subroom : subrooms) {
        QString suffix;
        if (unnamed(subroom)) {
            ++k;
            suffix = letters ? QString(QChar(64 + k)) : QString::number(k);
        }
        // Named rows and the lobby are set too, which clears a suffix left from before a rename.
        subroom->setSuffix(suffix);
    }
}

QString resolveSubroomName(const Subroom* subroom, const QString& roomName)
{
    if (subroom->isLobby())
        return roomName;
    if (!subroom->name().isEmpty())
        return subroom->name();
    if (subroom->suffix().isEmpty()) {
        FLOG_DEBUG << "subroom suffix is empty" << flog::makeField("subroomId", subroom->id())
                   << flog::makeField("roomName", roomName);
    }
    return QCoreApplication::translate("subroom", "tr_subroom_format").arg(subroom->suffix());
}
