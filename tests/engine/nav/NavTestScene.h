#pragma once
// The navigation test room (NavTestRoom.h) as a scene: a root object with a
// NavigationSurface, the floor, walls and places as child objects carrying
// NavFloor and NavObstacle components.

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Scene.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavObstacle.h"
#include "engine/nav/NavTestRoom.h"
#include "engine/nav/NavigationSurface.h"

namespace navtest {

// An object placed and turned like `box`, with the box's size on its component.
template <class T>
engine::SceneObject* AddBoxObject(engine::Scene& scene, engine::SceneObject* parent, const char* name,
                                  const engine::NavBox& box) {
  engine::SceneObject* object = scene.CreateObject(name, parent);
  object->localPosition = box.center;
  object->localRotation = glm::angleAxis(box.yaw, glm::vec3(0.0f, 1.0f, 0.0f));
  object->AddComponent<T>()->size = box.size;
  return object;
}

struct RoomScene {
  engine::SceneObject* root = nullptr;
  engine::NavigationSurface* surface = nullptr;
  engine::SceneObject* floor = nullptr;
};

// Builds the room under a new top-level object; the surface is not built yet.
inline RoomScene MakeRoomScene(engine::Scene& scene) {
  RoomScene room;
  room.root = scene.CreateObject("level");
  room.surface = room.root->AddComponent<engine::NavigationSurface>();
  room.floor = AddBoxObject<engine::NavFloor>(scene, room.root, "floor", Floor());
  for (const engine::NavBox& wall : Walls()) AddBoxObject<engine::NavObstacle>(scene, room.root, "wall", wall);
  for (const engine::NavBox& place : Places()) AddBoxObject<engine::NavObstacle>(scene, room.root, "place", place);
  return room;
}

}  // namespace navtest
