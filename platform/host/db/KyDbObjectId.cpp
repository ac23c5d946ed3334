// KyDbObjectId.cpp - handles as text, and ids resolved through the database registry.
#include "KyDbObjectId.h"

#include <charconv>
#include <cstring>

#include "KyDbAccess.h"

// Writes handles as hexadecimal text and reads them back, and answers what an id refers to by
// looking it up anew on every call. An id holds numbers and no pointer, so database() starts from
// the serial and the object tests go through KyDbAccess::object.
const KyDbObjectId KyDbObjectId::kNull;

std::string KyDbHandle::text() const
{
  char buffer[17];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, mValue, 16);
  std::string hex(buffer, result.ptr);
  for (char& c : hex)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return hex;
}

bool KyDbHandle::getIntoAsciiBuffer(char* buffer, std::size_t size) const
{
  const std::string hex = text();
  // The size has to exceed the digit count to leave room for the terminator: "1F" needs 3 bytes.
  if (!buffer || size <= hex.size())
    return false;
  std::memcpy(buffer, hex.c_str(), hex.size() + 1);
  return true;
}

std::optional<KyDbHandle> KyDbHandle::fromText(std::string_view text)
{
  std::uint64_t value = 0;
  if (text.empty() || text.size() > 16)
    return std::nullopt;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  // Parsing stops at the first character that is no hex digit, so the end check is what rejects
  // "1G" or "0x1F".
  if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    return std::nullopt;
  return KyDbHandle(value);
}

KyDbDatabase* KyDbObjectId::database() const
{
  return isNull() ? nullptr : KyDbDatabase::fromSerial(mSerial);
}

bool KyDbObjectId::isValid() const
{
  return KyDbAccess::object(*this) != nullptr;
}

bool KyDbObjectId::isErased() const
{
  const KyDbObject* object = KyDbAccess::object(*this);
  return object && object->isErased();
}

std::string KyDbObjectId::text() const
{
  return isNull() ? "<KyDbObjectId::kNull>" : handle().text();
}
