/*
 * Reads typed fields out of a parsed JSON document and words each mistake for the author, with its
 * place in the file. Callers name a value by its JSON pointer; At finds it, the typed methods
 * check it and write `out` only when it is good. Report both adds a problem and marks the pointer
 * as broken, and Sound later answers from those marks whether a value can be used. The document
 * must stay alive and unchanged meanwhile, as pointers into it are handed out.
 */
#include "content/level/LevelFieldReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

using namespace Treatment;

namespace Content {

namespace {

using nlohmann::json;
using EPreference = IconsInfo::EPreference;

// The names Preference accepts and lists in its message, in this order. A new preference needs an
// entry here as well as a case in PreferenceName.
constexpr EPreference kPreferences[] = {EPreference::None,          EPreference::Aromaterapy,
                                        EPreference::Feet_Massage,  EPreference::Head_Massage,
                                        EPreference::Honey_Massage, EPreference::Vip};

// Numbers and booleans are quoted by value, while strings, lists and objects are told by kind
// only, which keeps a message short whatever the file holds.
std::string Describe(const json& value) {
  switch (value.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_float: return "the number " + value.dump();
    default: return "the number " + value.dump();
  }
}

// Edit distance, for "did you mean" on misspelt field names.
std::size_t Distance(const std::string& a, const std::string& b) {
  // A single row of the usual table: after pass i, row[j] is the distance from the first i letters
  // of `a` to the first j of `b`. "volum" to "volume" gives 1; case is ignored, so "fadeout" to
  // "fadeOut" gives 0.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous pass's row[j - 1], which the inner loop has overwritten by the time it is
    // needed.
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      // The cheapest of dropping a letter of `a`, adding one of `b`, or matching the two at a cost
      // of 0 or 1.
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

std::string FormatNumber(double v) {
  // JSON's own form is short: 0.5 gives "0.5", where std::to_string would give "0.500000".
  json number = v;
  return number.dump();
}

}  // namespace

LevelFieldReader::LevelFieldReader(const JsonDocument& doc, std::string file, std::vector<LevelProblem>& problems,
                                   std::vector<LevelProblem>* warnings)
    : doc_(doc), file_(std::move(file)), problems_(problems), warnings_(warnings) {}

// Follows the pointer one step at a time; "" is the root itself. For "/events/coin" the first step
// takes "events" and leaves `at` at 7, on the second slash, and the next takes "coin". Any step
// that leads nowhere gives nullptr, with no report.
const json* LevelFieldReader::At(const std::string& pointer) const {
  const json* node = &doc_.value;
  std::size_t at = 0;
  while (at < pointer.size()) {
    std::size_t end = pointer.find('/', at + 1);
    if (end == std::string::npos) end = pointer.size();
    std::string key;
    for (std::size_t i = at + 1; i < end; ++i) {
      if (pointer[i] == '~' && i + 1 < end) {
        // Undoes the pointer escapes: "~1" is a slash and "~0" a tilde. Splitting at '/' comes
        // first, so an escaped slash never cuts a key in two.
        key += pointer[i + 1] == '1' ? '/' : '~';
        ++i;
      } else {
        key += pointer[i];
      }
    }
    if (node->is_object()) {
      const auto it = node->find(key);
      if (it == node->end()) return nullptr;
      node = &*it;
    } else if (node->is_array()) {
      // At most nine digits, so stoul cannot overflow or throw; anything else is simply not found.
      if (key.empty() || key.size() > 9 || key.find_first_not_of("0123456789") != std::string::npos) return nullptr;
      const std::size_t index = std::stoul(key);
      if (index >= node->size()) return nullptr;
      node = &(*node)[index];
    } else {
      return nullptr;
    }
    at = end;
  }
  return node;
}

// Takes the place of the nearest enclosing value that has one, but keeps the full path in the
// text. A missing "/seats/0/position" is placed where "/seats/0" begins and still reads
// "seats[0].position".
LevelProblem LevelFieldReader::At(const std::string& pointer, const std::string& message) const {
  std::string located = pointer;
  TextPosition where = doc_.PositionOf(located);
  while (where.line == 0 && !located.empty()) {
    // Each turn cuts the last step off, down to "" for the root, where the loop stops.
    located.erase(located.rfind('/'));
    where = doc_.PositionOf(located);
  }
  return {file_, where.line, where.column, JsonReader::ReadablePath(pointer), message};
}

void LevelFieldReader::Report(const std::string& pointer, const std::string& message) {
  problems_.push_back(At(pointer, message));
  // The mark Sound looks for. It is set on the exact pointer, so the enclosing value is found
  // broken only when Sound also looks inside.
  broken_.insert(pointer);
}

// Leaves no mark in broken_, so a warning never makes a value unusable. Without a list to go to,
// it is dropped.
void LevelFieldReader::Warn(const std::string& pointer, const std::string& message) {
  if (warnings_ == nullptr) return;
  LevelProblem warning = At(pointer, message);
  warning.warning = true;
  warnings_->push_back(std::move(warning));
}

// False when a problem was reported at `pointer` or at a value around it and, with `inside`, also
// at one nested in it.
bool LevelFieldReader::Sound(const std::string& pointer, bool inside) const {
  // Enclosing values: every prefix that ends before a '/'.
  for (std::size_t cut = pointer.size(); cut != std::string::npos; cut = pointer.rfind('/', cut - 1)) {
    // For "/events/coin" this tries "/events/coin", "/events" and then "".
    if (broken_.count(pointer.substr(0, cut))) return false;
    // Without this stop, cut - 1 would wrap to the largest size, rfind would start from the end
    // again and the loop would not finish.
    if (cut == 0) break;
  }
  if (!inside) return true;
  // The slash keeps a broken "/events/coins" from counting as something inside "/events/coin".
  const std::string prefix = pointer + "/";
  // broken_ is sorted, so pointers that begin with the prefix stand together, and the first entry
  // not below it tells whether there are any.
  const auto it = broken_.lower_bound(prefix);
  return it == broken_.end() || it->compare(0, prefix.size(), prefix) != 0;
}

// True means "is an object", not "has no mistakes": unknown fields are reported and still give
// true, so the caller can read the known ones.
bool LevelFieldReader::Object(const std::string& pointer, std::initializer_list<const char*> known) {
  const json* value = At(pointer);
  if (!value) return false;
  if (!value->is_object()) {
    Report(pointer, "expected an object { ... }, got " + Describe(*value));
    return false;
  }
  for (const auto& item : value->items()) {
    // A plain reference, not a structured binding: lambdas may capture it in C++20 as clang reads it.
    const std::string& key = item.key();
    if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) != known.end()) continue;
    std::string message = "unknown field";
    // Starting at 3 allows suggestions at a distance of 2 or less; at equal distance the earlier
    // name in `known` stays.
    std::size_t best = 3;
    for (const char* k : known) {
      const std::size_t d = Distance(key, k);
      if (d < best) {
        best = d;
        message = std::string("unknown field (did you mean \"") + k + "\"?)";
      }
    }
    Report(JsonReader::MemberPointer(pointer, key), message);
  }
  return true;
}

bool LevelFieldReader::Array(const std::string& pointer) {
  const json* value = At(pointer);
  if (!value) return false;
  if (!value->is_array()) {
    Report(pointer, "expected a list [ ... ], got " + Describe(*value));
    return false;
  }
  return true;
}

// When the enclosing value is itself missing or no object, this stays silent even for a required
// field, so one wrong object does not bring a report for each of its fields.
bool LevelFieldReader::Has(const std::string& objectPointer, const char* key, bool required) {
  const json* object = At(objectPointer);
  if (object && object->is_object() && object->contains(key)) return true;
  if (required && object && object->is_object()) {
    // The missing member has no place of its own; Report falls back to the object's.
    Report(JsonReader::MemberPointer(objectPointer, key), "missing required field");
  }
  return false;
}

// The pattern of the typed readers below: false stands both for a field left out and for a bad
// one, and `out` is then untouched, so a default set beforehand survives. Callers who must tell
// the two apart ask Sound.
bool LevelFieldReader::String(const std::string& obj, const char* key, bool required, std::string& out) {
  if (!Has(obj, key, required)) return false;
  const std::string pointer = JsonReader::MemberPointer(obj, key);
  // Not null, since Has has just found the member and At undoes the escapes MemberPointer made.
  const json& value = *At(pointer);
  if (!value.is_string()) {
    Report(pointer, "expected a string, got " + Describe(value));
    return false;
  }
  if (value.get_ref<const std::string&>().empty()) {
    Report(pointer, "must not be empty");
    return false;
  }
  out = value.get<std::string>();
  return true;
}

bool LevelFieldReader::Bool(const std::string& obj, const char* key, bool required, bool& out) {
  if (!Has(obj, key, required)) return false;
  const std::string pointer = JsonReader::MemberPointer(obj, key);
  const json& value = *At(pointer);
  // Strict: 0, 1 and "true" in quotes are all refused.
  if (!value.is_boolean()) {
    Report(pointer, "expected true or false, got " + Describe(value));
    return false;
  }
  out = value.get<bool>();
  return true;
}

bool LevelFieldReader::Float(const std::string& obj, const char* key, bool required, float& out, double min,
                             double max) {
  if (!Has(obj, key, required)) return false;
  const std::string pointer = JsonReader::MemberPointer(obj, key);
  const json& value = *At(pointer);
  if (!value.is_number()) {
    Report(pointer, "expected a number, got " + Describe(value));
    return false;
  }
  const double v = value.get<double>();
  // Both ends are allowed. The test is made on the double, before the narrowing to float could
  // round a value onto the bound; being negated, it would refuse a NaN too.
  if (!(v >= min && v <= max)) {
    Report(pointer, FormatNumber(v) + " is outside " + FormatNumber(min) + " .. " + FormatNumber(max));
    return false;
  }
  out = static_cast<float>(v);
  return true;
}

bool LevelFieldReader::Int(const std::string& obj, const char* key, bool required, int64_t& out, int64_t min,
                           int64_t max) {
  if (!Has(obj, key, required)) return false;
  const std::string pointer = JsonReader::MemberPointer(obj, key);
  const json& value = *At(pointer);
  if (!value.is_number()) {
    Report(pointer, "expected a whole number, got " + Describe(value));
    return false;
  }
  if (value.is_number_float()) {
    const double v = value.get<double>();
    if (v != std::floor(v)) {
      Report(pointer, "expected a whole number, got " + FormatNumber(v));
    } else {
      Report(pointer, FormatNumber(v) + " is too large");
    }
    return false;
  }
  // The reader keeps every integer that fits 64 bits signed; larger ones are floats.
  const int64_t v = value.get<int64_t>();
  // Both ends are allowed here as well. With 0 to 256, -1 gives "must be 0 or more (got -1)" and
  // 257 gives "257 is above 256".
  if (v < min) {
    Report(pointer, min == 0 ? "must be 0 or more (got " + std::to_string(v) + ")"
                             : std::to_string(v) + " is below " + std::to_string(min));
    return false;
  }
  if (v > max) {
    Report(pointer, std::to_string(v) + " is above " + std::to_string(max));
    return false;
  }
  out = v;
  return true;
}

bool LevelFieldReader::Point2(const std::string& obj, const char* key, bool required, glm::vec2& out) {
  if (!Has(obj, key, required)) return false;
  const std::string pointer = JsonReader::MemberPointer(obj, key);
  const json& value = *At(pointer);
  if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
    Report(pointer, "expected a point [x, z] of two numbers, got " + Describe(value));
    return false;
  }
  // The second number is the author's z, though it sits in v.y. Doubles are kept until the limit
  // has been checked.
  const glm::dvec2 v{value[0].get<double>(), value[1].get<double>()};
  if (std::abs(v.x) > kMaxCoordinate || std::abs(v.y) > kMaxCoordinate) {
    Report(pointer, "coordinates beyond " + FormatNumber(kMaxCoordinate) + " m");
    return false;
  }
  out = glm::vec2(v);
  return true;
}

bool LevelFieldReader::Point3(const std::string& obj, const char* key, bool required, glm::vec3& out) {
  if (!Has(obj, key, required)) return false;
  const std::string pointer = JsonReader::MemberPointer(obj, key);
  const json& value = *At(pointer);
  if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
      !value[2].is_number()) {
    Report(pointer, "expected a point [x, y, z] of three numbers, got " + Describe(value));
    return false;
  }
  const glm::dvec3 v{value[0].get<double>(), value[1].get<double>(), value[2].get<double>()};
  // One coordinate too far refuses the whole point; exactly kMaxCoordinate, with either sign,
  // still passes.
  if (std::abs(v.x) > kMaxCoordinate || std::abs(v.y) > kMaxCoordinate || std::abs(v.z) > kMaxCoordinate) {
    Report(pointer, "coordinates beyond " + FormatNumber(kMaxCoordinate) + " m");
    return false;
  }
  out = glm::vec3(v);
  return true;
}

bool LevelFieldReader::Names(const std::string& obj, const char* key, bool required, bool allowEmpty,
                             std::vector<std::string>& out) {
  if (!Has(obj, key, required)) return false;
  const std::string pointer = JsonReader::MemberPointer(obj, key);
  if (!Array(pointer)) return false;
  const json& value = *At(pointer);
  if (value.empty() && !allowEmpty) {
    Report(pointer, "needs at least one name");
    return false;
  }
  // Collected aside so that `out` changes only when every element is good. ["a", 3, ""] brings two
  // reports, at elements 1 and 2, and leaves `out` as it was.
  std::vector<std::string> names;
  bool sound = true;
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::string element = JsonReader::ElementPointer(pointer, i);
    if (!value[i].is_string() || value[i].get_ref<const std::string&>().empty()) {
      Report(element, "expected a non-empty name in double quotes, got " + Describe(value[i]));
      sound = false;
    } else {
      names.push_back(value[i].get<std::string>());
    }
  }
  if (sound) out = std::move(names);
  return sound;
}

bool LevelFieldReader::Preference(const std::string& obj, const char* key, bool required, EPreference& out) {
  std::string name;
  if (!String(obj, key, required, name)) return false;
  for (const EPreference p : kPreferences) {
    // An exact match, case included: "vip" is not "Vip".
    if (name == PreferenceName(p)) {
      out = p;
      return true;
    }
  }
  std::string known;
  // Built from the same table the search went through, so the message lists just what would have
  // been accepted.
  for (const EPreference p : kPreferences) known += std::string(known.empty() ? "" : ", ") + PreferenceName(p);
  Report(JsonReader::MemberPointer(obj, key), "unknown preference \"" + name + "\" (one of " + known + ")");
  return false;
}

// These spellings are what content files must contain, because Preference compares against them;
// changing one makes files that use it fail.
const char* LevelFieldReader::PreferenceName(EPreference preference) {
  switch (preference) {
    case EPreference::None: return "None";
    case EPreference::Aromaterapy: return "Aromaterapy";
    case EPreference::Feet_Massage: return "Feet_Massage";
    case EPreference::Head_Massage: return "Head_Massage";
    case EPreference::Honey_Massage: return "Honey_Massage";
    case EPreference::Vip: return "Vip";
  }
  // Reached only by a value outside the cases above. With no default in the switch, compilers can
  // warn when a new preference lacks its case.
  return "?";
}

}  // namespace Content
