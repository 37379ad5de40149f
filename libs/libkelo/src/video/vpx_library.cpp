/*
 * Gives the video code access to the libvpx function table in a separately loaded library. One
 * shared OnceOpenedLibrary stands behind all the functions here: functions() reports failure as
 * null, while required() turns it into an exception.
 */
#include "video/vpx_library.h"

#include "core/feature_library.h"
#include "flog.h"

namespace vpxlibrary {
namespace {

    featurelibrary::OnceOpenedLibrary& library()
    {
        // Created on first use and deliberately not deleted, so references to the table held by
        // contexts don't depend on the order of static destruction.
        static auto* library = new featurelibrary::OnceOpenedLibrary(&path, kVpxLibraryEntrySymbol,
            "the video codec library cannot be opened: no video can be sent or received",
            "opened the video codec library");
        return *library;
    }

} // namespace

const VpxLibraryFunctions* functions() { return static_cast<const VpxLibraryFunctions*>(library().functions()); }

const VpxLibraryFunctions& required()
{
    const VpxLibraryFunctions* offered = functions();
    if (!offered)
        throw FLOG_EXCEPTION("the video codec library cannot be opened") << flog::makeField("error", error());
    return *offered;
}

QString error() { return library().error(); }

QString path() { return featurelibrary::pathBesideCode(QStringLiteral("libkelo_vpx.so")); }

void setPathForTesting(const QString& path) { library().setPathForTesting(path); }

} // namespace vpxlibrary
