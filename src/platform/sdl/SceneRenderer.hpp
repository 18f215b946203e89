#pragma once
// Draws the 3D part of a scene from the engine model: the sky, every active MeshRenderer (one mesh
// per model recipe, instanced: one draw call per model) in view, ground shadow blobs and CPU
// particles, lit by the directional light and ambient, under fog, with the curved-world bend. What
// the fog covers wholly is still drawn: it shows as the fog's colour against the sky. Viewpoint: the
// active, enabled Camera with the highest depth. Needs a current OpenGL 3.3 context.
//
// Curved world: for a point d units ahead of the camera (along its horizontal forward),
//   x += horizontalBend * 0.001 * max(d - horizontalBias, 0)^2   (sideways, to the camera's right)
//   y -= verticalBend   * 0.001 * max(d - verticalBias, 0)^2     (downwards)
// so a bend of 1 moves a point 100 units ahead by 10 units. Off when curvedEnabled is false.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/ModelLibrary.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/sdl/GlProgram.hpp"

namespace dashra {

class Camera;
class ParticleSystem;
class ShadowBlob;

class SceneRenderer {
 public:
  static constexpr float kCurveScale = 0.001f;

  explicit SceneRenderer(const ModelLibrary& models);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  // Clears the frame and draws the scene into the current framebuffer of width x height pixels,
  // seen from `viewpoint` (nullptr: the active camera with the highest depth). With a `subject`,
  // only the models under it are drawn, in its own space, seen from `viewpoint` placed by its local
  // transform, on a clear background without sky, fog or bend (a thumbnail).
  void Draw(Scene& scene, int width, int height, const Camera* viewpoint = nullptr,
            const Node* subject = nullptr);

  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int particles = 0;
    int shadows = 0;
  };
  const Stats& LastStats() const { return stats_; }
  // Builds the meshes of every model now instead of on first use.
  void PreloadAll();

 private:
  struct MeshSlot {
    int firstVertex = 0;
    int vertexCount = 0;
    float radius = 0;
    int index = 0;  // into batches_
  };
  struct Instance {
    float rows[12];  // model matrix rows 0..2 (affine)
    float tint[4];
    float params[4];  // x: emissive
  };
  struct QuadVertex {
    float position[3];
    float uv[2];
    float color[4];
  };

  const MeshSlot* Mesh(const std::string& model);
  void UploadMeshes();
  void Collect(const Node& node, const float* parentMatrix);

  const ModelLibrary& models_;
  GlProgram meshProgram_, skyProgram_, quadProgram_;
  unsigned meshVao_ = 0, meshVbo_ = 0, instanceVbo_ = 0;
  unsigned quadVao_ = 0, quadVbo_ = 0, skyVao_ = 0, skyVbo_ = 0, skyIbo_ = 0;
  int skyIndices_ = 0;
  size_t instanceCapacity_ = 0, quadCapacity_ = 0;
  bool meshesDirty_ = false;

  std::vector<char> meshVertices_;  // every built mesh, back to back (MeshVertex)
  std::unordered_map<std::string, MeshSlot> meshes_;
  std::unordered_map<std::string, bool> missingReported_;
  // Per frame, reused: instances per mesh slot (normal and mirrored), particles and shadows.
  std::vector<std::vector<Instance>> batches_, mirroredBatches_;
  std::vector<Instance> packed_;
  struct MeshDraw {
    int first, count;
    size_t offset, instances;  // into packed_
    bool mirrored;
    float nearest;  // units ahead of the camera
  };
  std::vector<MeshDraw> draws_;
  std::vector<QuadVertex> quads_;
  std::vector<const ParticleSystem*> particleSystems_;
  struct ShadowDraw {
    const ShadowBlob* blob;
    float matrix[16];
  };
  std::vector<ShadowDraw> shadows_;
  // Interpolated bodies of this frame and how far from their node's place they are drawn.
  std::vector<std::pair<const Node*, Vector3>> drawOffsets_;
  const Camera* camera_ = nullptr;
  Stats stats_;
  // Camera values during collection, for culling.
  float camPos_[3] = {0, 0, 0};
  float camForward_[3] = {0, 0, 1};
  float farClip_ = 400;
};

}  // namespace dashra
