// QorUiCmdOpeningBase.cpp - flipping the hinge of doors, windows and openings.
#include "QorUiCmdOpeningBase.h"

#include "EdifexApp.h"
#include "KyEdUi.h"
#include "KyGeMatrix3d.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorUiPrEntity.h"

namespace {

// Mirrors openings in place by one of two routes. An opening anchored to a curve has a flag of its
// anchor toggled and its coordinate system recomputed; with another kind of anchor its own axis is
// reversed and its origin moved. The selection loop gathers the objects and passes them one at a
// time to the flip, which needs the opening already open for write. The reposition commands are
// registered here beside the hinge flip.
constexpr unsigned kFlipHingeSelectText = 4286;

/// How far the origin moves when the opening is mirrored across the side.
double mirrorDistance(const QorDbOpeningBase& opening, QorOpeningFlip side)
{
  if (side == QorOpeningFlip::kHinge)
    return opening.width();
  // A plain opening is no filler and has no frame depth, so its swing flip reverses Y and leaves
  // the origin where it is.
  const auto* filler = QorDbOpenFiller::cast(&opening);
  return filler ? filler->frameDepth() : 0.0;
}

} // namespace

void QorUiCmdOpeningBase::flipOpening(QorDbOpeningBase& opening, QorOpeningFlip side)
{
  QorDbAnchor* anchor = opening.openAnchor();
  if (!anchor)
    return;
  const bool hinge = side == QorOpeningFlip::kHinge;
  if (auto* curve = QorDbAnchorEntToCurve::cast(anchor)) {
    if (curve->upgradeOpen() == Kymo::eOk) {
      if (hinge)
        curve->setFlipX(!curve->flipX());
      else
        curve->setFlipY(!curve->flipY());
      curve->downgradeOpen();
    }
    // The anchor is released before the recomputation, and on the other route before the matrix is
    // read, so each way out past the null check closes it once.
    opening.closeAnchor();
    // The coordinate system follows the anchor at once.
    opening.setUpdateNeeded(true);
    opening.updateEcs(false);
    return;
  }
  opening.closeAnchor();
  KyGeMatrix3d ecs;
  opening.getEcs(ecs);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(origin, x, y, z);
  // This is a reference, so the reversal below changes x or y itself and reaches setCoordSystem.
  KyGeVector3d& axis = hinge ? x : y;
  // The origin moves along the old direction before the axis turns, which keeps the opening on the
  // same stretch. With width 36 and origin 0 it covers 0 to 36; afterwards the origin is at 36 and
  // X points back to 0.
  origin += axis.normal() * mirrorDistance(opening, side);
  axis = -axis;
  opening.setEcs(KyGeMatrix3d().setCoordSystem(origin, x, y, z));
}

void qorFlipSelectedOpenings(const KyRxClass* cls, unsigned selectText, QorOpeningFlip side)
{
  // The refusal comes before the prompt, so nobody selects objects in vain.
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySet select(qorEdifexText(selectText).c_str());
  select.addClass(cls, 0);
  select.setRejectLockedLayers(1);
  if (select.acquire() != kQorPromptValue)
    return;
  // An object that does not open for write as an opening is passed over, and the rest are still
  // flipped.
  for (KyDbObjectId id : select.objectIds())
    if (KyDbOpenGuard<QorDbOpeningBase> opening(id, KyDbOpenMode::eForWrite); opening)
      QorUiCmdOpeningBase::flipOpening(*opening.get(), side);
}

void QorUiCmdOpeningBase::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("QorOpeningFlipHinge", 1645, &QorUiCmdOpeningBase::flipHinge, 0);
  kyedSetCommandHelp("QorOpeningFlipHinge",
                     "Flips the hinge of the selected doors, windows and openings.",
                     "Select doors, windows or openings to flip:");
  addCommand("QorRepositionAlong", 1674, &QorUiCmdOpeningBase::repositionAlong, 2);
  kyedSetCommandHelp("QorRepositionAlong",
                     "Moves doors, windows and openings along their wall by a measured distance.",
                     "Select objects, pick a reference line, drag, then type the distance:");
  addCommand("QorRepositionWithin", 1675, &QorUiCmdOpeningBase::repositionWithin, 2);
  kyedSetCommandHelp("QorRepositionWithin",
                     "Moves doors and windows across their wall by a measured distance.",
                     "Select objects, pick a reference line, drag, then type the distance:");
}

void QorUiCmdOpeningBase::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbOpeningBase::desc());
}

void QorUiCmdOpeningBase::flipHinge()
{
  qorFlipSelectedOpenings(QorDbOpeningBase::desc(), kFlipHingeSelectText, QorOpeningFlip::kHinge);
}
