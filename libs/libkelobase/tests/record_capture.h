// Collects the records that reach flog::globalLogger, from any thread, for
// tests that check what was logged. The output is added once per test program
// and stays; it takes every level from DEBU up.
#pragma once

#include "capture_hook.h"
#include "flog.h"

#include <QString>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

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

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class GlobalCapture {
public:
    static GlobalCapture& instance()
    {
        static GlobalCapture* capture = [] {
            auto* c = new GlobalCapture;
            flog::globalLogger.addHook(std::make_unique<Hook>(c));
            flog::globalLogger.setLevel(flog::DEBU);
            return c;
        }();
        return *capture;
    }

    void clear()
    {
        std::lock_guard lock(m_mutex);
        m_records.clear();
    }

    std::vector<CapturedRecord> all() const
    {
        std::lock_guard lock(m_mutex);
        return m_records;
    }

    std::vector<CapturedRecord> withMessage(const std::string& message) const
    {
        std::vector<CapturedRecord> out;
        for (auto& r : all()) {
            if (r.message == message)
                out.push_back(std::move(r));
        }
        return out;
    }

private:
    struct Hook : flog::output_hook {
        explicit Hook(GlobalCapture* c)
            : capture(c)
        {
        }
        void write(const flog::record& rec) override
        {
            std::lock_guard lock(capture->m_mutex);
            capture->m_records.push_back(
                { rec.lvl(), rec.file(), rec.line(), rec.messageText(), rec.fields(), rec.time() });
        }
        GlobalCapture* capture;
    };

    mutable std::mutex m_mutex;
    std::vector<CapturedRecord> m_records;
};
