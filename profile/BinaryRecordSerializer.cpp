/*
 * Joins two independent steps in each direction: PlayerDataRecord maps the player fields to a tree
 * of named members, and NrbfWriter or NrbfReader turns that tree into bytes or back.
 */
#include "profile/BinaryRecordSerializer.h"

#include "profile/NrbfReader.h"
#include "profile/NrbfWriter.h"
#include "profile/PlayerDataRecord.h"

namespace Profile {

std::vector<std::uint8_t> BinaryRecordSerializer::Serialize(const PlayerData& data) const {
  return NrbfWriter::Write(PlayerDataRecord::ToRecord(data), LibraryName);
}

void BinaryRecordSerializer::Serialize(const PlayerData& data, NrbfRecord& record,
                                       std::vector<std::uint8_t>& bytes) const {
  // Refills the record in place while its shape still matches; an empty one, as on a first save,
  // is rebuilt whole.
  PlayerDataRecord::ToRecord(data, record);
  NrbfWriter::Write(record, LibraryName, bytes);
}

std::string BinaryRecordSerializer::Deserialize(std::span<const std::uint8_t> bytes, PlayerData& out,
                                                std::vector<std::string>& lostFields) const {
  NrbfReader::Result read = NrbfReader::Read(bytes);
  if (!read.Ok()) return read.error;
  // A wrong root class fails only here, after `out` was reset.
  return PlayerDataRecord::FromRecord(*read.root, out, lostFields);
}

std::string BinaryRecordSerializer::Deserialize(std::span<const std::uint8_t> bytes, PlayerData& out) const {
  std::vector<std::string> lostFields;
  return Deserialize(bytes, out, lostFields);
}

}  // namespace Profile
