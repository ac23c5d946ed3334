// QorCoreTexts.h - the object library's own resource strings, formatted.
#pragma once
#include <string>

#include "QorResourceManager.h"

/// String `id` of QorCore40's resource library formatted with the arguments;
/// empty when the library lacks it.
template <class... Args> std::string qorCoreMessage(unsigned id, const Args&... args)
{
  std::string text;
  QorResourceManager::formatString(text, "QorCore40", id, args...);
  return text;
}

/// String `id` of QorCore40's resource library, or the fallback when the
/// library lacks it: labels stay readable without the resources.
inline std::string qorCoreLabel(unsigned id, const char* fallback)
{
  std::string text = qorCoreMessage(id);
  return text.empty() ? fallback : text;
}
