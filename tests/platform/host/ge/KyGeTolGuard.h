// KyGeTolGuard.h - installs a global tolerance for one test scope and restores the old one.
#pragma once
#include "KyGeContext.h"

class KyGeTolGuard {
public:
  explicit KyGeTolGuard(const KyGeTol& tol) : mSaved(KyGeContext::gTol) { KyGeContext::gTol = tol; }
  ~KyGeTolGuard() { KyGeContext::gTol = mSaved; }
  KyGeTolGuard(const KyGeTolGuard&) = delete;
  KyGeTolGuard& operator=(const KyGeTolGuard&) = delete;

private:
  KyGeTol mSaved;
};
