#include "backend/room_events_service_base.h"

RoomEventsServiceBase::RoomEventsServiceBase()
{
    connect(this, &RoomEventsServiceBase::started, this, [this] { m_cancelled.store(false); });
}

RoomEventsServiceBase::~RoomEventsServiceBase() = default;

void RoomEventsServiceBase::stop() { m_cancelled.store(true); }
