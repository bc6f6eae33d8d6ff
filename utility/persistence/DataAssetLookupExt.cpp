/*
 * Keeps the current directory as a record in the current world, so each world has its own.
 * SetInstance writes the handle, Instance reads it quietly, and CheckInstance adds the error log.
 */
#include "utility/persistence/DataAssetLookupExt.h"

#include "engine/core/Handle.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace Persistence::Data {
namespace {

// A weak handle: the directory is used only while its component exists.
struct CurrentDirectory {
  engine::Handle<DataAssetLookup> lookup;
};

}  // namespace

DataAssetLookup* DataAssetLookupExt::Instance() {
  const CurrentDirectory* current = engine::World::FindInCurrent<CurrentDirectory>();
  // Gives nullptr both when no directory was ever set in this world and when the one set has been
  // destroyed.
  return current != nullptr ? current->lookup.Get() : nullptr;
}

void DataAssetLookupExt::SetInstance(DataAssetLookup* lookup) {
  engine::World::Current().Get<CurrentDirectory>().lookup = lookup;
}

DataAssetLookup* DataAssetLookupExt::CheckInstance() {
  DataAssetLookup* directory = Instance();
  if (directory == nullptr) engine::Log::Error("DataAssetLookup:: Instance not found. Make sure it exists in the scene");
  return directory;
}

}  // namespace Persistence::Data
