// The core library's feature libraries (the background filter's, the stage
// capture's encoder, the video codec's, the QUIC layer): shared libraries that
// lie beside the code of the core library and are opened the first time their
// feature is used, so that a run that never uses a feature loads neither its
// library nor what that needs. The loader itself (openEntryPoint,
// OnceOpenedLibrary) is the base library's.
#pragma once

#include "feature_loader.h"

#include <QString>

namespace featurelibrary {

// The folder of the object that holds the core library's code: the program
// when the core library is linked into it, the core library's own file when
// it is shared. Empty when it is unknown.
QString codeDirectory();

// |fileName| in that folder; empty when the folder is unknown.
QString pathBesideCode(const QString& fileName);

} // namespace featurelibrary
