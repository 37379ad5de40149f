// The client from its start to its exit, set against a minimal Qt Quick
// program: both show the same one-window document, which quits after its
// first frame (the client through the entry driver, its whole run with a
// document of the tests' own, orderly shutdown included). Beside them, an
// empty main() that loads every library of the client's link line (the
// dynamic loader's share), and the client's start until the default TLS
// configuration holds its root certificates (a probe linked as the client
// that ends there), and the client's libraries with its application object and
// the GPU detector's graphics probe alone (where a display offers OpenGL, the
// driver loads for the probe: the least a start of the client costs there). The programs start in random interleaving, each on the
// offscreen platform with fresh XDG data, config, state and runtime folders,
// so no run finds the settings an earlier one left. The home and the cache
// folder are the program's own and stay from run to run, as on a user's
// machine: GStreamer keeps its plugin registry in the cache, and the registry
// entry of a plugin that watches a folder below the home (the libvisual one
// does) holds only while the home stays; with a fresh home every start of the
// client would scan that plugin again in a scanner process and rewrite the
// registry. Each program runs once untimed first, which warms the caches and is
// discarded. Each run counts the shared objects its program loaded.
//
// Where the tree builds the client that trusts the local test platform (the
// benchmark tree does), the first presented frames as a user sees them: the
// client against the platform (started once for the whole run, with the
// example scenario) on the X display the benchmark runs on, with a session bus
// of the benchmark's own, fresh home and XDG folders each run and Mesa's
// shader cache kept from run to run, from exec to the swap of the window's
// first frame and to that of the first frame that draws the sign-in view (its
// join options), as the client's own "test frame swapped" records give them;
// the reference is a Qt Quick window with one text, from exec to the swap of
// its first frame, under the same conditions. The client's CPU time until then
// is read from /proc (in clock ticks).
#include "benchmark_ratios.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <set>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The shared objects the loader's trace (LD_DEBUG=files, one file per
// process) says it opened: "file=<name> [0];  needed by ..." or "... dynamically
// loaded by ..." lines, each object once.
double sharedObjectsLoaded(const QString& tracePrefix)
{
    QSet<QByteArray> objects;
    const QFileInfoList traces = QFileInfo(tracePrefix).dir().entryInfoList({ QFileInfo(tracePrefix).fileName() + ".*" });
    for (const QFileInfo& trace : traces) {
        QFile file(trace.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const qsizetype at = line.indexOf("file=");
            if (at < 0 || (!line.contains("needed by") && !line.contains("dynamically loaded by")))
                continue;
            const qsizetype end = line.indexOf(' ', at);
            objects.insert(line.mid(at + 5, end < 0 ? -1 : end - at - 5));
        }
    }
    return static_cast<double>(objects.size());
}

// Runs |program| once; with |traceLoads| untimed, for the count of shared
// objects it loads (the loader's trace costs time of its own).
bool runOnce(benchmark::State* state, const char* program, const QStringList& arguments, bool traceLoads,
    double* sharedObjects = nullptr)
{
    static std::map<std::string, std::unique_ptr<QTemporaryDir>> caches;
    static std::map<std::string, std::unique_ptr<QTemporaryDir>> homes;
    auto& cache = caches[program];
    if (!cache)
        cache = std::make_unique<QTemporaryDir>();
    auto& home = homes[program];
    if (!home)
        home = std::make_unique<QTemporaryDir>();
    // This run's own folders.
    QTemporaryDir fresh;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    // No sound server is asked for: the audio engine runs on its null backend.
    environment.insert("CORVANE_AUDIO_BACKEND", "null");
    environment.insert("HOME", home->path());
    for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME" })
        environment.insert(name, fresh.filePath(QString::fromLatin1(name)));
    environment.insert("XDG_CACHE_HOME", cache->path());
    environment.insert("XDG_RUNTIME_DIR", fresh.filePath("runtime"));
    QDir(fresh.path()).mkdir("runtime");
    QFile::setPermissions(fresh.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    rusage before {};
    getrusage(RUSAGE_CHILDREN, &before);
    const QString loaded = fresh.filePath("loaded.txt");
    if (traceLoads) {
        environment.insert("LD_DEBUG", "files");
        environment.insert("LD_DEBUG_OUTPUT", loaded);
    }
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(QString::fromLocal8Bit(program), arguments);
    const bool finished = process.waitForFinished(60000);
    const auto end = std::chrono::steady_clock::now();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (state)
            state->SkipWithError("the program did not end normally");
        return false;
    }
    if (traceLoads) {
        *sharedObjects = sharedObjectsLoaded(loaded);
        return true;
    }
    // The untimed first round.
    if (!state)
        return true;
    state->SetIterationTime(std::chrono::duration<double>(end - start).count());
    rusage after {};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    state->counters[benchratio::kChildCpuCounter] = seconds(after.ru_utime) + seconds(after.ru_stime)
        - seconds(before.ru_utime) - seconds(before.ru_stime);
    return true;
}

// One start of |program| per iteration, with the shared objects it loads
// (counted once, in a start of its own, after an untimed first round).
void runProgram(benchmark::State& state, const char* program, const QStringList& arguments = {})
{
    static std::map<std::string, double> counts;
    if (!counts.count(program)) {
        if (!runOnce(nullptr, program, arguments, false)) {
            state.SkipWithError("the program did not end normally");
            return;
        }
        double count = 0;
        if (runOnce(nullptr, program, arguments, true, &count))
            counts[program] = count;
    }
    for (auto _ : state) {
        if (!runOnce(&state, program, arguments, false))
            return;
    }
    state.counters["shared_objects"] = counts[program];
}

void ClientStartToExit(benchmark::State& state)
{
    runProgram(state, ENTRY_DRIVER_BINARY, { "--driver-quit-on-first-frame" });
}
BENCHMARK(ClientStartToExit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void ClientStartToRootsHeld(benchmark::State& state)
{
    runProgram(state, ROOTS_PROBE_BINARY);
}
BENCHMARK(ClientStartToRootsHeld)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void EmptyMainLinkedAsTheClient(benchmark::State& state)
{
    runProgram(state, EMPTY_MAIN_BINARY);
}
BENCHMARK(EmptyMainLinkedAsTheClient)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void GraphicsProbeAlone(benchmark::State& state)
{
    runProgram(state, GPU_PROBE_BINARY);
}
BENCHMARK(GraphicsProbeAlone)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void MinimalQuickProgram(benchmark::State& state)
{
    runProgram(state, MINIMAL_BINARY);
}
BENCHMARK(MinimalQuickProgram)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

#if defined(TESTTRUST_BINARY)

QProcessEnvironment withoutProxies(QProcessEnvironment environment)
{
    for (const char* name : { "http_proxy", "https_proxy", "all_proxy", "ftp_proxy", "no_proxy", "grpc_proxy" }) {
        environment.remove(QString::fromLatin1(name));
        environment.remove(QString::fromLatin1(name).toUpper());
    }
    return environment;
}

// Reads |process|'s standard output line by line until |match| accepts one
// (returns true), the process ends or |timeoutMs| passes.
template <typename Match>
bool readUntil(QProcess& process, int timeoutMs, Match match)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (true) {
        static const QRegularExpression colours(QStringLiteral("\\x1b\\[[0-9;]*m"));
        while (process.canReadLine()) {
            if (match(QString::fromUtf8(process.readLine()).remove(colours).trimmed()))
                return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0 || process.state() == QProcess::NotRunning)
            return false;
        process.waitForReadyRead(static_cast<int>(left.count()));
    }
}

// The session bus and the local test platform, started once for the run and
// ended by stopSharedServices().
struct SharedServices {
    QTemporaryDir folder;
    QProcess bus;
    QProcess platform;
    QString busAddress;
    QString trustFile;
    bool ready = false;
};

SharedServices* g_services = nullptr;

SharedServices* sharedServices()
{
    static SharedServices* services = [] {
        auto* s = new SharedServices;
        g_services = s;
        s->bus.start(QStringLiteral("dbus-daemon"), { "--session", "--nofork", "--print-address=1" });
        readUntil(s->bus, 20000, [s](const QString& line) {
            s->busAddress = line;
            return !line.isEmpty();
        });
        s->trustFile = s->folder.filePath(QStringLiteral("trust.json"));
        s->platform.setProcessEnvironment(withoutProxies(QProcessEnvironment::systemEnvironment()));
        s->platform.setStandardErrorFile(QProcess::nullDevice());
        s->platform.start(QStringLiteral(TESTPLATFORM_BINARY),
            { "--scenario", QStringLiteral(TESTPLATFORM_SCENARIO), "--trust-file", s->trustFile });
        const bool platformReady
            = readUntil(s->platform, 60000, [](const QString& line) { return line.startsWith(QLatin1String("ready ")); });
        s->ready = platformReady && !s->busAddress.isEmpty();
        if (!s->ready)
            std::fprintf(stderr, "the session bus or the test platform did not start\n");
        return s;
    }();
    return services;
}

void stopSharedServices()
{
    SharedServices* s = g_services;
    if (!s)
        return;
    for (QProcess* process : { &s->platform, &s->bus }) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(30000))
            process->kill();
        process->waitForFinished(5000);
    }
}

// The CPU time |pid| has used so far (all its threads), in seconds.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the command's name in brackets, which may hold blanks.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return (fields[11].toDouble() + fields[12].toDouble()) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The wall-clock time of the run's start (microseconds since the epoch), for
// the log records' times, which are wall-clock.
qint64 g_startWallUs = 0;
qint64 g_startSteadyNs = 0;

// One run of |program| on the display, from exec until |frameTime| finds the
// steady-clock time of the frame it waits for in a line of its standard
// output. The program is then ended (untimed).
template <typename FrameTime>
bool runToFrame(benchmark::State* state, const char* program, const QStringList& arguments, FrameTime frameTime,
    const QMap<QString, QString>& extra = {})
{
    SharedServices* services = sharedServices();
    if (!services->ready) {
        if (state)
            state->SkipWithError("the session bus or the test platform did not start");
        return false;
    }
    static std::map<std::string, std::unique_ptr<QTemporaryDir>> shaderCaches;
    auto& shaderCache = shaderCaches[program];
    if (!shaderCache)
        shaderCache = std::make_unique<QTemporaryDir>();
    QTemporaryDir fresh;
    QProcessEnvironment environment = withoutProxies(QProcessEnvironment::systemEnvironment());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("CORVANE_AUDIO_BACKEND", "null");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", services->busAddress);
    environment.insert("MESA_SHADER_CACHE_DIR", shaderCache->path());
    environment.insert("HOME", fresh.filePath("home"));
    QDir(fresh.path()).mkdir("home");
    for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_CACHE_HOME" })
        environment.insert(name, fresh.filePath(QString::fromLatin1(name)));
    environment.insert("XDG_RUNTIME_DIR", fresh.filePath("runtime"));
    QDir(fresh.path()).mkdir("runtime");
    QFile::setPermissions(fresh.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    for (auto it = extra.begin(); it != extra.end(); ++it)
        environment.insert(it.key(), it.value());

    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(QProcess::nullDevice());
    const qint64 start = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                             .count();
    g_startWallUs = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    g_startSteadyNs = start;
    process.start(QString::fromLocal8Bit(program), arguments);
    qint64 frame = 0;
    const bool found = readUntil(process, 60000, [&](const QString& line) {
        frame = frameTime(line);
        return frame > 0;
    });
    const double cpu = found ? processCpuSeconds(process.processId()) : 0;
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    if (!found) {
        if (state)
            state->SkipWithError("the program showed no such frame");
        return false;
    }
    if (state) {
        state->SetIterationTime(static_cast<double>(frame - start) / 1e9);
        state->counters[benchratio::kChildCpuCounter] = cpu;
    }
    return true;
}

const QStringList clientArguments { "--skipportcheck", "--noupdate", "--autoacceptwelcome", "--credentialspersistor",
    "none" };

// The steady-clock time of the client's "test frame swapped" record whose
// swap or names |accept| takes, or 0.
template <typename Accept>
qint64 swapRecord(const QString& line, Accept accept)
{
    if (!line.contains(QLatin1String("test frame swapped")))
        return 0;
    static const QRegularExpression time(QStringLiteral("steadyNs=(\\d+)"));
    static const QRegularExpression swap(QStringLiteral("swap=(\\d+)"));
    static const QRegularExpression names(QStringLiteral("names=(.*)$"));
    const auto t = time.match(line);
    const auto n = swap.match(line);
    if (!t.hasMatch() || !n.hasMatch())
        return 0;
    const auto named = names.match(line);
    return accept(n.captured(1).toLongLong(), named.hasMatch() ? named.captured(1) : QString())
        ? t.captured(1).toLongLong()
        : 0;
}

const QMap<QString, QString> clientEnvironment()
{
    return { { "CORVANE_TEST_TRUST_FILE", sharedServices()->trustFile },
        { "CORVANE_TEST_FRAME_ITEMS", "LoginView JoinOptionsView" } };
}

void runFrames(benchmark::State& state, const char* program, const QStringList& arguments,
    std::function<qint64(const QString&)> frameTime, const QMap<QString, QString>& extra,
    std::function<void(benchmark::State&, qint64)> afterRun = {})
{
    static std::set<std::string> warmed;
    if (!warmed.count(program)) {
        if (!runToFrame(nullptr, program, arguments, frameTime, extra)) {
            state.SkipWithError("the program showed no such frame");
            return;
        }
        warmed.insert(program);
    }
    for (auto _ : state) {
        if (!runToFrame(&state, program, arguments, frameTime, extra))
            return;
        if (afterRun)
            afterRun(state, g_startSteadyNs);
    }
}

void ClientFirstFrame(benchmark::State& state)
{
    runFrames(state, TESTTRUST_BINARY, clientArguments, [](const QString& line) {
        return swapRecord(line, [](qint64 swap, const QString&) { return swap == 1; });
    }, clientEnvironment());
}
BENCHMARK(ClientFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The time of a log record, microseconds since the epoch ("INFO[2026-12-29
// 18:40:00.123] ...", UTC, in milliseconds), or 0.
qint64 recordWallUs(const QString& line)
{
    static const QRegularExpression stamp(
        QStringLiteral("^[A-Z]{4}\\[(\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2})\\.(\\d{3})\\]"));
    const auto match = stamp.match(line);
    if (!match.hasMatch())
        return 0;
    QDateTime time = QDateTime::fromString(match.captured(1), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    time.setTimeSpec(Qt::UTC);
    return (time.toMSecsSinceEpoch() + match.captured(2).toLongLong()) * 1000;
}

// The sign-in view's first frame, and as counters what the view switcher's
// delays leave to the rest: the view state's change to Login after exec
// ("to_login_state_ms") and the frame after that change ("after_login_state_ms";
// the view waits its load delay of 500 ms and its show delay of 300 ms there).
void ClientSignInFrame(benchmark::State& state)
{
    qint64 loginWallUs = 0;
    qint64 frameNs = 0;
    runFrames(state, TESTTRUST_BINARY, clientArguments, [&](const QString& line) -> qint64 {
        if (line.contains(QLatin1String("viewState changed")) && line.contains(QLatin1String("new=Login")))
            loginWallUs = recordWallUs(line);
        frameNs = swapRecord(line, [](qint64, const QString& names) {
            return names.contains(QLatin1String("LoginView JoinOptionsView"));
        });
        return frameNs;
    }, clientEnvironment(), [&](benchmark::State& timed, qint64 startNs) {
        if (loginWallUs <= 0)
            return;
        const double toLoginMs = static_cast<double>(loginWallUs - g_startWallUs) / 1e3;
        timed.counters["to_login_state_ms"] = toLoginMs;
        timed.counters["after_login_state_ms"] = static_cast<double>(frameNs - startNs) / 1e6 - toLoginMs;
    });
}
BENCHMARK(ClientSignInFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void OneTextWindowFirstFrame(benchmark::State& state)
{
    runFrames(state, ONE_TEXT_WINDOW_BINARY, {}, [](const QString& line) -> qint64 {
        static const QRegularExpression swapped(QStringLiteral("^first frame swapped (\\d+)$"));
        const auto match = swapped.match(line);
        return match.hasMatch() ? match.captured(1).toLongLong() : 0;
    }, {});
}
BENCHMARK(OneTextWindowFirstFrame)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

#endif

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<benchratio::Pair> pairs {
            { "start to first frame to exit: client / minimal Qt Quick program", "ClientStartToExit",
                "MinimalQuickProgram" },
            { "start to exit: client / empty main() with the client's libraries", "ClientStartToExit",
                "EmptyMainLinkedAsTheClient" },
            { "start to roots held: client / minimal Qt Quick program's exit", "ClientStartToRootsHeld",
                "MinimalQuickProgram" },
            { "the client's libraries, application object and graphics probe alone / minimal Qt Quick program",
                "GraphicsProbeAlone", "MinimalQuickProgram" },
    };
#if defined(TESTTRUST_BINARY)
    pairs.push_back({ "on the display, exec to the first frame swapped: client / one-text window", "ClientFirstFrame",
        "OneTextWindowFirstFrame" });
    pairs.push_back({ "on the display, exec to the sign-in view's first frame swapped: client / one-text window",
        "ClientSignInFrame", "OneTextWindowFirstFrame" });
#endif
    const int status = benchratio::run(argc, argv, std::move(pairs), 31);
#if defined(TESTTRUST_BINARY)
    // Started by the first of the arms above that ran, if any did.
    stopSharedServices();
#endif
    return status;
}
