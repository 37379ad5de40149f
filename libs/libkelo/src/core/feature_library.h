// The client's own feature libraries (the background filter's, the stage
// capture's encoder, the QUIC layer): shared libraries that lie beside the
// code of the core library and are opened the first time their feature is
// used, so that a run that never uses a feature loads neither its library nor
// what that needs.
#pragma once

#include <QString>
#include <functional>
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

// A feature library whose one entry point returns its table of functions
// (an extern "C" function: const Functions* entry()), opened at the first call
// for the table and kept open for the life of the process: that one try is
// remembered, its failure logged once (|refusal|, with the path and the
// reason), its success once (|opening|, with the path).
class OpenedOnce {
public:
    OpenedOnce(const char* fileName, const char* symbol, const char* refusal, const char* opening);

    // The library's functions, opening it on the first call; null when it
    // cannot be opened. |opened| runs with them when this call opened it,
    // under the lock that withFunctions() takes.
    template <class Functions> const Functions* functions(const std::function<void(const Functions*)>& opened = {})
    {
        return static_cast<const Functions*>(
            table([](void* entry) -> const void* { return reinterpret_cast<const Functions* (*)()>(entry)(); },
                [&](const void* functions) {
                    if (opened)
                        opened(static_cast<const Functions*>(functions));
                }));
    }

    // Runs |work| under the lock with the functions of the open library, or
    // null where it is not open (not yet, or it cannot be); opens nothing.
    template <class Functions, class Work> void withFunctions(Work&& work)
    {
        std::lock_guard lock(m_mutex);
        work(static_cast<const Functions*>(m_table));
    }

    // Why the library could not be opened; empty when it is open or was not
    // needed yet.
    QString error();
    // The file the library is opened from, beside the core library's code;
    // empty when that folder is unknown.
    QString path() const;
    // For tests, before the library's first use: opens |path| instead.
    void setPathForTesting(const QString& path);

private:
    const void* table(const void* (*call)(void* entry), const std::function<void(const void*)>& opened);

    const char* m_fileName;
    const char* m_symbol;
    const char* m_refusal;
    const char* m_opening;
    std::mutex m_mutex;
    bool m_openTried = false;
    const void* m_table = nullptr;
    QString m_error;
    QString m_pathForTesting;
};

} // namespace featurelibrary
