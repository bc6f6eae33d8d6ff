#pragma once
// The scene's data-asset directory: finds an identified data asset by id or
// by resource id (its index in the authored list). When created it
// initialises its list and becomes DataAssetLookupExt's instance.
// A namesake of the generic Utility::Lookups::DataAssetLookup<T> (an authored
// list turned into maps), which this directory holds one of.
//
// Promises:
// - A miss returns none (false); builds with SPA_LOOKUP_DIAGNOSTICS report it
//   unless `ignoreNullEntries`.
// - Without an authored list every lookup misses (an error is logged when
//   the component is created).

#include <cstdint>
#include <memory>
#include <string_view>

#include "utility/Singleton.h"
#include "utility/persistence/AllDataAssetLookup.h"

namespace Persistence::Data {

class DataAssetLookup : public Utility::Singleton<DataAssetLookup> {
  ENGINE_COMPONENT(DataAssetLookup)
 public:
  std::shared_ptr<AllDataAssetLookup> _allDataAssetLookup;  // authored

  DataAssetLookup() = default;

  IdentifiedDataAsset* GetItem(std::string_view id, bool ignoreNullEntries = false) const;
  IdentifiedDataAsset* GetItem(std::int32_t resourceId, bool ignoreNullEntries = false) const;
  bool TryGetObject(std::string_view id, IdentifiedDataAsset*& item, bool ignoreNullEntries = false) const;
  bool TryGetObject(std::int32_t resourceId, IdentifiedDataAsset*& item, bool ignoreNullEntries = false) const;

  void CheckNullEntries(bool check, std::string_view id) const;
  void CheckNullEntries(bool check, std::int32_t idHash) const;

 protected:
  void OnCreate() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Utility::Singleton<DataAssetLookup>::VisitFields(v);
    v("_allDataAssetLookup", _allDataAssetLookup);
  }
};

}  // namespace Persistence::Data
