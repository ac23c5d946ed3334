// QorUiCellText.h - text helpers shared by the cells and their edit boxes.
#pragma once
#include <algorithm>
#include <cctype>
#include <string>

/// The text without the white space in front of it.
inline std::string qorCellWithoutLeadingBlanks(const std::string& text)
{
  return {std::find_if(text.begin(), text.end(), [](unsigned char c) { return !std::isspace(c); }),
          text.end()};
}
