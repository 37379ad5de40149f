// The loader of the client's feature libraries: shared libraries of our own
// that lie beside the code that opens them and are opened the first time
// their feature is used, so that a run that never uses a feature loads
// neither its library nor what that needs. It sits in the base library so
// that the core library (core/feature_library.h) and the audio engine below
// it open theirs alike.
#pragma once

#include <QString>
#include <functional>
#include <mutex>

namespace featurelibrary {

// The folder of the loaded object (the program, or a shared library) whose
// code holds |address|. Empty when it is unknown.
QString codeDirectoryOf(const void* address);

// |fileName| in that folder; empty when the folder is unknown.
QString pathBesideCodeOf(const void* address, const QString& fileName);

// Opens the library at |path| for the life of the process, every symbol bound
// now (a library that does not fit its program fails here, not at a later
// call), and looks up its entry point |symbol|. Null, with the reason in
// |error|, when either fails. Only an absolute path is opened: never a bare
// name, which the loader would look for along its search path.
void* openEntryPoint(const QString& path, const char* symbol, QString& error);

// A feature library whose one extern "C" entry point returns its table of
// functions, opened by the first call of functions() from any thread and kept
// open for the life of the process. A library that cannot be opened is tried
// once: its reason is logged once, as an error with the path, and every call
// returns null.
class OnceOpenedLibrary {
public:
    // |defaultPath|: where the library lies (beside the code that opens it).
    // |refused|: the log message of a library that cannot be opened, saying
    // what cannot be done then; |opened|: that of one that opens.
    OnceOpenedLibrary(QString (*defaultPath)(), const char* entrySymbol, const char* refused, const char* opened);
    OnceOpenedLibrary(const OnceOpenedLibrary&) = delete;
    OnceOpenedLibrary& operator=(const OnceOpenedLibrary&) = delete;

    // The entry point's table, opening the library on the first call; null
    // when it cannot be opened. |opened| runs with the table when this call
    // opened it, under the lock that withFunctions() takes.
    const void* functions(const std::function<void(const void*)>& opened = {});
    // The same, as the library's own table type.
    template <class Functions> const Functions* functions(const std::function<void(const Functions*)>& opened = {})
    {
        return static_cast<const Functions*>(functions([&](const void* table) {
            if (opened)
                opened(static_cast<const Functions*>(table));
        }));
    }
    // Runs |work| under the lock with the table of the open library, or null
    // where it is not open (not yet, or it cannot be); opens nothing.
    template <class Functions, class Work> void withFunctions(Work&& work)
    {
        std::lock_guard lock(m_mutex);
        work(static_cast<const Functions*>(m_functions));
    }
    // Why the library could not be opened; empty when it is open or was not
    // needed yet.
    QString error() const;
    // The file the library is opened from (not the one set for tests); empty
    // when the folder of the code that opens it is unknown.
    QString path() const;
    // For tests, before the library's first use: opens |path| instead.
    void setPathForTesting(const QString& path);

private:
    QString (*const m_defaultPath)();
    const char* const m_entrySymbol;
    const char* const m_refused;
    const char* const m_opened;
    mutable std::mutex m_mutex;
    bool m_openTried = false;
    const void* m_functions = nullptr;
    QString m_error;
    QString m_pathForTesting;
};

} // namespace featurelibrary
