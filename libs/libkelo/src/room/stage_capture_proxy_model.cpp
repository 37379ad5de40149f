#include "room/stage_capture_proxy_model.h"

#include "flog.h"
#include "room/user.h"
#include "room/user_model.h"

#include <algorithm>

StageCaptureProxyModel::StageCaptureProxyModel(QObject* parent)
    : UserProxyModel(parent)
{
    connect(this, &QAbstractItemModel::rowsInserted, this,
        [this](const QModelIndex&, int first, int last) { takeRows(first, last); });
    connect(this, &QAbstractItemModel::rowsAboutToBeRemoved, this,
        [this](const QModelIndex&, int first, int last) { releaseRows(first, last); });
    // A reset of the source (or its end) replaces every row at once.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (!m_settingSource)
            forgetAll();
    });
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        if (!m_settingSource)
            takeRows(0, rowCount() - 1);
    });
}

StageCaptureProxyModel::~StageCaptureProxyModel() = default;

void StageCaptureProxyModel::setSourceModel(QAbstractItemModel* model)
{
    if (model && !qobject_cast<UserModel*>(model)) {
        FLOG_ERROR << "StageCaptureProxyModel only accepts UserModel as source" << flog::makeField("obj", this);
        return;
    }
    // A source destroyed under the proxy reads as null already; the flag knows it was there.
    if (m_hasSource)
        forgetAll();
    m_hasSource = model != nullptr;
    m_settingSource = true;
    UserProxyModel::setSourceModel(model);
    m_settingSource = false;
    if (model)
        takeRows(0, rowCount() - 1);
}

bool StageCaptureProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    const auto* user = sourceModel()->index(sourceRow, 0, sourceParent).data(Qt::DisplayRole).value<User*>();
    if (!user) {
        FLOG_ERROR << "received row is not a user object" << flog::makeField("obj", this);
        return false;
    }
    return acceptsUser(user);
}

void StageCaptureProxyModel::takeRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (User* user = userAt(row))
            take(user);
    }
}

void StageCaptureProxyModel::releaseRows(int first, int last)
{
    for (int row = first; row <= last; ++row) {
        if (User* user = userAt(row))
            release(user);
    }
}

void StageCaptureProxyModel::take(User* user)
{
    m_tracked.removeIf([](const Tracked& t) { return t.user.isNull(); });
    if (std::any_of(m_tracked.cbegin(), m_tracked.cend(), [user](const Tracked& t) { return t.user == user; }))
        return;
    m_tracked.append({ user });
    connect(user, &User::localRecordingStateChanged, this, [this, user] { onStateChanged(user, Capture::Recording); });
    connect(user, &User::liveStreamingStateChanged, this, [this, user] { onStateChanged(user, Capture::Streaming); });
    onStateChanged(user, Capture::Recording);
    onStateChanged(user, Capture::Streaming);
}

void StageCaptureProxyModel::release(User* user)
{
    disconnect(user, nullptr, this, nullptr);
    const auto it
        = std::find_if(m_tracked.begin(), m_tracked.end(), [user](const Tracked& t) { return t.user == user; });
    if (it == m_tracked.end())
        return;
    const bool recording = it->recording;
    const bool streaming = it->streaming;
    m_tracked.erase(it);
    if (recording)
        uncount(user, Capture::Recording);
    if (streaming)
        uncount(user, Capture::Streaming);
}

void StageCaptureProxyModel::forgetAll()
{
    for (const Tracked& tracked : std::as_const(m_tracked)) {
        if (tracked.user)
            disconnect(tracked.user, nullptr, this, nullptr);
    }
    m_tracked.clear();
    m_recordingCount = 0;
    m_streamingCount = 0;
    emit recordingUsersCountChanged();
    emit streamingUsersCountChanged();
    emit hasActiveCaptureChanged();
}

void StageCaptureProxyModel::onStateChanged(User* user, Capture capture)
{
    const auto it
        = std::find_if(m_tracked.begin(), m_tracked.end(), [user](const Tracked& t) { return t.user == user; });
    if (it == m_tracked.end())
        return;
    const UserInfo& info = user->userInfo();
    const bool recording = capture == Capture::Recording;
    const bool active
        = (recording ? info.localRecordingState : info.liveStreamingState) == UserStageCaptureState::Active;
    bool& counted = recording ? it->recording : it->streaming;
    if (active == counted)
        return;
    counted = active;
    if (active)
        count(user, capture);
    else
        uncount(user, capture);
}

void StageCaptureProxyModel::count(User* user, Capture capture)
{
    const bool hadCapture = hasActiveCapture();
    if (capture == Capture::Recording) {
        if (m_recordingCount++ == 0)
            emit recordingStarted();
        emit recordingStartedByUser(user);
        emit recordingUsersCountChanged();
    } else {
        if (m_streamingCount++ == 0)
            emit streamingStarted();
        emit streamingStartedByUser(user);
        emit streamingUsersCountChanged();
    }
    if (hasActiveCapture() != hadCapture)
        emit hasActiveCaptureChanged();
}

void StageCaptureProxyModel::uncount(User* user, Capture capture)
{
    const bool hadCapture = hasActiveCapture();
    if (capture == Capture::Recording) {
        if (--m_recordingCount == 0)
            emit recordingStopped();
        emit recordingStoppedByUser(user);
        emit recordingUsersCountChanged();
    } else {
        if (--m_streamingCount == 0)
            emit streamingStopped();
        emit streamingStoppedByUser(user);
        emit streamingUsersCountChanged();
    }
    if (hasActiveCapture() != hadCapture)
        emit hasActiveCaptureChanged();
}
