#pragma once
// Turns a model recipe into flat-shaded triangles: every triangle has its own three vertices, each
// carrying the face's outward normal, so faces keep hard edges. No OpenGL here, so it is usable
// (and testable) without a display.

#include <cstdint>
#include <vector>

#include "platform/engine/ModelRecipe.hpp"

namespace dashra {

struct MeshVertex {
  float position[3];
  float normal[3];        // outward, unit length, the same on the three corners of a face
  std::uint8_t color[4];  // sRGB-ish 0..255 as authored; alpha unused (opaque)
  float emissive;         // 1: drawn unlit
};

struct MeshData {
  std::vector<MeshVertex> vertices;  // triangle list, outward faces counter-clockwise seen from outside
  Vector3 boundsMin, boundsMax;
  float radius = 0;  // from the model's origin, for culling
};

namespace MeshBuilder {
MeshData Build(const ModelRecipe& recipe);
// One part in model space, appended to `out`.
void AppendPart(const ModelPart& part, MeshData& out);
}  // namespace MeshBuilder

}  // namespace dashra
