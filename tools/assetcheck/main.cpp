// assetcheck [--assets DIR]: loads every scene, template and data asset under DIR
// (the source tree's assets/ by default) and lists each problem with its file;
// exits 1 when there is any, so broken assets fail the test run.
#include <cstdio>
#include <cstring>
#include <string>

#include "AssetChecker.h"
#include "engine/core/Log.h"

#ifndef MOTOBRAWL_DEFAULT_ASSET_ROOT
#define MOTOBRAWL_DEFAULT_ASSET_ROOT "assets"
#endif

int main(int argc, char** argv) {
    std::string root = MOTOBRAWL_DEFAULT_ASSET_ROOT;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--assets") == 0 && i + 1 < argc) {
            root = argv[++i];
        } else {
            std::fprintf(stderr, "usage: assetcheck [--assets DIR]\n");
            return 2;
        }
    }
    Log::SetConsoleLevel(LogLevel::Error);  // problems are printed below, once, with their files
    AssetChecker checker(root);
    const auto problems = checker.Run();
    for (const auto& p : problems)
        std::printf("%s: %s\n", p.file.string().c_str(), p.message.c_str());
    for (const auto& n : checker.notes())
        std::printf("%s: note: %s\n", n.file.string().c_str(), n.message.c_str());
    std::printf("assetcheck: %s: %d files checked, %zu skipped (no loader yet), %zu problems\n", root.c_str(),
                checker.checkedCount(), checker.skipped().size(), problems.size());
    return problems.empty() ? 0 : 1;
}
