/*
 * Answers lookups by id or resource id by passing them to the authored list, and reports misses
 * itself. Both GetItem overloads go through the matching TryGetObject, so clearing the result,
 * asking the list and reporting happen in one place per key type. OnCreate must run first, as it
 * prepares the list and makes this directory the current one.
 */
#include "utility/persistence/DataAssetLookup.h"

#include <string>

#include "engine/log/Log.h"
#include "utility/RuntimeExt.h"
#include "utility/persistence/DataAssetLookupExt.h"

namespace Persistence::Data {

void DataAssetLookup::OnCreate() {
  if (_allDataAssetLookup) {
    // Copies of this component share the list through the shared_ptr, so each copy's creation
    // initialises the same list again.
    _allDataAssetLookup->InitializeLookup();
  } else {
    engine::Log::Error(Utility::RuntimeExt::ComponentName(*this) + " No data asset list; every lookup will miss", this);
  }
  // Done last, so the list is ready once the directory can be found. It also happens without a
  // list: callers then get ordinary misses rather than a missing instance.
  DataAssetLookupExt::SetInstance(this);
}

bool DataAssetLookup::TryGetObject(std::string_view id, IdentifiedDataAsset*& item, bool ignoreNullEntries) const {
  // Cleared first, so a caller's old pointer can't pass for a hit when there is no list.
  item = nullptr;
  // The list's own miss report is the directory's: one report per miss.
  if (_allDataAssetLookup) _allDataAssetLookup->TryGetItem(id, item, true);
#if SPA_LOOKUP_DIAGNOSTICS
  CheckNullEntries(item == nullptr && !ignoreNullEntries, id);
#else
  (void)ignoreNullEntries;
#endif
  return item != nullptr;
}

bool DataAssetLookup::TryGetObject(std::int32_t resourceId, IdentifiedDataAsset*& item,
                                   bool ignoreNullEntries) const {
  item = nullptr;
  // The `true` silences the list's own report, as in the id overload.
  if (_allDataAssetLookup) _allDataAssetLookup->TryGetItem(resourceId, item, true);
#if SPA_LOOKUP_DIAGNOSTICS
  CheckNullEntries(item == nullptr && !ignoreNullEntries, resourceId);
#else
  (void)ignoreNullEntries;
#endif
  return item != nullptr;
}

IdentifiedDataAsset* DataAssetLookup::GetItem(std::string_view id, bool ignoreNullEntries) const {
  IdentifiedDataAsset* item = nullptr;
  // The bool can be ignored, because `item` is nullptr on a miss.
  TryGetObject(id, item, ignoreNullEntries);
  return item;
}

IdentifiedDataAsset* DataAssetLookup::GetItem(std::int32_t resourceId, bool ignoreNullEntries) const {
  IdentifiedDataAsset* item = nullptr;
  TryGetObject(resourceId, item, ignoreNullEntries);
  return item;
}

void DataAssetLookup::CheckNullEntries(bool check, std::string_view id) const {
  if (check)
    engine::Log::Warning(Utility::RuntimeExt::ComponentName(*this) +
                             " Unable to retrieve item from lookup, no such id - " + std::string(id),
                         this);
}

// The number logged is the resource id that was asked for.
void DataAssetLookup::CheckNullEntries(bool check, std::int32_t idHash) const {
  if (check)
    engine::Log::Warning(Utility::RuntimeExt::ComponentName(*this) +
                             " Unable to retrieve item from lookup, no such id hash - " + std::to_string(idHash),
                         this);
}

}  // namespace Persistence::Data
