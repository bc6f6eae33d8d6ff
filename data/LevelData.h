#pragma once
// Forward home of the authored level asset; its fields are added with the
// level spawner. Hub payloads refer to it by pointer only.

namespace Data::Levels {

struct LevelData;

}  // namespace Data::Levels
