#pragma once
// Fills pools from an authored list a little at a time: after skipping the
// first frames, and only while PoolingExt::ShouldPreloadOverTime is on, it
// tops up one entry per frame by at most `_objectsPerFrame` objects, until
// every entry's template has at least its number of objects (counting those
// handed out).
//
// Promises:
// - Per frame at most `_objectsPerFrame` copies of one template are made; a
//   count per frame of 0 or less counts as 1, so the work always ends.
// - An entry without a template, with PoolType None, whose pooler is
//   missing or whose template yields no element is dropped with a warning;
//   the other entries go on.
// - The routine belongs to the component: disabling or destroying it stops
//   the work (enabling it again does not restart it).

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/routine/Routine.h"
#include "pooling/GenericPooler.h"
#include "pooling/PoolData.h"

namespace Pooling {

class PoolingPreWarmPerFrame : public engine::Component {
  ENGINE_COMPONENT(PoolingPreWarmPerFrame)
 public:
  PoolingPreWarmPerFrame() = default;

  glm::vec3 InitializeAtPos{2000.0f, 2000.0f, 2000.0f};  // where the objects are made
  std::int32_t _objectsPerFrame = 10;                    // most objects made for one entry in one frame
  std::int32_t _skipFirstFrames = 10;                    // frames to wait before the first is made
  std::vector<PoolData> _cookObjects;                    // the authored entries

  // The wanted total per template from the list (a later duplicate wins).
  void InitLookup();
  // Tops `entry` up by one frame's share; true when its template already
  // has the wanted total (or the entry cannot be served and is dropped).
  bool TryToPreload(const PoolData& entry);
  // The pooler of the entry's type, or nullptr (None, or none registered).
  GenericPooler* GetPoolerByType(const PoolData& entry) const;
  std::int32_t QuantityToSpawnFor(const engine::SceneObject* tmpl) const;
  // Entries not yet complete.
  std::size_t PendingEntries() const { return _objectToPreload.size(); }

 protected:
  void OnStart() override;

 private:
  engine::Routine PreloadPerFrame();

  engine::FreshOnCopy<std::unordered_map<const engine::SceneObject*, std::int32_t>> _quantityToSpawn;  // wanted total per template
  engine::FreshOnCopy<std::vector<PoolData>> _objectToPreload;  // entries not yet complete

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("InitializeAtPos", InitializeAtPos);
    v("_objectsPerFrame", _objectsPerFrame);
    v("_skipFirstFrames", _skipFirstFrames);
    v("_cookObjects", _cookObjects);
    v("_quantityToSpawn", _quantityToSpawn);
    v("_objectToPreload", _objectToPreload);
  }
};

}  // namespace Pooling
