/*
 * Stores one directory handle per world: SetInstance writes it, Instance reads it, and
 * CheckInstance reads it through Instance and logs when there is none.
 */
#include "utility/persistence/DataAssetDirectoryExt.h"

#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace Persistence::Data {
namespace {

// A weak handle: the directory is used only while its component exists.
struct CurrentDirectory {
  engine::Handle<DataAssetDirectory> lookup;
};

}  // namespace

DataAssetDirectory* DataAssetDirectoryExt::Instance() {
  const CurrentDirectory* current = engine::World::FindInCurrent<CurrentDirectory>();
  // Null either before any SetInstance in this world or once the directory is destroyed.
  return current != nullptr ? current->lookup.Get() : nullptr;
}

void DataAssetDirectoryExt::SetInstance(DataAssetDirectory* lookup) {
  // Overwrites the earlier handle, so the last call wins.
  engine::World::Current().Get<CurrentDirectory>().lookup = lookup;
}

DataAssetDirectory* DataAssetDirectoryExt::CheckInstance() {
  DataAssetDirectory* directory = Instance();
  // Logged on each failing call, even under ignoreNullEntries, which only reaches the directory's
  // own lookup.
  if (directory == nullptr) engine::Log::Error("DataAssetDirectory:: Instance not found. Make sure it exists in the scene");
  return directory;
}

}  // namespace Persistence::Data
