/*
 * Turns a recipe of simple solids into one list of coloured triangles. Build appends each part in
 * turn, then measures bounds and radius. AppendPart picks a shape function, which emits corners in
 * the part's local space; PartWriter orients each triangle, rotates and moves it, and stores its
 * vertices. The shape functions therefore need not care about winding order, but each solid must
 * be convex and contain the interior point.
 */
#include "platform/sdl/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

namespace dashra {

namespace {

struct PartWriter {
  const ModelPart& part;
  MeshData& out;
  Quaternion rotation;
  Vector3 interior;  // a point inside the (convex) solid, to orient faces outwards
  std::uint8_t rgba[4];

  PartWriter(const ModelPart& p, MeshData& o, Vector3 inside) : part(p), out(o), interior(inside) {
    rotation = Quaternion::Euler(p.rotation);
    // Out-of-range colours are clamped first; 0.5 becomes 127.5 and rounds to 128.
    auto c = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    rgba[0] = c(p.color.r);
    rgba[1] = c(p.color.g);
    rgba[2] = c(p.color.b);
    rgba[3] = 255;
  }

  void Vertex(Vector3 local, Vector3 normal) {
    Vector3 v = rotation * local + part.position;
    Vector3 n = rotation * normal;
    MeshVertex mv{
        {v.x, v.y, v.z}, {n.x, n.y, n.z}, {rgba[0], rgba[1], rgba[2], rgba[3]}, part.emissive ? 1.0f : 0.0f};
    out.vertices.push_back(mv);
  }

  // Local-space triangle, flipped when needed so that it faces away from the interior point.
  void Tri(Vector3 a, Vector3 b, Vector3 c) {
    Vector3 n = Vector3::Cross(b - a, c - a);
    // Drops triangles with almost no area, which have no usable normal; the length of n is twice
    // the area.
    if (n.SqrLength() < 1e-14f) return;
    Vector3 centroid = (a + b + c) / 3.0f;
    if (Vector3::Dot(n, centroid - interior) < 0) {
      // Swapping two corners reverses the winding, which keeps it in step with the negated normal.
      std::swap(b, c);
      n = -n;
    }
    n = n.Normalized();
    // Each triangle gets three vertices of its own with one shared normal, so faces are shaded
    // flat.
    Vertex(a, n);
    Vertex(b, n);
    Vertex(c, n);
  }
  void Quad(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    // The corners must run around the edge; a crossed order would make the two halves overlap.
    Tri(a, b, c);
    Tri(a, c, d);
  }
};

void Box(PartWriter& w, Vector3 h) {
  Vector3 p[8];
  // The bits of i choose the signs of x, y and z: corner 5 is (+x, -y, +z).
  for (int i = 0; i < 8; ++i) p[i] = {(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
  w.Quad(p[0], p[1], p[3], p[2]);  // -z
  w.Quad(p[4], p[5], p[7], p[6]);  // +z
  w.Quad(p[0], p[1], p[5], p[4]);  // -y
  w.Quad(p[2], p[3], p[7], p[6]);  // +y
  w.Quad(p[0], p[2], p[6], p[4]);  // -x
  w.Quad(p[1], p[3], p[7], p[5]);  // +x
}

Vector3 Ring(Vector3 h, int i, int n, float y) {
  // Corner i = n comes back to corner 0, closing the last side; h.x and h.z may differ, giving an
  // ellipse.
  float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
  return {std::cos(a) * h.x, y, std::sin(a) * h.z};
}

void Cylinder(PartWriter& w, Vector3 h, int n) {
  Vector3 top{0, h.y, 0}, bottom{0, -h.y, 0};
  for (int i = 0; i < n; ++i) {
    Vector3 a0 = Ring(h, i, n, -h.y), a1 = Ring(h, i + 1, n, -h.y);
    Vector3 b0 = Ring(h, i, n, h.y), b1 = Ring(h, i + 1, n, h.y);
    w.Quad(a0, a1, b1, b0);
    w.Tri(top, b0, b1);
    w.Tri(bottom, a0, a1);
  }
}

void Cone(PartWriter& w, Vector3 h, int n) {
  Vector3 apex{0, h.y, 0}, bottom{0, -h.y, 0};
  for (int i = 0; i < n; ++i) {
    Vector3 a0 = Ring(h, i, n, -h.y), a1 = Ring(h, i + 1, n, -h.y);
    w.Tri(apex, a0, a1);
    w.Tri(bottom, a0, a1);
  }
}

void Sphere(PartWriter& w, Vector3 h, int n) {
  // At least two rings, one fan per pole. With n = 8 there are 4 rings: 16 fan triangles and 16
  // quads, 48 triangles in all.
  int rings = std::max(2, n / 2);
  auto point = [&](int ring, int seg) {
    float lat = kPi * static_cast<float>(ring) / static_cast<float>(rings) - kPi / 2;
    float lon = 2 * kPi * static_cast<float>(seg) / static_cast<float>(n);
    return Vector3{std::cos(lat) * std::cos(lon) * h.x, std::sin(lat) * h.y,
                   std::cos(lat) * std::sin(lon) * h.z};
  };
  // The rings next to the poles are fans of triangles, the others quads.
  Vector3 south{0, -h.y, 0}, north{0, h.y, 0};
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < n; ++s) {
      if (r == 0)
        w.Tri(south, point(1, s), point(1, s + 1));
      else if (r == rings - 1)
        w.Tri(north, point(r, s), point(r, s + 1));
      else
        w.Quad(point(r, s), point(r, s + 1), point(r + 1, s + 1), point(r + 1, s));
    }
}

void Wedge(PartWriter& w, Vector3 h) {
  // Low edge at -z on the ground, high edge at +z.
  Vector3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z}, bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};
  Vector3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};
  w.Quad(fl, fr, br, bl);  // bottom
  w.Quad(bl, br, tr, tl);  // back
  w.Quad(fl, fr, tr, tl);  // slope
  w.Tri(fl, bl, tl);       // sides
  w.Tri(fr, br, tr);
}

}  // namespace

void MeshBuilder::AppendPart(const ModelPart& part, MeshData& out) {
  Vector3 h = part.size * 0.5f;
  int n = std::clamp(part.segments, 3, 64);
  Vector3 inside{};
  // The origin lies on the slope itself and could not tell its two sides apart, so the centroid of
  // the triangular profile is used.
  if (part.shape == ModelShape::wedge) inside = {0, -h.y / 3, h.z / 3};
  if (part.shape == ModelShape::cone) inside = {0, -h.y / 2, 0};
  PartWriter w(part, out, inside);
  switch (part.shape) {
    case ModelShape::box:
      Box(w, h);
      break;
    case ModelShape::cylinder:
      Cylinder(w, h, n);
      break;
    case ModelShape::cone:
      Cone(w, h, n);
      break;
    case ModelShape::sphere:
      Sphere(w, h, n);
      break;
    case ModelShape::wedge:
      Wedge(w, h);
      break;
  }
}

MeshData MeshBuilder::Build(const ModelRecipe& recipe) {
  MeshData mesh;
  for (const ModelPart& part : recipe.parts) AppendPart(part, mesh);
  // Without vertices the loop would leave the 1e30 start values as bounds.
  if (mesh.vertices.empty()) return mesh;
  Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  float r2 = 0;
  for (const MeshVertex& v : mesh.vertices) {
    Vector3 p{v.position[0], v.position[1], v.position[2]};
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    // Measured from the model's origin, not the middle of the bounds: a 2 unit cube centred at x =
    // 3 has radius sqrt(16 + 1 + 1), about 4.24.
    r2 = std::max(r2, p.SqrLength());
  }
  mesh.boundsMin = lo;
  mesh.boundsMax = hi;
  mesh.radius = std::sqrt(r2);
  return mesh;
}

}  // namespace dashra
