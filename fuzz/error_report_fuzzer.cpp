// Error-report fields, from arbitrary bytes (servers and sockets fill them):
// every field the report carries is cut to its bound on a whole UTF-8
// character, and the collected errors stay within their bound whatever
// arrives.
//
// Input: a byte bound, then NUL-separated texts taken seven at a time as
// service, method, endpoint, endpoint address, status, request id and error.
#include "fuzz_support.h"
#include "session/error_service.h"

#include <QString>

namespace {

bool isUtf8(const std::string& text)
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

} // namespace

FUZZ_INITIALIZE_QT()

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    fuzz::Input input(data, size);
    const std::size_t bound = input.byte();
    ErrorService service;
    int errors = 0;
    while (input.remaining() > 0 && errors < 200) {
        ErrorInfo info;
        info.timestamp = ErrorInfo::now();
        for (std::string* field : { &info.service, &info.method, &info.endpoint, &info.endpointIP, &info.status,
                 &info.requestId, &info.error }) {
            *field = input.bytes().toStdString();
            const std::string cut = ErrorService::cutUtf8(*field, bound);
            fuzz::check(cut.size() <= bound, "a cut field longer than its bound");
            fuzz::check(field->compare(0, cut.size(), cut) == 0, "a cut field that is not a prefix");
            if (isUtf8(*field))
                fuzz::check(isUtf8(cut), "a cut that splits a character");
        }
        service.onError(info);
        ++errors;
        fuzz::check(service.collectedCount() <= ErrorService::maxCollectedErrors, "more errors kept than the bound");
    }
    return 0;
}
