// The balance lab's Python module: `spa_lab.play(...)` plays one game and
// returns its figures as plain Python values. The interpreter lock is let go
// while the game plays, so threads play games side by side.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include "lab/BalanceRun.h"

namespace py = pybind11;

namespace {

// Builds Python objects, so the caller must hold the interpreter lock. `error` is not copied,
// because `play` has already raised it as an exception by then.
py::dict ToPython(const Lab::RunFigures& f) {
  py::dict d;
  d["seconds"] = f.seconds;
  d["coins_earned"] = f.coinsEarned;
  d["coins_spent"] = f.coinsSpent;
  d["final_balance"] = f.finalBalance;
  d["lowest_balance"] = f.lowestBalance;
  d["served"] = f.served;
  d["lost"] = f.lost;
  py::list purchases;
  for (const auto& p : f.purchases) {
    // A new dict for each row: `append` stores a reference, so one dict shared by the loop would
    // make all rows show the last purchase.
    py::dict row;
    row["name"] = p.name;
    row["price"] = p.price;
    row["time"] = p.time;
    row["level"] = p.level;
    purchases.append(row);
  }
  d["purchases"] = purchases;
  py::list finishes;
  for (const auto& x : f.finishes) {
    py::dict row;
    row["index"] = x.index;
    row["name"] = x.name;
    row["price"] = x.price;
    row["time"] = x.time;
    finishes.append(row);
  }
  d["finishes"] = finishes;
  py::list balance;
  // Each sample becomes a (time, coins) tuple, not a dict like the other rows.
  for (const auto& [time, coins] : f.balance) balance.append(py::make_tuple(time, coins));
  d["balance"] = balance;
  py::list stages;
  for (const auto& s : f.stages) {
    py::dict row;
    row["level"] = s.level;
    row["places_open"] = s.placesOpen;
    row["served"] = s.served;
    row["lost"] = s.lost;
    stages.append(row);
  }
  d["stages"] = stages;
  return d;
}

}  // namespace

// The name given here must match the file name of the built extension, or Python's import does not
// find its init function.
PYBIND11_MODULE(spa_lab, m) {
  m.doc() = "The spa game, headless, one self-played game a call, for balance studies.";
  m.def(
      "play",
      [](std::vector<std::pair<std::string, std::string>> levels, std::uint64_t seed, double seconds,
         std::string strategy, std::map<std::string, double> overrides, double sampleEvery, bool quiet) {
        Lab::RunRequest request;
        request.levels = std::move(levels);
        request.seed = seed;
        request.seconds = seconds;
        request.strategy = std::move(strategy);
        // The map iterates in name order, so overrides are applied in that order and not in the
        // order of the Python dict.
        request.overrides.assign(overrides.begin(), overrides.end());
        request.sampleEvery = sampleEvery;
        request.quiet = quiet;
        // Declared outside the block so that the figures outlive the unlocked part.
        Lab::RunFigures figures;
        {
          // The arguments are plain C++ values by now, so the game touches no Python object while
          // the lock is released. The block ends before the error or the dict is made, which takes
          // the lock back first.
          py::gil_scoped_release unlocked;
          figures = Lab::Play(request);
        }
        // pybind11 turns this into a Python ValueError with the same text.
        if (!figures.error.empty()) throw py::value_error(figures.error);
        return ToPython(figures);
      },
      py::arg("levels") = std::vector<std::pair<std::string, std::string>>{}, py::arg("seed") = 1,
      py::arg("seconds") = 600.0, py::arg("strategy") = "attentive",
      py::arg("overrides") = std::map<std::string, double>{}, py::arg("sample_every") = 10.0,
      py::arg("quiet") = true,
      "Plays one game in a world of its own and returns its figures (a dict). `levels`: (name, JSON text) "
      "pairs in play order, empty for the shipped levels; `overrides`: tuning values by name. Raises "
      "ValueError when the game cannot be played (a broken level, an unknown override). The game's log lines "
      "stay off stderr unless `quiet` is False.");
  m.def("override_names", &Lab::OverrideNames, "The tuning values `play` can override.");
  m.def("shipped_levels", &Lab::ShippedLevels,
        "The shipped level files as (path, JSON text) pairs in play order, to read them once for many games.");
  // A list written out by hand: `Play` resolves names through `Debug::Autoplay`, so a change of
  // strategies there has to be repeated here.
  m.def("strategies", [] { return std::vector<std::string>{"attentive", "careful", "lazy"}; });
}
