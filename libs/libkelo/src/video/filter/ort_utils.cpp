/*
 * Wraps the runtime's C table for the rest of the client. instance() loads the library once and
 * builds the shared object, which exists even when loading failed but then has a null table.
 * createOrtSession is the main path: it reads the model into memory, fills session options with a
 * provider and then the threading rules, creates the shared environment on first use and makes the
 * session from the bytes. Runtime failures on this path pass through check() and leave as
 * exceptions, while a missing provider is an ordinary false that moves the choice to the next one.
 */
#include "video/filter/ort_utils.h"

#include "flog.h"
#include "video/filter/ort_library.h"

#include <QFile>
#include <memory>

namespace {

// The API level the client is written against, and the runtime it expects.
constexpr uint32_t kApiVersion = 16;
const char* const kExpectedVersion = "1.16.3";

// Both lists are in order of preference: addPreferredExecutionProvider stops at the first provider
// that can be added, so Xnnpack is tried before Cpu. addExecutionProvider also uses them to choose
// the memory and execution settings.
const OrtUtils::ExecutionProvider kHardwareExecutionProviders[] = { OrtUtils::Dml };
const OrtUtils::ExecutionProvider kCpuExecutionProviders[] = { OrtUtils::Xnnpack, OrtUtils::Cpu };

std::string versionText(const QVersionNumber& version)
{
    return "QVersionNumber(" + version.toString().toStdString() + ")";
}

template <class List> bool contains(const List& list, OrtUtils::ExecutionProvider provider)
{
    for (const auto item : list) {
        if (item == provider)
            return true;
    }
    return false;
}

// A null base leaves *error alone, so the loader's own message survives into the log. The text is
// written only when the library loaded but GetApi refused the requested level.
const OrtApi* apiOf(const OrtApiBase* base, QString* error)
{
    if (!base)
        return nullptr;
    const OrtApi* api = base->GetApi(kApiVersion);
    if (!api)
        *error = QStringLiteral("the runtime offers no API table for version %1").arg(kApiVersion);
    return api;
}

const OrtApiBase* s_testApiBase = nullptr;

} // namespace

void OrtUtils::setApiBaseForTesting(const OrtApiBase* apiBase) { s_testApiBase = apiBase; }

OrtUtils& OrtUtils::instance()
{
    static OrtUtils* utils = [] {
        OrtLibrary::Loaded loaded = OrtLibrary::load();
        // The test table replaces the loader's result whether or not the library opened, and
        // clears its error.
        if (s_testApiBase)
            loaded = { s_testApiBase, QStringLiteral("test"), QString() };
        QString error = loaded.error;
        const OrtApi* api = apiOf(loaded.apiBase, &error);
        if (!api) {
            FLOG_ERROR << "ONNX Runtime not available, background filter off" << flog::makeField("path", loaded.path)
                       << flog::makeField("error", error);
            return new OrtUtils(nullptr);
        }
        // With manual initialisation the C++ wrappers have no table until this call, so it must
        // come before any wrapper is used.
        Ort::InitApi(api);
        return new OrtUtils(loaded.apiBase);
    }();
    // Released at exit, after every model and its session.
    static const std::unique_ptr<OrtUtils> owner(utils);
    return *utils;
}

OrtUtils::OrtUtils(const OrtApiBase* apiBase)
{
    QString error;
    m_api = apiOf(apiBase, &error);
    if (!m_api)
        return;

    // A null or unreadable version string gives an empty QVersionNumber, which isCompatibleVersion
    // refuses. A mismatch is logged, but m_api stays set and available() stays true.
    const char* text = apiBase->GetVersionString();
    const QVersionNumber actual = QVersionNumber::fromString(QString::fromUtf8(text ? text : ""));
    if (isCompatibleVersion(actual, expectedVersion())) {
        FLOG_DEBUG << "ORT initialized" << flog::makeField("obj", static_cast<const void*>(this))
                   << flog::makeField("actualVersion", versionText(actual));
    } else {
        FLOG_CRITICAL << "incompatible ORT version" << flog::makeField("obj", static_cast<const void*>(this))
                      << flog::makeField("actualVersion", versionText(actual))
                      << flog::makeField("expectedVersion", versionText(expectedVersion()));
    }
}

OrtUtils::~OrtUtils()
{
    // m_env is set only once createOrtSession has run that far. Sessions belong to their callers
    // and must be released before the environment they were created in.
    if (m_env)
        m_api->ReleaseEnv(m_env);
}

QVersionNumber OrtUtils::expectedVersion() { return QVersionNumber::fromString(QString::fromLatin1(kExpectedVersion)); }

// The third number is not compared. Against the expected 1.16.3, 1.16.0 and 1.17.1 pass, while
// 1.15.1 and 2.0.0 do not. Versions without any number are refused first, because their major and
// minor would read as 0.
bool OrtUtils::isCompatibleVersion(const QVersionNumber& actual, const QVersionNumber& expected)
{
    if (actual.segmentCount() < 1 || expected.segmentCount() < 1)
        return false;
    return actual.majorVersion() == expected.majorVersion() && actual.minorVersion() >= expected.minorVersion();
}

void OrtUtils::check(OrtStatus* status) const
{
    if (!status)
        return;
    // The message is copied because its text belongs to the status and is gone after
    // ReleaseStatus. A null status means success.
    std::string message = m_api->GetErrorMessage(status);
    const OrtErrorCode code = m_api->GetErrorCode(status);
    m_api->ReleaseStatus(status);
    throw Ort::Exception(std::move(message), code);
}

QStringList OrtUtils::availableExecutionProviders()
{
    if (!m_api)
        return {};
    std::lock_guard lock(m_providersMutex);
    // An empty list doubles as "not asked yet". m_providers is assigned only after both runtime
    // calls succeeded, so an exception leaves it empty and the next caller asks again. The names
    // are copied into QStrings before the runtime takes its array back.
    if (m_providers.isEmpty()) {
        char** names = nullptr;
        int count = 0;
        check(m_api->GetAvailableProviders(&names, &count));
        QStringList providers;
        for (int i = 0; i < count; ++i)
            providers << QString::fromUtf8(names[i]);
        check(m_api->ReleaseAvailableProviders(names, count));
        m_providers = providers;
    }
    return m_providers;
}

// The spelling must equal the runtime's own names, since addExecutionProvider looks for the exact
// string in the available list.
QString OrtUtils::executionProviderName(ExecutionProvider provider)
{
    switch (provider) {
    case Dml:
        return QStringLiteral("DmlExecutionProvider");
    case Xnnpack:
        return QStringLiteral("XnnpackExecutionProvider");
    case Cpu:
        return QStringLiteral("CPUExecutionProvider");
    }
    return {};
}

bool OrtUtils::addExecutionProvider(OrtSessionOptions* options, ExecutionProvider provider)
{
    const QString name = executionProviderName(provider);
    const QStringList available = availableExecutionProviders();
    if (!available.contains(name)) {
        FLOG_WARNING << "Cannot add execution provider: not available."
                     << flog::makeField("obj", static_cast<const void*>(this)) << flog::makeField("providerName", name)
                     << flog::makeField("availableProviders", available);
        return false;
    }
    // These settings are made before the provider is added. If Dml gets this far and then yields
    // false, the CPU provider tried next sets both again, so nothing of the hardware setup
    // remains.
    if (contains(kCpuExecutionProviders, provider)) {
        check(m_api->EnableMemPattern(options));
        check(m_api->SetSessionExecutionMode(options, ORT_PARALLEL));
    } else if (contains(kHardwareExecutionProviders, provider)) {
        check(m_api->DisableMemPattern(options));
        check(m_api->SetSessionExecutionMode(options, ORT_SEQUENTIAL));
    }
    FLOG_DEBUG << "Adding ORT execution provider." << flog::makeField("obj", static_cast<const void*>(this))
               << flog::makeField("providerName", name);
    switch (provider) {
    case Xnnpack:
        return addXnnpackExecutionProvider(options);
    case Cpu:
        return addCpuExecutionProvider(options);
    // No provider is appended for Dml; false makes addPreferredExecutionProvider go on to the CPU
    // list.
    case Dml:
        return false;
    }
    return false;
}

bool OrtUtils::addXnnpackExecutionProvider(OrtSessionOptions* options)
{
    check(m_api->AddSessionConfigEntry(options, "session.intra_op.allow_spinning", "0"));
    // values keeps a bare pointer into this string, so it must live until the append call returns.
    // The last argument of that call is the number of key and value pairs.
    const std::string threads = std::to_string(1);
    const char* keys[] = { "intra_op_num_threads" };
    const char* values[] = { threads.c_str() };
    check(m_api->SessionOptionsAppendExecutionProvider(options, "XNNPACK", keys, values, 1));
    // XNNPACK has a thread pool of its own, sized by the option above; this sets the session's
    // separate pool to one thread too.
    check(m_api->SetIntraOpNumThreads(options, 1));
    return true;
}

bool OrtUtils::addCpuExecutionProvider(OrtSessionOptions* options)
{
    // The CPU provider is built into the runtime and needs no append call, only the thread count.
    check(m_api->SetIntraOpNumThreads(options, 1));
    return true;
}

// Falls through the lists only on false. An exception from a runtime call ends the search at once,
// without trying the remaining providers.
bool OrtUtils::addPreferredExecutionProvider(OrtSessionOptions* options, bool preferHWExecution)
{
    const void* obj = this;
    if (preferHWExecution) {
        FLOG_DEBUG << "Setting up ORT session for hardware execution." << flog::makeField("obj", obj);
        for (const ExecutionProvider provider : kHardwareExecutionProviders) {
            if (addExecutionProvider(options, provider))
                return true;
        }
        FLOG_WARNING << "No ORT hadware execution provider could be added. Falling back to CPU execution."
                     << flog::makeField("obj", obj);
    }
    FLOG_DEBUG << "Setting up ORT session for CPU execution." << flog::makeField("obj", obj);
    for (const ExecutionProvider provider : kCpuExecutionProviders) {
        if (addExecutionProvider(options, provider))
            return true;
    }
    FLOG_CRITICAL << "Unable to set any ORT execution provider." << flog::makeField("obj", obj)
                  << flog::makeField("preferHWExecution", preferHWExecution);
    return false;
}

void OrtUtils::setQuietThreading(OrtSessionOptions* options)
{
    // The models are small (a few milliseconds per picture on one core) and
    // run one after the other: the parallel executor would keep an inter-op
    // pool of one thread per core spinning between the runs, which costs
    // several times the processor time of the inference itself. So the
    // graph runs in sequence and no pool thread spins while it waits. The
    // operators keep the one intra-op thread the provider set: two or four
    // threads made a run no faster and cost more processor time.
    check(m_api->SetSessionExecutionMode(options, ORT_SEQUENTIAL));
    check(m_api->SetInterOpNumThreads(options, 1));
    check(m_api->AddSessionConfigEntry(options, "session.inter_op.allow_spinning", "0"));
    // The Xnnpack setup has already made this entry; on the Cpu path it is made only here.
    check(m_api->AddSessionConfigEntry(options, "session.intra_op.allow_spinning", "0"));
}

OrtSession* OrtUtils::createOrtSession(const std::string& filePath, bool preferHWExecution)
{
    if (!m_api)
        return nullptr;

    QFile file(QString::fromStdString(filePath));
    if (!file.open(QIODevice::ReadOnly)) {
        FLOG_CRITICAL << "[!] Failed to open ML model file" << flog::makeField("obj", static_cast<const void*>(this))
                      << flog::makeField("filePath", filePath) << flog::makeField("errorMessage", file.errorString());
        return nullptr;
    }
    // Reading through QFile is what lets resource paths work, as the runtime could not open them
    // itself. The bytes must stay alive until CreateSessionFromArray returns.
    const QByteArray model = file.readAll();
    file.close();

    OrtSessionOptions* rawOptions = nullptr;
    check(m_api->CreateSessionOptions(&rawOptions));
    const auto release = [api = m_api](OrtSessionOptions* o) { api->ReleaseSessionOptions(o); };
    // Owned from here on, because any later check() may throw and the options must still be
    // released.
    const std::unique_ptr<OrtSessionOptions, decltype(release)> options(rawOptions, release);
    check(m_api->SetSessionGraphOptimizationLevel(options.get(), ORT_ENABLE_ALL));
    addPreferredExecutionProvider(options.get(), preferHWExecution);
    // Must follow the provider setup, which selects ORT_PARALLEL for the CPU providers; in the
    // other order that mode would win.
    setQuietThreading(options.get());

    // One environment serves all sessions of this object. If creating it throws, the once flag
    // stays unset and the next call tries again.
    std::call_once(m_envOnce, [this] {
        check(m_api->CreateEnvWithCustomLogger(
            &OrtUtils::ortLogFunction, nullptr, ORT_LOGGING_LEVEL_WARNING, "", &m_env));
        // No usage events either, should the library's reporting be on.
        check(m_api->DisableTelemetryEvents(m_env));
    });

    // A failed creation throws in check(), so it does not reach the caller as a null session.
    OrtSession* session = nullptr;
    check(m_api->CreateSessionFromArray(
        m_env, model.constData(), static_cast<size_t>(model.size()), options.get(), &session));
    return session;
}

void ORT_API_CALL OrtUtils::ortLogFunction(void* /*param*/, OrtLoggingLevel severity, const char* category,
    const char* /*logid*/, const char* codeLocation, const char* message)
{
    flog::level level = flog::INFO;
    // Runtime levels run from 0, verbose, to 4, fatal; error and fatal share ERRO. The environment
    // is created with the warning level, so 2 and above are the usual input. The function is
    // static because the runtime calls it as a plain C callback.
    switch (static_cast<int>(severity)) {
    case 0:
        level = flog::DEBU;
        break;
    case 1:
        level = flog::INFO;
        break;
    case 2:
        level = flog::WARN;
        break;
    case 3:
    case 4:
        level = flog::ERRO;
        break;
    default:
        level = flog::INFO;
        break;
    }
    FLOG_AT(level) << "[ORT]: " << (message ? message : "") << flog::makeField("category", category)
                   << flog::makeField("code", codeLocation);
}
