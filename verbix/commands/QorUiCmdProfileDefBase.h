// QorUiCmdProfileDefBase.h - a profile made from closed polylines the user
// picks: the first one's plane holds the rings, later ones may be holes, and
// an insertion point (the rings' centroid by default) goes with it.
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "KyGePoint2d.h"
#include "QorUiCmd.h"

class QorGeProfile;
class QorGeRing;

/// The command group whose hook fills a profile definition from picked polylines.
class QorUiCmdProfileDefBase : public QorUiCmd {
public:
  QorUiCmdProfileDefBase() = default;
  ~QorUiCmdProfileDefBase() override = default;
  /// 1 without asking when skipped; else 1 once the definition holds the profile.
  int defineObject(QorDbObject* object, int skip) override;
};

bool qorBuildProfile(QorGeProfile* profile, bool eraseSources, bool askMore, bool askInsertion);
/// The insertion point in the profile's coordinates: the one picked, the
/// rings' centroid (Enter or the keyword), or the UCS origin when not asked.
bool qorBuildProfileAndInsertionPoint(QorGeProfile* profile, bool eraseSources, bool askMore,
                                      KyGePoint2d& insertion, bool askInsertion);
/// The profile's rings become the picked polylines' in the first one's plane;
/// the first runs counter-clockwise, the others as the user answered.
bool qorBuildProfileFromPolylines(QorGeProfile* profile, bool eraseSources, bool askMore,
                                  KyGePlane& plane, KyGeMatrix3d& toProfile);
/// One polyline, then (when asked for more) others with their orientation
/// flags (1 clockwise); false, with nothing chosen, after a failed later pick.
bool qorSelectProfilePolylines(std::vector<KyDbObjectId>& ids, std::vector<int>& flags,
                               bool askMore);
/// 0 with an accepted polyline; else the prompt's result.
int qorPickProfilePolyline(const std::vector<KyDbObjectId>& chosen, KyDbObjectId& id);
/// 0 accepted; 3 refused with a message; else the status of a failed open.
int qorCheckProfilePolyline(const std::vector<KyDbObjectId>& chosen, const KyDbObjectId& id);
/// Reverses the ring unless it already runs as wanted (1 clockwise, 0 counter-clockwise).
void qorSetRingOrientation(QorGeRing* ring, int wanted);
