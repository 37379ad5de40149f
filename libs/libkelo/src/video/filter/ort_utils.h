// The one place where the client meets ONNX Runtime: the runtime's API table,
// its version check, the execution providers it offers, session creation from
// model files in the resources, and the runtime's log records in flog.
//
// Every call that returns a status is checked at once: a failure becomes an
// Ort::Exception with the runtime's message and code, thrown to the caller.
//
// When the runtime library is missing or unusable, one ERRO is logged for the
// process; the instance then offers no providers and creates no sessions.
#pragma once

#include "video/filter/ort_api.h"

#include <QString>
#include <QStringList>
#include <QVersionNumber>
#include <mutex>
#include <string>

class OrtUtils {
public:
    enum ExecutionProvider { Dml = 0, Xnnpack = 1, Cpu = 2 };

    // The process-wide instance; loads the runtime and installs its API table
    // (Ort::InitApi) on first use.
    static OrtUtils& instance();
    // Test-only: the process-wide instance is made over |apiBase| instead of
    // the loaded library; takes effect only before the first instance().
    static void setApiBaseForTesting(const OrtApiBase* apiBase);

    // An instance over |apiBase| (null: no runtime). The process-wide one is
    // made from the loaded library; tests make their own over a patched table.
    explicit OrtUtils(const OrtApiBase* apiBase);
    ~OrtUtils();
    OrtUtils(const OrtUtils&) = delete;
    OrtUtils& operator=(const OrtUtils&) = delete;

    // The API table, null without a runtime.
    const OrtApi* api() const { return m_api; }
    bool available() const { return m_api != nullptr; }

    QStringList availableExecutionProviders();
    static QString executionProviderName(ExecutionProvider provider);

    bool addExecutionProvider(OrtSessionOptions* options, ExecutionProvider provider);
    bool addXnnpackExecutionProvider(OrtSessionOptions* options);
    bool addCpuExecutionProvider(OrtSessionOptions* options);
    bool addPreferredExecutionProvider(OrtSessionOptions* options, bool preferHWExecution);
    // Sequential execution without spinning pool threads, set on every
    // session after its provider (it overrides the provider's execution mode).
    void setQuietThreading(OrtSessionOptions* options);

    // A new session (owned by the caller, released with ReleaseSession) for the
    // model file at |filePath| (a resource path works); null when the file
    // cannot be opened or there is no runtime.
    OrtSession* createOrtSession(const std::string& filePath, bool preferHWExecution);

    static void ORT_API_CALL ortLogFunction(void* param, OrtLoggingLevel severity, const char* category,
        const char* logid, const char* codeLocation, const char* message);

    // Same major version and at least the expected minor version.
    static bool isCompatibleVersion(const QVersionNumber& actual, const QVersionNumber& expected);
    static QVersionNumber expectedVersion();

    // Throws Ort::Exception for a failed status and releases it.
    void check(OrtStatus* status) const;

private:
    const OrtApi* m_api = nullptr;
    std::mutex m_providersMutex;
    QStringList m_providers;
    std::once_flag m_envOnce;
    OrtEnv* m_env = nullptr;
};
