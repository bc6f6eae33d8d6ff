#pragma once
// Typed reads of the fields of a parsed level document. Every read that finds
// something wrong records a problem at the value's place in the text and
// leaves the caller's default in place, so one pass collects every problem.

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "content/level/JsonReader.h"
#include "content/level/LevelProblem.h"
#include "data/IconsInfo.h"

namespace Content {

class LevelFieldReader {
 public:
  // Coordinates and offsets beyond this many metres are refused: no spa is
  // that big, and a float would lose the centimetres there.
  static constexpr double kMaxCoordinate = 10000.0;

  // Reads from `doc`, which must outlive the reader; problems are appended to
  // `problems` under the name `file`.
  LevelFieldReader(const JsonDocument& doc, std::string file, std::vector<LevelProblem>& problems,
                   std::vector<LevelProblem>* warnings = nullptr);

  // The value at `pointer`, or null when there is none.
  const nlohmann::json* At(const std::string& pointer) const;

  // True when the value at `pointer` is an object; reports it otherwise. Each
  // member not named in `known` is reported as an unknown field.
  bool Object(const std::string& pointer, std::initializer_list<const char*> known);
  // True when the value at `pointer` is an array; reports it otherwise.
  bool Array(const std::string& pointer);
  // True when the object at `objectPointer` has `key`. A missing required key
  // is reported at the object's own place.
  bool Has(const std::string& objectPointer, const char* key, bool required);

  // Each reads the value at `pointer` into `out` when it is present and
  // sound; a missing optional value keeps `out`, a missing required one is
  // reported. The return says whether `out` holds a value from the file.
  bool String(const std::string& obj, const char* key, bool required, std::string& out);
  bool Bool(const std::string& obj, const char* key, bool required, bool& out);
  bool Float(const std::string& obj, const char* key, bool required, float& out,
             double min = -kMaxCoordinate, double max = kMaxCoordinate);
  bool Int(const std::string& obj, const char* key, bool required, int64_t& out,
           int64_t min, int64_t max);
  bool Point2(const std::string& obj, const char* key, bool required, glm::vec2& out);
  bool Point3(const std::string& obj, const char* key, bool required, glm::vec3& out);
  bool Names(const std::string& obj, const char* key, bool required, bool allowEmpty,
             std::vector<std::string>& out);
  bool Preference(const std::string& obj, const char* key, bool required, Treatment::IconsInfo::EPreference& out);

  // Records a problem at the value at `pointer` (or, if it has none, at the
  // nearest enclosing value that has one).
  void Report(const std::string& pointer, const std::string& message);
  // True when nothing was reported at `pointer` or at any value that encloses
  // it, nor (with `inside`) at any value within it: checks that combine
  // fields skip those already broken.
  bool Sound(const std::string& pointer, bool inside = true) const;
  // Records authoring advice at the value at `pointer`, placed as Report
  // places a problem: the level stays good. Dropped when the reader was
  // given no list for warnings.
  void Warn(const std::string& pointer, const std::string& message);
  // True when this reader has reported anything (warnings do not count).
  bool AnyReported() const { return !broken_.empty(); }

  // The enumerator name of `preference` ("Feet_Massage").
  static const char* PreferenceName(Treatment::IconsInfo::EPreference preference);

 private:
  LevelProblem At(const std::string& pointer, const std::string& message) const;

  const JsonDocument& doc_;
  std::string file_;
  std::vector<LevelProblem>& problems_;
  std::vector<LevelProblem>* warnings_;  // null: warnings are dropped
  std::set<std::string> broken_;  // pointers at which something was reported
};

}  // namespace Content
