// QorStreamCurves.cpp - drawing into host curves.
#include "QorStreamCurves.h"

#include "KyDbHatch.h"
#include "KyDbMText.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"

// Gathers what is drawn as line segments and arcs in memory. The base stream breaks entities,
// texts and hatches down, and two kinds of primitive end here: lines in one list, kept arcs in
// another. Texts and hatches are filtered on the way, both as whole entities and as callbacks. The
// switches are read while drawing, so they must be set before it starts.
KYRX_DEFINE_MEMBERS(QorStreamCurves, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamCurves; })
QOR_CLASS_INFO(QorStreamCurves, QorStreamKymo, gQorCoreModule, -1, -1);

void QorStreamCurves::drawEntity(const KyDbEntity* entity, bool)
{
  // Stops such entities before they are broken down; texts and hatches that other entities draw
  // are caught by the overrides below.
  if ((mSkipHatches && KyDbHatch::cast(entity)) || (mSkipTexts && KyDbMText::cast(entity)))
    return;
  // The caller's flag is not passed on: the base is told to push properties even when the caller
  // asked for none.
  QorStreamKymo::drawEntity(entity, true);
}

void QorStreamCurves::text(const KyGePoint3d& position, const KyGeVector3d& normal,
                           const KyGeVector3d& direction, const char* message, std::int32_t length,
                           bool raw, const KyGiTextStyle& style)
{
  if (!mSkipTexts)
    QorStreamKymo::text(position, normal, direction, message, length, raw, style);
}

void QorStreamCurves::textWithHeight(const KyGePoint3d& position, const KyGeVector3d& normal,
                                     const KyGeVector3d& direction, double height, double width,
                                     double oblique, const char* message)
{
  if (!mSkipTexts)
    QorStreamKymo::textWithHeight(position, normal, direction, height, width, oblique, message);
}

void QorStreamCurves::text3d(const KyGePoint3d& position, const KyGeVector3d& normal,
                             const KyGeVector3d& direction, const char* message,
                             std::int32_t length, bool raw, const KyGiTextStyle& style)
{
  if (!mSkipTexts)
    QorStreamKymo::text3d(position, normal, direction, message, length, raw, style);
}

void QorStreamCurves::hatchOutlineInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                                        std::uint32_t count, const KyGePoint3d* points,
                                        const double* bulges)
{
  if (!mSkipHatches)
    QorStreamKymo::hatchOutlineInEcs(entity, component, count, points, bulges);
}

void QorStreamCurves::hatchProfileInEcs(const KyDbEntity& entity, const QorDispCompHatch* component,
                                        const QorGeProfile& profile)
{
  if (!mSkipHatches)
    QorStreamKymo::hatchProfileInEcs(entity, component, profile);
}

void QorStreamCurves::circArcPrimitive(const KyGeCircArc3d& arc)
{
  // A kept arc is stored as a copy; otherwise the base samples it and the segments arrive through
  // linePrimitive.
  if (mKeepArcs)
    mArcs.push_back(std::make_unique<KyGeCircArc3d>(arc));
  else
    QorStreamKymo::circArcPrimitive(arc);
}

void QorStreamCurves::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  mLines.push_back(std::make_unique<KyGeLineSeg3d>(from, to));
}
