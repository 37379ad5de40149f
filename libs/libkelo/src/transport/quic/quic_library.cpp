// The QUIC layer's entry point (quic_api.h), through which the core library
// opens and closes the layer's API table once it has opened this library.
#include "transport/quic/quic_api.h"

namespace {

constexpr QuicLibraryFunctions libraryFunctions { &MsQuicOpen2, &MsQuicClose };

} // namespace

extern "C" __attribute__((visibility("default"))) const QuicLibraryFunctions* corvane_quic_library()
{
    return &libraryFunctions;
}
