// KyWinOrdinals.h - the ordinal table a library exports for GetProcAddress
// by ordinal; libraries include only this.
#pragma once
#include <cstdint>

/// One row of the table a library exports under the C name
/// "kyWinOrdinals": an ordinal and the exported name it stands for. A row
/// with ordinal 0 ends the table.
struct KyWinOrdinal {
  std::uint16_t ordinal;
  const char* name;
};
