// QorUiMarkers.h - what the controls share about their texts: the marker
// words for no choice, a mixed value and every choice (the built-in words
// before the library's start-up), the comparison of whole item texts
// without regard to case, and the range of mouse messages tips watch.
#pragma once
#include <algorithm>
#include <cctype>
#include <string>

#include "KyWinUserTypes.h"
#include "QorSharedTexts.h"

inline std::string qorUiNoneText()
{
  return qorStrNone ? qorStrNone : "*NONE*";
}

inline std::string qorUiVariesText()
{
  return qorStrVaries ? qorStrVaries : "*VARIES*";
}

inline std::string qorUiAllText()
{
  return qorStrAll ? qorStrAll : "*ALL*";
}

inline bool qorUiSameText(const std::string& a, const std::string& b)
{
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

/// Mouse messages from a move to the middle button's double click.
inline bool qorUiIsMouseMessage(UINT message)
{
  return message >= WM_MOUSEMOVE && message <= 0x0209;
}
