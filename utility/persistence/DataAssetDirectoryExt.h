#pragma once
// The door to the current data-asset directory: the DataAssetDirectory that was
// created last in the current world, for as long as it exists (a destroyed
// directory is never used; lookups then miss, after an error).
//
//   auto* palette = Persistence::Data::DataAssetDirectoryExt::GetDataAsset<PaletteAsset>("palette.warm");

#include <cstdint>
#include <string_view>

#include "utility/persistence/DataAssetDirectory.h"

namespace Persistence::Data {

class DataAssetDirectoryExt {
 public:
  DataAssetDirectoryExt() = delete;

  // The current directory, or nullptr; never searches.
  static DataAssetDirectory* Instance();
  static void SetInstance(DataAssetDirectory* lookup);

  // The item as a T, or nullptr (a miss, or an item of another type).
  template <class T, class Key>
  static T* GetDataAsset(Key key, bool ignoreNullEntries = false) {
    DataAssetDirectory* directory = CheckInstance();
    return directory != nullptr ? dynamic_cast<T*>(directory->GetItem(key, ignoreNullEntries)) : nullptr;
  }
  // Found and a T? `item` is nullptr otherwise.
  template <class T, class Key>
  static bool TryGetDataAsset(Key key, T*& item, bool ignoreNullEntries = false) {
    item = nullptr;
    DataAssetDirectory* directory = CheckInstance();
    IdentifiedDataAsset* found = nullptr;
    if (directory == nullptr || !directory->TryGetObject(key, found, ignoreNullEntries)) return false;
    item = dynamic_cast<T*>(found);
    return item != nullptr;
  }

  // The current directory; nullptr after the error "DataAssetDirectory::
  // Instance not found. Make sure it exists in the scene".
  static DataAssetDirectory* CheckInstance();
};

}  // namespace Persistence::Data
