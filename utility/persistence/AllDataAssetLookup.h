#pragma once
// The authored list of every identified data asset: the directory's content.

#include "utility/lookups/DataAssetLookup.h"
#include "utility/persistence/IdentifiedDataAsset.h"

namespace Persistence::Data {

class AllDataAssetLookup : public Utility::Lookups::DataAssetLookup<IdentifiedDataAsset> {};

}  // namespace Persistence::Data
