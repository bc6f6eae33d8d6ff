#include "profile/SaveFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "profile/AtomicFile.h"

namespace Profile {

std::string SaveFile::Load(const std::string& path, const BinaryRecordSerializer& serializer, PlayerData& out) {
  std::error_code ec;
  // A directory opens for reading and then reads as empty: name it plainly.
  if (std::filesystem::is_directory(path, ec)) return path + " is a directory";
  std::ifstream in(path, std::ios::binary);
  if (!in) return "cannot open " + path + ": " + std::strerror(errno);
  std::vector<std::uint8_t> bytes;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (in.bad()) return "cannot read " + path + ": " + std::strerror(errno);
  return serializer.Deserialize(bytes, out);
}

std::string SaveFile::Store(const std::string& path, const BinaryRecordSerializer& serializer,
                            const PlayerData& data) {
  return AtomicFile::Replace(path, serializer.Serialize(data));
}

}  // namespace Profile
