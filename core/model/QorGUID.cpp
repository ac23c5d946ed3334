// QorGUID.cpp - identifiers: random creation, registry text and filing.
#include "QorGUID.h"

#include <array>
#include <cstring>
#include <random>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorValueFiling.h"

namespace {

constexpr std::size_t kTextLength = 38;
// Where the hyphens stand in the text form, braces included.
constexpr std::array<std::size_t, 4> kHyphens = {9, 14, 19, 24};

int hexDigit(char c)
{
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// The 16 bytes in text order: Data1..Data3 most significant digit first, then Data4.
std::array<std::uint8_t, 16> textOrderBytes(const GUID& value)
{
  std::array<std::uint8_t, 16> bytes{};
  for (int i = 0; i < 4; ++i)
    bytes[i] = static_cast<std::uint8_t>(value.Data1 >> (24 - 8 * i));
  bytes[4] = static_cast<std::uint8_t>(value.Data2 >> 8);
  bytes[5] = static_cast<std::uint8_t>(value.Data2);
  bytes[6] = static_cast<std::uint8_t>(value.Data3 >> 8);
  bytes[7] = static_cast<std::uint8_t>(value.Data3);
  std::memcpy(&bytes[8], value.Data4, 8);
  return bytes;
}

GUID fromTextOrder(const std::array<std::uint8_t, 16>& bytes)
{
  GUID value{};
  for (int i = 0; i < 4; ++i)
    value.Data1 = (value.Data1 << 8) | bytes[i];
  value.Data2 = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
  value.Data3 = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
  std::memcpy(value.Data4, &bytes[8], 8);
  return value;
}

bool isHyphenPosition(std::size_t position)
{
  for (std::size_t hyphen : kHyphens)
    if (hyphen == position)
      return true;
  return false;
}

} // namespace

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
  try {
    std::random_device source;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
      const std::uint32_t word = source();
      std::memcpy(&bytes[i], &word, 4);
    }
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80); // the standard variant
    mValue = fromTextOrder(bytes);
    return Kymo::eOk;
  } catch (const std::exception&) {
    return Kymo::eNotAvailable;
  }
}

bool QorGUID::setFromString(std::string_view text)
{
  if (text.size() != kTextLength || text.front() != '{' || text.back() != '}')
    return false;
  std::array<std::uint8_t, 16> bytes{};
  std::size_t next = 0;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (isHyphenPosition(i)) {
      if (text[i] != '-')
        return false;
      continue;
    }
    const int high = hexDigit(text[i]);
    const int low = hexDigit(text[++i]);
    if (high < 0 || low < 0 || isHyphenPosition(i))
      return false;
    bytes[next++] = static_cast<std::uint8_t>(high << 4 | low);
  }
  mValue = fromTextOrder(bytes);
  return true;
}

bool QorGUID::equals(const QorGUID& other) const
{
  return textOrderBytes(mValue) == textOrderBytes(other.mValue);
}

void QorGUID::toString(std::string& text) const
{
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string result(1, '{');
  for (std::uint8_t byte : textOrderBytes(mValue)) {
    if (isHyphenPosition(result.size()))
      result.push_back('-');
    result.push_back(kDigits[byte >> 4]);
    result.push_back(kDigits[byte & 0x0F]);
  }
  result.push_back('}');
  text = std::move(result);
}

Kymo::ErrorStatus QorGUID::qdfOutFields(KyDbQdfFiler* filer) const
{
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
  if (es == Kymo::eOk)
    setFromString(text);
  return es;
}
