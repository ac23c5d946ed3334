// QorEdifexFuzzGroups.h - DXF groups from a fuzzer's bytes, for the fuzz
// targets over the element library's readers.
#pragma once
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"

/// Lines of "code value": integers, reals or text by what the value looks like.
inline std::vector<KyDbDxfItem> qorFuzzDxfGroups(std::span<const std::uint8_t> bytes)
{
  std::istringstream lines(std::string(bytes.begin(), bytes.end()));
  std::vector<KyDbDxfItem> items;
  int code = 0;
  std::string value;
  while (lines >> code >> value) {
    KyDbDxfItem item;
    item.code = code;
    try {
      std::size_t used = 0;
      const long long whole = std::stoll(value, &used);
      if (used == value.size())
        item.value = static_cast<std::int64_t>(whole);
      else
        item.value = std::stod(value);
    } catch (const std::exception&) {
      item.value = value;
    }
    items.push_back(item);
  }
  return items;
}
