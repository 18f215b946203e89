#include "platform/sdl/SceneRenderer.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "platform/engine/Camera.hpp"
#include "platform/engine/Canvas.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/MeshRenderer.hpp"
#include "platform/engine/ParticleSystem.hpp"
#include "platform/engine/PhysicsWorld.hpp"
#include "platform/engine/Rigidbody.hpp"
#include "platform/engine/ShadowBlob.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sdl/MeshBuilder.hpp"

namespace dashra {

namespace {

// Shared by the mesh and quad shaders: the curved-world displacement and the fog.
const char* kCommon = R"(
uniform vec3 uCamPos;
uniform vec3 uCamForward;  // horizontal, unit length
uniform vec4 uCurve;       // horizontal bend, vertical bend (scaled), horizontal bias, vertical bias
vec3 Bend(vec3 w) {
  vec3 rel = w - uCamPos;
  float d = dot(rel, uCamForward);
  vec3 right = vec3(uCamForward.z, 0.0, -uCamForward.x);
  float dh = max(d - uCurve.z, 0.0);
  float dv = max(d - uCurve.w, 0.0);
  return w + right * (uCurve.x * dh * dh) - vec3(0.0, uCurve.y * dv * dv, 0.0);
}
)";

// In linear mode with start 50 and end 150, a point at distance 100 gets (150 - 100) / 100 = 0.5,
// half fog. The 0.001 floor prevents a division by zero when start and end coincide.
const char* kFog = R"(
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exponential, 3 exponential squared), density, start, end
uniform vec3 uFogColor;
// 1: clear, 0: all fog.
float FogFactor(float dist) {
  if (uFog.x == 1.0) return clamp((uFog.w - dist) / max(uFog.w - uFog.z, 0.001), 0.0, 1.0);
  if (uFog.x == 2.0) return exp(-uFog.y * dist);
  if (uFog.x == 3.0) return exp(-(uFog.y * dist) * (uFog.y * dist));
  return 1.0;
}
vec3 ApplyFog(vec3 c, float dist) { return mix(uFogColor, c, FogFactor(dist)); }
)";

// Light and fog are worked out per vertex, down to the final colour: faces are flat (their three
// corners share the normal and colour, so the fogged colour changes linearly across a face as the
// fog factor does), and the software rasteriser is far cheaper per vertex than per pixel.
const char* kMeshVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aEmissive;
layout(location = 4) in vec4 iRow0;
layout(location = 5) in vec4 iRow1;
layout(location = 6) in vec4 iRow2;
layout(location = 7) in vec4 iTint;
layout(location = 8) in vec4 iParams;
uniform mat4 uView;
uniform mat4 uProj;
uniform vec3 uLightDir;    // towards the light, world space
uniform vec3 uLightColor;  // colour times intensity
uniform vec3 uAmbient;
out vec3 vColor;
void main() {
  vec4 p = vec4(aPos, 1.0);
  vec3 w = Bend(vec3(dot(iRow0, p), dot(iRow1, p), dot(iRow2, p)));
  // Normals go through the cofactor matrix, right under any scale (also mirrored ones).
  vec3 c0 = vec3(iRow0.x, iRow1.x, iRow2.x), c1 = vec3(iRow0.y, iRow1.y, iRow2.y), c2 = vec3(iRow0.z, iRow1.z, iRow2.z);
  mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float det = dot(c0, cross(c1, c2));
  vec3 n = normalize(cofactor * aNormal) * sign(det);
  vec4 base = aColor * iTint;
  vec3 lit = base.rgb * (uAmbient + uLightColor * max(dot(n, uLightDir), 0.0));
  vec4 v = uView * vec4(w, 1.0);
  vColor = ApplyFog(mix(lit, base.rgb, max(aEmissive, iParams.x)), length(v.xyz));
  gl_Position = uProj * v;
}
)";

const char* kMeshFs = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Shadow blobs and particles are soft, wide and translucent, so they are most of what the
// rasteriser blends: the fragment shader keeps to the radial fade, the fog is worked out per
// vertex (it barely changes across a blob).
const char* kQuadVs = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 v = uView * vec4(Bend(aPos), 1.0);
  vUv = aUv;
  vColor = vec4(ApplyFog(aColor.rgb, length(v.xyz)), aColor.a);
  gl_Position = uProj * v;
}
)";

// vUv runs over -1..1 across the blob: full strength to 0.45 of its radius, nothing at its edge.
// Nothing is discarded: where the fade reaches 0 the blend leaves the pixel as it was, and llvmpipe
// blends a few per cent quicker without the kill.
const char* kQuadFs = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  float a = vColor.a * (1.0 - smoothstep(0.45, 1.0, length(vUv)));
  fragColor = vec4(vColor.rgb, a);
}
)";

// The sky is a low dome of directions drawn on the far plane; its colour is worked out per vertex
// (the gradient and soft cloud banks are smooth), which keeps the per-pixel cost at nothing.
const char* kSkyVs = R"(
layout(location = 0) in vec3 aDir;
uniform mat4 uViewProj;  // rotation-only view
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform float uRotation;  // radians
out vec3 vColor;
void main() {
  vec3 dir = normalize(aDir);
  float up = clamp(dir.y, 0.0, 1.0);
  vec3 c = mix(uHorizon, uTop, pow(up, 0.55));
  float azimuth = atan(dir.x, dir.z) + uRotation;
  float band = smoothstep(0.02, 0.12, dir.y) * (1.0 - smoothstep(0.18, 0.42, dir.y));
  float puffs = 0.5 + 0.5 * sin(azimuth * 5.0) * sin(azimuth * 3.0 + 1.3) + 0.25 * sin(azimuth * 11.0 + 0.7);
  vColor = mix(c, vec3(1.0), band * smoothstep(0.55, 0.85, puffs) * 0.55);
  vec4 p = uViewProj * vec4(dir, 1.0);
  gl_Position = p.xyww;  // depth 1: only where nothing else was drawn
}
)";

const char* kSkyFs = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Directions of the dome: rings from the horizon to the zenith, kSkySegments around, each direction
// once (`directions`, x y z) and the triangles between them by index. Below the horizon the sky is
// the horizon colour throughout (see kSkyVs), which the frame is cleared to: a dome down there
// would only cost the rasteriser the pixels the ground covers anyway.
constexpr int kSkySegments = 96;
void SkyDome(std::vector<float>& directions, std::vector<unsigned short>& triangles) {
  const float rings[] = {0, 3, 7, 12, 18, 26, 36, 50, 66, 90};
  const int n = static_cast<int>(sizeof(rings) / sizeof(rings[0]));
  for (int r = 0; r < n; ++r)
    for (int s = 0; s <= kSkySegments; ++s) {
      float e = rings[r] * kDegToRad, a = 2 * kPi * static_cast<float>(s) / kSkySegments;
      directions.insert(directions.end(), {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)});
    }
  auto at = [](int r, int s) { return static_cast<unsigned short>(r * (kSkySegments + 1) + s); };
  for (int r = 0; r + 1 < n; ++r)
    for (int s = 0; s < kSkySegments; ++s)
      triangles.insert(triangles.end(),
                       {at(r, s), at(r, s + 1), at(r + 1, s + 1), at(r, s), at(r + 1, s + 1), at(r + 1, s)});
}

// Corners of the regular octagon around the unit circle (its edges touch the circle).
const float kOctagon[8][2] = {
    {0.41421356f, -1}, {1, -0.41421356f}, {1, 0.41421356f},   {0.41421356f, 1},
    {-0.41421356f, 1}, {-1, 0.41421356f}, {-1, -0.41421356f}, {-0.41421356f, -1},
};
// A blob no more opaque than this moves no pixel by half a step of 8-bit colour: it is not drawn.
constexpr float kInvisibleAlpha = 0.002f;

// The version directive has to come before any other code, and the helper functions before the
// body that calls them.
std::string Source(const char* body, bool common, bool fog) {
  std::string s = "#version 330 core\n";
  if (common) s += kCommon;
  if (fog) s += kFog;
  return s + body;
}

// Composes translation * rotation * scale, so a point is scaled first, then rotated, then moved.
// Note that glm's quaternion constructor takes w first.
glm::mat4 LocalMatrix(const Node& n) {
  glm::mat4 m =
      glm::translate(glm::mat4(1.0f), glm::vec3(n.localPosition.x, n.localPosition.y, n.localPosition.z));
  Quaternion q = n.localRotation;
  m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(m, glm::vec3(n.localScale.x, n.localScale.y, n.localScale.z));
}

// View matrix of a left-handed engine camera (x right, y up, z ahead) for OpenGL's right-handed
// clip space, which looks down -z.
glm::mat4 ViewMatrix(Vector3 pos, Quaternion rot) {
  // The camera's right, up and negated forward become the rows of the matrix; glm indexes as
  // [column][row]. A point 5 units ahead gets z = -5. Negating just one axis makes this a
  // mirroring transform, which reverses triangle winding on screen, and Draw chooses its front
  // face accordingly.
  Vector3 r = rot * Vector3{1, 0, 0}, u = rot * Vector3{0, 1, 0}, f = rot * Vector3{0, 0, 1};
  glm::mat4 v(1.0f);
  v[0][0] = r.x;
  v[1][0] = r.y;
  v[2][0] = r.z;
  v[3][0] = -Vector3::Dot(r, pos);
  v[0][1] = u.x;
  v[1][1] = u.y;
  v[2][1] = u.z;
  v[3][1] = -Vector3::Dot(u, pos);
  v[0][2] = -f.x;
  v[1][2] = -f.y;
  v[2][2] = -f.z;
  v[3][2] = Vector3::Dot(f, pos);
  return v;
}

// Alpha is dropped. The scale multiplies light intensity into the colour and may push components
// above 1.
void SetVec3(int location, Color c, float scale = 1) {
  glUniform3f(location, c.r * scale, c.g * scale, c.b * scale);
}

}  // namespace

SceneRenderer::SceneRenderer(const ModelLibrary& models) : models_(models) {}

SceneRenderer::~SceneRenderer() {
  if (!meshVao_) return;  // never initialised: there may be no context to talk to
  unsigned buffers[] = {meshVbo_, instanceVbo_, quadVbo_, skyVbo_, skyIbo_};
  glDeleteBuffers(5, buffers);
  unsigned arrays[] = {meshVao_, quadVao_, skyVao_};
  glDeleteVertexArrays(3, arrays);
}

bool SceneRenderer::Init(std::string& error) {
  if (!meshProgram_.Build(Source(kMeshVs, true, true), Source(kMeshFs, false, false), error)) return false;
  if (!quadProgram_.Build(Source(kQuadVs, true, true), Source(kQuadFs, false, false), error)) return false;
  if (!skyProgram_.Build(Source(kSkyVs, false, false), Source(kSkyFs, false, false), error)) return false;
  glGenVertexArrays(1, &meshVao_);
  glGenVertexArrays(1, &quadVao_);
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glGenBuffers(1, &skyIbo_);
  std::vector<float> dome;
  std::vector<unsigned short> triangles;
  SkyDome(dome, triangles);
  skyIndices_ = static_cast<int>(triangles.size());
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(dome.size() * sizeof(float)), dome.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, skyIbo_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(unsigned short)),
               triangles.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
  glGenBuffers(1, &meshVbo_);
  glGenBuffers(1, &instanceVbo_);
  glGenBuffers(1, &quadVbo_);

  glBindVertexArray(meshVao_);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, emissive)));
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  for (int i = 0; i < 5; ++i) {
    glEnableVertexAttribArray(4 + i);
    glVertexAttribDivisor(4 + i, 1);
  }

  glBindVertexArray(quadVao_);
  glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                        reinterpret_cast<void*>(offsetof(QuadVertex, color)));
  glBindVertexArray(0);
  return true;
}

// Fills the CPU-side array and makes no GL calls itself; the data reaches the GPU in the next
// Draw.
void SceneRenderer::PreloadAll() {
  for (const std::string& name : models_.Names()) Mesh(name);
}

// Returns the cached slot or builds it, and gives null for an unknown or empty model. Such names
// are cached too, with zero vertices, so the recipe is not looked up again every frame. Returned
// pointers survive later insertions because unordered_map does not move its elements.
const SceneRenderer::MeshSlot* SceneRenderer::Mesh(const std::string& model) {
  auto it = meshes_.find(model);
  if (it != meshes_.end()) return it->second.vertexCount > 0 ? &it->second : nullptr;
  MeshSlot slot;
  slot.index = static_cast<int>(meshes_.size());
  if (const ModelRecipe* recipe = models_.Find(model)) {
    MeshData data = MeshBuilder::Build(*recipe);
    // The byte length so far divided by the vertex size is the index where this mesh starts: after
    // a first mesh of 36 vertices, the next one gets firstVertex 36.
    slot.firstVertex = static_cast<int>(meshVertices_.size() / sizeof(MeshVertex));
    slot.vertexCount = static_cast<int>(data.vertices.size());
    slot.radius = data.radius;
    const char* bytes = reinterpret_cast<const char*>(data.vertices.data());
    meshVertices_.insert(meshVertices_.end(), bytes, bytes + data.vertices.size() * sizeof(MeshVertex));
    meshesDirty_ = true;
  } else if (!missingReported_[model]) {
    missingReported_[model] = true;
    LogError("renderer", "no model recipe named '" + model + "'");
  }
  auto [pos, inserted] = meshes_.emplace(model, slot);
  // The new slot's index equals the map size before insertion, so both batch lists must grow to
  // the new size before a caller indexes them. This can happen in the middle of a collection;
  // instances already stored are kept.
  batches_.resize(meshes_.size());
  mirroredBatches_.resize(meshes_.size());
  return pos->second.vertexCount > 0 ? &pos->second : nullptr;
}

// Sends the whole array again whenever a mesh was added. It has to follow Collect, which may add
// meshes, and precede the draws that use their vertex ranges.
void SceneRenderer::UploadMeshes() {
  if (!meshesDirty_) return;
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(meshVertices_.size()), meshVertices_.data(),
               GL_STATIC_DRAW);
  meshesDirty_ = false;
}

void SceneRenderer::Collect(const Node& node, const float* parentMatrix) {
  if (!node.ActiveInHierarchy()) return;
  glm::mat4 world = glm::make_mat4(parentMatrix) * LocalMatrix(node);
  for (const auto& [body, offset] : drawOffsets_)
    if (body == &node)
      world[3] += glm::vec4(offset.x, offset.y, offset.z, 0.0f);  // carries the subtree along
  for (const auto& c : node.Components()) {
    Component* comp = c.get();
    if (!comp->Enabled() || comp->IsDestroyed()) continue;
    if (auto* mr = dynamic_cast<MeshRenderer*>(comp)) {
      const MeshSlot* slot = Mesh(mr->model);
      if (!slot) continue;
      Instance inst;
      for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 4; ++col) inst.rows[r * 4 + col] = world[col][r];
      inst.tint[0] = mr->tint.r;
      inst.tint[1] = mr->tint.g;
      inst.tint[2] = mr->tint.b;
      inst.tint[3] = mr->tint.a;
      inst.params[0] = mr->emissive ? 1.0f : 0.0f;
      inst.params[1] = slot->radius;
      inst.params[2] = inst.params[3] = 0;
      bool mirrored = glm::determinant(glm::mat3(world)) < 0;
      (mirrored ? mirroredBatches_ : batches_)[static_cast<size_t>(slot->index)].push_back(inst);
    } else if (auto* cam = dynamic_cast<Camera*>(comp)) {
      if (!camera_ || cam->depth > camera_->depth) camera_ = cam;
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(comp)) {
      if (!ps->Particles().empty()) particleSystems_.push_back(ps);
    } else if (auto* blob = dynamic_cast<ShadowBlob*>(comp)) {
      ShadowDraw d{blob, {}};
      std::memcpy(d.matrix, glm::value_ptr(world), sizeof(d.matrix));
      shadows_.push_back(d);
    } else if (dynamic_cast<Canvas*>(comp)) {
      return;  // UI trees are drawn by the UI renderer
    }
  }
  const float* m = glm::value_ptr(world);
  for (const auto& child : node.Children()) Collect(*child, m);
}

void SceneRenderer::Draw(Scene& scene, int width, int height, const Camera* viewpoint, const Node* subject) {
  stats_ = {};
  camera_ = nullptr;
  for (auto& b : batches_) b.clear();
  for (auto& b : mirroredBatches_) b.clear();
  particleSystems_.clear();
  shadows_.clear();
  drawOffsets_.clear();
  glm::mat4 identity(1.0f);
  // A model alone (a thumbnail) is drawn in its own space, seen from the viewpoint's local place,
  // on a clear background without sky, fog or bend: what lies above it (a UI tile) does not move
  // it. The world is drawn from the camera's place in the world, under the scene's settings.
  RenderSettings rs = scene.renderSettings;
  Color clear{0, 0, 0, 0};
  bool sky = false;
  if (subject) {
    for (const auto& child : subject->Children()) Collect(*child, glm::value_ptr(identity));
    rs.fog = rs.curvedEnabled = false;
  } else {
    for (const Rigidbody* body : scene.Physics().Bodies()) {
      if (!body || !body->TakesPart()) continue;
      Vector3 o = body->DrawOffset(Time::fixedStepFraction);
      if (!(o == Vector3{})) drawOffsets_.emplace_back(&body->GetNode(), o);
    }
    Collect(scene.Root(), glm::value_ptr(identity));
  }
  if (viewpoint) camera_ = viewpoint;
  UploadMeshes();
  if (!subject) {
    sky = camera_ && camera_->drawSky;
    clear = sky ? rs.skyHorizonColor : camera_ ? camera_->backgroundColor : rs.fogColor;
    clear.a = 1;
  }

  glViewport(0, 0, width, height);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(clear.r, clear.g, clear.b, clear.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (!camera_ || width <= 0 || height <= 0) return;

  const Node& camNode = camera_->GetNode();
  Vector3 camPos = subject ? camNode.localPosition : camNode.Position();
  Quaternion camRot = subject ? camNode.localRotation : camNode.Rotation();
  glm::mat4 view = ViewMatrix(camPos, camRot);
  glm::mat4 proj = glm::perspective(glm::radians(camera_->fieldOfView), static_cast<float>(width) / height,
                                    camera_->nearClip, camera_->farClip);
  Vector3 fwd = camRot * Vector3{0, 0, 1};
  Vector3 flat = Vector3{fwd.x, 0, fwd.z}.Normalized();
  if (flat.SqrLength() < 0.5f) flat = {0, 0, 1};  // looking straight down: bend along world z

  // Cull what lies wholly behind the camera, past the far plane or beside, above or below the
  // view. The bend moves a point d units ahead at most curve * max(d - bias, 0)^2 sideways and
  // down, so a bounding sphere grows by that much before it is tested against the side planes.
  const float bendX = rs.curvedEnabled ? std::fabs(rs.curvedHorizontalBend * kCurveScale) : 0.0f;
  const float bendY = rs.curvedEnabled ? std::fabs(rs.curvedVerticalBend * kCurveScale) : 0.0f;
  const float tanY = std::tan(camera_->fieldOfView * 0.5f * kDegToRad);
  const float tanX = tanY * static_cast<float>(width) / static_cast<float>(height);
  const float secX = std::sqrt(1 + tanX * tanX), secY = std::sqrt(1 + tanY * tanY);
  const Vector3 camRight = camRot * Vector3{1, 0, 0}, camUp = camRot * Vector3{0, 1, 0};
  auto outside = [&](Vector3 c, float r, float ahead) {
    if (ahead < -r || ahead > camera_->farClip + r) return true;
    float reach = std::max(Vector3::Dot(c - camPos, flat) + r, 0.0f);
    float dh = std::max(reach - rs.curvedHorizontalBias, 0.0f),
          dv = std::max(reach - rs.curvedVerticalBias, 0.0f);
    float grown = r + bendX * dh * dh + bendY * dv * dv;
    Vector3 rel = c - camPos;
    return std::fabs(Vector3::Dot(rel, camRight)) - ahead * tanX > grown * secX ||
           std::fabs(Vector3::Dot(rel, camUp)) - ahead * tanY > grown * secY;
  };
  packed_.clear();
  std::vector<MeshDraw>& draws = draws_;
  draws.clear();
  auto pack = [&](std::vector<std::vector<Instance>>& batches, bool mirrored) {
    for (const auto& [name, slot] : meshes_) {
      if (slot.vertexCount == 0) continue;
      auto& list = batches[static_cast<size_t>(slot.index)];
      if (list.empty()) continue;
      size_t start = packed_.size();
      for (const Instance& inst : list) {
        Vector3 c{inst.rows[3], inst.rows[7], inst.rows[11]};
        float sx = std::sqrt(inst.rows[0] * inst.rows[0] + inst.rows[4] * inst.rows[4] +
                             inst.rows[8] * inst.rows[8]);
        float sy = std::sqrt(inst.rows[1] * inst.rows[1] + inst.rows[5] * inst.rows[5] +
                             inst.rows[9] * inst.rows[9]);
        float sz = std::sqrt(inst.rows[2] * inst.rows[2] + inst.rows[6] * inst.rows[6] +
                             inst.rows[10] * inst.rows[10]);
        float r = inst.params[1] * std::max({sx, sy, sz});
        float ahead = Vector3::Dot(c - camPos, fwd);
        if (outside(c, r, ahead)) {
          ++stats_.culled;
          continue;
        }
        packed_.push_back(inst);
        packed_.back().params[2] = ahead;
      }
      if (packed_.size() == start) continue;
      // Near to far, so the depth test spares the rasteriser the hidden parts.
      std::sort(packed_.begin() + static_cast<long>(start), packed_.end(),
                [](const Instance& a, const Instance& b) { return a.params[2] < b.params[2]; });
      draws.push_back({slot.firstVertex, slot.vertexCount, start, packed_.size() - start, mirrored,
                       packed_[start].params[2]});
    }
  };
  pack(batches_, false);
  pack(mirroredBatches_, true);
  std::sort(draws.begin(), draws.end(),
            [](const MeshDraw& a, const MeshDraw& b) { return a.nearest < b.nearest; });
  stats_.instances = static_cast<int>(packed_.size());

  float fogMode = !rs.fog                              ? 0.0f
                  : rs.fogMode == FogMode::linear      ? 1.0f
                  : rs.fogMode == FogMode::exponential ? 2.0f
                                                       : 3.0f;
  Vector3 toLight = (-rs.lightDirection).Normalized();
  auto common = [&](GlProgram& p) {
    p.Use();
    glUniformMatrix4fv(p.Uniform("uView"), 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(p.Uniform("uProj"), 1, GL_FALSE, glm::value_ptr(proj));
    glUniform3f(p.Uniform("uCamPos"), camPos.x, camPos.y, camPos.z);
    glUniform3f(p.Uniform("uCamForward"), flat.x, 0, flat.z);
    if (rs.curvedEnabled)
      glUniform4f(p.Uniform("uCurve"), rs.curvedHorizontalBend * kCurveScale,
                  rs.curvedVerticalBend * kCurveScale, rs.curvedHorizontalBias, rs.curvedVerticalBias);
    else
      glUniform4f(p.Uniform("uCurve"), 0, 0, 0, 0);
    glUniform4f(p.Uniform("uFog"), fogMode, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
    SetVec3(p.Uniform("uFogColor"), rs.fogColor);
  };

  // Opaque meshes.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  common(meshProgram_);
  glUniform3f(meshProgram_.Uniform("uLightDir"), toLight.x, toLight.y, toLight.z);
  SetVec3(meshProgram_.Uniform("uLightColor"), rs.lightColor, rs.lightIntensity);
  SetVec3(meshProgram_.Uniform("uAmbient"), rs.ambientLight);
  if (!packed_.empty()) {
    glBindVertexArray(meshVao_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = packed_.size() * sizeof(Instance);
    if (bytes > instanceCapacity_) {
      instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                   GL_STREAM_DRAW);  // orphan
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), packed_.data());
    for (const MeshDraw& d : draws) {
      // Meshes face outwards counter-clockwise in engine space; the view's mirror turns that clockwise.
      glFrontFace(d.mirrored ? GL_CCW : GL_CW);
      for (int i = 0; i < 5; ++i)
        glVertexAttribPointer(
            4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
            reinterpret_cast<void*>(d.offset * sizeof(Instance) + static_cast<size_t>(i) * 16));
      glDrawArraysInstanced(GL_TRIANGLES, d.first, d.count, static_cast<GLsizei>(d.instances));
      ++stats_.drawCalls;
    }
  }
  glDisable(GL_CULL_FACE);

  // Sky where nothing was drawn.
  if (sky) {
    glm::mat4 viewProj = proj * glm::mat4(glm::mat3(view));
    skyProgram_.Use();
    glUniformMatrix4fv(skyProgram_.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
    SetVec3(skyProgram_.Uniform("uTop"), rs.skyTopColor);
    SetVec3(skyProgram_.Uniform("uHorizon"), rs.skyHorizonColor);
    glUniform1f(skyProgram_.Uniform("uRotation"), rs.skyRotation * kDegToRad);
    glDepthMask(GL_FALSE);
    glBindVertexArray(skyVao_);
    glDrawElements(GL_TRIANGLES, skyIndices_, GL_UNSIGNED_SHORT, nullptr);
    ++stats_.drawCalls;
  }

  // Translucent quads: shadow blobs flat on the ground, then camera-facing particles.
  quads_.clear();
  // A blob is an octagon around its circle: the square's corners, which the fade leaves empty,
  // would cost the rasteriser a fifth more pixels for nothing.
  auto quad = [&](Vector3 c, Vector3 ax, Vector3 ay, const Color& col) {
    if (col.a <= kInvisibleAlpha) return;
    Vector3 p[8];
    float uv[8][2];
    for (int i = 0; i < 8; ++i) {
      uv[i][0] = kOctagon[i][0];
      uv[i][1] = kOctagon[i][1];
      p[i] = c + ax * uv[i][0] + ay * uv[i][1];
    }
    for (int i = 1; i + 1 < 8; ++i)
      for (int k : {0, i, i + 1})
        quads_.push_back({{p[k].x, p[k].y, p[k].z}, {uv[k][0], uv[k][1]}, {col.r, col.g, col.b, col.a}});
  };
  for (const ShadowDraw& s : shadows_) {
    glm::mat4 m = glm::make_mat4(s.matrix);
    Vector3 c{m[3][0], m[3][1], m[3][2]};
    float sx = glm::length(glm::vec3(m[0])), sz = glm::length(glm::vec3(m[2]));
    Color col = s.blob->color;
    col.a *= s.blob->opacity;
    quad(c, Vector3{s.blob->size.x * 0.5f * sx, 0, 0}, Vector3{0, 0, s.blob->size.y * 0.5f * sz}, col);
    ++stats_.shadows;
  }
  for (const ParticleSystem* ps : particleSystems_) {
    Vector3 origin = ps->worldSpace ? Vector3{} : ps->GetNode().Position();
    for (const Particle& p : ps->Particles()) {
      float h = p.size * 0.5f;
      quad(origin + p.position, camRight * h, camUp * h, p.color);
      ++stats_.particles;
    }
  }
  if (!quads_.empty()) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1, -1);
    common(quadProgram_);
    glBindVertexArray(quadVao_);
    glBindBuffer(GL_ARRAY_BUFFER, quadVbo_);
    size_t bytes = quads_.size() * sizeof(QuadVertex);
    if (bytes > quadCapacity_) quadCapacity_ = std::max(bytes, quadCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadCapacity_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), quads_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads_.size()));
    ++stats_.drawCalls;
    glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace dashra
