#pragma once
#include <string>
#include <utility>
#include <vector>

/// A/B-test buckets by test name, drawn once and kept in the preference store under
/// "abtest_" + name, and the label analytics and the ad gating's keys carry. The
/// default test is named after the application version, so every new version draws
/// again, once.
class ABTestManager {
public:
    ABTestManager() = delete;

    /// "v" + the application version.
    static std::string autoName();

    /// Equal chances over `variantCount` buckets.
    static void Set(const std::string& name, int variantCount);
    static void Set(int variantCount) { Set(autoName(), variantCount); }
    /// Restores the stored bucket when it is one of the weights' buckets; otherwise
    /// draws one with chances proportional to the weights (all zero gives the number
    /// of weights) and stores it.
    static void SetWithWeights(const std::string& name, const std::vector<int>& weights);
    static void SetWithWeights(const std::vector<int>& weights) { SetWithWeights(autoName(), weights); }
    /// Sets the bucket for this run only; the store is not touched.
    static void Fixed(const std::string& name, int value);
    static void Fixed(int value) { Fixed(autoName(), value); }

    /// The bucket of the test; 0 when it has none.
    static int Get(const std::string& name);
    static int Get() { return Get(autoName()); }
    /// autoName() + "." + its bucket.
    static std::string abtValue();
    /// "name-bucket" for every test, comma-separated, in the order they were first set.
    static std::string ToString();
    /// Writes `log` to the engine's log as a yellow rich-text line.
    static void Log(const std::string& log);

    /// Test name -> bucket, in the order first set; cleared per host.
    static inline std::vector<std::pair<std::string, int>> functions;

private:
    static void Put(const std::string& name, int bucket);
    static const bool sResetRegistered;  // back to the start with every host
};
