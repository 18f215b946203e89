#pragma once
// A procedural model: a list of simple coloured solids in the model's own space. The renderer
// builds one flat-shaded mesh per recipe and draws it at each MeshRenderer's node (scale included).
// Units are world units; rotations are Euler degrees (same order as Quaternion::Euler).

#include <string>
#include <vector>

#include "platform/engine/Math.hpp"

namespace dashra {

// box: centred, `size` = full extents. cylinder, cone: axis along y, diameters size.x and size.z,
// height size.y (the cone's apex at the top). sphere: ellipsoid of diameters `size`.
// wedge: a ramp over the box footprint, low edge at -z (height 0), high edge at +z (height size.y).
enum class ModelShape { box, cylinder, wedge, sphere, cone };

struct ModelPart {
  ModelShape shape = ModelShape::box;
  Vector3 size{1, 1, 1};
  Vector3 position;
  Vector3 rotation;  // degrees
  Color color = Color::White();
  int segments = 12;      // round shapes: sides around the axis (sphere: also half as many rings)
  bool emissive = false;  // drawn at full brightness, without light or shadow side
};

struct ModelRecipe {
  std::string name;
  std::string file;  // where it was read from, for messages
  std::vector<ModelPart> parts;
};

}  // namespace dashra
