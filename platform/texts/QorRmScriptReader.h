// QorRmScriptReader.h - the tokens and the line reader shared by the
// readers of resource texts (dialog templates, menus): words, numbers,
// quoted texts with doubled quotes, commas and '|', '//' comments.
#pragma once
#include <cctype>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "QorRmDialogTemplate.h"

namespace qorRm {

// Limits that keep damaged text from making absurd resources.
inline constexpr int kMaxUnits = 32767;
// Applies to one quoted text, in bytes, after doubled quotes have been reduced to single ones.
inline constexpr std::size_t kMaxText = 4096;

enum class Kind { End, Word, Number, Text, Comma, Bar };

// text holds the content of words and quoted texts, number that of numbers. The default token is
// End, which tokenize uses as its closing mark.
struct Token {
  Kind kind = Kind::End;
  std::string text;
  std::int64_t number = 0;
};

/// Splits one line into tokens; false on a broken quote or a stray character.
inline bool tokenize(std::string_view line, std::vector<Token>& tokens, std::string& error)
{
  std::size_t i = 0;
  while (i < line.size()) {
    const char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      break;
    } else if (c == ',' || c == '|') {
      tokens.push_back({c == ',' ? Kind::Comma : Kind::Bar, std::string(1, c), 0});
      ++i;
    } else if (c == '"') {
      // Quotes inside a text are doubled, as in resource scripts.
      std::string text;
      // A doubled quote must be tested before a single one, or the text would end at its first
      // half. "a ""b""" yields a "b". Since the loop consumes everything up to the closing quote,
      // "//" inside a text starts no comment.
      for (++i;; ++i) {
        if (i >= line.size()) {
          error = "unterminated text";
          return false;
        }
        if (line[i] == '"' && i + 1 < line.size() && line[i + 1] == '"') {
          text += '"';
          ++i;
        } else if (line[i] == '"') {
          ++i;
          break;
        } else {
          text += line[i];
        }
      }
      if (text.size() > kMaxText) {
        error = "text too long";
        return false;
      }
      tokens.push_back({Kind::Text, std::move(text), 0});
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      const bool negative = c == '-';
      std::size_t j = negative ? i + 1 : i;
      int base = 10;
      // from_chars does not accept a "0x" prefix, so it is stepped over here. "0x10" gives 16,
      // while "0x" alone leaves no digits and ends as a bad number.
      if (j + 1 < line.size() && line[j] == '0' && (line[j + 1] == 'x' || line[j + 1] == 'X')) {
        base = 16;
        j += 2;
      }
      std::uint64_t value = 0;
      const auto [end, ec] =
          std::from_chars(line.data() + j, line.data() + line.size(), value, base);
      // The sign is kept apart and the magnitude limited to 32 bits, so the negation below always
      // fits: the range is -4294967295 to 4294967295.
      if (ec != std::errc() || value > 0xffffffffull) {
        error = "bad number";
        return false;
      }
      i = static_cast<std::size_t>(end - line.data());
      tokens.push_back(
          {Kind::Number, std::string(),
           negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value)});
    } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      // The casts to unsigned char matter, because isalpha and isalnum are undefined for negative
      // char values.
      std::size_t j = i;
      while (j < line.size() &&
             (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '_'))
        ++j;
      tokens.push_back({Kind::Word, std::string(line.substr(i, j - i)), 0});
      i = j;
    } else {
      error = std::string("unexpected character '") + c + "'";
      return false;
    }
  }
  // Reader relies on this End token to stop. It is missing when tokenize fails, so callers build a
  // Reader only after success.
  tokens.push_back({});
  return true;
}

/// Reads tokens of one line in order.
class Reader {
public:
  // The tokens must end with End. The error string is held by reference and has to outlive the
  // reader; it should come in empty, because fail() keeps a message that is already there.
  Reader(std::vector<Token> tokens, std::string& error) : mTokens(std::move(tokens)), mError(error)
  {
  }

  // Indexing without a bounds check works because mPos advances only past tokens of another kind,
  // never past End.
  bool atEnd() const { return mTokens[mPos].kind == Kind::End; }
  // The first message wins, so a caller further out cannot replace the precise cause. Returning
  // false allows "return fail(...)" and "test || fail(...)".
  bool fail(const std::string& what)
  {
    if (mError.empty())
      mError = what;
    return false;
  }
  bool word(std::string& out)
  {
    if (mTokens[mPos].kind != Kind::Word)
      return fail("a word is missing");
    out = mTokens[mPos++].text;
    return true;
  }
  bool text(std::string& out)
  {
    if (mTokens[mPos].kind != Kind::Text)
      return fail("a quoted text is missing");
    out = mTokens[mPos++].text;
    return true;
  }
  bool comma()
  {
    if (mTokens[mPos].kind != Kind::Comma)
      return fail("a comma is missing");
    ++mPos;
    return true;
  }
  bool peekComma() const { return mTokens[mPos].kind == Kind::Comma; }
  /// Takes the word when it is next.
  bool peekWord(std::string_view word)
  {
    if (mTokens[mPos].kind != Kind::Word || mTokens[mPos].text != word)
      return false;
    ++mPos;
    return true;
  }
  /// A number or a known name.
  bool value(std::int64_t& out)
  {
    // Numbers and names share this path, so wherever a template takes an id or a size, a name
    // known to lookupName works as well. On failure the position does not move.
    const Token& t = mTokens[mPos];
    if (t.kind == Kind::Number) {
      out = t.number;
      ++mPos;
      return true;
    }
    if (t.kind == Kind::Word && QorRmDialogTemplate::lookupName(t.text, out)) {
      ++mPos;
      return true;
    }
    return fail(t.kind == Kind::Word ? "unknown name " + t.text : "a number is missing");
  }
  bool units(int& out)
  {
    std::int64_t v = 0;
    if (!value(v))
      return false;
    // Negative values are allowed down to -32767. The test comes before the cast, so the int
    // cannot be truncated.
    if (v < -kMaxUnits || v > kMaxUnits)
      return fail("size out of range");
    out = static_cast<int>(v);
    return true;
  }
  /// Styles joined by '|'; "NOT name" clears bits from `base`.
  bool style(std::uint32_t& out, std::uint32_t base = 0)
  {
    std::uint32_t set = base;
    // Terms apply from left to right, so order matters. With base 6, "NOT 2 | 8" goes from 6 to 4
    // to 12, whereas "2 | NOT 2" with base 0 ends at 0.
    do {
      bool negate = false;
      // NOT has to be caught before value(), which would look it up as a style name.
      if (mTokens[mPos].kind == Kind::Word && mTokens[mPos].text == "NOT") {
        negate = true;
        ++mPos;
      }
      std::int64_t v = 0;
      if (!value(v))
        return false;
      if (negate)
        set &= ~static_cast<std::uint32_t>(v);
      else
        set |= static_cast<std::uint32_t>(v);
    } while (mTokens[mPos].kind == Kind::Bar && ++mPos);
    // Stored only after the whole list was read, so a failure leaves out as it was.
    out = set;
    return true;
  }

private:
  std::vector<Token> mTokens;
  std::size_t mPos = 0;
  std::string& mError;
};

} // namespace qorRm
