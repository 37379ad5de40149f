// Shared pieces of the fuzz targets of the network readers: the Qt
// application the objects under test need, a log output that formats every
// record (so log fields built from received bytes are escaped on every run),
// and a reader of the fuzzer's input that hands out small choices and the
// chunks a socket might deliver.
#pragma once

#include "flog.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <google/protobuf/stubs/logging.h>
#include <memory>

namespace fuzzsupport {

// Formats each record as the real outputs would, then drops the line.
class DiscardingHook : public flog::output_hook {
public:
    void write(const flog::record& rec) override { (void)flog::formatLine(rec, false); }
};

// Makes the application object once and routes every log level to the
// discarding output. Call from LLVMFuzzerInitialize.
inline void initialize()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = { name, nullptr };
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    (void)app;
    flog::globalLogger.addHook(std::make_unique<DiscardingHook>());
    flog::globalLogger.setLevel(flog::DEBU);
    // The library's complaints about the received bytes (invalid UTF-8 in a
    // text field and the like) are not worth a line per run.
    google::protobuf::SetLogHandler(nullptr);
}

// Runs the deletions objects asked for (deleteLater) so nothing outlives a
// run; with |dueTimers|, first the timers already due, for objects that
// delete themselves through a timer whose delay the target set to zero.
inline void settle(bool dueTimers = false)
{
    if (dueTimers)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The fuzzer's input as a source of choices followed by the bytes to read.
class Input {
public:
    Input(const std::uint8_t* data, std::size_t size)
        : m_data(reinterpret_cast<const char*>(data))
        , m_size(size)
    {
    }

    // One byte of the input as a choice below |bound|; 0 once the input is used up.
    unsigned choose(unsigned bound)
    {
        if (bound == 0 || m_at >= m_size)
            return 0;
        return static_cast<unsigned char>(m_data[m_at++]) % bound;
    }

    // Everything not yet taken.
    QByteArray rest() const { return QByteArray(m_data + m_at, static_cast<qsizetype>(m_size - m_at)); }

private:
    const char* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// Cuts |bytes| into the reads a socket might deliver: all at once (step 0) or
// in pieces whose lengths follow from |step| (1, 2, 3, ..., then again).
template <class Deliver> void deliverInPieces(const QByteArray& bytes, unsigned step, Deliver&& deliver)
{
    if (step == 0) {
        deliver(bytes);
        return;
    }
    qsizetype at = 0;
    qsizetype piece = 1;
    while (at < bytes.size()) {
        const qsizetype length = std::min<qsizetype>(piece, bytes.size() - at);
        deliver(bytes.mid(at, length));
        at += length;
        piece = piece % static_cast<qsizetype>(step) + 1;
    }
}

} // namespace fuzzsupport
