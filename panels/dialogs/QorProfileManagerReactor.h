// QorProfileManagerReactor.h - passes the host's profile changes on to a
// window of the family, which rereads what it keeps per profile.
#pragma once
#include "KyApProfileManager.h"

/// A window that hears profile events: 0 the current profile will change,
/// 1 it changed, 2 it will be reset, 3 it was reset, 4 another profile will
/// be reset, 5 it was reset; each with the profile's name.
class QorProfileEventTarget {
public:
  virtual ~QorProfileEventTarget() = default;
  virtual void onProfileEvent(int event, const char* profile) = 0;
};

/// Registered with the host's profile manager while it lives; tells its
/// target, when it has one.
class QorProfileManagerReactor : public KyApProfileManagerReactor {
public:
  QorProfileManagerReactor();
  ~QorProfileManagerReactor() override;
  QorProfileManagerReactor(const QorProfileManagerReactor&) = delete;
  QorProfileManagerReactor& operator=(const QorProfileManagerReactor&) = delete;

  /// Stores a target that is not null; gives the argument back.
  QorProfileEventTarget* setTarget(QorProfileEventTarget* target);
  QorProfileEventTarget* target() const { return mTarget; }

  void currentProfileWillChange(const char* profile) override { tell(0, profile); }
  void currentProfileChanged(const char* profile) override { tell(1, profile); }
  void currentProfileWillBeReset(const char* profile) override { tell(2, profile); }
  void currentProfileReset(const char* profile) override { tell(3, profile); }
  void profileWillReset(const char* profile) override { tell(4, profile); }
  void profileReset(const char* profile) override { tell(5, profile); }

private:
  void tell(int event, const char* profile) const;
  QorProfileEventTarget* mTarget = nullptr;
};
