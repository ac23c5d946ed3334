// KyEdLisp.cpp - reading, evaluating and printing LISP, and the functions
// modules register for each drawing.
#include "KyEdLisp.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <variant>
#include <vector>

#include "KyApDocManager.h"
#include "KyEdCommandStack.h"
#include "KyEdEditor.h"
#include "KyEdInput.h"
#include "KyRxDynamicLinker.h"
#include "KyRxEntryPoint.h"

namespace {

// Reads LISP text into values, evaluates them against the current drawing's symbols and functions,
// and gives the result as text. kyedEvaluateLisp drives this: Reader parses one expression,
// Evaluator walks it, then the value is printed both as LISP and as a command-line answer. A
// module's function is reached by a message; while it runs, its Call is on top of a stack shared
// through lisp(), and the module fetches its code and arguments and leaves its result there.
// Values cross to and from modules as result-buffer chains. Symbols and functions belong to one
// drawing and go when it is destroyed.
struct Value;
using List = std::vector<Value>;
struct Symbol {
  std::string name; // upperSymbol case
};
// Both numbers travel through a chain's rlname, serial first; the printed forms use only the
// handle.
struct EntityName {
  std::int64_t serial = 0;
  std::int64_t handle = 0;
};
struct True {};
/// A LISP value; nil is the empty state (an empty list reads as nil too).
struct Value {
  // The empty state comes first, so a default Value is nil. Lists are built through listOrNil
  // where they may be empty, because a stored empty List would not count as nil and would break
  // the evaluator's look at the first item.
  std::variant<std::monostate, True, std::int32_t, double, std::string, Symbol, EntityName, List> v;
  bool isNil() const { return std::holds_alternative<std::monostate>(v); }
};

Value listOrNil(List list)
{
  return list.empty() ? Value{} : Value{std::move(list)};
}

/// The cells of the value, counted no further than past `limit`.
std::size_t cellsOf(const Value& value, std::size_t limit = kyedLispMaxValueCells)
{
  // Nil costs nothing, so a symbol slot just created can be subtracted from the total without
  // upsetting it.
  if (value.isNil())
    return 0; // what an unset symbol holds
  // Text costs one cell plus one for each full 64 characters: 130 characters count 1 + 2 = 3.
  if (const auto* text = std::get_if<std::string>(&value.v))
    return 1 + text->size() / 64;
  const auto* list = std::get_if<List>(&value.v);
  std::size_t cells = 1;
  // The list itself is one cell, so (1 2) counts 3. The walk stops once the limit is passed, so a
  // result above the limit means only "too many", while one within it is exact.
  for (std::size_t i = 0; list && i < list->size() && cells <= limit; ++i)
    cells += cellsOf((*list)[i], limit - cells);
  return cells;
}

// Changes ASCII letters only, whatever the locale. Symbols and function names are stored in this
// form, so a lookup must convert its name the same way.
std::string upperSymbol(std::string_view text)
{
  std::string up(text);
  for (char& c : up)
    if (c >= 'a' && c <= 'z')
      c = char(c - 'a' + 'A');
  return up;
}

/// Keeps the first failure's message.
class Failing {
public:
  const std::string& error() const { return mError; }

protected:
  // Returns the empty optional, so a caller can write "return fail(...)". Callers further out pass
  // the empty optional on without a message of their own, which keeps the one closest to the
  // cause.
  std::optional<Value> fail(std::string why)
  {
    if (mError.empty())
      mError = std::move(why);
    return std::nullopt;
  }

private:
  std::string mError;
};

/// Reads one expression; every failure is a message, never a crash.
class Reader : public Failing {
public:
  explicit Reader(std::string_view text) : mText(text) {}

  // The length is checked before any parsing. After the one expression only blanks and comments
  // may follow: "(list 1) 2" is refused.
  std::optional<Value> readAll()
  {
    if (mText.size() > kyedLispMaxLength)
      return fail("the expression is longer than " + std::to_string(kyedLispMaxLength) +
                  " characters");
    auto value = read(0);
    if (!value)
      return std::nullopt;
    skipBlanks();
    if (mPos < mText.size())
      return fail(mText[mPos] == ')' ? "extra right paren on input" : "one expression at a time");
    return value;
  }

private:
  void skipBlanks()
  {
    while (mPos < mText.size()) {
      const char c = mText[mPos];
      // A comment stops at its newline, which the next turn skips as a blank. Other control
      // characters aren't blanks and are left for `read` to refuse.
      if (c == ';')
        while (mPos < mText.size() && mText[mPos] != '\n')
          ++mPos;
      else if (c == ' ' || c == '\t' || c == '\n' || c == '\r')
        ++mPos;
      else
        return;
    }
  }

  // `depth` counts the lists and quotes around this expression. It bounds the recursion here, and
  // that of printing and evaluating what was read.
  std::optional<Value> read(std::size_t depth)
  {
    skipBlanks();
    if (mPos == mText.size())
      return fail(depth == 0 ? "nothing to read" : "malformed list on input");
    const char c = mText[mPos];
    if (static_cast<unsigned char>(c) < 0x20)
      return fail("control character on input");
    if (c == '(' || c == '\'') {
      if (depth == kyedLispMaxDepth)
        return fail("lists nest deeper than " + std::to_string(kyedLispMaxDepth));
      ++mPos;
      return c == '(' ? readList(depth + 1) : readQuoted(depth + 1);
    }
    // readList takes its own closing paren, so one seen here has no list to close, as in ")" or
    // right after a quote mark in "(')".
    if (c == ')')
      return fail("extra right paren on input");
    if (c == '"')
      return readString();
    return readAtom();
  }

  std::optional<Value> readList(std::size_t depth)
  {
    List items;
    while (true) {
      skipBlanks();
      if (mPos == mText.size())
        return fail("malformed list on input");
      if (mText[mPos] == ')') {
        ++mPos;
        // "()" becomes nil here, the same value as the word nil.
        return listOrNil(std::move(items));
      }
      auto item = read(depth);
      if (!item)
        return std::nullopt;
      items.push_back(std::move(*item));
    }
  }

  // 'x becomes (QUOTE x), so the evaluator needs no separate case for the mark. It counts as one
  // level of depth, like the list it makes.
  std::optional<Value> readQuoted(std::size_t depth)
  {
    auto quoted = read(depth);
    if (!quoted)
      return std::nullopt;
    return Value{List{Value{Symbol{"QUOTE"}}, std::move(*quoted)}};
  }

  std::optional<Value> readString()
  {
    std::string text;
    // The first step passes the opening quote. Reaching the end of the text without a closing one
    // is an error.
    for (++mPos; mPos < mText.size(); ++mPos) {
      char c = mText[mPos];
      if (c == '"') {
        ++mPos;
        return Value{std::move(text)};
      }
      if (static_cast<unsigned char>(c) < 0x20)
        return fail("control character on input");
      if (c == '\\' && mPos + 1 < mText.size()) {
        c = mText[++mPos];
        c = c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 'e' ? '\x1b' : c;
      }
      text += c;
    }
    return fail("malformed string on input");
  }

  std::optional<Value> readAtom()
  {
    const std::size_t start = mPos;
    while (mPos < mText.size() &&
           std::string_view(" \t\r\n()'\";").find(mText[mPos]) == std::string_view::npos) {
      if (static_cast<unsigned char>(mText[mPos]) < 0x20)
        return fail("control character on input");
      ++mPos;
    }
    const std::string_view atom = mText.substr(start, mPos - start);
    std::int32_t whole = 0;
    // An integer must use up the whole atom and fit 32 bits. "12" is an integer; "12.5" stops
    // early and 3000000000 overflows, so both go on to be tried as reals.
    const auto [end, error] = std::from_chars(atom.data(), atom.data() + atom.size(), whole);
    if (error == std::errc() && end == atom.data() + atom.size())
      return Value{whole};
    const std::string text(atom);
    char* stop = nullptr;
    errno = 0;
    const double real = std::strtod(text.c_str(), &stop);
    // The last character must be a digit or a point, which keeps words strtod would accept, such
    // as "inf" and "nan", as symbols.
    if (stop == text.c_str() + text.size() && !text.empty() &&
        (std::isdigit(static_cast<unsigned char>(text.back())) || text.back() == '.')) {
      // A number too large for a double, such as 1e999, comes back infinite and is refused here.
      if (!std::isfinite(real))
        return fail("invalid number " + text);
      return Value{real};
    }
    const std::string name = upperSymbol(atom);
    // NIL and T are turned into values while reading, so neither ever reaches the evaluator as a
    // symbol to look up.
    if (name == "NIL")
      return Value{};
    if (name == "T")
      return Value{True{}};
    return Value{Symbol{name}};
  }

  // Only a view: the caller's text must outlive the reader.
  std::string_view mText;
  std::size_t mPos = 0;
};

std::string quoteText(const std::string& text)
{
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\')
      quoted += '\\';
    quoted += c == '\n' ? std::string("\\n") : c == '\t' ? std::string("\\t") : std::string(1, c);
  }
  return quoted + '"';
}

// The form shown to the user, with strings quoted and reals cut to six significant digits. Use
// answerOf where the value is to be given to a prompt.
std::string printed(const Value& value)
{
  struct Printer {
    std::string operator()(std::monostate) const { return "nil"; }
    std::string operator()(True) const { return "T"; }
    std::string operator()(std::int32_t i) const { return std::to_string(i); }
    std::string operator()(double d) const
    {
      char text[32];
      std::snprintf(text, sizeof text, "%.6g", d);
      std::string shown = text;
      // Keeps a real recognisable: 2.0 formats as "2" and is shown as "2.0", while "1e+20" already
      // has its exponent and stays.
      if (shown.find_first_of(".e") == std::string::npos)
        shown += ".0";
      return shown;
    }
    std::string operator()(const std::string& s) const { return quoteText(s); }
    std::string operator()(const Symbol& s) const { return s.name; }
    std::string operator()(const EntityName& e) const
    {
      char text[48];
      std::snprintf(text, sizeof text, "<Entity name: %llx>",
                    static_cast<unsigned long long>(e.handle));
      return text;
    }
    std::string operator()(const List& list) const
    {
      std::string shown = "(";
      for (std::size_t i = 0; i < list.size(); ++i)
        shown += (i ? " " : "") + printed(list[i]);
      return shown + ")";
    }
  };
  return std::visit(Printer{}, value.v);
}

// The text of a number, or an empty string for any other value, which callers use as the test.
// Seventeen significant digits are enough for a double to read back as the same value.
std::string numberText(const Value& value)
{
  char text[32];
  if (const auto* i = std::get_if<std::int32_t>(&value.v))
    return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&value.v)) {
    std::snprintf(text, sizeof text, "%.17g", *d);
    return text;
  }
  return {};
}

// The value as it would be typed at a prompt: nil is an empty answer, a string goes without
// quotes, and an entity with handle 47 is "#2F".
std::string answerOf(const Value& value)
{
  if (value.isNil())
    return {};
  if (const std::string number = numberText(value); !number.empty())
    return number;
  if (const auto* text = std::get_if<std::string>(&value.v))
    return *text;
  if (const auto* entity = std::get_if<EntityName>(&value.v)) {
    char text[24];
    std::snprintf(text, sizeof text, "#%llX", static_cast<unsigned long long>(entity->handle));
    return text;
  }
  // Two or three numbers make a point: (1 2.5) gives "1,2.5". One item that isn't a number makes
  // the whole list fall back to its printed form.
  if (const auto* list = std::get_if<List>(&value.v);
      list && list->size() >= 2 && list->size() <= 3) {
    std::string point;
    for (const Value& item : *list) {
      const std::string number = numberText(item);
      if (number.empty())
        return printed(value);
      point += (point.empty() ? "" : ",") + number;
    }
    return point;
  }
  return printed(value);
}

// ---- values as result-buffer chains ----

bool appendTo(resbuf**& tail, const Value& value)
{
  // `tail` points at the link to fill next: the caller's head at first, then the rbnext of the
  // last buffer. Being a reference, it carries on through nested lists.
  auto add = [&tail](int type) {
    *tail = kyutNewRb(type);
    resbuf* link = *tail;
    tail = &link->rbnext;
    return link;
  };
  if (value.isNil())
    add(RTNIL);
  else if (std::holds_alternative<True>(value.v))
    add(RTT);
  else if (const auto* i = std::get_if<std::int32_t>(&value.v))
    add(RTLONG)->resval.rlong = *i;
  else if (const auto* d = std::get_if<double>(&value.v))
    add(RTREAL)->resval.rreal = *d;
  else if (const auto* s = std::get_if<std::string>(&value.v))
    kyutNewString(s->c_str(), &add(RTSTR)->resval.rstring);
  else if (const auto* e = std::get_if<EntityName>(&value.v)) {
    resbuf* link = add(RTENAME);
    link->resval.rlname[0] = e->serial;
    link->resval.rlname[1] = e->handle;
  } else if (const auto* list = std::get_if<List>(&value.v)) {
    // A list is flattened between two marks: (1 2) becomes RTLB, RTLONG 1, RTLONG 2, RTLE.
    add(RTLB);
    for (const Value& item : *list)
      if (!appendTo(tail, item))
        return false;
    add(RTLE);
  } else {
    // What was appended before stays linked to the head, so the owner of the chain still holds it.
    return false; // a symbol has no chain form
  }
  return true;
}

// Stops at the first value without a chain form and sets `ok` to false; the result then owns a
// partial chain. No values give a null chain, with `ok` true.
KyResBufPtr chainOf(const List& values, bool& ok)
{
  resbuf* head = nullptr;
  resbuf** tail = &head;
  ok = true;
  for (const Value& value : values)
    ok = ok && appendTo(tail, value);
  return KyResBufPtr(head);
}

/// The values of a chain; nothing for an unbalanced or unknown one.
std::optional<List> valuesOf(const resbuf*& link, std::size_t depth)
{
  List values;
  for (; link; link = link->rbnext) {
    switch (link->restype) {
    case RTLE:
      // An end mark outside any list means the chain is unbalanced.
      if (depth == 0)
        return std::nullopt;
      return values;
    case RTLB: {
      if (depth == kyedLispMaxDepth)
        return std::nullopt;
      const resbuf* inner = link->rbnext;
      auto list = valuesOf(inner, depth + 1);
      if (!list || !inner)
        return std::nullopt;
      values.push_back(listOrNil(std::move(*list)));
      // The inner call stops on the list's RTLE; moving there lets the loop step past the whole
      // list.
      link = inner;
      break;
    }
    case RTNIL:
      values.emplace_back();
      break;
    case RTT:
      values.push_back(Value{True{}});
      break;
    case RTSHORT:
      values.push_back(Value{std::int32_t(link->resval.rint)});
      break;
    case RTLONG:
      values.push_back(Value{link->resval.rlong});
      break;
    case RTREAL:
      values.push_back(Value{link->resval.rreal});
      break;
    case RTSTR:
      values.push_back(Value{std::string(link->resval.rstring ? link->resval.rstring : "")});
      break;
    case RTENAME:
      values.push_back(Value{EntityName{link->resval.rlname[0], link->resval.rlname[1]}});
      break;
    case RTPOINT:
    case RT3DPOINT: {
      // A point has no value type of its own; it becomes a list of two or three reals.
      List point;
      for (int k = 0; k < (link->restype == RTPOINT ? 2 : 3); ++k)
        point.push_back(Value{link->resval.rpoint[k]});
      values.push_back(Value{std::move(point)});
      break;
    }
    default:
      return std::nullopt;
    }
  }
  // The chain ended inside a list whose RTLE never came.
  if (depth > 0)
    return std::nullopt;
  return values;
}

// ---- the drawings' functions and symbols ----

struct Function {
  // The code is the module's own number for the function, and `app` is the module that gets the
  // message when it is called.
  short code;
  void* app;
};
// Functions and symbols have separate maps, so one name can be both. Change symbol values only
// through setSymbol, or symbolCells no longer matches them.
struct Environment {
  std::map<std::string, Function> functions;
  std::map<std::string, Value> symbols;
  /// What the symbols' values hold together.
  std::size_t symbolCells = 0;
};
/// Gives the symbol the value unless the symbols would then hold more than their bound.
bool setSymbol(Environment& environment, const std::string& name, const Value& value)
{
  // A new name gets a nil slot of 0 cells; if the value is then refused, the symbol still reads as
  // nil, as an unset one does.
  Value& slot = environment.symbols[name];
  // The old value is taken out before the new one is counted: with 10 cells held, replacing a
  // value of 3 by one of 5 leaves 7 + 5 = 12.
  const std::size_t others = environment.symbolCells - cellsOf(slot);
  const std::size_t cells = cellsOf(value);
  if (cells > kyedLispMaxValueCells || others + cells > kyedLispMaxSymbolCells)
    return false;
  environment.symbolCells = others + cells;
  slot = value;
  return true;
}

/// A call of a module's function in progress.
struct Call {
  // The Call owns its arguments, so a pointer from kyedGetArgs ends with the call. The result
  // starts as nil, which is what a function that returns nothing gives.
  int code;
  KyResBufPtr args;
  Value result;
};

/// The environments of the open drawings; one goes with its drawing.
class LispState : public KyApDocManagerReactor {
public:
  LispState() { kyDocManagerPtr()->addReactor(this); }
  ~LispState() override { kyDocManagerPtr()->removeReactor(this); }
  void documentToBeDestroyed(KyApDocument* doc) override { mEnvironments.erase(doc); }
  Environment* current()
  {
    KyApDocument* doc = kyDocManagerPtr()->curDocument();
    // A drawing's environment is made on first use; null means no drawing is current.
    return doc ? &mEnvironments[doc] : nullptr;
  }
  // Calls in progress, innermost last: a function may run LISP that calls another before it has
  // returned.
  std::vector<Call> calls;

private:
  // A map keeps its elements in place, so an Environment reference survives other drawings being
  // added.
  std::map<const KyApDocument*, Environment> mEnvironments;
};

LispState& lisp()
{
  static LispState state;
  return state;
}

// Refuses the characters that end an atom in Reader, since a name holding one could never be typed
// in an expression.
bool isGoodName(const std::string& name)
{
  return !name.empty() && name.size() <= 256 &&
         name.find_first_of(" \t\r\n()'\";") == std::string::npos;
}

class Evaluator : public Failing {
public:
  explicit Evaluator(Environment& environment) : mEnvironment(environment) {}

  std::optional<Value> eval(const Value& value)
  {
    if (const auto* symbol = std::get_if<Symbol>(&value.v)) {
      const auto found = mEnvironment.symbols.find(symbol->name);
      // An unset symbol is nil, not an error. A value found is returned without being evaluated
      // again.
      return found == mEnvironment.symbols.end() ? Value{} : found->second;
    }
    const auto* list = std::get_if<List>(&value.v);
    if (!list)
      return value;
    // There is always a first item, since an empty list was read as nil.
    const auto* head = std::get_if<Symbol>(&list->front().v);
    if (!head)
      return fail("bad function: " + printed(list->front()));
    const List arguments(list->begin() + 1, list->end());
    // QUOTE and SETQ come before evalAll because they take their arguments unevaluated; everything
    // below gets values.
    if (head->name == "QUOTE")
      return arguments.size() == 1 ? std::optional(arguments[0]) : fail("too few arguments");
    if (head->name == "SETQ")
      return setq(arguments);
    auto values = evalAll(arguments);
    if (!values)
      return std::nullopt;
    if (head->name == "LIST") {
      Value made = listOrNil(std::move(*values));
      // Without this bound repeated (setq a (list a a)) would double the value each time: from one
      // cell to 3, 7, 15 and so on.
      if (cellsOf(made) > kyedLispMaxValueCells)
        return fail("value too large: a value holds at most " +
                    std::to_string(kyedLispMaxValueCells) + " cells");
      return made;
    }
    if (head->name == "COMMAND")
      return command(*values);
    // Looked up after the built-in names, which kyedDefun refuses to modules, so a definition
    // can't be hidden by a built-in.
    const auto function = mEnvironment.functions.find(head->name);
    if (function == mEnvironment.functions.end())
      return fail("no function definition: " + head->name);
    return call(head->name, function->second, *values);
  }

private:
  // Evaluates from left to right and stops at the first failure; what earlier arguments did, such
  // as a SETQ, remains.
  std::optional<List> evalAll(const List& arguments)
  {
    List values;
    for (const Value& argument : arguments) {
      auto value = eval(argument);
      if (!value)
        return std::nullopt;
      values.push_back(std::move(*value));
    }
    return values;
  }

  /// Runs commands, each value answering as typed (nil is Enter); gives nil.
  std::optional<Value> command(const List& values)
  {
    // (command "LINE" '(0 0) '(1 2.5) nil) hands over the answers "LINE", "0,0", "1,2.5" and an
    // empty one.
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const Value& value : values) {
      *tail = kyutNewRb(RTSTR);
      kyutNewString(answerOf(value).c_str(), &(*tail)->resval.rstring);
      tail = &(*tail)->rbnext;
    }
    const KyResBufPtr list(head);
    // No values make no chain, so nothing is run.
    if (!list)
      return Value{};
    const int result = kyedCmd(list.get());
    if (result == kKyEdCancel)
      return fail("Function cancelled");
    return result == kKyEdNormal ? std::optional(Value{}) : fail("command failed");
  }

  std::optional<Value> setq(const List& arguments)
  {
    if (arguments.empty() || arguments.size() % 2 != 0)
      return fail("too few arguments");
    Value last;
    // Each pair is stored before the next is evaluated, so (setq a 1 b a) gives b the value 1.
    // Pairs stored before a failing one keep their values.
    for (std::size_t i = 0; i < arguments.size(); i += 2) {
      const auto* name = std::get_if<Symbol>(&arguments[i].v);
      if (!name)
        return fail("bad argument type: " + printed(arguments[i]));
      auto value = eval(arguments[i + 1]);
      if (!value)
        return std::nullopt;
      if (!setSymbol(mEnvironment, name->name, *value))
        return fail("out of LISP memory: the drawing's symbols hold at most " +
                    std::to_string(kyedLispMaxSymbolCells) + " cells");
      last = std::move(*value);
    }
    return last;
  }

  std::optional<Value> call(const std::string& name, const Function& function, const List& values)
  {
    bool ok = false;
    // The chain is made before the Call is pushed, so a symbol among the values fails without the
    // module hearing of it.
    KyResBufPtr args = chainOf(values, ok);
    if (!ok)
      return fail("bad argument type for " + name);
    std::vector<Call>& calls = lisp().calls;
    calls.push_back({function.code, std::move(args), {}});
    const KyRx::AppRetCode sent =
        kyrxDynamicLinker()->sendMessage(function.app, KyRx::kInvkSubrMsg);
    // Read through back() again rather than a reference kept from the push: nested calls may have
    // grown the vector and moved its elements. The push and pop must stay paired, or the module
    // functions would work on the wrong call.
    Value result = std::move(calls.back().result);
    calls.pop_back();
    if (sent != KyRx::kRetOK)
      return fail("no function definition: " + name);
    return result;
  }

  Environment& mEnvironment;
};

} // namespace

// Works only while the linker is messaging a module, since that module becomes the function's
// owner. Answers 0 when refused; defining a name again replaces its code and owner.
int kyedDefun(const char* name, short code)
{
  Environment* environment = lisp().current();
  void* app = kyrxDynamicLinker()->messagedApp();
  const std::string key = upperSymbol(name ? name : "");
  if (!environment || !app || code < 0 || !isGoodName(key) || key == "QUOTE" || key == "SETQ" ||
      key == "COMMAND" || key == "LIST" || key == "NIL" || key == "T")
    return 0;
  environment->functions[key] = {code, app};
  return kKyEdNormal;
}

// The code must match the one registered, so a name since redefined with another code is left
// alone.
int kyedUndef(const char* name, short code)
{
  Environment* environment = lisp().current();
  if (!environment || !name)
    return kKyEdError;
  const auto found = environment->functions.find(upperSymbol(name));
  if (found == environment->functions.end() || found->second.code != code)
    return kKyEdError;
  environment->functions.erase(found);
  return kKyEdNormal;
}

int kyedGetFunCode()
{
  return lisp().calls.empty() ? kKyEdError : lisp().calls.back().code;
}

// Null outside a call, but also for a call without arguments. The chain stays the Call's, so the
// module must not free it.
resbuf* kyedGetArgs()
{
  return lisp().calls.empty() ? nullptr : lisp().calls.back().args.get();
}

int kyedRetNil()
{
  if (lisp().calls.empty())
    return kKyEdError;
  lisp().calls.back().result = Value{};
  return kKyEdNormal;
}

// The chain's values become the items of one list: a lone RTLONG 5 returns (5), and a null chain
// returns nil. On an unbalanced or unknown chain the result set before stays.
int kyedRetList(const resbuf* list)
{
  if (lisp().calls.empty())
    return kKyEdError;
  const resbuf* link = list;
  auto values = valuesOf(link, 0);
  if (!values)
    return kKyEdError;
  lisp().calls.back().result = listOrNil(std::move(*values));
  return kKyEdNormal;
}

// An unset or nil symbol succeeds with a null chain, so check the return code to tell it from an
// error, which leaves a refused call's `value` untouched.
int kyedGetSym(const char* name, resbuf** value)
{
  Environment* environment = lisp().current();
  if (!environment || !name || !value || !isGoodName(name))
    return kKyEdError;
  const auto found = environment->symbols.find(upperSymbol(name));
  *value = nullptr;
  if (found == environment->symbols.end() || found->second.isNil())
    return kKyEdNormal;
  bool ok = false;
  *value = chainOf({found->second}, ok).release();
  return kKyEdNormal;
}

// Takes one value at most, with a list between its marks counting as one; a null chain sets nil.
// NIL and T are refused because the reader never yields them as symbols.
int kyedPutSym(const char* name, const resbuf* value)
{
  Environment* environment = lisp().current();
  const std::string key = upperSymbol(name ? name : "");
  if (!environment || !isGoodName(key) || key == "NIL" || key == "T")
    return kKyEdError;
  const resbuf* link = value;
  auto values = valuesOf(link, 0);
  if (!values || values->size() > 1)
    return kKyEdError;
  return setSymbol(*environment, key, values->empty() ? Value{} : values->front()) ? kKyEdNormal
                                                                                   : kKyEdError;
}

KyEdLispResult kyedEvaluateLisp(std::string_view expression)
{
  // Reactors are told of the first line only, and before reading, so text that fails to parse is
  // announced too.
  const std::string firstLine(expression.substr(0, expression.find('\n')));
  kyedEditor()->fire([&](KyEditorReactor& r) { r.lispWillStart(firstLine.c_str()); });
  KyEdLispResult result;
  Reader reader(expression);
  const std::optional<Value> read = reader.readAll();
  Environment* environment = lisp().current();
  // A reading error is reported first, even when no drawing is open.
  if (!read) {
    result.text = reader.error();
  } else if (!environment) {
    result.text = "no drawing is open";
  } else {
    Evaluator evaluator(*environment);
    const std::optional<Value> value = evaluator.eval(*read);
    result.ok = value.has_value();
    result.text = value ? printed(*value) : evaluator.error();
    result.answer = value ? answerOf(*value) : std::string();
  }
  // Each lispWillStart is followed by exactly one of these two on the way out, failures to read
  // included.
  if (result.ok)
    kyedEditor()->fire([](KyEditorReactor& r) { r.lispEnded(); });
  else
    kyedEditor()->fire([](KyEditorReactor& r) { r.lispCancelled(); });
  return result;
}
