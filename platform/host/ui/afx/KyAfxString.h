// KyAfxString.h - the class library's text: a multi-byte string with the
// class library's operations (positions and counts as ints, -1 for "none"),
// filed by archives with its length prefix.
#pragma once
#include <compare>
#include <string>

class CArchive;

class CString {
public:
  CString() = default;
  /// A null text gives the empty string.
  CString(const char* text) : mText(text ? text : "") {}
  CString(const char* text, int length);
  CString(std::string text) : mText(std::move(text)) {}
  CString(char c, int count);

  int GetLength() const { return static_cast<int>(mText.size()); }
  bool IsEmpty() const { return mText.empty(); }
  void Empty() { mText.clear(); }
  /// The character at a position; 0 outside the text.
  char GetAt(int index) const;
  char operator[](int index) const { return GetAt(index); }
  /// Replaces the character at a position; nothing outside the text.
  void SetAt(int index, char c);
  operator const char*() const { return mText.c_str(); }
  const char* GetString() const { return mText.c_str(); }
  const std::string& str() const { return mText; }

  CString& operator+=(const CString& text)
  {
    mText += text.mText;
    return *this;
  }
  CString& operator+=(const char* text)
  {
    mText += text ? text : "";
    return *this;
  }
  CString& operator+=(char c)
  {
    mText += c;
    return *this;
  }
  friend CString operator+(CString a, const CString& b) { return a += b; }
  friend CString operator+(CString a, const char* b) { return a += b; }
  friend CString operator+(const char* a, const CString& b) { return CString(a) += b; }
  friend CString operator+(CString a, char b) { return a += b; }

  friend bool operator==(const CString& a, const CString& b) { return a.mText == b.mText; }
  friend bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
  friend std::strong_ordering operator<=>(const CString& a, const CString& b)
  {
    return a.mText <=> b.mText;
  }
  /// Below, equal to or above a text: -1, 0 or 1 (a null text counts as empty).
  int Compare(const char* text) const;
  /// The same, without regard to the letter case of ASCII letters.
  int CompareNoCase(const char* text) const;

  /// Parts: counts and positions beyond the text are clamped to it.
  CString Left(int count) const;
  CString Right(int count) const;
  CString Mid(int first) const;
  CString Mid(int first, int count) const;

  /// Positions of what is sought at or after `start`; -1 when not there.
  int Find(char c, int start = 0) const;
  int Find(const char* text, int start = 0) const;
  int ReverseFind(char c) const;
  int FindOneOf(const char* characters) const;

  /// Replaces every occurrence; answers how many there were.
  int Replace(const char* old, const char* replacement);
  int Replace(char old, char replacement);
  int Remove(char c);
  /// Inserts at a position (clamped to the text); answers the new length.
  int Insert(int index, const char* text);
  int Insert(int index, char c);
  /// Deletes up to `count` characters from a position; answers the new length.
  int Delete(int index, int count = 1);

  CString& MakeUpper();
  CString& MakeLower();
  CString& MakeReverse();
  /// Drops white space (or the characters given) from the ends.
  CString& Trim() { return TrimLeft().TrimRight(); }
  CString& TrimLeft(const char* characters = " \t\r\n\v\f");
  CString& TrimRight(const char* characters = " \t\r\n\v\f");
  CString& Trim(const char* characters) { return TrimLeft(characters).TrimRight(characters); }
  /// The next token from `start` between any of the delimiters; `start`
  /// moves past it, and becomes -1 with an empty token when none is left.
  CString Tokenize(const char* delimiters, int& start) const;

  /// Replaces the text by a printf-style result. Texts go in as `const char*`:
  /// a CString passed as such does not compile, as it can't be read safely.
  void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
  void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

  /// The text of an id in the current resource module's table; false (the
  /// text left empty) when there is none.
  bool LoadString(unsigned id);

  /// Room for at least `minLength` characters to write into; ReleaseBuffer
  /// takes the new length (-1: up to the first zero) once written.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);

private:
  std::string mText;
};

/// Text `id` of the current resource module with %1 to %9 replaced by the
/// inserts (the standard safe form: a table text can't ask for more than
/// texts); false with an empty result when there is no such text.
bool AfxFormatStrings(CString& result, unsigned id, const char* const* inserts, int count);
bool AfxFormatString1(CString& result, unsigned id, const char* insert1);
bool AfxFormatString2(CString& result, unsigned id, const char* insert1, const char* insert2);

CArchive& operator<<(CArchive& ar, const CString& text);
CArchive& operator>>(CArchive& ar, CString& text);
