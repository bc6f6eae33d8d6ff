#pragma once
// A scene component listing components that carry ids, turned into a map
// from id to the item's scene object when it is created. Promises as
// SceneComponentLookup's.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "utility/RuntimeExt.h"
#include "utility/lookups/IIdentified.h"
#include "utility/lookups/LookupSupport.h"

namespace Utility::Lookups {

template <class T>
class SceneComponentToObjectLookup : public engine::Component {
  ENGINE_COMPONENT(SceneComponentToObjectLookup)
 public:
  std::vector<engine::Handle<T>> Items;  // authored

  SceneComponentToObjectLookup() = default;

  // Adds to the map without clearing it, so on a second run an id no longer in Items stays mapped.
  void InitializeLookup() {
    for (const engine::Handle<T>& handle : Items) {
      T* item = handle.Get();
      if (item == nullptr) {
        engine::Log::Error(RuntimeExt::ComponentName(*this) + " Item @ " + std::string(GetName()) + " is null", this);
        continue;
      }
      if (!CheckIdValidity(*item)) continue;
      // The handle is to the object, not the item, so the entry goes by the object's lifetime. If
      // two items share the id "a", the later one's object replaces the earlier.
      Lookup.insert_or_assign(item->Id(), engine::Handle<engine::SceneObject>(item->sceneObject()));
    }
  }

  // An unknown id and a destroyed object both give nullptr, and both are reported as "no such id".
  engine::SceneObject* GetItem(std::string_view id, bool ignoreNullEntries = false) const {
    auto found = Lookup.find(id);
    engine::SceneObject* object = found != Lookup.end() ? found->second.Get() : nullptr;
#if SPA_LOOKUP_DIAGNOSTICS
    CheckNullEntries(object == nullptr && !ignoreNullEntries, id);
#else
    (void)ignoreNullEntries;
#endif
    return object;
  }

  void CheckNullEntries(bool check, std::string_view id) const {
    if (check)
      engine::Log::Warning(RuntimeExt::ComponentName(*this) + " Unable to retrieve item from lookup, no such id - " +
                           std::string(id));
  }
  // False, after an error, for an item without an id.
  bool CheckIdValidity(const T& item) const {
    if (!item.Id().empty()) return true;
    engine::Log::Error(RuntimeExt::ComponentName(*this) + " Id in item " + detail::TextOf(item) + " is not set", this);
    return false;
  }

 protected:
  void OnCreate() override { InitializeLookup(); }

  // Made when the component is created, from its own items.
  engine::FreshOnCopy<std::unordered_map<std::string, engine::Handle<engine::SceneObject>, detail::StringHash, std::equal_to<>>> Lookup;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("Items", Items);
    v("Lookup", Lookup);
  }
};

}  // namespace Utility::Lookups
