// A subroom of a room: its value record, its row item, and the rules that
// order and name subrooms. The lobby is the subroom under the null UUID.
#pragma once

#include <QDebug>
#include <QList>
#include <QMetaType>
#include <QObject>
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

class Subroom : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name NOTIFY nameChanged)
    Q_PROPERTY(quint32 sort READ sort NOTIFY sortChanged)
    Q_PROPERTY(bool isLobby READ isLobby CONSTANT)
    // Always empty: a binding that appends it to the resolved display name is
    // re-evaluated whenever the name or the suffix changes.
    Q_PROPERTY(QString nameChangeMarker READ nameChangeMarker NOTIFY nameChangeMarkerChanged)

public:
    // "00000000-0000-0000-0000-000000000000", the id of a room's lobby.
    static const QString& lobbyId();

    // Lets a QVariant holding a Subroom* convert to its name, as views expect
    // of the display role. Registered once, whoever calls first.
    static void registerTextConversion();

    Subroom(const SubroomInfo& info, QObject* parent);

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    quint32 sort() const { return m_sort; }
    bool isLobby() const { return m_id == lobbyId(); }
    QString nameChangeMarker() const { return QString(); }
    // The letter or number of an unnamed subroom (see updateSubroomSuffixes).
    QString suffix() const { return m_suffix; }

    // Takes a new name and sort value; the id stays.
    void update(const SubroomInfo& info);
    void setSuffix(const QString& suffix);

signals:
    void nameChanged();
    void sortChanged();
    void suffixChanged();
    void nameChangeMarkerChanged();

private:
    const QString m_id;
    QString m_name;
    quint32 m_sort = 0;
    QString m_suffix;
};

// Subroom{SubroomInfo{..},suffix=..}, or Subroom{nullptr}.
QDebug operator<<(QDebug debug, const Subroom* subroom);

// The lobby first, then the smaller sort value (unsigned), then the smaller id.
bool subroomLessThan(const Subroom* a, const Subroom* b);

// Gives the unnamed subrooms other than the lobby, in subroomLessThan order,
// the suffixes A..Z while there are at most 26 of them, else 1, 2, 3 ...;
// every other subroom gets an empty suffix.
void updateSubroomSuffixes(QList<Subroom*> subrooms);

// What a subroom is called: the room's name for the lobby, its own name, or
// the translated "Group %1" with its suffix. |subroom| must not be null.
QString resolveSubroomName(const Subroom* subroom, const QString& roomName);
