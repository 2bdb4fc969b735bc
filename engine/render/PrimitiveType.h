#pragma once

/// The built-in shapes models are assembled from.
enum class PrimitiveType { Sphere, Capsule, Cylinder, Cube, Plane, Quad };
