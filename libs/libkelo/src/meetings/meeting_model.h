// The company's scheduled meetings, one row per meeting in the order they
// were first listed. Each meeting is bound to the directory room of the same
// id while the directory holds one, and its countdown runs while the model's
// timer switch is on.
#pragma once

#include "core/item_model_base.h"
#include "directory/keyed_item_list.h"
#include "directory/room_model.h"
#include "meetings/meeting.h"
#include "meetings/meeting_info.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class MeetingModel : public ItemModelBase {
    Q_OBJECT

public:
    MeetingModel(RoomModel* roomModel, QObject* parent);
    ~MeetingModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The meeting of |id|, or null.
    Meeting* meeting(const QString& id) const { return m_meetings.find(id); }
    bool stateTimerEnabled() const { return m_stateTimerEnabled; }

signals:
    void stateTimerEnabledChanged(bool enabled);

public slots:
    void clear();
    void updateMeetings(QList<MeetingInfo> meetingInfos);
    void removeMeetings(QStringList meetingIds);
    void setTimerEnabled(bool enabled);
    void onItemDataChanged();
    void onRoomsAdded(QList<Room*> rooms);
    void onRoomsRemoved(QStringList roomIds);

private:
    void disconnectMeeting(Meeting* meeting);

    KeyedItemList<Meeting> m_meetings;
    QPointer<RoomModel> m_roomModel;
    bool m_stateTimerEnabled = false;
};
