// QorTestDxf.h - DXF text of a drawing as tests compare it.
#pragma once
#include <string>

/// The text less the handle seed: a drawing taken back by UNDO or Cancel
/// keeps its seed where it was, as the undone objects keep their handles
/// used, so it compares equal but for it.
inline std::string qorDxfWithoutHandleSeed(std::string text)
{
  const std::size_t at = text.find("$HANDSEED\n");
  if (at == std::string::npos)
    return text;
  // The name, its group code and its value: three lines.
  std::size_t end = at;
  for (int line = 0; line < 3; ++line) {
    const std::size_t feed = text.find('\n', end);
    end = feed == std::string::npos ? text.size() : feed + 1;
  }
  return text.erase(at, end - at);
}
