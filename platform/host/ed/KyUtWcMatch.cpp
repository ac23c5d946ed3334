// KyUtWcMatch.cpp - wildcard patterns compiled to a token list and run as a
// set of live positions over the text, so stars never backtrack.
#include "KyUtWcMatch.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "KyEdInput.h"

namespace {

enum class Kind { kStar, kDigit, kLetter, kOther, kAny, kChar, kSet };

struct Token {
  Kind kind = Kind::kChar;
  char ch = 0;
  std::string set; // pairs of range bounds: "aa" one character, "az" a range
  bool negated = false;
};

unsigned char fold(char c, bool ignoreCase)
{
  const auto u = static_cast<unsigned char>(c);
  return ignoreCase ? static_cast<unsigned char>(std::tolower(u)) : u;
}

bool inSet(const Token& token, char c, bool ignoreCase)
{
  bool found = false;
  for (std::size_t i = 0; i + 1 < token.set.size() && !found; i += 2)
    found = fold(token.set[i], ignoreCase) <= fold(c, ignoreCase) &&
            fold(c, ignoreCase) <= fold(token.set[i + 1], ignoreCase);
  return found != token.negated;
}

bool takes(const Token& token, char c, bool ignoreCase)
{
  const auto u = static_cast<unsigned char>(c);
  switch (token.kind) {
  case Kind::kDigit:
    return std::isdigit(u);
  case Kind::kLetter:
    return std::isalpha(u);
  case Kind::kOther:
    return !std::isalnum(u);
  case Kind::kAny:
    return true;
  case Kind::kSet:
    return inSet(token, c, ignoreCase);
  case Kind::kChar:
    return fold(token.ch, ignoreCase) == fold(c, ignoreCase);
  case Kind::kStar:
    break;
  }
  return false;
}

/// The set of "[...]" from just after the bracket; `end` is past the closing
/// bracket. False when it never closes (the bracket is then a plain character).
bool readSet(std::string_view p, std::size_t start, Token& token, std::size_t& end)
{
  std::size_t i = start;
  token = {Kind::kSet, 0, {}, false};
  if (i < p.size() && p[i] == '~' && i + 1 < p.size() && p[i + 1] != ']') {
    token.negated = true;
    ++i;
  }
  // A "]" right after the opening bracket is one of the characters.
  for (bool first = true; i < p.size(); first = false) {
    if (p[i] == ']' && !first) {
      end = i + 1;
      return true;
    }
    char c = p[i];
    if (c == '`' && i + 1 < p.size())
      c = p[++i];
    if (i + 2 < p.size() && p[i + 1] == '-' && p[i + 2] != ']') {
      token.set += {c, p[i + 2]};
      i += 3;
    } else {
      token.set += {c, c};
      ++i;
    }
  }
  return false;
}

std::vector<Token> compile(std::string_view p)
{
  std::vector<Token> tokens;
  for (std::size_t i = 0; i < p.size();) {
    const char c = p[i];
    Token token;
    std::size_t end = i + 1;
    if (c == '`' && i + 1 < p.size()) {
      token = {Kind::kChar, p[i + 1], {}, false};
      end = i + 2;
    } else if (c == '[' && readSet(p, i + 1, token, end)) {
    } else {
      token.ch = c;
      token.kind = c == '*'   ? Kind::kStar
                   : c == '#' ? Kind::kDigit
                   : c == '@' ? Kind::kLetter
                   : c == '.' ? Kind::kOther
                   : c == '?' ? Kind::kAny
                              : Kind::kChar;
    }
    // Two stars in a row match what one does.
    if (token.kind != Kind::kStar || tokens.empty() || tokens.back().kind != Kind::kStar)
      tokens.push_back(std::move(token));
    i = end;
  }
  return tokens;
}

/// Marks the positions a star lets the match reach without taking a character.
void close(const std::vector<Token>& tokens, std::vector<char>& live)
{
  for (std::size_t i = 0; i < tokens.size(); ++i)
    if (live[i] && tokens[i].kind == Kind::kStar)
      live[i + 1] = 1;
}

bool run(const std::vector<Token>& tokens, std::string_view text, bool ignoreCase)
{
  std::vector<char> live(tokens.size() + 1, 0), next(tokens.size() + 1, 0);
  live[0] = 1;
  close(tokens, live);
  for (const char c : text) {
    std::ranges::fill(next, 0);
    bool any = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      if (!live[i])
        continue;
      if (tokens[i].kind == Kind::kStar)
        next[i] = 1;
      else if (takes(tokens[i], c, ignoreCase))
        next[i + 1] = 1;
      any = any || next[i] || next[i + 1];
    }
    if (!any)
      return false;
    close(tokens, next);
    live.swap(next);
  }
  return live[tokens.size()];
}

bool matchOne(std::string_view text, std::string_view alternative, bool ignoreCase)
{
  if (alternative.size() > 1 && alternative[0] == '~')
    return !run(compile(alternative.substr(1)), text, ignoreCase);
  return run(compile(alternative), text, ignoreCase);
}

/// Where the alternative starting at `start` ends: the next comma outside
/// brackets and not escaped, or the end.
std::size_t alternativeEnd(std::string_view p, std::size_t start)
{
  bool inBrackets = false;
  for (std::size_t i = start; i < p.size(); ++i) {
    if (p[i] == '`')
      ++i;
    else if (p[i] == '[')
      inBrackets = true;
    else if (p[i] == ']')
      inBrackets = false;
    else if (p[i] == ',' && !inBrackets)
      return i;
  }
  return p.size();
}

} // namespace

bool kyutWildcardMatches(std::string_view text, std::string_view pattern, bool ignoreCase)
{
  for (std::size_t start = 0;;) {
    const std::size_t end = alternativeEnd(pattern, start);
    if (matchOne(text, pattern.substr(start, end - start), ignoreCase))
      return true;
    if (end >= pattern.size())
      return false;
    start = end + 1;
  }
}

int kyutWcMatchEx(const char* text, const char* pattern, bool ignoreCase)
{
  if (!text || !pattern)
    return kKyEdError;
  return kyutWildcardMatches(text, pattern, ignoreCase) ? kKyEdNormal : kKyEdNone;
}

int kyutWcMatch(const char* text, const char* pattern)
{
  return kyutWcMatchEx(text, pattern, false);
}
