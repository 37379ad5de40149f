// What the logger wrote, kept for tests that check what was logged.
//
// LogCapture adds one output to the global logger per test program (the logger
// cannot drop outputs) and takes every level from DEBU up, from any thread;
// each new LogCapture starts from an empty list, LogCapture::instance() is one
// that lives for the whole program. CaptureHook is an output of its own, for
// tests that build their own logger.
#pragma once

#include "flog.h"
#include "qt_test_printers.h"

#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

struct CapturedRecord {
    flog::level level;
    std::string file;
    int line = 0;
    std::string message;
    std::vector<flog::field> fields;
    flog::record::time_point time;
    // The record as the outputs write it, without colour.
    std::string text;

    // The value of the first field named |key|; empty when there is none.
    std::string field(const std::string& key) const
    {
        for (const auto& f : fields) {
            if (f.key == key)
                return f.value;
        }
        return {};
    }

    static CapturedRecord from(const flog::record& rec)
    {
        return { rec.lvl(), rec.file(), rec.line(), rec.messageText(), rec.fields(), rec.time(),
            flog::formatLine(rec, false) };
    }
};

inline std::optional<std::string> fieldOf(const CapturedRecord& record, const std::string& key)
{
    for (const auto& f : record.fields) {
        if (f.key == key)
            return f.value;
    }
    return std::nullopt;
}

inline std::vector<std::string> keysOf(const CapturedRecord& record)
{
    std::vector<std::string> keys;
    for (const auto& f : record.fields)
        keys.push_back(f.key);
    return keys;
}

// "message k=v k=v" per record, for failure output.
inline std::string describe(const std::vector<CapturedRecord>& records)
{
    std::string out;
    for (const auto& r : records) {
        out += "\n  " + r.message;
        for (const auto& f : r.fields)
            out += " " + f.key + "=" + f.value;
    }
    return out;
}

// An output that keeps what it receives (on the writing thread, unlocked).
class CaptureHook : public flog::output_hook {
public:
    void write(const flog::record& rec) override
    {
        if (!accepts(rec))
            return;
        records.push_back(CapturedRecord::from(rec));
    }

    std::vector<CapturedRecord> records;
};

class LogCapture {
public:
    using Entry = std::pair<flog::level, std::string>;

    LogCapture()
        : m_hook(hook())
    {
        clear();
    }

    // One capture for the whole program, not emptied when taken.
    static LogCapture& instance()
    {
        static LogCapture* capture = new LogCapture;
        return *capture;
    }

    void clear()
    {
        std::lock_guard lock(m_hook->mutex);
        m_hook->entries.clear();
        m_hook->records.clear();
    }

    // Level and message of every record (a copy: other threads may be logging).
    std::vector<Entry> entries() const
    {
        std::lock_guard lock(m_hook->mutex);
        return m_hook->entries;
    }
    bool contains(flog::level level, const std::string& message) const
    {
        std::lock_guard lock(m_hook->mutex);
        for (const auto& entry : m_hook->entries) {
            if (entry.first == level && entry.second == message)
                return true;
        }
        return false;
    }

    // Copies of the records with their fields; safe while other threads log.
    std::vector<CapturedRecord> records() const
    {
        std::lock_guard lock(m_hook->mutex);
        return m_hook->records;
    }
    std::vector<CapturedRecord> all() const { return records(); }
    std::vector<CapturedRecord> withMessage(const std::string& message) const
    {
        std::vector<CapturedRecord> found;
        for (auto& rec : records()) {
            if (rec.message == message)
                found.push_back(std::move(rec));
        }
        return found;
    }
    size_t count(const std::string& message) const { return withMessage(message).size(); }

private:
    struct Hook : flog::output_hook {
        std::mutex mutex;
        std::vector<Entry> entries;
        std::vector<CapturedRecord> records;
        void write(const flog::record& rec) override
        {
            auto captured = CapturedRecord::from(rec);
            std::lock_guard lock(mutex);
            entries.emplace_back(captured.level, captured.message);
            records.push_back(std::move(captured));
        }
    };

    static Hook* hook()
    {
        static Hook* installed = [] {
            auto owned = std::make_unique<Hook>();
            Hook* raw = owned.get();
            raw->setLevel(flog::DEBU);
            flog::globalLogger.setLevel(flog::DEBU);
            flog::globalLogger.addHook(std::move(owned));
            return raw;
        }();
        return installed;
    }

    Hook* m_hook;
};
