#pragma once
#include <memory>
#include <string_view>

#include "engine/core/Component.h"

class SceneObject;
class Texture;

/// Drives the world bend from the level's bend texture: each frame it reads the texture at
/// its own position along the map and writes the sideways bend and the roll. The downward
/// bend is the scene's and is never touched here.
class CurvedMapController final : public Component {
public:
    /// Adds a controller to object reading the bend texture at path over a map mapLength
    /// metres long. When the texture does not load, nothing is added and the bend keeps the
    /// scene's values.
    static void Append(SceneObject* object, std::string_view path, float mapLength);

    /// texture: red is the sideways bend + 0.5, green the roll + 0.5, bottom row at z = 0.
    void Init(std::shared_ptr<Texture> texture, float mapLength);

    void Update(float dt) override;

private:
    std::shared_ptr<Texture> mCurvedMapTex;
    float mSampleFactor = 1.0f;  // texture heights per metre: 1 / max(map length, 1 m)
};
