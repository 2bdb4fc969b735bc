#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

class Mat4;
class Mesh;
class MeshFilter;

/// Which side of a deadly obstacle stays after its gap is cut.
enum class CutMode { None = 0, KeepPositiveX = 1, KeepNegativeX = 2, Random = 3 };

/// Sits on an obstacle element's model that stretches across the road and kills on contact.
/// At creation it cuts a passable gap into the model's meshes and gives every mesh a collider
/// of the cut shape; the race scene's dodge guide reads where the solid part ends.
///
/// Width ratio: r = (x - mMinX) / mWidth along the obstacle's local x, flipped to 1 - r when the
/// positive side stays, so 0 is always the kept end and 1 the far end.
class MapElementDeadlyObstacle final : public Component {
public:
    CutMode cutMode = CutMode::None;
    float cutRatio = 0.5f;        // the cut line, as a width ratio
    float clampRatio = 0.5f;      // where straddling pieces are pressed back to
    float shiftMinRatio = 0.15f;  // pieces starting beyond this ratio may slide
    float shiftRatio = 0.0f;      // how far such pieces slide towards the kept end
    float dangerMargin = 0.03f;   // tolerance of the danger test, as a width ratio

    /// Every enabled instance, in the order they were enabled.
    static std::vector<Ref<MapElementDeadlyObstacle>> all;

    bool hasGap() const { return cutMode != CutMode::None; }
    /// Width ratio of a world position.
    float RatioOf(const Vec3& worldPosition) const;
    /// True when the position lies in front of the kept part or within the margin of its end;
    /// never for an uncut obstacle.
    bool IsInDanger(const Vec3& worldPosition) const;
    float keptMaxRatio() const { return mKeptMaxRatio; }
    /// World position of the middle of the gap, on the obstacle's local x axis.
    Vec3 gapPosition() const;
    float ToRatio(float localX) const;
    float FromRatio(float ratio) const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void MeasureWidth(const std::vector<MeshFilter*>& filters);
    /// A cut copy of the filter's shared mesh; the shared one is left as it was.
    std::shared_ptr<Mesh> Cut(MeshFilter& filter);
    /// The cut itself, for a mesh whose space maps into ours by `m`; also the largest width ratio
    /// it keeps.
    std::shared_ptr<Mesh> CutOf(const Mesh& source, const Mat4& m, float& keptMaxRatio) const;

    static const bool sResetRegistered;

    float mMinX = 0;  // obstacle-local metres
    float mWidth = 1e-4f;
    bool mKeepPositive = false;
    float mKeptMaxRatio = 0;
};
