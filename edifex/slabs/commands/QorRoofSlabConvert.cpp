// QorRoofSlabConvert.cpp - closed polylines, walls and roofs become roof
// slabs: "QorRoofSlabConvert" and "QorRoofSlabToolToLinework".
#include "QorRoofSlabConvert.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorDbSlabBase.h"
#include "QorEdifexStyles.h"
#include "QorGeTolerance.h"
#include "QorSlabConvert.h"
#include "QorSlabHelpers.h"
#include "QorSlabStyles.h"
#include "QorSpaces.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorToolSlabBase.h"
#include "QorUiPrBase.h"

namespace {

enum RoofSlabConvertText : unsigned {
  kRoofSlabStylePrompt = 6323,
  kRoofSlabStyleListKeyword = 6213,
  kRoofSlabStyleListHeading = 3819,
  kRoofSlabStyleUnknown = 6079,
};

/// What the style question answers when it ends without a style.
constexpr int kRoofSlabNoStyle = 3;

/// How far the point lies up the face from the line its plane rises from.
double roofSlabDepth(const QorRoofFace& face, const KyGePoint3d& p)
{
  return (KyGePoint2d(p.x, p.y) - face.plane.origin).dotProduct(face.plane.inward);
}

/// The edge lowest along the slope: the eave, or the line the face rises from.
std::size_t roofSlabBaseEdge(const QorRoofFace& face, const std::vector<KyGePoint3d>& lower,
                             double tol)
{
  std::size_t best = 0;
  double lowest = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < lower.size(); ++i) {
    const double depth =
        std::max(roofSlabDepth(face, lower[i]), roofSlabDepth(face, lower[(i + 1) % lower.size()]));
    if (depth < lowest - tol) {
      lowest = depth;
      best = i;
    }
  }
  return best;
}

/// The plan point lifted onto the plane of the polygon's corners.
KyGePoint3d roofSlabOnPlane(const std::vector<KyGePoint3d>& polygon, const KyGePoint2d& p)
{
  // Newell's normal: sound for any planar polygon that is not upright.
  KyGeVector3d n(0.0, 0.0, 0.0);
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const KyGePoint3d& a = polygon[i];
    const KyGePoint3d& b = polygon[(i + 1) % polygon.size()];
    n += KyGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x),
                      (a.x - b.x) * (a.y + b.y));
  }
  const KyGePoint3d& o = polygon.front();
  return {p.x, p.y, o.z - (n.x * (p.x - o.x) + n.y * (p.y - o.y)) / n.z};
}

/// Where the plan line through `on` along `along` meets the segment from
/// `from` to `to`, strictly short of `to`; false when it doesn't.
bool roofSlabMeet(const KyGePoint2d& on, const KyGeVector2d& along, const KyGePoint2d& from,
                  const KyGePoint2d& to, KyGePoint2d& at)
{
  const KyGeVector2d run = to - from;
  const double across = along.crossProduct(run);
  if (std::abs(across) <= 1e-12 * run.length() * along.length())
    return false;
  const double t = along.crossProduct(on - from) / across;
  if (t < 0.0 || t >= 1.0)
    return false;
  at = from + run * t;
  return true;
}

/// The face's outline with its eave (edge 0) moved in by the overhang along
/// the two edges beside it, so that the roof slab's own overhang gives the
/// eave back; false when either neighbour is too short for it.
bool roofSlabPullBackEave(const std::vector<KyGePoint3d>& lower, double overhang,
                          std::vector<KyGePoint3d>& outline)
{
  const auto plan = [&](std::size_t i) { return KyGePoint2d(lower[i].x, lower[i].y); };
  const std::size_t last = lower.size() - 1;
  const KyGeVector2d along = plan(1) - plan(0);
  if (along.isZeroLength())
    return false;
  // The face lies to the left of its counter-clockwise edges.
  const KyGePoint2d on = plan(0) + along.perpVector().normal() * overhang;
  KyGePoint2d start, end;
  if (!roofSlabMeet(on, along, plan(0), plan(last), start) ||
      !roofSlabMeet(on, along, plan(1), plan(2), end) || (end - start).dotProduct(along) <= 0.0)
    return false;
  outline = lower;
  outline.front() = roofSlabOnPlane(lower, start);
  outline[1] = roofSlabOnPlane(lower, end);
  return true;
}

} // namespace

bool qorRoofSlabFaceOutline(const QorRoofFace& face, double thickness, int edgeCut, double offset,
                            QorRoofSlabFace& made)
{
  std::vector<KyGePoint3d> lower = face.polygon(false, thickness);
  std::vector<KyGePoint3d> upper = face.polygon(true, thickness, edgeCut);
  const double tol = KyGeContext::gTol.equalPoint();
  while (lower.size() > 3 && lower.back().isEqualTo(lower.front(), KyGeContext::gTol)) {
    lower.pop_back();
    upper.pop_back();
  }
  if (lower.size() < 3 || upper.size() != lower.size())
    return false;
  // Edge 0 of the roof slab is its eave, or the edge the face rises from.
  const std::size_t base = roofSlabBaseEdge(face, lower, tol);
  const bool eave = face.overhang > tol && face.isEaveCorner(base, tol) &&
                    face.isEaveCorner((base + 1) % lower.size(), tol);
  std::rotate(lower.begin(), lower.begin() + static_cast<std::ptrdiff_t>(base), lower.end());
  std::rotate(upper.begin(), upper.begin() + static_cast<std::ptrdiff_t>(base), upper.end());
  made.overhang = 0.0;
  made.outline = lower;
  made.lower = lower;
  if (eave && roofSlabPullBackEave(lower, face.overhang, made.outline))
    made.overhang = face.overhang;
  // The style's offset lowers the slab square to the face.
  if (std::abs(offset) > tol && thickness > tol) {
    const double k = std::abs(thickness + offset) <= tol ? 1.0 : -offset / thickness;
    std::vector<KyGePoint3d> moved;
    if (QorSlabOutline::movedBetween(made.outline, lower, upper, k, moved) != Kymo::eOk)
      return false;
    made.outline = std::move(moved);
  }
  // The slab hangs below its top face: that is the roof's upper side.
  made.top = made.outline.front() + KyGeVector3d(0.0, 0.0, thickness / std::cos(face.slope));
  return true;
}

namespace {

/// The roof-slab style's offset: that of its first component.
double roofSlabStyleOffset(KyDbObjectId styleId)
{
  QorSlabStyleBase* style = nullptr;
  if (QorSlabStyleBase::openStyle(style, styleId, KyDbOpenMode::eForRead) != Kymo::eOk || !style)
    return std::numeric_limits<double>::quiet_NaN();
  const QorSlabStyleComp* first = style->componentAt(0);
  const double offset = first ? first->offset : 0.0;
  style->close();
  return offset;
}

/// Switches off, for one roof's conversion, a roof-slab style's assigning
/// of its edge styles, so that the faces' roof slabs keep the edges the
/// conversion gives them; on again however the conversion ends.
class RoofSlabEdgeStylesOff {
public:
  explicit RoofSlabEdgeStylesOff(KyDbObjectId styleId) : mStyleId(styleId)
  {
    bool on = false;
    if (KyDbOpenGuard<QorDbRoofSlabStyle> style(styleId, KyDbOpenMode::eForRead); style)
      on = style->assignsEdgeStyles();
    mSwitched = on && assign(false);
  }
  ~RoofSlabEdgeStylesOff()
  {
    if (mSwitched)
      assign(true);
  }
  RoofSlabEdgeStylesOff(const RoofSlabEdgeStylesOff&) = delete;
  RoofSlabEdgeStylesOff& operator=(const RoofSlabEdgeStylesOff&) = delete;

private:
  bool assign(bool on) const
  {
    KyDbOpenGuard<QorDbRoofSlabStyle> style(mStyleId, KyDbOpenMode::eForWrite);
    return style && style->setAssignsEdgeStyles(on) == Kymo::eOk;
  }
  KyDbObjectId mStyleId;
  bool mSwitched = false;
};

} // namespace

std::unique_ptr<QorDbRoofSlab> qorRoofSlabOfFace(const QorRoofFace& face,
                                                 const QorRoofSlabFace& made, double thickness,
                                                 KyDbObjectId styleId)
{
  auto slab = std::make_unique<QorDbRoofSlab>();
  if (qorApplySlabDefaults(*slab) != Kymo::eOk || slab->setStyleId(styleId) != Kymo::eOk)
    return nullptr;
  slab->setThickness(thickness);
  const KyGeVector3d z = KyGeVector3d::kZAxis;
  if (slab->setOutlineProjected({made.outline}, z) != Kymo::eOk)
    return nullptr;
  KyGePoint3d pivot = made.top;
  double overhang = made.overhang;
  // A corner the library merged would move the eave and every edge after
  // it: the face's underside keeps them, the eave's overhang inside it.
  if (slab->outline().edgeCount() != static_cast<int>(made.lower.size())) {
    if (made.lower.empty() || slab->setOutlineProjected({made.lower}, z) != Kymo::eOk)
      return nullptr;
    pivot = made.lower.front() + (made.top - made.outline.front());
    overhang = 0.0;
  }
  const KyGeVector3d up(face.plane.inward.x, face.plane.inward.y, 0.0);
  if (slab->setSlope(face.slope) != Kymo::eOk ||
      slab->setRotation(qorGetXAxisForNormal(z).angleTo(up, z)) != Kymo::eOk ||
      slab->setHorizontalOffset(0.0) != Kymo::eOk || slab->setVerticalOffset(0.0) != Kymo::eOk ||
      slab->setPivot(pivot) != Kymo::eOk)
    return nullptr;
  if (overhang > 0.0)
    slab->setEdgeOverhang(0, 0, overhang);
  slab->update();
  return slab;
}

bool qorRoofSlabsFromRoof(KyDbObjectId roofId, KyDbObjectId styleId, KyDbObjectIdArray& made)
{
  const double offset = roofSlabStyleOffset(styleId);
  if (std::isnan(offset))
    return false;
  const RoofSlabEdgeStylesOff edgeStylesOff(styleId);
  KyDbOpenGuard<QorDbRoof> roof(roofId, KyDbOpenMode::eForRead);
  if (!roof)
    return false;
  const QorGeTolGuard tolerance = qorPushDatabaseTolerance(roof->database());
  const QorRoofGeometry& geometry = roof->geometry();
  for (const QorRoofFace& face : geometry.faces) {
    QorRoofSlabFace outline;
    if (!qorRoofSlabFaceOutline(face, roof->thickness(), roof->edgeCut(), offset, outline))
      continue;
    // A face the roof slabs refuse would be lost with the roof: keep the roof.
    std::unique_ptr<QorDbRoofSlab> slab =
        qorRoofSlabOfFace(face, outline, roof->thickness(), styleId);
    if (!slab)
      return false;
    KyDbObjectId id;
    if (qorAppendToCurrentSpace(std::move(slab), id) != Kymo::eOk)
      return false;
    made.push_back(id);
  }
  return true;
}

int qorRoofSlabAskStyle(KyDbObjectId& styleId)
{
  QorStrObjIdList styles;
  if (qorListSlabStylesOfKind(1, styles) != Kymo::eOk || styles.count() == 0)
    return kRoofSlabNoStyle;
  QorRmCString name;
  KyDbObjectId id;
  QorDictRoofSlabStyle dictionary(qorWorkingDatabase());
  const KyDbObjectId standard =
      dictionary.isValid(false) ? dictionary.getStandardRecordId() : KyDbObjectId();
  if (!styles.getNameById(standard, name))
    styles.getAt(0, name, id);
  const std::string listing = qorEdifexText(kRoofSlabStyleListKeyword);
  for (;;) {
    QorUiPrStringDef ask(qorEdifexText(kRoofSlabStylePrompt).c_str(), name.c_str(), 1);
    if (ask.acquire() != kQorPromptValue)
      return kRoofSlabNoStyle;
    const std::string& answer = ask.value();
    if (answer == listing) {
      qorPrintMessage(qorEdifexAppName(), kRoofSlabStyleListHeading);
      for (int i = 0; i < styles.count(); ++i) {
        QorRmCString listed;
        if (styles.getAt(i, listed, id))
          kyutPrintf("  %s \n", listed.c_str());
      }
      continue;
    }
    if (styles.getIdByName(QorRmCString(answer), styleId))
      return 0;
    qorPrintMessage(qorEdifexAppName(), kRoofSlabStyleUnknown, answer.c_str());
    return kRoofSlabNoStyle;
  }
}

namespace {

/// The style a tool's roof slabs take: what it gives a roof slab of the drawing.
KyDbObjectId roofSlabToolStyle(QorToolSlabBase& tool, const QorDbSlabBase& slabTemplate)
{
  std::unique_ptr<QorDbSlabBase> probe(QorDbSlabBase::cast(slabTemplate.clone()));
  if (!probe)
    return {};
  tool.applyToSlab(*probe);
  return probe->styleId();
}

/// Each roof's faces as roof slabs; a roof that converted goes to `converted`.
bool roofSlabConvertRoofs(const KyDbObjectIdArray& roofs, KyDbObjectIdArray& converted,
                          KyDbObjectIdArray& made, QorToolSlabBase* tool,
                          const QorDbSlabBase& slabTemplate)
{
  if (roofs.empty())
    return false;
  KyDbObjectId styleId;
  if (tool)
    styleId = roofSlabToolStyle(*tool, slabTemplate);
  else if (qorRoofSlabAskStyle(styleId) != 0)
    return true;
  if (styleId.isNull())
    return true;
  for (KyDbObjectId roof : roofs)
    if (qorRoofSlabsFromRoof(roof, styleId, made))
      converted.push_back(roof);
  return true;
}

} // namespace

void qorRoofSlabConvertCommand(QorToolSlabBase* tool)
{
  qorConvertToSlabs(1, tool, &roofSlabConvertRoofs);
}

void qorRoofSlabToolToLineworkCommand()
{
  CComPtr<IUnknown> recorded;
  if (QorToolSlabBase* tool = qorRecordedSlabTool(recorded))
    qorRoofSlabConvertCommand(tool);
}
