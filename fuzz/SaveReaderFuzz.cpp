// Any bytes as a save file. Reading must never crash, hang or read past the
// input; whatever it accepts must come out the same when written and read
// again, so a save the game loads is one it can also keep.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "profile/BinaryRecordSerializer.h"
#include "profile/NrbfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  Profile::NrbfReader::Read(bytes);

  const Profile::BinaryRecordSerializer serializer;
  Profile::PlayerData record;
  std::vector<std::string> lostFields;
  if (!serializer.Deserialize(bytes, record, lostFields).empty()) return 0;

  const std::vector<std::uint8_t> written = serializer.Serialize(record);
  if (written.size() != 545) std::abort();
  Profile::PlayerData again;
  std::vector<std::string> lostAgain;
  if (!serializer.Deserialize(written, again, lostAgain).empty() || !lostAgain.empty()) std::abort();
  if (!(again == record)) std::abort();
  return 0;
}
