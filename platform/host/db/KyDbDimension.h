// KyDbDimension.h - dimensions: defining points in the plane of a normal, a
// text override and a dimension style; the kinds measure lengths and angles.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"

class KyDbDimension : public KyDbEntity {
public:
  KYRX_DECLARE_MEMBERS(KyDbDimension)

  const KyGeVector3d& normal() const { return mNormal; }
  /// A zero normal is refused (eInvalidInput); others are made unit length.
  Kymo::ErrorStatus setNormal(const KyGeVector3d& normal);
  double elevation() const { return mElevation; }
  Kymo::ErrorStatus setElevation(double elevation);
  /// The text shown instead of the measurement; empty for the measurement.
  const std::string& dimensionText() const { return mText; }
  Kymo::ErrorStatus setDimensionText(const std::string& text) { return setDrawnField(mText, text); }
  KyDbObjectId dimensionStyle() const;
  /// A dimension style of the entity's database (eWrongObjectType, eWrongDatabase).
  Kymo::ErrorStatus setDimensionStyle(KyDbObjectId style);
  /// The anonymous block ("*D…") of the dimension's lines, arrowheads and
  /// text, drawn as it is. A change to a kind with points drops it, and closing
  /// the changed dimension makes it anew from the points; null until then.
  KyDbObjectId dimBlockId() const;
  /// A block record of the entity's database (eWrongObjectType, eWrongDatabase); null for none.
  Kymo::ErrorStatus setDimBlockId(KyDbObjectId block);
  /// Dimension variables set on this dimension alone, kept in its "KYMO"
  /// extended data as "DSTYLE" with a braced list of variable code and value
  /// (so both file formats carry them); none where the style's value holds.
  std::optional<double> dimscaleOverride() const;
  Kymo::ErrorStatus setDimscale(double scale);
  std::optional<int> dimlunitOverride() const { return integerOverride(277); }
  /// 1..6, as LUNITS.
  Kymo::ErrorStatus setDimlunit(int units) { return setIntegerOverride(277, units, 1, 6); }
  std::optional<int> dimaunitOverride() const { return integerOverride(275); }
  /// 0..4, as AUNITS.
  Kymo::ErrorStatus setDimaunit(int units) { return setIntegerOverride(275, units, 0, 4); }
  std::optional<int> dimse1Override() const { return integerOverride(75); }
  /// Suppresses the first extension line (DIMSE1), or shows it again.
  Kymo::ErrorStatus setDimse1(bool suppress) { return setIntegerOverride(75, suppress, 0, 1); }
  std::optional<int> dimse2Override() const { return integerOverride(76); }
  /// The same for the second extension line (DIMSE2).
  Kymo::ErrorStatus setDimse2(bool suppress) { return setIntegerOverride(76, suppress, 0, 1); }
  std::optional<double> dimlfacOverride() const;
  /// The factor a length's text shows its measurement by (DIMLFAC): finite
  /// and not zero (eInvalidInput). Angles are not scaled.
  Kymo::ErrorStatus setDimlfac(double factor);
  /// The override, else 1: the style keeps no factor of its own.
  double measurementScale() const { return dimlfacOverride().value_or(1.0); }
  std::optional<int> dimdecOverride() const { return integerOverride(271); }
  /// 0..8 decimal places of a length's text (DIMDEC).
  Kymo::ErrorStatus setDimdec(int places);
  /// The arrowhead size (DIMASZ) and text height (DIMTXT) the dimension
  /// draws with, before any scale: its own override, else its style's (for
  /// a dimension in no drawing yet, the style the drawing of its defaults
  /// gave it), else those of a new style.
  double dimasz() const;
  double dimtxt() const;
  /// What the dimension measures (eNotApplicable for kinds without a measurement).
  virtual Kymo::ErrorStatus measurement(double& value) const;
  /// Fills a dimension's new, empty block with its graphics. The graphics
  /// layer sets it; without one, dimensions keep no block of their own.
  using BlockFiller = Kymo::ErrorStatus (*)(const KyDbDimension& dimension, KyDbObjectId block);
  /// Answers the filler it replaces.
  static BlockFiller setBlockFiller(BlockFiller filler);

  bool isPlanar() const override { return true; }
  Kymo::ErrorStatus getPlane(KyGePlane& plane) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  /// The box of the defining points.
  Kymo::ErrorStatus getGeomExtents(KyDbExtents& extents) const override;
  void subSetDatabaseDefaults(KyDbDatabase* db) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Makes the block of a dimension whose change dropped it; the block it
  /// replaces is erased (so undo brings it back) unless something refers to it.
  Kymo::ErrorStatus subClose() override;

protected:
  /// The native file version from which the kinds known only by class before keep points.
  static constexpr int kPointsVersion = 6;
  /// A kind of `pointCount` defining points, filed in native files from `pointsSince` on.
  explicit KyDbDimension(std::size_t pointCount = 0, int pointsSince = 0)
      : mPoints(pointCount), mPointsSince(pointsSince)
  {
  }
  void listData() const override;
  const KyGePoint3d& point(std::size_t index) const { return mPoints[index]; }
  Kymo::ErrorStatus setPoint(std::size_t index, const KyGePoint3d& point);
  /// Sets a field the graphics follow: a kind with points then draws from them.
  template <class T> Kymo::ErrorStatus setDrawnField(T& field, const T& value)
  {
    const Kymo::ErrorStatus es = setField(field, value);
    if (es == Kymo::eOk)
      dropBlock();
    return es;
  }
  void dropBlock();
  /// A kind's own DXF groups, filed after its points under the marker of the
  /// first class below this one; the markers of the classes below it follow.
  virtual Kymo::ErrorStatus dxfOutKindFields(KyDbDxfFiler*) const { return Kymo::eOk; }
  /// Takes one of the kind's own groups; false for a group it doesn't know.
  virtual bool dxfInKindItem(KyDbDxfFiler*, const KyDbDxfItem&) { return false; }
  /// The DXF group of each defining point, by index: 10 stands with the
  /// common groups, the others with the kind's.
  virtual std::span<const int> dxfPointCodes() const { return {}; }
  /// Flags of the kind added to the dimension type (group 70).
  virtual int dxfTypeFlags() const { return 0; }

private:
  std::optional<KyDbDxfItem> variableOverride(int code) const;
  /// The style a dimension in no drawing took from the drawing of its defaults.
  KyDbObjectId styleForSizes() const;
  Kymo::ErrorStatus setVariableOverride(int code, KyDbDxfItem value);
  std::optional<int> integerOverride(int code) const;
  Kymo::ErrorStatus setIntegerOverride(int code, int value, int low, int high);
  /// The classes from just below KyDbDimension down to this object's class.
  std::vector<const KyRxClass*> kindClasses() const;
  /// The index of the defining point the DXF group holds; none for other groups.
  std::optional<std::size_t> pointOfCode(int code) const;
  bool needsBlock() const;
  void makeBlock();
  /// Erases the dimension block a change replaced when nothing else refers to
  /// it, at the end of the undo group (now without one).
  void eraseReplacedBlock(std::uint64_t handle) const;
  std::vector<KyGePoint3d> mPoints;
  int mPointsSince = 0;
  /// False for a kind read from a native file older than its points: it
  /// draws only as its block, which it then keeps.
  bool mPointsKnown = true;
  KyGeVector3d mNormal{0, 0, 1};
  double mElevation = 0.0;
  std::string mText;
  std::uint64_t mStyle = 0;
  /// The drawing whose defaults gave the style (not filed).
  std::uint32_t mStyleSerial = 0;
  std::uint64_t mBlock = 0;
  /// The block a change dropped since the last close (not filed).
  std::uint64_t mReplacedBlock = 0;
};

/// A length measured along the line through its two extension-line points.
class KyDbAlignedDimension : public KyDbDimension {
public:
  KYRX_DECLARE_MEMBERS(KyDbAlignedDimension)
  KyDbAlignedDimension() : KyDbDimension(3) {}
  const KyGePoint3d& xLine1Point() const { return point(0); }
  Kymo::ErrorStatus setXLine1Point(const KyGePoint3d& p) { return setPoint(0, p); }
  const KyGePoint3d& xLine2Point() const { return point(1); }
  Kymo::ErrorStatus setXLine2Point(const KyGePoint3d& p) { return setPoint(1, p); }
  const KyGePoint3d& dimLinePoint() const { return point(2); }
  Kymo::ErrorStatus setDimLinePoint(const KyGePoint3d& p) { return setPoint(2, p); }
  Kymo::ErrorStatus measurement(double& value) const override;

protected:
  std::span<const int> dxfPointCodes() const override;
};

/// A length measured along a direction turned by the rotation from the x axis
/// of the dimension's plane.
class KyDbRotatedDimension : public KyDbAlignedDimension {
public:
  KYRX_DECLARE_MEMBERS(KyDbRotatedDimension)
  double rotation() const { return mRotation; }
  Kymo::ErrorStatus setRotation(double angle);
  Kymo::ErrorStatus measurement(double& value) const override;
  Kymo::ErrorStatus transformBy(const KyGeMatrix3d& xform) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  /// The direction measured along, in world coordinates.
  KyGeVector3d direction() const;

protected:
  Kymo::ErrorStatus dxfOutKindFields(KyDbDxfFiler* filer) const override;
  bool dxfInKindItem(KyDbDxfFiler* filer, const KyDbDxfItem& item) override;

private:
  double mRotation = 0.0;
};

/// The angle at a centre between two extension-line points, on the side of the arc point.
class KyDb3PointAngularDimension : public KyDbDimension {
public:
  KYRX_DECLARE_MEMBERS(KyDb3PointAngularDimension)
  KyDb3PointAngularDimension() : KyDbDimension(4) {}
  const KyGePoint3d& centerPoint() const { return point(0); }
  Kymo::ErrorStatus setCenterPoint(const KyGePoint3d& p) { return setPoint(0, p); }
  const KyGePoint3d& xLine1Point() const { return point(1); }
  Kymo::ErrorStatus setXLine1Point(const KyGePoint3d& p) { return setPoint(1, p); }
  const KyGePoint3d& xLine2Point() const { return point(2); }
  Kymo::ErrorStatus setXLine2Point(const KyGePoint3d& p) { return setPoint(2, p); }
  const KyGePoint3d& arcPoint() const { return point(3); }
  Kymo::ErrorStatus setArcPoint(const KyGePoint3d& p) { return setPoint(3, p); }
  Kymo::ErrorStatus measurement(double& value) const override;

protected:
  std::span<const int> dxfPointCodes() const override;
};

/// The angle between two lines on the side of the arc point, at their crossing.
class KyDb2LineAngularDimension : public KyDbDimension {
public:
  KYRX_DECLARE_MEMBERS(KyDb2LineAngularDimension)
  KyDb2LineAngularDimension() : KyDbDimension(5, kPointsVersion) {}
  const KyGePoint3d& xLine1Start() const { return point(0); }
  Kymo::ErrorStatus setXLine1Start(const KyGePoint3d& p) { return setPoint(0, p); }
  const KyGePoint3d& xLine1End() const { return point(1); }
  Kymo::ErrorStatus setXLine1End(const KyGePoint3d& p) { return setPoint(1, p); }
  const KyGePoint3d& xLine2Start() const { return point(2); }
  Kymo::ErrorStatus setXLine2Start(const KyGePoint3d& p) { return setPoint(2, p); }
  const KyGePoint3d& xLine2End() const { return point(3); }
  Kymo::ErrorStatus setXLine2End(const KyGePoint3d& p) { return setPoint(3, p); }
  const KyGePoint3d& arcPoint() const { return point(4); }
  Kymo::ErrorStatus setArcPoint(const KyGePoint3d& p) { return setPoint(4, p); }
  /// Where the lines cross, and the unit directions from there that bound
  /// the angle holding the arc point (eInvalidInput for parallel or empty lines).
  Kymo::ErrorStatus getAngle(KyGePoint3d& center, KyGeVector3d& leg1, KyGeVector3d& leg2) const;
  Kymo::ErrorStatus measurement(double& value) const override;

protected:
  std::span<const int> dxfPointCodes() const override;
};

/// What radii and diameters share: the length of the leader past the chord
/// point. Not a class of its own at run time, so files see only the kinds.
class KyDbChordDimension : public KyDbDimension {
public:
  double leaderLength() const { return mLeaderLength; }
  /// Not negative (eInvalidInput).
  Kymo::ErrorStatus setLeaderLength(double length);
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

protected:
  KyDbChordDimension() : KyDbDimension(2, kPointsVersion) {}
  Kymo::ErrorStatus dxfOutKindFields(KyDbDxfFiler* filer) const override;
  bool dxfInKindItem(KyDbDxfFiler* filer, const KyDbDxfItem& item) override;

private:
  double mLeaderLength = 0.0;
};

/// A length across a circle from the chord point to the far chord point.
class KyDbDiametricDimension : public KyDbChordDimension {
public:
  KYRX_DECLARE_MEMBERS(KyDbDiametricDimension)
  const KyGePoint3d& chordPoint() const { return point(0); }
  Kymo::ErrorStatus setChordPoint(const KyGePoint3d& p) { return setPoint(0, p); }
  const KyGePoint3d& farChordPoint() const { return point(1); }
  Kymo::ErrorStatus setFarChordPoint(const KyGePoint3d& p) { return setPoint(1, p); }
  Kymo::ErrorStatus measurement(double& value) const override;

protected:
  std::span<const int> dxfPointCodes() const override;
};

/// A length from the centre of a circle to its chord point.
class KyDbRadialDimension : public KyDbChordDimension {
public:
  KYRX_DECLARE_MEMBERS(KyDbRadialDimension)
  const KyGePoint3d& center() const { return point(0); }
  Kymo::ErrorStatus setCenter(const KyGePoint3d& p) { return setPoint(0, p); }
  const KyGePoint3d& chordPoint() const { return point(1); }
  Kymo::ErrorStatus setChordPoint(const KyGePoint3d& p) { return setPoint(1, p); }
  Kymo::ErrorStatus measurement(double& value) const override;

protected:
  std::span<const int> dxfPointCodes() const override;
};

/// The distance of the defining point from the origin along the x or y axis
/// of the dimension's plane, written at the end of a leader.
class KyDbOrdinateDimension : public KyDbDimension {
public:
  KYRX_DECLARE_MEMBERS(KyDbOrdinateDimension)
  KyDbOrdinateDimension() : KyDbDimension(3, kPointsVersion) {}
  const KyGePoint3d& origin() const { return point(0); }
  Kymo::ErrorStatus setOrigin(const KyGePoint3d& p) { return setPoint(0, p); }
  const KyGePoint3d& definingPoint() const { return point(1); }
  Kymo::ErrorStatus setDefiningPoint(const KyGePoint3d& p) { return setPoint(1, p); }
  const KyGePoint3d& leaderEndPoint() const { return point(2); }
  Kymo::ErrorStatus setLeaderEndPoint(const KyGePoint3d& p) { return setPoint(2, p); }
  bool isUsingXAxis() const { return mUsingXAxis; }
  Kymo::ErrorStatus useXAxis() { return setDrawnField(mUsingXAxis, true); }
  Kymo::ErrorStatus useYAxis() { return setDrawnField(mUsingXAxis, false); }
  Kymo::ErrorStatus measurement(double& value) const override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;

protected:
  std::span<const int> dxfPointCodes() const override;
  int dxfTypeFlags() const override { return mUsingXAxis ? kXAxisFlag : 0; }
  bool dxfInKindItem(KyDbDxfFiler* filer, const KyDbDxfItem& item) override;

private:
  /// The flag of the dimension type (group 70) that says the x axis.
  static constexpr int kXAxisFlag = 64;
  bool mUsingXAxis = false;
};
