/*
 * Serves the Room stream while other threads script it, push notices and release it, all through
 * one mutex and one condition variable. A stream copies the script as it opens, so a later
 * setScript() changes only later streams. A held stream follows the shared list of pushed notices
 * with its own index and writes to the client with the mutex unlocked, so a slow client blocks
 * neither push() nor other streams.
 */
#include "fake_live_event_service.h"

namespace testsupport {

namespace {
    // How often a held stream looks whether its client has gone.
    constexpr auto kCancelPoll = std::chrono::milliseconds(10);
}

FakeLiveEventService::~FakeLiveEventService() { releaseStreams(); }

void FakeLiveEventService::setScript(Script script)
{
    std::lock_guard lock(m_mutex);
    m_script = std::move(script);
}

void FakeLiveEventService::push(const liveService::RoomEventReply& notice)
{
    std::lock_guard lock(m_mutex);
    m_pushed.push_back(notice);
    m_changed.notify_all();
}

void FakeLiveEventService::releaseStreams()
{
    std::lock_guard lock(m_mutex);
    ++m_releaseGeneration;
    m_changed.notify_all();
}

int FakeLiveEventService::streamsOpened() const
{
    std::lock_guard lock(m_mutex);
    return m_opened;
}

int FakeLiveEventService::openStreams() const
{
    std::lock_guard lock(m_mutex);
    return m_open;
}

bool FakeLiveEventService::waitForOpenStreams(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_open == count; });
}

liveService::RoomEventReply FakeLiveEventService::notice(int eventType)
{
    liveService::RoomEventReply reply;
    reply.set_eventtype(static_cast<liveService::RoomEventType>(eventType));
    return reply;
}

grpc::Status FakeLiveEventService::Room(grpc::ServerContext* context, const liveService::RoomEventRequest*,
    grpc::ServerWriter<liveService::RoomEventReply>* writer)
{
    std::unique_lock lock(m_mutex);
    const Script script = m_script;
    // Taken before the welcome goes out, so a notice pushed during the scripted part waits its
    // turn. A stream opened after two pushes starts at index 2 and passes on the third.
    size_t nextPushed = m_pushed.size();
    // A stream that noted generation 3 ends once the counter reads 4; one opened after that
    // release notes 4 and stays.
    const uint64_t releaseGeneration = m_releaseGeneration;
    ++m_opened;
    ++m_open;
    m_changed.notify_all();
    lock.unlock();

    const auto run = [&]() -> grpc::Status {
        const grpc::Status gone(grpc::StatusCode::CANCELLED, "client went away");
        if (script.sendWelcome && !writer->Write(notice(liveService::ROOM_STREAM_WELCOME)))
            return gone;
        for (const auto& scripted : script.notices) {
            if (!writer->Write(scripted))
                return gone;
        }
        if (!script.holdOpen)
            return script.end;

        std::unique_lock held(m_mutex);
        for (;;) {
            while (nextPushed < m_pushed.size()) {
                // Copied, because push() may reallocate the vector while the lock is dropped for
                // the write.
                const auto pushed = m_pushed[nextPushed++];
                held.unlock();
                const bool written = writer->Write(pushed);
                held.lock();
                if (!written)
                    return gone;
            }
            // Cancellation does not signal m_changed, hence the timed wait below.
            if (context->IsCancelled())
                return gone;
            if (m_releaseGeneration != releaseGeneration)
                return script.end;
            m_changed.wait_for(held, kCancelPoll);
        }
    };
    const grpc::Status status = run();

    lock.lock();
    --m_open;
    m_changed.notify_all();
    return status;
}

} // namespace testsupport
