// QorRegularExpression.cpp - regular expressions on PCRE2.
#include "QorRegularExpression.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <memory>
#include <pcre2.h>

namespace {

struct CodeDeleter {
  void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
struct MatchDataDeleter {
  void operator()(pcre2_match_data* data) const { pcre2_match_data_free(data); }
};
using Code = std::unique_ptr<pcre2_code, CodeDeleter>;
using MatchData = std::unique_ptr<pcre2_match_data, MatchDataDeleter>;

/// One match: the byte ranges of the whole match and its groups (unset groups are empty).
struct Found {
  std::vector<std::pair<std::size_t, std::size_t>> groups;
};

/// Characters (code points) in the first `bytes` bytes of UTF-8 text.
int characters(const std::string& text, std::size_t bytes)
{
  int count = 0;
  for (std::size_t i = 0; i < bytes && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
      ++count;
  return count;
}

/// Every match in order (only the first unless `global`); false when the
/// pattern does not compile or the text is no UTF-8.
bool findAll(const std::string& pattern, bool ignoreCase, bool global, const std::string& text,
             std::vector<Found>& found)
{
  int error = 0;
  PCRE2_SIZE offset = 0;
  const Code code(pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), pattern.size(),
                                PCRE2_UTF | PCRE2_UCP | (ignoreCase ? PCRE2_CASELESS : 0), &error,
                                &offset, nullptr));
  if (!code)
    return false;
  const MatchData data(pcre2_match_data_create_from_pattern(code.get(), nullptr));
  if (!data)
    return false;
  const auto subject = reinterpret_cast<PCRE2_SPTR>(text.c_str());
  std::size_t start = 0;
  while (start <= text.size()) {
    const int rc = pcre2_match(code.get(), subject, text.size(), start, 0, data.get(), nullptr);
    if (rc == PCRE2_ERROR_NOMATCH)
      return true;
    if (rc < 0)
      return false;
    const PCRE2_SIZE* vector = pcre2_get_ovector_pointer(data.get());
    const std::uint32_t pairs = pcre2_get_ovector_count(data.get());
    Found match;
    for (std::uint32_t g = 0; g < pairs; ++g) {
      const bool set = g < static_cast<std::uint32_t>(rc) && vector[2 * g] != PCRE2_UNSET;
      match.groups.emplace_back(set ? vector[2 * g] : 0, set ? vector[2 * g + 1] : 0);
    }
    const auto [begin, end] = match.groups.front();
    found.push_back(std::move(match));
    if (!global)
      return true;
    // An empty match moves on by one character so the search ends.
    start = end;
    if (end == begin) {
      ++start;
      while (start < text.size() && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80)
        ++start;
    }
  }
  return true;
}

/// The replacement with its "$" references filled from the match.
std::string expand(const std::string& replacement, const std::string& text, const Found& match)
{
  std::string out;
  const auto part = [&text](std::pair<std::size_t, std::size_t> range) {
    return text.substr(range.first, range.second - range.first);
  };
  for (std::size_t i = 0; i < replacement.size(); ++i) {
    const char c = replacement[i];
    const char next = i + 1 < replacement.size() ? replacement[i + 1] : '\0';
    if (c != '$' || next == '\0') {
      out += c;
      continue;
    }
    if (next == '$') {
      out += '$';
    } else if (next == '&') {
      out += part(match.groups.front());
    } else if (next == '`') {
      out += text.substr(0, match.groups.front().first);
    } else if (next == '\'') {
      out += text.substr(match.groups.front().second);
    } else if (next >= '0' && next <= '9') {
      // Two digits when they name a group, else one; "$0" and unknown groups stay as written.
      const char after = i + 2 < replacement.size() ? replacement[i + 2] : '\0';
      std::size_t group = static_cast<std::size_t>(next - '0');
      std::size_t used = 2;
      if (after >= '0' && after <= '9' && group * 10 + (after - '0') < match.groups.size()) {
        group = group * 10 + static_cast<std::size_t>(after - '0');
        used = 3;
      }
      if (group == 0 || group >= match.groups.size()) {
        out += c;
        continue;
      }
      out += part(match.groups[group]);
      i += used - 1;
      continue;
    } else {
      out += c;
      continue;
    }
    ++i;
  }
  return out;
}

} // namespace

QorRegularExpression::QorRegularExpression(const char* pattern)
{
  setPattern(pattern);
}

void QorRegularExpression::setPattern(const char* pattern)
{
  if (pattern)
    mPattern = pattern;
}

bool QorRegularExpression::test(const char* text)
{
  mMatches.clear();
  std::vector<Found> found;
  return text && findAll(mPattern, mIgnoreCase, false, text, found) && !found.empty();
}

bool QorRegularExpression::execute(const char* text)
{
  mMatches.clear();
  std::vector<Found> found;
  const std::string subject = text ? text : "";
  if (!text || !findAll(mPattern, mIgnoreCase, mGlobal, subject, found))
    return false;
  for (const Found& match : found) {
    const auto [begin, end] = match.groups.front();
    mMatches.push_back({subject.substr(begin, end - begin), characters(subject, begin),
                        characters(subject, end) - characters(subject, begin)});
  }
  return true;
}

void QorRegularExpression::replace(const char* text, const char* replacement, std::string& out)
{
  mMatches.clear();
  out.clear();
  std::vector<Found> found;
  const std::string subject = text ? text : "";
  if (!text || !findAll(mPattern, mIgnoreCase, mGlobal, subject, found))
    return;
  const std::string with = replacement ? replacement : "";
  std::size_t copied = 0;
  for (const Found& match : found) {
    const auto [begin, end] = match.groups.front();
    out += subject.substr(copied, begin - copied);
    out += expand(with, subject, match);
    copied = end;
  }
  out += subject.substr(copied);
}

void QorRegularExpression::matchValue(int i, std::string& out) const
{
  out = valid(i) ? mMatches[static_cast<std::size_t>(i)].value : std::string();
}

int QorRegularExpression::matchFirstIndex(int i) const
{
  return valid(i) ? mMatches[static_cast<std::size_t>(i)].firstIndex : -1;
}

int QorRegularExpression::matchLength(int i) const
{
  return valid(i) ? mMatches[static_cast<std::size_t>(i)].length : -1;
}

#undef PCRE2_CODE_UNIT_WIDTH
