// QorRegularExpression.h - a regular expression of the scripting language's
// kind: options for ignoring case and finding every match, test, search
// with the matches kept, and replacement with "$" references.
#pragma once
#include <string>
#include <vector>

class QorRegularExpression {
public:
  explicit QorRegularExpression(const char* pattern = nullptr);
  virtual ~QorRegularExpression() = default;

  void getPattern(std::string& out) const { out = mPattern; }
  /// A null pattern is ignored.
  void setPattern(const char* pattern);
  bool isGlobal() const { return mGlobal; }
  void setGlobal(bool on) { mGlobal = on; }
  bool isIgnoreCase() const { return mIgnoreCase; }
  void setIgnoreCase(bool on) { mIgnoreCase = on; }

  /// Whether the pattern occurs in the text; false for a pattern that does not compile.
  bool test(const char* text);
  /// Finds the matches (all of them when global) and keeps them.
  bool execute(const char* text);
  /// The text with the matches (the first, or all when global) replaced;
  /// "$&", "$`", "$'", "$$" and "$1".."$99" stand for their parts. Empty
  /// when the pattern does not compile.
  void replace(const char* text, const char* replacement, std::string& out);

  int matchCount() const { return static_cast<int>(mMatches.size()); }
  /// Empty, -1, -1 out of range. Positions and lengths count characters.
  void matchValue(int i, std::string& out) const;
  int matchFirstIndex(int i) const;
  int matchLength(int i) const;

private:
  struct Match {
    std::string value;
    int firstIndex = 0;
    int length = 0;
  };
  bool valid(int i) const { return i >= 0 && i < matchCount(); }

  std::vector<Match> mMatches;
  std::string mPattern;
  bool mIgnoreCase = true;
  bool mGlobal = true;
};
