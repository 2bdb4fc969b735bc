#pragma once
#include "engine/ui/UiMesh.h"

/// A component that changes the mesh of the graphic on its object (shadow, outline).
class MeshEffect {
public:
    virtual ~MeshEffect() = default;
    virtual void ModifyMesh(UiMesh& mesh) = 0;
};
