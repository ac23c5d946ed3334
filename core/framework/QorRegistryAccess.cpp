// QorRegistryAccess.cpp - one open registry key for reading, writing, deleting.
#include "QorRegistryAccess.h"
#include "QorRegistryValue.h"
#include <algorithm>
#include <utility>

namespace {

// Names longer than this are not the family's and are not enumerated.
constexpr DWORD kMaxNameLength = 1024;

} // namespace

bool qorReadRegistryValue(HKEY key, const char* name, DWORD& type, std::vector<BYTE>& data)
{
  DWORD size = 0;
  if (kyRegQueryValue(key, name, &type, nullptr, &size) != ERROR_SUCCESS)
    return false;
  data.resize(size);
  return kyRegQueryValue(key, name, &type, data.data(), &size) == ERROR_SUCCESS;
}

std::vector<BYTE> qorDwordBytes(DWORD value)
{
  return {static_cast<BYTE>(value), static_cast<BYTE>(value >> 8), static_cast<BYTE>(value >> 16),
          static_cast<BYTE>(value >> 24)};
}

std::vector<BYTE> qorTextBytes(std::string_view text)
{
  std::vector<BYTE> bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

DWORD qorDwordOf(const std::vector<BYTE>& data)
{
  DWORD value = 0;
  for (auto byte = data.rbegin(); byte != data.rend(); ++byte)
    value = value << 8 | *byte;
  return value;
}

std::string qorRegistryText(const std::vector<BYTE>& data)
{
  return std::string(data.begin(), std::find(data.begin(), data.end(), BYTE{0}));
}

QorRegistryAccess::QorRegistryAccess(HKEY root, const std::string& subKey)
{
  QorRegistryAccess::open(root, subKey);
}

QorRegistryAccess::~QorRegistryAccess()
{
  if (mKey)
    kyRegCloseKey(mKey);
}

bool QorRegistryAccess::open(HKEY root, const std::string& subKey)
{
  HKEY key = nullptr;
  kyRegOpenKey(root, subKey.c_str(), KEY_READ, &key);
  return hold(key);
}

void QorRegistryAccess::close()
{
  if (mKey)
    kyRegCloseKey(mKey);
  mKey = nullptr;
}

HKEY QorRegistryAccess::detach()
{
  return std::exchange(mKey, nullptr);
}

bool QorRegistryAccess::hold(HKEY key)
{
  close();
  mKey = key;
  return isOpen();
}

DWORD QorRegistryAccess::valueType(const std::string& name, DWORD& size) const
{
  DWORD type = 0;
  size = 0;
  if (kyRegQueryValue(mKey, name.c_str(), &type, nullptr, &size) != ERROR_SUCCESS)
    return 0;
  return type;
}

DWORD QorRegistryAccess::getDword(const std::string& name) const
{
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!qorReadRegistryValue(mKey, name.c_str(), type, data) || type != REG_DWORD ||
      data.size() != 4)
    return 0;
  return qorDwordOf(data);
}

std::string QorRegistryAccess::getString(const std::string& name) const
{
  DWORD type = 0;
  std::vector<BYTE> data;
  if (!qorReadRegistryValue(mKey, name.c_str(), type, data) || type != REG_SZ)
    return {};
  return qorRegistryText(data);
}

bool QorRegistryAccess::enumKey(DWORD index, std::string& name) const
{
  char buffer[kMaxNameLength + 1];
  DWORD size = sizeof buffer;
  if (kyRegEnumKey(mKey, index, buffer, &size) != ERROR_SUCCESS)
    return false;
  name.assign(buffer, size);
  return true;
}

bool QorRegistryAccess::enumValue(DWORD index, std::string& name, DWORD& type) const
{
  char buffer[kMaxNameLength + 1];
  DWORD size = sizeof buffer;
  if (kyRegEnumValue(mKey, index, buffer, &size, &type, nullptr, nullptr) != ERROR_SUCCESS)
    return false;
  name.assign(buffer, size);
  return true;
}

QorRegistryWriteAccess::QorRegistryWriteAccess(HKEY root, const std::string& subKey)
{
  QorRegistryWriteAccess::open(root, subKey);
}

bool QorRegistryWriteAccess::open(HKEY root, const std::string& subKey)
{
  HKEY key = nullptr;
  kyRegCreateKey(root, subKey.c_str(), kQorRegistryWriteAccess, &key);
  return hold(key);
}

bool QorRegistryWriteAccess::setDword(const std::string& name, DWORD value)
{
  const auto bytes = qorDwordBytes(value);
  return kyRegSetValue(key(), name.c_str(), REG_DWORD, bytes.data(), 4) == ERROR_SUCCESS;
}

bool QorRegistryWriteAccess::setString(const std::string& name, const std::string& text)
{
  const auto bytes = qorTextBytes(text);
  return kyRegSetValue(key(), name.c_str(), REG_SZ, bytes.data(),
                       static_cast<DWORD>(bytes.size())) == ERROR_SUCCESS;
}

bool QorRegistryWriteAccess::createKey(const std::string& subKey)
{
  return createKey(subKey, {});
}

bool QorRegistryWriteAccess::createKey(const std::string& subKey,
                                       const std::vector<std::string>& subKeyNames)
{
  QorRegistryWriteAccess created(key(), subKey);
  if (!created.isOpen())
    return false;
  return std::all_of(subKeyNames.begin(), subKeyNames.end(), [&](const std::string& name) {
    return QorRegistryWriteAccess(created.key(), name).isOpen();
  });
}

QorRegistryDeleteAccess::QorRegistryDeleteAccess(HKEY root, const std::string& subKey)
    : QorRegistryWriteAccess(root, subKey)
{
}

bool QorRegistryDeleteAccess::deleteValue(const std::string& name)
{
  return kyRegDeleteValue(key(), name.c_str()) == ERROR_SUCCESS;
}

bool QorRegistryDeleteAccess::deleteKey(const std::string& subKey)
{
  return kyRegDeleteKey(key(), subKey.c_str()) == ERROR_SUCCESS;
}

bool QorRegistryDeleteAccess::deleteKeyTree(const std::string& subKey)
{
  if (deleteKey(subKey))
    return true;
  // Opening creates a missing key, so a missing sub-key ends up deleted too.
  bool emptied = false;
  {
    QorRegistryDeleteAccess below(key(), subKey);
    emptied = below.isOpen() && below.deleteAllSubKeys();
  }
  return emptied && deleteKey(subKey);
}

bool QorRegistryDeleteAccess::deleteAllSubKeys()
{
  std::vector<std::string> names;
  for (std::string name; enumKey(static_cast<DWORD>(names.size()), name);)
    names.push_back(name);
  return std::all_of(names.begin(), names.end(),
                     [&](const std::string& name) { return deleteKeyTree(name); });
}

bool QorRegistryDeleteAccess::deleteAllValues()
{
  std::vector<std::string> names;
  DWORD type = 0;
  for (std::string name; enumValue(static_cast<DWORD>(names.size()), name, type);)
    names.push_back(name);
  return std::all_of(names.begin(), names.end(),
                     [&](const std::string& name) { return deleteValue(name); });
}
