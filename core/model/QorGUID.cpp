// QorGUID.cpp - identifiers: random creation, registry text and filing.
#include "QorGUID.h"

#include <cstring>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorValueFiling.h"

QorGUID::QorGUID()
{
  generate();
}

QorGUID::QorGUID(std::string_view text)
{
  setFromString(text);
}

Kymo::ErrorStatus QorGUID::generate()
{
  return SUCCEEDED(CoCreateGuid(&mValue)) ? Kymo::eOk : Kymo::eNotAvailable;
}

bool QorGUID::setFromString(std::string_view text)
{
  // Parsed into a local, so text that is refused leaves the identifier unchanged. The view is
  // copied into a string because a view need not end in a null.
  GUID value{};
  if (FAILED(kyGuidFromText(std::string(text), &value)))
    return false;
  mValue = value;
  return true;
}

bool QorGUID::equals(const QorGUID& other) const
{
  return mValue == other.mValue;
}

void QorGUID::toString(std::string& text) const
{
  text = kyGuidText(mValue);
}

Kymo::ErrorStatus QorGUID::qdfOutFields(KyDbQdfFiler* filer) const
{
  // Filed field by field, 4 + 2 + 2 + 8 = 16 bytes, so the filer handles the integers as integers;
  // Data4 is a plain byte array and goes out raw.
  filer->writeUInt32(mValue.Data1);
  filer->writeUInt16(mValue.Data2);
  filer->writeUInt16(mValue.Data3);
  filer->writeRaw(mValue.Data4, sizeof mValue.Data4);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGUID::qdfInFields(KyDbQdfFiler* filer)
{
  GUID read{};
  filer->readUInt32(&read.Data1);
  filer->readUInt16(&read.Data2);
  filer->readUInt16(&read.Data3);
  // One check covers the three reads above; the raw bytes are not asked for after a failure.
  if (filer->filerStatus() == Kymo::eOk)
    filer->readRaw(read.Data4, sizeof read.Data4);
  if (filer->filerStatus() == Kymo::eOk)
    mValue = read;
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGUID::dxfOutFields(KyDbDxfFiler* filer) const
{
  std::string text;
  toString(text);
  return qorDxfOutLongString(filer, text);
}

Kymo::ErrorStatus QorGUID::dxfInFields(KyDbDxfFiler* filer)
{
  std::string text;
  const Kymo::ErrorStatus es = qorDxfInLongString(filer, text);
  // Parsed only after a successful read; a failed one leaves the identifier as it was.
  if (es == Kymo::eOk)
    setFromString(text);
  return es;
}
