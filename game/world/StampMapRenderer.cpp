#include "game/world/StampMapRenderer.h"

void StampMapRenderer::AddStamp(const Vec3& from, const Vec3& to, int32_t size, const std::string& brush) {
    if (mStamps.size() >= sMaxStamps) mStamps.erase(mStamps.begin());
    mStamps.push_back({from, to, size, brush});
}
