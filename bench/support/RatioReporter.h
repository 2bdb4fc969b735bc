#pragma once
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

/// Console output plus one line "ratio <name> <value>" per registered pair:
/// our cost over a floor measured in the same run.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Colour only on a terminal, so the ratio lines stay plain for whoever reads the log.
    RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}

    void AddRatio(std::string name, std::string ours, std::string floor) {
        mRatios.push_back({std::move(name), std::move(ours), std::move(floor)});
    }

    // With repetitions, the median of each benchmark stands for it (a loaded machine skews the mean).
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string name = r.run_name.str();
            if (r.run_type == Run::RT_Aggregate) {
                if (r.aggregate_name != "median") continue;
                mMedians.insert(name);
                mTimes[name] = r.GetAdjustedCPUTime();
            } else if (r.iterations > 0 && !mMedians.count(name)) {
                mTimes[name] = r.GetAdjustedCPUTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const auto& [name, ours, floor] : mRatios) {
            const auto a = mTimes.find(ours), b = mTimes.find(floor);
            if (a == mTimes.end() || b == mTimes.end() || b->second <= 0) continue;
            std::printf("ratio %s %.3f\n", name.c_str(), a->second / b->second);
        }
        std::fflush(stdout);
    }

private:
    struct Ratio {
        std::string name, ours, floor;
    };
    std::vector<Ratio> mRatios;
    std::map<std::string, double> mTimes;
    std::set<std::string> mMedians;
};

/// main() for a benchmark executable whose comparisons are listed in `ratios`.
inline int RunWithRatios(int argc, char** argv,
                         std::initializer_list<std::tuple<const char*, const char*, const char*>> ratios) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    for (const auto& [name, ours, floor] : ratios)
        reporter.AddRatio(name, ours, floor);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
