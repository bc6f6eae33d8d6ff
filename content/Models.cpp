/*
 * Creates the visual objects for places, people, props and unlock ghosts. Each public builder
 * makes a child object and tries ModelPart, which looks a model file up in the world's
 * ModelLibrary; when that gives null it puts simple boxes, cylinders, spheres or capsules together
 * with Part and Detail. Colours come from Palette, so both forms take the same material. Offsets
 * are in the new object's own space, with y = 0 at the floor.
 */
#include "content/Models.h"

#include <filesystem>
#include <iterator>
#include <string>

#include "content/Palette.h"
#include "engine/platform/Application.h"
#include "engine/anim/Animator.h"
#include "engine/asset/ModelLibrary.h"
#include "engine/world/World.h"
#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"

using namespace Treatment;

namespace Content::Models {
namespace {

engine::SceneObject* Child(engine::SceneObject* parent, std::string_view name) {
  return engine::Scene::Current().CreateObject(name, parent);
}

// Adds a plain shape to the object itself and returns its renderer, so that callers such as
// SeatGhost can change its flags afterwards.
engine::MeshRenderer* Part(engine::SceneObject* object, engine::MeshShape shape, glm::vec3 size, glm::vec3 offset,
                           engine::MaterialRef material) {
  auto* r = object->AddComponent<engine::MeshRenderer>();
  r->shape = shape;
  r->size = size;
  r->offset = offset;
  r->SetMaterial(std::move(material));
  return r;
}

// A detail as its own child, so the model's own first renderer stays the main body.
void Detail(engine::SceneObject* model, std::string_view name, engine::MeshShape shape, glm::vec3 size,
            glm::vec3 offset, engine::MaterialRef material) {
  Part(Child(model, name), shape, size, offset, std::move(material));
}

engine::ModelLibrary& Library() {
  engine::ModelLibrary& library = engine::World::Current().Get<engine::ModelLibrary>();
  // Set only while empty: the first use in a world supplies the default, and a directory chosen
  // earlier is kept.
  if (library.Directory().empty()) library.SetDirectory(ModelDirectory());
  return library;
}

// The model as the object's own renderer, in `material`'s colour; null (and
// the library's error naming the file) when the file cannot be used.
engine::MeshRenderer* ModelPart(engine::SceneObject* object, std::string_view modelName, engine::MaterialRef material) {
  engine::ModelRef model = Library().Find(modelName);
  // Leaves before a component is added, so the caller's fallback shape becomes the object's first
  // renderer, not a second one.
  if (!model) return nullptr;
  auto* r = object->AddComponent<engine::MeshRenderer>();
  r->model = std::move(model);
  r->SetMaterial(std::move(material));
  return r;
}

// Looks at the disk without asking the library to load anything. The error_code overload turns a
// missing or unreadable path into false instead of an exception.
bool HasModelFile(std::string_view modelName) {
  std::error_code ec;
  return std::filesystem::is_regular_file(
      std::filesystem::path(Library().Directory()) / (std::string(modelName) + ".glb"), ec);
}

// None and Vip both end in the default and share the plain table.
std::string_view TableModel(IconsInfo::EPreference preference) {
  switch (preference) {
    case IconsInfo::EPreference::Aromaterapy: return "table_aroma";
    case IconsInfo::EPreference::Feet_Massage: return "table_feet";
    case IconsInfo::EPreference::Head_Massage: return "table_head";
    case IconsInfo::EPreference::Honey_Massage: return "table_honey";
    default: return "table_plain";
  }
}

constexpr std::string_view kVisitorBodies[] = {"visitor_slim", "visitor_broad", "visitor_round", "visitor_young"};

}  // namespace

// No separator is added, so the content directory has to end in '/'.
std::string ModelDirectory() { return engine::Application::ContentDirectory() + "models"; }

// The four fixed names are returned without looking for a file; any other variant counts only when
// a .glb of that name exists. An empty result tells Decoration to build plain shapes.
std::string DecorationModel(std::string_view variant) {
  if (variant == "fern") return "plant_fern";
  if (variant == "plant") return "plant_tall";
  if (variant == "candle") return "candles";
  if (variant == "lamp") return "lamp";
  return HasModelFile(variant) ? std::string(variant) : std::string();
}

engine::SceneObject* Prop(engine::SceneObject* parent, std::string_view modelName, std::string_view color) {
  engine::SceneObject* m = Child(parent, "Prop " + std::string(modelName));
  // An empty colour means "linen". If the model cannot be used, a half-unit cube in the "marker"
  // colour stands on the floor in its place.
  if (ModelPart(m, modelName, Palette::Get(color.empty() ? std::string_view("linen") : color)) == nullptr)
    Part(m, engine::MeshShape::Box, {0.5f, 0.5f, 0.5f}, {0, 0.25f, 0}, Palette::Get("marker"));
  return m;
}

engine::SceneObject* Seat(engine::SceneObject* parent, std::string_view variant) {
  engine::SceneObject* m = Child(parent, "Model " + std::string(variant));
  // A look with its own model file ("wood": seat_wood.glb); any other name is a colour.
  const std::string file = "seat_" + std::string(variant);
  // The file test comes first because variants may be plain colour names; asking the library for
  // those would report an error for a file nobody expects.
  if (HasModelFile(file) && ModelPart(m, file, Palette::Get(variant)) != nullptr) return m;
  Part(m, engine::MeshShape::Box, {0.6f, 0.45f, 0.6f}, {0, 0.225f, 0}, Palette::Get(variant));
  Detail(m, "Back", engine::MeshShape::Box, {0.6f, 0.55f, 0.1f}, {0, 0.7f, -0.25f}, Palette::Get(variant));
  // The seat box is 0.45 high, and the cushion, 0.08 thick and centred at 0.49, starts exactly on
  // top of it and ends at 0.53.
  Detail(m, "Cushion", engine::MeshShape::Box, {0.52f, 0.08f, 0.5f}, {0, 0.49f, 0.02f}, Palette::Get("linen"));
  return m;
}

engine::SceneObject* Decoration(engine::SceneObject* parent, std::string_view variant) {
  engine::SceneObject* m = Child(parent, "Decoration " + std::string(variant));
  // Moves a file model beside the seat; it is built around its own origin and needs the whole
  // object shifted.
  m->localPosition = {0.5f, 0.0f, -0.3f};
  if (const std::string file = DecorationModel(variant);
      !file.empty() && ModelPart(m, file, Palette::Get(variant)) != nullptr)
    return m;
  // The fallback shapes carry the sideways shift in their offsets. Without this reset it would
  // count twice, putting them at x = 0.95 instead of 0.45.
  m->localPosition = glm::vec3(0.0f);
  if (variant == "lamp" || variant == "candle") {
    Part(m, engine::MeshShape::Cylinder, {0.08f, 0.9f, 0.08f}, {0.45f, 0.45f, -0.3f}, Palette::Get("stone"));
    Detail(m, "Shade", engine::MeshShape::Sphere, {0.25f, 0.25f, 0.25f}, {0.45f, 0.95f, -0.3f}, Palette::Get(variant));
  } else {
    Part(m, engine::MeshShape::Cylinder, {0.25f, 0.3f, 0.25f}, {0.45f, 0.15f, -0.3f}, Palette::Get("stone"));
    Detail(m, "Leaves", engine::MeshShape::Sphere, {0.45f, 0.5f, 0.45f}, {0.45f, 0.55f, -0.3f}, Palette::Get(variant));
  }
  return m;
}

engine::SceneObject* Table(engine::SceneObject* parent, IconsInfo::EPreference preference) {
  engine::SceneObject* m = Child(parent, "Table " + std::string(ToString(preference)));
  // One material per call, shared by the parts that show the preference's colour; wood, linen and
  // the small extras take theirs from the palette.
  auto cover = std::make_shared<engine::Material>();
  cover->name = "table " + std::string(ToString(preference));
  cover->baseColor = Palette::PreferenceColor(preference);
  if (ModelPart(m, TableModel(preference), cover) != nullptr) return m;
  // The feet table is a chair with a backrest and a footrest; the other preferences share a flat
  // bed and differ by one added detail.
  if (preference == IconsInfo::EPreference::Feet_Massage) {
    Part(m, engine::MeshShape::Box, {0.8f, 0.5f, 1.1f}, {0, 0.25f, 0.3f}, cover);
    Detail(m, "Backrest", engine::MeshShape::Box, {0.8f, 0.8f, 0.15f}, {0, 0.75f, 0.85f}, cover);
    Detail(m, "Footrest", engine::MeshShape::Box, {0.6f, 0.25f, 0.5f}, {0, 0.15f, -0.55f}, Palette::Get("wood"));
  } else {
    Part(m, engine::MeshShape::Box, {0.9f, 0.15f, 2.0f}, {0, 0.7f, 0}, cover);
    // Stacked by height: the base reaches 0.62, the bed spans 0.625 to 0.775, and the pillow sinks
    // slightly into it, from 0.77 to 0.85.
    Detail(m, "Base", engine::MeshShape::Box, {0.5f, 0.62f, 1.4f}, {0, 0.31f, 0}, Palette::Get("wood"));
    Detail(m, "Pillow", engine::MeshShape::Box, {0.5f, 0.08f, 0.3f}, {0, 0.81f, 0.75f}, Palette::Get("linen"));
    if (preference == IconsInfo::EPreference::Aromaterapy)
      Detail(m, "Oils", engine::MeshShape::Cylinder, {0.12f, 0.25f, 0.12f}, {0.6f, 0.12f, 0.8f}, Palette::Get("plum"));
    if (preference == IconsInfo::EPreference::Honey_Massage)
      Detail(m, "Honey pot", engine::MeshShape::Sphere, {0.25f, 0.22f, 0.25f}, {0.6f, 0.11f, 0.8f}, Palette::Get("lamp"));
    if (preference == IconsInfo::EPreference::Head_Massage)
      Detail(m, "Head rest", engine::MeshShape::Cylinder, {0.35f, 0.1f, 0.35f}, {0, 0.82f, 1.1f}, Palette::Get("sky"));
  }
  return m;
}

engine::SceneObject* Massagist(engine::SceneObject* parent, IconsInfo::EPreference preference) {
  engine::SceneObject* m = Child(parent, "Massagist " + std::string(ToString(preference)));
  m->localPosition = {0.85f, 0.0f, 0.2f};
  // A turn of -90 degrees takes local +z to -x, which from x = 0.85 points back towards the table.
  m->localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(0, 1, 0));
  // Added before the model is tried, so the fallback figure has an Animator as well.
  m->AddComponent<engine::Animator>();
  if (ModelPart(m, "massagist", Palette::Get("massagist")) != nullptr) return m;
  Part(m, engine::MeshShape::Capsule, {0.42f, 1.5f, 0.42f}, {0, 0.75f, 0}, Palette::Get("massagist"));
  Detail(m, "Head", engine::MeshShape::Sphere, {0.3f, 0.3f, 0.3f}, {0, 1.62f, 0}, Palette::Get("skin"));
  return m;
}

// The variant names the outfit colour and the index picks the body: index 5 gives 5 % 4 = 1,
// "visitor_broad". A negative index counts as 0.
engine::SceneObject* Visitor(engine::SceneObject* parent, std::string_view variant, int index) {
  engine::SceneObject* m = Child(parent, "Model " + std::string(variant));
  m->AddComponent<engine::Animator>();
  // Body shapes take turns down the list of outfit colours.
  const std::size_t body = static_cast<std::size_t>(index < 0 ? 0 : index) % std::size(kVisitorBodies);
  if (ModelPart(m, kVisitorBodies[body], Palette::Get(variant)) != nullptr) return m;
  Part(m, engine::MeshShape::Capsule, {0.45f, 1.45f, 0.45f}, {0, 0.72f, 0}, Palette::Get(variant));
  Detail(m, "Head", engine::MeshShape::Sphere, {0.3f, 0.3f, 0.3f}, {0, 1.6f, 0}, Palette::Get("skin"));
  return m;
}

engine::SceneObject* SeatGhost(engine::SceneObject* parent) {
  engine::SceneObject* m = Child(parent, "Ghost seat");
  engine::MeshRenderer* r = ModelPart(m, "seat_wood", Palette::Ghost(IconsInfo::EPreference::None));
  // After this r is set whichever way the ghost was made, so the flags below apply to file model
  // and box alike.
  if (r == nullptr)
    r = Part(m, engine::MeshShape::Box, {0.6f, 0.45f, 0.6f}, {0, 0.225f, 0}, Palette::Ghost(IconsInfo::EPreference::None));
  r->translucent = true;
  r->castsShadow = false;
  return m;
}

// Uses the same model name as the real table, so the ghost previews the shape that will stand
// there. The fallback is a single box, low and long for a bed, shorter and moved to z = 0.3 for
// the feet table, where its real fallback seat stands.
engine::SceneObject* TableGhost(engine::SceneObject* parent, IconsInfo::EPreference preference) {
  engine::SceneObject* m = Child(parent, "Ghost table " + std::string(ToString(preference)));
  bool feet = preference == IconsInfo::EPreference::Feet_Massage;
  engine::MeshRenderer* r = ModelPart(m, TableModel(preference), Palette::Ghost(preference));
  if (r == nullptr) r = Part(m, engine::MeshShape::Box, feet ? glm::vec3(0.8f, 0.9f, 1.1f) : glm::vec3(0.9f, 0.8f, 2.0f),
                 feet ? glm::vec3(0, 0.45f, 0.3f) : glm::vec3(0, 0.4f, 0), Palette::Ghost(preference));
  // Set on the one renderer the ghost has; a fallback made of several parts would need both flags
  // on each of them.
  r->translucent = true;
  r->castsShadow = false;
  return m;
}

}  // namespace Content::Models
