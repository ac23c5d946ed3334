// QorDbWall.h - the wall: a straight or arc baseline, its values, its six
// record lists and its roof and floor lines. Setters refuse what is invalid
// with a status and leave the wall unchanged.
#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <optional>

#include "KyGePoint3d.h"
#include "KyGeVector3d.h"
#include "QorDbGeo.h"
#include "QorEdifexClass.h"
#include "QorSparseValue.h"
#include "QorWallGeometry.h"
#include "QorWallRecords.h"

class KyDbCurve;
class KyDbQdfFiler;
class QorDbWallStyle;
class QorGeProfile;

/// What few walls hold besides their values: records and cut lines, an arc's
/// through point, a cleanup group and cleanup radii. A wall keeps it on the
/// heap only while some of it is set.
struct QOR_EDIFEX_API QorWallExtras {
  QorWallRecords records;
  /// An arc's; a straight wall's middle is halfway along it.
  std::optional<KyGePoint3d> through;
  KyDbObjectId cleanupGroupDefId;
  std::array<double, 2> cleanupRadius{0.0, 0.0};

  bool operator==(const QorWallExtras&) const = default;
};

/// Everything a wall files of its own, read aside before it replaces the
/// wall's so a damaged record changes nothing.
struct QOR_EDIFEX_API QorWallData {
  // The switches side by side, so that the wall carries no padding between them.
  int curveType = 1;
  int justification = 0;
  int graphLinePosition = 0;
  int cleanupsDisabled = 0;
  KyGePoint3d start;
  KyGePoint3d end{1000.0, 0.0, 0.0};
  KyGeVector3d normal{0.0, 0.0, 1.0};
  double width = 100.0;
  double baseHeight = 2500.0;
  KyDbObjectId styleId;
  QorSparseValue<QorWallExtras> extras;

  // Out of line: a drawing read makes one for each wall, and made in place
  // the values would be cleared by a string store before they are set.
  QorWallData();

  /// An arc's through point; halfway along a straight wall.
  KyGePoint3d mid() const
  {
    return extras.isDefault() || !extras.get().through ? halfway() : *extras.get().through;
  }
  KyDbObjectId cleanupGroupDefId() const { return extras.get().cleanupGroupDefId; }
  const std::array<double, 2>& cleanupRadius() const { return extras.get().cleanupRadius; }
  const QorWallRecords& records() const { return extras.get().records; }

  bool isValid() const;
  bool operator==(const QorWallData&) const = default;
  template <class F> void fields(F& f);
  template <class F> void olderFields(F& f, std::int16_t version);

  /// The native form from this version on: the switches and reals in one
  /// block with whether any record follows, the two ids, then the records
  /// only when the wall has any. A read goes into a default QorWallData.
  static constexpr std::int16_t kBlockVersion = 42;
  /// From this version on the block keeps only its nonzero words.
  static constexpr std::int16_t kSparseBlockVersion = 43;
  /// From this version on a wall modifier files its face, length and depth;
  /// walls filed before read theirs through the older list.
  static constexpr std::int16_t kModifierFaceVersion = 46;
  /// From this version on a body modifier files its own solid; walls filed
  /// before read theirs without one.
  static constexpr std::int16_t kBodySolidVersion = 47;
  /// From this version on a sweep files its operation and whether the cut
  /// lines cut it; walls filed before read theirs replacing, uncut.
  static constexpr std::int16_t kSweepOperationVersion = 48;
  /// From this version on a sweep files its miter angles and offsets; walls
  /// filed before read theirs unmitred.
  static constexpr std::int16_t kSweepMiterVersion = 49;
  static constexpr std::int16_t kGrownVersion = kSweepMiterVersion;
  Kymo::ErrorStatus qdfOutBlock(KyDbQdfFiler* filer, std::int16_t version) const;
  void qdfInBlock(KyDbQdfFiler* filer, std::int16_t version);

private:
  /// The values a wall keeps among its extras, as the fields walk them.
  struct Aside {
    KyGePoint3d mid;
    KyDbObjectId cleanupGroupDefId;
    std::array<double, 2> cleanupRadius;
  };
  // Inline, as each wall filed walks them: a plain wall's are known without a look at its extras.
  Aside aside() const
  {
    if (extras.isDefault())
      return {halfway(), KyDbObjectId(), {0.0, 0.0}};
    const QorWallExtras& held = extras.get();
    return {mid(), held.cleanupGroupDefId, held.cleanupRadius};
  }
  /// Keeps the values read aside; a plain wall's leave it without extras.
  void keepAside(const Aside& read);
  [[gnu::noinline]] void keepExtras(const Aside& read);
  KyGePoint3d halfway() const { return start + (end - start) / 2.0; }
  /// The records after a block whose switch `hasRecords` is not 0; out of
  /// line, as most walls have none.
  [[gnu::noinline]] void qdfInRecords(KyDbQdfFiler* filer, int hasRecords, std::int16_t version);
  /// Everything but the records.
  template <class F> void valueFields(F& f, Aside& aside);
  /// The six lists, then the roof and the floor line, in the form of
  /// `version`: lists that grew since through their older field lists.
  template <class F>
  static void recordFields(F& f, QorWallRecords& held, std::int16_t version = kGrownVersion)
  {
    held.overrides.fields(f);
    held.merges.fields(f);
    held.interferences.fields(f);
    held.bodyModifiers.fields(f, version < kBodySolidVersion);
    held.wallModifiers.fields(f, version < kModifierFaceVersion);
    held.sweeps.fieldsWith(f, [&f, version](QorWallSweep& sweep) {
      if (version < kSweepOperationVersion)
        sweep.olderFields(f);
      else if (version < kSweepMiterVersion)
        sweep.operationFields(f);
      else
        sweep.fields(f);
    });
    cutLineFields(f, 74, QorWallCutLine::kRoof, held.roofLine);
    cutLineFields(f, 75, QorWallCutLine::kFloor, held.floorLine);
  }
  /// A presence switch, then the line when present.
  template <class F>
  static void cutLineFields(F& f, int code, int kind, std::optional<QorWallCutLine>& line)
  {
    int present = line ? 1 : 0;
    f.integer(code, present);
    if (present == 0)
      line.reset();
    else if (!line)
      line.emplace(kind);
    if (line)
      line->fields(f);
  }
};

// Inlined where it is walked: a block's offsets are then known as it is compiled.
template <class F> [[gnu::always_inline]] inline void QorWallData::valueFields(F& f, Aside& aside)
{
  f.integer(90, curveType);
  f.point(140, start);
  f.point(143, aside.mid);
  f.point(146, end);
  f.vector(46, normal);
  f.real(40, width);
  f.real(41, baseHeight);
  f.integer(91, justification);
  f.integer(92, graphLinePosition);
  f.id(340, styleId);
  f.id(341, aside.cleanupGroupDefId);
  f.integer(93, cleanupsDisabled);
  f.real(42, aside.cleanupRadius[0]);
  f.real(43, aside.cleanupRadius[1]);
}

template <class F> void QorWallData::fields(F& f)
{
  Aside values = aside();
  valueFields(f, values);
  const auto visit = [&](QorWallExtras& held) { recordFields(f, held.records); };
  // A writer leaves the records as they are: no need to compare them with the default after.
  if constexpr (F::kWrites) {
    extras.show(visit);
  } else {
    keepAside(values);
    extras.edit(visit);
  }
}

template <class F> void QorWallData::olderFields(F& f, std::int16_t version)
{
  Aside values = aside();
  valueFields(f, values);
  const auto visit = [&](QorWallExtras& held) { recordFields(f, held.records, version); };
  // A writer leaves the records as they are: no need to compare them with the default after.
  if constexpr (F::kWrites) {
    extras.show(visit);
  } else {
    keepAside(values);
    extras.edit(visit);
  }
}

class QOR_EDIFEX_API QorDbWall : public QorDbGeo {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbWall, QorWallData::kGrownVersion)

public:
  enum CurveType { kStraight = 1, kArc = 2 };
  enum Justification { kLeft = 0, kCentre = 1, kRight = 2, kBaseline = 3 };

  QorDbWall();

  // The baseline, in world coordinates.
  /// Refuses equal points or a zero normal.
  Kymo::ErrorStatus setLine(const KyGePoint3d& start, const KyGePoint3d& end,
                            const KyGeVector3d& normal);
  /// The arc from start through the point to end; refuses points that
  /// coincide or lie on one line, or a zero normal.
  Kymo::ErrorStatus setArc(const KyGePoint3d& start, const KyGePoint3d& point,
                           const KyGePoint3d& end, const KyGeVector3d& normal);
  int curveType() const { return mData.curveType; }
  /// 1 for a straight wall, 2 for an arc. Openings being placed get live
  /// dimensions only in walls of kind 1: along an arc an aligned dimension
  /// would show the chord, not the distance along the wall.
  int wallKind() const { return mData.curveType; }
  KyGePoint3d startPoint() const { return mData.start; }
  /// Halfway along the baseline.
  KyGePoint3d midPoint() const;
  KyGePoint3d endPoint() const { return mData.end; }
  KyGeVector3d baselineNormal() const { return mData.normal; }
  /// A new line or arc along the baseline, owned by the caller.
  std::unique_ptr<KyDbCurve> baseline() const;
  /// The same; with `local` set in the wall's coordinate system instead of the world's.
  std::unique_ptr<KyDbCurve> baseCurve(bool local = false) const;
  /// A line or an arc of the host becomes the baseline (eNotThatKindOfClass
  /// for another curve, eInvalidInput for one that can't be a wall's).
  Kymo::ErrorStatus setBaseCurve(const KyDbCurve* curve, const KyGeVector3d& normal);
  double length() const;
  QorWallBaseline baselineGeometry() const;
  /// The wall's curve where the point stands on the wall in plan (between
  /// its faces and its ends, within the drawing tolerance): a new baseline
  /// as `baseline` makes it; null for a point off the wall.
  std::unique_ptr<KyDbCurve> curveAtPoint(const KyGePoint3d& point) const;
  /// The wall's curves by number: 0 is its baseline, the only one a wall of
  /// one line or arc has; null for any other number.
  std::unique_ptr<KyDbCurve> curveByNumber(int number) const;

  // The wall as a curve of the host over its baseline: parameters are
  // distances along it, from 0 at the start to the length at the end.
  bool isClosed() const override { return false; }
  Kymo::ErrorStatus getStartParam(double& param) const override;
  Kymo::ErrorStatus getEndParam(double& param) const override;
  Kymo::ErrorStatus getStartPoint(KyGePoint3d& point) const override;
  Kymo::ErrorStatus getEndPoint(KyGePoint3d& point) const override;
  /// eOutOfRange off the baseline.
  Kymo::ErrorStatus getPointAtParam(double param, KyGePoint3d& point) const override;
  /// eInvalidInput for a point off the baseline.
  Kymo::ErrorStatus getParamAtPoint(const KyGePoint3d& point, double& param) const override;
  Kymo::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Kymo::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Kymo::ErrorStatus getFirstDeriv(double param, KyGeVector3d& deriv) const override;
  Kymo::ErrorStatus getClosestPointTo(const KyGePoint3d& given, KyGePoint3d& closest,
                                      bool extend = false) const override;
  /// Lengthens the wall at the nearer end: a straight wall along its line,
  /// an arc around its circle (short of a full turn, else eInvalidInput).
  Kymo::ErrorStatus extend(double newParam) override;
  /// The point must lie on the line or circle beyond that end (eInvalidInput).
  Kymo::ErrorStatus extend(bool extendStart, const KyGePoint3d& toPoint) override;
  /// Moves, rotates, scales (a straight wall also unevenly) and mirrors the
  /// baseline; a mirrored wall runs the other way round, so that its faces
  /// stay the mirror image of what they were. Uniform scaling scales the
  /// width and height too. eInvalidInput for a projection or an arc scaled unevenly.
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// A copy within the drawing (COPY, MIRROR, BLOCK) takes along the doors,
  /// windows and openings anchored to the wall, not primary, their anchors
  /// following the copy through the id map; other clones copy the wall alone.
  Kymo::ErrorStatus deepClone(KyDbObject* owner, KyDbObject*& clone, KyDbIdMapping& idMap,
                              bool isPrimary) const override;
  /// Start and end change places, with what each end holds (cleanup radius,
  /// overrides); the wall stays on its baseline, so a wall not centred
  /// shows its faces on the other side until moved (qorWallReverseShift).
  Kymo::ErrorStatus reverse();
  Kymo::ErrorStatus moveBy(const KyGeVector3d& offset);
  /// Moves the wall sideways by the distance (positive: to its left), an arc
  /// by changing its radius; the distance a new wall keeps from the line it
  /// was drawn along. eInvalidInput for an arc that would vanish.
  Kymo::ErrorStatus applyWallDistance(double distance);

  // The wall's coordinate system: origin at the start, X towards the end
  // (along the start tangent of an arc), Z the normal. Setting it moves the
  // wall as the change of the system moves it. The placement's own location
  // (an anchor's) stays apart from it.
  void getEcs(KyGeMatrix3d& ecs) const override;
  Kymo::ErrorStatus setEcs(const KyGeMatrix3d& matrix) override;
  void getInverseEcs(KyGeMatrix3d& inverse) const override;

  /// The class id of IQorWall's objects: a palette tool knows a wall by it.
  Kymo::ErrorStatus getClassID(GUID& classId) const override;

  /// The wall's style opened for read, for the time of a reading; null when
  /// it has none or it can't be opened. One the active transaction holds open
  /// for write (its sheet's) is the transaction's own opening. Close it
  /// through closeStyle.
  QorDbWallStyle* openStyle() const;
  void closeStyle(QorDbWallStyle* style) const;
  /// The style's edges for the wall's width: the style's own, or the one
  /// band of the width without a style.
  void getStyleEdges(const QorDbWallStyle* style, double& first, double& second) const;
  /// The left and right face from the baseline, for the style and the wall's
  /// width and justification.
  QorWallFaceOffsets getFaceOffsets(const QorDbWallStyle* style) const;

  // Values.
  double width() const { return mData.width; }
  /// Refuses a width that is not finite or not above 0.
  Kymo::ErrorStatus setWidth(double width);
  double baseHeight() const { return mData.baseHeight; }
  /// Refuses a height that is not finite or not above 0.
  Kymo::ErrorStatus setBaseHeight(double height);
  /// The section of the wall's solid at the height above its baseline, its
  /// rings added to the profile (none where the cut misses the wall, as
  /// above its top); eInvalidInput for a height that is not finite.
  Kymo::ErrorStatus getPlanProfile(double cutHeight, QorGeProfile& profile) const;
  /// The same section in the wall's own coordinate system, where every
  /// component's faces are the lines (an arc wall: the circles) of their
  /// offsets, as dimensions measure them. `hideOffFaces`: only segments
  /// along a face stay visible, ends, joints and the sides of cuts do not.
  /// `onFaces`: what lies within the modeller's rounding of a face is put
  /// on it.
  Kymo::ErrorStatus getPlanProfile(double cutHeight, bool hideOffFaces, bool onFaces,
                                   QorGeProfile& profile) const;
  /// The lowest and highest points of the floor and roof lines.
  void getHeightBounds(double& bottom, double& top) const;
  int justification() const { return mData.justification; }
  Kymo::ErrorStatus setJustification(int justification);
  /// 0 on the justification line, 1 on the wall's centre.
  int graphLinePosition() const { return mData.graphLinePosition; }
  Kymo::ErrorStatus setGraphLinePosition(int position);
  /// The style as the display sets' classification filters ask it.
  Kymo::ErrorStatus styleId(KyDbObjectId& id) const override
  {
    id = mData.styleId;
    return Kymo::eOk;
  }
  KyDbObjectId styleId() const { return mData.styleId; }
  /// A wall style of the wall's drawing (eNotThatKindOfClass otherwise);
  /// null is refused.
  Kymo::ErrorStatus setStyleId(KyDbObjectId id);
  KyDbObjectId cleanupGroupDefId() const { return mData.cleanupGroupDefId(); }
  /// A cleanup group definition, or null for none.
  Kymo::ErrorStatus setCleanupGroupDefId(KyDbObjectId id);
  bool cleanupsDisabled() const { return mData.cleanupsDisabled != 0; }
  Kymo::ErrorStatus setCleanupsDisabled(bool disabled);
  double cleanupRadius(int end) const;
  /// Refuses an unknown end and a radius that is negative or not finite.
  Kymo::ErrorStatus setCleanupRadius(int end, double radius);

  // The lists; adding refuses an invalid record.
  const QorWallRecordList<QorWallComponentOverride>& overrides() const
  {
    return mData.records().overrides;
  }
  Kymo::ErrorStatus addOverride(const QorWallComponentOverride& record);
  /// Replaces the override at the index: eInvalidIndex for none there.
  Kymo::ErrorStatus setOverride(int index, const QorWallComponentOverride& record);
  Kymo::ErrorStatus removeOverride(int index);
  const QorWallRecordList<QorWallMergeRecord>& mergeRecords() const
  {
    return mData.records().merges;
  }
  Kymo::ErrorStatus addMergeRecord(const QorWallMergeRecord& record);
  Kymo::ErrorStatus removeMergeRecord(int index);
  const QorWallRecordList<QorWallInterference>& interferences() const
  {
    return mData.records().interferences;
  }
  /// The wall watches the record's object (its change redraws the wall).
  /// An object already named keeps its one record, given the new kind.
  Kymo::ErrorStatus addInterference(const QorWallInterference& record);
  Kymo::ErrorStatus removeInterference(int index);
  /// Removes every record of the object: eKeyNotFound when it has none.
  Kymo::ErrorStatus removeInterferenceWith(KyDbObjectId objectId);
  const QorWallRecordList<QorWallBodyModifier>& bodyModifiers() const
  {
    return mData.records().bodyModifiers;
  }
  Kymo::ErrorStatus addBodyModifier(const QorWallBodyModifier& record);
  Kymo::ErrorStatus removeBodyModifier(int index);
  /// Replaces the body modifier at the index: eInvalidIndex for none there.
  Kymo::ErrorStatus setBodyModifier(int index, const QorWallBodyModifier& record);
  const QorWallRecordList<QorWallModifier>& wallModifiers() const
  {
    return mData.records().wallModifiers;
  }
  Kymo::ErrorStatus addWallModifier(const QorWallModifier& record);
  Kymo::ErrorStatus removeWallModifier(int index);
  /// Replaces the modifier at the index: eInvalidIndex for none there.
  Kymo::ErrorStatus setWallModifier(int index, const QorWallModifier& record);
  const QorWallRecordList<QorWallSweep>& sweeps() const { return mData.records().sweeps; }
  Kymo::ErrorStatus addSweep(const QorWallSweep& record);
  /// Replaces the sweep at the index: eInvalidIndex for none there.
  Kymo::ErrorStatus setSweep(int index, const QorWallSweep& record);
  Kymo::ErrorStatus removeSweep(int index);

  // Roof and floor lines; null means the default line.
  const QorWallCutLine* roofLine() const { return lineIn(mData.records().roofLine); }
  const QorWallCutLine* floorLine() const { return lineIn(mData.records().floorLine); }
  /// The wall takes the line; refused (and deleted) when invalid or of the
  /// other kind. Null brings the default line back.
  Kymo::ErrorStatus setRoofLine(std::unique_ptr<QorWallCutLine> line);
  Kymo::ErrorStatus setFloorLine(std::unique_ptr<QorWallCutLine> line);

  void describe(QorDesc& list) const override;
  Kymo::ErrorStatus audit(KyDbAuditInfo* info) override;
  /// The objects of the interference records, as display references.
  void getReferences(QorObjReferenceMap& map) const override;

  const QorWallData& data() const { return mData; }

private:
  template <class Record> using ListOf = QorWallRecordList<Record> QorWallRecords::*;
  template <class Record> Kymo::ErrorStatus addTo(ListOf<Record> list, const Record& record);
  template <class Record> Kymo::ErrorStatus removeFrom(ListOf<Record> list, int index);
  template <class Record>
  Kymo::ErrorStatus setIn(ListOf<Record> list, int index, const Record& record);
  static const QorWallCutLine* lineIn(const std::optional<QorWallCutLine>& line)
  {
    return line ? &*line : nullptr;
  }
  Kymo::ErrorStatus setCutLine(std::optional<QorWallCutLine> QorWallRecords::*slot, int kind,
                               std::unique_ptr<QorWallCutLine> line);
  /// Every change goes through here: write-enabled, then applied.
  template <class Change> Kymo::ErrorStatus change(Change&& apply);
  /// The baseline through new points, the arc's through point kept only for an arc.
  void placeBaseline(const KyGePoint3d& start, const std::optional<KyGePoint3d>& through,
                     const KyGePoint3d& end, const KyGeVector3d& normal);

  QorWallData mData;
  // The placement lives inside the wall: one heap block less per wall.
  alignas(QorImpGeo) std::byte mImpPlace[sizeof(QorImpGeo)];
};

inline void QorWallData::keepAside(const Aside& read)
{
  if (!extras.isDefault() || curveType == QorDbWall::kArc || !read.cleanupGroupDefId.isNull() ||
      read.cleanupRadius[0] != 0.0 || read.cleanupRadius[1] != 0.0) [[unlikely]]
    keepExtras(read);
}

QOR_EDIFEX_API Kymo::ErrorStatus qorOpenWall(QorDbWall*& wall, KyDbObjectId id, KyDbOpenMode mode,
                                             bool openErased = false);
