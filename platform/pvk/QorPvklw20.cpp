// QorPvklw20.cpp - the graphics toolkit's light build: three entry points
// by ordinal, each passing its integer through.
#include <cstdint>

#include "KyWinOrdinals.h"

extern "C" std::int32_t qorPvklwEntry100(std::int32_t value)
{
  return value;
}

extern "C" std::int32_t qorPvklwEntry101(std::int32_t value)
{
  return value;
}

extern "C" std::int32_t qorPvklwEntry102(std::int32_t value)
{
  return value;
}

extern "C" const KyWinOrdinal kyWinOrdinals[] = {
    {100, "qorPvklwEntry100"}, {101, "qorPvklwEntry101"}, {102, "qorPvklwEntry102"}, {0, nullptr}};
