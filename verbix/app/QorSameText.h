// QorSameText.h - names and keywords compare without regard to case.
#pragma once
#include <string>
#include <strings.h>

inline bool qorSameText(const std::string& a, const std::string& b)
{
  return strcasecmp(a.c_str(), b.c_str()) == 0;
}
