// QorMonitorOpeningDimension.h - while a door or window is placed from a
// picked reference point, the line from that point to the wall, drawn beside
// the cursor in colour 1.
#pragma once
#include "KyEdInputPoint.h"
#include "KyGePoint3d.h"

/// Registered under its own name with the host's run-time classes; another
/// class of that name already there stops the module ("Class mismatch").
class QorMonitorOpeningDimension : public KyEdInputPointMonitor {
public:
  KYRX_DECLARE_MEMBERS(QorMonitorOpeningDimension)
  /// Draws the line when the host passes a draw context; adds no tooltip; 0.
  int monitorInputPoint(bool& appendToTooltip, std::string& additionalTooltip,
                        const KyEdInputPoint& input) override;

  const KyGePoint3d& fromPoint() const { return mFromPoint; }
  const KyGePoint3d& toPoint() const { return mToPoint; }
  void setFromPoint(const KyGePoint3d& point) { mFromPoint = point; }
  void setToPoint(const KyGePoint3d& point) { mToPoint = point; }

private:
  KyGePoint3d mFromPoint;
  KyGePoint3d mToPoint;
};
