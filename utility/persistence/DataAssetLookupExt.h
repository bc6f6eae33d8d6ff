#pragma once
// The door to the current data-asset directory: the DataAssetLookup that was
// created last in the current world, for as long as it exists (a destroyed
// directory is never used; lookups then miss, after an error).
//
//   auto* palette = Persistence::Data::DataAssetLookupExt::GetDataAsset<PaletteAsset>("palette.warm");

#include <cstdint>
#include <string_view>

#include "utility/persistence/DataAssetLookup.h"

namespace Persistence::Data {

class DataAssetLookupExt {
 public:
  DataAssetLookupExt() = delete;

  // The current directory, or nullptr; never searches.
  static DataAssetLookup* Instance();
  static void SetInstance(DataAssetLookup* lookup);

  // The item as a T, or nullptr (a miss, or an item of another type).
  template <class T, class Key>
  static T* GetDataAsset(Key key, bool ignoreNullEntries = false) {
    DataAssetLookup* directory = CheckInstance();
    return directory != nullptr ? dynamic_cast<T*>(directory->GetItem(key, ignoreNullEntries)) : nullptr;
  }
  // Found and a T? `item` is nullptr otherwise.
  template <class T, class Key>
  static bool TryGetDataAsset(Key key, T*& item, bool ignoreNullEntries = false) {
    item = nullptr;
    DataAssetLookup* directory = CheckInstance();
    IdentifiedDataAsset* found = nullptr;
    if (directory == nullptr || !directory->TryGetObject(key, found, ignoreNullEntries)) return false;
    item = dynamic_cast<T*>(found);
    return item != nullptr;
  }

  // The current directory; nullptr after the error "DataAssetLookup::
  // Instance not found. Make sure it exists in the scene".
  static DataAssetLookup* CheckInstance();
};

}  // namespace Persistence::Data
