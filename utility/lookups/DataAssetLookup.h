#pragma once
// An authored data asset listing data assets that carry ids, turned into two
// maps: by id and by resource id (the item's index in Items). Its owner
// calls InitializeLookup; the lookup never initialises itself.
//
// Promises:
// - InitializeLookup walks Items in order: a later item with an id already
//   seen replaces the earlier one; every item gets its index as resource id.
//   The maps are not cleared first, so initialising again overwrites entries
//   and keeps those of ids no longer listed.
// - An empty entry is reported as an error (with the lookup's label) and
//   left out of both maps; the items after it are still registered. An item
//   without an id is reported too, yet registered under "" (a later item
//   without an id replaces it) and keeps its resource id.
// - A miss returns none (false); builds with SPA_LOOKUP_DIAGNOSTICS report it
//   unless `ignoreNullEntries`.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/log/Log.h"
#include "utility/RuntimeExt.h"
#include "utility/lookups/IIdentified.h"
#include "utility/lookups/LookupSupport.h"

namespace Utility::Lookups {

template <class T>
class DataAssetLookup {
 public:
  std::string name;                       // the asset's name, in logs
  std::vector<std::shared_ptr<T>> Items;  // authored, in order

  DataAssetLookup() = default;
  DataAssetLookup(const DataAssetLookup&) = delete;
  DataAssetLookup& operator=(const DataAssetLookup&) = delete;
  virtual ~DataAssetLookup() = default;

  void InitializeLookup() {
    for (std::size_t i = 0; i < Items.size(); ++i) {
      const std::shared_ptr<T>& item = Items[i];
      if (item == nullptr) {
        CheckIdValidity(nullptr);
        continue;
      }
      const auto resourceId = static_cast<std::int32_t>(i);
      ResourceIdLookup[resourceId] = item;
      item->SetResourceId(resourceId);
      // An empty id is worth an error but is still a key: "" finds it.
      CheckIdValidity(item.get());
      Lookup.insert_or_assign(item->Id(), item);
    }
  }

  // The item with id `id`, or nullptr.
  T* GetItem(std::string_view id, bool ignoreNullEntries = false) const {
    T* item = nullptr;
    TryGetItem(id, item, ignoreNullEntries);
    return item;
  }
  bool TryGetItem(std::string_view id, T*& item, bool ignoreNullEntries = false) const {
    auto found = Lookup.find(id);
    item = found != Lookup.end() ? found->second.get() : nullptr;
#if SPA_LOOKUP_DIAGNOSTICS
    CheckNullEntries(item == nullptr && !ignoreNullEntries, id);
#else
    (void)ignoreNullEntries;
#endif
    return item != nullptr;
  }
  bool TryGetItem(std::int32_t resourceId, T*& item, bool ignoreNullEntries = false) const {
    auto found = ResourceIdLookup.find(resourceId);
    item = found != ResourceIdLookup.end() ? found->second.get() : nullptr;
#if SPA_LOOKUP_DIAGNOSTICS
    CheckNullEntries(item == nullptr && !ignoreNullEntries, resourceId);
#else
    (void)ignoreNullEntries;
#endif
    return item != nullptr;
  }

  // Diagnostic checks (the build decides whether the lookups call them).
  void CheckNullEntries(bool check, std::string_view id) const {
    if (check) engine::Log::Warning(Label() + " Unable to retrieve item from Lookup, no such id - " + std::string(id));
  }
  void CheckNullEntries(bool check, std::int32_t id) const {
    if (check)
      engine::Log::Warning(Label() + " Unable to retrieve item from ResourceLookup, no such id - " + std::to_string(id));
  }
  // False, after an error, for a missing item or one without an id.
  bool CheckIdValidity(const T* item) const {
    if (item == nullptr) {
      engine::Log::Error(Label() + " Item @ " + name + " is null");
      return false;
    }
    if (item->Id().empty()) {
      engine::Log::Error(Label() + " Id in item " + detail::TextOf(*item) + " is not set");
      return false;
    }
    return true;
  }

 protected:
  std::string Label() const { return RuntimeExt::DataAssetName(typeid(*this), name); }

  std::unordered_map<std::int32_t, std::shared_ptr<T>> ResourceIdLookup;  // item by list index
  std::unordered_map<std::string, std::shared_ptr<T>, detail::StringHash, std::equal_to<>> Lookup;  // item by id
};

}  // namespace Utility::Lookups
