// QorGestureRecords.h - gestures written down as lines of text, for the
// tests of the selection monitor and of the prompt that hands gestures on.
#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "KyGePoint3d.h"

/// "window 5,100 9,100", "pick 5,0": a gesture and its points in the plan.
class QorGestureRecords {
public:
  void note(const char* kind, const KyGePoint3d& a)
  {
    events.push_back(std::string(kind) + " " + text(a));
  }
  void note(const char* kind, const KyGePoint3d& a, const KyGePoint3d& b)
  {
    events.push_back(std::string(kind) + " " + text(a) + " " + text(b));
  }
  std::vector<std::string> events;

private:
  static std::string text(const KyGePoint3d& p)
  {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g,%g", p.x, p.y);
    return buffer;
  }
};
