// Every test program of the core library starts as the client does: with the
// library's compiled-in resource trees registered before anything reads them.
// A shared library registers them itself when it is loaded; a static one only
// when a program calls the registration, as the client's entry point does.
#include "libkelo.h"

namespace {

[[maybe_unused]] const int coreResourcesRegistered = initCoreLibraryResources();

} // namespace
