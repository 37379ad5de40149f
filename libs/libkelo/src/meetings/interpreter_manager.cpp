#include "meetings/interpreter_manager.h"

#include "flog.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_model.h"

namespace {

constexpr float fullVolume = 1.0f;
constexpr float silent = 0.0f;
constexpr float lowered = 0.04f;

UserModel* checkedModel(UserModel* userModel)
{
    if (!userModel)
        throw FLOG_EXCEPTION("a valid UserModel must be given while constructing InterpreterManager");
    return userModel;
}

} // namespace

InterpreterManager::InterpreterManager(UserModel* userModel, QObject* parent)
    : QObject(parent)
    , m_userModel(checkedModel(userModel))
    , m_participants(this)
    , m_interpreters(this)
{
    for (UserProxyModel* view : { &m_participants, &m_interpreters }) {
        view->setExcludeSelf(true);
        view->setSourceModel(userModel);
        connect(userModel, &UserModel::selfSubroomIdChanged, view, &UserProxyModel::setFilterSubroomId);
    }
    m_participants.setFilterFlagsUserType(UserProxyModel::FilterFlagsUserTypeParticipant);
    m_interpreters.setFilterFlagsUserType(UserProxyModel::FilterFlagsUserTypeInterpreter);
    connect(&m_participants, &UserSortProxyModel::userAdded, this, [this](User* user) { applyVolume(user); });
    connect(&m_interpreters, &UserSortProxyModel::userAdded, this, &InterpreterManager::takeInterpreterIn);
    connect(&m_interpreters, &UserSortProxyModel::userAboutToBeRemoved, this, &InterpreterManager::letInterpreterGo);
    connect(this, &InterpreterManager::activeInterpreterChanged, this, &InterpreterManager::forgetStaleCandidates);
}

InterpreterManager::~InterpreterManager() = default;

void InterpreterManager::setActiveInterpreter(const QString& userId)
{
    if (userId == m_activeInterpreter)
        return;
    m_activeInterpreter = userId;
    for (int row = 0; row < m_participants.rowCount(); ++row) {
        if (User* user = m_participants.userAt(row))
            applyVolume(user);
    }
    emit activeInterpreterChanged(userId);
}

void InterpreterManager::applyVolume(User* user) const
{
    if (!user)
        return;
    float volume = fullVolume;
    if (m_activeInterpreter.isEmpty())
        volume = user->interpreter() ? silent : fullVolume;
    else if (!user->interpreter())
        volume = lowered;
    else
        volume = user->id() == m_activeInterpreter ? fullVolume : silent;
    user->setOutputVolume(volume);
}

void InterpreterManager::takeInterpreterIn(User* user)
{
    if (!user)
        return;
    user->setLocallyMuted(false);
    applyVolume(user);
    // The interpreter view is the context: letting the interpreter go ends both watches.
    connect(user, &User::audioMediaChanged, &m_interpreters, [this, user] { onInterpreterAudioChanged(user); });
    connect(user, &User::stateChanged, &m_interpreters, [this, user] { onInterpreterStateChanged(user); });
}

void InterpreterManager::letInterpreterGo(User* user)
{
    if (!user)
        return;
    applyVolume(user);
    if (user->id() == m_activeInterpreter)
        setActiveInterpreter(QString());
    disconnect(user, nullptr, &m_interpreters, nullptr);
    if (m_disconnectedInterpreter == user->id())
        m_disconnectedInterpreter.clear();
    if (m_interpreterWithoutAudio == user->id())
        m_interpreterWithoutAudio.clear();
}

void InterpreterManager::onInterpreterAudioChanged(User* user)
{
    if (user->audioMedia()) {
        if (!m_activeInterpreter.isEmpty() || user->id() != m_interpreterWithoutAudio)
            return;
        m_interpreterWithoutAudio.clear();
        setActiveInterpreter(user->id());
    } else if (user->id() == m_activeInterpreter) {
        m_interpreterWithoutAudio = user->id();
        setActiveInterpreter(QString());
    }
}

void InterpreterManager::onInterpreterStateChanged(User* user)
{
    if (user->state() != UserState::Connected) {
        if (user->id() != m_activeInterpreter)
            return;
        m_disconnectedInterpreter = user->id();
        setActiveInterpreter(QString());
    } else {
        if (!m_activeInterpreter.isEmpty() || user->id() != m_disconnectedInterpreter)
            return;
        m_disconnectedInterpreter.clear();
        setActiveInterpreter(user->id());
    }
}

void InterpreterManager::forgetStaleCandidates(const QString& userId)
{
    const User* user = m_userModel->getUserById(userId);
    if (!user)
        return;
    if (user->state() != UserState::Connected && !m_disconnectedInterpreter.isNull())
        m_disconnectedInterpreter.clear();
    if (!user->audioMedia() && !m_interpreterWithoutAudio.isNull())
        m_interpreterWithoutAudio.clear();
}
