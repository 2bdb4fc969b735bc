#pragma once
#include <map>
#include <string>

/// A/B-test buckets by test name, and the label analytics carry. Only the
/// reading side: nothing draws a bucket yet, so the label ends in ".0".
class ABTestManager {
public:
    ABTestManager() = delete;

    /// "v" + the application version.
    static std::string autoName();
    /// The bucket of the test; 0 when it has none.
    static int Get(const std::string& name);
    static int Get() { return Get(autoName()); }
    /// autoName() + "." + its bucket.
    static std::string abtValue();

    static inline std::map<std::string, int> functions;  // test name -> bucket; cleared per host
};
