// The states of one upload or download, and why a batch of uploads was refused.
#pragma once

#include <QObject>
#include <cstdint>

namespace FileShareTransferStatus {
Q_NAMESPACE

enum Enum : std::int32_t {
    // The row exists; the transfer has not started.
    Queued = 0,
    Started = 1,
    Aborted = 2,
    Error = 3,
    // A download whose temporary file vanished.
    ErrorInsufficientStorage = 4,
    Finished = 5,
};
Q_ENUM_NS(Enum)

} // namespace FileShareTransferStatus

namespace UploadError {
Q_NAMESPACE

enum Enum : std::int32_t {
    Generic = 0,
    StorageQuotaExceeded = 1,
    FileLimitExceeded = 2,
    InsufficientDeviceStorage = 3,
};
Q_ENUM_NS(Enum)

} // namespace UploadError
