// QorNamePair.h - a component or grid with the name the user sees it by,
// and a position or kind its list gives it; lists of them sort by that
// index first, then by name without regard to case.
#pragma once
#include <string>

#include "KyAfxString.h"

template <class T> class QorNamePair {
public:
  QorNamePair() = default;
  QorNamePair(std::string pairName, T* pairObject, int pairIndex)
      : name(std::move(pairName)), object(pairObject), index(pairIndex)
  {
  }
  QorNamePair(const QorNamePair&) = default;
  QorNamePair& operator=(const QorNamePair&) = default;
  virtual ~QorNamePair() = default;

  friend bool operator<(const QorNamePair& a, const QorNamePair& b)
  {
    if (a.index != b.index)
      return a.index < b.index;
    return CString(a.name.c_str()).CompareNoCase(b.name.c_str()) < 0;
  }

  std::string name;
  /// Not owned.
  T* object = nullptr;
  int index = -1;
};
