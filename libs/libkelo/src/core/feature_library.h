// The client's own feature libraries (the background filter's, the stage
// capture's encoder): shared libraries that lie beside the code of the core
// library and are opened the first time their feature is used, so that a run
// that never uses a feature loads neither its library nor what that needs.
#pragma once

#include <QString>

namespace featurelibrary {

// The folder of the object that holds the core library's code: the program
// when the core library is linked into it, the core library's own file when
// it is shared. Empty when it is unknown.
QString codeDirectory();

// |fileName| in that folder; empty when the folder is unknown.
QString pathBesideCode(const QString& fileName);

// Opens the library at |path| for the life of the process, every symbol bound
// now (a library that does not fit its program fails here, not at a later
// call), and looks up its entry point |symbol|. Null, with the reason in
// |error|, when either fails. Only an absolute path is opened: never a bare
// name, which the loader would look for along its search path.
void* openEntryPoint(const QString& path, const char* symbol, QString& error);

} // namespace featurelibrary
