// Keeps the records the logger writes, for tests that check what was logged.
// One hook is added to the global logger per test program (the logger cannot
// drop hooks); every LogCapture starts from an empty list.
#pragma once

#include "flog.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

struct CapturedRecord {
    flog::level level;
    std::string message;
    std::vector<flog::field> fields;
    // The record as the outputs write it, without colour.
    std::string line;

    // The value of the first field named |key|; empty when there is none.
    std::string field(const std::string& key) const
    {
        for (const auto& f : fields) {
            if (f.key == key)
                return f.value;
        }
        return {};
    }
};

class LogCapture {
public:
    using Entry = std::pair<flog::level, std::string>;

    LogCapture()
    {
        static Hook* hook = [] {
            auto owned = std::make_unique<Hook>();
            Hook* raw = owned.get();
            raw->setLevel(flog::DEBU);
            flog::globalLogger.setLevel(flog::DEBU);
            flog::globalLogger.addHook(std::move(owned));
            return raw;
        }();
        m_hook = hook;
        clear();
    }

    void clear()
    {
        std::lock_guard lock(m_hook->mutex);
        m_hook->entries.clear();
        m_hook->records.clear();
    }

    // Level and message of every record; read only while no other thread logs.
    const std::vector<Entry>& entries() const { return m_hook->entries; }
    bool contains(flog::level level, const std::string& message) const
    {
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
            std::lock_guard lock(mutex);
            entries.emplace_back(rec.lvl(), rec.messageText());
            records.push_back({ rec.lvl(), rec.messageText(), rec.fields(), flog::formatLine(rec, false) });
        }
    };
    Hook* m_hook;
};
