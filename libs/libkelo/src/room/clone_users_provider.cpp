/*
 * Keeps a list of made-up participant records and brings its length to the requested number.
 * setClones and setConnected both lead to updateClones, which drops records from the end or copies
 * the self user through makeClone and randomizeClone, and emits a signal for each change. Later
 * changes to a single clone, from a permission or a move to the lobby, are made on a copy of its
 * record and go through updateClone, which stores and announces it and, without join, removes it.
 * The requested number survives a disconnect, so clones are made anew on the next connect.
 */
#include "room/clone_users_provider.h"

#include "backend/subroom.h"
#include "room/user.h"
#include "room/user_model.h"
#include "utils.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>
#include <algorithm>
#include <cstring>

namespace {

// The text by which the participant model recognises an interpreter.
const QString interpreterCity = QStringLiteral("INTERPRETER");

// A random bit: the top bit of one 32-bit draw is clear.
bool randomBit() { return (QRandomGenerator::global()->generate() & 0x80000000u) == 0; }

// Passes for |pct| percent of the draws: 0 or less never, 100 or more always.
bool percentageTest(int pct)
{
    // Multiplying in 64 bits and keeping the upper half scales the draw to 0..99. A draw of
    // 0x80000000 gives 50, which passes for 51 percent but not for 50.
    const auto draw = static_cast<std::uint64_t>(QRandomGenerator::global()->generate());
    const auto v = static_cast<int>((draw * 100) >> 32);
    return pct > v;
}

} // namespace

CloneUsersProvider::CloneUsersProvider(UserModel* model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
}

CloneUsersProvider::~CloneUsersProvider() = default;

void CloneUsersProvider::setClones(int clones)
{
    if (clones == m_clones)
        return;
    m_clones = clones;
    emit clonesChanged();
    updateClones();
}

void CloneUsersProvider::setRandomizePermissions(bool randomize)
{
    if (randomize == m_randomizePermissions)
        return;
    m_randomizePermissions = randomize;
    emit randomizePermissionsChanged();
}

void CloneUsersProvider::setPctInWaitingRoom(int pct)
{
    if (pct == m_pctInWaitingRoom)
        return;
    m_pctInWaitingRoom = pct;
    emit pctInWaitingRoomChanged();
}

void CloneUsersProvider::setPctHandRaise(int pct)
{
    if (pct == m_pctHandRaise)
        return;
    m_pctHandRaise = pct;
    emit pctHandRaiseChanged();
}

void CloneUsersProvider::setPctInterpreter(int pct)
{
    if (pct == m_pctInterpreter)
        return;
    m_pctInterpreter = pct;
    emit pctInterpreterChanged();
}

void CloneUsersProvider::setPctDialIn(int pct)
{
    if (pct == m_pctDialIn)
        return;
    m_pctDialIn = pct;
    emit pctDialInChanged();
}

void CloneUsersProvider::setCloneOverrides(const QList<CloneOverride>& overrides) { m_overrides = overrides; }

void CloneUsersProvider::setConnected(bool connected)
{
    if (connected == m_connected)
        return;
    m_connected = connected;
    updateClones();
}

void CloneUsersProvider::updateClones()
{
    const User* self = m_model ? m_model->self() : nullptr;
    // Without a self user or a connection the target is 0, which empties the list but leaves
    // m_clones as requested.
    const int target = self && m_connected ? m_clones : 0;
    while (m_cloneList.size() > std::max(target, 0)) {
        const QString id = m_cloneList.takeLast().id;
        emit userRemoved(id);
    }
    // A request of 2500 stops at 2000. A negative one has emptied the list above and returns
    // below, as size 0 is already over the limit.
    const int limit = std::min(target, maxClones);
    if (!self || m_cloneList.size() >= limit)
        return;
    // A copy: the model may replace its self user while the clones are announced.
    const UserInfo templateInfo = self->userInfo();
    m_cloneList.reserve(limit);
    while (m_cloneList.size() < limit) {
        const UserInfo clone = makeClone(templateInfo);
        // Appended before it is announced, so a receiver that answers at once, say with a
        // permission change, finds the clone by its id.
        m_cloneList.append(clone);
        emit userUpdate(clone, {});
    }
}

UserInfo CloneUsersProvider::makeClone(const UserInfo& templateInfo) const
{
    UserInfo clone = templateInfo;
    // A drawn id that a participant already has would turn its record into
    // the clone's; draw again (about once in 10^11 clones).
    do {
        clone.id = QString::fromStdString(utils::randomString(8));
    } while (m_model && m_model->getUserById(clone.id));
    clone.name = QStringLiteral("zz%1 (clone)").arg(clone.id);
    clone.initials = clone.id.right(2).toUpper();
    clone.self = false;
    clone.clone = true;
    clone.admin = false;
    clone.promote = false;
    // One less than the self user's time, and an override's offset takes off more: with 1000 and
    // an offset of 500 it becomes 999 - 500 = 499.
    clone.stageAppearanceTime = templateInfo.stageAppearanceTime - 1;

    // The new clone is not in the list yet, so the list size is the position it will take, and
    // that picks its override.
    const qsizetype index = m_cloneList.size();
    if (index < m_overrides.size()) {
        const CloneOverride& o = m_overrides.at(index);
        if (!o.id.isEmpty())
            clone.id = o.id;
        if (!o.name.isEmpty())
            clone.name = o.name;
        if (!o.initials.isEmpty())
            clone.initials = o.initials;
        if (!o.city.isEmpty())
            clone.city = o.city;
        if (o.stageAppearanceOffset != 0)
            clone.stageAppearanceTime -= o.stageAppearanceOffset;
        if (o.userSource != 0)
            clone.source = static_cast<UserSource::Type>(o.userSource);
    }
    // Drawn last, so a hit for interpreter or dial-in replaces an overridden city or source.
    randomizeClone(clone);
    return clone;
}

void CloneUsersProvider::randomizeClone(UserInfo& clone) const
{
    // The draws keep this order, so that a seeded generator gives the same clones.
    if (m_randomizePermissions) {
        clone.chat = randomBit();
        clone.audio = randomBit();
        clone.video = randomBit();
    }
    if (percentageTest(m_pctInWaitingRoom)) {
        clone.inWaitingRoom = true;
        clone.subroomId = makeWaitingRoomSubroomId();
    }
    // A waiting clone gets no raised hand here, and the short-circuit means it takes no draw for
    // it; the other percentage tests draw even at 0 percent.
    if (!clone.inWaitingRoom && percentageTest(m_pctHandRaise)) {
        clone.handState = UserHandState::Raised;
        clone.handStateChangeTime = QDateTime::currentMSecsSinceEpoch();
    }
    if (percentageTest(m_pctInterpreter))
        clone.city = interpreterCity;
    if (percentageTest(m_pctDialIn))
        clone.source = UserSource::DialIn;
}

// |info| must not refer into m_cloneList, since its id is still read after the entry is removed;
// the callers here pass a local copy.
void CloneUsersProvider::updateClone(const UserInfo& info)
{
    const int index = indexOf(info.id);
    if (index < 0)
        return;
    if (m_cloneList.at(index) != info) {
        m_cloneList[index] = info;
        emit userUpdate(info, {});
    }
    if (info.join)
        return;
    // Looked up again: a receiver of the update may have changed the list.
    const int current = indexOf(info.id);
    if (current < 0)
        return;
    m_cloneList.removeAt(current);
    emit userRemoved(info.id);
    // The request follows the list down, or the next updateClones would make a replacement: 5
    // clones with one removed leave 4 wanted.
    if (m_cloneList.size() != m_clones) {
        m_clones = static_cast<int>(m_cloneList.size());
        emit clonesChanged();
        updateClones();
    }
}

void CloneUsersProvider::modifyUserPermissionFlag(QString userId, UserPermissionType permType, bool permValue)
{
    const int index = indexOf(userId);
    if (index < 0)
        return;
    UserInfo info = m_cloneList.at(index);
    switch (permType) {
    case UserPermissionType::Vip:
        info.vip = permValue;
        break;
    case UserPermissionType::Screenshare:
        info.screen = permValue;
        break;
    case UserPermissionType::Audio:
        info.audio = permValue;
        break;
    case UserPermissionType::Video:
        info.video = permValue;
        break;
    case UserPermissionType::Chat:
        info.chat = permValue;
        break;
    case UserPermissionType::Join:
        info.join = permValue;
        break;
    case UserPermissionType::FileUpload:
        info.uploadFiles = permValue;
        break;
    default:
        return;
    }
    updateClone(info);
}

void CloneUsersProvider::onRequestMoveUsersToLobby(QString roomId, QStringList userIds)
{
    Q_UNUSED(roomId);
    // Each id is looked up anew, as receivers of an update may change the list. An id named twice
    // causes no second update while its record stays unchanged.
    for (auto id = userIds.crbegin(); id != userIds.crend(); ++id) {
        const int index = indexOf(*id);
        if (index < 0)
            continue;
        UserInfo info = m_cloneList.at(index);
        info.inWaitingRoom = false;
        info.subroomId = Subroom::lobbyId();
        updateClone(info);
    }
}

int CloneUsersProvider::indexOf(const QString& id) const
{
    const auto found = std::find_if(
        m_cloneList.cbegin(), m_cloneList.cend(), [&id](const UserInfo& clone) { return clone.id == id; });
    return found == m_cloneList.cend() ? -1 : static_cast<int>(found - m_cloneList.cbegin());
}

QString CloneUsersProvider::makeWaitingRoomSubroomId()
{
    const QByteArray drawn = QUuid::createUuid().toRfc4122();
    std::array<std::uint8_t, 16> bytes {};
    std::memcpy(bytes.data(), drawn.constData(), bytes.size());
    return waitingRoomSubroomId(bytes);
}

QString CloneUsersProvider::waitingRoomSubroomId(const std::array<std::uint8_t, 16>& uuidBytes)
{
    QByteArray digest = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(uuidBytes.data()), qsizetype(uuidBytes.size())),
        QCryptographicHash::Sha1);
    // SHA-1 gives 20 bytes and a UUID holds 16, so the last 4 are dropped.
    digest.truncate(16);
    // The masks keep the low bits and force the high ones: 0xA7 in byte 6 becomes 0x57, and 0xFF
    // in byte 8 becomes 0xBF.
    digest[6] = static_cast<char>((static_cast<std::uint8_t>(digest[6]) & 0x0F) | 0x50);
    digest[8] = static_cast<char>((static_cast<std::uint8_t>(digest[8]) & 0x3F) | 0x80);
    digest[10] = static_cast<char>(0x23);
    return QUuid::fromRfc4122(digest).toString(QUuid::WithoutBraces);
}
