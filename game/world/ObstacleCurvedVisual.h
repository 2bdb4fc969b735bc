#pragma once

class SceneObject;
class Shader;

/// The curved-world conversion as obstacles, jumping platforms and traffic call it.
class ObstacleCurvedVisual {
public:
    /// Same as CurvedWorldVisual::Apply.
    static void Apply(SceneObject* object);
    /// Same as CurvedWorldVisual::IsCurved.
    static bool IsCurved(const Shader* shader);
};
