/*
 * Opens the filter library on first need and makes filters through the one function looked up in
 * it. Both create() and loadError() go through library(), whose static result keeps the function
 * pointer and the error text.
 */
#include "video/filter/background_filter.h"

#include "core/feature_library.h"
#include "flog.h"

namespace {

struct FilterLibrary {
    CreateBackgroundFilterFunction create = nullptr;
    QString error;
};

FilterLibrary open()
{
    FilterLibrary library;
    const QString path = BackgroundFilter::libraryPath();
    // The compiler cannot check this cast: the exported function must keep exactly this signature.
    library.create = reinterpret_cast<CreateBackgroundFilterFunction>(
        featurelibrary::openEntryPoint(path, kCreateBackgroundFilterSymbol, library.error));
    if (library.create) {
        FLOG_INFO << "opened the background filter library" << flog::makeField("path", path);
    } else {
        FLOG_ERROR << "the background filter library cannot be opened: pictures pass unfiltered"
                   << flog::makeField("path", path) << flog::makeField("error", library.error);
    }
    return library;
}

const FilterLibrary& library()
{
    // Initialised once even when threads arrive together; a failed open is kept too, so later
    // calls do not try again.
    static const FilterLibrary opened = open();
    return opened;
}

} // namespace

BackgroundFilter::BackgroundFilter(QObject* parent)
    : QObject(parent)
{
}

BackgroundFilter::~BackgroundFilter() = default;

BackgroundFilter* BackgroundFilter::create(QObject* parent)
{
    const FilterLibrary& opened = library();
    return opened.create ? opened.create(parent) : nullptr;
}

QString BackgroundFilter::loadError()
{
    // Called before any create(), this opens the library itself.
    return library().error;
}

QString BackgroundFilter::libraryPath()
{
    return featurelibrary::pathBesideCode(QStringLiteral("libkelo_mlfilter.so"));
}
