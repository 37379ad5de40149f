// An output that keeps what it receives, for tests of the logger.
#pragma once

#include "flog.h"

#include <string>
#include <vector>

struct CapturedRecord {
    flog::level lvl;
    std::string file;
    int line;
    std::string message;
    std::vector<flog::field> fields;
    flog::record::time_point time;
};

class CaptureHook : public flog::output_hook {
public:
    void write(const flog::record& rec) override
    {
        if (!accepts(rec))
            return;
        records.push_back({ rec.lvl(), rec.file(), rec.line(), rec.messageText(), rec.fields(), rec.time() });
    }

    std::vector<CapturedRecord> records;
};
