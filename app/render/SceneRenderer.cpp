/*
 * Draws one frame of the 3D scene in OpenGL from the mesh renderers that are currently drawn. Draw
 * resets the GL state, takes the main camera, poses and sorts the renderers into item lists, then
 * draws these whole or over a cached picture of the still ones, with the blended ghosts last. The
 * steps share the item lists, the camera matrices and current_, the lit program in use. Whatever
 * binds another program must set current_ to null, and SetCamera must run before any lit draw,
 * because its frame number tells UseLit to send the camera again.
 */
#include "app/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "app/render/SceneShaders.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

namespace App {
namespace {

constexpr float kShadowMaxFootprint = 3.0f;  // metres; floors and walls cast none
constexpr float kShadowMaxHeight = 1.8f;     // higher parts are too far up to darken the floor
constexpr glm::vec4 kOutlineColor(1.0f, 0.86f, 0.30f, 1.0f);

// What turns a model's normals with it (the inverse transpose of its turn).
glm::mat3 NormalMatrix(const glm::mat4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

// A contact shadow: the floor disc's placement and its darkness.
struct Shadow {
  // Takes the unit plane mesh straight to its place on the floor in world space.
  glm::mat4 disc;
  // Alpha at the middle of the disc, from 0.6 on the floor down to 0 at kShadowMaxHeight.
  float strength;
};

// The shadow under a shape placed by `placed` (a unit shape, or `mesh` when
// it is drawn as a model); none for large or high parts.
std::optional<Shadow> ShadowOf(const glm::mat4& placed, const engine::ModelAsset* mesh) {
  // The shape's footprint: the world extent of its unit box's x and z axes
  // (for a model, the box of its bounds).
  glm::mat4 unit = placed;
  if (mesh != nullptr) {
    // Moves and stretches the unit box onto the model's bounds. The 0.01 minimum keeps a flat
    // model from leaving a zero axis, which would collapse its disc.
    unit = glm::translate(unit, 0.5f * (mesh->boundsMin + mesh->boundsMax));
    unit = glm::scale(unit, glm::max(mesh->boundsMax - mesh->boundsMin, glm::vec3(0.01f)));
  }
  const glm::vec3 ax(unit[0]);
  const glm::vec3 az(unit[2]);
  const glm::vec3 ay(unit[1]);
  // Adding the absolute parts of all three axes gives the width of the world-aligned box round the
  // turned shape. A 2 by 1 box turned 45 degrees about y measures about 1.41 + 0.71 = 2.12.
  const float width = std::abs(ax.x) + std::abs(az.x) + std::abs(ay.x);
  const float depth = std::abs(ax.z) + std::abs(az.z) + std::abs(ay.z);
  if (width > kShadowMaxFootprint || depth > kShadowMaxFootprint) return std::nullopt;
  const glm::vec3 centre(unit[3]);
  const float bottom = centre.y - 0.5f * (std::abs(ax.y) + std::abs(ay.y) + std::abs(az.y));
  // The bottom is tested against the height limit, so the strength below cannot turn negative.
  // Shapes centred under the floor cast nothing.
  if (bottom > kShadowMaxHeight || centre.y < 0.0f) return std::nullopt;
  // Fainter and wider the higher the part floats above the floor.
  const float lift = std::max(0.0f, bottom);
  // Resting on the floor a disc is 1.25 times the shape. At a lift of 1.0 it is 1.6 times, and its
  // strength falls to 0.6 * (1 - 1 / 1.8), about 0.27.
  const float spread = 1.25f + 0.35f * lift;
  // The small shift towards +x and +z leads away from the key light in SceneShaders, and 0.004
  // lifts the disc off the floor plane.
  glm::mat4 disc = glm::translate(glm::mat4(1.0f), {centre.x + 0.06f, 0.004f, centre.z + 0.05f});
  // Follow the shape's heading on the floor.
  const float heading = std::atan2(ax.z, ax.x);
  // A positive turn about y carries +x towards -z, so the heading is negated. An x axis pointing
  // along +z gives 90 degrees, and turning by -90 brings the disc's x axis there.
  disc = glm::rotate(disc, -heading, {0.0f, 1.0f, 0.0f});
  // Lengths along the shape's own axes, as the disc is already turned to its heading. Part of the
  // up axis's sideways reach is added, so a leaning shape gets a larger disc.
  const float sx = std::sqrt(ax.x * ax.x + ax.z * ax.z) + std::abs(ay.x) * 0.5f;
  const float sz = std::sqrt(az.x * az.x + az.z * az.z) + std::abs(ay.z) * 0.5f;
  disc = glm::scale(disc, {sx * spread, 1.0f, sz * spread});
  return Shadow{disc, 0.6f * (1.0f - lift / kShadowMaxHeight)};
}

}  // namespace

// Builds one shader variant and looks up its uniforms once. Variants lack some of them, such as
// uJoints without a skin, and GL ignores values sent to location -1, so the draw code can set them
// without asking which variant it has.
bool SceneRenderer::BuildLit(LitProgram& lit, const char* vertexVariant, const char* fragmentVariant,
                             std::string& error) {
  if (!lit.program.Build(SceneShaders::LitVertex(vertexVariant, fragmentVariant),
                         SceneShaders::LitFragment(fragmentVariant), error))
    return false;
  lit.uModel = lit.program.Uniform("uModel");
  lit.uNormal = lit.program.Uniform("uNormalMatrix");
  lit.uViewProj = lit.program.Uniform("uViewProjection");
  lit.uInflate = lit.program.Uniform("uInflate");
  lit.uColor = lit.program.Uniform("uColor");
  lit.uEmissive = lit.program.Uniform("uEmissive");
  lit.uFlat = lit.program.Uniform("uFlat");
  lit.uCamera = lit.program.Uniform("uCameraPosition");
  lit.uJoints = lit.program.Uniform("uJoints");
  lit.uRoughness = lit.program.Uniform("uRoughness");
  lit.uModelColors = lit.program.Uniform("uModelColors");
  return true;
}

SceneRenderer::LitProgram& SceneRenderer::UseLit(LitProgram& lit) {
  // Skips the bind when the program is already in use. This holds only while current_ is true to
  // GL, hence the resets to null after every other glUseProgram here.
  if (current_ != &lit) {
    glUseProgram(lit.program.id());
    current_ = &lit;
  }
  // Checked apart from the bind: uniforms stay with their program, so one that was left and bound
  // again in the same frame still has its camera.
  if (lit.frame != frame_) {
    lit.frame = frame_;
    glUniformMatrix4fv(lit.uViewProj, 1, GL_FALSE, glm::value_ptr(viewProjection_));
    glUniform3fv(lit.uCamera, 1, glm::value_ptr(eye_));
  }
  return lit;
}

// glUniform writes to the bound program, so `lit` must have gone through UseLit first.
void SceneRenderer::SetDrawUniforms(const LitProgram& lit, const glm::mat4& model, const glm::mat3& normal,
                                    float inflate, bool flat, const glm::vec4& color, float emissive) {
  glUniformMatrix4fv(lit.uModel, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(lit.uNormal, 1, GL_FALSE, glm::value_ptr(normal));
  glUniform1f(lit.uInflate, inflate);
  glUniform1f(lit.uFlat, flat ? 1.0f : 0.0f);
  glUniform4fv(lit.uColor, 1, glm::value_ptr(color));
  glUniform1f(lit.uEmissive, emissive);
}

bool SceneRenderer::Create(std::string& error) {
  const char* skins[3] = {SceneShaders::kStatic, SceneShaders::kRigidSkin, SceneShaders::kBlendedSkin};
  // The order of `skins` must match GpuModel::Skin, since DrawModel uses that value as the first
  // index into lit_.
  for (int skin = 0; skin < 3; ++skin) {
    if (!BuildLit(lit_[skin][0], skins[skin], SceneShaders::kMatte, error)) return false;
    if (!BuildLit(lit_[skin][1], skins[skin], SceneShaders::kGlossy, error)) return false;
  }
  if (!BuildLit(floors_[0], SceneShaders::kStatic, SceneShaders::kTiles, error)) return false;
  if (!BuildLit(floors_[1], SceneShaders::kStatic, SceneShaders::kPlanks, error)) return false;
  if (!shadow_.Build(SceneShaders::kShadowVertex, SceneShaders::kShadowFragment, error)) return false;
  if (!background_.Build(SceneShaders::kBackgroundVertex, SceneShaders::kBackgroundFragment, error)) return false;
  meshes_.Create();
  // A core profile context draws nothing without a bound vertex array, even when the shader reads
  // no attributes, as the background's does not.
  glGenVertexArrays(1, &emptyVao_);
  sModel_ = shadow_.Uniform("uModel");
  sViewProj_ = shadow_.Uniform("uViewProjection");
  sStrength_ = shadow_.Uniform("uStrength");
  opaque_.reserve(512);
  translucent_.reserve(64);
  outlined_.reserve(64);
  return true;
}

void SceneRenderer::Draw(const CanvasViewport& viewport, double time, float dt) {
  GLint target = 0;
  // The caller's framebuffer is remembered here, because the still layer is later copied into it.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  target_ = static_cast<GLuint>(target);
  viewport_ = viewport;
  counts_ = DrawCounts{};
  overStill_ = stillRedrawn_ = false;
  ResetState();
  engine::Camera* camera = engine::Camera::main();
  if (camera == nullptr) {
    glClear(GL_DEPTH_BUFFER_BIT);
    DrawBackground();
    return;
  }
  SetCamera(*camera);
  CollectItems(time, dt);
  glEnable(GL_DEPTH_TEST);
  // The background lies exactly at the far plane, the depth the buffer is cleared to. With GL_LESS
  // it would fail the test everywhere.
  glDepthFunc(GL_LEQUAL);
  // Clockwise triangles are front faces. The culling of solids and shells and gl_FrontFacing in
  // the glossy shader all depend on this.
  glFrontFace(GL_CW);
  if (useStillLayer_) {
    DrawOverStillLayer();
  } else {
    DrawWhole();
  }
  // Both ways of drawing end here, since blending needs the finished colours behind the ghosts,
  // shadows and background included.
  DrawGhosts();
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void SceneRenderer::ResetState() {
  glViewport(0, 0, static_cast<GLsizei>(viewport_.drawable.x), static_cast<GLsizei>(viewport_.drawable.y));
  glDisable(GL_SCISSOR_TEST);
  // Must come before any depth clear: glClear leaves the depth buffer alone while depth writes are
  // off.
  glDepthMask(GL_TRUE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  current_ = nullptr;
}

void SceneRenderer::SetCamera(engine::Camera& camera) {
  camera.SetScreenSize(static_cast<int>(viewport_.canvas.x), static_cast<int>(viewport_.canvas.y));
  viewProjection_ = camera.ProjectionMatrix() * camera.ViewMatrix();
  eye_ = camera.sceneObject()->GetPosition();
  // Makes the frame number stored in each LitProgram out of date, so UseLit sends the new matrix
  // and eye on the program's next use.
  ++frame_;
}

void SceneRenderer::CollectItems(double time, float dt) {
  // Both BeginFrame calls come before the loop, because PoseFor answers from the pose worked out
  // for the current frame.
  posing_.BeginFrame(time, dt);
  characters_.BeginFrame(dt);
  opaque_.clear();
  translucent_.clear();
  outlined_.clear();
  for (const engine::MeshRenderer* r : engine::MeshRenderer::Drawn()) {
    // The pose stands on the left, so it acts in world space on the renderer once placed. The
    // depth is filled in below.
    Item item{r, posing_.PoseFor(*r) * r->ModelMatrix(), 0.0f, r->GetMaterial()->renderQueue};
    if (r->translucent) {
      item.depth = glm::distance(eye_, glm::vec3(item.model[3]));
      translucent_.push_back(item);
    } else {
      // Near things first and the big floors and walls last, so the depth
      // test spares the rasterizer most of the hidden floor.
      const float footprint = glm::length(glm::vec3(item.model[0])) * glm::length(glm::vec3(item.model[2]));
      // For large shapes this is a sorting key, not a distance. A 4 by 3 floor has a footprint of
      // 12, so at distance 7 it sorts as 10007, behind the nearer things of its queue.
      item.depth = glm::distance(eye_, glm::vec3(item.model[3])) + (r->model == nullptr && footprint > 4.0f ? 1e4f : 0.0f);
      opaque_.push_back(item);
      // The item goes into both lists: the shape is drawn with the opaque ones and its shell
      // later. Translucent renderers get no shell.
      if (r->GetMaterial()->outline) outlined_.push_back(item);
    }
  }
  // SplitStill walks this list in order, so still_, moving_ and casting_ come out sorted as well.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) {
    return engine::DrawnBefore(a.queue, a.depth, b.queue, b.depth, false);
  });
}

// Colour is not cleared, as the background fills every pixel left empty. Shadows follow it because
// they write no depth: a background drawn later would paint over a disc with no floor beneath it.
void SceneRenderer::DrawWhole() {
  glClear(GL_DEPTH_BUFFER_BIT);
  SetCanvasViewport();
  DrawOpaque(opaque_);
  DrawOutlines();
  DrawBackground();
  DrawShadows(opaque_);
}

void SceneRenderer::DrawOverStillLayer() {
  bool redraw = false;
  // Fills still_, moving_ and casting_ from opaque_. Without a layer those lists go unused and the
  // frame is drawn whole.
  SplitStill(redraw);
  if (!stills_.HasLayer()) {
    DrawWhole();
    return;
  }
  overStill_ = true;
  stillRedrawn_ = redraw;
  if (redraw) {
    layer_.BeginDrawing(glm::ivec2(viewport_.drawable));
    SetCanvasViewport();
    DrawOpaque(still_);
    DrawBackground();
    DrawShadows(still_);
  }
  // This path clears no depth in the target itself, so the moving things are tested against the
  // depth found there after the copy. They must therefore come after it.
  layer_.CopyTo(target_);
  SetCanvasViewport();
  DrawOpaque(moving_);
  // Shells are never drawn into the layer, so those of still things are drawn again each frame
  // too.
  DrawOutlines();
  // Takes casting_, not moving_: a shadow already in the layer would be blended a second time and
  // come out too dark.
  DrawShadows(casting_);
  NoteChanged();
}

void SceneRenderer::NoteChanged() {
  changed_.Begin(viewProjection_, {viewport_.x, viewport_.y, viewport_.width, viewport_.height},
                 glm::ivec2(viewport_.drawable));
  for (const Item& item : moving_) NoteChanged(item, 0.0f);
  for (const Item& item : outlined_) NoteChanged(item, 0.08f);  // the shell stands 0.06 out
  for (const Item& item : translucent_) NoteChanged(item, 0.0f);
  for (const Item& item : casting_) {
    // The same two tests as in DrawShadows, so exactly the discs drawn over the layer are noted.
    // They must change together.
    if (!item.renderer->castsShadow) continue;
    if (const std::optional<Shadow> shadow = ShadowOf(item.model, item.renderer->model.get())) {
      changed_.AddBox(shadow->disc, {-0.5f, -0.01f, -0.5f}, {0.5f, 0.01f, 0.5f});
    }
  }
}

void SceneRenderer::NoteChanged(const Item& item, float pad) {
  const engine::MeshRenderer& r = *item.renderer;
  // The same choice as in DrawMesh: without a usable model the unit shape is drawn, and its box
  // runs from -0.5 to 0.5.
  if (!r.model || models_.For(r.model).vao == 0) {
    changed_.AddBox(item.model, glm::vec3(-0.5f), glm::vec3(0.5f), pad);
    return;
  }
  const glm::vec3 lo = r.model->boundsMin, hi = r.model->boundsMax;
  if (!models_.For(r.model).skinned()) {
    changed_.AddBox(item.model, lo, hi, pad);
    return;
  }
  // Every vertex follows its joints, so it lies in the box one of them
  // carries, or between such boxes (blended): in the world box round them
  // all. Each joint carries the box of the vertices it moves, or, without
  // those, the whole model's.
  const std::vector<GpuModel::Box>& boxes = models_.For(r.model).jointBoxes;
  const std::vector<glm::mat4>& joints = characters_.JointsFor(r);
  const bool ownBoxes = boxes.size() == joints.size();
  // Starts as an inside-out box, so the first corner sets both ends. If no joint adds a corner it
  // stays so, which the test after the loop looks for.
  glm::vec3 worldLo(INFINITY), worldHi(-INFINITY);
  for (std::size_t j = 0; j < joints.size(); ++j) {
    const glm::vec3 jointLo = ownBoxes ? boxes[j].lo : lo, jointHi = ownBoxes ? boxes[j].hi : hi;
    if (jointLo.x > jointHi.x) continue;  // moves no vertex
    // The same order as in the vertex shader: the joint moves the vertex first, then the model
    // matrix places it.
    const glm::mat4 placed = item.model * joints[j];
    // The three bits of `corner` pick low or high for x, y and z: corner 5 (binary 101) is high x,
    // low y, high z. All eight are needed, since a turn can make any of them the outermost.
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local((corner & 1) ? jointHi.x : jointLo.x, (corner & 2) ? jointHi.y : jointLo.y,
                            (corner & 4) ? jointHi.z : jointLo.z);
      const glm::vec3 world(placed * glm::vec4(local, 1.0f));
      worldLo = glm::min(worldLo, world);
      worldHi = glm::max(worldHi, world);
    }
  }
  if (worldLo.x > worldHi.x) {
    changed_.AddBox(item.model, lo, hi, pad + 0.1f);
  } else {
    // The corners are already in world space, hence the identity matrix.
    changed_.AddBox(glm::mat4(1.0f), worldLo, worldHi, pad + 0.1f);
  }
}

void SceneRenderer::SplitStill(bool& redraw) {
  StillSet::View view;
  view.viewProjection = viewProjection_;
  view.viewport = {viewport_.x, viewport_.y, viewport_.width, viewport_.height};
  view.target = viewport_.drawable;
  stills_.Begin(view);
  // Skinned models play their clips every frame: never still.
  for (const Item& item : opaque_) {
    const engine::MeshRenderer& r = *item.renderer;
    if (r.model && models_.For(r.model).skinned()) continue;
    const engine::Material& material = *r.GetMaterial();
    StillSet::Look look;
    look.placement.model = item.model;
    look.placement.size = r.size;
    look.placement.mesh = r.model.get();
    look.placement.queue = item.queue;
    look.placement.shape = static_cast<std::uint8_t>(r.shape);
    look.placement.pattern = material.pattern;
    look.placement.castsShadow = r.castsShadow;
    look.paint.color = r.DrawnColor();
    look.paint.emissive = r.DrawnEmissive();
    look.paint.outline = material.outline;
    stills_.Add(&r, look);
  }
  // Settle comes after the last Add and before the questions below, which depend on what it
  // decides.
  redraw = stills_.Settle();
  still_.clear();
  moving_.clear();
  casting_.clear();
  // Counts only what was passed to Add, as StillSet is asked by that order. With a table, a
  // skinned figure and a lamp, the table is 0 and the lamp 1. Both loops must skip the same items.
  std::size_t candidate = 0;
  for (const Item& item : opaque_) {
    const bool skinned = item.renderer->model && models_.For(item.renderer->model).skinned();
    const bool still = !skinned && stills_.IsStill(candidate);
    // A repainted thing's shadow is in the layer already.
    const bool inLayer = !skinned && stills_.InLayer(candidate);
    if (!skinned) ++candidate;
    (still ? still_ : moving_).push_back(item);
    if (!inLayer) casting_.push_back(item);
  }
}

void SceneRenderer::DrawOpaque(const std::vector<Item>& items) {
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  for (const Item& item : items) {
    DrawMesh(item, 0.0f, false, item.renderer->DrawnColor(), item.renderer->DrawnEmissive());
  }
}

void SceneRenderer::DrawOutlines() {
  // Highlight shells: only their back faces, pushed outwards, so a warm rim
  // shows around the selected shape.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  // The shader pushes out by 0.06 after the model matrix, in world units, so the rim is equally
  // thick on small and large shapes.
  for (const Item& item : outlined_) DrawMesh(item, 0.06f, true, kOutlineColor, 0.0f);
  glCullFace(GL_BACK);
}

void SceneRenderer::DrawGhosts() {
  // Far to near, blended over what is already drawn.
  std::sort(translucent_.begin(), translucent_.end(), [](const Item& a, const Item& b) {
    return engine::DrawnBefore(a.queue, a.depth, b.queue, b.depth, true);
  });
  current_ = nullptr;
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  for (const Item& item : translucent_) {
    // Its nearest surface first, into depth only, then its colour over exactly
    // that surface: overlapping parts of one ghost neither stack up nor fight.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    // Needed for each ghost, since the colour pass of the one before turned depth writes off.
    glDepthMask(GL_TRUE);
    DrawMesh(item, 0.0f, false, item.renderer->DrawnColor(), item.renderer->DrawnEmissive());
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_FALSE);
    // Only fragments at exactly the stored depth pass, so both draws must use the same program and
    // the same values. Any difference in position would leave holes.
    glDepthFunc(GL_EQUAL);
    DrawMesh(item, 0.0f, false, item.renderer->DrawnColor(), item.renderer->DrawnEmissive());
    glDepthFunc(GL_LEQUAL);
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::SetCanvasViewport() const {
  glViewport(static_cast<GLint>(std::lround(viewport_.x)), static_cast<GLint>(std::lround(viewport_.y)),
             static_cast<GLsizei>(std::lround(viewport_.width)), static_cast<GLsizei>(std::lround(viewport_.height)));
}

void SceneRenderer::DrawBackground() {
  // After the opaque parts and at the far plane, so the gradient is shaded
  // only where nothing else was drawn (the bars beside the canvas included):
  // on the software rasterizer a full-screen layer costs as much as the floor.
  glViewport(0, 0, static_cast<GLsizei>(viewport_.drawable.x), static_cast<GLsizei>(viewport_.drawable.y));
  // The triangle below winds counter-clockwise, which counts as a back face here, so culling would
  // drop it.
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glUseProgram(background_.id());
  current_ = nullptr;
  glBindVertexArray(emptyVao_);
  // The shader makes the corners (-1,-1), (3,-1) and (-1,3) from the vertex number: one triangle
  // that covers the whole viewport.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  counts_.Add(3, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  SetCanvasViewport();
}

void SceneRenderer::DrawMesh(const Item& item, float inflate, bool flat, const glm::vec4& color, float emissive) {
  if (item.renderer->model && models_.For(item.renderer->model).vao != 0) {
    DrawModel(item, inflate, flat, color, emissive);
    return;
  }
  // A shell takes the plain program even round a patterned floor.
  const int pattern = flat ? 0 : item.renderer->GetMaterial()->pattern;
  LitProgram& program = pattern == 1 ? floors_[0] : pattern == 2 ? floors_[1] : lit_[0][0];
  const LitProgram& lit = UseLit(program);
  // Set for every shape, because static models share lit_[0][0] and leave this at 1.
  glUniform1f(lit.uModelColors, 0.0f);
  glUniform1f(lit.uRoughness, 0.85f);
  SetDrawUniforms(lit, item.model, NormalMatrix(item.model), inflate, flat, color, emissive);
  const GpuMesh& mesh = meshes_.For(item.renderer->shape, item.renderer->size);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  counts_.Add(mesh.indexCount, mesh.vertexCount);
}

void SceneRenderer::DrawModel(const Item& item, float inflate, bool flat, const glm::vec4& color, float emissive) {
  const GpuModel& gpu = models_.For(item.renderer->model);
  const std::vector<glm::mat4>* joints = gpu.skinned() ? &characters_.JointsFor(*item.renderer) : nullptr;
  glBindVertexArray(gpu.vao);
  // The matte parts, then the smooth ones with the highlight; each range with
  // its own program, so the vertices are counted once, with the first.
  const GLsizei ranges[2][2] = {{0, gpu.glossyFirst}, {gpu.glossyFirst, gpu.indexCount - gpu.glossyFirst}};
  GLsizei vertices = gpu.vertexCount;
  const glm::mat3 normal = NormalMatrix(item.model);
  for (int glossy = 0; glossy < 2; ++glossy) {
    const GLsizei first = ranges[glossy][0];
    const GLsizei count = ranges[glossy][1];
    if (count <= 0) continue;
    const LitProgram& lit = UseLit(lit_[static_cast<int>(gpu.skin)][glossy]);
    if (joints != nullptr && !joints->empty()) {
      // uJoints holds 64 matrices, so no more are sent. They are sent for each range, as each
      // program keeps its own.
      const auto n = static_cast<GLsizei>(std::min<std::size_t>(joints->size(), 64));
      glUniformMatrix4fv(lit.uJoints, n, GL_FALSE, glm::value_ptr(joints->front()));
    }
    glUniform1f(lit.uModelColors, 1.0f);
    SetDrawUniforms(lit, item.model, normal, inflate, flat, color, emissive);
    // The last argument is an offset in bytes into the index buffer: index 600 becomes 2400.
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
    counts_.Add(count, vertices);
    vertices = 0;
  }
}

void SceneRenderer::DrawShadows(const std::vector<Item>& items) {
  glUseProgram(shadow_.id());
  current_ = nullptr;
  glUniformMatrix4fv(sViewProj_, 1, GL_FALSE, glm::value_ptr(viewProjection_));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Discs are tested against depth but leave none, so overlapping ones all blend. Culling stays
  // off afterwards, and each later mesh pass turns it on itself.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  // Drawn slightly above the floor; nearer surfaces (the casters) hide them.
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull the discs a little towards the viewer in depth, which with their small
  // lift keeps them from flickering against the floor.
  glPolygonOffset(-1.0f, -1.0f);
  const GpuMesh& disc = meshes_.For(engine::MeshShape::Plane, glm::vec3(1.0f));
  glBindVertexArray(disc.vao);
  for (const Item& item : items) {
    if (!item.renderer->castsShadow) continue;
    const std::optional<Shadow> shadow = ShadowOf(item.model, item.renderer->model.get());
    if (!shadow) continue;
    glUniformMatrix4fv(sModel_, 1, GL_FALSE, glm::value_ptr(shadow->disc));
    glUniform1f(sStrength_, shadow->strength);
    glDrawElements(GL_TRIANGLES, disc.indexCount, GL_UNSIGNED_INT, nullptr);
    counts_.Add(disc.indexCount, disc.vertexCount);
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace App
