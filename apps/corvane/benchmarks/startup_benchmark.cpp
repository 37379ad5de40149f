// The client from its start to its exit, set against a minimal Qt GUI program
// that makes its application object and writes one log line. The two start in
// random interleaving, each on the offscreen platform with a fresh home and
// fresh XDG folders, so no run finds what an earlier one left.
#include "benchmark_ratios.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <sys/resource.h>

namespace {

void runOnce(benchmark::State& state, const char* program)
{
    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("HOME", home.path());
    for (const char* name : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
        environment.insert(name, home.filePath(QString::fromLatin1(name)));
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    QDir(home.path()).mkdir("runtime");
    QFile::setPermissions(home.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    rusage before {};
    getrusage(RUSAGE_CHILDREN, &before);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const auto start = std::chrono::steady_clock::now();
    process.start(QString::fromLocal8Bit(program), {});
    const bool finished = process.waitForFinished(60000);
    const auto end = std::chrono::steady_clock::now();
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        state.SkipWithError("the program did not end normally");
        return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    rusage after {};
    getrusage(RUSAGE_CHILDREN, &after);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    state.counters[benchratio::kChildCpuCounter] = seconds(after.ru_utime) + seconds(after.ru_stime)
        - seconds(before.ru_utime) - seconds(before.ru_stime);
}

void ClientStartToExit(benchmark::State& state)
{
    for (auto _ : state)
        runOnce(state, CORVANE_BINARY);
}
BENCHMARK(ClientStartToExit)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void MinimalGuiProgram(benchmark::State& state)
{
    for (auto _ : state)
        runOnce(state, MINIMAL_BINARY);
}
BENCHMARK(MinimalGuiProgram)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return benchratio::run(argc, argv,
        { { "start to exit: client / minimal GUI program", "ClientStartToExit", "MinimalGuiProgram" } }, 25);
}
