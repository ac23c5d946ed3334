// KyComBase.cpp - identifiers and the exception-to-result guard.
#include "KyComBase.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <uuid/uuid.h>

namespace {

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

// The 16 bytes in text order: the first three fields are big-endian numbers there.
GUID fromTextOrder(const std::uint8_t* bytes)
{
  GUID guid{};
  guid.Data1 = std::uint32_t(bytes[0]) << 24 | std::uint32_t(bytes[1]) << 16 |
               std::uint32_t(bytes[2]) << 8 | bytes[3];
  guid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
  guid.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
  std::memcpy(guid.Data4, bytes + 8, 8);
  return guid;
}

} // namespace

bool operator<(const GUID& a, const GUID& b)
{
  if (a.Data1 != b.Data1)
    return a.Data1 < b.Data1;
  if (a.Data2 != b.Data2)
    return a.Data2 < b.Data2;
  if (a.Data3 != b.Data3)
    return a.Data3 < b.Data3;
  return std::memcmp(a.Data4, b.Data4, 8) < 0;
}

HRESULT CoCreateGuid(GUID* guid)
{
  if (!guid)
    return E_POINTER;
  uuid_t bytes;
  uuid_generate_random(bytes);
  *guid = fromTextOrder(bytes);
  return S_OK;
}

std::string kyGuidText(const GUID& g)
{
  char text[40];
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", g.Data1,
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                g.Data4[5], g.Data4[6], g.Data4[7]);
  return text;
}

HRESULT kyGuidFromText(const std::string& text, GUID* guid)
{
  if (!guid)
    return E_POINTER;
  *guid = GUID_NULL;
  static constexpr char kPattern[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  if (text.size() != sizeof kPattern - 1)
    return CO_E_CLASSSTRING;
  std::uint8_t bytes[16] = {};
  int nibble = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kPattern[i] != 'X') {
      if (text[i] != kPattern[i])
        return CO_E_CLASSSTRING;
      continue;
    }
    const int digit = hexDigit(text[i]);
    if (digit < 0)
      return CO_E_CLASSSTRING;
    bytes[nibble / 2] = static_cast<std::uint8_t>(bytes[nibble / 2] << 4 | digit);
    ++nibble;
  }
  *guid = fromTextOrder(bytes);
  return S_OK;
}

HRESULT kyComGuardCurrentException() noexcept
{
  try {
    throw;
  } catch (const _com_error& error) {
    return error.Error();
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (const std::exception&) {
    return E_FAIL;
  } catch (...) {
    return E_ABORT;
  }
}
