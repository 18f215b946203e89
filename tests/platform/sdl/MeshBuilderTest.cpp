/*
 * Builds meshes from model parts and checks the triangles themselves, without a display. One
 * parameterized test covers the shapes for vertex count, winding, normals, colour and bounds; the
 * other covers rotation, the emissive flag and an empty model.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/MeshBuilder.hpp"

namespace dashra {
namespace {

// Triangles share no vertices, so vertices is three times the number of triangles.
struct ShapeCase {
  ModelShape shape;
  int segments;
  size_t vertices;
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << "shape " << static_cast<int>(c.shape) << " / " << c.segments;
}

class MeshShapes : public ::testing::TestWithParam<ShapeCase> {};

Vector3 P(const MeshVertex& v) {
  return {v.position[0], v.position[1], v.position[2]};
}
Vector3 N(const MeshVertex& v) {
  return {v.normal[0], v.normal[1], v.normal[2]};
}

TEST_P(MeshShapes, ClosedFacesPointOutwardsWithUnitNormals) {
  ModelPart part;
  part.shape = GetParam().shape;
  part.segments = GetParam().segments;
  part.size = {2, 4, 6};
  part.position = {10, 0, 0};
  part.color = {1, 0.5f, 0, 1};
  MeshData mesh = MeshBuilder::Build({"m", "test", {part}});
  EXPECT_EQ(mesh.vertices.size(), GetParam().vertices);
  ASSERT_EQ(mesh.vertices.size() % 3, 0u);
  // A point inside every shape (the wedge's inside lies low and towards +z).
  Vector3 inside{10, -0.5f, 0.5f};
  for (size_t i = 0; i < mesh.vertices.size(); i += 3) {
    Vector3 a = P(mesh.vertices[i]), b = P(mesh.vertices[i + 1]), c = P(mesh.vertices[i + 2]);
    Vector3 n = N(mesh.vertices[i]);
    EXPECT_NEAR(n.Length(), 1, 1e-4);
    Vector3 geometric = Vector3::Cross(b - a, c - a).Normalized();
    // The cross product takes its direction from the vertex order, so a flipped triangle gives
    // about -1 here even if its stored normal is right.
    EXPECT_GT(Vector3::Dot(geometric, n), 0.999f) << "winding and normal agree";
    // For a convex shape, a face normal points away from any inner point, so the dot product from
    // inside to the face centre is positive.
    EXPECT_GT(Vector3::Dot(n, (a + b + c) / 3 - inside), 0) << "face " << i / 3 << " points inwards";
  }
  // 0.5 * 255 = 127.5, rounded up.
  EXPECT_EQ(mesh.vertices[0].color[1], 128);
  EXPECT_LE(mesh.boundsMin.x, 9.0f + 1e-4f);
  EXPECT_GE(mesh.boundsMax.x, 11.0f - 0.01f);
  // Measured from the model's origin and not the part's centre: half the part's diagonal is just
  // 3.7, but the part sits 10 away.
  EXPECT_GT(mesh.radius, 10.0f);
}

// A box has 6 faces of 2 triangles, and a wedge 3 quads and 2 triangles. A cylinder segment has 2
// side triangles and one in each cap, a cone segment one side and one base triangle. The sphere
// has 4 rings of 8 quads, less 8 triangles at each pole: 192 - 48 = 144.
INSTANTIATE_TEST_SUITE_P(Shapes, MeshShapes,
                         ::testing::Values(ShapeCase{ModelShape::box, 12, 36},
                                           ShapeCase{ModelShape::wedge, 12, 24},
                                           ShapeCase{ModelShape::cylinder, 8, 8 * 12},
                                           ShapeCase{ModelShape::cone, 8, 8 * 6},
                                           // poles: one of each quad's triangles collapses and is left out
                                           ShapeCase{ModelShape::sphere, 8, 8 * 4 * 6 - 2 * 8 * 3}));

TEST(MeshBuilderTest, RotationAndEmissionFollowThePart) {
  ModelPart part;
  part.size = {4, 1, 1};
  part.rotation = {0, 90, 0};  // the long side now runs along z
  part.emissive = true;
  MeshData mesh = MeshBuilder::Build({"m", "test", {part}});
  // Half the length of 4 now lies along z, and half the width of 1 along x.
  EXPECT_NEAR(mesh.boundsMax.z, 2, 1e-4);
  EXPECT_NEAR(mesh.boundsMax.x, 0.5f, 1e-4);
  for (const MeshVertex& v : mesh.vertices) EXPECT_EQ(v.emissive, 1.0f);
  EXPECT_TRUE(MeshBuilder::Build({"empty", "test", {}}).vertices.empty());
}

}  // namespace
}  // namespace dashra
