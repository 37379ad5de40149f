#include "meetings/meeting_model.h"

#include "flog.h"

namespace {

QString meetingId(const Meeting* meeting) { return meeting->id(); }

} // namespace

MeetingModel::MeetingModel(RoomModel* roomModel, QObject* parent)
    : ItemModelBase(QStringLiteral("meeting"), parent)
    , m_meetings(this)
    , m_roomModel(roomModel)
{
    // Views read the display role as text: a meeting reads as its name.
    static const bool registered = QMetaType::registerConverter<Meeting*, QString>(
        [](Meeting* meeting) { return meeting ? meeting->name() : QString(); });
    Q_UNUSED(registered);
    if (roomModel) {
        connect(roomModel, &RoomModel::roomsAdded, this, &MeetingModel::onRoomsAdded);
        connect(roomModel, &RoomModel::roomsRemoved, this, &MeetingModel::onRoomsRemoved);
    }
}

MeetingModel::~MeetingModel()
{
    // The meetings go with the QObject children after this destructor; their
    // signals must no longer reach the model.
    for (Meeting* meeting : m_meetings.items())
        disconnectMeeting(meeting);
}

int MeetingModel::rowCount(const QModelIndex&) const { return m_meetings.size(); }

QVariant MeetingModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !isItemRole(role))
        return QVariant();
    return QVariant::fromValue(m_meetings.at(index.row()));
}

void MeetingModel::clear() { removeMeetings(m_meetings.keys()); }

void MeetingModel::updateMeetings(QList<MeetingInfo> meetingInfos)
{
    for (const MeetingInfo& info : meetingInfos) {
        if (info.id.isEmpty()) {
            FLOG_ERROR << "MeetingInfo id is empty" << flog::makeField("obj", this) << flog::makeField("info", info);
            continue;
        }
        if (Meeting* meeting = m_meetings.find(info.id)) {
            meeting->update(info);
            continue;
        }
        auto* meeting = new Meeting(info, this);
        meeting->setRoom(m_roomModel ? m_roomModel->getRoom(info.id) : nullptr);
        connect(this, &MeetingModel::stateTimerEnabledChanged, meeting, &Meeting::setTimerEnabled);
        connect(meeting, &Meeting::startTimeChanged, this, &MeetingModel::onItemDataChanged);
        connect(meeting, &Meeting::roomChanged, this, &MeetingModel::onItemDataChanged);
        connect(meeting, &Meeting::stateChanged, this, &MeetingModel::onItemDataChanged);
        m_meetings.addItems({ meeting }, meetingId);
        emit sizeChanged();
    }
}

void MeetingModel::removeMeetings(QStringList meetingIds)
{
    const QList<Meeting*> removed = m_meetings.removeItems(meetingIds);
    if (removed.isEmpty())
        return;
    for (Meeting* meeting : removed) {
        disconnectMeeting(meeting);
        meeting->deleteLater();
    }
    emit sizeChanged();
}

void MeetingModel::disconnectMeeting(Meeting* meeting)
{
    disconnect(meeting, nullptr, this, nullptr);
    disconnect(this, nullptr, meeting, nullptr);
}

void MeetingModel::setTimerEnabled(bool enabled)
{
    if (m_stateTimerEnabled == enabled)
        return;
    m_stateTimerEnabled = enabled;
    emit stateTimerEnabledChanged(enabled);
}

void MeetingModel::onItemDataChanged()
{
    auto* meeting = qobject_cast<Meeting*>(sender());
    if (!meeting)
        return;
    const int row = m_meetings.rowOf(m_meetings.find(meeting->id()));
    if (row < 0)
        return;
    const QModelIndex changed = index(row, 0);
    emit dataChanged(changed, changed, {});
}

void MeetingModel::onRoomsAdded(QList<Room*> rooms)
{
    for (Room* room : rooms) {
        if (!room || room->type() != RoomInfo::Meeting)
            continue;
        if (Meeting* meeting = m_meetings.find(room->id()))
            meeting->setRoom(room);
    }
}

void MeetingModel::onRoomsRemoved(QStringList roomIds)
{
    for (const QString& id : roomIds) {
        if (Meeting* meeting = m_meetings.find(id))
            meeting->setRoom(nullptr);
    }
}
