#pragma once
// The save file's serialiser: the player record as a binary record stream
// (545 bytes for today's record) and back.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "profile/NrbfRecord.h"
#include "profile/PlayerData.h"
#include "profile/SurrogateSelector.h"

namespace Profile {

class BinaryRecordSerializer {
 public:
  // The library every class of the save file is declared in.
  static constexpr std::string_view LibraryName =
      "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

  // Attaches the surrogates used for runtime types; not owned, may be null.
  void SetSurrogateSelector(const SurrogateSelector* selector) { selector_ = selector; }
  const SurrogateSelector* GetSurrogateSelector() const { return selector_; }

  // The whole stream for `data`.
  std::vector<std::uint8_t> Serialize(const PlayerData& data) const;
  // The same stream into `bytes`, through `record`, both kept by the caller
  // from one save to the next: once they have grown nothing is allocated.
  void Serialize(const PlayerData& data, NrbfRecord& record, std::vector<std::uint8_t>& bytes) const;

  // Reads a whole stream whose root must be a player record into `out`.
  // Returns an empty string on success, otherwise what is wrong; `out` is
  // then of no use and the caller takes a new record. A known member that
  // holds the wrong type (or a Boolean byte other than 0 or 1) costs only its
  // field: it keeps its new-record value and the reason is appended to
  // `lostFields`.
  std::string Deserialize(std::span<const std::uint8_t> bytes, PlayerData& out,
                          std::vector<std::string>& lostFields) const;
  // As above, for callers that do not ask which fields were lost.
  std::string Deserialize(std::span<const std::uint8_t> bytes, PlayerData& out) const;

 private:
  const SurrogateSelector* selector_ = nullptr;
};

}  // namespace Profile
