// QorLayerTexts.cpp - texts of the layer-standard classes.
#include "QorLayerTexts.h"

#include <algorithm>
#include <cctype>

// Loads texts by number and upper-cases text for comparison; both functions hand back a new string
// and keep no state.
std::string qorLayerText(unsigned id)
{
  std::string text;
  QorResourceManager::loadString(text, qorVerbixAppName(), id);
  return text;
}

std::string qorLayerUpper(std::string text)
{
  // std::toupper needs a value in the range of unsigned char, so the lambda takes each byte as
  // one.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}
