// QorLayerTexts.cpp - texts of the layer-standard classes.
#include "QorLayerTexts.h"

std::string qorLayerText(unsigned id)
{
  std::string text;
  QorResourceManager::loadString(text, qorVerbixAppName(), id);
  return text;
}
