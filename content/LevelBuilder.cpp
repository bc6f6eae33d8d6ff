/*
 * Builds a level as an inactive object tree from a LevelFile. Build makes the root with its
 * navigation surface and camera, adds floors, walls and props, then the seats, tables and visitor
 * queue, and hands each manager to LevelRoot. AddSeat, AddTable, AddButton and AddVisitorTemplate
 * each hang one object under the given parent and fill in its components, with visuals from Models
 * and colours from Palette. Two-dimensional file positions lie on the floor: their y becomes z in
 * the parent's space.
 */
#include "content/LevelBuilder.h"

#include <string>

#include "content/level/LevelGeometry.h"
#include "content/LevelCamera.h"
#include "content/Models.h"
#include "content/Palette.h"
#include "engine/core/Scene.h"
#include "engine/input/BoxCollider.h"
#include "engine/math/Trig.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/nav/NavigationSurface.h"
#include "engine/render/MeshRenderer.h"
#include "engine/input/HoverLabel.h"
#include "indicators/Ghost3DButton.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/LevelRoot.h"
#include "spa/Massagist.h"
#include "spa/Seats.h"
#include "spa/Tables.h"
#include "spa/VisitorsQueue.h"

using namespace Spa;
using namespace Indicators;
using namespace Treatment;

namespace Content {
namespace {

using engine::SceneObject;
using Pref = IconsInfo::EPreference;

// The looks each table is given, whatever its own preference; Vip is not among them, so no table
// gets a visual for it.
constexpr Pref kTablePreferences[] = {Pref::None, Pref::Aromaterapy, Pref::Feet_Massage, Pref::Head_Massage,
                                      Pref::Honey_Massage};

SceneObject* Child(SceneObject* parent, const std::string& name) {
  return engine::Scene::Current().CreateObject(name, parent);
}

glm::vec3 OnFloor(const glm::vec2& p) { return {p.x, 0.0f, p.y}; }

// Turns about the vertical axis; the level file's angles are in degrees and are converted to
// radians here.
glm::quat Heading(float degrees) { return engine::Trig::AngleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)); }

SceneObject* Point(SceneObject* parent, const std::string& name, const glm::vec3& local) {
  SceneObject* p = Child(parent, name);
  p->localPosition = local;
  return p;
}

// Makes one floor or wall piece whose drawn box and navigation box have the same size and centre,
// so walkers meet what the player sees. The height argument is used only when the piece is not
// walkable.
void AddBox(SceneObject* parent, const std::string& name, const LevelBox& box, float height, bool walkable,
            const engine::MaterialRef& material) {
  SceneObject* o = Child(parent, name);
  o->localPosition = {box.center.x, 0.0f, box.center.y};
  o->localRotation = Heading(box.yaw);
  auto* r = o->AddComponent<engine::MeshRenderer>();
  r->shape = engine::MeshShape::Box;
  if (walkable) {
    // The slab is 0.1 thick and centred at -0.05, which puts its top at y = 0, the height where
    // OnFloor places everything else.
    r->size = {box.size.x, 0.1f, box.size.y};
    r->offset = {0.0f, -0.05f, 0.0f};
    r->castsShadow = false;
    r->SetMaterial(material);
    auto* f = o->AddComponent<engine::NavFloor>();
    f->size = {box.size.x, 0.1f, box.size.y};
    f->center = {0.0f, -0.05f, 0.0f};
  } else {
    r->size = {box.size.x, height, box.size.y};
    // Half the height as offset stands the box on the floor: a wall 3 high is centred at 1.5 and
    // spans 0 to 3.
    r->offset = {0.0f, height * 0.5f, 0.0f};
    r->SetMaterial(material);
    auto* n = o->AddComponent<engine::NavObstacle>();
    n->size = r->size;
    n->center = r->offset;
  }
}

// Gives a place the same box twice: the obstacle keeps walkers out, the collider takes input. Size
// and centre are in the place's own space and so turn with its heading.
void AddFootprint(SceneObject* place, glm::vec3 size, glm::vec3 center) {
  auto* obstacle = place->AddComponent<engine::NavObstacle>();
  obstacle->size = size;
  obstacle->center = center;
  auto* collider = place->AddComponent<engine::BoxCollider>();
  collider->size = size;
  collider->center = center;
}

// Builds one seat with all its base and decoration models, the materials for its normal and
// highlighted look, the points a visitor uses, and its navigation footprints. The models come
// first because the choice of materials depends on whether they were loaded from files.
void AddSeat(SceneObject* parent, const SeatDef& def, int number, const std::string& cushion) {
  SceneObject* o = Child(parent, "Seat " + std::to_string(number));
  o->localPosition = OnFloor(def.position);
  o->localRotation = Heading(def.heading);
  // A seat that is not free starts inactive, yet is built in full.
  o->SetActive(def.free);
  auto* seat = o->AddComponent<BasicWaitingSeat>();
  seat->Price = static_cast<std::int32_t>(def.price);
  for (const std::string& variant : def.models) seat->baseVisualisationList.emplace_back(Models::Seat(o, variant));
  for (const std::string& variant : def.decorations)
    seat->secondaryVisualisationList.emplace_back(Models::Decoration(o, variant));
  // Seat models wear the room's cushion colour on their tinted parts (the
  // highlight swaps it for its glowing twin); plain-shape seats their own.
  bool modelled = !seat->baseVisualisationList.empty();
  // One seat model without a loaded file, or without a renderer, makes the whole seat count as
  // plain-shape. An empty list does too, because modelled starts as false for it.
  for (const auto& model : seat->baseVisualisationList) {
    const auto* r = model ? model->GetComponent<engine::MeshRenderer>() : nullptr;
    modelled = modelled && r != nullptr && r->model;
  }
  // With the cushion "linen" and models "wood" and "stone", a modelled seat uses "linen", and a
  // plain-shape one uses "wood", the first variant. With no models listed the name is "wood".
  const std::string main = modelled ? cushion : (def.models.empty() ? "wood" : def.models.front());
  // Each model keeps its own look when chosen: the cushion colour on a
  // modelled seat, the variant's colour on a plain-shape one.
  for (const std::string& variant : def.models) {
    // modelLooks gets one entry per variant, in the order of baseVisualisationList, so the same
    // index picks the model and its look.
    const std::string& look = modelled ? cushion : variant;
    seat->modelLooks.push_back({Palette::Get(look), Palette::Outlined(look)});
  }
  seat->original = Palette::Get(main);
  seat->outlined = Palette::Outlined(main);
  // The loop above has shown that each model exists and has a renderer when modelled is true, so
  // the pointers are used here without a check.
  if (modelled)
    for (const auto& model : seat->baseVisualisationList) model->GetComponent<engine::MeshRenderer>()->SetMaterial(seat->original);
  seat->destinationPoint = Point(o, "Standing Point", OnFloor(def.standingPoint));
  seat->lookDirection = Point(o, "Look At", OnFloor(def.lookDirection));
  AddFootprint(o, {kSeatFootprint.x, 1.0f, kSeatFootprint.y}, {0.0f, 0.5f, 0.0f});
  // Walkers keep off where a seated visitor's body is, a little wider than
  // the seat, with the knees and feet towards the standing point (which
  // stays on the walkable floor): kept off always, seated or not, so sitting
  // down and getting up cost no rebuild of the surface.
  SceneObject* body = Child(o, "Seated Body Footprint");
  auto* footprint = body->AddComponent<engine::NavObstacle>();
  footprint->size = {kSeatFootprint.x + 0.2f, 1.0f, kSeatFootprint.y + 0.1f};
  // The extra 0.1 of depth lies wholly in front: half of it is added to the half-depth and the
  // centre moves by the same 0.05, so the back edge stays level with the seat's. The extra 0.2 of
  // width is split evenly, 0.1 on each side.
  footprint->center = {0.0f, 0.5f, 0.05f};
}

// Builds one table with a visual and a masseur object for each entry of kTablePreferences, so a
// change of preference can pick among looks that already exist. The price, preference and points
// come from the definition.
void AddTable(SceneObject* parent, const TableDef& def, int number) {
  SceneObject* o = Child(parent, "Table " + std::to_string(number));
  o->localPosition = OnFloor(def.position);
  o->localRotation = Heading(def.heading);
  o->SetActive(def.free);
  o->AddComponent<engine::HoverLabel>();  // before the table, which fills it when created
  auto* table = o->AddComponent<BasicMassageTable>();
  table->Price = static_cast<std::int32_t>(def.price);
  table->preference = def.preference;
  for (Pref p : kTablePreferences) {
    BasicMassageTable::TableVisualisationSetting setting;
    setting.Preference = p;
    setting.Table = Models::Table(o, p);
    SceneObject* massagist = Models::Massagist(o, p);
    // The component is added here because Models::Massagist makes only the visual and its
    // animator.
    massagist->AddComponent<Massagist>();
    setting.Massagist = massagist;
    table->visualisationSettings.push_back(setting);
  }
  // A material made for this table alone, from its starting preference; the highlighted twin is
  // derived from it, so the two share a base.
  auto material = std::make_shared<engine::Material>();
  material->name = "table " + std::string(ToString(def.preference));
  material->baseColor = Palette::PreferenceColor(def.preference);
  table->original = material;
  table->outlined = Palette::OutlinedOf(*material);
  table->destinationPoint = Point(o, "Standing Point", OnFloor(def.standingPoint));
  table->lookDirection = Point(o, "Look At", OnFloor(def.lookDirection));
  // The icon point keeps its full three-dimensional position, unlike the two floor points above,
  // because it carries its own height.
  table->iconPoint = Point(o, "Icon Point", def.iconPoint);
  if (def.canopy) Models::Prop(o, "canopy", "linen");
  AddFootprint(o, {kTableFootprint.x, 0.9f, kTableFootprint.y}, {0.0f, 0.45f, 0.0f});
}

// Makes an unlock button with one ghost and one badge point per look, in file order. forTables
// chooses both the ghost model and the collider size; seat ghosts look the same for each
// preference.
SceneObject* AddButton(SceneObject* parent, const std::string& name, const std::vector<ButtonLook>& looks,
                       bool forTables) {
  SceneObject* o = Child(parent, name);
  auto* button = o->AddComponent<Ghost3DButton>();
  for (const ButtonLook& look : looks) {
    Ghost3DButton::VisualisationSetting setting;
    setting.Preference = look.preference;
    setting.visual = forTables ? Models::TableGhost(o, look.preference) : Models::SeatGhost(o);
    setting.badgePlace = Point(o, "Badge " + std::string(ToString(look.preference)), look.badgeAnchor);
    setting.rotate = look.rotate;
    button->visualisationSettings.push_back(setting);
  }
  // Tall enough to take a tap on the price badge over the ghost (its anchor
  // stands up to about 1.6 m), whichever way the place is turned.
  auto* collider = o->AddComponent<engine::BoxCollider>();
  collider->size = forTables ? glm::vec3(1.0f, 2.0f, 2.1f) : glm::vec3(0.8f, 1.8f, 0.8f);
  // Half the height lifts the box onto the floor: the table's box, 2.0 high, is centred at 1.0 and
  // spans 0 to 2.
  collider->center = {0.0f, collider->size.y * 0.5f, 0.0f};
  return o;
}

// Builds the one visitor that the queue holds as its template, carrying each outfit in the
// definition as a separate model.
SceneObject* AddVisitorTemplate(SceneObject* parent, const VisitorDef& def) {
  SceneObject* o = Child(parent, "Visitor");
  o->AddComponent<engine::HoverLabel>();  // the visitor names its wish there
  auto* visitor = o->AddComponent<BasicVisitor>();
  visitor->walkingSpeed = def.walkingSpeed;
  visitor->MinReward = def.minReward;
  visitor->MaxReward = def.maxReward;
  // The index goes along with the colour name because Models::Visitor uses it to choose the body
  // shape.
  for (std::size_t i = 0; i < def.models.size(); ++i)
    visitor->baseVisualisationList.emplace_back(Models::Visitor(o, def.models[i], static_cast<int>(i)));
  auto* agent = o->AddComponent<engine::NavigationAgent>();
  // The agent's speed and the visitor's walkingSpeed start from the same value; change both
  // together.
  agent->speed = def.walkingSpeed;
  agent->SetEnabled(false);
  visitor->agent = agent;
  auto* collider = o->AddComponent<engine::BoxCollider>();
  collider->size = {0.55f, 1.8f, 0.55f};
  collider->center = {0.0f, 0.9f, 0.0f};
  return o;
}

}  // namespace

SceneObject* LevelBuilder::Build(const LevelFile& level, SceneObject* parent) {
  SceneObject* root = Child(parent, level.name.empty() ? std::string("Level") : level.name);
  // Switched off before any component or child is added, so the tree is filled in while inactive
  // and is returned that way.
  root->SetActive(false);
  auto* levelRoot = root->AddComponent<LevelRoot>();
  levelRoot->navigationSurface = root->AddComponent<engine::NavigationSurface>();
  auto* camera = root->AddComponent<LevelCamera>();
  camera->position = level.camera.position;
  camera->lookAt = level.camera.lookAt;
  camera->fieldOfView = level.camera.fieldOfView;

  // A copy, because the pattern is set on it next; writing to the palette's material instead could
  // put this floor's pattern on other users of that colour.
  auto floorLook = std::make_shared<engine::Material>(*Palette::Get(level.look.floor));
  floorLook->pattern = static_cast<std::uint8_t>(level.look.floorPattern);
  const engine::MaterialRef wallLook = Palette::Get(level.look.wall);
  SceneObject* floor = Child(root, "Floor");
  for (std::size_t i = 0; i < level.floors.size(); ++i)
    AddBox(floor, "Floor " + std::to_string(i + 1), level.floors[i], 0.0f, true, floorLook);
  SceneObject* walls = Child(root, "Walls");
  for (std::size_t i = 0; i < level.walls.size(); ++i)
    AddBox(walls, "Wall " + std::to_string(i + 1), level.walls[i], level.walls[i].height, false, wallLook);
  SceneObject* decor = Child(root, "Decor");
  for (const PropDef& prop : level.props) {
    SceneObject* o = Models::Prop(decor, prop.model, prop.color);
    // Props may stand above the floor, for example on a shelf, so their height is kept instead of
    // going through OnFloor.
    o->localPosition = {prop.position.x, prop.height, prop.position.y};
    o->localRotation = Heading(prop.heading);
  }

  SceneObject* seatsObject = Child(root, "Seats");
  auto* seats = seatsObject->AddComponent<Seats>();
  // The button is created ahead of the seats and is therefore the first child of "Seats"; it is
  // not one of the numbered places.
  seats->unlockButton = AddButton(seatsObject, "Seat Unlock", level.seatButtonLooks, false)->GetComponent<Ghost3DButton>();
  for (std::size_t i = 0; i < level.seats.size(); ++i)
    AddSeat(seatsObject, level.seats[i], static_cast<int>(i + 1), level.look.cushion);
  levelRoot->seats = seats;

  SceneObject* tablesObject = Child(root, "Tables");
  auto* tables = tablesObject->AddComponent<Tables>();
  tables->LevelPrice = level.levelPrice;
  // The same arrangement as for seats, with true selecting table ghosts and the larger collider.
  tables->unlockButton =
      AddButton(tablesObject, "Table Unlock", level.tableButtonLooks, true)->GetComponent<Ghost3DButton>();
  for (std::size_t i = 0; i < level.tables.size(); ++i)
    AddTable(tablesObject, level.tables[i], static_cast<int>(i + 1));
  levelRoot->tables = tables;

  SceneObject* queueObject = Child(root, "Visitors");
  auto* queue = queueObject->AddComponent<VisitorsQueue>();
  // Spawn and exit hang under the root, so their positions are in level space.
  queue->spawnPoint = Point(root, "Spawn", OnFloor(level.spawn));
  queue->exit = Point(root, "Exit", OnFloor(level.exit));
  // The template is a child of the queue object, and the queue keeps its BasicVisitor component,
  // not the object.
  queue->visitorTemplate = AddVisitorTemplate(queueObject, level.visitor)->GetComponent<BasicVisitor>();
  queue->preWarmVisitors = level.pools.visitors;
  levelRoot->visitors = queue;
  return root;
}

}  // namespace Content
