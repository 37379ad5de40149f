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
#include "benchmark_ratios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <sys/resource.h>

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchratio::run(argc, argv,
        {
            { "start to first frame to exit: client / minimal Qt Quick program", "ClientStartToExit",
                "MinimalQuickProgram" },
            { "start to exit: client / empty main() with the client's libraries", "ClientStartToExit",
                "EmptyMainLinkedAsTheClient" },
            { "start to roots held: client / minimal Qt Quick program's exit", "ClientStartToRootsHeld",
                "MinimalQuickProgram" },
            { "the client's libraries, application object and graphics probe alone / minimal Qt Quick program",
                "GraphicsProbeAlone", "MinimalQuickProgram" },
        },
        31);
}
