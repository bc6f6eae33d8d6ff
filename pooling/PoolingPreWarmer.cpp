/*
 * Brings pools to their authored numbers at scene start and takes further entries afterwards.
 * OnCreate registers the component with PoolingExt and builds the lookup; OnStart then walks the
 * list and hands entries to Prewarm, which picks the sustain call by pool type. AddPrewarmEntry
 * goes through the same Prewarm and then updates the list and the lookup, from which EntryFor
 * answers.
 */
#include "pooling/PoolingPreWarmer.h"

#include <string>

#include "engine/log/Log.h"
#include "pooling/PoolingExt.h"

namespace Pooling {

void PoolingPreWarmer::OnCreate() {
  PoolingExt::UseForExtensions(this);
  InitLookup();
}

void PoolingPreWarmer::OnStart() {
  // By index: a sustain may add entries through PoolingExt.
  for (std::size_t i = 0; i < _cookObjects.size(); ++i) {
    // A copy, because an entry added during Prewarm may overwrite this element or, should the list
    // grow, move it.
    const PoolData data = _cookObjects[i];
    if (!data.Template) {
      engine::Log::Warning("PoolerPreWarmer:: Entry " + std::to_string(i) + " has no template; skipped", this);
      continue;
    }
    Prewarm(data);
  }
}

void PoolingPreWarmer::InitLookup() {
  for (const PoolData& data : _cookObjects) {
    const engine::SceneObject* tmpl = data.Template.Get();
    if (tmpl == nullptr) continue;  // reported when the entries are applied
    auto found = _lookup.find(tmpl);
    // An entry whose template is gone is no duplicate, even at the same address; it is overwritten
    // below.
    if (found != _lookup.end() && found->second.Template.Get() == tmpl) {
      engine::Log::Warning("PoolerPreWarmer:: Duplicate of SceneObject " + std::string(tmpl->GetName()) +
                               ". Only first one will be used",
                           this);
      continue;
    }
    _lookup[tmpl] = data;
  }
}

void PoolingPreWarmer::Prewarm(const PoolData& data) {
  switch (data.PoolType) {
    case PoolType::AutoPooler:
      PoolingExt::SustainAutoPool(data.Template.Get(), data.NumberOfObjects, InitializeAtPos);
      break;
    case PoolType::GenericPooler:
      PoolingExt::SustainPool(data.Template.Get(), data.NumberOfObjects, InitializeAtPos);
      break;
    case PoolType::None:
      break;
  }
}

const PoolData* PoolingPreWarmer::EntryFor(const engine::SceneObject* tmpl) const {
  auto found = _lookup.find(tmpl);
  // An entry whose template is gone answers for nothing, even an object made
  // later at the same address.
  return found != _lookup.end() && tmpl != nullptr && found->second.Template.Get() == tmpl ? &found->second : nullptr;
}

void PoolingPreWarmer::AddPrewarmEntry(const PoolData& data) {
  const engine::SceneObject* tmpl = data.Template.Get();
  if (tmpl == nullptr) {
    engine::Log::Warning("PoolerPreWarmer:: An added entry has no template; skipped", this);
    return;
  }
  Prewarm(data);
  // Has to be asked before the lookup is written, or it would find the new entry itself. A
  // template without an entry in force is not appended to the list.
  if (EntryFor(tmpl) != nullptr) FindAndReplaceInList(data);
  _lookup[tmpl] = data;
}

void PoolingPreWarmer::FindAndReplaceInList(const PoolData& data) {
  for (PoolData& entry : _cookObjects) {
    if (entry.Template.Get() == data.Template.Get()) {
      entry = data;
      return;
    }
  }
}

}  // namespace Pooling
