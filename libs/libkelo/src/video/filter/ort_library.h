// The ONNX Runtime shared library, opened with dlopen at first use from the
// program's own folder. The runtime is not linked: a client without it runs
// with the background filter off.
#pragma once

#include <QString>

struct OrtApiBase;

class OrtLibrary {
public:
    struct Loaded {
        const OrtApiBase* apiBase = nullptr; // null when the library could not be used
        QString path; // the file that was tried
        QString error; // the loader's message when apiBase is null
    };

    // Opens the library once per process and returns what came of it.
    static const Loaded& load();

    // "libonnxruntime.so.1" beside the running program.
    static QString defaultPath();
    // The file load() opens: the test path when one is set, else defaultPath().
    static QString path();

    // Test-only: load |path| instead; takes effect only before the first load().
    static void setPathForTesting(const QString& path);
};
