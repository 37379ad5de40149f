/*
 * Passes the source model through unchanged and counts the users whose audio downstream is
 * connected or failed. Inserted rows are sorted into m_connected and m_errors and their users'
 * state signals connected; each later change updates the sets, and removal undoes both. A user is
 * in at most one set at a time.
 */
#include "room/user_model_audio_info.h"

#include "room/user.h"

UserModelAudioInfo::UserModelAudioInfo(QObject* parent)
    : QIdentityProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            onRowsInserted(first, last);
    });
    // The signal before the removal is needed because userAt reads the users from rows that must
    // still exist.
    connect(
        this, &QAbstractItemModel::rowsAboutToBeRemoved, this, [this](const QModelIndex& parent, int first, int last) {
            if (!parent.isValid())
                onRowsAboutToBeRemoved(first, last);
        });
}

UserModelAudioInfo::~UserModelAudioInfo() = default;

User* UserModelAudioInfo::userAt(int row) const { return index(row, 0).data(Qt::DisplayRole).value<User*>(); }

void UserModelAudioInfo::onRowsInserted(int first, int last)
{
    bool counted = false;
    for (int row = first; row <= last; ++row) {
        User* user = userAt(row);
        if (!user)
            continue;
        switch (user->audioDownstreamState()) {
        case User::AudioDownstreamConnected:
            m_connected.insert(user);
            counted = true;
            break;
        case User::AudioDownstreamError:
            m_errors.insert(user);
            counted = true;
            break;
        default:
            break;
        }
        // Connected whatever the state is now, as a user in neither set may enter one later.
        connect(user, &User::audioDownstreamStateChanged, this, [this, user] { onAudioDownstreamStateChanged(user); });
    }
    if (counted)
        emitCounts();
}

void UserModelAudioInfo::onRowsAboutToBeRemoved(int first, int last)
{
    bool left = false;
    for (int row = first; row <= last; ++row) {
        User* user = userAt(row);
        if (!user)
            continue;
        // The compound assignment runs both removals, and the counts are sent only if some user
        // was in a set.
        left |= m_errors.remove(user);
        left |= m_connected.remove(user);
        disconnect(user, nullptr, this, nullptr);
    }
    if (left)
        emitCounts();
}

void UserModelAudioInfo::onAudioDownstreamStateChanged(User* user)
{
    switch (user->audioDownstreamState()) {
    case User::AudioDownstreamError:
        m_connected.remove(user);
        m_errors.insert(user);
        break;
    case User::AudioDownstreamConnected:
        m_connected.insert(user);
        m_errors.remove(user);
        break;
    default:
        m_connected.remove(user);
        m_errors.remove(user);
        break;
    }
    emitCounts();
}

void UserModelAudioInfo::emitCounts()
{
    // Both counts go out together, even if only one changed.
    emit connectedCountChanged(connectedCount());
    emit audioErrorCountChanged(audioErrorCount());
}
