/*
 * Watches the participants of a UserSortProxyModel and keeps a SpeakerContribution for each one
 * who may become speaker. SpeakerCandidates mirrors the model's rows in m_rows and counts in
 * m_entries how many rows hold each user; the model's and the users' signals lead to reconsider(),
 * which makes or drops the contribution. A contribution runs on timers: while its user talks it
 * sends promotion ticks, becomes an active contributor and gains importance, and in silence it
 * loses them again. Importance in turn shortens the threshold time and decides whether the user's
 * downstream is held. Ticks, stops and hold changes are announced through the owner's signals.
 */
#include "room/speaker_candidates.h"

#include "core/sort_filter_proxy_model_with_size.h"
#include "room/user.h"
#include "room/user_media.h"
#include "room/user_sort_proxy_model.h"

#include <QJSEngine>
#include <QTimerEvent>
#include <algorithm>
#include <cmath>

SpeakerContribution::SpeakerContribution(User* user, SpeakerCandidates* candidates)
    : QObject(candidates)
    , m_candidates(candidates)
    , m_user(user)
{
    connect(user, &User::talkingChanged, this, &SpeakerContribution::followTalking);
    connect(user, &User::videoFaceChanged, this, &SpeakerContribution::updateDownstream);
    // Connecting does not replay a state that already holds, so a user who is talking now is
    // started by hand. This comes before updateImportanceTimer(), which reads m_talking.
    if (user->talking())
        startTalking();
    updateImportanceTimer();
    updateDownstream();
}

SpeakerContribution::~SpeakerContribution() = default;

void SpeakerContribution::setImportance(qreal importance)
{
    if (importance == m_importance)
        return;
    m_importance = importance;
    // The downstream follows first: who watches the importance sees the hold already changed.
    updateImportanceTimer();
    updateDownstream();
    emit importanceChanged();
    emit thresholdTimeChanged();
}

int SpeakerContribution::thresholdTime() const
{
    const SpeakerCandidates& c = *m_candidates;
    // Importance moves the time linearly from the maximum to the minimum: with 1000 and 200,
    // importance 0 gives 1000, 0.25 gives 800 and 1 gives 200.
    return int(std::trunc(c.m_maxThresholdTime + m_importance * (c.m_minThresholdTime - c.m_maxThresholdTime)));
}

void SpeakerContribution::setDownstreamEnabler(QObject* enabler)
{
    if (enabler == m_downstreamEnabler)
        return;
    m_downstreamEnabler = enabler;
    emit downstreamEnablerChanged();
}

void SpeakerContribution::followTalking()
{
    if (m_user->talking() == m_talking)
        return;
    if (m_user->talking()) {
        startTalking();
        updateImportanceTimer();
        return;
    }
    m_talking = false;
    m_promotionTimer.stop();
    m_activeContributorTimer.stop();
    // The active state outlives the talking by the cooldown. Talking again within that time stops
    // the cooldown in startTalking(), so a short pause does not cost the state. Someone who was
    // not active yet has nothing to cool down.
    if (m_activeContributor)
        m_cooldownTimer.start(m_candidates->m_activeContributorCooldownTime, this);
    updateImportanceTimer();
    emit m_candidates->talkingStopped(m_user);
}

void SpeakerContribution::startTalking()
{
    m_talking = true;
    m_cooldownTimer.stop();
    m_activeContributorTimer.start(m_candidates->m_activeContributorThresholdTime, this);
    m_promotionTimer.start(m_candidates->m_promotionTimerInterval, this);
    // The first tick comes with the next turn of the event loop, unless talking has stopped by then.
    QMetaObject::invokeMethod(
        this,
        [this, start = ++m_talkingStarts] {
            // The count tells starts apart. If the user starts, stops and starts again within one
            // turn, two calls are queued with 1 and 2; the first finds the count at 2 and does
            // nothing, so only one tick is sent. Being queued, the tick also comes after the
            // constructor has returned and the owner has stored the contribution.
            if (m_talking && start == m_talkingStarts)
                promotionTick();
        },
        Qt::QueuedConnection);
}

void SpeakerContribution::promotionTick() { emit m_candidates->promotionTick(m_user, thresholdTime()); }

void SpeakerContribution::setActiveContributor(bool active)
{
    if (active == m_activeContributor)
        return;
    m_activeContributor = active;
    emit activeContributorChanged();
}

void SpeakerContribution::updateImportanceTimer()
{
    // Decay multiplies, so it would approach 0 for a very long time; the lower bound lets the
    // timer stop. A running timer is left alone, since starting it anew at each change of
    // importance would push its next tick back.
    const bool run = m_talking || m_importance > importanceUpdateMin;
    if (!run)
        m_importanceTimer.stop();
    else if (!m_importanceTimer.isActive())
        m_importanceTimer.start(m_candidates->m_importanceDeterminatorTimerInterval, this);
}

void SpeakerContribution::updateDownstream()
{
    // Both a visible face and an importance strictly above the cutoff are needed. The new state is
    // stored before the signals, so their receivers read the current value.
    const bool hold = m_user->videoFace() && m_importance > m_candidates->m_downstreamCutoffImportanceThreshold;
    if (hold == m_holdsDownstream)
        return;
    m_holdsDownstream = hold;
    emit holdsDownstreamChanged();
    emit m_candidates->downstreamHoldChanged(this);
}

void SpeakerContribution::release()
{
    // Run by drop() before deletion. Cutting the user's signals first keeps talking from starting
    // the timers again, and the raised count voids a tick still in the queue. A hold is given up
    // with its signals, so that whoever acts on it lets go.
    disconnect(m_user, nullptr, this, nullptr);
    m_talking = false;
    ++m_talkingStarts;
    m_promotionTimer.stop();
    m_activeContributorTimer.stop();
    m_cooldownTimer.stop();
    m_importanceTimer.stop();
    if (m_holdsDownstream) {
        m_holdsDownstream = false;
        emit holdsDownstreamChanged();
        emit m_candidates->downstreamHoldChanged(this);
    }
}

void SpeakerContribution::restartTimers()
{
    const SpeakerCandidates& c = *m_candidates;
    for (auto [timer, interval] : { std::pair { &m_promotionTimer, c.m_promotionTimerInterval },
             std::pair { &m_activeContributorTimer, c.m_activeContributorThresholdTime },
             std::pair { &m_cooldownTimer, c.m_activeContributorCooldownTime },
             std::pair { &m_importanceTimer, c.m_importanceDeterminatorTimerInterval } }) {
        // Only running timers take the new interval, and they begin it afresh: with 600 ms of 1000
        // gone, a change to 2000 fires 2000 ms from now. Starting an idle one would set off a
        // state change with no cause.
        if (timer->isActive())
            timer->start(interval, this);
    }
    emit thresholdTimeChanged();
    updateDownstream();
}

void SpeakerContribution::timerEvent(QTimerEvent* event)
{
    const int id = event->timerId();
    if (id == m_promotionTimer.timerId()) {
        promotionTick();
    } else if (id == m_activeContributorTimer.timerId()) {
        // A QBasicTimer repeats, so the threshold and cooldown timers are stopped by hand to fire
        // once. The promotion and importance timers are meant to go on.
        m_activeContributorTimer.stop();
        setActiveContributor(true);
    } else if (id == m_cooldownTimer.timerId()) {
        m_cooldownTimer.stop();
        setActiveContributor(false);
    } else if (id == m_importanceTimer.timerId()) {
        const SpeakerCandidates& c = *m_candidates;
        // Talking alone is not enough to grow: until the active threshold has passed, importance
        // still decays. With a factor of 0.1, 0.5 grows to 0.55 or decays to 0.45. Growth
        // multiplies too, so 0 stays 0 until setImportance() brings a positive value.
        if (m_talking && m_activeContributor)
            setImportance(std::min(m_importance * (1 + c.m_growthFactor), 1.0));
        else
            setImportance(std::max(m_importance * (1 - c.m_decayFactor), 0.0));
    } else {
        QObject::timerEvent(event);
    }
}

SpeakerCandidates::SpeakerCandidates(QObject* parent)
    : QObject(parent)
{
}

SpeakerCandidates::~SpeakerCandidates()
{
    // Whoever holds downstreams for the contributions goes with their owner; no signal any more.
    blockSignals(true);
}

void SpeakerCandidates::setModel(UserSortProxyModel* model)
{
    if (model == m_model)
        return;
    // The old model's signals are cut before its rows are let go, and modelChanged comes last, so
    // its receivers already see the new candidates.
    disconnectModel();
    clear();
    m_model = model;
    connectModel();
    if (m_complete)
        rebuild();
    emit modelChanged();
}

void SpeakerCandidates::setVipModel(SortFilterProxyModelWithSize* model)
{
    if (model == m_vipModel)
        return;
    disconnect(m_vipSizeConnection);
    m_vipModel = model;
    if (model) {
        // The number of VIPs enters the decision for everyone, so a change of it calls for all
        // users to be looked at again.
        m_vipSizeConnection
            = connect(model, &SortFilterProxyModelWithSize::sizeChanged, this, &SpeakerCandidates::reconsiderAll);
    }
    if (m_complete)
        reconsiderAll();
    emit vipModelChanged();
}

void SpeakerCandidates::setExcludeSpectators(bool exclude)
{
    if (exclude == m_excludeSpectators)
        return;
    m_excludeSpectators = exclude;
    if (m_complete)
        reconsiderAll();
    emit excludeSpectatorsChanged();
}

template <class T> void SpeakerCandidates::setTiming(T& member, T value, void (SpeakerContribution::*apply)())
{
    if (value == member)
        return;
    member = value;
    // Settings with a lasting effect on contributions pass a method, or a signal to emit, that is
    // run on each of them. The growth and decay factors pass null because timerEvent() reads them
    // at each tick.
    if (apply) {
        for (const Entry& entry : std::as_const(m_entries)) {
            if (entry.contribution)
                (entry.contribution->*apply)();
        }
    }
    emit timingsChanged();
}

void SpeakerCandidates::setPromotionTimerInterval(int interval)
{
    setTiming(m_promotionTimerInterval, interval, &SpeakerContribution::restartTimers);
}

void SpeakerCandidates::setMinThresholdTime(int time)
{
    setTiming(m_minThresholdTime, time, &SpeakerContribution::thresholdTimeChanged);
}

void SpeakerCandidates::setMaxThresholdTime(int time)
{
    setTiming(m_maxThresholdTime, time, &SpeakerContribution::thresholdTimeChanged);
}

void SpeakerCandidates::setActiveContributorThresholdTime(int time)
{
    setTiming(m_activeContributorThresholdTime, time, &SpeakerContribution::restartTimers);
}

void SpeakerCandidates::setActiveContributorCooldownTime(int time)
{
    setTiming(m_activeContributorCooldownTime, time, &SpeakerContribution::restartTimers);
}

void SpeakerCandidates::setImportanceDeterminatorTimerInterval(int interval)
{
    setTiming(m_importanceDeterminatorTimerInterval, interval, &SpeakerContribution::restartTimers);
}

void SpeakerCandidates::setGrowthFactor(qreal factor) { setTiming(m_growthFactor, factor, nullptr); }

void SpeakerCandidates::setDecayFactor(qreal factor) { setTiming(m_decayFactor, factor, nullptr); }

void SpeakerCandidates::setDownstreamCutoffImportanceThreshold(qreal threshold)
{
    setTiming(m_downstreamCutoffImportanceThreshold, threshold, &SpeakerContribution::updateDownstream);
}

bool SpeakerCandidates::canBecomeSpeaker(User* user) const
{
    if (!user || !user->inSameSubroom())
        return false;
    if (user->interpreter() && !user->vip())
        return false;
    if (user->spectator() && m_excludeSpectators)
        return false;
    const int vipCount = m_vipModel ? m_vipModel->size() : 0;
    // The self user qualifies only as the single VIP or as the model's only row. With two VIPs, a
    // self user who is one of them is refused as long as the model has other rows.
    if (user->isSelf() && !(user->vip() && vipCount == 1) && !(m_model && m_model->size() == 1))
        return false;
    // As soon as there is one VIP, only VIPs qualify, and this holds for the only row as well.
    return vipCount < 1 || user->vip();
}

User* SpeakerCandidates::userAt(int row) const { return row >= 0 && row < m_rows.size() ? m_rows.at(row) : nullptr; }

SpeakerContribution* SpeakerCandidates::contributionOf(User* user) const
{
    SpeakerContribution* contribution = m_entries.value(user).contribution;
    // Handed to QML, still ours.
    if (contribution)
        QJSEngine::setObjectOwnership(contribution, QJSEngine::CppOwnership);
    return contribution;
}

void SpeakerCandidates::classBegin() { m_complete = false; }

void SpeakerCandidates::componentComplete()
{
    m_complete = true;
    rebuild();
}

void SpeakerCandidates::connectModel()
{
    UserSortProxyModel* model = m_model;
    if (!model)
        return;
    // Inserts and removals are followed row by row; moves and layout changes compare the whole
    // list in resync(), which keeps the contributions of users who remain. A reset clears before
    // and rebuilds after. Only the self user is reconsidered on a new size, because
    // canBecomeSpeaker() uses the model's size for nobody else.
    m_modelConnections = {
        connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    insertRows(first, last);
            }),
        // Before the rows go, so that a choice made while the model announces its new size sees them gone.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) {
                if (!parent.isValid())
                    removeRows(first, last);
            }),
        connect(model, &QAbstractItemModel::rowsMoved, this, &SpeakerCandidates::resync),
        connect(model, &QAbstractItemModel::layoutChanged, this, &SpeakerCandidates::resync),
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &SpeakerCandidates::clear),
        connect(model, &QAbstractItemModel::modelReset, this, &SpeakerCandidates::rebuild),
        // The self user may become speaker as the only row.
        connect(model, &SortFilterProxyModelWithSize::sizeChanged, this, &SpeakerCandidates::reconsiderSelf),
        connect(model, &QObject::destroyed, this, [this] { setModel(nullptr); }),
    };
    // (A row's participant never changes: dataChanged tells of a participant's record, not of another one.)
}

void SpeakerCandidates::disconnectModel()
{
    for (const QMetaObject::Connection& connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
}

void SpeakerCandidates::rebuild()
{
    clear();
    if (m_complete && m_model && m_model->rowCount() > 0)
        insertRows(0, m_model->rowCount() - 1);
}

void SpeakerCandidates::clear()
{
    if (m_rows.isEmpty() && m_entries.isEmpty())
        return;
    // The entries are taken out before anything is dropped, so a receiver of the signals sent by
    // drop() finds no contribution that is on its way out.
    const QHash<User*, Entry> entries = std::exchange(m_entries, {});
    m_rows.clear();
    for (auto it = entries.cbegin(); it != entries.cend(); ++it) {
        disconnect(it.key(), nullptr, this, nullptr);
        if (it->contribution)
            drop(it->contribution);
    }
    emit countChanged();
}

void SpeakerCandidates::insertRows(int first, int last)
{
    // A first row past the mirror's end means that it is out of step with the model, so the whole
    // list is read anew. Before completion resync() returns at once.
    if (!m_complete || first < 0 || first > m_rows.size() || last < first)
        return resync();
    QList<User*> users;
    users.reserve(last - first + 1);
    for (int row = first; row <= last; ++row)
        users.append(m_model->userAt(row));
    // All new rows are opened as null first, so the rows behind them have their right positions
    // while reconsider() sends signals. contributionsCreated is sent once for the whole batch,
    // after the count.
    m_rows.insert(first, users.size(), nullptr);
    bool created = false;
    for (qsizetype i = 0; i < users.size(); ++i) {
        User* user = users.at(i);
        m_rows[first + i] = user;
        if (!user)
            continue;
        follow(user);
        created |= reconsider(user);
    }
    emit countChanged();
    if (created)
        emit contributionsCreated();
}

void SpeakerCandidates::removeRows(int first, int last)
{
    if (first < 0 || last >= m_rows.size() || last < first)
        return;
    const QList<User*> users = m_rows.mid(first, last - first + 1);
    // The rows leave the mirror before the users are let go, so signals sent by unfollow() meet
    // the shorter list. A user who has another row keeps the contribution.
    m_rows.remove(first, last - first + 1);
    for (User* user : users) {
        if (user)
            unfollow(user);
    }
    emit countChanged();
}

void SpeakerCandidates::resync()
{
    if (!m_complete)
        return;
    QList<User*> rows;
    const int rowCount = m_model ? m_model->rowCount() : 0;
    rows.reserve(rowCount);
    for (int row = 0; row < rowCount; ++row)
        rows.append(m_model->userAt(row));
    QList<User*> old = std::exchange(m_rows, rows);
    bool created = false;
    // New rows are counted before old ones are released, so a user in both never reaches 0 and
    // keeps the contribution. From A, B to B, C the counts become A 1, B 2, C 1; only C is
    // reconsidered, and the loop below then drops A and leaves B at 1.
    for (User* user : std::as_const(rows)) {
        if (!user)
            continue;
        follow(user);
        if (m_entries.value(user).rows == 1)
            created |= reconsider(user);
    }
    for (User* user : std::as_const(old)) {
        if (user)
            unfollow(user);
    }
    emit countChanged();
    if (created)
        emit contributionsCreated();
}

void SpeakerCandidates::follow(User* user)
{
    Entry& entry = m_entries[user];
    // Only a user's first row connects the signals; further rows just raise the count, or each
    // change would be handled several times.
    if (entry.rows++ > 0)
        return;
    const auto reconsiderUser = [this, user] {
        if (reconsider(user))
            emit contributionsCreated();
    };
    connect(user, &User::inSameSubroomChanged, this, reconsiderUser);
    connect(user, &User::interpreterChanged, this, reconsiderUser);
    connect(user, &User::vipChanged, this, reconsiderUser);
    connect(user, &User::spectatorChanged, this, reconsiderUser);
    // (The pointer only identifies the participant here: nothing of it is read any more.)
    connect(user, &QObject::destroyed, this, [this, user] { userDestroyed(user); });
}

void SpeakerCandidates::unfollow(User* user)
{
    auto it = m_entries.find(user);
    if (it == m_entries.end() || --it->rows > 0)
        return;
    SpeakerContribution* contribution = it->contribution;
    // The entry goes before the contribution is dropped, so that contributionOf() no longer
    // returns it during the signals of drop().
    m_entries.erase(it);
    disconnect(user, nullptr, this, nullptr);
    if (contribution)
        drop(contribution);
}

void SpeakerCandidates::userDestroyed(User* user)
{
    // A participant destroyed before the model let go of its rows: the rows stay, empty.
    auto it = m_entries.find(user);
    if (it == m_entries.end())
        return;
    // The number of rows stays the same, so no count is announced. removeRows() and resync() skip
    // the null rows later.
    std::replace(m_rows.begin(), m_rows.end(), user, static_cast<User*>(nullptr));
    SpeakerContribution* contribution = it->contribution;
    m_entries.erase(it);
    if (contribution)
        drop(contribution);
}

// Brings the contribution in line with canBecomeSpeaker(). True means that one was created, so
// callers can gather several results into a single contributionsCreated; nothing to do and a
// dropped contribution both give false.
bool SpeakerCandidates::reconsider(User* user)
{
    auto it = m_entries.find(user);
    if (it == m_entries.end())
        return false;
    const bool eligible = canBecomeSpeaker(user);
    if (eligible == (it->contribution != nullptr))
        return false;
    if (eligible) {
        it->contribution = new SpeakerContribution(user, this);
        return true;
    }
    SpeakerContribution* contribution = std::exchange(it->contribution, nullptr);
    drop(contribution);
    return false;
}

void SpeakerCandidates::reconsiderAll()
{
    if (!m_complete)
        return;
    bool created = false;
    // A copy of the keys, because reconsider() sends signals whose receivers may change m_entries.
    // A user gone by then is not found there and is skipped.
    const QList<User*> users = m_entries.keys();
    for (User* user : users)
        created |= reconsider(user);
    if (created)
        emit contributionsCreated();
}

void SpeakerCandidates::reconsiderSelf()
{
    bool created = false;
    for (User* user : std::as_const(m_rows)) {
        if (user && user->isSelf())
            created |= reconsider(user);
    }
    if (created)
        emit contributionsCreated();
}

void SpeakerCandidates::drop(SpeakerContribution* contribution)
{
    // The release comes first because deletion waits for the event loop, and until then the object
    // must neither tick nor hold a downstream.
    contribution->release();
    // (Its change may be what is being announced at this moment.)
    contribution->deleteLater();
}
