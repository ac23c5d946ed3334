// QorGeCompCurve2d.h - the family's 2d curve of consecutive segments: the
// outline, path or boundary building objects carry. Building and taking
// apart, caches, transforms, merging, reversal, filing; queries along the
// curve; intersections and the self-intersection test.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "KyGePoint2d.h"
#include "QorBitFlag.h"
#include "QorGeSegment2d.h"
#include "QorImpArray.h"

class KyDbPolyline;
class KyGeMatrix2d;
class KyGeMatrix3d;
class QorGeCompCurve2dVertex;
class QorGeExtents2d;
class QorStreamKymo;

/// What `getSamplePoints` fills: points and, when asked, per-point kinds
/// (22 line start, 10 arc point, 0 closing end), position codes and
/// segment-start flags.
struct QorGeSampleRequest {
  std::vector<KyGePoint2d> points;
  /// 0 asks for the drawing's facet deviation; negative: arcs give only their start.
  double deviation = 0.0;
  std::vector<int>* kinds = nullptr;
  std::vector<int>* positions = nullptr;
  int maximumFacets = 128;
  std::vector<int>* segmentStarts = nullptr;
};

/// Segments join end to start; the adding operations refuse one that does
/// not meet. Closed when it has segments and its ends are equal.
class QorGeCompCurve2d : public QorImpObj {
public:
  KYRX_DECLARE_MEMBERS(QorGeCompCurve2d)

  static constexpr std::int16_t kFirstVersion = 1;
  static constexpr std::int16_t kCurrentVersion = 40;

  QorGeCompCurve2d();
  ~QorGeCompCurve2d() override;

  std::int16_t firstVersion() const override { return kFirstVersion; }
  std::int16_t currentVersion() const override { return kCurrentVersion; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override;
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override;
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override;
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override;
  /// The segment count, each segment, then the length (a perimeter when closed).
  void describe(QorDesc& list) const override;
  /// A unit change: the base's part, then the record's x and y factors.
  Kymo::ErrorStatus scaleBy(const QorScaleInfo& info) override;

  int numSegments() const { return mSegments.count(); }
  /// Null outside 0..numSegments() - 1.
  QorGeSegment2d* segmentAt(int index);
  const QorGeSegment2d* segmentAt(int index) const;
  KyGePoint2d startPoint() const;
  KyGePoint2d endPoint() const;
  bool isClosed() const;

  /// eInvalidInput, with the segment left to the caller, when it does not
  /// meet the curve's end (atEnd) or start.
  Kymo::ErrorStatus addSegment(std::unique_ptr<QorGeSegment2d>&& segment, bool atEnd = true);
  /// Copies of the other's segments, after the same joint test.
  Kymo::ErrorStatus addCurve(const QorGeCompCurve2d& other, bool atEnd = true);
  /// Moves every segment of the other curve over, leaving it empty.
  Kymo::ErrorStatus transferSegments(QorGeCompCurve2d& other, bool atEnd = true);
  /// Line segments between neighbouring distinct points.
  Kymo::ErrorStatus addPoints(const std::vector<KyGePoint2d>& points, bool atEnd = true);
  /// Lines and arcs of a lightweight polyline in its own plane; pieces that
  /// don't connect are left out.
  Kymo::ErrorStatus addPolyline(const KyDbPolyline& polyline);
  /// The caller owns the detached segment; null on an empty curve.
  std::unique_ptr<QorGeSegment2d> detachSegment(bool atEnd);
  Kymo::ErrorStatus insertSegment(int index, std::unique_ptr<QorGeSegment2d> segment);
  Kymo::ErrorStatus removeSegment(int index);
  Kymo::ErrorStatus deleteAllSegments();

  virtual void getSamplePoints(QorGeSampleRequest& request) const;
  virtual void getCurves(std::vector<std::unique_ptr<KyGeCurve2d>>& curves) const;
  /// With keepFirst the first segment stays first (a closed chain stays closed).
  virtual Kymo::ErrorStatus reverse(bool keepFirst = false);
  virtual Kymo::ErrorStatus transformBy2d(const KyGeMatrix2d& matrix);
  virtual Kymo::ErrorStatus transformBy(const KyGeMatrix3d& matrix);
  virtual Kymo::ErrorStatus translateBy(const KyGeVector2d& offset);
  /// About the origin; under unequal factors arcs become chains of lines.
  virtual Kymo::ErrorStatus scaleBy(double xFactor, double yFactor);
  virtual Kymo::ErrorStatus mergeSegments();
  virtual void onMergedSegments(QorGeSegment2d& first, QorGeSegment2d& second);
  virtual bool canMergeSegments(const QorGeSegment2d& first, const QorGeSegment2d& second) const;
  virtual void updateCache() const;
  virtual std::unique_ptr<QorGeCompCurve2d> createEmpty() const;

  double length() const;
  /// Upper-left corner first, lower-right second.
  void getExtents(KyGePoint2d& upperLeft, KyGePoint2d& lowerRight) const;
  QorGeExtents2d extents() const;
  bool isContinuous() const;
  /// Counts the joints that don't meet; with fix each following start moves
  /// onto the previous end.
  int closeGaps(bool fix);
  Kymo::ErrorStatus draw(QorStreamKymo& stream) const;
  void dump() const;
  /// Sets bit 0 of the curve flags and every cache bit (or clears them).
  void setModified(bool modified = true);
  std::uint16_t curveFlags() const { return mCurveFlags; }

  // Queries along the curve. A position is (segment index, its parameter).
  void getTangentAt(KyGeVector2d& tangent, int index, double param) const;
  bool getParamAtDistance(double distance, int& index, double& param, bool preferNext,
                          bool fromStart = true) const;
  double getDistanceAtPoint(const KyGePoint2d& point, bool fromStart = true) const;
  double getDistanceAtParam(int index, double param, bool fromStart = true) const;
  bool getParamAtPoint(const KyGePoint2d& point, int& index, double& param,
                       bool preferFollowing) const;
  void getClosestSegment(const KyGePoint2d& point, int& index, double& param) const;
  /// eInvalidInput at a joint, an end or a point off the curve.
  Kymo::ErrorStatus splitAt(const KyGePoint2d& point);
  /// New curves of `createEmpty`'s kind, owned by the caller; null when the
  /// positions don't make a piece.
  std::unique_ptr<QorGeCompCurve2d> getSubCurve(int startIndex, double startParam, int endIndex,
                                                double endParam) const;
  std::unique_ptr<QorGeCompCurve2d> getSubCurveBetweenDistances(double from, double to) const;
  std::unique_ptr<QorGeCompCurve2d> getSubCurveBetweenPoints(const KyGePoint2d& from,
                                                             const KyGePoint2d& to) const;
  std::unique_ptr<QorGeCompCurve2d> getSubCurveBetweenCurves(const KyGeCurve2d& a,
                                                             const KyGeCurve2d& b) const;
  Kymo::ErrorStatus rotateStartTo(const KyGePoint2d& point);
  Kymo::ErrorStatus rotateStartToUpperLeft();
  /// Appends new vertices; the array's count.
  int getVertices(std::vector<std::unique_ptr<QorGeCompCurve2dVertex>>& vertices);
  Kymo::ErrorStatus moveVertex(const QorGeCompCurve2dVertex& vertex, const KyGeVector2d& offset);

  // Intersections. Results are appended to the caller's arrays.
  bool intersectWith(const KyGeCurve2d& curve, std::vector<KyGePoint2d>& points) const;
  bool intersectWithParams(const KyGeCurve2d& curve, std::vector<KyGePoint2d>& points,
                           std::vector<int>& indices, std::vector<double>& params) const;
  bool intersectWithCurve(const QorGeCompCurve2d& other, std::vector<KyGePoint2d>& points) const;
  bool intersectWithCurveParams(const QorGeCompCurve2d& other, std::vector<KyGePoint2d>& points,
                                std::vector<int>& indices, std::vector<double>& params,
                                std::vector<int>& otherIndices,
                                std::vector<double>& otherParams) const;
  bool findCrossing(const KyGeCurve2d& curve, KyGePoint2d& point, int& index, double& param,
                    bool first) const;
  /// Crosses or overlaps itself; neighbours may meet only at their shared ends.
  bool isSelfIntersecting() const;

protected:
  QorImpArray& segments() { return mSegments; }
  /// Whether a cache bit of a derived class is set; clears it.
  bool takeStale(std::uint8_t bit) const
  {
    const bool stale = mCacheFlags.value & bit;
    mCacheFlags.value &= static_cast<std::uint8_t>(~bit);
    return stale;
  }

private:
  static constexpr std::uint8_t kLengthStale = 1, kExtentsStale = 2;
  bool meetsEnd(const KyGePoint2d& point, bool atEnd) const;
  Kymo::ErrorStatus writeGeometry(KyDbQdfFiler* filer) const;
  Kymo::ErrorStatus readFields(KyDbQdfFiler* filer);
  Kymo::ErrorStatus readGeometry(KyDbQdfFiler* filer);
  void replaceBySegmentChain(int index, double xFactor, double yFactor);

  mutable QorBitFlag mCacheFlags;
  QorImpArray mSegments;
  std::uint16_t mCurveFlags = 0;
  mutable double mLength = 0.0;
  mutable KyGePoint2d mUpperLeft;
  mutable KyGePoint2d mLowerRight;
};

/// A joint of a composite curve for editors: the segments that end and
/// start there (null at the ends of an open curve). Links are not owned.
class QorGeCompCurve2dVertex {
public:
  QorGeCompCurve2dVertex() = default;
  QorGeCompCurve2dVertex(const KyGePoint2d& point, QorGeSegment2d* previous, QorGeSegment2d* next,
                         QorGeCompCurve2d* curve)
      : mPoint(point), mPrevious(previous), mNext(next), mCurve(curve)
  {
  }
  virtual ~QorGeCompCurve2dVertex() = default;
  KyGePoint2d point() const { return mPoint; }
  QorGeSegment2d* previousSegment() const { return mPrevious; }
  QorGeSegment2d* nextSegment() const { return mNext; }
  QorGeCompCurve2d* curve() const { return mCurve; }

private:
  KyGePoint2d mPoint;
  QorGeSegment2d* mPrevious = nullptr;
  QorGeSegment2d* mNext = nullptr;
  QorGeCompCurve2d* mCurve = nullptr;
};

/// Line segments, straight curves and circular arcs meet in at most two
/// points; coincident circles report none. False for other kinds.
bool qorIntersectCurves2d(const KyGeCurve2d& a, const KyGeCurve2d& b, int& count, KyGePoint2d& p1,
                          KyGePoint2d& p2);
/// Whether segments i < j of a curve of n segments cross or overlap, as the
/// self-intersection test judges them: neighbours may share their end.
bool qorCurveSegmentsCross(const QorGeSegment2d& a, const QorGeSegment2d& b, int i, int j, int n);
/// Chords for an arc of the radius and sweep at the chord deviation, at
/// least 2; a full circle gets at most `maximum`.
int qorGeArcFacetCount(double deviation, double radius, double sweep, int maximum);
/// A box around the curve (the ends of a line segment).
void qorGetCurveBox2d(const KyGeCurve2d& curve, QorGeExtents2d& box);
