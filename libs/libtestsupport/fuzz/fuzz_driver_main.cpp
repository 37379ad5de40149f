// Runs a fuzz target (LLVMFuzzerTestOneInput) without a fuzzing engine: on the
// files named on the command line (every file of a folder named there), else
// on a fixed number of pseudo-random inputs from a fixed seed, so that a ctest
// run is repeatable. The count and the seed can be changed through FUZZ_RUNS
// and FUZZ_SEED.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
// Optional, as with libFuzzer: a target that needs set-up once defines it.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

unsigned long fromEnvironment(const char* name, unsigned long fallback)
{
    const char* text = std::getenv(name);
    return text && *text ? std::strtoul(text, nullptr, 10) : fallback;
}

bool runFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return false;
    }
    const std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(data.data(), data.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    if (argc > 1) {
        unsigned long inputs = 0;
        for (int i = 1; i < argc; ++i) {
            std::vector<std::filesystem::path> files;
            if (std::filesystem::is_directory(argv[i])) {
                for (const auto& entry : std::filesystem::directory_iterator(argv[i]))
                    if (entry.is_regular_file())
                        files.push_back(entry.path());
                if (files.empty()) {
                    std::fprintf(stderr, "no input in %s\n", argv[i]);
                    return 1;
                }
                std::sort(files.begin(), files.end());
            } else {
                files.emplace_back(argv[i]);
            }
            for (const auto& file : files) {
                if (!runFile(file))
                    return 1;
                ++inputs;
            }
        }
        std::printf("%lu inputs\n", inputs);
        return 0;
    }
    const unsigned long runs = fromEnvironment("FUZZ_RUNS", 20000);
    std::mt19937_64 random(fromEnvironment("FUZZ_SEED", 1));
    std::uniform_int_distribution<int> length(0, 192);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> data;
    for (unsigned long run = 0; run < runs; ++run) {
        data.resize(static_cast<std::size_t>(length(random)));
        for (auto& b : data)
            b = static_cast<std::uint8_t>(byte(random));
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::printf("%lu inputs\n", runs);
    return 0;
}
