#pragma once
#include "engine/ui/Shadow.h"

/// Four shadow copies at the corners of the effect distance, behind the graphic.
class Outline : public Shadow {
public:
    void ModifyMesh(UiMesh& mesh) override;
};
