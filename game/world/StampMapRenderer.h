#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"

/// Ground marks of the themes that enable them: the tyre strokes the motorcycles leave on the
/// road. The race scene adds it to its own object and passes every stroke on.
// TODO(shop): drawing the strokes into the road's mark texture; for now the strokes are kept.
class StampMapRenderer : public Component {
public:
    struct Stamp {
        Vec3 from;  // world position where the stroke starts
        Vec3 to;    // and where it ends
        int32_t size = 0;
        std::string brush;
    };

    void AddStamp(const Vec3& from, const Vec3& to, int32_t size, const std::string& brush);
    const std::vector<Stamp>& stamps() const { return mStamps; }

private:
    static constexpr size_t sMaxStamps = 4096;  // the oldest go first past this

    std::vector<Stamp> mStamps;
};
