// Checks the configuration tables under an assets folder; exits 1 when any problem is found.
#include <cstdio>
#include <string>

#include "engine/core/Log.h"
#include "tools/tablecheck/TableChecker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tablecheck ASSETS_DIR\n");
        return 2;
    }
    // The loader's own warnings come back as problem lines; don't print them twice.
    Log::SetConsoleLevel(LogLevel::Error);
    const auto problems = TableChecker(argv[1]).Run();
    for (const std::string& line : problems)
        std::printf("%s\n", line.c_str());
    if (!problems.empty())
        std::fprintf(stderr, "tablecheck: %zu problem(s) in %s\n", problems.size(), argv[1]);
    return problems.empty() ? 0 : 1;
}
