/*
 * Reads a Plural-Forms header into a flat vector of nodes and computes from it which form a count
 * takes. Parse cuts out the form count and the expression, and Parser appends a node once its
 * operands are in the vector, so children have lower indices than their parent and the root comes
 * last. FormFor starts at that last node and Evaluate recurses down through the indices. A parse
 * failure travels up as -1, with the first message kept in the parser.
 */
#include "engine/text/PluralRule.h"

#include <cctype>

namespace engine {

namespace {

constexpr int kMaxDepth = 64;   // deeper than any real rule; a hostile header stops here
// Also bounds the recursion in Evaluate: a long chain such as n+n+n+... is parsed by a loop
// without gaining parse depth, yet its tree grows one level per operator.
constexpr int kMaxNodes = 512;

// Recursive descent over C's precedence, from the conditional down.
class Parser {
 public:
  Parser(std::string_view text, std::vector<PluralRule::Node>& nodes) : _text(text), _nodes(nodes) {}

  // Accepts one closing ';' and then demands the end of the text, so a valid expression followed
  // by anything else is refused.
  int ParseAll() {
    int root = Conditional(0);
    Skip();
    if (root >= 0 && _pos < _text.size() && _text[_pos] == ';') ++_pos;
    Skip();
    if (_pos != _text.size()) Fail("unexpected text after the expression");
    return _error.empty() ? root : -1;
  }
  const std::string& Error() const { return _error; }

 private:
  // Both branches recurse into Conditional, which makes the operator group to the right: "a ? 0 :
  // b ? 1 : 2" reads as "a ? 0 : (b ? 1 : 2)". A chained branch costs one level of depth, a pair
  // of parentheses nine, so six nested pairs fit and a seventh is refused.
  int Conditional(int depth) {
    int cond = Binary(0, depth + 1);
    if (cond < 0 || !Accept("?")) return cond;
    int yes = Conditional(depth + 1);
    if (yes < 0) return -1;
    if (!Accept(":")) return Fail("':' missing after '?'");
    int no = Conditional(depth + 1);
    if (no < 0) return -1;
    return Make('?', 0, cond, yes, no);
  }

  // Levels: 0 ||, 1 &&, 2 == !=, 3 < <= > >=, 4 + -, 5 * / %.
  int Binary(int level, int depth) {
    if (depth > kMaxDepth) return Fail("expression nested too deeply");
    if (level == 6) return Unary(depth + 1);
    // Operands come from the next tighter level, and the loop folds them leftwards: "n-1-1"
    // becomes (n-1)-1.
    int left = Binary(level + 1, depth + 1);
    while (left >= 0) {
      char op = 0;
      Skip();
      // The two-character comparisons must be tried before '<' and '>'; otherwise "<=" would match
      // as '<' and leave a stray '='.
      if (level == 0 && Accept("||")) op = '|';
      else if (level == 1 && Accept("&&")) op = '&';
      else if (level == 2 && Accept("==")) op = '=';
      else if (level == 2 && Accept("!=")) op = '!';
      else if (level == 3 && Accept("<=")) op = 'l';
      else if (level == 3 && Accept(">=")) op = 'g';
      else if (level == 3 && Accept("<")) op = '<';
      else if (level == 3 && Accept(">")) op = '>';
      else if (level == 4 && Accept("+")) op = '+';
      else if (level == 4 && Accept("-")) op = '-';
      else if (level == 5 && Accept("*")) op = '*';
      else if (level == 5 && Accept("/")) op = '/';
      else if (level == 5 && Accept("%")) op = '%';
      if (op == 0) break;
      int right = Binary(level + 1, depth + 1);
      if (right < 0) return -1;
      left = Make(op, 0, left, right);
    }
    return left;
  }

  // '!' applies to the next operand alone, so "!n==1" means (!n)==1. Its node is 'o' because '!'
  // already stands for "!=".
  int Unary(int depth) {
    if (depth > kMaxDepth) return Fail("expression nested too deeply");
    Skip();
    if (Accept("!")) {
      int inner = Unary(depth + 1);
      return inner < 0 ? -1 : Make('o', 0, inner);  // logical not
    }
    if (Accept("(")) {
      int inner = Conditional(depth + 1);
      if (inner < 0) return -1;
      if (!Accept(")")) return Fail("')' missing");
      return inner;
    }
    if (Accept("n")) return Make('n');
    if (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
      std::uint64_t value = 0;
      while (_pos < _text.size() && std::isdigit(static_cast<unsigned char>(_text[_pos]))) {
        // Tested before the multiplication, so the value stays below about ten billion and cannot
        // overflow 64 bits.
        if (value > 1'000'000'000ull) return Fail("number too large");
        value = value * 10 + static_cast<std::uint64_t>(_text[_pos++] - '0');
      }
      return Make('#', value);
    }
    return Fail("a number, 'n' or '(' expected");
  }

  void Skip() {
    while (_pos < _text.size() && std::isspace(static_cast<unsigned char>(_text[_pos]))) ++_pos;
  }
  // Moves past the token only on a match. _pos never exceeds the text's size, so substr cannot
  // throw, and at the end it yields an empty view that matches no token.
  bool Accept(std::string_view token) {
    Skip();
    if (_text.substr(_pos, token.size()) != token) return false;
    _pos += token.size();
    return true;
  }
  // Operands must be indices already returned by Make; unused ones stay -1. The returned index is
  // what a parent node stores.
  int Make(char op, std::uint64_t value = 0, int a = -1, int b = -1, int c = -1) {
    if (static_cast<int>(_nodes.size()) >= kMaxNodes) return Fail("expression too long");
    _nodes.push_back({op, value, {a, b, c}});
    return static_cast<int>(_nodes.size()) - 1;
  }
  // Keeps the first message, since that one names the real cause; later failures while unwinding
  // do not replace it. Returning -1 lets callers fail in one statement.
  int Fail(const char* what) {
    if (_error.empty()) _error = std::string(what) + " at offset " + std::to_string(_pos);
    return -1;
  }

  std::string_view _text;
  std::vector<PluralRule::Node>& _nodes;
  std::size_t _pos = 0;
  std::string _error;
};

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

// The tree is written by hand with its root at index 2: n = 1 gives form 0, and n = 0 or 5 gives
// form 1.
PluralRule::PluralRule() {
  // n != 1
  _nodes = {{'n', 0, {-1, -1, -1}}, {'#', 1, {-1, -1, -1}}, {'!', 0, {0, 1, -1}}};
}

std::optional<PluralRule> PluralRule::Parse(std::string_view header, std::string* error) {
  auto fail = [&](std::string what) -> std::optional<PluralRule> {
    if (error) *error = std::move(what);
    return std::nullopt;
  };
  const std::size_t formsAt = header.find("nplurals");
  // The search starts after the 8 letters of "nplurals", or it would find the "plural" inside that
  // word. In "nplurals=2; plural=n != 1;" the second name is at 12, and the text between the two
  // is "=2; ".
  const std::size_t pluralAt = header.find("plural", formsAt == std::string_view::npos ? 0 : formsAt + 8);
  if (formsAt == std::string_view::npos || pluralAt == std::string_view::npos) return fail("nplurals or plural missing");
  std::string_view forms = Trim(header.substr(formsAt + 8, pluralAt - formsAt - 8));
  if (forms.empty() || forms.front() != '=') return fail("'=' missing after nplurals");
  forms = Trim(forms.substr(1));
  if (!forms.empty() && forms.back() == ';') forms = Trim(forms.substr(0, forms.size() - 1));
  if (forms.size() != 1 || forms[0] < '1' || forms[0] > '6') return fail("nplurals must be 1 to 6");
  std::string_view expression = Trim(header.substr(pluralAt + 6));
  if (expression.empty() || expression.front() != '=') return fail("'=' missing after plural");
  expression = expression.substr(1);

  PluralRule rule;
  // The default constructor has already filled in English's tree. Parser appends to the vector, so
  // the old nodes must go first.
  rule._nodes.clear();
  rule._forms = static_cast<std::size_t>(forms[0] - '0');
  Parser parser(expression, rule._nodes);
  if (parser.ParseAll() < 0) return fail("plural: " + parser.Error());
  return rule;
}

// An expression may yield a number beyond the declared forms: "plural=n" with two forms gives 5
// for n = 5, which falls back to form 0.
std::size_t PluralRule::FormFor(std::uint64_t n) const {
  const std::uint64_t form = Evaluate(static_cast<int>(_nodes.size()) - 1, n);
  return form < _forms ? static_cast<std::size_t>(form) : 0;
}

// Arithmetic is unsigned and wraps, so n-1 for n = 0 is the largest 64-bit value, not -1.
std::uint64_t PluralRule::Evaluate(int index, std::uint64_t n) const {
  const Node& node = _nodes[static_cast<std::size_t>(index)];
  // Operands are evaluated on demand, so '?', '|' and '&' skip the side that C would skip.
  auto arg = [&](int i) { return Evaluate(node.args[i], n); };
  switch (node.op) {
    case 'n': return n;
    case 'o': return arg(0) == 0 ? 1 : 0;
    case '#': return node.value;
    case '?': return arg(0) != 0 ? arg(1) : arg(2);
    case '|': return (arg(0) != 0 || arg(1) != 0) ? 1 : 0;
    case '&': return (arg(0) != 0 && arg(1) != 0) ? 1 : 0;
    case '=': return arg(0) == arg(1) ? 1 : 0;
    case '!': return arg(0) != arg(1) ? 1 : 0;
    case '<': return arg(0) < arg(1) ? 1 : 0;
    case '>': return arg(0) > arg(1) ? 1 : 0;
    case 'l': return arg(0) <= arg(1) ? 1 : 0;
    case 'g': return arg(0) >= arg(1) ? 1 : 0;
    case '+': return arg(0) + arg(1);
    case '-': return arg(0) - arg(1);
    case '*': return arg(0) * arg(1);
    case '/': { std::uint64_t d = arg(1); return d == 0 ? 0 : arg(0) / d; }
    case '%': { std::uint64_t d = arg(1); return d == 0 ? 0 : arg(0) % d; }
    default: return 0;
  }
}

}  // namespace engine
