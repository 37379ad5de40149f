/*
 * Polls a remote directory in two phases and reports differences as signals. The setters emit
 * change signals that restart the refresh timer, and its timeout runs update(). That merges the
 * room list first, because the room ids it returns select whose occupants pollUsers() asks for.
 * User changes collect in two pending sets, which emitUserChanges() empties into signals once the
 * user phase has succeeded. The outcome goes through recordPollResult(), which keeps the failure
 * count, and the next poll is scheduled when the current one ends.
 */
#include "directory/platform_service.h"

#include "backend/calls/room_service_calls.h"
#include "backend/grpc_exception.h"
#include "backend/grpc_helpers.h"
#include "common/room.pb.h"
#include "common/user.pb.h"
#include "common/userState.pb.h"
#include "directory/user_source.h"
#include "flog.h"
#include "roomStateService/roomStateService.pb.h"

#include <QScopeGuard>
#include <sstream>

namespace {

constexpr unsigned kRoomListLimit = 1000;
constexpr qsizetype kDetailsChunk = 100;

QString fromUtf8(const std::string& text)
{
    // The length is passed explicitly, so a string with an embedded zero byte is converted whole.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Stores the value and tells whether it differed. Callers combine results with |=, which evaluates
// its right side even when the flag is already true; with || the fields after the first change
// would not be copied.
template <class T> bool assign(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

} // namespace

PlatformService::Config PlatformService::defaultConfig()
{
    Config config;
    config.roomListCall = [](const GrpcSharedChannel& channel, const QByteArray& token) {
        roomService::RoomListRPC call(channel, token, 0, kRoomListLimit, {});
        // The reply belongs to the local call object, so its entries are copied into a map that
        // outlives it. The two calls below do the same.
        return RoomMap(call.reply.rooms().begin(), call.reply.rooms().end());
    };
    config.roomStatusCall = [](const GrpcSharedChannel& channel, const QByteArray& token, const QSet<QString>& ids) {
        roomStateService::RoomStatusRPC call(channel, token, ids);
        return RoomStatusMap(call.reply.rooms().begin(), call.reply.rooms().end());
    };
    config.userListCall = [](const GrpcSharedChannel& channel, const QByteArray& token, const QList<QString>& ids) {
        user::UserListRPC call(channel, token, ids);
        return UserMap(call.reply.users().begin(), call.reply.users().end());
    };
    return config;
}

PlatformService::PlatformService(QObject* parent)
    : PlatformService(defaultConfig(), parent)
{
}

PlatformService::PlatformService(Config config, QObject* parent)
    : QObject(parent)
    , m_refreshTimer(this)
    , m_config(std::move(config))
{
    using namespace std::chrono_literals;
    // An empty std::function would otherwise show up only as an exception in the first poll. The
    // bounds are inclusive: 0 ms and 10000 ms pass, 10001 ms throws.
    if (!m_config.roomListCall || !m_config.roomStatusCall || !m_config.userListCall || m_config.refreshInterval < 0ms
        || m_config.refreshInterval > 10000ms || m_config.userDetailsMaxAge < 0s || m_config.userDetailsMaxAge > 300s)
        throw FLOG_EXCEPTION("invalid config");
    // These connections are what makes a setter start or stop polling; the setters themselves
    // don't touch the timer.
    connect(this, &PlatformService::tokenChanged, this, &PlatformService::requestImmediateRefresh);
    connect(this, &PlatformService::enabledChanged, this, &PlatformService::requestImmediateRefresh);
    connect(this, &PlatformService::grpcChannelChanged, this, &PlatformService::requestImmediateRefresh);
    connect(&m_refreshTimer, &QTimer::timeout, this, &PlatformService::update);
    // Nothing is enabled and no channel or token is set at this point, so the timer stays stopped.
    updateRefreshTimer(false);
}

PlatformService::~PlatformService() = default;

void PlatformService::setEnabled(bool enabled)
{
    // Setting the same value again emits nothing and so does not bring the next poll forward. The
    // other setters follow the same rule.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    emit enabledChanged(enabled);
}

void PlatformService::setToken(const QByteArray& token)
{
    if (m_token == token)
        return;
    // An empty token stops the timer through tokenChanged. The caches are kept on a token change;
    // dropping them takes clearCache().
    m_token = token;
    emit tokenChanged(token);
}

void PlatformService::setChannel(const GrpcSharedChannel& channel)
{
    if (m_channel == channel)
        return;
    m_channel = channel;
    emit grpcChannelChanged();
}

void PlatformService::setSelfUserId(const QString& userId)
{
    if (m_selfUserId == userId)
        return;
    // No refresh hangs on this signal: the new id is used from the next scheduled poll on.
    m_selfUserId = userId;
    emit selfUserIdChanged(userId);
}

// Without force the existing deadline is kept and the timer is merely restarted for what is left
// of it, so calling this repeatedly does not postpone a poll.
void PlatformService::updateRefreshTimer(bool forceImmediateRefresh)
{
    if (forceImmediateRefresh)
        m_nextRefresh = QDeadlineTimer(10, Qt::CoarseTimer);
    if (m_channel && !m_token.isEmpty() && m_enabled) {
        // Rounds up to whole milliseconds so the timer is not set shorter than the deadline:
        // 1500000 ns gives 2 ms, where plain division would give 1. An expired deadline gives 0,
        // which fires on the next pass of the event loop.
        const auto remaining = std::max<qint64>(0, (m_nextRefresh.remainingTimeNSecs() + 999999) / 1000000);
        m_refreshTimer.start(static_cast<int>(remaining));
    } else if (m_refreshTimer.isActive()) {
        m_refreshTimer.stop();
    }
}

void PlatformService::recordPollResult(ServiceError::Code code)
{
    const int previous = m_failureCount;
    // The count stops at the stale limit. The fifth failure in a row goes from 4 to 5 and emits
    // hasStaleDataChanged(true); a sixth is clamped back to 5 and emits nothing. A success after 3
    // failures resets to 0 silently, after 5 it emits false.
    const int count = std::clamp(code == ServiceError::NoError ? 0 : previous + 1, 0, staleAfterFailures);
    if (count != previous) {
        m_failureCount = count;
        if ((previous >= staleAfterFailures) != (count >= staleAfterFailures))
            emit hasStaleDataChanged(count >= staleAfterFailures);
    }
    // Outside the count check on purpose of order: a token error is reported for each failing
    // poll, also when the count already stands at its limit.
    if (isTokenServiceError(code))
        emit authenticationError(code);
}

void PlatformService::clearCache()
{
    // Reset first, so that the next successful room list announces the initial fetch again.
    if (m_initialFetchCompleted) {
        m_initialFetchCompleted = false;
        emit initialFetchCompletedChanged(false);
    }
    // Sets the failure count to 0 and, if the data was stale, emits hasStaleDataChanged(false).
    recordPollResult(ServiceError::NoError);
    m_pendingChanged.clear();
    m_pendingRemoved.clear();
    m_profileNamed.clear();
    emit usersRemoved(m_userCache.keys());
    m_userCache.clear();
    emit roomsRemoved(m_roomCache.keys());
    m_roomCache.clear();
    // Channel, token, enabled flag and own user id survive, so polling resumes by itself if it was
    // possible before.
    updateRefreshTimer(true);
}

QString PlatformService::channelState() const
{
    if (!m_channel)
        return QStringLiteral("Unknown");
    std::ostringstream os;
    // The argument false only reads the state; true would also ask an idle channel to connect.
    os << m_channel->GetState(false);
    return QString::fromStdString(os.str());
}

void PlatformService::update()
{
    // This check comes before the guard below, so a call without a channel schedules no further
    // poll. Setting a channel does that.
    if (!m_channel) {
        FLOG_ERROR << "aborting update call due to channel is nullptr" << flog::makeField("obj", this);
        return;
    }
    // Runs on each way out from here, including the early returns after errors; without it one
    // failure would leave the deadline in the past. The interval counts from the end of a poll: a
    // poll of 3 s with an interval of 10 s starts again 13 s after its own start.
    const auto reschedule = qScopeGuard([this] {
        m_nextRefresh = QDeadlineTimer(m_config.refreshInterval, Qt::CoarseTimer);
        updateRefreshTimer(false);
    });
    const bool verbose = m_config.verboseLogging;

    QSet<QString> visibleRoomIds;
    try {
        if (verbose)
            FLOG_DEBUG << "fetching room list" << flog::makeField("obj", this)
                       << flog::makeField("channelState", channelState());
        // Room changes are emitted inside mergeRooms(), so they go out even if the user phase
        // fails afterwards.
        visibleRoomIds = mergeRooms(m_config.roomListCall(m_channel, m_token));
        if (verbose)
            FLOG_DEBUG << "fetched rooms" << flog::makeField("obj", this)
                       << flog::makeField("roomCount", static_cast<qint64>(visibleRoomIds.size()));
        // Completed means the room list has been merged. The users of this poll are not fetched
        // yet when the signal goes out.
        if (!m_initialFetchCompleted) {
            m_initialFetchCompleted = true;
            emit initialFetchCompletedChanged(true);
        }
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "error on PlatformService RPC call" << flog::makeField("obj", this));
        recordPollResult(e.serviceErrorCode());
        // The user phase must not run after a failed room list: with an empty id set pollUsers()
        // would drop the whole user cache except the own user.
        return;
    } catch (const std::exception& e) {
        FLOG_ERROR << "unexpected error in PlatformService poll" << flog::makeField("obj", this)
                   << flog::makeField("error", e.what());
        recordPollResult(ServiceError::UnknownError);
        return;
    }

    try {
        pollUsers(visibleRoomIds);
        emitUserChanges();
        // A success is recorded only after both phases. A poll whose room list worked but whose
        // user phase threw counts as one failure.
        recordPollResult(ServiceError::NoError);
    } catch (const GRPCException& e) {
        e.appendLogFields(FLOG_WARNING << "error on PlatformService RPC call" << flog::makeField("obj", this));
        recordPollResult(e.serviceErrorCode());
    } catch (const std::exception& e) {
        FLOG_ERROR << "unexpected error in PlatformService poll" << flog::makeField("obj", this)
                   << flog::makeField("error", e.what());
        recordPollResult(ServiceError::UnknownError);
    }
}

// Brings the room cache in line with the reply and returns the ids in it. With A and B cached and
// B and C in the reply, A is removed, C is added and reported, and B is reported only if its data
// changed.
QSet<QString> PlatformService::mergeRooms(const RoomMap& rooms)
{
    QSet<QString> visible;
    QList<RoomInfo> updated;
    for (const auto& [key, room] : rooms) {
        const QString id = fromUtf8(key);
        visible.insert(id);
        // Creates an empty entry for an unknown id, so new and known rooms take the same path
        // through updateRoomInfo().
        RoomInfo& info = m_roomCache[id];
        if (updateRoomInfo(info, id, room))
            updated.append(info);
    }
    QStringList removed;
    for (auto it = m_roomCache.begin(); it != m_roomCache.end();) {
        if (!visible.contains(it.key())) {
            removed.append(it.key());
            it = m_roomCache.erase(it);
        } else {
            ++it;
        }
    }
    // The signals wait until both loops are done: a directly connected slot may call clearCache(),
    // which would invalidate iterators into the cache.
    if (!updated.isEmpty())
        emit roomsUpdated(updated);
    if (!removed.isEmpty())
        emit roomsRemoved(removed);
    return visible;
}

// Works in three steps: apply the room status, drop users no longer seen, then fetch details where
// they are due. Results go into the cache and the pending sets; nothing is emitted here, so an
// exception halfway loses no change already noted.
void PlatformService::pollUsers(const QSet<QString>& visibleRoomIds)
{
    const bool verbose = m_config.verboseLogging;
    RoomStatusMap status;
    // With no visible rooms the status stays empty, and the steps below then remove each user but
    // the own one.
    if (!visibleRoomIds.isEmpty()) {
        if (verbose)
            FLOG_DEBUG << "fetching room users" << flog::makeField("obj", this)
                       << flog::makeField("visibleRooms", static_cast<qint64>(visibleRoomIds.size()));
        status = m_config.roomStatusCall(m_channel, m_token, visibleRoomIds);
        if (verbose)
            FLOG_DEBUG << "fetched room users" << flog::makeField("obj", this)
                       << flog::makeField("count", static_cast<qint64>(status.size()));
    }

    QSet<QString> seen;
    // User id to room id to membership, built afresh in each poll, so a user's rooms are replaced
    // as a whole and not patched.
    QMap<QString, QMap<QString, PlatformUserRoomInfo>> memberships;
    for (const auto& [roomKey, room] : status) {
        const QString roomId = fromUtf8(roomKey);
        for (const auto& [subroomKey, subroom] : room.subrooms()) {
            const QString subroomId = fromUtf8(subroomKey);
            for (const auto& [userKey, user] : subroom.users()) {
                const QString userId = fromUtf8(userKey);
                PlatformUserInfo& info = m_userCache[userId];
                info.id = userId;
                seen.insert(userId);
                bool changed = false;
                // The profile name, once known, is the one name of a member.
                if (!m_profileNamed.contains(userId) || user.isguest())
                    changed |= assign(info.name, fromUtf8(user.displayname()));
                changed |= assign(info.isGuest, user.isguest());
                changed |= assign(info.inWaitingRoom, user.inwaitingroom());
                changed |= assign(info.userSource, toUserSourceType(user.usersource()));
                if (changed)
                    m_pendingChanged.insert(userId);
                memberships[userId][roomId] = { roomId, subroomId, user.state() == common::ON_BREAK };
            }
        }
    }
    // The own user stays in the cache even when in no room. The insert adds an empty membership
    // map in that case; without it the next loop would skip this user and the rooms just left
    // would remain.
    if (!m_selfUserId.isEmpty()) {
        m_userCache[m_selfUserId].id = m_selfUserId;
        seen.insert(m_selfUserId);
        memberships.insert(m_selfUserId, memberships.value(m_selfUserId));
    }

    for (auto it = memberships.cbegin(); it != memberships.cend(); ++it) {
        PlatformUserInfo& info = m_userCache[it.key()];
        // A user new from the status has an empty map here and at least one membership, so it is
        // marked as changed even if its other fields equal the defaults.
        if (info.rooms != it.value()) {
            info.rooms = it.value();
            m_pendingChanged.insert(it.key());
        }
    }
    for (auto it = m_userCache.begin(); it != m_userCache.end();) {
        if (!seen.contains(it.key())) {
            // After this loop an id is in at most one of the two pending sets. Forgetting the
            // profile name lets a returning user show the status name until new details arrive.
            m_pendingRemoved.insert(it.key());
            m_pendingChanged.remove(it.key());
            m_profileNamed.remove(it.key());
            it = m_userCache.erase(it);
        } else {
            // Seen again after a removal that was never reported: an update.
            if (m_pendingRemoved.remove(it.key()))
                m_pendingChanged.insert(it.key());
            ++it;
        }
    }
    if (verbose)
        FLOG_DEBUG << "applied changes to users" << flog::makeField("obj", this)
                   << flog::makeField("updateCount", static_cast<qint64>(m_pendingChanged.size()))
                   << flog::makeField("deleteCount", static_cast<qint64>(m_pendingRemoved.size()));

    const QDateTime now = QDateTime::currentDateTimeUtc();
    QList<QString> details;
    for (auto it = m_userCache.cbegin(); it != m_userCache.cend(); ++it) {
        // Guests get no details request of their own; the own user is added below even as a guest.
        if (it->isGuest)
            continue;
        if (!it->detailsUpdatedAt.isValid())
            details.append(it.key());
        else {
            const qint64 age = it->detailsUpdatedAt.secsTo(now);
            // A negative age means the system clock was set back, and the details count as old.
            // With a maximum of 300 s, an age of 299 is kept and 300 is fetched again; a maximum
            // of 0 fetches in each poll.
            if (age < 0 || age >= m_config.userDetailsMaxAge.count())
                details.append(it.key());
        }
    }
    // The own user's details are requested in each poll whatever their age. The check avoids
    // naming the id twice.
    if (!m_selfUserId.isEmpty() && !details.contains(m_selfUserId))
        details.append(m_selfUserId);

    // 250 ids go out as calls of 100, 100 and 50, since mid() stops at the end of the list. Each
    // reply is merged before the next call, so if the third throws, the users answered so far keep
    // their time stamps and aren't due again at once.
    for (qsizetype start = 0; start < details.size(); start += kDetailsChunk) {
        const QList<QString> chunk = details.mid(start, kDetailsChunk);
        if (verbose)
            FLOG_DEBUG << "fetching user details" << flog::makeField("obj", this)
                       << flog::makeField("size", static_cast<qint64>(chunk.size()))
                       << flog::makeField("total", static_cast<qint64>(details.size()))
                       << flog::makeField("channelState", channelState());
        const UserMap users = m_config.userListCall(m_channel, m_token, chunk);
        const QDateTime fetchedAt = QDateTime::currentDateTimeUtc();
        for (const auto& [userKey, user] : users) {
            const QString userId = fromUtf8(userKey);
            // Looks up without creating: an id in the reply that is not cached must not become a
            // user without rooms.
            auto it = m_userCache.find(userId);
            if (it == m_userCache.end())
                continue;
            // Set only for users the reply contains. One left out keeps its old or invalid time
            // and is requested again in the next poll.
            it->detailsUpdatedAt = fetchedAt;
            bool changed = false;
            const QString profileName = userDisplayName(user);
            if (!profileName.isEmpty() && !it->isGuest) {
                m_profileNamed.insert(userId);
                changed |= assign(it->name, profileName);
            } else {
                // With no profile name, or for a guest, the room status supplies the name again.
                // The present name stays until the next status is applied.
                m_profileNamed.remove(userId);
            }
            const auto& metadata = user.metadata();
            const auto initials = metadata.find("initials");
            const auto city = metadata.find("city");
            // A key absent from the metadata clears the field, so a value deleted on the server
            // disappears here too.
            changed |= assign(it->initials, initials == metadata.end() ? QString() : fromUtf8(initials->second));
            changed |= assign(it->city, city == metadata.end() ? QString() : fromUtf8(city->second));
            changed |= assign(it->email, fromUtf8(user.email()));
            if (changed)
                m_pendingChanged.insert(userId);
        }
    }
}

// Turns the pending ids into full records and a list of removed ids. The sets have no defined
// order, so neither do the lists.
void PlatformService::emitUserChanges()
{
    QList<PlatformUserInfo> updated;
    for (const QString& id : std::as_const(m_pendingChanged)) {
        const auto it = m_userCache.constFind(id);
        if (it != m_userCache.cend())
            updated.append(*it);
    }
    const QStringList removed(m_pendingRemoved.cbegin(), m_pendingRemoved.cend());
    // Emptied before the signals go out, so a slot that leads back into this object does not find
    // changes already being reported.
    m_pendingChanged.clear();
    m_pendingRemoved.clear();
    if (!updated.isEmpty())
        emit usersUpdated(updated);
    if (!removed.isEmpty())
        emit usersRemoved(removed);
}

// Joins title, first and last name with single spaces and leaves out empty parts: "Dr", "" and "X"
// give "Dr X". If the three are empty the result is empty, which pollUsers() takes as having no
// profile name.
QString PlatformService::userDisplayName(const common::User& user)
{
    QStringList parts;
    for (const std::string* part :
        { &user.userprofile().title(), &user.userprofile().firstname(), &user.userprofile().lastname() }) {
        if (!part->empty())
            parts.append(fromUtf8(*part));
    }
    return parts.join(' ');
}
