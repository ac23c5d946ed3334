// QorWallModProfile.cpp - wall modifier profiles from picked polylines, a
// style drawn back as a polyline, and which way a profile rises.
#include "QorWallModProfile.h"

#include <algorithm>

#include "EdifexApp.h"
#include "KyDbPolyline.h"
#include "KyGeMatrix3d.h"
#include "KyRxHost.h"
#include "QorDbAccessUtils.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorEndcapPolylines.h"
#include "QorGePolyline2d.h"
#include "QorGeSegment2d.h"
#include "QorShortcuts.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiDlgGenericDefId.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWallPartStyles.h"

namespace {

constexpr unsigned kWallModRefusedText = 4369;
constexpr unsigned kWallModPolylinePrompt = 4370;
constexpr unsigned kWallModListFailedText = 3478;
constexpr unsigned kWallModSelectCaption = 3479;
constexpr unsigned kWallModNoStyleText = 3480;
constexpr unsigned kWallModInsertPrompt = 3481;
constexpr unsigned kWallModSelectLabel = 3482;

} // namespace

std::unique_ptr<QorGePolyline2d> qorWallModProfileFromPolyline(const KyDbPolyline& polyline)
{
  // An empty profile rather than null, because qorDefineWallModStyleFromPolyline reads null as a
  // refusal.
  const unsigned count = polyline.numVerts();
  if (count < 2)
    return std::make_unique<QorGePolyline2d>();
  KyGePoint2d first, last;
  polyline.getPointAt(0, first);
  polyline.getPointAt(count - 1, last);
  // Ends that meet give no direction to run along: such a profile is closed.
  if (first.isEqualTo(last))
    return nullptr;
  const KyGeVector2d xAxis = (last - first).normal();
  // The X axis turned a quarter turn to the left. From (2, 3) to (2, 7) the axes are (0, 1) and
  // (-1, 0), so a vertex at (1, 5) lands at x 2, y 1 in the frame.
  const KyGeVector2d yAxis(-xAxis.y, xAxis.x);
  // The matrix built from the axes leads from the frame to the drawing; its inverse brings the
  // vertices into the frame.
  const KyGeMatrix3d toFrame =
      KyGeMatrix3d()
          .setCoordSystem(KyGePoint3d(first.x, first.y, 0.0), KyGeVector3d(xAxis.x, xAxis.y, 0.0),
                          KyGeVector3d(yAxis.x, yAxis.y, 0.0), KyGeVector3d::kZAxis)
          .inverse();
  std::unique_ptr<QorGePolyline2d> profile = qorEndcapOutlineInFrame(polyline, toFrame);
  if (profile->isSelfIntersecting() || (profile->numSegments() > 0 && profile->isClosed()))
    return nullptr;
  return profile;
}

int qorDefineWallModStyleFromPolyline(QorDbWallModStyle& style, KyDbObjectId& picked)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kWallModPolylinePrompt).c_str());
  pick.addClass(KyDbPolyline::desc(), 1);
  pick.setIgnorePickfirst(1);
  if (pick.acquire() != kQorPromptValue)
    return 1;
  // Set before the polyline is opened, so a caller may hold an id without a new profile and has to
  // look at the style as well.
  picked = pick.objectId();
  KyDbOpenGuard<KyDbPolyline> polyline(picked, KyDbOpenMode::eForRead);
  if (!polyline)
    return 1;
  // Stays null for a polyline flagged closed. Its last vertex may lie apart from its first, so the
  // test for meeting ends would not catch it.
  std::unique_ptr<QorGePolyline2d> profile;
  if (!polyline->isClosed())
    profile = qorWallModProfileFromPolyline(*polyline);
  if (!profile) {
    qorPrintMessage(qorEdifexAppName(), kWallModRefusedText);
    return 0;
  }
  style.setProfile(std::move(profile));
  return 1;
}

void qorConvertWallModStyleToPolyline()
{
  if (qorRefuseNewerDrawing())
    return;
  QorDictWallModStyle styles(qorWorkingDatabase());
  if (!styles.isValid(false))
    return;
  QorStrObjIdList list;
  if (styles.getNameIdList(list) != Kymo::eOk) {
    qorShowWarning(qorEdifexText(kWallModListFailedText).c_str());
    return;
  }
  if (list.count() == 0) {
    qorPrintMessage(qorEdifexAppName(), kWallModNoStyleText);
    return;
  }
  QorUiDlgGenericDefId choose(nullptr, list, KyDbObjectId(), false);
  choose.setCaption(qorEdifexText(kWallModSelectCaption));
  choose.setLabel(qorEdifexText(kWallModSelectLabel));
  if (choose.DoModal() != IDOK)
    return;
  const KyDbObjectId chosen = choose.getSelectedId();
  QorUiPrPoint point(qorEdifexText(kWallModInsertPrompt).c_str(), "");
  if (point.acquire() != kQorPromptValue)
    return;
  // Opened after the dialog and the point prompt, so the style isn't held open while the user
  // answers.
  KyDbOpenGuard<QorDbWallModStyle> style(chosen, KyDbOpenMode::eForRead);
  if (!style) {
    qorTraceErrorStatus(style.status());
    return;
  }
  if (const QorGeCompCurve2d* profile = style->profile())
    qorAppendOutlinePolyline(*profile, point.point());
}

bool qorModifierProfileRisesAbove(KyDbObjectId styleId, const QorDbWallModStyle* style)
{
  // Calls itself once with the opened style, which stays open until the answer is found.
  if (!style) {
    KyDbOpenGuard<QorDbWallModStyle> opened(styleId, KyDbOpenMode::eForRead);
    return opened && qorModifierProfileRisesAbove(styleId, opened.get());
  }
  const QorGeCompCurve2d* profile = style->profile();
  if (!profile)
    return false;
  // Both start at the chord, y 0, so a profile wholly above it has a lowest of 0 and one wholly
  // below it a highest of 0.
  double highest = 0.0, lowest = 0.0;
  for (int i = 0; i < profile->numSegments(); ++i) {
    const double y = profile->segmentAt(i)->startPoint().y;
    highest = std::max(highest, y);
    lowest = std::min(lowest, y);
  }
  // Start points at y 0, 5 and -2 give 5 > 2, true; 0, 3 and -3 give 3 > 3, false, so equal
  // reaches count as not rising.
  return highest > -lowest;
}
