// KyApProfileManager.h - the host's user profiles: the current profile named
// under the user's product key, switched, saved and reset, with reactors told
// before and after each of these.
#pragma once
#include <string>
#include <vector>

#include "KyErrorStatus.h"

/// Watcher of the profiles; every notification carries the profile's name and
/// does nothing by default.
class KyApProfileManagerReactor {
public:
  virtual ~KyApProfileManagerReactor() = default;
  virtual void currentProfileWillChange(const char* /*newProfile*/) {}
  virtual void currentProfileChanged(const char* /*newProfile*/) {}
  virtual void currentProfileWillBeReset(const char* /*profile*/) {}
  virtual void currentProfileReset(const char* /*profile*/) {}
  virtual void currentProfileWillBeSaved(const char* /*profile*/) {}
  virtual void currentProfileSaved(const char* /*profile*/) {}
  virtual void profileWillReset(const char* /*profile*/) {}
  virtual void profileReset(const char* /*profile*/) {}
};

/// The profiles live under HKEY_CURRENT_USER\<user product key>\Profiles,
/// whose default value names the current one ("<<Unnamed Profile>>" when unset).
class KyApProfileManager {
public:
  std::string currentProfile() const;
  /// eInvalidInput for an empty name or when the registry refuses the
  /// change (the reactors then hear only that it would change).
  Kymo::ErrorStatus setCurrentProfile(const std::string& name);
  /// Empties the profile's settings: the current profile's reactors hear the
  /// current-profile notifications, any other profile's the plain ones.
  Kymo::ErrorStatus resetProfile(const std::string& name);
  /// Nothing is cached, so saving only tells the reactors.
  void saveCurrentProfile();

  /// Twice keeps one entry; a reactor may remove itself while being told.
  void addReactor(KyApProfileManagerReactor* reactor);
  void removeReactor(KyApProfileManagerReactor* reactor);

private:
  template <typename Notify> void fire(Notify notify);
  std::vector<KyApProfileManagerReactor*> mReactors;
};

/// The host's profile manager.
KyApProfileManager* kyedProfileManager();
