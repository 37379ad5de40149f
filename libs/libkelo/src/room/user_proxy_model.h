// The participant filter of every list: a participant ordering that shows only
// the participants matching a free-text search over name and city, a subroom,
// three sets of flag tests (attributes, participant type, presence), and
// optionally not the self user.
#pragma once

#include "room/user_sort_proxy_model.h"

#include <QString>
#include <QStringList>

// Adds the filter to the inherited ordering. Each criterion is a property with its own change
// signal, and a new one needs four parts kept in step: a field, a setter that emits only on a real
// change, a connection to invalidateFilter in the constructor, and a test in acceptsUser.
class UserProxyModel : public UserSortProxyModel {
    Q_OBJECT
    Q_PROPERTY(QString filterString READ filterString WRITE setFilterString NOTIFY filterStringChanged)
    Q_PROPERTY(QString filterSubroomId READ filterSubroomId WRITE setFilterSubroomId NOTIFY filterSubroomIdChanged)
    Q_PROPERTY(uint filterFlagsUserAttribute READ filterFlagsUserAttribute WRITE setFilterFlagsUserAttribute NOTIFY
            filterFlagsUserAttributeChanged)
    Q_PROPERTY(uint filterFlagsUserType READ filterFlagsUserType WRITE setFilterFlagsUserType NOTIFY
            filterFlagsUserTypeChanged)
    Q_PROPERTY(uint filterFlagsUserPresence READ filterFlagsUserPresence WRITE setFilterFlagsUserPresence NOTIFY
            filterFlagsUserPresenceChanged)
    Q_PROPERTY(bool matchAllFilterFlagsUserAttribute READ matchAllFilterFlagsUserAttribute WRITE
            setMatchAllFilterFlagsUserAttribute NOTIFY matchAllFilterFlagsUserAttributeChanged)
    Q_PROPERTY(bool matchAllFilterFlagsUserType READ matchAllFilterFlagsUserType WRITE setMatchAllFilterFlagsUserType
            NOTIFY matchAllFilterFlagsUserTypeChanged)
    Q_PROPERTY(bool matchAllFilterFlagsUserPresence READ matchAllFilterFlagsUserPresence WRITE
            setMatchAllFilterFlagsUserPresence NOTIFY matchAllFilterFlagsUserPresenceChanged)
    Q_PROPERTY(bool excludeSelf READ excludeSelf WRITE setExcludeSelf NOTIFY excludeSelfChanged)

public:
    // Single bits, to be combined with OR: VIP and raised hand give 1 + 32 = 33. The properties
    // and setters take uint because such sums have no enumerator of their own.
    enum FilterFlagsUserAttribute : uint {
        FilterFlagsUserAttributeNone = 0,
        FilterFlagsUserAttributeVIP = 1,
        FilterFlagsUserAttributeAdmin = 2,
        FilterFlagsUserAttributeCanPromote = 4,
        FilterFlagsUserAttributeScreensharing = 8,
        FilterFlagsUserAttributeHasFaceVideo = 16,
        FilterFlagsUserAttributeHasRaisedHand = 32,
        // A negative test: it holds in every state but OnBreak.
        FilterFlagsUserAttributeIsNotOnBreak = 64,
    };
    Q_ENUM(FilterFlagsUserAttribute)

    enum FilterFlagsUserType : uint {
        FilterFlagsUserTypeNone = 0,
        // The bits overlap those of the other two enums: 64 is also IsNotOnBreak, and 2048 below
        // is also InRoom. Each set has its own field, so a value must go to the setter of its own
        // enum.
        FilterFlagsUserTypeInterpreter = 64,
        FilterFlagsUserTypeParticipant = 128,
        FilterFlagsUserTypeSpectator = 256,
        // Narrower than Spectator: whoever passes this passes that too, so under match-any setting
        // both gives the same rows as Spectator alone.
        FilterFlagsUserTypeSpectatorWithRaisedHand = 512,
        // Holds for somebody in the waiting room who has neither the admin nor the promote field
        // set.
        FilterFlagsUserTypeWaitingNonAdmin = 1024,
        FilterFlagsUserTypeSpectatorWithMediaShareActive = 2048,
    };
    Q_ENUM(FilterFlagsUserType)

    enum FilterFlagsUserPresence : uint {
        FilterFlagsUserPresenceNone = 0,
        // InRoom and InWaitingRoom exclude each other, so setting both passes everybody under
        // match-any and nobody under match-all.
        FilterFlagsUserPresenceInRoom = 2048,
        FilterFlagsUserPresenceInWaitingRoom = 4096,
    };
    Q_ENUM(FilterFlagsUserPresence)

    explicit UserProxyModel(QObject* parent = nullptr);
    ~UserProxyModel() override;

    // Returned as it was set, with its case and blanks.
    QString filterString() const { return m_filterString; }
    // The search words: the filter string lowered and split at single blanks.
    QStringList searchWords() const { return m_searchWords; }
    QString filterSubroomId() const { return m_filterSubroomId; }
    uint filterFlagsUserAttribute() const { return m_filterFlagsUserAttribute; }
    uint filterFlagsUserType() const { return m_filterFlagsUserType; }
    uint filterFlagsUserPresence() const { return m_filterFlagsUserPresence; }
    bool matchAllFilterFlagsUserAttribute() const { return m_matchAllFilterFlagsUserAttribute; }
    bool matchAllFilterFlagsUserType() const { return m_matchAllFilterFlagsUserType; }
    bool matchAllFilterFlagsUserPresence() const { return m_matchAllFilterFlagsUserPresence; }
    bool excludeSelf() const { return m_excludeSelf; }

    // The search ignores case, but a string that differs only in case still counts as new: it
    // signals and refilters.
    void setFilterString(const QString& filterString);
    void setFilterSubroomId(const QString& filterSubroomId);
    void setFilterFlagsUserAttribute(uint flags);
    void setFilterFlagsUserType(uint flags);
    void setFilterFlagsUserPresence(uint flags);
    // False passes a participant as soon as one set flag holds; true demands every set flag that
    // has a test.
    void setMatchAllFilterFlagsUserAttribute(bool matchAll);
    void setMatchAllFilterFlagsUserType(bool matchAll);
    void setMatchAllFilterFlagsUserPresence(bool matchAll);
    void setExcludeSelf(bool excludeSelf);

signals:
    void filterStringChanged(QString filterString);
    void filterSubroomIdChanged(QString filterSubroomId);
    // The argument may be a sum of enumerators, so a listener has to test its bits rather than
    // compare it with single names.
    void filterFlagsUserAttributeChanged(UserProxyModel::FilterFlagsUserAttribute filterFlagsUserAttribute);
    void filterFlagsUserTypeChanged(UserProxyModel::FilterFlagsUserType filterFlagsUserType);
    void filterFlagsUserPresenceChanged(UserProxyModel::FilterFlagsUserPresence filterFlagsUserPresence);
    void matchAllFilterFlagsUserAttributeChanged(bool matchAllFilterFlagsUserAttribute);
    void matchAllFilterFlagsUserTypeChanged(bool matchAllFilterFlagsUserType);
    void matchAllFilterFlagsUserPresenceChanged(bool matchAllFilterFlagsUserPresence);
    // Unlike the other change signals this one carries no value; a listener reads excludeSelf().
    void excludeSelfChanged();

protected:
    // |sourceRow| counts rows of the source, so it must not be passed to userAt, which counts the
    // rows of this proxy.
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    // The filter test of one participant, without reading the row.
    bool acceptsUser(const User* user) const;

private:
    QString m_filterString;
    // Derived from m_filterString and written only together with it, in setFilterString.
    QStringList m_searchWords;
    QString m_filterSubroomId;
    // Zero switches the attribute test off, whatever the match mode.
    uint m_filterFlagsUserAttribute = 0;
    uint m_filterFlagsUserType = 0;
    uint m_filterFlagsUserPresence = 0;
    bool m_matchAllFilterFlagsUserAttribute = false;
    bool m_matchAllFilterFlagsUserType = false;
    bool m_matchAllFilterFlagsUserPresence = false;
    bool m_excludeSelf = false;
};
