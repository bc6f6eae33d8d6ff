#pragma once
// Draws the 3D spa: the warm background, every drawn mesh renderer lit with
// its material colour (posed by Posing), highlight shells around outlined
// materials, soft contact shadows on the floor, then the translucent ghosts
// (blended, back to front, each over its own depth so its inner faces stay
// hidden). Renderers with a glTF model draw it (ModelMeshes), skinned ones
// posed by CharacterPoses. Needs the GL context current for
// its whole life.

#include <string>
#include <vector>

#include <glm/mat4x4.hpp>

#include "app/render/CanvasViewport.h"
#include "app/render/CharacterPoses.h"
#include "app/render/ModelMeshes.h"
#include "app/render/Posing.h"
#include "app/render/ShaderProgram.h"
#include "app/render/ShapeMeshes.h"

namespace engine {
class MeshRenderer;
}

namespace App {

class SceneRenderer {
 public:
  // Builds the shaders and meshes; false with the driver's message.
  bool Create(std::string& error);

  // Draws one frame into `viewport` (the background covers the whole
  // drawable). Gives the main camera the canvas as its screen first.
  void Draw(const CanvasViewport& viewport, double time, float dt);

 private:
  struct Item {
    const engine::MeshRenderer* renderer;
    glm::mat4 model;
    float depth;  // distance from the camera, for the ghosts' order
  };
  void DrawMesh(const Item& item, float inflate, bool flat, const glm::vec4& color, float emissive);
  void DrawModel(const Item& item, float inflate, bool flat, const glm::vec4& color, float emissive);
  void DrawShadows();

  ShapeMeshes meshes_;
  ModelMeshes models_;
  CharacterPoses characters_;
  Posing posing_;
  ShaderProgram lit_, shadow_, background_;
  GLuint emptyVao_ = 0;
  std::vector<Item> opaque_, translucent_, outlined_;  // reused every frame
  // Uniform locations of the lit program.
  GLint uModel_ = -1, uNormal_ = -1, uViewProj_ = -1, uInflate_ = -1, uColor_ = -1, uEmissive_ = -1,
        uFlat_ = -1, uCamera_ = -1, uSkinned_ = -1, uJoints_ = -1, uRoughness_ = -1,
        uPattern_ = -1, uModelColors_ = -1;
  GLint sModel_ = -1, sViewProj_ = -1, sStrength_ = -1;
  glm::mat4 viewProjection_{1.0f};
};

}  // namespace App
