// QorRegistryInfo.cpp - typed settings below one registry location.
#include "QorRegistryInfo.h"
#include "KyDbHostApplicationServices.h"
#include "KyWinRegistryBatch.h"
#include "KyWinUser.h"
#include "QorRegistryValue.h"
#include "QorShortcuts.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace {

constexpr std::string_view kSoftware = "Software\\";
constexpr const char* kUnnamedProfile = "<<Unnamed Profile>>";

/// Sets `userFirst` for one look-up when `active`; restores it on every exit.
class UserFirstGuard {
public:
  UserFirstGuard(QorRegistryInfo& info, bool active) : mInfo(info), mSaved(info.userFirst())
  {
    if (active)
      info.setUserFirst(1);
  }
  ~UserFirstGuard() { mInfo.setUserFirst(mSaved); }
  UserFirstGuard(const UserFirstGuard&) = delete;
  UserFirstGuard& operator=(const UserFirstGuard&) = delete;

private:
  QorRegistryInfo& mInfo;
  int mSaved;
};

// Key names ignore case, so "SOFTWARE\" leads as well.
bool startsWithSoftware(std::string_view path)
{
  return path.size() >= kSoftware.size() &&
         std::equal(kSoftware.begin(), kSoftware.end(), path.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) ==
                  std::tolower(static_cast<unsigned char>(b));
         });
}

bool isWrite(REGSAM access)
{
  return (access & (KEY_SET_VALUE | KEY_CREATE_SUB_KEY)) != 0;
}

HKEY openOrCreate(HKEY parent, const std::string& subKey, REGSAM access, bool create)
{
  HKEY key = nullptr;
  if (create)
    kyRegCreateKey(parent, subKey.c_str(), access, &key);
  else
    kyRegOpenKey(parent, subKey.c_str(), access, &key);
  return key;
}

/// Writes a default read back where no value was: it is written with the
/// next change of the settings or at the program's end, not at once, as the
/// next program would read the same default.
template <class Write> void recordDefault(Write write)
{
  const KyRegDeferredWrites deferred;
  write();
}

bool anyValue(DWORD, const std::vector<BYTE>&)
{
  return true;
}

// Texts are kept as bytes here, so a three-letter text is four bytes long
// too: only types that hold raw bytes can be a number.
bool dwordValue(DWORD type, const std::vector<BYTE>& data)
{
  return (type == REG_DWORD || type == REG_BINARY) && data.size() == 4;
}

// The shortest text that reads back as the same number, whatever the
// locale: "%lf" would store a tiny default such as 1e-10 as 0.000000.
std::string formatDouble(double value)
{
  char text[32];
  const auto result = std::to_chars(text, text + sizeof text, value);
  return std::string(text, result.ptr);
}

std::optional<double> parseDouble(std::string_view text)
{
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

/// Reads the comma-separated numbers of a window text into `fields`; false
/// unless the text holds exactly that many numbers, each fitting its field.
template <class... Fields> bool parseFields(std::string_view text, Fields&... fields)
{
  bool ok = true;
  std::size_t index = 0;
  auto next = [&](auto& field) {
    const auto comma = std::min(text.find(','), text.size());
    const auto item = text.substr(0, comma);
    const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), field);
    ok = ok && !item.empty() && ec == std::errc() && end == item.data() + item.size() &&
         (++index == sizeof...(Fields)) == (comma == text.size());
    text.remove_prefix(std::min(comma + 1, text.size()));
  };
  (next(fields), ...);
  return ok;
}

} // namespace

QorRegistryInfo::QorRegistryInfo(HKEY rootKey, std::string keyPath, std::string name)
    : mName(std::move(name)), mKeyPath(std::move(keyPath)), mRootKey(rootKey),
      mOwnRootAccess(qorDefaultRegistrySwitch())
{
  // Only a leading "Software\": the word may also stand inside a product's path.
  if (startsWithSoftware(mKeyPath))
    mKeyPath.erase(0, kSoftware.size());
}

void QorRegistryInfo::resetSwitches()
{
  mUseProfile = 0;
  mPathOnly = 0;
  mUserFirst = 0;
}

int QorRegistryInfo::getDword(const std::string& subKey, const std::string& name, int defaultValue,
                              bool writeBack)
{
  if (const auto value = readDword(subKey, name))
    return static_cast<int>(*value);
  if (writeBack)
    recordDefault([&] { setDword(subKey, name, defaultValue); });
  return defaultValue;
}

unsigned QorRegistryInfo::getUInt(const std::string& subKey, const std::string& name,
                                  unsigned defaultValue, bool writeBack)
{
  if (const auto value = readDword(subKey, name))
    return *value;
  if (writeBack)
    recordDefault([&] { setUInt(subKey, name, defaultValue); });
  return defaultValue;
}

bool QorRegistryInfo::getBool(const std::string& subKey, const std::string& name, bool defaultValue,
                              bool writeBack)
{
  if (const auto value = readDword(subKey, name))
    return *value != 0;
  if (writeBack)
    recordDefault([&] { setBool(subKey, name, defaultValue); });
  return defaultValue;
}

double QorRegistryInfo::getDouble(const std::string& subKey, const std::string& name,
                                  double defaultValue, bool writeBack)
{
  const std::string text = getString(subKey, name, formatDouble(defaultValue).c_str(), writeBack);
  return parseDouble(text).value_or(defaultValue);
}

std::string QorRegistryInfo::getString(const std::string& subKey, const std::string& name,
                                       const char* defaultValue, bool writeBack)
{
  if (auto text = readText(subKey, name))
    return std::move(*text);
  if (writeBack)
    recordDefault([&] { setString(subKey, name.c_str(), defaultValue); });
  return defaultValue ? defaultValue : "";
}

bool QorRegistryInfo::getBinary(const std::string& subKey, const std::string& name,
                                std::vector<BYTE>& data)
{
  if (read(subKey, name, anyValue, data))
    return true;
  data.clear();
  return false;
}

bool QorRegistryInfo::getWindowRect(const std::string& subKey, const std::string& name,
                                    WINDOWPLACEMENT& placement)
{
  RECT rect;
  const auto text = readText(subKey, name);
  if (!text || !parseFields(*text, rect.left, rect.top, rect.right, rect.bottom))
    return false;
  placement = WINDOWPLACEMENT{};
  placement.ptMinPosition = {-1, -1};
  placement.ptMaxPosition = {-1, -1};
  placement.rcNormalPosition = rect;
  return true;
}

bool QorRegistryInfo::getWindowPlacement(const std::string& subKey, const std::string& name,
                                         WINDOWPLACEMENT& placement)
{
  WINDOWPLACEMENT stored;
  RECT& r = stored.rcNormalPosition;
  const auto text = readText(subKey, name);
  if (!text || !parseFields(*text, stored.flags, stored.showCmd, stored.ptMinPosition.x,
                            stored.ptMinPosition.y, stored.ptMaxPosition.x, stored.ptMaxPosition.y,
                            r.left, r.top, r.right, r.bottom))
    return false;
  placement = stored;
  return true;
}

bool QorRegistryInfo::setDword(const std::string& subKey, const std::string& name, int value)
{
  return write(subKey, name.c_str(), REG_DWORD, qorDwordBytes(static_cast<DWORD>(value)));
}

bool QorRegistryInfo::setUInt(const std::string& subKey, const std::string& name, unsigned value)
{
  return write(subKey, name.c_str(), REG_DWORD, qorDwordBytes(value));
}

bool QorRegistryInfo::setBool(const std::string& subKey, const std::string& name, bool value)
{
  return write(subKey, name.c_str(), REG_DWORD, qorDwordBytes(value ? 1 : 0));
}

bool QorRegistryInfo::setDouble(const std::string& subKey, const std::string& name, double value)
{
  return setString(subKey, name.c_str(), formatDouble(value).c_str());
}

bool QorRegistryInfo::setString(const std::string& subKey, const char* name, const char* text)
{
  if (!name) {
    const UserFirstGuard guard(*this, mOwnRootAccess == 0);
    const KyRegKeyPtr location(openLocation(kQorRegistryWriteAccess));
    return location && kyRegDeleteKey(location.get(), subKey.c_str()) == ERROR_SUCCESS;
  }
  if (!text) {
    const KyRegKeyPtr key(openForWrite(subKey));
    return key && kyRegDeleteValue(key.get(), name) == ERROR_SUCCESS;
  }
  return write(subKey, name, REG_SZ, qorTextBytes(text));
}

bool QorRegistryInfo::setBinary(const std::string& subKey, const std::string& name,
                                std::span<const BYTE> data)
{
  return write(subKey, name.c_str(), REG_BINARY, data);
}

bool QorRegistryInfo::setWindowRect(const std::string& subKey, const std::string& name,
                                    const WINDOWPLACEMENT& placement)
{
  const RECT& r = placement.rcNormalPosition;
  char text[64];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d", r.left, r.top, r.right, r.bottom);
  return setString(subKey, name.c_str(), text);
}

bool QorRegistryInfo::setWindowPlacement(const std::string& subKey, const std::string& name,
                                         const WINDOWPLACEMENT& p)
{
  const RECT& r = p.rcNormalPosition;
  char text[160];
  std::snprintf(text, sizeof text, "%u,%u,%d,%d,%d,%d,%d,%d,%d,%d", p.flags, p.showCmd,
                p.ptMinPosition.x, p.ptMinPosition.y, p.ptMaxPosition.x, p.ptMaxPosition.y, r.left,
                r.top, r.right, r.bottom);
  return setString(subKey, name.c_str(), text);
}

bool QorRegistryInfo::setWindowRectOf(const std::string& subKey, const std::string& name,
                                      HWND window)
{
  WINDOWPLACEMENT placement;
  return GetWindowPlacement(window, &placement) && setWindowRect(subKey, name, placement);
}

bool QorRegistryInfo::setWindowPlacementOf(const std::string& subKey, const std::string& name,
                                           HWND window)
{
  WINDOWPLACEMENT placement;
  if (!GetWindowPlacement(window, &placement))
    return false;
  placement.flags = IsZoomed(window) ? WPF_RESTORETOMAXIMIZED : 0;
  return setWindowPlacement(subKey, name, placement);
}

bool QorRegistryInfo::keyExists(const std::string& subKey)
{
  const bool profile = mRootKey == HKEY_CURRENT_USER && mUseProfile;
  const KyRegKeyPtr location(openLocation(profile ? kQorRegistryWriteAccess : KEY_READ));
  if (!location)
    return false;
  return KyRegKeyPtr(openOrCreate(location.get(), subKey, KEY_READ, false)) != nullptr;
}

HKEY QorRegistryInfo::openKey(const std::string& subKey, REGSAM access)
{
  const KyRegKeyPtr location(openLocation(access));
  if (!location)
    return nullptr;
  return openOrCreate(location.get(), subKey, access, isWrite(access) && creationAllowed());
}

HKEY QorRegistryInfo::openKeyForRead(const std::string& subKey)
{
  if (mOwnRootAccess == 0) {
    const UserFirstGuard guard(*this, true);
    if (HKEY key = openKey(subKey, KEY_READ))
      return key;
  }
  return openKey(subKey, KEY_READ);
}

HKEY QorRegistryInfo::openApplicationKey(REGSAM access)
{
  return openBelowSoftware(access, true);
}

HKEY QorRegistryInfo::openPathKey(REGSAM access)
{
  return openBelowSoftware(access, false);
}

HKEY QorRegistryInfo::openProfileKey(REGSAM access)
{
  const bool write = isWrite(access);
  const std::string& product = hostApplicationServices()->userProductRootKey();
  const KyRegKeyPtr profiles(
      openOrCreate(HKEY_CURRENT_USER, product + "\\Profiles", access | KEY_QUERY_VALUE, write));
  if (!profiles)
    return nullptr;
  DWORD type = 0;
  std::vector<BYTE> data;
  std::string profile;
  if (qorReadRegistryValue(profiles.get(), nullptr, type, data))
    profile = qorRegistryText(data);
  return openOrCreate(profiles.get(), profile.empty() ? kUnnamedProfile : profile, access, write);
}

HKEY QorRegistryInfo::openUserApplicationKey(REGSAM access)
{
  mUserFirst = 1;
  return openApplicationKey(access);
}

HKEY QorRegistryInfo::openLocation(REGSAM access)
{
  if (mRootKey == HKEY_CURRENT_USER && mUseProfile)
    return openProfileKey(access);
  return mPathOnly ? openPathKey(access) : openApplicationKey(access);
}

HKEY QorRegistryInfo::openBelowSoftware(REGSAM access, bool withName)
{
  const bool write = isWrite(access);
  if (write && !creationAllowed())
    return nullptr;
  std::string path = "Software";
  if (!mKeyPath.empty())
    path += '\\' + mKeyPath;
  if (withName && !mName.empty())
    path += '\\' + mName;
  return openOrCreate(mUserFirst ? HKEY_CURRENT_USER : mRootKey, path, access, write);
}

bool QorRegistryInfo::creationAllowed() const
{
  return mOwnRootAccess != 0 || mRootKey == HKEY_CURRENT_USER || mUserFirst != 0;
}

// Per-user values win: the first pass looks under HKEY_CURRENT_USER.
bool QorRegistryInfo::read(const std::string& subKey, const std::string& name, Usable usable,
                           std::vector<BYTE>& data)
{
  if (mOwnRootAccess == 0) {
    const UserFirstGuard guard(*this, true);
    if (readAt(subKey, name, usable, data))
      return true;
  }
  return readAt(subKey, name, usable, data);
}

bool QorRegistryInfo::readAt(const std::string& subKey, const std::string& name, Usable usable,
                             std::vector<BYTE>& data)
{
  const KyRegKeyPtr key(openKey(subKey, KEY_READ));
  DWORD type = 0;
  return key && qorReadRegistryValue(key.get(), name.c_str(), type, data) && usable(type, data);
}

std::optional<DWORD> QorRegistryInfo::readDword(const std::string& subKey, const std::string& name)
{
  std::vector<BYTE> data;
  if (!read(subKey, name, dwordValue, data))
    return std::nullopt;
  return qorDwordOf(data);
}

std::optional<std::string> QorRegistryInfo::readText(const std::string& subKey,
                                                     const std::string& name)
{
  std::vector<BYTE> data;
  if (!read(subKey, name, anyValue, data))
    return std::nullopt;
  return qorRegistryText(data);
}

bool QorRegistryInfo::write(const std::string& subKey, const char* name, DWORD type,
                            std::span<const BYTE> data)
{
  const KyRegKeyPtr key(openForWrite(subKey));
  return key && kyRegSetValue(key.get(), name, type, data.data(),
                              static_cast<DWORD>(data.size())) == ERROR_SUCCESS;
}

// Writes go to HKEY_CURRENT_USER unless the object keeps to its own root.
HKEY QorRegistryInfo::openForWrite(const std::string& subKey)
{
  const UserFirstGuard guard(*this, mOwnRootAccess == 0);
  return openKey(subKey, kQorRegistryWriteAccess);
}
