#pragma once
#include <string_view>

/// Ids of animator parameters and states: parameters and state names hash the plain name,
/// a state's full path hashes "Layer Name.state". 0 is what an empty state reports.
class AnimatorHash {
public:
    static int Of(std::string_view name);
};
