// QorDbSpaceBoundary.h - space boundaries: ordered edges (lines and arcs in
// the boundary's coordinates, each a band of a width and height), the
// regions those edges enclose, and the spaces the boundary keeps fitted to
// them; and the anchor that places an object on one of its edges.
#pragma once
#include <array>
#include <initializer_list>
#include <memory>
#include <vector>

#include "KyGePoint2d.h"
#include "QorDbAnchorToRef.h"
#include "QorDbGeo.h"
#include "QorEdifexClass.h"

class KyDbDatabase;
class KyGeCurve2d;
class QorDbSpace;
class QorGeProfile;

/// One edge of a boundary: its curve, the band it stands for, the kind of
/// boundary it is and the rules by which walls and spaces follow it.
class QOR_EDIFEX_API QorBoundaryEdge {
public:
  enum BoundaryType { kSolid = 0, kSeparation = 1 };

  /// A line from (0, 0) to (1, 0).
  QorBoundaryEdge() = default;

  /// A new line segment or circular arc, owned by the caller.
  std::unique_ptr<KyGeCurve2d> curve() const;
  /// Takes a line segment or a circular arc (eNotThatKindOfClass for other
  /// curves, eInvalidInput for one without length or not finite).
  Kymo::ErrorStatus setCurve(const KyGeCurve2d& curve);
  /// The same from the ends, and a point on the way for an arc.
  Kymo::ErrorStatus setLine(const KyGePoint2d& start, const KyGePoint2d& end);
  Kymo::ErrorStatus setArc(const KyGePoint2d& start, const KyGePoint2d& through,
                           const KyGePoint2d& end);
  bool isArc() const { return mArc != 0; }
  KyGePoint2d startPoint() const { return mStart; }
  /// An arc's point halfway along it; halfway along a line.
  KyGePoint2d throughPoint() const { return mThrough; }
  KyGePoint2d endPoint() const { return mEnd; }

  double width() const { return mWidth; }
  /// Width and height refuse a value not finite or below 0.
  Kymo::ErrorStatus setWidth(double width);
  double height() const { return mHeight; }
  Kymo::ErrorStatus setHeight(double height);
  /// Where the curve runs across the band, as the part of the width on its
  /// right: 1 (left justified) puts the curve on the band's left face, 0.5
  /// in its middle, 0 (right justified) on its right face.
  double justification() const { return mJustification; }
  /// Refuses a fraction outside 0 to 1.
  Kymo::ErrorStatus setJustification(double fraction);
  /// How far the band's faces lie to the left of the curve (the right
  /// face's is 0 or below).
  double leftFaceOffset() const { return (1.0 - mJustification) * mWidth; }
  double rightFaceOffset() const { return -mJustification * mWidth; }
  /// The band round the curve between its faces, ends square to the curve,
  /// in the boundary's coordinates; null without a width, or for an arc
  /// whose inner face would reach its centre.
  std::unique_ptr<QorGeProfile> band() const;
  /// The band's foot and head over the boundary's plane by the edge's own
  /// values: from 0 to its height, the head raised by the first rule's
  /// distance and the foot lowered by the second's where that rule extends
  /// the edge. A rule whose flag is set follows the boundary's spaces
  /// instead (QorDbSpaceBoundary::getEdgeVerticalExtents).
  void getVerticalExtents(double& bottom, double& top) const;
  int boundaryType() const { return mBoundaryType; }
  /// kSolid or kSeparation.
  Kymo::ErrorStatus setBoundaryType(int type);

  // The rules at the edge's head (first) and foot (second): a set flag
  // lets the spaces the boundary manages decide it; otherwise a mode other
  // than 0 extends the edge by the rule's distance (up for the first, down
  // for the second) and mode 0 keeps it at its height and on the plane.
  bool firstRuleFlag() const { return mRuleFlags[0] != 0; }
  Kymo::ErrorStatus setFirstRuleFlag(bool on) { return setRuleFlag(0, on); }
  bool secondRuleFlag() const { return mRuleFlags[1] != 0; }
  Kymo::ErrorStatus setSecondRuleFlag(bool on) { return setRuleFlag(1, on); }
  int firstRuleMode() const { return mRuleModes[0]; }
  Kymo::ErrorStatus setFirstRuleMode(int mode) { return setRuleMode(0, mode); }
  int secondRuleMode() const { return mRuleModes[1]; }
  Kymo::ErrorStatus setSecondRuleMode(int mode) { return setRuleMode(1, mode); }
  double firstRuleDistance() const { return mRuleDistances[0]; }
  Kymo::ErrorStatus setFirstRuleDistance(double distance) { return setRuleDistance(0, distance); }
  double secondRuleDistance() const { return mRuleDistances[1]; }
  Kymo::ErrorStatus setSecondRuleDistance(double distance) { return setRuleDistance(1, distance); }
  bool firstRuleExtends() const { return mRuleFlags[0] == 0 && mRuleModes[0] != 0; }
  bool secondRuleExtends() const { return mRuleFlags[1] == 0 && mRuleModes[1] != 0; }

  // Marks the editing commands keep on an edge.
  int edgeFlag() const { return mEdgeFlag; }
  Kymo::ErrorStatus setEdgeFlag(int flag);
  void getEdgeFlags(int& first, int& second) const;
  Kymo::ErrorStatus setEdgeFlags(int first, int second);
  int initialFlag() const { return mInitialFlag; }
  Kymo::ErrorStatus setInitialFlag(int flag);

  /// Unique within its boundary, given when the edge is appended; 0 before.
  int id() const { return mId; }
  Kymo::ErrorStatus setId(int id);

  /// The drawing's defaults for a new edge, from the user's object defaults
  /// ("SpaceBoundaryEdge") in its unit: width (0), height (2500 mm, 96 in),
  /// justification (0.5) and boundary type (solid). A value the edge would
  /// refuse keeps its own.
  void applyObjectDefaults(KyDbDatabase* database);
  Kymo::ErrorStatus copyFrom(const QorBoundaryEdge& other);
  /// Everything of the other edge but its curve and id: a template's settings.
  Kymo::ErrorStatus copySettingsFrom(const QorBoundaryEdge& other);
  bool isValid() const;
  bool operator==(const QorBoundaryEdge&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, mId);
    f.integer(91, mArc);
    qorEdgePointFields(f, 140, mStart);
    qorEdgePointFields(f, 142, mThrough);
    qorEdgePointFields(f, 144, mEnd);
    f.real(40, mWidth);
    f.real(41, mHeight);
    f.real(42, mJustification);
    f.integer(92, mBoundaryType);
    f.integer(93, mRuleFlags[0]);
    f.integer(94, mRuleFlags[1]);
    f.integer(95, mRuleModes[0]);
    f.integer(96, mRuleModes[1]);
    f.real(43, mRuleDistances[0]);
    f.real(44, mRuleDistances[1]);
    f.integer(97, mEdgeFlag);
    f.integer(98, mEdgeFlags[0]);
    f.integer(99, mEdgeFlags[1]);
    f.integer(280, mInitialFlag);
  }

private:
  template <class F> static void qorEdgePointFields(F& f, int code, KyGePoint2d& point)
  {
    f.real(code, point.x);
    f.real(code + 1, point.y);
  }
  Kymo::ErrorStatus setRuleFlag(int rule, bool on);
  Kymo::ErrorStatus setRuleMode(int rule, int mode);
  Kymo::ErrorStatus setRuleDistance(int rule, double distance);

  int mId = 0;
  int mArc = 0;
  KyGePoint2d mStart{0.0, 0.0};
  KyGePoint2d mThrough{0.5, 0.0};
  KyGePoint2d mEnd{1.0, 0.0};
  double mWidth = 0.0;
  double mHeight = 2500.0;
  double mJustification = 0.5;
  int mBoundaryType = kSolid;
  std::array<int, 2> mRuleFlags{0, 0};
  std::array<int, 2> mRuleModes{0, 0};
  std::array<double, 2> mRuleDistances{0.0, 0.0};
  int mEdgeFlag = 0;
  std::array<int, 2> mEdgeFlags{0, 0};
  int mInitialFlag = 0;
};

/// What a boundary files.
struct QOR_EDIFEX_API QorSpaceBoundaryData {
  std::vector<QorBoundaryEdge> edges;
  int manageContainedSpaces = 0;
  /// The id the next appended edge gets.
  int nextEdgeId = 1;
  std::vector<KyDbObjectId> spaceIds;

  /// Edges valid with distinct ids below nextEdgeId, the flag 0 or 1.
  bool isValid() const;
  bool operator==(const QorSpaceBoundaryData&) const = default;
  template <class F> void fields(F& f);
};

template <class F> void QorSpaceBoundaryData::fields(F& f)
{
  f.integer(90, manageContainedSpaces);
  f.integer(91, nextEdgeId);
  int count = static_cast<int>(edges.size());
  f.integer(92, count);
  int spaces = static_cast<int>(spaceIds.size());
  f.integer(93, spaces);
  // A count no boundary has reads nothing more and the record is refused.
  if (count < 0 || count > (1 << 24) || spaces < 0 || spaces > (1 << 24)) {
    manageContainedSpaces = -1;
    return;
  }
  edges.resize(std::size_t(count));
  for (QorBoundaryEdge& edge : edges)
    edge.fields(f);
  spaceIds.resize(std::size_t(spaces));
  for (KyDbObjectId& id : spaceIds)
    f.id(330, id);
}

class QOR_EDIFEX_API QorDbSpaceBoundary : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbSpaceBoundary, 41)

public:
  int edgeCount() const { return static_cast<int>(mData.edges.size()); }
  /// Null outside 0 to count - 1; the writable one also when not open for write.
  const QorBoundaryEdge* edgeAt(int index) const;
  QorBoundaryEdge* edgeAt(int index);
  /// Null for an id the boundary has not.
  const QorBoundaryEdge* edgeById(int id) const;
  QorBoundaryEdge* edgeById(int id);
  /// Appends copies in order, each with a new id when its own is 0 or
  /// taken; refuses them all (eInvalidInput) when one is invalid.
  Kymo::ErrorStatus appendEdges(const std::vector<QorBoundaryEdge>& edges);
  Kymo::ErrorStatus appendEdge(const QorBoundaryEdge& edge);
  /// eInvalidIndex outside the list.
  Kymo::ErrorStatus removeEdge(int index);
  /// Divides the edge nearest the point where it passes closest to it: the
  /// first part keeps the edge's id, the second follows it in the list with
  /// a new one. Refuses (eInvalidInput) a point farther from every edge than
  /// its band reaches (or the equal-point tolerance), and one at an end.
  Kymo::ErrorStatus insertJoint(const KyGePoint2d& point);
  /// After edges were changed through edgeAt: checks them and redraws
  /// (eInvalidInput, with the boundary marked for redraw, when one is bad).
  Kymo::ErrorStatus refreshEdges();
  /// The same after one edge was changed: checks that edge alone
  /// (eInvalidIndex outside the list), so a chain being drawn stays quick.
  Kymo::ErrorStatus refreshEdge(int index);
  /// refreshEdges, then, when the boundary manages its spaces, fits each of
  /// them to the enclosed area it lies in.
  Kymo::ErrorStatus updateEdges();

  bool manageContainedSpaces() const { return mData.manageContainedSpaces != 0; }
  Kymo::ErrorStatus setManageContainedSpaces(bool manage);
  int spaceCount() const { return static_cast<int>(mData.spaceIds.size()); }
  KyDbObjectId spaceIdAt(int index) const;
  /// The space becomes the boundary's: it names the boundary as its shape
  /// owner, and the boundary it named before lists it no more. Refuses what
  /// is no space (eNotThatKindOfClass) and a space the boundary has
  /// (eDuplicateKey). The space must not be open.
  Kymo::ErrorStatus addSpace(KyDbObjectId spaceId);
  /// The edges are appended, dividing the boundary's space's room: the
  /// space keeps the part it lies in and each other part gets a copy of it,
  /// which the boundary takes; each is fitted to its part. Refuses a space
  /// the boundary has not (eKeyNotFound), one in no room or invalid edges
  /// (eInvalidInput).
  Kymo::ErrorStatus divideSpace(KyDbObjectId spaceId, const std::vector<QorBoundaryEdge>& edges);
  /// The edges between the two spaces' rooms go, the second space is erased
  /// and the first fitted to the room they make. Refuses spaces the boundary
  /// has not (eKeyNotFound), one space twice, spaces in no room or in rooms
  /// with no edge between them (eInvalidInput).
  Kymo::ErrorStatus joinSpaces(KyDbObjectId secondId, KyDbObjectId firstId);
  /// Each space takes the other's room; refused as joinSpaces refuses.
  Kymo::ErrorStatus swapSpaces(KyDbObjectId firstId, KyDbObjectId secondId);
  /// The other boundary's edges (with new ids where ours clash) and spaces
  /// move over to this one, and the other is erased. Refuses this boundary
  /// itself (eInvalidInput) and what is no boundary (eNotThatKindOfClass).
  Kymo::ErrorStatus mergeBoundary(KyDbObjectId otherId);

  /// What the areas of `enclosedAreas` run along: the room clear of the
  /// edges' bands, or the edges' curves.
  enum AreaKind { kClearOfBands = 0, kAlongCurves = 1 };
  /// Area 0 is the outline round everything the edges enclose, along their
  /// curves; areas 1 to n - 1 each region they enclose, with its holes, in
  /// the boundary's coordinates, ordered by their lower-left corners. Clear
  /// of the bands, a region loses every band that reaches into it (an empty
  /// profile when the bands fill it). None without a closed region.
  std::vector<std::unique_ptr<QorGeProfile>> enclosedAreas(AreaKind kind = kAlongCurves) const;
  /// An edge's foot and head: its own (QorBoundaryEdge::getVerticalExtents)
  /// where a rule's flag is clear; where it is set, the lowest foot and the
  /// highest head of the spaces the boundary manages (a space stands from
  /// its plane to the top of what is above its ceiling). eInvalidIndex
  /// outside the list.
  Kymo::ErrorStatus getEdgeVerticalExtents(int index, double& bottom, double& top) const;

  /// Spaces lost or that name another boundary, reported; a fix drops them.
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// The boundary's automation class: a palette tool's settings reach a
  /// new boundary through it.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  void describe(QorDesc& list) const override;

  const QorSpaceBoundaryData& data() const { return mData; }

private:
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  /// Gives the edge a new id when its own is 0 or taken.
  void takeEdge(QorBoundaryEdge edge);
  /// The space takes the room it lies in, clear of the bands and of its
  /// style's additional distance; it stays as it is outside every room.
  void fitSpace(KyDbObjectId spaceId, const std::vector<std::unique_ptr<QorGeProfile>>& areas);
  std::vector<std::unique_ptr<QorGeProfile>> bands() const;
  /// The index of the along-curve area the space lies in; 0 for none.
  std::size_t roomOf(const QorDbSpace& space,
                     const std::vector<std::unique_ptr<QorGeProfile>>& areas) const;
  void fitSpaceToRoom(QorDbSpace& space, const QorGeProfile& room) const;
  bool hasSpace(KyDbObjectId spaceId) const;
  /// The rooms of the spaces in order; eKeyNotFound for one the boundary has
  /// not, eInvalidInput for one in no room.
  Kymo::ErrorStatus openRoomsOf(std::initializer_list<KyDbObjectId> spaceIds,
                                const std::vector<std::unique_ptr<QorGeProfile>>& areas,
                                std::vector<std::size_t>& rooms) const;

  QorSpaceBoundaryData mData;
};

/// Where the anchored object sits on its boundary's edge: the edge's id, the
/// distance along the edge from its start, across it (left positive) and up.
struct QOR_EDIFEX_API QorSpaceBoundaryAnchorData {
  int edgeId = 0;
  double alongOffset = 0.0;
  double acrossOffset = 0.0;
  double upOffset = 0.0;

  bool isValid() const;
  bool operator==(const QorSpaceBoundaryAnchorData&) const = default;
  template <class F> void fields(F& f)
  {
    f.integer(90, edgeId);
    f.real(40, alongOffset);
    f.real(41, acrossOffset);
    f.real(42, upOffset);
  }
};

class QOR_EDIFEX_API QorDbAnchorEntToSpaceBoundary : public QorDbAnchorToRef {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbAnchorEntToSpaceBoundary, 41)

public:
  int edgeId() const { return mData.edgeId; }
  /// Refuses an id below 1.
  Kymo::ErrorStatus setEdgeId(int id);
  double alongOffset() const { return mData.alongOffset; }
  double acrossOffset() const { return mData.acrossOffset; }
  double upOffset() const { return mData.upOffset; }
  /// Refuses offsets that are not finite.
  Kymo::ErrorStatus setOffsets(double along, double across, double up);
  /// Follows a space boundary; anything else is refused (eNotThatKindOfClass).
  Kymo::ErrorStatus setBoundary(KyDbObjectId id);
  /// The point on the boundary's edge, in the boundary's coordinates
  /// (eKeyNotFound when the boundary has no edge of the id).
  Kymo::ErrorStatus placementOn(const QorDbSpaceBoundary& boundary, KyGePoint3d& point) const;
  /// The same, and the edge's direction there (unit length).
  Kymo::ErrorStatus placementOn(const QorDbSpaceBoundary& boundary, KyGePoint3d& point,
                                KyGeVector3d& along) const;
  /// The same `distance` along the edge from its start, the other offsets kept.
  Kymo::ErrorStatus placementAt(const QorDbSpaceBoundary& boundary, double distance,
                                KyGePoint3d& point, KyGeVector3d& along) const;

  const QorSpaceBoundaryAnchorData& data() const { return mData; }

private:
  QorSpaceBoundaryAnchorData mData;
};

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenSpaceBoundary(QorDbSpaceBoundary*& boundary,
                                                      KyDbObjectId id, KyDbOpenMode mode,
                                                      bool openErased = false);
/// For read.
QOR_EDIFEX_API Kymo::ErrorStatus qorOpenConstSpaceBoundary(const QorDbSpaceBoundary*& boundary,
                                                           KyDbObjectId id,
                                                           bool openErased = false);
QOR_EDIFEX_API Kymo::ErrorStatus
qorOpenAnchorEntToSpaceBoundary(QorDbAnchorEntToSpaceBoundary*& anchor, KyDbObjectId id,
                                KyDbOpenMode mode, bool openErased = false);
