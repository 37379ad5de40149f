/*
 * Implements the BASS calls on one process-wide Engine that holds the device tables, the opened
 * devices, the channels, the samples and the settings. A call looks up its handle, works on the
 * channel or device and leaves an error code in the calling thread's state. Each playback device
 * normally has a thread that mixes its playing slots period by period into the output and sleeps
 * while nothing is audible; under the manual clock advanceClock does the rendering instead. Sync
 * callbacks are gathered in Events and fired after the engine's mutex is released. Where both are
 * needed, tableMutex is taken before that mutex.
 */
#include "audio/engine/engine.h"

#include "audio/engine/channel_kinds.h"
#include "audio/engine/module_decoder.h"
#include "audio/engine/null_backend.h"
#include "audio/engine/null_device_script.h"
#include "audio/engine/pulse_backend.h"
#include "audio/engine/wav_reader.h"
#include "flog.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace audio_engine {

namespace {

    constexpr int engineRate = 48000;
    constexpr std::size_t maxDevicesPerDirection = 256;

    // One row of a device table; its position is the device number callers use. name and
    // driverText point into Engine::pool, so they outlive changes to the table.
    struct TableEntry {
        std::string driver;
        const char* name = nullptr;
        const char* driverText = nullptr;
        DWORD flags = 0;
    };

    // An initialised playback device. The engine's map and the device's own thread share
    // ownership, so a device taken out of the map stays alive until its thread is done.
    struct PlaybackDevice {
        int index = 0;
        std::string driver;
        int nativeRate = engineRate;
        int periodMs = 20;
        std::unique_ptr<PlaybackOutput> output;
        // Guards playing, which the device thread reads while other threads start and free
        // channels.
        std::mutex slotsMutex;
        std::vector<std::shared_ptr<SourceSlot>> playing;
        std::thread thread;
        std::atomic<bool> stop { false };
        // Set once by renderOnce and not cleared: a failed device stays in the engine's map until
        // it is freed, but no longer renders.
        std::atomic<bool> failed { false };
        // Lets BASS_Free recognise a call made from this device's own callback. Without a thread,
        // under the manual clock, it keeps the default id, which matches no running thread.
        std::atomic<std::thread::id> threadId;
        std::vector<float> buffer;
        // Manual clock: the time at which the next period starts. That period is rendered once the
        // clock reaches dueMs + periodMs.
        long long dueMs = 0;

        // The thread sleeps while the device has nothing to play; every
        // change that may give it something wakes it.
        std::mutex wakeMutex;
        std::condition_variable wakeUp;
        // A count and not a flag, so that run() can tell whether a wake came after the moment it
        // looked for work.
        std::uint64_t wakeCount = 0;

        bool renderOnce();
        bool hasWork();
        void wake();
        void run();
    };

    // Silence rendered after the last sound before the device suspends its
    // output: what the sound server still queues then plays out first.
    constexpr int idleHoldMs = 300;
    // A suspended device looks at its output this often, so that a failure
    // no callback reports still reaches the channels' syncs.
    constexpr auto idleCheckInterval = std::chrono::seconds(1);

    // Recording channels alive: while one captures, every playback device
    // keeps its clock (the echo canceller reads what it plays).
    std::atomic<int> liveRecordings { 0 };

    struct RecordDevice {
        int index = 0;
        std::string driver;
        int nativeRate = engineRate;
    };

    // All state of the library. There is one instance, reached through engine().
    struct Engine {
        std::mutex tableMutex; // device tables and the backend; taken before |mutex|
        std::shared_ptr<DeviceBackend> backend;
        std::shared_ptr<NullBackend> nullBackend;
        testing::Backend requested = testing::Backend::Automatic;
        std::vector<TableEntry> outputs;
        std::vector<TableEntry> inputs;
        // The backend generation last merged into the table; while it is unchanged, syncTable does
        // not ask for the device list again.
        std::uint64_t outputGeneration = 0;
        std::uint64_t inputGeneration = 0;
        // Texts handed out as C strings. Nodes of a std::set don't move and nothing is erased from
        // it, not even by resetEngine, so the pointers stay valid as long as the engine.
        std::set<std::string> pool;

        // Not held while callbacks fire or while a thread is joined: callbacks may call back into
        // the library, and a thread may need this mutex to finish.
        std::mutex mutex;
        std::map<int, std::shared_ptr<PlaybackDevice>> devices;
        // The most recent device is last; threads that chose no device of their own use that one.
        std::vector<int> initOrder;
        std::map<int, std::shared_ptr<RecordDevice>> recordDevices;
        std::vector<int> recordInitOrder;
        std::unordered_map<DWORD, std::shared_ptr<Channel>> channels;
        std::unordered_map<DWORD, std::shared_ptr<Sample>> samples;
        // Channels and samples draw from the same counter, so one number does not stand for both.
        DWORD nextHandle = 0x10001;
        std::map<DWORD, DWORD> config;
        const void* notifyPointer = nullptr;
        bool manual = false;
        long long clockMs = 0;
        // Threads that could not be joined where they were given up; joinRetired collects them
        // later.
        std::vector<std::thread> retired;
        // Raising it makes each thread forget its chosen devices the next time it calls
        // threadState().
        std::atomic<unsigned> epoch { 1 };
        // Numbers both syncs and DSPs. It starts at 1 because 0 is the failure result of the calls
        // that return these ids.
        std::atomic<DWORD> nextSync { 1 };

        ~Engine();
        void shutdownAll();
    };

    // Built on first use. Its destructor runs at exit and goes through shutdownAll, which stops
    // the device threads and frees the channels.
    Engine& engine()
    {
        static Engine instance;
        return instance;
    }

    // What the library remembers for each calling thread; -1 means the thread has chosen no
    // device.
    struct ThreadState {
        unsigned epoch = 0;
        int device = -1;
        int record = -1;
        int error = 0;
    };
    thread_local ThreadState tls;

    ThreadState& threadState()
    {
        // Another thread's state can't be reset directly, so each thread compares epochs and drops
        // stale choices itself. The last error is kept. A new thread has epoch 0 and the engine
        // starts at 1, so its first call passes through here too.
        const unsigned epoch = engine().epoch.load();
        if (tls.epoch != epoch) {
            tls.epoch = epoch;
            tls.device = -1;
            tls.record = -1;
        }
        return tls;
    }

    // Sets the error and hands back the caller's failure value, so that a check can fail in one
    // statement: 0 for most calls, -1 as a DWORD for those where 0 is a valid result.
    template <class T> T fail(int code, T value)
    {
        setError(code);
        return value;
    }

    bool ok()
    {
        setError(BASS_OK);
        return true;
    }

    // The fallback applies only to options that were not set; a stored 0 is returned as 0.
    DWORD configValue(Engine& e, DWORD option, DWORD fallback)
    {
        auto it = e.config.find(option);
        return it == e.config.end() ? fallback : it->second;
    }

    // The calling thread's playback device: its own choice, else the most recently initialised.
    int currentDevice(Engine& e)
    {
        auto& t = threadState();
        // The choice is not checked here. It may name a device that has been freed since, so
        // callers look the index up in devices before they use it.
        if (t.device >= 0)
            return t.device;
        return e.initOrder.empty() ? -1 : e.initOrder.back();
    }

    // Follows the same rule as currentDevice. The -1 for "none" needs no special case, because
    // BASS_RecordInit admits no negative index and the lookup then fails.
    int currentRecordDevice(Engine& e)
    {
        auto& t = threadState();
        if (t.record >= 0)
            return t.record;
        return e.recordInitOrder.empty() ? -1 : e.recordInitOrder.back();
    }

    const char* intern(Engine& e, const std::string& text) { return e.pool.insert(text).first->c_str(); }

    // Picks the backend on first need and keeps it until resetEngine; tableMutex must be held. A
    // backend requested through resetEngine wins, and the environment is considered only when the
    // request is Automatic.
    void ensureBackend(Engine& e)
    {
        if (e.backend)
            return;
        // Made even if PulseAudio ends up in use, because the test calls such as setNullDevices
        // address it directly.
        e.nullBackend = std::make_shared<NullBackend>();
        const char* env = std::getenv("CORVANE_AUDIO_BACKEND");
        const std::string choice = env ? env : "";
        auto requested = e.requested;
        if (requested == testing::Backend::Automatic && choice == "null")
            requested = testing::Backend::Null;
        if (requested != testing::Backend::Null) {
            auto pulse = makePulseBackend(requested == testing::Backend::Pulse);
            if (pulse) {
                e.backend = std::move(pulse);
                return;
            }
            FLOG_WARNING << "no pulseaudio server answers, using the null audio device";
        }
        e.backend = e.nullBackend;
        e.nullBackend->setPaced(!e.manual);
    }

    // Brings a direction's table in step with the backend; tableMutex held.
    void syncTable(Engine& e, bool output)
    {
        // Rows are appended and updated but not removed, so a device number keeps its meaning
        // while devices come and go.
        auto& table = output ? e.outputs : e.inputs;
        if (table.empty()) {
            // Fixed rows come first: outputs have "No sound" at 0 and "Default" at 1, inputs only
            // "Default" at 0. That is why real devices start at 2 or 1 below.
            if (output)
                table.push_back({ "", intern(e, "No sound"), nullptr, BASS_DEVICE_ENABLED });
            table.push_back({ "default", intern(e, "Default"), intern(e, "default"), 0 });
        }
        auto& seen = output ? e.outputGeneration : e.inputGeneration;
        const std::uint64_t generation = e.backend->generation();
        if (generation == seen)
            return;
        seen = generation;
        const std::size_t first = output ? 2 : 1;
        std::vector<bool> present(table.size(), false);
        for (const auto& desc : e.backend->devices(output)) {
            const std::string driver = sanitizeUtf8(desc.driver);
            const std::string name = sanitizeUtf8(desc.name);
            std::size_t at = first;
            // Devices are matched by driver and not by name, so one that returns gets its old row
            // back and one that was renamed keeps its number.
            while (at < table.size() && table[at].driver != driver)
                ++at;
            if (at == table.size()) {
                // The limit counts rows of vanished devices as well. Past it new devices are left
                // out, while known ones are still updated.
                if (table.size() - first >= maxDevicesPerDirection)
                    continue;
                // The name is filled in just below, together with that of rows found again.
                table.push_back({ driver, nullptr, intern(e, driver), 0 });
                present.push_back(false);
            }
            table[at].name = intern(e, name);
            table[at].flags = desc.flags;
            present[at] = true;
        }
        for (std::size_t i = first; i < table.size(); ++i) {
            // A vanished device loses only these two bits; its number, its name and its other
            // flags remain.
            if (!present[i])
                table[i].flags &= ~(BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT);
        }
    }

    // Flags as a caller sees them. Those of the "Default" row are worked out on each call, since
    // they depend on a setting and on the backend: with the option unset they are 0, and
    // BASS_Init(1) then fails with BASS_ERROR_DEVICE. The index must lie within the table.
    DWORD entryFlags(Engine& e, bool output, DWORD index)
    {
        const auto& table = output ? e.outputs : e.inputs;
        const DWORD defaultSlot = output ? 1 : 0;
        DWORD flags = table[index].flags;
        if (index == defaultSlot) {
            const DWORD option = output ? BASS_CONFIG_DEV_DEFAULT : BASS_CONFIG_REC_DEFAULT;
            flags = configValue(e, option, 0) && e.backend->hasDefault(output)
                ? (BASS_DEVICE_ENABLED | BASS_DEVICE_DEFAULT)
                : 0;
        }
        return flags;
    }

    BOOL deviceInfo(bool output, DWORD device, BASS_DEVICEINFO* info)
    {
        auto& e = engine();
        std::lock_guard tableLock(e.tableMutex);
        ensureBackend(e);
        // Treated as the start of an enumeration: 0 for both directions, and for outputs also 1,
        // for callers that skip "No sound". Later indices don't retry a lost connection.
        if (device == (output ? 1u : 0u) || device == 0)
            e.backend->refresh();
        syncTable(e, output);
        const auto& table = output ? e.outputs : e.inputs;
        // Tested before info, so an index past the end reports BASS_ERROR_DEVICE even with a null
        // pointer.
        if (device >= table.size())
            return fail(BASS_ERROR_DEVICE, 0);
        if (!info)
            return fail(BASS_ERROR_ILLPARAM, 0);
        DWORD flags = entryFlags(e, output, device);
        {
            std::lock_guard lock(e.mutex);
            const bool initialised = output ? e.devices.count(static_cast<int>(device)) > 0
                                            : e.recordDevices.count(static_cast<int>(device)) > 0;
            if (initialised)
                flags |= BASS_DEVICE_INIT;
        }
        // Both pointers are interned, so the caller may keep them after the locks are released.
        info->name = table[device].name;
        info->driver = table[device].driverText;
        info->flags = flags;
        return ok();
    }

    // Gathers the failure syncs of the device's channels, including those not playing at the
    // moment. Recording channels are left out because their device numbers belong to the other
    // table. The caller fires the events.
    void collectDeviceFailure(Engine& e, int device, Events& events)
    {
        std::vector<std::shared_ptr<Channel>> list;
        {
            std::lock_guard lock(e.mutex);
            for (const auto& [handle, ch] : e.channels) {
                if (ch->device == device && ch->kind != Kind::Record)
                    list.push_back(ch);
            }
        }
        for (const auto& ch : list)
            ch->collectSyncs(BASS_SYNC_DEV_FAIL, 0, events);
    }

    // Renders and writes one period. False means that the device was stopped or has failed, and it
    // ends run().
    bool PlaybackDevice::renderOnce()
    {
        if (failed.load() || stop.load())
            return false;
        // At 48000 Hz a period of 20 ms has 960 frames, so the stereo buffer holds 1920 floats.
        const std::size_t frames = static_cast<std::size_t>(engineRate * periodMs / 1000);
        buffer.resize(frames * 2);
        Events events;
        // Rendered only once the period fits: its samples then wait in the
        // device's queue alone, not in ours in front of it.
        const bool room = output->waitForRoom(frames);
        if (room) {
            mixSlots(playing, slotsMutex, buffer.data(), frames, engineRate, 2, 1.0f, events);
            fire(events);
        }
        // Waiting and writing also fail when the device is being stopped. The stop test keeps that
        // from counting as a failure, and the exchange lets a real failure be reported only once.
        if (!room || !output->write(buffer.data(), frames)) {
            if (!stop.load() && !failed.exchange(true)) {
                FLOG_WARNING << "audio device failed" << flog::makeField("device", index);
                collectDeviceFailure(engine(), index, events);
                fire(events);
            }
            return false;
        }
        return true;
    }

    // Whether |channel| has something to play: a mixer through its sources
    // only, any other playing channel always; a running slide counts too, so
    // that it ends and its sync comes on time.
    bool audible(Channel& channel, int depth)
    {
        // A source that is paused, ended or freed does not keep the device awake.
        if (channel.freed.load() || channel.ended.load() || channel.activity.load() != BASS_ACTIVE_PLAYING)
            return false;
        {
            std::lock_guard lock(channel.stateMutex);
            if (!channel.slides.empty())
                return true;
        }
        // Past 16 levels of nesting the answer is simply true. That ends the recursion and costs
        // no more than some rendering.
        if (channel.kind != Kind::Mixer || depth > 16)
            return true;
        auto& mixer = static_cast<MixerChannel&>(channel);
        // The list is copied so that the mixer's mutex is not held while the sources, which may be
        // mixers too, take their own.
        std::vector<std::shared_ptr<SourceSlot>> sources;
        {
            std::lock_guard lock(mixer.sourceSlotsMutex);
            sources = mixer.sourceSlots;
        }
        return std::any_of(
            sources.begin(), sources.end(), [depth](const auto& slot) { return audible(*slot->channel, depth + 1); });
    }

    bool PlaybackDevice::hasWork()
    {
        // A capture in progress counts as work for each playback device, even one with nothing
        // playing.
        if (liveRecordings.load() > 0)
            return true;
        // Copied for the same reason as in audible(): slotsMutex is released before the channels'
        // own locks are taken.
        std::vector<std::shared_ptr<SourceSlot>> current;
        {
            std::lock_guard lock(slotsMutex);
            current = playing;
        }
        return std::any_of(current.begin(), current.end(), [](const auto& slot) { return audible(*slot->channel, 0); });
    }

    // The count is raised under wakeMutex, which the sleeping thread holds while it tests its
    // condition. A wake therefore cannot slip in between that test and the sleep.
    void PlaybackDevice::wake()
    {
        {
            std::lock_guard lock(wakeMutex);
            ++wakeCount;
        }
        wakeUp.notify_all();
    }

    // Renders period after period while there is something to play; then,
    // after the hold, suspends the output and sleeps until woken.
    void PlaybackDevice::run()
    {
        // Rounded up, so that the hold lasts at least idleHoldMs: periods of 20 ms give 15,
        // periods of 7 ms give 43.
        const int holdPeriods = (idleHoldMs + periodMs - 1) / periodMs;
        int idlePeriods = 0;
        bool suspended = false;
        while (!stop.load()) {
            // Read before hasWork(). If a channel starts right after that check, the count no
            // longer equals seen and the wait below returns at once instead of sleeping through
            // the change.
            std::uint64_t seen = 0;
            {
                std::lock_guard lock(wakeMutex);
                seen = wakeCount;
            }
            if (hasWork()) {
                idlePeriods = 0;
            } else if (idlePeriods < holdPeriods) {
                // Periods within the hold are still rendered and written, as silence.
                ++idlePeriods;
            } else {
                // The thread may come past here many times during one idle phase, but the output
                // is suspended only the first time.
                if (!suspended) {
                    output->suspend([this] { wake(); });
                    suspended = true;
                    FLOG_DEBUG << "audio device idle" << flog::makeField("device", index);
                }
                std::unique_lock lock(wakeMutex);
                wakeUp.wait_for(lock, idleCheckInterval, [&] { return stop.load() || wakeCount != seen; });
                lock.unlock();
                // After a timeout or a wake that brought no work the thread goes back to sleep. An
                // unhealthy output falls through to renderOnce, whose failed write then reports
                // the failure to the channels.
                if (!stop.load() && !hasWork() && output->healthy())
                    continue;
            }
            if (suspended) {
                // The output must be resumed before it is written to again.
                output->resume();
                suspended = false;
            }
            if (!renderOnce())
                return;
        }
    }

    // The count is raised before the thread exists, so runningThreads() includes it as soon as
    // this returns. The thread's copy of the pointer keeps the device alive while run() uses it.
    void startDeviceThread(const std::shared_ptr<PlaybackDevice>& device)
    {
        ++runningEngineThreads;
        device->thread = std::thread([device] {
            const std::string name = "audio out " + std::to_string(device->index);
            nameThread(name.c_str());
            device->threadId = std::this_thread::get_id();
            device->run();
            --runningEngineThreads;
        });
    }

    // Wakes the thread of the device that |channel| plays on.
    void wakeDeviceOf(const Channel& channel)
    {
        // The pointer is taken under the engine mutex and the wake is sent after its release. A
        // channel whose device is gone wakes nothing.
        auto& e = engine();
        std::shared_ptr<PlaybackDevice> device;
        {
            std::lock_guard lock(e.mutex);
            auto it = e.devices.find(channel.device);
            if (it != e.devices.end())
                device = it->second;
        }
        if (device)
            device->wake();
    }

    // Needed when a recording starts, because that gives work to all devices at once. A sleeping
    // one would otherwise notice only at its next idle check, up to a second later.
    void wakeAllDevices()
    {
        auto& e = engine();
        std::vector<std::shared_ptr<PlaybackDevice>> devices;
        {
            std::lock_guard lock(e.mutex);
            for (const auto& [index, device] : e.devices)
                devices.push_back(device);
        }
        for (const auto& device : devices)
            device->wake();
    }

    // Joins the threads that were put aside. The list is swapped out under the mutex and joined
    // without it, since a thread on its way out may still need the mutex.
    void joinRetired(Engine& e)
    {
        std::vector<std::thread> retired;
        {
            std::lock_guard lock(e.mutex);
            retired.swap(e.retired);
        }
        for (auto& t : retired) {
            // A thread cannot join itself; it goes back on the list for a later call from another
            // thread.
            if (t.get_id() != std::this_thread::get_id() && t.joinable())
                t.join();
            else if (t.joinable())
                retireThread(std::move(t));
        }
    }

    // The order matters. The flag comes first, so that the write about to fail is not taken for a
    // device failure; output->stop() then releases a blocked write, and wake() a sleeping thread.
    // Must not run on the device's own thread or with the engine mutex held, or the join would not
    // return.
    void stopDevice(const std::shared_ptr<PlaybackDevice>& device)
    {
        device->stop = true;
        device->output->stop();
        device->wake();
        if (device->thread.joinable())
            device->thread.join();
    }

    // Frees every channel that |pred| selects; the engine mutex is not held.
    template <class Pred> void freeChannelsWhere(Engine& e, Pred pred, Events& events)
    {
        std::vector<std::shared_ptr<Channel>> list;
        {
            std::lock_guard lock(e.mutex);
            for (const auto& [handle, ch] : e.channels) {
                if (pred(*ch))
                    list.push_back(ch);
            }
        }
        // The map has no useful order. Handles grow with each new channel, so sorting frees the
        // channels, and gathers their free syncs, in the order they were made.
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->handle < b->handle; });
        for (const auto& ch : list)
            freeChannel(ch, events);
    }

    // Looks up a handle and insists on its kind. An unknown handle and a wrong kind both leave
    // BASS_ERROR_HANDLE. The cast is unchecked, so the kinds passed must all be implemented by T.
    template <class T> std::shared_ptr<T> findKind(DWORD handle, std::initializer_list<Kind> kinds)
    {
        auto ch = findChannel(handle);
        if (!ch)
            return nullptr;
        if (std::find(kinds.begin(), kinds.end(), ch->kind) == kinds.end()) {
            setError(BASS_ERROR_HANDLE);
            return nullptr;
        }
        return std::static_pointer_cast<T>(ch);
    }

    // A new channel on the calling thread's device; 0 with the error set when there is none.
    // The channel is made outside the engine's lock: a splitter's constructor takes its
    // source's buffer lock, which a device thread holds while a stream callback of the
    // source calls back into the engine (and so takes the engine's lock).
    template <class T, class... Args> DWORD addChannel(int device, Args&&... args)
    {
        auto& e = engine();
        std::unique_lock lock(e.mutex);
        if (device < 0 || !e.devices.count(device))
            return fail<DWORD>(BASS_ERROR_INIT, 0);
        // The handle is reserved before the lock is dropped, so two channels made at the same time
        // get different ones.
        const DWORD handle = e.nextHandle++;
        lock.unlock();
        auto channel = std::make_shared<T>(handle, device, std::forward<Args>(args)...);
        lock.lock();
        // The device may have been freed while the lock was released. The new channel is then
        // discarded and its handle stays unused.
        if (!e.devices.count(device))
            return fail<DWORD>(BASS_ERROR_INIT, 0);
        e.channels[handle] = std::move(channel);
        return handle;
    }

    // The result is only a candidate, possibly -1; the code that registers the channel checks it
    // again under the lock.
    int playbackDeviceForNew()
    {
        auto& e = engine();
        std::lock_guard lock(e.mutex);
        return currentDevice(e);
    }

    bool validFormat(DWORD freq, DWORD chans) { return freq >= 1000 && freq <= 384000 && chans >= 1 && chans <= 8; }

    // Registers decoded data as a sample on the calling thread's device. The sample belongs to
    // that device and goes away when BASS_Free closes it.
    HSAMPLE addSample(int freq, int chans, DWORD flags, std::vector<float> data)
    {
        auto& e = engine();
        std::lock_guard lock(e.mutex);
        const int device = currentDevice(e);
        if (device < 0 || !e.devices.count(device))
            return fail<HSAMPLE>(BASS_ERROR_INIT, 0);
        auto sample = std::make_shared<Sample>();
        sample->handle = e.nextHandle++;
        sample->device = device;
        sample->freq = freq;
        sample->chans = chans;
        sample->flags = flags;
        sample->data = std::make_shared<std::vector<float>>(std::move(data));
        e.samples[sample->handle] = sample;
        setError(BASS_OK);
        return sample->handle;
    }

    // Reads raw bytes from memory or from a file into bytes. On failure the error is already set,
    // so callers just return 0.
    bool loadBytes(BOOL mem, const void* file, QWORD offset, DWORD length, std::vector<std::uint8_t>& bytes)
    {
        if (!file) {
            setError(BASS_ERROR_ILLPARAM);
            return false;
        }
        if (mem) {
            // The size of a memory block can't be found out here, so a length is required. For a
            // file, 0 means up to its end.
            if (length == 0) {
                setError(BASS_ERROR_ILLPARAM);
                return false;
            }
            const auto* p = static_cast<const std::uint8_t*>(file) + offset;
            bytes.assign(p, p + length);
            return true;
        }
        std::ifstream in(static_cast<const char*>(file), std::ios::binary);
        if (!in) {
            setError(BASS_ERROR_FILEOPEN);
            return false;
        }
        in.seekg(static_cast<std::streamoff>(offset));
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        // The rest of the file is read first and then cut, so a length beyond its end yields what
        // there is.
        if (length > 0 && bytes.size() > length)
            bytes.resize(length);
        return true;
    }

    Engine::~Engine() { shutdownAll(); }

    // The maps are emptied first, so that no new channel finds a device. The device threads are
    // stopped next and the channels freed after that, when no device thread renders them any more.
    // Threads retired along the way are joined last. The engine mutex must not be held by the
    // caller.
    void Engine::shutdownAll()
    {
        Events events;
        std::vector<std::shared_ptr<PlaybackDevice>> stopping;
        {
            std::lock_guard lock(mutex);
            for (auto& [index, device] : devices)
                stopping.push_back(device);
            devices.clear();
            initOrder.clear();
            recordDevices.clear();
            recordInitOrder.clear();
        }
        for (auto& device : stopping)
            stopDevice(device);
        freeChannelsWhere(*this, [](const Channel&) { return true; }, events);
        {
            std::lock_guard lock(mutex);
            samples.clear();
        }
        fire(events);
        joinRetired(*this);
    }

} // namespace

void setError(int code)
{
    threadState().error = code;
}

// Puts aside a thread that can't be joined on the spot. The caller must not hold the engine mutex,
// which is taken here.
void retireThread(std::thread&& thread)
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    e.retired.push_back(std::move(thread));
}

// The returned pointer shares ownership, so the channel stays alive for the caller even if another
// thread frees it meanwhile. The error is set only when the handle is unknown; on success it is
// left as it was.
std::shared_ptr<Channel> findChannel(DWORD handle)
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    auto it = e.channels.find(handle);
    if (it == e.channels.end()) {
        setError(BASS_ERROR_HANDLE);
        return nullptr;
    }
    return it->second;
}

// Takes a channel out of everything that refers to it: the handle map, its sample, its device's
// slots and its splitters. The caller must not hold the engine mutex and has to fire the events
// afterwards.
void freeChannel(const std::shared_ptr<Channel>& channel, Events& events)
{
    // Only the first caller gets past this, so repeated or simultaneous frees collect one set of
    // free syncs and lower liveRecordings once.
    if (channel->freed.exchange(true))
        return;
    auto& e = engine();
    std::shared_ptr<PlaybackDevice> device;
    {
        std::lock_guard lock(e.mutex);
        // The handle goes first: from here on no call can look the channel up, while those that
        // already have it keep it alive.
        e.channels.erase(channel->handle);
        if (channel->kind == Kind::SampleStream) {
            auto sample = e.samples.find(static_cast<SampleChannel&>(*channel).sample);
            if (sample != e.samples.end())
                std::erase(sample->second->channels, channel->handle);
        }
        // A recording's device number counts in the recording table, so looking it up among the
        // playback devices could hit an unrelated one.
        if (channel->kind != Kind::Record) {
            auto it = e.devices.find(channel->device);
            if (it != e.devices.end())
                device = it->second;
        }
    }
    // A read in progress on another thread finishes first; no callback follows the free.
    if (!readingOnThisThread(channel.get())) {
        // Locked and released at once, just to wait. A free from within the channel's own callback
        // skips this, as the thread would wait for itself.
        std::lock_guard wait(channel->readMutex);
    }
    if (device) {
        std::lock_guard lock(device->slotsMutex);
        std::erase_if(device->playing, [&](const auto& slot) { return slot->channel == channel; });
    }
    // The pointer is copied out so that the channel's stateMutex and the split's mutex are not
    // held together.
    std::shared_ptr<SplitShared> split;
    {
        std::lock_guard lock(channel->stateMutex);
        split = channel->split;
    }
    if (split) {
        std::lock_guard lock(split->mutex);
        split->sourceGone = true;
    }
    channel->onFree(events);
    channel->activity = BASS_ACTIVE_STOPPED;
    // Matches the increment in BASS_RecordStart; once it reaches 0, idle playback devices may
    // sleep again.
    if (channel->kind == Kind::Record)
        --liveRecordings;
    channel->collectSyncs(BASS_SYNC_FREE, 0, events);
}

} // namespace audio_engine

using namespace audio_engine;

// ---- library and devices ------------------------------------------------------

DWORD BASS_GetVersion()
{
    setError(BASS_OK);
    return 0x02041100;
}

BOOL BASS_SetConfig(DWORD option, DWORD value)
{
    // Options outside this list are refused. The value is stored unchecked: the code that reads it
    // applies its own limits, and device settings take effect when the next device is initialised.
    switch (option) {
    case BASS_CONFIG_BUFFER:
    case BASS_CONFIG_UPDATEPERIOD:
    case BASS_CONFIG_DEV_BUFFER:
    case BASS_CONFIG_IOS_SESSION:
    case BASS_CONFIG_DEV_DEFAULT:
    case BASS_CONFIG_UNICODE:
    case BASS_CONFIG_DEV_PERIOD:
    case BASS_CONFIG_REC_DEFAULT:
    case BASS_CONFIG_SPLIT_BUFFER:
        break;
    default:
        return fail(BASS_ERROR_ILLTYPE, 0);
    }
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    e.config[option] = value;
    return ok();
}

BOOL BASS_SetConfigPtr(DWORD option, const void* value)
{
    if (option != BASS_CONFIG_IOS_NOTIFY)
        return fail(BASS_ERROR_ILLTYPE, 0);
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    e.notifyPointer = value; // only meaningful on mobile systems
    return ok();
}

BOOL BASS_GetDeviceInfo(DWORD device, BASS_DEVICEINFO* info)
{
    return deviceInfo(true, device, info);
}

BOOL BASS_RecordGetDeviceInfo(DWORD device, BASS_DEVICEINFO* info)
{
    return deviceInfo(false, device, info);
}

BOOL BASS_Init(int device, DWORD freq, DWORD flags, void* win, const void* dsguid)
{
    auto& e = engine();
    // Entry points that open or close devices also clear away threads that ended earlier.
    joinRetired(e);
    // -1 asks for the default device, which is row 1 of the output table.
    if (device == -1)
        device = 1;
    if (device < 0)
        return fail(BASS_ERROR_DEVICE, 0);
    std::shared_ptr<DeviceBackend> backend;
    std::string driver;
    {
        std::lock_guard tableLock(e.tableMutex);
        ensureBackend(e);
        syncTable(e, true);
        if (static_cast<std::size_t>(device) >= e.outputs.size())
            return fail(BASS_ERROR_DEVICE, 0);
        if (device > 0 && !(entryFlags(e, true, static_cast<DWORD>(device)) & BASS_DEVICE_ENABLED))
            return fail(BASS_ERROR_DEVICE, 0);
        backend = e.backend;
        // For rows 0 and 1 the driver stays empty; openPlayback takes an empty driver as the
        // system default.
        driver = device > 1 ? e.outputs[static_cast<std::size_t>(device)].driver : std::string();
    }
    StreamFormat format;
    bool manual = false;
    {
        std::lock_guard lock(e.mutex);
        if (e.devices.count(device))
            return fail(BASS_ERROR_ALREADY, 0);
        format.bufferMs = static_cast<int>(configValue(e, BASS_CONFIG_DEV_BUFFER, 60));
        // A setting of 2 becomes 5 and one of 500 becomes 100. Zero would break the division in
        // run().
        format.periodMs = std::clamp(static_cast<int>(configValue(e, BASS_CONFIG_DEV_PERIOD, 20)), 5, 100);
        manual = e.manual;
    }
    auto dev = std::make_shared<PlaybackDevice>();
    dev->index = device;
    dev->driver = driver;
    dev->periodMs = device == 0 ? 20 : format.periodMs;
    if (device == 0) {
        dev->output = makeSilentOutput(format, !manual);
    } else {
        OpenError error;
        // Opened with neither mutex held, so other calls can go on meanwhile.
        dev->output = backend->openPlayback(driver, format, error);
        if (!dev->output)
            return fail(error.code ? error.code : BASS_ERROR_DEVICE, 0);
        dev->nativeRate = backend->nativeRate(true, driver);
    }
    {
        std::lock_guard lock(e.mutex);
        // Checked a second time, because another thread may have initialised the same device
        // during the open. The later one stops its output and gives up.
        if (e.devices.count(device)) {
            dev->output->stop();
            return fail(BASS_ERROR_ALREADY, 0);
        }
        e.devices[device] = dev;
        e.initOrder.push_back(device);
        // Starts from the present clock, so that a device opened late does not render the time
        // before it existed.
        dev->dueMs = e.clockMs;
        // Under the manual clock no thread is started; advanceClock calls renderOnce itself.
        if (!manual)
            startDeviceThread(dev);
        threadState().device = device;
    }
    return ok();
}

BOOL BASS_Free()
{
    auto& e = engine();
    std::shared_ptr<PlaybackDevice> device;
    {
        std::lock_guard lock(e.mutex);
        const int index = currentDevice(e);
        auto it = e.devices.find(index);
        if (it == e.devices.end())
            return fail(BASS_ERROR_INIT, 0);
        // Stopping joins the device's thread, which is the one running here when a callback makes
        // this call.
        if (it->second->threadId.load() == std::this_thread::get_id())
            return fail(BASS_ERROR_BUSY, 0); // from the device's own callback
        device = it->second;
        // Removed from the map before anything is stopped, so that no new channel can be added to
        // it in the meantime.
        e.devices.erase(it);
        std::erase(e.initOrder, index);
        for (auto s = e.samples.begin(); s != e.samples.end();) {
            if (s->second->device == index)
                s = e.samples.erase(s);
            else
                ++s;
        }
    }
    // Runs after the mutex is released, since the rendering thread may need it before it can end.
    stopDevice(device);
    Events events;
    const int index = device->index;
    // Recording channels are spared: the same number in their table means a different device.
    freeChannelsWhere(e, [index](const Channel& ch) { return ch.kind != Kind::Record && ch.device == index; }, events);
    fire(events);
    joinRetired(e);
    return ok();
}

DWORD BASS_GetDevice()
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    const int device = currentDevice(e);
    if (device < 0 || !e.devices.count(device))
        return fail<DWORD>(BASS_ERROR_INIT, static_cast<DWORD>(-1));
    setError(BASS_OK);
    return static_cast<DWORD>(device);
}

// Changes the choice of the calling thread only; other threads keep theirs.
BOOL BASS_SetDevice(DWORD device)
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    // A number above 0xffff, such as -1 passed as a DWORD, counts as no device at all; any other
    // unknown one counts as not initialised.
    if (!e.devices.count(static_cast<int>(device)))
        return fail(device > 0xffff ? BASS_ERROR_DEVICE : BASS_ERROR_INIT, 0);
    threadState().device = static_cast<int>(device);
    return ok();
}

BOOL BASS_GetInfo(BASS_INFO* info)
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    auto it = e.devices.find(currentDevice(e));
    if (it == e.devices.end())
        return fail(BASS_ERROR_INIT, 0);
    if (!info)
        return fail(BASS_ERROR_ILLPARAM, 0);
    *info = BASS_INFO {};
    info->speakers = 2;
    info->latency = static_cast<DWORD>(it->second->periodMs);
    info->minbuf = static_cast<DWORD>(configValue(e, BASS_CONFIG_DEV_BUFFER, 60));
    info->freq = static_cast<DWORD>(it->second->nativeRate);
    return ok();
}

BOOL BASS_RecordGetInfo(BASS_RECORDINFO* info)
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    auto it = e.recordDevices.find(currentRecordDevice(e));
    if (it == e.recordDevices.end())
        return fail(BASS_ERROR_INIT, 0);
    if (!info)
        return fail(BASS_ERROR_ILLPARAM, 0);
    *info = BASS_RECORDINFO {};
    info->inputs = 1;
    info->singlein = 1;
    info->freq = static_cast<DWORD>(it->second->nativeRate);
    return ok();
}

// True while a real device is open and has not failed. "No sound" at index 0 does not count, and a
// suspended device still does.
BOOL BASS_IsStarted()
{
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    setError(BASS_OK);
    for (const auto& [index, device] : e.devices) {
        if (index > 0 && !device->failed.load())
            return 1;
    }
    return 0;
}

// Reading the code does not clear it, so asking twice gives the same answer.
int BASS_ErrorGetCode()
{
    return threadState().error;
}

// ---- recording -----------------------------------------------------------------

BOOL BASS_RecordInit(int device)
{
    auto& e = engine();
    // The input table has no "No sound" row, so its default is 0 and not 1.
    if (device == -1)
        device = 0;
    if (device < 0)
        return fail(BASS_ERROR_DEVICE, 0);
    std::string driver;
    int nativeRate = engineRate;
    {
        std::lock_guard tableLock(e.tableMutex);
        ensureBackend(e);
        syncTable(e, false);
        if (static_cast<std::size_t>(device) >= e.inputs.size()
            || !(entryFlags(e, false, static_cast<DWORD>(device)) & BASS_DEVICE_ENABLED))
            return fail(BASS_ERROR_DEVICE, 0);
        // An empty driver again stands for the system default.
        driver = device > 0 ? e.inputs[static_cast<std::size_t>(device)].driver : std::string();
        nativeRate = e.backend->nativeRate(false, driver);
    }
    std::lock_guard lock(e.mutex);
    if (e.recordDevices.count(device))
        return fail(BASS_ERROR_ALREADY, 0);
    // Only the choice is noted here; the capture stream itself is opened by BASS_RecordStart.
    auto rec = std::make_shared<RecordDevice>();
    rec->index = device;
    rec->driver = driver;
    rec->nativeRate = nativeRate;
    e.recordDevices[device] = rec;
    e.recordInitOrder.push_back(device);
    threadState().record = device;
    return ok();
}

HRECORD BASS_RecordStart(DWORD freq, DWORD chans, DWORD flags, RECORDPROC* proc, void* user)
{
    auto& e = engine();
    joinRetired(e);
    if (!validFormat(freq, chans))
        return fail<HRECORD>(BASS_ERROR_FORMAT, 0);
    if (!(flags & BASS_SAMPLE_FLOAT))
        return fail<HRECORD>(BASS_ERROR_FORMAT, 0);
    std::shared_ptr<RecordDevice> device;
    bool manual = false;
    {
        std::lock_guard lock(e.mutex);
        auto it = e.recordDevices.find(currentRecordDevice(e));
        if (it == e.recordDevices.end())
            return fail<HRECORD>(BASS_ERROR_INIT, 0);
        device = it->second;
        manual = e.manual;
        // A recording device carries one channel at a time.
        for (const auto& [handle, ch] : e.channels) {
            if (ch->kind == Kind::Record && ch->device == device->index)
                return fail<HRECORD>(BASS_ERROR_ALREADY, 0);
        }
    }
    std::shared_ptr<DeviceBackend> backend;
    {
        // The engine mutex has been released by now, which keeps the order of the two mutexes.
        std::lock_guard tableLock(e.tableMutex);
        backend = e.backend;
    }
    // The upper 16 bits of flags carry the period in milliseconds: 20 << 16 gives 20, while 0 is
    // raised to 5. The lower 16 bits are passed on as the channel's flags below.
    const int periodMs = std::clamp(static_cast<int>(flags >> 16), 5, 500);
    // The buffer holds three periods, for example 60 ms for a period of 20.
    StreamFormat format { static_cast<int>(freq), static_cast<int>(chans), periodMs * 3, periodMs };
    OpenError error;
    auto input = backend->openCapture(device->driver, format, error);
    if (!input)
        return fail<HRECORD>(error.code ? error.code : BASS_ERROR_DEVICE, 0);
    std::shared_ptr<RecordChannel> channel;
    {
        std::lock_guard lock(e.mutex);
        const DWORD handle = e.nextHandle++;
        channel = std::make_shared<RecordChannel>(handle, device->index, static_cast<int>(freq),
            static_cast<int>(chans), flags & 0xffffu, proc, user, std::move(input), periodMs);
        channel->activity = (flags & BASS_RECORD_PAUSE) ? BASS_ACTIVE_PAUSED : BASS_ACTIVE_PLAYING;
        channel->dueMs = e.clockMs;
        e.channels[handle] = channel;
        // Counted before the devices are woken, so that their hasWork() already sees the
        // recording.
        ++liveRecordings;
    }
    wakeAllDevices();
    // Started after the channel is registered, so that the recording procedure can already use the
    // handle it is given.
    if (!manual)
        channel->startThread();
    setError(BASS_OK);
    return channel->handle;
}

BOOL BASS_RecordFree()
{
    auto& e = engine();
    int index = -1;
    {
        std::lock_guard lock(e.mutex);
        index = currentRecordDevice(e);
        if (!e.recordDevices.count(index))
            return fail(BASS_ERROR_INIT, 0);
        // A call from the recording's own procedure is refused, as BASS_Free does for playback.
        for (const auto& [handle, ch] : e.channels) {
            if (ch->kind == Kind::Record && ch->device == index
                && static_cast<RecordChannel&>(*ch).threadId.load() == std::this_thread::get_id())
                return fail(BASS_ERROR_BUSY, 0); // from its own recording callback
        }
        // Once the device is gone from the map no new recording can start on it, so the free below
        // catches them all.
        e.recordDevices.erase(index);
        std::erase(e.recordInitOrder, index);
    }
    Events events;
    freeChannelsWhere(e, [index](const Channel& ch) { return ch.kind == Kind::Record && ch.device == index; }, events);
    fire(events);
    joinRetired(e);
    return ok();
}

// ---- channels --------------------------------------------------------------------

HSTREAM BASS_StreamCreate(DWORD freq, DWORD chans, DWORD flags, STREAMPROC* proc, void* user)
{
    if (!validFormat(freq, chans) || !(flags & BASS_SAMPLE_FLOAT))
        return fail<HSTREAM>(BASS_ERROR_FORMAT, 0);
    if (!proc)
        return fail<HSTREAM>(BASS_ERROR_ILLPARAM, 0);
    const int device = playbackDeviceForNew();
    HSTREAM handle = 0;
    // STREAMPROC_PUSH is a marker and not a function to call: such a stream gets its data from
    // BASS_StreamPutData.
    if (proc == STREAMPROC_PUSH)
        handle = addChannel<PushChannel>(device, static_cast<int>(freq), static_cast<int>(chans), flags);
    else
        handle = addChannel<StreamChannel>(device, static_cast<int>(freq), static_cast<int>(chans), flags, proc, user);
    if (handle)
        setError(BASS_OK);
    return handle;
}

DWORD BASS_StreamPutData(HSTREAM handle, const void* buffer, DWORD length)
{
    auto push = findKind<PushChannel>(handle, { Kind::Push });
    if (!push)
        return static_cast<DWORD>(-1);
    // The end mark travels as a bit in the length, so it is split off before the length is used.
    const bool end = (length & BASS_STREAMPROC_END) != 0;
    const DWORD bytes = length & ~BASS_STREAMPROC_END;
    // Only whole frames are taken: a stereo stream accepts 8 or 16 bytes but not 12. A null buffer
    // is fine with length 0, which allows the end mark to be sent on its own.
    if (bytes % (sizeof(float) * static_cast<DWORD>(push->chans)) != 0 || (bytes > 0 && !buffer))
        return fail(BASS_ERROR_ILLPARAM, static_cast<DWORD>(-1));
    setError(BASS_OK);
    return push->put(static_cast<const float*>(buffer), bytes / sizeof(float), end);
}

BOOL BASS_StreamFree(HSTREAM handle)
{
    // Recordings are not in the list; they are freed through BASS_RecordFree.
    auto ch = findKind<Channel>(handle,
        { Kind::Stream, Kind::Push, Kind::Mixer, Kind::Splitter, Kind::SampleStream, Kind::Music });
    if (!ch)
        return 0;
    Events events;
    freeChannel(ch, events);
    fire(events);
    return ok();
}

BOOL BASS_ChannelPlay(DWORD handle, BOOL restart)
{
    auto ch = findChannel(handle);
    if (!ch)
        return 0;
    // The capture was set going by BASS_RecordStart, so playing a recording merely changes its
    // state.
    if (ch->kind == Kind::Record) {
        ch->activity = BASS_ACTIVE_PLAYING;
        return ok();
    }
    // Decoding channels are pulled by BASS_ChannelGetData or by a mixer and have no place among a
    // device's slots.
    if (ch->decoding())
        return fail(BASS_ERROR_DECODE, 0);
    auto& e = engine();
    std::shared_ptr<PlaybackDevice> device;
    {
        std::lock_guard lock(e.mutex);
        auto it = e.devices.find(ch->device);
        if (it == e.devices.end())
            return fail(BASS_ERROR_INIT, 0);
        device = it->second;
    }
    {
        std::lock_guard lock(device->slotsMutex);
        // Looked up and added under one lock, so that playing a channel twice does not mix it
        // twice.
        const bool present = std::any_of(device->playing.begin(), device->playing.end(),
            [&](const auto& slot) { return slot->channel == ch; });
        if (!present)
            device->playing.push_back(std::make_shared<SourceSlot>(ch, 0));
    }
    ch->stoppedBySlide = false;
    ch->activity = BASS_ACTIVE_PLAYING;
    // The state is set before the wake, otherwise the device could look, find nothing audible and
    // go back to sleep.
    device->wake();
    return ok();
}

BOOL BASS_ChannelSetAttribute(DWORD handle, DWORD attrib, float value)
{
    auto ch = findChannel(handle);
    if (!ch)
        return 0;
    switch (attrib) {
    case BASS_ATTRIB_VOL:
    case BASS_ATTRIB_VOLDSP:
    case BASS_ATTRIB_SRC:
    case BASS_ATTRIB_BUFFER:
        break;
    case BASS_ATTRIB_GRANULE:
        // The comparison is written in the negative so that NaN is refused too. The upper limit is
        // ten times the rate, or 441000 for a channel at 44100 Hz.
        if (!(value >= 0) || value > static_cast<float>(ch->freq) * 10)
            return fail(BASS_ERROR_ILLPARAM, 0);
        // Only whole values are stored: 512.7 becomes 512.
        value = std::floor(value);
        break;
    case BASS_ATTRIB_MIXER_THREADS:
    case BASS_ATTRIB_MIXER_VOL:
        if (ch->kind != Kind::Mixer)
            return fail(BASS_ERROR_ILLTYPE, 0);
        break;
    default:
        return fail(BASS_ERROR_ILLTYPE, 0);
    }
    if (std::isnan(value))
        return fail(BASS_ERROR_ILLPARAM, 0);
    ch->setAttribute(attrib, value);
    return ok();
}

BOOL BASS_ChannelGetAttribute(DWORD handle, DWORD attrib, float* value)
{
    auto ch = findChannel(handle);
    if (!ch)
        return 0;
    if (!value)
        return fail(BASS_ERROR_ILLPARAM, 0);
    switch (attrib) {
    case BASS_ATTRIB_VOL:
    case BASS_ATTRIB_VOLDSP:
    case BASS_ATTRIB_SRC:
    case BASS_ATTRIB_BUFFER:
    case BASS_ATTRIB_GRANULE:
        break;
    case BASS_ATTRIB_MIXER_THREADS:
    case BASS_ATTRIB_MIXER_VOL:
        if (ch->kind != Kind::Mixer)
            return fail(BASS_ERROR_ILLTYPE, 0);
        break;
    default:
        return fail(BASS_ERROR_ILLTYPE, 0);
    }
    *value = ch->attribute(attrib);
    return ok();
}

BOOL BASS_ChannelSlideAttribute(DWORD handle, DWORD attrib, float value, DWORD time)
{
    auto ch = findChannel(handle);
    if (!ch)
        return 0;
    if (attrib != BASS_ATTRIB_VOL && attrib != BASS_ATTRIB_VOLDSP && attrib != BASS_ATTRIB_MIXER_VOL)
        return fail(BASS_ERROR_ILLTYPE, 0);
    if (attrib == BASS_ATTRIB_MIXER_VOL && ch->kind != Kind::Mixer)
        return fail(BASS_ERROR_ILLTYPE, 0);
    // The one negative target let through is -1 on BASS_ATTRIB_VOL.
    if (std::isnan(value) || (value < 0 && !(value == -1.0f && attrib == BASS_ATTRIB_VOL)))
        return fail(BASS_ERROR_ILLPARAM, 0);
    ch->slideAttribute(attrib, value, time);
    // Slides advance with rendering, so a sleeping device has to wake even if the channel has
    // nothing else to play.
    wakeDeviceOf(*ch);
    return ok();
}

HSYNC BASS_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user)
{
    auto ch = findChannel(handle);
    if (!ch)
        return 0;
    // The low 16 bits name the event. The upper bits modify it and are stored along with it.
    const DWORD base = type & 0xffffu;
    if (base != BASS_SYNC_END && base != BASS_SYNC_SLIDE && base != BASS_SYNC_FREE && base != BASS_SYNC_DEV_FAIL)
        return fail<HSYNC>(BASS_ERROR_ILLTYPE, 0);
    if (!proc)
        return fail<HSYNC>(BASS_ERROR_ILLPARAM, 0);
    const HSYNC id = engine().nextSync++;
    // The syncs are guarded by the channel's own mutex; the engine's is not needed once the
    // channel is found.
    std::lock_guard lock(ch->stateMutex);
    ch->syncs.push_back({ id, type, proc, user });
    setError(BASS_OK);
    return id;
}

HSYNC BASS_Mixer_ChannelSetSync(DWORD handle, DWORD type, QWORD param, SYNCPROC* proc, void* user)
{
    auto ch = findChannel(handle);
    if (!ch)
        return 0;
    // The mixer variant accepts only a channel that is in a mixer at the moment.
    if (!ch->inMixer.load())
        return fail<HSYNC>(BASS_ERROR_HANDLE, 0);
    return BASS_ChannelSetSync(handle, type, param, proc, user);
}

BOOL BASS_ChannelRemoveSync(DWORD handle, HSYNC sync)
{
    auto ch = findChannel(handle);
    if (!ch)
        return 0;
    std::lock_guard lock(ch->stateMutex);
    const auto removed = std::erase_if(ch->syncs, [sync](const Sync& s) { return s.id == sync; });
    // An id that was not found, for instance one removed before, is reported as a bad handle.
    if (removed == 0)
        return fail(BASS_ERROR_HANDLE, 0);
    return ok();
}

HDSP BASS_ChannelSetDSP(DWORD handle, DSPPROC* proc, void* user, int priority)
{
    auto ch = findChannel(handle);
    if (!ch)
        return 0;
    if (!proc)
        return fail<HDSP>(BASS_ERROR_ILLPARAM, 0);
    const HDSP id = engine().nextSync++;
    std::lock_guard lock(ch->stateMutex);
    // Keeps the list sorted from high to low priority, with equals in the order they were added.
    // With 5 and 0 present, a new 3 goes between them and a new 0 to the end.
    auto at = std::find_if(ch->dsps.begin(), ch->dsps.end(), [priority](const Dsp& d) { return d.priority < priority; });
    ch->dsps.insert(at, { id, proc, user, priority });
    setError(BASS_OK);
    return id;
}

DWORD BASS_ChannelGetData(DWORD handle, void* buffer, DWORD length)
{
    constexpr DWORD failed = static_cast<DWORD>(-1);
    auto ch = findChannel(handle);
    if (!ch)
        return failed;
    if (ch->kind == Kind::Record || !ch->decoding())
        return fail(BASS_ERROR_NOTAVAIL, failed);
    if (!buffer) {
        // Without a buffer the only valid request is the question how much data is available.
        if (length != BASS_DATA_AVAILABLE)
            return fail(BASS_ERROR_ILLPARAM, failed);
        setError(BASS_OK);
        return ch->available();
    }
    // A mixer reads its sources itself; a second reader would take frames away from it.
    if (ch->inMixer.load())
        return fail(BASS_ERROR_NOTAVAIL, failed);
    // A read from within the channel's own callback would enter the same read again.
    if (readingOnThisThread(ch.get()))
        return fail(BASS_ERROR_BUSY, failed);
    const std::size_t frameBytes = sizeof(float) * static_cast<std::size_t>(ch->chans);
    // The low 28 bits are a byte count. Bytes that don't fill a frame are left out: 20 bytes of
    // stereo give 2 frames, and the result is 16.
    const std::size_t frames = (length & 0x0fffffffu) / frameBytes;
    Events events;
    const std::size_t got = ch->read(static_cast<float*>(buffer), frames, events);
    fire(events);
    // The end is reported only when nothing was delivered, so a last, shorter block still counts
    // as a success.
    if (got == 0 && ch->ended.load())
        return fail(BASS_ERROR_ENDED, failed);
    setError(BASS_OK);
    return static_cast<DWORD>(got * frameBytes);
}

DWORD BASS_ChannelFlags(DWORD handle, DWORD flags, DWORD mask)
{
    auto ch = findChannel(handle);
    if (!ch)
        return static_cast<DWORD>(-1);
    // Only looping and automatic freeing can be changed; other bits in the mask are ignored. A
    // mask of 0 therefore just reads the flags.
    mask &= BASS_SAMPLE_LOOP | BASS_STREAM_AUTOFREE;
    DWORD current = ch->flags.load();
    DWORD next;
    // When another thread changes the flags in between, the exchange fails and loads the new value
    // into current, and the bits are worked out again. That way neither change is lost.
    do {
        next = (current & ~mask) | (flags & mask);
    } while (!ch->flags.compare_exchange_weak(current, next));
    setError(BASS_OK);
    return next;
}

DWORD BASS_ChannelIsActive(DWORD handle)
{
    auto ch = findChannel(handle);
    if (!ch)
        return BASS_ACTIVE_STOPPED;
    setError(BASS_OK);
    if (ch->ended.load())
        return BASS_ACTIVE_STOPPED;
    // A decoding channel outside a mixer has no play state of its own: it counts as playing until
    // it has ended.
    if (ch->kind != Kind::Record && ch->decoding() && !ch->inMixer.load())
        return BASS_ACTIVE_PLAYING;
    return ch->activity.load();
}

// ---- samples and music -------------------------------------------------------------

HSAMPLE BASS_SampleLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD max, DWORD flags)
{
    if (max < 1)
        return fail<HSAMPLE>(BASS_ERROR_ILLPARAM, 0);
    std::vector<std::uint8_t> bytes;
    if (!loadBytes(mem, file, offset, length, bytes))
        return 0;
    WavData wav;
    std::string reason;
    if (!readWav(bytes.data(), bytes.size(), wav, &reason))
        return fail<HSAMPLE>(BASS_ERROR_FILEFORM, 0);
    // Rate and channel count come from the file and not from the caller.
    return addSample(wav.sampleRate, wav.channels, flags, std::move(wav.samples));
}

HSAMPLE BASS_SampleCreate(DWORD length, DWORD freq, DWORD chans, DWORD max, DWORD flags)
{
    if (max < 1 || !validFormat(freq, chans) || chans > 2)
        return fail<HSAMPLE>(BASS_ERROR_ILLPARAM, 0);
    if (!(flags & BASS_SAMPLE_FLOAT))
        return fail<HSAMPLE>(BASS_ERROR_FORMAT, 0);
    // The length must be whole frames, so a multiple of 8 bytes in stereo, and is capped at the
    // same size as a loaded WAV file.
    if (length == 0 || length % (sizeof(float) * chans) != 0 || length / sizeof(float) > maxWavSamples)
        return fail<HSAMPLE>(BASS_ERROR_ILLPARAM, 0);
    // The sample is silent until BASS_SampleSetData fills it.
    return addSample(static_cast<int>(freq), static_cast<int>(chans), flags,
        std::vector<float>(length / sizeof(float), 0.0f));
}

BOOL BASS_SampleSetData(HSAMPLE handle, const void* buffer)
{
    if (!buffer)
        return fail(BASS_ERROR_ILLPARAM, 0);
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    auto it = e.samples.find(handle);
    if (it == e.samples.end())
        return fail(BASS_ERROR_HANDLE, 0);
    // Channels already playing keep the data they started with.
    auto fresh = std::make_shared<std::vector<float>>(it->second->data->size());
    // No length is passed, so the buffer must hold as much as the sample was made with: 480 stereo
    // frames are 960 floats, or 3840 bytes.
    std::memcpy(fresh->data(), buffer, fresh->size() * sizeof(float));
    it->second->data = fresh;
    return ok();
}

HCHANNEL BASS_SampleGetChannel(HSAMPLE handle, DWORD flags)
{
    if (!(flags & BASS_SAMCHAN_STREAM))
        return fail<HCHANNEL>(BASS_ERROR_NOTAVAIL, 0);
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    auto it = e.samples.find(handle);
    if (it == e.samples.end())
        return fail<HCHANNEL>(BASS_ERROR_HANDLE, 0);
    auto& sample = *it->second;
    if (!e.devices.count(sample.device))
        return fail<HCHANNEL>(BASS_ERROR_INIT, 0);
    // Looping is inherited from the sample, decoding is chosen by the call, and the data is float
    // in either case.
    const DWORD channelFlags = (sample.flags & BASS_SAMPLE_LOOP) | (flags & BASS_STREAM_DECODE) | BASS_SAMPLE_FLOAT;
    const DWORD channel = e.nextHandle++;
    e.channels[channel] = std::make_shared<SampleChannel>(channel, sample.device, channelFlags, sample);
    // Noted under the same lock as the registration, so that BASS_SampleFree finds the channel.
    sample.channels.push_back(channel);
    setError(BASS_OK);
    return channel;
}

BOOL BASS_SampleFree(HSAMPLE handle)
{
    auto& e = engine();
    std::vector<std::shared_ptr<Channel>> channels;
    {
        std::lock_guard lock(e.mutex);
        auto it = e.samples.find(handle);
        if (it == e.samples.end())
            return fail(BASS_ERROR_HANDLE, 0);
        // Handles are turned into pointers while the mutex is held; those no longer in the map are
        // passed over.
        for (DWORD c : it->second->channels) {
            auto ch = e.channels.find(c);
            if (ch != e.channels.end())
                channels.push_back(ch->second);
        }
        // With the sample gone first, freeChannel does not find it and leaves the list alone.
        e.samples.erase(it);
    }
    Events events;
    // Done after the mutex is released, because freeChannel takes it itself.
    for (auto& ch : channels)
        freeChannel(ch, events);
    fire(events);
    return ok();
}

HMUSIC BASS_MusicLoad(BOOL mem, const void* file, QWORD offset, DWORD length, DWORD flags, DWORD freq)
{
    std::vector<std::uint8_t> bytes;
    if (!loadBytes(mem, file, offset, length, bytes))
        return 0;
    // 0 asks for the engine's own rate, 48000 Hz.
    if (freq == 0)
        freq = engineRate;
    if (!validFormat(freq, 2))
        return fail<HMUSIC>(BASS_ERROR_FORMAT, 0);
    // The decoder's library is opened by the first module; without it no
    // module can be read, as if each were unreadable.
    const ModuleDecoderFunctions* decoder = audio_engine::moduleDecoder();
    if (!decoder)
        return fail<HMUSIC>(BASS_ERROR_FILEFORM, 0);
    openmpt_module* module = decoder->load(bytes.data(), bytes.size());
    if (!module)
        return fail<HMUSIC>(BASS_ERROR_FILEFORM, 0);
    const int device = playbackDeviceForNew();
    auto& e = engine();
    std::lock_guard lock(e.mutex);
    if (device < 0 || !e.devices.count(device)) {
        // No channel owns the module yet, so it has to be destroyed by hand here. Once the
        // MusicChannel below is made, that is the channel's task.
        decoder->destroy(module);
        return fail<HMUSIC>(BASS_ERROR_INIT, 0);
    }
    const DWORD handle = e.nextHandle++;
    e.channels[handle] = std::make_shared<MusicChannel>(handle, device, static_cast<int>(freq),
        (flags & (BASS_SAMPLE_LOOP | BASS_STREAM_DECODE)) | BASS_SAMPLE_FLOAT, *decoder, module);
    setError(BASS_OK);
    return handle;
}

// ---- mixers and splitters ------------------------------------------------------------

namespace audio_engine {
namespace {
    // How many of the next mixer creations are to fail; set by failMixerCreation.
    std::atomic<int> failingMixers { 0 };
}
} // namespace audio_engine

HSTREAM BASS_Mixer_StreamCreate(DWORD freq, DWORD chans, DWORD flags)
{
    // Takes one off the count without going below 0, even when threads race: a failed exchange
    // reloads left, and the loop ends at 0. With a count of 2 the next two calls fail and the
    // third goes on.
    for (int left = audio_engine::failingMixers.load(); left > 0;) {
        if (audio_engine::failingMixers.compare_exchange_weak(left, left - 1))
            return fail<HSTREAM>(BASS_ERROR_MEM, 0);
    }
    if (!validFormat(freq, chans) || chans > 2 || !(flags & BASS_SAMPLE_FLOAT))
        return fail<HSTREAM>(BASS_ERROR_FORMAT, 0);
    const HSTREAM handle
        = addChannel<MixerChannel>(playbackDeviceForNew(), static_cast<int>(freq), static_cast<int>(chans), flags);
    if (handle)
        setError(BASS_OK);
    return handle;
}

BOOL BASS_Mixer_StreamAddChannel(HSTREAM handle, DWORD channel, DWORD flags)
{
    auto mixer = findKind<MixerChannel>(handle, { Kind::Mixer });
    if (!mixer)
        return 0;
    auto source = findChannel(channel);
    if (!source)
        return 0;
    // The source has to be a decoding channel, as the mixer pulls its data, and a mixer cannot be
    // its own source.
    if (source == mixer || source->kind == Kind::Record || !source->decoding())
        return fail(BASS_ERROR_DECODE, 0);
    if (!mixer->add(source, flags))
        return fail(BASS_ERROR_ALREADY, 0);
    // An idle mixer is audible only through its sources, so adding one may give a sleeping device
    // work.
    wakeDeviceOf(*mixer);
    return ok();
}

HSTREAM BASS_Split_StreamCreate(DWORD channel, DWORD flags, const int* chanmap)
{
    auto source = findChannel(channel);
    if (!source)
        return 0;
    if (source->kind == Kind::Record || !source->decoding())
        return fail<HSTREAM>(BASS_ERROR_DECODE, 0);
    auto& e = engine();
    DWORD splitMs = 0;
    {
        std::lock_guard lock(e.mutex);
        splitMs = configValue(e, BASS_CONFIG_SPLIT_BUFFER, 2000);
    }
    std::shared_ptr<SplitShared> shared;
    {
        std::lock_guard lock(source->stateMutex);
        // The first split makes the shared ring and later ones join it. A changed
        // BASS_CONFIG_SPLIT_BUFFER thus has no effect on a source that is already split.
        if (!source->split) {
            auto s = std::make_shared<SplitShared>();
            s->source = source;
            s->channels = source->chans;
            // With the default of 2000 ms a source at 48000 Hz gets 96000 frames, so its stereo
            // ring has 192000 floats. A setting of 0 still leaves one frame.
            s->capacityFrames = std::max<std::size_t>(1, static_cast<std::size_t>(source->freq) * splitMs / 1000u);
            s->ring.assign(s->capacityFrames * static_cast<std::size_t>(source->chans), 0.0f);
            source->split = s;
        }
        shared = source->split;
    }
    // The splitter goes on the source's device, not on that of the calling thread. stateMutex is
    // released by now.
    const HSTREAM handle = addChannel<SplitterChannel>(source->device, (flags & BASS_STREAM_DECODE) | BASS_SAMPLE_FLOAT,
        shared, source->freq, source->chans);
    if (handle)
        setError(BASS_OK);
    return handle;
}

// ---- test control ----------------------------------------------------------------------

namespace audio_engine::testing {

// Returns the engine to its initial state with the given choice of backend. Handles go on
// counting, so numbers from before the reset are not given out again.
void resetEngine(Backend backend)
{
    auto& e = engine();
    // Runs before the locks are taken, because it takes the engine mutex itself and joins threads.
    e.shutdownAll();
    std::lock_guard tableLock(e.tableMutex);
    std::lock_guard lock(e.mutex);
    e.backend.reset();
    e.nullBackend.reset();
    e.requested = backend;
    e.outputs.clear();
    e.inputs.clear();
    e.outputGeneration = 0;
    e.inputGeneration = 0;
    e.config.clear();
    e.manual = false;
    e.clockMs = 0;
    failingMixers.store(0);
    ++e.epoch;
}

std::string backendName()
{
    auto& e = engine();
    std::lock_guard tableLock(e.tableMutex);
    ensureBackend(e);
    return e.backend->name();
}

// Acts on the null backend even while another one is in use; its devices show up in the tables
// only if it is the active one.
void setNullDevices(bool output, const std::vector<NullDevice>& devices)
{
    auto& e = engine();
    std::lock_guard tableLock(e.tableMutex);
    ensureBackend(e);
    e.nullBackend->setDevices(output, devices);
}

void setNullSource(const std::string& driver, const NullSource& source)
{
    auto& e = engine();
    std::lock_guard tableLock(e.tableMutex);
    ensureBackend(e);
    e.nullBackend->setSource(driver, source);
}

std::vector<float> takeNullOutput(const std::string& driver)
{
    auto& e = engine();
    std::lock_guard tableLock(e.tableMutex);
    ensureBackend(e);
    return e.nullBackend->takeOutput(driver);
}

void failNullDevice(bool output, const std::string& driver)
{
    auto& e = engine();
    std::lock_guard tableLock(e.tableMutex);
    ensureBackend(e);
    e.nullBackend->fail(output, driver);
}

void denyNullRecording(const std::string& driver, int count)
{
    auto& e = engine();
    std::lock_guard tableLock(e.tableMutex);
    ensureBackend(e);
    e.nullBackend->denyRecording(driver, count);
}

// BASS_Init and BASS_RecordStart look at this mode when they decide whether to start a thread, so
// it has to be set before them. Devices already running keep their threads.
void setManualClock(bool manual)
{
    auto& e = engine();
    std::lock_guard tableLock(e.tableMutex);
    ensureBackend(e);
    std::lock_guard lock(e.mutex);
    e.manual = manual;
    e.nullBackend->setPaced(!manual);
}

// Plays the part of the device and recording threads. Each pass runs the one period that ends
// earliest, until none ends by the target time. With a recording of 20 ms and a device of 30 ms,
// advancing by 60 runs the recording at 20, the device at 30, the recording at 40 and 60, and the
// device at 60.
void advanceClock(int milliseconds)
{
    auto& e = engine();
    long long target = 0;
    {
        std::lock_guard lock(e.mutex);
        e.clockMs += milliseconds;
        target = e.clockMs;
    }
    for (;;) {
        std::shared_ptr<PlaybackDevice> device;
        std::shared_ptr<RecordChannel> record;
        // Just past the target, so that any period ending in time is earlier.
        long long due = target + 1;
        {
            std::lock_guard lock(e.mutex);
            for (const auto& [handle, ch] : e.channels) {
                if (ch->kind != Kind::Record)
                    continue;
                auto rec = std::static_pointer_cast<RecordChannel>(ch);
                const long long end = rec->dueMs + static_cast<long long>(rec->periodFrames() * 1000 / rec->freq);
                if (end <= target && end < due) {
                    due = end;
                    record = rec;
                }
            }
            for (const auto& [index, dev] : e.devices) {
                const long long end = dev->dueMs + dev->periodMs;
                // The strict comparison lets a recording go first when both end at the same
                // moment.
                if (!dev->failed.load() && end <= target && end < due) {
                    due = end;
                    device = dev;
                    // An earlier device period displaces the recording found above; one pass runs
                    // only one of them.
                    record.reset();
                }
            }
        }
        if (record) {
            // Moved on before the period runs and outside the mutex, since the procedure called
            // from runOnce may use the library.
            record->dueMs += static_cast<long long>(record->periodFrames() * 1000 / record->freq);
            if (!record->runOnce())
                record->dueMs = target + (1LL << 40); // ended: never due again
        } else if (device) {
            device->dueMs += device->periodMs;
            device->renderOnce();
        } else {
            break;
        }
    }
}

void failMixerCreation(int count)
{
    failingMixers.store(count);
}

// A handle that is no push stream also gives 0, but sets the error.
std::uint64_t pushStreamDropped(HSTREAM handle)
{
    auto push = findKind<PushChannel>(handle, { Kind::Push });
    return push ? push->dropped() : 0;
}

int runningThreads()
{
    return runningEngineThreads.load();
}

std::uint64_t playbackUnderruns()
{
    return pulsePlaybackUnderruns();
}

} // namespace audio_engine::testing
