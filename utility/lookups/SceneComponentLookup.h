#pragma once
// A scene component listing components that carry ids, turned into a map by
// id when it is created.
//
// Promises:
// - When created it maps every listed item by its id, in list order (a later
//   item with an id already seen wins).
// - An empty or destroyed entry, or an item without an id, is reported as an
//   error with the component's label and left out; the rest are mapped.
// - A miss (or an item destroyed since) returns nullptr; builds with
//   SPA_LOOKUP_DIAGNOSTICS report it unless `ignoreNullEntries`.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "utility/RuntimeExt.h"
#include "utility/lookups/IIdentified.h"
#include "utility/lookups/LookupSupport.h"

namespace Utility::Lookups {

template <class T>
class SceneComponentLookup : public engine::Component {
  ENGINE_COMPONENT(SceneComponentLookup)
 public:
  std::vector<engine::Handle<T>> Items;  // authored

  SceneComponentLookup() = default;

  void InitializeLookup() {
    for (const engine::Handle<T>& handle : Items) {
      T* item = handle.Get();
      if (item == nullptr) {
        engine::Log::Error(RuntimeExt::ComponentName(*this) + " Item @ " + std::string(GetName()) + " is null", this);
        continue;
      }
      if (item->Id().empty()) {
        engine::Log::Error(RuntimeExt::ComponentName(*this) + " Id in item " + detail::TextOf(*item) + " is not set",
                           this);
        continue;
      }
      Lookup.insert_or_assign(item->Id(), handle);
    }
  }

  T* GetItem(std::string_view id, bool ignoreNullEntries = false) const {
    auto found = Lookup.find(id);
    T* item = found != Lookup.end() ? found->second.Get() : nullptr;
#if SPA_LOOKUP_DIAGNOSTICS
    if (item == nullptr && !ignoreNullEntries)
      engine::Log::Warning(RuntimeExt::ComponentName(*this) + " Unable to retrieve item from lookup, no such id - " +
                           std::string(id));
#else
    (void)ignoreNullEntries;
#endif
    return item;
  }

 protected:
  void OnCreate() override { InitializeLookup(); }

  // Made when the component is created, from its own items.
  engine::FreshOnCopy<std::unordered_map<std::string, engine::Handle<T>, detail::StringHash, std::equal_to<>>> Lookup;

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
