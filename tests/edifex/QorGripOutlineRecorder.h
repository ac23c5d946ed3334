// QorGripOutlineRecorder.h - a stream that keeps the lines and arcs a grip's
// drag graphics draw into it, for the grip tests to look at.
#pragma once
#include "QorStreamKymo.h"

#include <utility>
#include <vector>

class OutlineRecorder : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to) override
  {
    lines.emplace_back(from, to);
  }
  void circArcPrimitive(const KyGeCircArc3d& arc) override { arcs.push_back(arc); }
  std::vector<std::pair<KyGePoint3d, KyGePoint3d>> lines;
  std::vector<KyGeCircArc3d> arcs;
};
