// QorLayerTexts.h - the texts of the layer-standard classes, from the
// command module's resource library.
#pragma once
#include <string>

#include "QorTextUtils.h"
#include "QorVerbixApp.h"

/// The name a new component or descriptive field starts with.
constexpr unsigned kQorDefaultLayerFieldName = 11812;

/// The text of `id`; empty when the library lacks it.
std::string qorLayerText(unsigned id);
/// The text in upper case, as layer names and codes are compared.
std::string qorLayerUpper(std::string text);

/// The text of `id` formatted with the arguments.
template <class... Args> std::string qorLayerMessage(unsigned id, const Args&... args)
{
  std::string text;
  QorResourceManager::formatString(text, qorVerbixAppName(), id, args...);
  return text;
}
