#pragma once
// Reading a level file: parse, decode every field with its default, then
// check that the layout is playable. Problems are collected, not thrown, and
// a bad file never crashes the game: the caller decides whether to go on.

#include <string>
#include <vector>

#include "content/level/LevelFile.h"
#include "content/level/LevelProblem.h"

namespace Content {

// Reads and checks the level at `path`. Every problem found is appended to
// `problems` (bad JSON stops the reading at its first fault; everything else
// is collected). True when there was no problem; `out` is then complete. On
// false `out` holds what could be read, defaults elsewhere, and must not be
// built.
// Authoring advice (places squeezed together, a place partly out of the
// camera's view) goes to `warnings` when given, in the order of the text; it
// never makes the level bad.
bool ReadLevelFile(const std::string& path, LevelFile& out, std::vector<LevelProblem>& problems,
                   std::vector<LevelProblem>* warnings = nullptr);

// As ReadLevelFile, for a text already in memory; `path` only names it in
// the problems and in `out.path`.
bool ReadLevelText(const std::string& path, const std::string& text, LevelFile& out,
                   std::vector<LevelProblem>& problems, std::vector<LevelProblem>* warnings = nullptr);

}  // namespace Content
