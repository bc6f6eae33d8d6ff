#pragma once
// Draws the 3D spa: every drawn mesh renderer lit with its material colour
// (posed by Posing), highlight shells around outlined materials, the warm
// background wherever they left the drawable empty, soft contact shadows on
// the floor, then the translucent ghosts (blended, back to front, each over
// its own depth so its inner faces stay hidden). Renderers with a glTF model
// draw it (ModelMeshes), skinned ones posed by CharacterPoses. With the still
// layer on (a CPU rasterizer), the opaque things that hold still, their
// shadows and the background are drawn once into StillLayer and copied under
// each frame's moving things instead (StillSet decides which). Needs the GL
// context current for its whole life.

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>

#include "app/render/CanvasViewport.h"
#include "app/render/ChangedArea.h"
#include "app/render/CharacterPoses.h"
#include "app/render/DrawCounts.h"
#include "app/render/ModelMeshes.h"
#include "app/render/Posing.h"
#include "app/render/ShaderProgram.h"
#include "app/render/ShapeMeshes.h"
#include "app/render/StillLayer.h"
#include "app/render/StillSet.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace App {

class SceneRenderer {
 public:
  // Builds the shaders and meshes; false with the driver's message.
  bool Create(std::string& error);

  // Whether the still things are drawn from the cached layer (for a target
  // without multisampling); off by default, and the whole spa is drawn
  // every frame.
  void UseStillLayer(bool on) { useStillLayer_ = on; }

  // Draws one frame into `viewport` (the background covers the whole
  // drawable). Gives the main camera the canvas as its screen first.
  void Draw(const CanvasViewport& viewport, double time, float dt);

  // What the last Draw submitted (shadows and ghosts' depth passes included,
  // and the still layer's draws when it was drawn again).
  const DrawCounts& counts() const { return counts_; }
  // How often the still layer has been drawn.
  std::int64_t stillLayerRedraws() const { return stills_.Redraws(); }
  // Whether the last Draw laid its moving things over the still layer;
  // then the layer's colour (drawn again in it when stillRedrawn) and where
  // the picture may differ from it.
  bool drewOverStillLayer() const { return overStill_; }
  GLuint stillColor() const { return layer_.ColorTexture(); }
  bool stillRedrawn() const { return stillRedrawn_; }
  const ChangedArea& changedArea() const { return changed_; }

 private:
  struct Item {
    const engine::MeshRenderer* renderer;
    glm::mat4 model;
    float depth;  // distance from the camera, for the ghosts' order
    std::int32_t queue;  // the material's render queue: orders each pass first
  };
  // One build of the lit shader (see SceneShaders) and its uniform locations.
  struct LitProgram {
    ShaderProgram program;
    GLint uModel = -1, uNormal = -1, uViewProj = -1, uInflate = -1, uColor = -1, uEmissive = -1, uFlat = -1,
          uCamera = -1, uJoints = -1, uRoughness = -1, uModelColors = -1;
    std::int64_t frame = -1;  // the frame its camera uniforms were last set in
  };
  static bool BuildLit(LitProgram& lit, const char* vertexVariant, const char* fragmentVariant, std::string& error);
  // Makes `lit` current, giving it this frame's camera on its first use in the frame.
  LitProgram& UseLit(LitProgram& lit);
  // The uniforms every lit draw sets; `normal` is the model's normal matrix,
  // worked out once for a model drawn in two ranges.
  static void SetDrawUniforms(const LitProgram& lit, const glm::mat4& model, const glm::mat3& normal, float inflate,
                              bool flat, const glm::vec4& color, float emissive);
  void DrawMesh(const Item& item, float inflate, bool flat, const glm::vec4& color, float emissive);
  void DrawModel(const Item& item, float inflate, bool flat, const glm::vec4& color, float emissive);

  // The steps of a frame, in order.
  void ResetState();
  void SetCamera(engine::Camera& camera);
  void CollectItems(double time, float dt);
  // Everything opaque, the background and the shadows, drawn straight into the target.
  void DrawWhole();
  // The same from the still layer (drawn again first when StillSet asks)
  // and the moving things over it.
  void DrawOverStillLayer();
  void SplitStill(bool& redraw);
  // Where the moving things, their shells, ghosts and shadows were drawn.
  void NoteChanged();
  void NoteChanged(const Item& item, float pad);
  void DrawOpaque(const std::vector<Item>& items);
  void DrawOutlines();
  void DrawShadows(const std::vector<Item>& items);
  void DrawGhosts();
  // The warm gradient behind the spa, over the whole drawable where it is still empty.
  void DrawBackground();
  void SetCanvasViewport() const;

  ShapeMeshes meshes_;
  ModelMeshes models_;
  CharacterPoses characters_;
  Posing posing_;
  LitProgram lit_[3][2];  // by GpuModel::Skin, then matte or glossy
  LitProgram floors_[2];  // tiles, planks
  LitProgram* current_ = nullptr;  // the lit program in use, null after another program
  ShaderProgram shadow_, background_;
  GLuint emptyVao_ = 0;
  std::vector<Item> opaque_, translucent_, outlined_;  // reused every frame
  std::vector<Item> still_, moving_;  // opaque_ split by the still layer
  std::vector<Item> casting_;         // the moving ones whose shadows the layer lacks
  StillSet stills_;
  StillLayer layer_;
  bool useStillLayer_ = false;
  bool overStill_ = false, stillRedrawn_ = false;  // the last Draw's way
  ChangedArea changed_;
  CanvasViewport viewport_;
  GLuint target_ = 0;  // the framebuffer the frame is drawn into
  GLint sModel_ = -1, sViewProj_ = -1, sStrength_ = -1;
  glm::mat4 viewProjection_{1.0f};
  glm::vec3 eye_{0.0f};
  std::int64_t frame_ = 0;
  DrawCounts counts_;
};

}  // namespace App
