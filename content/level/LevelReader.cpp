/*
 * Turns a level's JSON text into a LevelFile in three steps: parse, decode section by section,
 * then validate the decoded whole. ReadLevelFile loads the bytes and hands them to ReadLevelText,
 * which runs the steps. The section readers share one LevelFieldReader and return nothing; faults
 * go into the caller's problem list, and the result is judged at the end by whether that list
 * grew. Decoding carries on past a bad field, so one run can report many. Order matters in one
 * place: seats and tables must be decoded before the pools, whose default is derived from their
 * counts.
 */
#include "content/level/LevelReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

#include "content/level/JsonReader.h"
#include "content/level/LevelFieldReader.h"
#include "content/level/LevelValidator.h"

using namespace Treatment;

namespace Content {

namespace {

using EPreference = IconsInfo::EPreference;

// Files larger than this are not level files; refusing them keeps a wrong
// path (a video, a disk image) from being read into memory.
constexpr std::streamoff kMaxFileBytes = 4 * 1024 * 1024;

std::string Member(const std::string& obj, const char* key) { return JsonReader::MemberPointer(obj, key); }

// Reads one floor or wall box. Height belongs to walls alone, so it is neither a listed key nor
// read for a floor, which keeps the default of LevelBox.
void ReadBox(LevelFieldReader& f, const std::string& p, bool wall, LevelBox& box) {
  if (wall ? !f.Object(p, {"center", "size", "yaw", "height"}) : !f.Object(p, {"center", "size", "yaw"})) return;
  f.Point2(p, "center", true, box.center);
  // One flat extent is enough to fail: [4, 0] is reported, [4, 0.5] passes. The test runs only on
  // a size that was read, so a failed read gets no second report from here.
  if (f.Point2(p, "size", true, box.size) && !(box.size.x > 0.0f && box.size.y > 0.0f)) {
    f.Report(Member(p, "size"), "both extents must be above 0");
  }
  f.Float(p, "yaw", false, box.yaw);
  if (wall) f.Float(p, "height", false, box.height, 0.01, 100.0);
}

void ReadBoxes(LevelFieldReader& f, const char* key, bool wall, std::vector<LevelBox>& out) {
  if (!f.Has("", key, true)) return;
  const std::string p = Member("", key);
  if (!f.Array(p)) return;
  const std::size_t count = f.At(p)->size();
  // Sized before the elements are read, so a bad box keeps its defaults and out[i] still matches
  // element i of the JSON array.
  out.assign(count, LevelBox{});
  for (std::size_t i = 0; i < count; ++i) ReadBox(f, JsonReader::ElementPointer(p, i), wall, out[i]);
}

void ReadCamera(LevelFieldReader& f, CameraDef& camera) {
  const std::string p = "/camera";
  if (!f.Has("", "camera", false) || !f.Object(p, {"position", "lookAt", "fieldOfView"})) return;
  f.Point3(p, "position", false, camera.position);
  f.Point3(p, "lookAt", false, camera.lookAt);
  // The bounds keep the angle clear of 0 and 180 degrees, where a perspective projection breaks
  // down.
  f.Float(p, "fieldOfView", false, camera.fieldOfView, 1.0, 179.0);
}

void ReadVisitor(LevelFieldReader& f, VisitorDef& visitor) {
  const std::string p = "/visitor";
  if (!f.Has("", "visitor", false) || !f.Object(p, {"walkingSpeed", "minReward", "maxReward", "models"})) return;
  f.Float(p, "walkingSpeed", false, visitor.walkingSpeed, 0.01, 100.0);
  // Each reward is checked only against its own range here. That the minimum does not exceed the
  // maximum is left to LevelValidator, because either may be absent and keep its default.
  f.Int(p, "minReward", false, visitor.minReward, 0, VisitorDef::kMaxReward);
  f.Int(p, "maxReward", false, visitor.maxReward, 0, VisitorDef::kMaxReward);
  f.Names(p, "models", false, false, visitor.models);
}

// A model name is a file name in the model folder: nothing that could leave it.
bool PlainModelName(const std::string& name) {
  // The empty name needs its own test, since all_of is true for an empty range.
  if (name.empty() || name.size() > 64) return false;
  // Spelled-out ASCII ranges do not depend on the locale and take negative char values without
  // trouble. With no dot or slash allowed, "../chair" fails, and so does "chair.glb"; "chair_2"
  // passes.
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

constexpr const char* kNotAModelName = "a model name is letters, digits, \"_\" and \"-\" (a file of content/models)";

// Seat looks and decorations name model files too: a name that could leave
// the model folder is refused here, where the file and place can be named,
// rather than by the model library at run time.
void CheckModelNames(LevelFieldReader& f, const std::string& obj, const char* key,
                     const std::vector<std::string>& names) {
  // The problem's place is built from the vector index, so names must line up with the JSON array.
  // Callers therefore come here only after Names has succeeded.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (!PlainModelName(names[i])) f.Report(JsonReader::ElementPointer(Member(obj, key), i), kNotAModelName);
  }
}

// Fields both place kinds share.
template <typename Def>
void ReadPlaceCommon(LevelFieldReader& f, const std::string& p, Def& def) {
  f.Point2(p, "position", true, def.position);
  f.Float(p, "heading", false, def.heading);
  // The field reader works on 64-bit integers, so the price goes through a wide local. The range
  // passed to Int makes the narrowing cast lossless, and a failed read leaves the default price
  // alone.
  int64_t price = def.price;
  if (f.Int(p, "price", false, price, 0, std::numeric_limits<int32_t>::max())) def.price = static_cast<int32_t>(price);
  f.Bool(p, "free", false, def.free);
  f.Point2(p, "standingPoint", false, def.standingPoint);
  f.Point2(p, "lookDirection", false, def.lookDirection);
}

void ReadSeats(LevelFieldReader& f, std::vector<SeatDef>& seats) {
  if (!f.Has("", "seats", true) || !f.Array("/seats")) return;
  const std::size_t count = f.At("/seats")->size();
  // Every element gets a slot, even one that turns out unreadable: LevelValidator builds paths
  // such as /seats/3 from the vector index, so dropping a bad seat would shift all later reports.
  seats.assign(count, SeatDef{});
  for (std::size_t i = 0; i < count; ++i) {
    SeatDef& seat = seats[i];
    // Set before the element is checked, so even a seat skipped below has a name for messages
    // about other places. Names count from 1 while paths count from 0: /seats/0 is "Seat 1".
    seat.name = "Seat " + std::to_string(i + 1);
    const std::string p = JsonReader::ElementPointer("/seats", i);
    if (!f.Object(p, {"position", "heading", "price", "free", "models", "decorations", "standingPoint",
                      "lookDirection"})) {
      continue;
    }
    ReadPlaceCommon(f, p, seat);
    if (f.Names(p, "models", false, false, seat.models)) CheckModelNames(f, p, "models", seat.models);
    if (f.Names(p, "decorations", false, true, seat.decorations)) {
      CheckModelNames(f, p, "decorations", seat.decorations);
    }
  }
}

void ReadTables(LevelFieldReader& f, std::vector<TableDef>& tables) {
  if (!f.Has("", "tables", true) || !f.Array("/tables")) return;
  const std::size_t count = f.At("/tables")->size();
  tables.assign(count, TableDef{});
  for (std::size_t i = 0; i < count; ++i) {
    TableDef& table = tables[i];
    table.name = "Table " + std::to_string(i + 1);
    const std::string p = JsonReader::ElementPointer("/tables", i);
    if (!f.Object(p, {"position", "heading", "price", "free", "preference", "standingPoint", "lookDirection",
                      "iconPoint", "canopy"})) {
      continue;
    }
    ReadPlaceCommon(f, p, table);
    // The shared preference reader can yield Vip, so tables rule it out here. The comparison runs
    // only after a successful read, which keeps a failed one from being judged by its default.
    if (f.Preference(p, "preference", true, table.preference) && table.preference == EPreference::Vip) {
      f.Report(Member(p, "preference"), "a table cannot be \"Vip\" (VIP is a visitor's kind, not a treatment)");
    }
    f.Point3(p, "iconPoint", false, table.iconPoint);
    f.Bool(p, "canopy", false, table.canopy);
  }
}


void ReadLook(LevelFieldReader& f, RoomLook& look) {
  const std::string p = "/look";
  if (!f.Has("", "look", false) || !f.Object(p, {"floor", "floorPattern", "wall", "cushion"})) return;
  f.String(p, "floor", false, look.floor);
  f.String(p, "wall", false, look.wall);
  f.String(p, "cushion", false, look.cushion);
  std::string pattern;
  // The match is exact, so "Tiles" is refused. After an unknown word the default pattern stays in
  // place and the problem is reported.
  if (f.String(p, "floorPattern", false, pattern)) {
    if (pattern == "plain") look.floorPattern = RoomLook::Pattern::Plain;
    else if (pattern == "tiles") look.floorPattern = RoomLook::Pattern::Tiles;
    else if (pattern == "planks") look.floorPattern = RoomLook::Pattern::Planks;
    else f.Report(Member(p, "floorPattern"), "must be \"plain\", \"tiles\" or \"planks\"");
  }
}

void ReadProps(LevelFieldReader& f, std::vector<PropDef>& props) {
  if (!f.Has("", "props", false) || !f.Array("/props")) return;
  const std::size_t count = f.At("/props")->size();
  props.assign(count, PropDef{});
  for (std::size_t i = 0; i < count; ++i) {
    PropDef& prop = props[i];
    const std::string p = JsonReader::ElementPointer("/props", i);
    if (!f.Object(p, {"model", "position", "heading", "height", "color"})) continue;
    if (f.String(p, "model", true, prop.model) && !PlainModelName(prop.model)) {
      f.Report(Member(p, "model"), kNotAModelName);
    }
    f.Point2(p, "position", true, prop.position);
    f.Float(p, "heading", false, prop.heading);
    f.Float(p, "height", false, prop.height, 0.0, 10.0);
    f.String(p, "color", false, prop.color);
  }
}

// Reads the button looks of one place kind, "seats" or "tables". The caller supplies the anchor
// used where a look gives none: 1.4 up for seats, 1.6 for tables.
void ReadLooks(LevelFieldReader& f, const char* kind, glm::vec3 defaultAnchor, std::vector<ButtonLook>& looks) {
  const std::string button = Member("/unlockButtons", kind);
  if (!f.Has("/unlockButtons", kind, true) || !f.Object(button, {"looks"})) return;
  if (!f.Has(button, "looks", true)) return;
  const std::string p = Member(button, "looks");
  if (!f.Array(p)) return;
  const std::size_t count = f.At(p)->size();
  // Slots start with preference None, so an entry that could not be read looks like a real None
  // look. LevelValidator checks that the list is sound before it searches it.
  looks.assign(count, ButtonLook{EPreference::None, defaultAnchor, false});
  for (std::size_t i = 0; i < count; ++i) {
    const std::string look = JsonReader::ElementPointer(p, i);
    if (!f.Object(look, {"preference", "badgeAnchor", "rotate"})) continue;
    f.Preference(look, "preference", true, looks[i].preference);
    f.Point3(look, "badgeAnchor", false, looks[i].badgeAnchor);
    f.Bool(look, "rotate", false, looks[i].rotate);
  }
}

void ReadPools(LevelFieldReader& f, LevelFile& level) {
  // The default grows with the room: 6 seats and 4 tables give 10 plus kSpareVisitors. Called
  // before the places are decoded, it would count none of them.
  int64_t visitors = static_cast<int64_t>(level.seats.size() + level.tables.size()) + PoolsDef::kSpareVisitors;
  if (f.Has("", "pools", false) && f.Object("/pools", {"visitors"})) {
    f.Int("/pools", "visitors", false, visitors, 0, PoolsDef::kMaxVisitors);
  }
  // The derived default has passed no range check, so a level with very many places is capped
  // here, before the narrowing cast.
  level.pools.visitors = static_cast<int32_t>(std::min<int64_t>(visitors, PoolsDef::kMaxVisitors));
}

void Decode(LevelFieldReader& f, LevelFile& level) {
  if (!f.Object("", {"name", "levelPrice", "completionReward", "stagesPerLevel", "camera", "floor", "walls", "spawn", "exit", "visitor", "seats",
                     "tables", "unlockButtons", "pools", "look", "props"})) {
    return;
  }
  f.String("", "name", true, level.name);
  f.Int("", "levelPrice", false, level.levelPrice, 0, std::numeric_limits<int64_t>::max());
  int64_t reward = level.completionReward;
  if (f.Int("", "completionReward", false, reward, 0, std::numeric_limits<int32_t>::max()))
    level.completionReward = static_cast<int32_t>(reward);
  int64_t stages = level.stagesPerLevel;
  if (f.Int("", "stagesPerLevel", false, stages, 1, LevelFile::kMaxStagesPerLevel))
    level.stagesPerLevel = static_cast<int32_t>(stages);
  ReadCamera(f, level.camera);
  ReadBoxes(f, "floor", false, level.floors);
  ReadBoxes(f, "walls", true, level.walls);
  f.Point2("", "spawn", true, level.spawn);
  f.Point2("", "exit", true, level.exit);
  ReadVisitor(f, level.visitor);
  ReadSeats(f, level.seats);
  ReadTables(f, level.tables);
  if (f.Has("", "unlockButtons", true) && f.Object("/unlockButtons", {"seats", "tables"})) {
    ReadLooks(f, "seats", {0.0f, 1.4f, 0.0f}, level.seatButtonLooks);
    ReadLooks(f, "tables", {0.0f, 1.6f, 0.0f}, level.tableButtonLooks);
  }
  ReadPools(f, level);
  ReadLook(f, level.look);
  ReadProps(f, level.props);
}

}  // namespace

bool ReadLevelText(const std::string& path, const std::string& text, LevelFile& out,
                   std::vector<LevelProblem>& problems, std::vector<LevelProblem>* warnings) {
  // Clears what an earlier read left in out, so fields missing from this text hold defaults rather
  // than old values.
  out = LevelFile{};
  out.path = path;
  // The caller's list may already hold entries from other files. With 2 on entry, only those from
  // index 2 on are sorted, and success means the size is still 2.
  const std::size_t firstProblem = problems.size();

  JsonDocument doc;
  JsonError error;
  if (!JsonReader::Parse(text, doc, error)) {
    problems.push_back({path, error.position.line, error.position.column, JsonReader::ReadablePath(error.pointer),
                        "bad JSON: " + error.message});
    return false;
  }
  const std::size_t firstWarning = warnings != nullptr ? warnings->size() : 0;
  LevelFieldReader fields(doc, path, problems, warnings);
  Decode(fields, out);
  // Without an object at the top nothing was decoded, and validating a default level would only
  // add follow-on problems.
  if (doc.value.is_object()) LevelValidator::Check(out, fields);

  // In the order of the text, so that an author can walk down the file.
  const auto inTextOrder = [](std::vector<LevelProblem>& list, std::size_t first) {
    // Stable, so problems at the same line and column keep the order in which they were found.
    std::stable_sort(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(),
                     [](const LevelProblem& a, const LevelProblem& b) {
                       return a.line != b.line ? a.line < b.line : a.column < b.column;
                     });
  };
  inTextOrder(problems, firstProblem);
  if (warnings != nullptr) inTextOrder(*warnings, firstWarning);
  return problems.size() == firstProblem;
}

bool ReadLevelFile(const std::string& path, LevelFile& out, std::vector<LevelProblem>& problems,
                   std::vector<LevelProblem>* warnings) {
  out = LevelFile{};
  out.path = path;
  std::error_code ec;
  // The error_code overload does not throw; a missing path simply yields false and is reported by
  // the open below. Directories are caught first because some platforms let a stream open one and
  // fail only on reading.
  if (std::filesystem::is_directory(path, ec)) {
    problems.push_back({path, 0, 0, "", "is a directory, not a level file"});
    return false;
  }
  // Binary mode keeps the byte count equal to the measured size. With line-ending translation the
  // read could come up short and be taken for a failure.
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    problems.push_back({path, 0, 0, "", std::string("cannot open the file: ") + std::strerror(errno)});
    return false;
  }
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  // tellg gives -1 on failure, for instance on a stream that cannot seek. This must be caught
  // before the size is cast to unsigned for the allocation.
  if (size < 0) {
    problems.push_back({path, 0, 0, "", "cannot read the file"});
    return false;
  }
  if (size > kMaxFileBytes) {
    problems.push_back({path, 0, 0, "", "the file is " + std::to_string(size) + " bytes; a level file is at most " +
                                            std::to_string(kMaxFileBytes)});
    return false;
  }
  file.seekg(0, std::ios::beg);
  std::string text(static_cast<std::size_t>(size), '\0');
  // A read shorter than size sets the fail state, so a file that shrank after measuring is
  // reported, not parsed with trailing zero bytes. An empty file passes and goes to the parser as
  // empty text.
  if (!file.read(text.data(), size)) {
    problems.push_back({path, 0, 0, "", "cannot read the file"});
    return false;
  }
  return ReadLevelText(path, text, out, problems, warnings);
}

}  // namespace Content
