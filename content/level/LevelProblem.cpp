/*
 * Joins the parts of a problem into one line, leaving out place, field or warning mark when unset.
 */
#include "content/level/LevelProblem.h"

namespace Content {

std::string LevelProblem::ToString() const {
  std::string text = file;
  if (line > 0) text += ":" + std::to_string(line) + ":" + std::to_string(column);
  text += ": ";
  if (!path.empty()) text += path + ": ";
  if (warning) text += "warning: ";
  text += message;
  return text;
}

}  // namespace Content
