// QorDbSlabBase.h - what slabs and roof slabs share: an outline with holes
// and edge records, a thickness, a slope about a pivot, offsets, a style and
// the objects that add to or cut its body. Setters refuse what is invalid
// with a status and leave the slab unchanged.
#pragma once
#include <memory>
#include <vector>

#include "KyGePlane.h"
#include "KyGePoint3d.h"
#include "QorDbGeo.h"
#include "QorEdifexClass.h"
#include "QorSlabOutline.h"

class KyRxClass;
namespace Formix {
class Body;
}

/// An object whose body is added to (kind 0) or cut from (kind 1) the slab's.
struct QOR_EDIFEX_API QorSlabInterference {
  enum Kind { kAdditive = 0, kSubtractive = 1 };
  KyDbObjectId objectId;
  int kind = kAdditive;

  bool isValid() const { return !objectId.isNull() && (kind == kAdditive || kind == kSubtractive); }
  bool operator==(const QorSlabInterference&) const = default;
  template <class F> void fields(F& f)
  {
    f.id(330, objectId);
    f.integer(96, kind);
  }
};

/// Everything a slab files of its own, read aside before it replaces the
/// slab's so a damaged record changes nothing.
struct QOR_EDIFEX_API QorSlabData {
  double thickness = 200.0;
  /// Radians, rising along the slab's x direction.
  double slope = 0.0;
  KyGePoint3d pivot;
  double horizontalOffset = 0.0;
  double verticalOffset = 0.0;
  KyDbObjectId styleId;
  QorSlabOutline outline;
  std::vector<QorSlabInterference> interferences;
  bool damaged = false;

  /// In range: the values, and an outline that is valid or none at all.
  bool isValid() const;
  bool operator==(const QorSlabData&) const = default;
  template <class F> void fields(F& f);
};

/// The status an extension answers when an edge cannot reach its target.
inline constexpr Kymo::ErrorStatus kQorSlabEdgeCannotReach = static_cast<Kymo::ErrorStatus>(5);

class QOR_EDIFEX_API QorDbSlabBase : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbSlabBase, 41)

public:
  QorDbSlabBase();
  ~QorDbSlabBase() override;

  double thickness() const { return mData.thickness; }
  /// Refuses a thickness that is not finite or not above 0, or that the
  /// slab's style fixes otherwise.
  Kymo::ErrorStatus setThickness(double thickness);
  double slope() const { return mData.slope; }
  /// Refuses a slope outside the open range of minus to plus a right angle.
  Kymo::ErrorStatus setSlope(double slope);
  /// The point, in world coordinates, the slope turns about.
  KyGePoint3d pivot() const { return mData.pivot; }
  Kymo::ErrorStatus setPivot(const KyGePoint3d& pivot);
  /// Along the slope direction and up; both signed.
  double horizontalOffset() const { return mData.horizontalOffset; }
  double verticalOffset() const { return mData.verticalOffset; }
  Kymo::ErrorStatus setHorizontalOffset(double offset);
  Kymo::ErrorStatus setVerticalOffset(double offset);
  /// The style as the display sets' classification filters ask it.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    id = mData.styleId;
    return Kymo::eOk;
  }
  KyDbObjectId styleId() const { return mData.styleId; }
  /// A style of the slab's own kind; null and other classes are refused.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  /// Thickness and slope from the style: the style's defaults, or its fixed thickness.
  Kymo::ErrorStatus applyStyleDefaults();

  bool isSloped() const;
  /// A valid outline and a thickness above 0.
  bool isValid() const { return mData.isValid() && mData.outline.isValid(); }
  /// The slab's top face; its bottom face lies the thickness below, square to it.
  KyGePlane topPlane() const;
  KyGePlane bottomPlane() const;
  /// Of the plan outline: rising along this, flat across it.
  KyGeVector3d slopeDirection() const;
  /// The solid between the planes over the outline grown by its overhangs,
  /// edges plumb and without interfering objects.
  double volume() const;

  // The outline, in plan.
  const QorSlabOutline& outline() const { return mData.outline; }
  /// eSetterFailed, no change, for an outline that is empty, crosses itself
  /// or has degenerate rings.
  Kymo::ErrorStatus setOutline(const QorSlabOutline& outline);
  /// Rings of points (the first the outer one) projected along the
  /// direction onto the plan; eInvalidInput for a direction along the plan.
  /// Its edges take the edge styles of a roof-slab style that assigns them.
  Kymo::ErrorStatus setOutlineProjected(const std::vector<std::vector<KyGePoint3d>>& rings,
                                        const KyGeVector3d& direction);
  /// An outline operation on a copy; kept only when it succeeds and the
  /// result is valid (else eSetterFailed).
  template <class Change> Kymo::ErrorStatus changeOutline(Change&& change);
  /// Overhang of one edge; refuses a negative or non-finite value.
  Kymo::ErrorStatus setEdgeOverhang(int ring, int edge, double overhang);
  /// The edge data of one edge from the record: overhang, angle,
  /// orientation and edge style. Edge data doesn't shape the outline, so
  /// the outline isn't checked again and the edge keeps its id, direction
  /// and reference point. eInvalidIndex for no such edge; eInvalidInput, no
  /// change, for an invalid record or one of another edge's id.
  Kymo::ErrorStatus setEdgeRecord(int ring, int edge, const QorSlabEdge& record);
  Kymo::ErrorStatus removeHoleAt(const KyGePoint3d& point);
  /// A hole of the points projected along the direction onto the plan;
  /// eInvalidInput for a direction along the plan, eSetterFailed (no
  /// change) for a hole that leaves the outline invalid.
  Kymo::ErrorStatus addHoleProjected(const std::vector<KyGePoint3d>& points,
                                     const KyGeVector3d& direction);

  /// Keeps the part on the far side of the plane from its normal; parts
  /// that come apart are appended to `rest` (dropped without one).
  /// eNotApplicable for a plane that runs along the slab, eInvalidInput when
  /// nothing would be left.
  Kymo::ErrorStatus trimByPlane(const KyGePlane& plane,
                                std::vector<QorSlabOutline>* rest = nullptr);
  /// The part inside (keepInside) or outside the cutter: a slab and its
  /// copy cut with opposite choices keep complementary parts.
  Kymo::ErrorStatus cutBy(const QorSlabOutline& cutter, bool keepInside,
                          std::vector<QorSlabOutline>* rest = nullptr);
  /// Keeps the part right of the points, carried along the direction onto
  /// the plan and seen along them: inside a closed outline (its last point
  /// on its first) that runs clockwise, outside one that runs
  /// counter-clockwise; an open one goes on past its ends along its first
  /// and last segments. Parts that come apart are appended to `rest`. eInvalidInput
  /// for fewer than two distinct points, a direction along the plan or
  /// nothing left; eNotApplicable, no change, when the slab stays whole.
  Kymo::ErrorStatus cutAlong(const std::vector<KyGePoint3d>& points, const KyGeVector3d& direction,
                             std::vector<QorSlabOutline>* rest = nullptr);
  /// Holes where the objects' bodies pass through the slab: what they hold
  /// of its middle plane, seen in plan, is taken out of the outline, or with
  /// `keepInside` all but that. eNotApplicable, no change, when no body
  /// passes through the slab; eInvalidInput, no change, when nothing would
  /// be left. Parts that come apart are appended to `rest`.
  Kymo::ErrorStatus cutByBodies(const KyDbObjectIdArray& ids, bool keepInside,
                                std::vector<QorSlabOutline>* rest = nullptr);
  /// The outline's union, difference or intersection with another.
  Kymo::ErrorStatus combine(const QorSlabOutline& other, QorSlabOutline::Boolean operation,
                            std::vector<QorSlabOutline>* rest = nullptr);
  /// Replaces the edge between `first` and `second` (which must be its two
  /// neighbours) by one along the plane's trace, the neighbours lengthened
  /// or shortened to it; kQorSlabEdgeCannotReach when a neighbour runs
  /// along the trace or would have to turn back.
  Kymo::ErrorStatus extendEdgesToPlane(int ring, int first, int second, const KyGePlane& plane);

  // Objects that add to or cut the body.
  const std::vector<QorSlabInterference>& interferences() const { return mData.interferences; }
  /// eAlreadyListed for an object attached already, eInvalidInput for the
  /// slab itself or another kind; eNullObjectId for none.
  Kymo::ErrorStatus addInterference(KyDbObjectId id, int kind);
  /// eKeyNotFound when the object is not attached.
  Kymo::ErrorStatus removeInterference(KyDbObjectId id);

  /// Called once after a batch of changes: the body is made anew.
  Kymo::ErrorStatus update();
  /// Moves the outline and the pivot with the placement; a slab is only
  /// moved (eInvalidInput for a transform that turns, scales or mirrors).
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The solid over the outline with its overhangs, between the planes,
  /// edges cut at their angles, the interfering objects added or cut; made
  /// again only when the slab has changed since or at `update`. Shared:
  /// read it, or copy it before changing it.
  const Formix::Body& body() const;

  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// The class id of the automation objects made for this kind of slab.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  const QorSlabData& data() const { return mData; }

protected:
  /// The styles this kind of slab takes.
  virtual KyRxClass* styleClass() const;
  /// The drawing's standard style of that kind; null without a dictionary.
  virtual KyDbObjectId standardStyleId() const;

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  /// The plan line where the plane meets the top face, oriented with the
  /// kept side to its left; false for a plane along the face.
  bool traceOf(const KyGePlane& plane, KyGePoint2d& point, KyGeVector2d& direction) const;
  Kymo::ErrorStatus reshape(QorSlabOutline changed, std::vector<QorSlabOutline>* rest);
  /// The part inside or outside the cutter; eNotApplicable, no change, when
  /// the area stays as it was.
  Kymo::ErrorStatus keepOrCut(const QorSlabOutline& cutter, bool keepInside,
                              std::vector<QorSlabOutline>* rest);

  QorSlabData mData;
  // The body and the values it was made from, so that undo and file reads,
  // which replace the values wholesale, are seen as changes too.
  mutable std::unique_ptr<Formix::Body> mBody;
  mutable std::unique_ptr<QorSlabData> mBodyMadeFrom;
};

template <class Change> Kymo::ErrorStatus QorDbSlabBase::changeOutline(Change&& change)
{
  QorSlabOutline tried = mData.outline;
  if (auto es = change(tried); es != Kymo::eOk)
    return es;
  return setOutline(tried);
}

class QOR_EDIFEX_API QorDbSlab : public QorDbSlabBase {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbSlab)

protected:
  KyRxClass* styleClass() const override;
};

class QOR_EDIFEX_API QorDbRoofSlab : public QorDbSlabBase {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbRoofSlab)

public:
  QorDbRoofSlab();
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

protected:
  KyRxClass* styleClass() const override;
  KyDbObjectId standardStyleId() const override;
};

/// Cuts both slabs where their top faces meet, along the plane through that
/// line that halves the angle between them; each keeps the part on the side
/// of its point (world), or without one of its outline's middle. Both open
/// for write. eNotApplicable for parallel faces; when either trim is
/// refused neither slab changes.
QOR_EDIFEX_API Kymo::ErrorStatus qorMiterSlabs(QorDbSlabBase& first, QorDbSlabBase& second,
                                               const KyGePoint3d* firstKeeps = nullptr,
                                               const KyGePoint3d* secondKeeps = nullptr);
/// Mitres both slabs at one edge each: each edge moves onto the plane that
/// halves the angle between the top faces where they meet, its neighbours
/// lengthened or shortened to it. Both open for write. eNotApplicable for
/// parallel faces or an arc next to an edge, eInvalidIndex for no such edge,
/// kQorSlabEdgeCannotReach when a neighbour can't reach the plane; when
/// either is refused neither slab changes.
QOR_EDIFEX_API Kymo::ErrorStatus qorMiterSlabsAtEdges(QorDbSlabBase& first, int firstRing,
                                                      int firstEdge, QorDbSlabBase& second,
                                                      int secondRing, int secondEdge);

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenSlab(QorDbSlab*& slab, KyDbObjectId id, KyDbOpenMode mode,
                                             bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenRoofSlab(QorDbRoofSlab*& slab, KyDbObjectId id,
                                                 KyDbOpenMode mode, bool openErased = false);
