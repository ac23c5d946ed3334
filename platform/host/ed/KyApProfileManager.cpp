// KyApProfileManager.cpp - current profile in the registry and its reactors.
#include "KyApProfileManager.h"

#include <algorithm>
#include <cstring>

#include "KyDbHostApplicationServices.h"
#include "KyWinRegistry.h"

namespace {

constexpr const char* kUnnamedProfileName = "<<Unnamed Profile>>";

std::string profilesKeyPath()
{
  return hostApplicationServices()->userProductRootKey() + "\\Profiles";
}

/// Closes the key at the end of its scope.
class ProfileKey {
public:
  ProfileKey(const std::string& path, bool write)
  {
    if (write)
      kyRegCreateKey(HKEY_CURRENT_USER, path.c_str(), KEY_ALL_ACCESS, &mKey);
    else
      kyRegOpenKey(HKEY_CURRENT_USER, path.c_str(), KEY_READ, &mKey);
  }
  ~ProfileKey()
  {
    if (mKey)
      kyRegCloseKey(mKey);
  }
  ProfileKey(const ProfileKey&) = delete;
  ProfileKey& operator=(const ProfileKey&) = delete;
  HKEY get() const { return mKey; }

private:
  HKEY mKey = nullptr;
};

// The registry deletes only keys without sub-keys, so a profile goes leaves first.
bool deleteKeyTree(HKEY parent, const std::string& name)
{
  HKEY key = nullptr;
  if (kyRegOpenKey(parent, name.c_str(), KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
    return true; // nothing stored is already empty
  bool deleted = true;
  for (;;) {
    char child[256];
    DWORD size = sizeof child;
    if (kyRegEnumKey(key, 0, child, &size) != ERROR_SUCCESS)
      break;
    if (!deleteKeyTree(key, child)) {
      deleted = false;
      break;
    }
  }
  kyRegCloseKey(key);
  return deleted && kyRegDeleteKey(parent, name.c_str()) == ERROR_SUCCESS;
}

} // namespace

std::string KyApProfileManager::currentProfile() const
{
  ProfileKey profiles(profilesKeyPath(), false);
  char name[512] = {};
  DWORD size = sizeof name - 1;
  DWORD type = 0;
  if (!profiles.get() ||
      kyRegQueryValue(profiles.get(), nullptr, &type, reinterpret_cast<BYTE*>(name), &size) !=
          ERROR_SUCCESS ||
      type != REG_SZ || name[0] == '\0')
    return kUnnamedProfileName;
  return std::string(name, strnlen(name, size));
}

Kymo::ErrorStatus KyApProfileManager::setCurrentProfile(const std::string& name)
{
  if (name.empty())
    return Kymo::eInvalidInput;
  fire([&](KyApProfileManagerReactor& r) { r.currentProfileWillChange(name.c_str()); });
  ProfileKey profiles(profilesKeyPath(), true);
  if (!profiles.get() ||
      kyRegSetValue(profiles.get(), nullptr, REG_SZ, reinterpret_cast<const BYTE*>(name.c_str()),
                    static_cast<DWORD>(name.size() + 1)) != ERROR_SUCCESS)
    return Kymo::eInvalidInput;
  fire([&](KyApProfileManagerReactor& r) { r.currentProfileChanged(name.c_str()); });
  return Kymo::eOk;
}

Kymo::ErrorStatus KyApProfileManager::resetProfile(const std::string& name)
{
  if (name.empty())
    return Kymo::eInvalidInput;
  const bool current = name == currentProfile();
  fire([&](KyApProfileManagerReactor& r) {
    current ? r.currentProfileWillBeReset(name.c_str()) : r.profileWillReset(name.c_str());
  });
  ProfileKey profiles(profilesKeyPath(), true);
  if (!profiles.get() || !deleteKeyTree(profiles.get(), name))
    return Kymo::eInvalidInput;
  fire([&](KyApProfileManagerReactor& r) {
    current ? r.currentProfileReset(name.c_str()) : r.profileReset(name.c_str());
  });
  return Kymo::eOk;
}

void KyApProfileManager::saveCurrentProfile()
{
  const std::string name = currentProfile();
  fire([&](KyApProfileManagerReactor& r) { r.currentProfileWillBeSaved(name.c_str()); });
  fire([&](KyApProfileManagerReactor& r) { r.currentProfileSaved(name.c_str()); });
}

void KyApProfileManager::addReactor(KyApProfileManagerReactor* reactor)
{
  if (reactor && std::find(mReactors.begin(), mReactors.end(), reactor) == mReactors.end())
    mReactors.push_back(reactor);
}

void KyApProfileManager::removeReactor(KyApProfileManagerReactor* reactor)
{
  std::erase(mReactors, reactor);
}

template <typename Notify> void KyApProfileManager::fire(Notify notify)
{
  // A copy: a reactor told may remove itself or another.
  const std::vector<KyApProfileManagerReactor*> told = mReactors;
  for (KyApProfileManagerReactor* reactor : told)
    if (std::find(mReactors.begin(), mReactors.end(), reactor) != mReactors.end())
      notify(*reactor);
}

KyApProfileManager* kyedProfileManager()
{
  static KyApProfileManager manager;
  return &manager;
}
