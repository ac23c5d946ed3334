// KyAfxString.cpp - the class library's text.
#include "KyAfxString.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "KyAfxArchive.h"
#include "KyAfxModule.h"

namespace {

// Implements a string class with int indexes and null-tolerant text arguments on top of
// std::string. Small helpers translate between the two worlds: clampIndex turns any int into a
// valid position, and found turns npos into -1. Formatting measures first and then writes, and
// buffer access enlarges the text until ReleaseBuffer cuts it back. The loading functions at the
// end fetch text by id and fill in numbered placeholders.
std::size_t clampIndex(int index, std::size_t size)
{
  return static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(size)));
}

int found(std::size_t at)
{
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

// Reduces any comparison result to -1, 0 or 1.
int sign(int value)
{
  return (value > 0) - (value < 0);
}

// The cast to unsigned char is required, since std::tolower is undefined for negative values other
// than EOF.
char lower(char c)
{
  return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Formats twice: the first pass only measures, on a copy, because a va_list can't be reused after
// being consumed. The extra byte makes room for the terminator and is cut off again. An empty or
// failed result leaves the text as it was.
void appendFormatted(std::string& out, const char* format, va_list args)
{
  va_list copy;
  va_copy(copy, args);
  const int size = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (size <= 0)
    return;
  const std::size_t at = out.size();
  out.resize(at + static_cast<std::size_t>(size) + 1);
  std::vsnprintf(out.data() + at, static_cast<std::size_t>(size) + 1, format, args);
  out.resize(at + static_cast<std::size_t>(size));
}

} // namespace

// Takes at most length characters and stops at a terminator, so the text must be zero-terminated
// even when a length is given. A negative length gives an empty string.
CString::CString(const char* text, int length)
    : mText(text ? std::string(text, std::min(std::strlen(text),
                                              static_cast<std::size_t>(std::max(length, 0))))
                 : std::string())
{
}

CString::CString(char c, int count) : mText(static_cast<std::size_t>(std::max(count, 0)), c) {}

char CString::GetAt(int index) const
{
  return index >= 0 && index < GetLength() ? mText[static_cast<std::size_t>(index)] : '\0';
}

void CString::SetAt(int index, char c)
{
  if (index >= 0 && index < GetLength())
    mText[static_cast<std::size_t>(index)] = c;
}

int CString::Compare(const char* text) const
{
  return sign(std::strcmp(mText.c_str(), text ? text : ""));
}

int CString::CompareNoCase(const char* text) const
{
  const std::string other = text ? text : "";
  const auto [a, b] = std::mismatch(mText.begin(), mText.end(), other.begin(), other.end(),
                                    [](char x, char y) { return lower(x) == lower(y); });
  // One text ran out, so the shorter one sorts first: "ab" against "ABC" gives 0 - 1 = -1, and
  // equal texts give 0.
  if (a == mText.end() || b == other.end())
    return (a != mText.end()) - (b != other.end());
  return lower(*a) < lower(*b) ? -1 : 1;
}

CString CString::Left(int count) const
{
  return mText.substr(0, clampIndex(count, mText.size()));
}

CString CString::Right(int count) const
{
  const std::size_t n = clampIndex(count, mText.size());
  return mText.substr(mText.size() - n);
}

CString CString::Mid(int first) const
{
  return mText.substr(clampIndex(first, mText.size()));
}

// The count is limited to what is left after the start: Mid(3, 10) of "hello" gives "lo", and a
// start past the end gives an empty string.
CString CString::Mid(int first, int count) const
{
  const std::size_t from = clampIndex(first, mText.size());
  return mText.substr(from, clampIndex(count, mText.size() - from));
}

int CString::Find(char c, int start) const
{
  return start < 0 ? -1 : found(mText.find(c, static_cast<std::size_t>(start)));
}

int CString::Find(const char* text, int start) const
{
  // A start equal to the length is allowed, so an empty search text is found there.
  return start < 0 || start > GetLength()
             ? -1
             : found(mText.find(text ? text : "", static_cast<std::size_t>(start)));
}

int CString::ReverseFind(char c) const
{
  return found(mText.rfind(c));
}

int CString::FindOneOf(const char* characters) const
{
  return found(mText.find_first_of(characters ? characters : ""));
}

int CString::Replace(const char* old, const char* replacement)
{
  const std::string from = old ? old : "", to = replacement ? replacement : "";
  if (from.empty())
    return 0;
  int count = 0;
  // The search resumes behind the inserted text, so a replacement containing the old text is not
  // replaced again: "a" to "aa" in "aa" gives "aaaa" and a count of 2. An empty search text was
  // turned away above, as it would match at every position.
  for (std::size_t at = mText.find(from); at != std::string::npos;
       at = mText.find(from, at + to.size()), ++count)
    mText.replace(at, from.size(), to);
  return count;
}

int CString::Replace(char old, char replacement)
{
  const int count = static_cast<int>(std::count(mText.begin(), mText.end(), old));
  std::replace(mText.begin(), mText.end(), old, replacement);
  return count;
}

int CString::Remove(char c)
{
  return static_cast<int>(std::erase(mText, c));
}

// An index outside the text is clamped, so text is put at the front or the end instead of being
// refused.
int CString::Insert(int index, const char* text)
{
  mText.insert(clampIndex(index, mText.size()), text ? text : "");
  return GetLength();
}

int CString::Insert(int index, char c)
{
  mText.insert(clampIndex(index, mText.size()), 1, c);
  return GetLength();
}

// An index outside the text deletes nothing, and a count past the end deletes up to the end.
int CString::Delete(int index, int count)
{
  if (index >= 0 && index < GetLength() && count > 0)
    mText.erase(static_cast<std::size_t>(index), static_cast<std::size_t>(count));
  return GetLength();
}

CString& CString::MakeUpper()
{
  for (char& c : mText)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return *this;
}

CString& CString::MakeLower()
{
  for (char& c : mText)
    c = lower(c);
  return *this;
}

CString& CString::MakeReverse()
{
  std::reverse(mText.begin(), mText.end());
  return *this;
}

CString& CString::TrimLeft(const char* characters)
{
  // When every character is to be trimmed the search gives npos, which the minimum turns into the
  // full length. An empty set trims nothing.
  mText.erase(0, std::min(mText.find_first_not_of(characters ? characters : ""), mText.size()));
  return *this;
}

CString& CString::TrimRight(const char* characters)
{
  const std::size_t last = mText.find_last_not_of(characters ? characters : "");
  mText.erase(last == std::string::npos ? 0 : last + 1);
  return *this;
}

// Call repeatedly with the same start variable, beginning at 0, until it becomes -1. Runs of
// delimiters count as one: ",a,,b" gives "a" with start 3, then "b" with start 5, then an empty
// string with start -1. An empty result alone is not the sign to look for; test start.
CString CString::Tokenize(const char* delimiters, int& start) const
{
  const std::string set = delimiters ? delimiters : "";
  const std::size_t from =
      start < 0 ? std::string::npos : mText.find_first_not_of(set, static_cast<std::size_t>(start));
  if (from == std::string::npos) {
    start = -1;
    return {};
  }
  const std::size_t end = std::min(mText.find_first_of(set, from), mText.size());
  start = static_cast<int>(std::min(end + 1, mText.size()));
  return mText.substr(from, end - from);
}

void CString::Format(const char* format, ...)
{
  mText.clear();
  va_list args;
  va_start(args, format);
  appendFormatted(mText, format, args);
  va_end(args);
}

void CString::AppendFormat(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  appendFormatted(mText, format, args);
  va_end(args);
}

// Until ReleaseBuffer is called the string is longer than its text: "ab" with a minimum of 10 has
// size 11, with the zero at index 2. The pointer is good only until the string is next changed.
char* CString::GetBuffer(int minLength)
{
  // A zero after the text lets ReleaseBuffer(-1) find where the writer stopped.
  const std::size_t length = mText.size();
  mText.resize(std::max(length, static_cast<std::size_t>(std::max(minLength, 0))) + 1);
  mText[length] = '\0';
  return mText.data();
}

// Cuts or zero-fills the text to the length first, so the terminator from GetBuffer lands right
// behind it.
char* CString::GetBufferSetLength(int length)
{
  mText.resize(static_cast<std::size_t>(std::max(length, 0)));
  return GetBuffer(length);
}

// A negative length ends the text at the first zero; any other is limited to the buffer's current
// size.
void CString::ReleaseBuffer(int newLength)
{
  const std::size_t length = newLength < 0
                                 ? std::strlen(mText.c_str())
                                 : std::min(static_cast<std::size_t>(newLength), mText.size());
  mText.resize(length);
}

CArchive& operator<<(CArchive& ar, const CString& text)
{
  return ar << text.str();
}

CArchive& operator>>(CArchive& ar, CString& text)
{
  std::string read;
  ar >> read;
  text = CString(std::move(read));
  return ar;
}

bool CString::LoadString(unsigned id)
{
  return kyAfxLoadString(id, mText);
}

// Replaces %1 to %9 with the matching insert: "%1 of %2" with the single insert "A" becomes "A of
// ". The result is emptied before loading, so a failed load leaves it empty.
bool AfxFormatStrings(CString& result, unsigned id, const char* const* inserts, int count)
{
  std::string format;
  result.Empty();
  if (!kyAfxLoadString(id, format))
    return false;
  std::string text;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // Anything but a percent sign followed by 1 to 9 is copied as it stands, including "%0", and a
    // percent sign at the very end has no next character to read. There is no escape: "%%1" gives
    // a percent sign followed by the first insert.
    const int which = i + 1 < format.size() && format[i] == '%' ? format[i + 1] - '1' : -1;
    if (which >= 0 && which < 9) {
      // An insert not given leaves nothing in its place.
      if (which < count && inserts && inserts[which])
        text += inserts[which];
      // Skips the digit; the loop itself steps over the percent sign.
      ++i;
    } else {
      text += format[i];
    }
  }
  result = text;
  return true;
}

bool AfxFormatString1(CString& result, unsigned id, const char* insert1)
{
  return AfxFormatStrings(result, id, &insert1, 1);
}

bool AfxFormatString2(CString& result, unsigned id, const char* insert1, const char* insert2)
{
  const char* inserts[] = {insert1, insert2};
  return AfxFormatStrings(result, id, inserts, 2);
}
