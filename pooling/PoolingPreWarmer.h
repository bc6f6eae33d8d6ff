#pragma once
// Fills the scene's pools ahead of play from an authored list: in its first
// frame every entry's pool is brought to exactly its number of available
// objects, made inactive far away so that none is seen before use. Code can
// add entries later through PoolingExt::AddEntryGeneric / AddEntryAuto; each
// is applied at once.
//
// Promises:
// - When created it becomes PoolingExt's pre-warmer and reads its list; a
//   second entry for one template is reported once ("PoolerPreWarmer::
//   Duplicate of ...") and both are still applied in list order, so the last
//   one wins.
// - An entry without a template, or with PoolType None, is skipped (the
//   first with a warning naming the pre-warmer and the entry).
// - An empty list does nothing.

#include <unordered_map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/FreshOnCopy.h"
#include "engine/core/SceneObject.h"
#include "pooling/PoolData.h"
#include "utility/Singleton.h"

namespace Pooling {

class PoolingPreWarmer : public Utility::Singleton<PoolingPreWarmer> {
  ENGINE_COMPONENT(PoolingPreWarmer)
 public:
  PoolingPreWarmer() = default;

  glm::vec3 InitializeAtPos{2000.0f, 2000.0f, 2000.0f};  // where pre-warmed objects are made
  std::vector<PoolData> _cookObjects;                    // the authored entries

  // Applies `data` at once and makes it the entry in force for its template
  // (replacing the first list entry of that template, if any).
  void AddPrewarmEntry(const PoolData& data);
  // Sustains the entry's pool in the pooler of its type.
  void Prewarm(const PoolData& data);
  // Reads the list into the lookup; later duplicates are reported.
  void InitLookup();
  // Replaces the first list entry of data's template by `data`.
  void FindAndReplaceInList(const PoolData& data);
  // The entry in force for `tmpl`, or nullptr.
  const PoolData* EntryFor(const engine::SceneObject* tmpl) const;

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::FreshOnCopy<std::unordered_map<const engine::SceneObject*, PoolData>> _lookup;  // the entry in force per template

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Utility::Singleton<PoolingPreWarmer>::VisitFields(v);
    v("InitializeAtPos", InitializeAtPos);
    v("_cookObjects", _cookObjects);
    v("_lookup", _lookup);
  }
};

}  // namespace Pooling
