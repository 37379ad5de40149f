#include "shell/library_initializer.h"

#include "flog.h"

#include <grpc/grpc.h>
#include <grpc/support/log.h>
#include <mutex>
#include <string_view>

namespace {

// Receives every record the gRPC library logs, on whichever thread logs it.
// Stateless; the logger serialises the writes of each output.
class GRPCLogSink {
public:
    static void Send(gpr_log_func_args* entry)
    {
        if (!entry)
            return;
        flog::level lvl;
        switch (entry->severity) {
        case GPR_LOG_SEVERITY_DEBUG:
        case GPR_LOG_SEVERITY_INFO:
            lvl = flog::INFO;
            break;
        case GPR_LOG_SEVERITY_ERROR:
            // The library's errors are mostly recoverable call failures.
            lvl = flog::WARN;
            break;
        default:
            return;
        }

        std::string_view message = entry->message ? entry->message : "";
        while (!message.empty() && (message.back() == '\n' || message.back() == '\r'))
            message.remove_suffix(1);

        flog::record::at(flog::globalLogger, lvl, __FILE__, __LINE__, "Send").message()
            << "grpc library" << flog::makeField("grpc_msg", std::string(message))
            << flog::makeField("grpc_file", entry->file ? entry->file : "")
            << flog::makeField("grpc_line", entry->line);
    }
};

std::mutex installMutex;
int installCount = 0;

} // namespace

LibraryInitializer::LibraryInitializer()
{
    grpc_init();
    std::lock_guard lock(installMutex);
    if (installCount++ == 0)
        gpr_set_log_function(&GRPCLogSink::Send);
}

LibraryInitializer::~LibraryInitializer()
{
    {
        std::lock_guard lock(installMutex);
        // Back to the library's own output (a null function selects it).
        if (--installCount == 0)
            gpr_set_log_function(nullptr);
    }
    grpc_shutdown();
}
