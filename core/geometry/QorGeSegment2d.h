// QorGeSegment2d.h - one piece of a 2d composite curve: a host line segment
// or circular arc (an elliptical arc after unequal scaling) with cached
// ends, marks, a position code and its own filing. QorGeCompSegment adds a
// graphics selection marker.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "KyGeCurve2d.h"
#include "KyGePoint2d.h"
#include "QorBitFlag.h"
#include "QorImpObj.h"

class KyGeCircArc2d;
class KyGeMatrix2d;
class KyGeMatrix3d;
class QorGeExtents2d;
class QorStreamKymo;

/// Owns its curve. Kind bits say line or circular arc as last derived from
/// the curve; an arc scaled unequally keeps saying "arc" while its curve is
/// an elliptical arc, so circle data is only ever read from a real circular
/// arc (`circularArc`).
class QorGeSegment2d : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeSegment2d)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;
  static constexpr std::uint32_t kCollapseMark = 1, kOperandMark = 2, kDuplicateMark = 4,
                                 kVisibleMark = 8;

  QorGeSegment2d();
  explicit QorGeSegment2d(std::unique_ptr<KyGeCurve2d> curve, int position = 0);
  ~QorGeSegment2d() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Kind, ends (and middle of an arc) and the position's name.
  void describe(QorDesc& list) const override;
  /// A unit change: the base's part, then the record's x and y factors.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& info) override;

  /// The display name of a position code; "*NONE*" for 0, empty outside 0..7.
  static std::string positionName(int position);

  /// The curve for change: both end caches fall.
  virtual KyGeCurve2d* curve();
  virtual Kymo::ErrorStatus setCurve(std::unique_ptr<KyGeCurve2d> curve);
  virtual KyGePoint2d startPoint() const;
  virtual Kymo::ErrorStatus setStartPoint(const KyGePoint2d& point);
  virtual KyGePoint2d endPoint() const;
  virtual Kymo::ErrorStatus setEndPoint(const KyGePoint2d& point);
  virtual double length() const;
  /// Signed tangent of a quarter of a circular arc's sweep; 0 otherwise.
  virtual double bulge() const;
  virtual bool hasCollapseMark() const { return mMarks & kCollapseMark; }
  virtual void setCollapseMark(bool on) { setMark(kCollapseMark, on); }
  virtual bool hasOperandMark() const { return mMarks & kOperandMark; }
  virtual void setOperandMark(bool on) { setMark(kOperandMark, on); }
  virtual bool hasDuplicateMark() const { return mMarks & kDuplicateMark; }
  virtual void setDuplicateMark(bool on) { setMark(kDuplicateMark, on); }
  virtual bool isVisible() const { return mMarks & kVisibleMark; }
  virtual void setVisible(bool on) { setMark(kVisibleMark, on); }
  virtual Kymo::ErrorStatus transformBy2d(const KyGeMatrix2d& matrix);
  /// Through 3d; a line shrunk to a point keeps its geometry and gets the
  /// collapse mark. Arcs come out where the matrix takes their points.
  virtual Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix);
  /// Hook for the following segment being merged into this one.
  virtual void mergeWith(const QorGeSegment2d& following);
  /// Lines by their ends, other curves as they are, through the stream's 2d entry points.
  virtual Kymo::ErrorStatus draw(QorStreamKymo& stream) const;
  virtual void dump() const;
  /// About the origin; a circular arc under unequal factors becomes an
  /// elliptical arc.
  virtual Kymo::ErrorStatus scaleBy(double xFactor, double yFactor);
  /// Upper-left corner first, lower-right second.
  virtual void getExtents(KyGePoint2d& upperLeft, KyGePoint2d& lowerRight) const;
  virtual Kymo::ErrorStatus reverse();

  const KyGeCurve2d* curve() const { return mCurve.get(); }
  /// The curve when it really is a circular arc, else null.
  const KyGeCircArc2d* circularArc() const;
  bool isLine() const { return mKind.value & kLineKind; }
  bool isArc() const { return mKind.value & kArcKind; }
  std::uint32_t marks() const { return mMarks; }
  int position() const { return mPosition; }
  /// eInvalidInput outside 0..7.
  Kymo::ErrorStatus setPosition(int position);
  double paramOf(const KyGePoint2d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  void getInterval(KyGeInterval& interval) const;
  void getParamRange(double& lower, double& upper) const;
  Kymo::ErrorStatus setInterval(const KyGeInterval& interval);
  bool isOn(const KyGePoint2d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isOn(const KyGePoint2d& point, double& param, const KyGeTol& tol = KyGeContext::gTol) const;
  bool isClosed() const;
  KyGeVector2d tangentAt(double param) const;
  std::unique_ptr<KyGeCurve2d> copyCurve() const;
  double paramAtLength(double datum, double length, bool forward,
                       double tol = KyGeContext::gTol.equalPoint()) const;
  double lengthBetween(double from, double to, double tol = KyGeContext::gTol.equalPoint()) const;
  double distanceTo(const KyGePoint2d& point, const KyGeTol& tol = KyGeContext::gTol) const;
  KyGePoint2d getClosestPointTo(const KyGePoint2d& point,
                                const KyGeTol& tol = KyGeContext::gTol) const;
  bool isColinearTo(const QorGeSegment2d& other, const KyGeTol& tol = KyGeContext::gTol) const;
  KyGePoint2d midPoint() const;
  /// The extents box (empty without a curve).
  QorGeExtents2d extents() const;
  /// The two curves' meeting points (at most two); false without a curve.
  bool intersectWith(const QorGeSegment2d& other, int& count, KyGePoint2d& p1,
                     KyGePoint2d& p2) const;
  bool intersectWith(const KyGeCurve2d& other, int& count, KyGePoint2d& p1, KyGePoint2d& p2) const;

protected:
  void setMark(std::uint32_t mark, bool on);
  /// Whether the enclosing composite curve files this segment's geometry.
  bool isInsideCompositeCurve() const;

private:
  static constexpr std::uint8_t kLineKind = 1, kArcKind = 2, kStartValid = 4, kEndValid = 8;
  void deriveKind();
  void clearEndCaches() const
  {
    mKind.value &= static_cast<std::uint8_t>(~(kStartValid | kEndValid));
  }
  Kymo::ErrorStatus readDxfGroups(KyDbDxfFiler* filer);

  std::unique_ptr<KyGeCurve2d> mCurve;
  std::uint32_t mMarks = kVisibleMark;
  std::uint8_t mPosition = 0;
  mutable KyGePoint2d mStart;
  mutable KyGePoint2d mEnd;
  mutable QorBitFlag mKind;
};

/// A segment with the graphics selection marker it was drawn with (-1 none).
class QorGeCompSegment : public QorGeSegment2d {
public:
  KYRX_DECLARE_MEMBERS(QorGeCompSegment)

  QorGeCompSegment() = default;
  explicit QorGeCompSegment(std::unique_ptr<KyGeCurve2d> curve) : QorGeSegment2d(std::move(curve))
  {
  }

  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// Takes a larger marker and its position code from the following segment.
  void mergeWith(const QorGeSegment2d& following) override;
  void dump() const override;

  int marker() const { return mMarker; }
  Kymo::ErrorStatus setMarker(int marker);

private:
  std::int32_t mMarker = -1;
};

/// The point at the middle of a host curve's parameter interval.
KyGePoint2d qorGetCurveMidPoint(const KyGeCurve2d& curve);
