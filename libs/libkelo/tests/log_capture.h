// Keeps the records the logger writes, for tests that check what was logged.
#pragma once

#include "flog.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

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
        m_hook->entries.clear();
    }

    const std::vector<Entry>& entries() const { return m_hook->entries; }
    bool contains(flog::level level, const std::string& message) const
    {
        for (const auto& entry : m_hook->entries) {
            if (entry.first == level && entry.second == message)
                return true;
        }
        return false;
    }

private:
    struct Hook : flog::output_hook {
        std::vector<Entry> entries;
        void write(const flog::record& rec) override { entries.emplace_back(rec.lvl(), rec.messageText()); }
    };
    Hook* m_hook;
};
