// The client's own feature libraries (the background filter's, the stage
// capture's encoder, the screen cast's PipeWire side): shared libraries that lie beside the code of
// the core library and are opened the first time their feature is used, so that a run that never uses a feature loads
// neither its library nor what that needs.
#pragma once

#include <QString>
#include <mutex>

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

// A feature library opened by the first call that needs it and kept open for
// the life of the process; what OnDemandLibrary<Functions> holds.
class OnDemandLibraryState {
public:
    // |fileName| lies beside the code (pathBesideCode); |symbol| is its entry
    // point; |name| is how the log calls it, |loss| what cannot be done
    // without it.
    OnDemandLibraryState(const char* fileName, const char* symbol, const char* name, const char* loss);

    // Why it could not be opened; empty when it is open or was not needed yet.
    QString error() const;
    // The file it is opened from; empty when the folder of the code is unknown.
    QString path() const;
    // For tests, before the first use: opens |path| instead.
    void setPathForTesting(const QString& path);

protected:
    // The table |call| gets from the entry point, opening the library on the
    // first call; null, the reason logged once and kept, when it cannot be
    // opened or offers no table.
    const void* open(const void* (*call)(void* entry));

private:
    const char* m_fileName;
    const char* m_symbol;
    const char* m_name;
    const char* m_loss;
    mutable std::mutex m_mutex;
    bool m_openTried = false;
    const void* m_functions = nullptr;
    QString m_error;
    QString m_pathForTesting;
};

// The same, for a library whose entry point, an extern "C" function without
// arguments, returns its table of functions.
template <class Functions> class OnDemandLibrary : public OnDemandLibraryState {
public:
    using OnDemandLibraryState::OnDemandLibraryState;

    const Functions* functions()
    {
        return static_cast<const Functions*>(
            open([](void* entry) -> const void* { return reinterpret_cast<const Functions* (*)()>(entry)(); }));
    }
};

} // namespace featurelibrary
