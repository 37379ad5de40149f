// The candidates of the speaker choice: follows the rows of a participant list
// and keeps, for each participant who may become the speaker, what the choice
// knows of their part in the conversation (importance, contributor state, the
// promotion ticks while they talk, the hold on their camera downstream). A
// participant's state exists only while they may become the speaker and starts
// afresh each time they may again. The speaker view's logic makes the choice
// from these; everything runs on the thread of the list.
#pragma once

#include <QBasicTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>

class SortFilterProxyModelWithSize;
class SpeakerCandidates;
class User;
class UserSortProxyModel;

// One eligible participant's part in the conversation.
class SpeakerContribution : public QObject {
    Q_OBJECT
    Q_PROPERTY(User* user READ user CONSTANT)
    // 0 to 1, starting at 0.5; grows while an active contributor talks, decays otherwise.
    Q_PROPERTY(qreal importance READ importance WRITE setImportance NOTIFY importanceChanged)
    // Has talked without a break for the contributor time and not been silent for the cool-down time since.
    Q_PROPERTY(bool activeContributor READ activeContributor NOTIFY activeContributorChanged)
    // The hold time (ms) the participant needs to become speaker, shorter the higher the importance.
    Q_PROPERTY(int thresholdTime READ thresholdTime NOTIFY thresholdTimeChanged)
    // The camera downstream is to be held: a camera medium exists and importance is above the cut-off.
    Q_PROPERTY(bool holdsDownstream READ holdsDownstream NOTIFY holdsDownstreamChanged)
    // What the view made to hold the downstream (kept here for the view, never read).
    Q_PROPERTY(
        QObject* downstreamEnabler READ downstreamEnabler WRITE setDownstreamEnabler NOTIFY downstreamEnablerChanged)

public:
    static constexpr qreal startImportance = 0.5;
    // At or below this a silent participant's importance is no longer updated.
    static constexpr qreal importanceUpdateMin = 0.1;

    ~SpeakerContribution() override;

    User* user() const { return m_user; }
    qreal importance() const { return m_importance; }
    void setImportance(qreal importance);
    bool activeContributor() const { return m_activeContributor; }
    int thresholdTime() const;
    bool holdsDownstream() const { return m_holdsDownstream; }
    QObject* downstreamEnabler() const { return m_downstreamEnabler; }
    void setDownstreamEnabler(QObject* enabler);

signals:
    void importanceChanged();
    void activeContributorChanged();
    void thresholdTimeChanged();
    void holdsDownstreamChanged();
    void downstreamEnablerChanged();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    friend class SpeakerCandidates;

    SpeakerContribution(User* user, SpeakerCandidates* candidates);

    void followTalking();
    void startTalking();
    void promotionTick();
    void setActiveContributor(bool active);
    void updateImportanceTimer();
    void updateDownstream();
    // Before the contribution goes: the hold is let go, and nothing fires any more.
    void release();
    // The timings changed: running timers start again with their new interval.
    void restartTimers();

    SpeakerCandidates* const m_candidates;
    User* const m_user;
    qreal m_importance = startImportance;
    bool m_talking = false;
    bool m_activeContributor = false;
    bool m_holdsDownstream = false;
    // Counts the starts of talking; a first promotion tick posted for an earlier one is dropped.
    unsigned m_talkingStarts = 0;
    QPointer<QObject> m_downstreamEnabler;
    QBasicTimer m_promotionTimer;
    QBasicTimer m_activeContributorTimer;
    QBasicTimer m_cooldownTimer;
    QBasicTimer m_importanceTimer;
};

class SpeakerCandidates : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The participants, one per row, in the order in which the choice examines them.
    Q_PROPERTY(UserSortProxyModel* model READ model WRITE setModel NOTIFY modelChanged)
    // The VIPs present: while there are any, only VIPs may become speaker.
    Q_PROPERTY(SortFilterProxyModelWithSize* vipModel READ vipModel WRITE setVipModel NOTIFY vipModelChanged)
    // Spectators may not become speaker (the room admits spectators).
    Q_PROPERTY(bool excludeSpectators READ excludeSpectators WRITE setExcludeSpectators NOTIFY excludeSpectatorsChanged)
    // Rows followed; userAt() reads them.
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    // The timings and factors of the choice (ms, factors of the importance).
    Q_PROPERTY(int promotionTimerInterval MEMBER m_promotionTimerInterval WRITE setPromotionTimerInterval NOTIFY
            timingsChanged)
    Q_PROPERTY(int minThresholdTime MEMBER m_minThresholdTime WRITE setMinThresholdTime NOTIFY timingsChanged)
    Q_PROPERTY(int maxThresholdTime MEMBER m_maxThresholdTime WRITE setMaxThresholdTime NOTIFY timingsChanged)
    Q_PROPERTY(int activeContributorThresholdTime MEMBER m_activeContributorThresholdTime WRITE
            setActiveContributorThresholdTime NOTIFY timingsChanged)
    Q_PROPERTY(int activeContributorCooldownTime MEMBER m_activeContributorCooldownTime WRITE
            setActiveContributorCooldownTime NOTIFY timingsChanged)
    Q_PROPERTY(int importanceDeterminatorTimerInterval MEMBER m_importanceDeterminatorTimerInterval WRITE
            setImportanceDeterminatorTimerInterval NOTIFY timingsChanged)
    Q_PROPERTY(qreal growthFactor MEMBER m_growthFactor WRITE setGrowthFactor NOTIFY timingsChanged)
    Q_PROPERTY(qreal decayFactor MEMBER m_decayFactor WRITE setDecayFactor NOTIFY timingsChanged)
    Q_PROPERTY(qreal downstreamCutoffImportanceThreshold MEMBER m_downstreamCutoffImportanceThreshold WRITE
            setDownstreamCutoffImportanceThreshold NOTIFY timingsChanged)

public:
    explicit SpeakerCandidates(QObject* parent = nullptr);
    ~SpeakerCandidates() override;

    UserSortProxyModel* model() const { return m_model; }
    void setModel(UserSortProxyModel* model);
    SortFilterProxyModelWithSize* vipModel() const { return m_vipModel; }
    void setVipModel(SortFilterProxyModelWithSize* model);
    bool excludeSpectators() const { return m_excludeSpectators; }
    void setExcludeSpectators(bool exclude);
    int count() const { return int(m_rows.size()); }

    void setPromotionTimerInterval(int interval);
    void setMinThresholdTime(int time);
    void setMaxThresholdTime(int time);
    void setActiveContributorThresholdTime(int time);
    void setActiveContributorCooldownTime(int time);
    void setImportanceDeterminatorTimerInterval(int interval);
    void setGrowthFactor(qreal factor);
    void setDecayFactor(qreal factor);
    void setDownstreamCutoffImportanceThreshold(qreal threshold);

    // May |user| become the speaker: set, in the self user's subroom, no
    // interpreter unless a VIP, no spectator where spectators are excluded,
    // not the self user unless the only VIP or the only row, and a VIP while
    // VIPs are present.
    Q_INVOKABLE bool canBecomeSpeaker(User* user) const;
    // The participant of |row|; null outside the rows followed.
    Q_INVOKABLE User* userAt(int row) const;
    // The state kept for |user|; null while |user| may not become speaker.
    Q_INVOKABLE SpeakerContribution* contributionOf(User* user) const;

    void classBegin() override;
    void componentComplete() override;

signals:
    void modelChanged();
    void vipModelChanged();
    void excludeSpectatorsChanged();
    void countChanged();
    void timingsChanged();
    // A talker's promotion tick: at once when they start talking, then every promotion interval.
    void promotionTick(User* user, int thresholdTime);
    // An eligible participant stopped talking.
    void talkingStopped(User* user);
    // State was made for one or more participants who became eligible.
    void contributionsCreated();
    // |contribution|'s holdsDownstream changed; before a contribution goes it turns false.
    void downstreamHoldChanged(SpeakerContribution* contribution);

private:
    friend class SpeakerContribution;

    struct Entry {
        int rows = 0;
        SpeakerContribution* contribution = nullptr;
    };

    void connectModel();
    void disconnectModel();
    void rebuild();
    void clear();
    void insertRows(int first, int last);
    void removeRows(int first, int last);
    // The rows read again, in the model's order; the state of those who stay is kept.
    void resync();
    void follow(User* user);
    void unfollow(User* user);
    void userDestroyed(User* user);
    // Makes or drops |user|'s state; true when it was made.
    bool reconsider(User* user);
    void reconsiderAll();
    void reconsiderSelf();
    void drop(SpeakerContribution* contribution);
    template <class T> void setTiming(T& member, T value, void (SpeakerContribution::*apply)());

    QPointer<UserSortProxyModel> m_model;
    QPointer<SortFilterProxyModelWithSize> m_vipModel;
    QMetaObject::Connection m_vipSizeConnection;
    QList<QMetaObject::Connection> m_modelConnections;
    bool m_excludeSpectators = false;
    bool m_complete = true;
    // One participant per row (null where a participant went away before its row).
    QList<User*> m_rows;
    QHash<User*, Entry> m_entries;

    int m_promotionTimerInterval = 1200;
    int m_minThresholdTime = 1200;
    int m_maxThresholdTime = 1500;
    int m_activeContributorThresholdTime = 1500;
    int m_activeContributorCooldownTime = 20000;
    int m_importanceDeterminatorTimerInterval = 1000;
    qreal m_growthFactor = 0.5;
    qreal m_decayFactor = 0.05;
    qreal m_downstreamCutoffImportanceThreshold = 0.5;
};
