// spa-save: inspects and writes the player's save file (Data/PlayerData.dat).

#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "profile/BinaryRecordSerializer.h"
#include "profile/PlayerData.h"
#include "profile/SaveFile.h"
#include "tools/spa-save/SaveFields.h"

namespace {

// PrintUsage spells these numbers out for callers, so a change here needs one there.
constexpr int ExitOk = 0;
constexpr int ExitLoadOrWrite = 1;
constexpr int ExitUsage = 2;

void PrintUsage(std::ostream& out) {
  out << "usage: spa-save dump FILE\n"
         "       spa-save write FILE [Name=value ...]\n"
         "       spa-save --help\n"
         "\n"
         "dump   prints every field of the save file as Name=value, in record order;\n"
         "       the rate-us fields as RateUsData.<Field>; bools as 0 or 1.\n"
         "write  writes a new record to FILE: new-record values, then the given fields.\n"
         "\n"
         "exit status: 0 done, 1 the file cannot be loaded or written, 2 bad usage or value\n";
}

int Dump(const std::string& path) {
  Profile::BinaryRecordSerializer serializer;
  Profile::PlayerData data;
  std::vector<std::string> lostFields;
  // An empty string means success. Lost fields are reported apart from the error: they lead to
  // warnings, and the exit status stays 0.
  const std::string error = Profile::SaveFile::Load(path, serializer, data, &lostFields);
  if (!error.empty()) {
    std::cerr << "spa-save: cannot load " << path << ": " << error << "\n";
    return ExitLoadOrWrite;
  }
  // The game reads such a file too, with these fields at their new values.
  for (const std::string& lost : lostFields) std::cerr << "spa-save: warning: " << path << ": " << lost << "\n";
  // Values go to stdout and warnings to stderr, so redirected output holds nothing but Name=value
  // lines, each in the form that `write` takes as an argument.
  SpaSave::DumpFields(data, [](const std::string& name, const std::string& value) {
    std::cout << name << '=' << value << '\n';
  });
  return ExitOk;
}

// Applies every assignment to a record in memory and stores it only at the end, so one bad
// argument leaves FILE as it was. What FILE held before is not read: fields not named get their
// new-record values. When a name is given twice, the later value wins.
int Write(const std::string& path, int count, char** assignments) {
  Profile::PlayerData data;
  for (int i = 0; i < count; ++i) {
    const std::string_view arg = assignments[i];
    // Splits at the first '=', so "A=1=2" gives the value "1=2", which SetField then refuses. "=5"
    // has an empty name and "A=" an empty value; both are left to SetField as well.
    const auto eq = arg.find('=');
    if (eq == std::string_view::npos) {
      std::cerr << "spa-save: '" << arg << "' is not Name=value\n";
      return ExitUsage;
    }
    const std::string error = SpaSave::SetField(data, arg.substr(0, eq), arg.substr(eq + 1));
    if (!error.empty()) {
      std::cerr << "spa-save: " << error << "\n";
      return ExitUsage;
    }
  }
  Profile::BinaryRecordSerializer serializer;
  const std::string error = Profile::SaveFile::Store(path, serializer, data);
  if (!error.empty()) {
    std::cerr << "spa-save: cannot write " << path << ": " << error << "\n";
    return ExitLoadOrWrite;
  }
  return ExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
    PrintUsage(std::cout);
    return ExitOk;
  }
  if (argc == 3 && std::string_view(argv[1]) == "dump") return Dump(argv[2]);
  // In "spa-save write F A=1 B=2" argc is 5, so two assignments start at argv + 3. With none
  // given, a record of new values is written.
  if (argc >= 3 && std::string_view(argv[1]) == "write") return Write(argv[2], argc - 3, argv + 3);
  if (argc >= 2) std::cerr << "spa-save: unknown command or wrong arguments: " << argv[1] << "\n";
  PrintUsage(std::cerr);
  return ExitUsage;
}
