#pragma once
// The plural rule of a message catalogue: the C expression of its
// "Plural-Forms" header ("nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : ...);")
// turned into a small tree and evaluated for a count.
//
// The header comes from a file, so the parser refuses anything but the
// operators gettext allows (?:, ||, &&, ==, !=, <, <=, >, >=, +, -, *, /, %, !,
// parentheses, n, decimal numbers), caps the depth, and a division by zero
// evaluates to 0 instead of trapping.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PluralRule {
 public:
  // English's rule: one form for 1, the other for every other count.
  PluralRule();

  // Reads a whole "Plural-Forms" value; nullopt, with `error` set, when it
  // cannot be read or names fewer than 1 or more than 6 forms.
  static std::optional<PluralRule> Parse(std::string_view header, std::string* error = nullptr);

  // The form to use for `n`, always below FormCount().
  std::size_t FormFor(std::uint64_t n) const;
  std::size_t FormCount() const { return _forms; }

  struct Node {
    char op = 0;                 // 'n', '#' number, '?', 'o' not, or the operator ('=' ==, '!' !=, 'l' <=, 'g' >=, '|' ||, '&' &&)
    std::uint64_t value = 0;     // for '#'
    int args[3] = {-1, -1, -1};  // indices into _nodes
  };

 private:
  std::uint64_t Evaluate(int node, std::uint64_t n) const;

  std::vector<Node> _nodes;  // the tree, root last
  std::size_t _forms = 2;    // nplurals
};

}  // namespace engine
