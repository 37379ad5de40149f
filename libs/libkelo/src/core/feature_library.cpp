#include "core/feature_library.h"

namespace featurelibrary {

QString codeDirectory() { return codeDirectoryOf(reinterpret_cast<const void*>(&codeDirectory)); }

QString pathBesideCode(const QString& fileName)
{
    return pathBesideCodeOf(reinterpret_cast<const void*>(&codeDirectory), fileName);
}

} // namespace featurelibrary
