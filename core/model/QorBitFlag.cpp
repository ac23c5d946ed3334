// QorBitFlag.cpp - filing of bit flags.
#include "QorBitFlag.h"

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyResBuf.h"

// Hands the flag byte to the filers and returns their status as it is; a resbuf gives only its low
// 8 bits, so 0x1FF becomes 0xFF, and a null one leaves the flags alone.
Kymo::ErrorStatus QorBitFlag::qdfOutFields(KyDbQdfFiler* filer) const
{
  return filer->writeUInt8(value);
}

Kymo::ErrorStatus QorBitFlag::qdfInFields(KyDbQdfFiler* filer)
{
  return filer->readUInt8(&value);
}

Kymo::ErrorStatus QorBitFlag::dxfOutFields(int groupCode, KyDbDxfFiler* filer) const
{
  return filer->writeUInt8(groupCode, value);
}

Kymo::ErrorStatus QorBitFlag::setFromResbuf(const resbuf* buffer)
{
  if (buffer)
    value = static_cast<std::uint8_t>(buffer->resval.rint & 0xFF);
  return Kymo::eOk;
}
