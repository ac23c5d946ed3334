// QorDbBdgSectionLine.h - the building section line and the building
// elevation line: clip volumes whose path marks where the building is cut
// or seen from, with labels anchored to their nodes 1 (the path's start) and
// 2 (its end). Sections and elevations are generated from them
// (QorDbBdgSection.h).
#pragma once
#include <vector>

#include "KyDbObjectId.h"
#include "KyGePoint3d.h"
#include "QorDbClipVol.h"
#include "QorEdifexClass.h"

class KyGePlane;

/// What a new line is before a command sets it: a section reaches 5000 up
/// and 1000 below its path, 5000 deep on both sides, the sides square to it.
struct QorBdgLineDefaults {
  static constexpr double kHeight = 5000.0;
  static constexpr double kLowerExtension = 1000.0;
  static constexpr double kSideLength = 5000.0;
  static constexpr double kSideAngle = 0.0;
};

/// The objects one result of a line was cut from: each result is updated
/// from its own selection, whatever the line was given for later results.
struct QorBdgResultObjects {
  KyDbObjectId result;
  KyDbObjectIdArray objects;
};

/// The shared behaviour of both lines. Owned by its database.
class QOR_EDIFEX_API QorDbBdgSectionLine : public QorDbClipVol {
  QOR_EDIFEX_CLASS_MEMBERS_AT(QorDbBdgSectionLine, 41)

public:
  QorDbBdgSectionLine();
  /// The points in order on the plane; eInvalidInput, the line unchanged,
  /// for fewer than two points, two equal points (so no zero length) or a
  /// point off the plane.
  Kymo::ErrorStatus setPath(const std::vector<KyGePoint3d>& points, const KyGePlane& plane);
  /// The path in world coordinates.
  std::vector<KyGePoint3d> path() const;
  /// Runs the path the other way: the line then looks to its other side,
  /// and side 1, which leaves the start, takes side 2's length and angle
  /// (turned the other way), so each side line stays at its end of the
  /// path and the region is mirrored across it.
  Kymo::ErrorStatus reverse();
  /// True when the path has two distinct vertices and every size is finite
  /// and within its range.
  bool isValidShape() const;
  /// A valid shape, or the sizes in range and no path yet (a line just
  /// made): what a record must give.
  bool isFiledShape() const;
  /// The objects the result was cut from; false, `objects` empty, when the
  /// line keeps none for it (a result copied on its own).
  bool resultObjects(KyDbObjectId result, KyDbObjectIdArray& objects) const;
  /// Keeps the objects for the result in place of what it had; a null
  /// result is refused (eInvalidInput).
  Kymo::ErrorStatus setResultObjects(KyDbObjectId result, const KyDbObjectIdArray& objects);
  const std::vector<QorBdgResultObjects>& resultObjectLists() const { return mResults; }
  /// A line's sizes and path are its own: it takes the layout tool's
  /// defaults, not a plain clip volume's registry sizes and square.
  void setObjectDefaults(KyDbDatabase* database) override;

  Kymo::ErrorStatus getClassID(GUID& classId) const override;

protected:
  explicit QorDbBdgSectionLine(bool noImp);

private:
  bool sizesInRange() const;
  /// Filed from level 41 on, in the order the results were made.
  std::vector<QorBdgResultObjects> mResults;
};

/// The same region seen from the line: what it marks is an elevation.
class QOR_EDIFEX_API QorDbBdgElevLine : public QorDbBdgSectionLine {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbBdgElevLine)

public:
  QorDbBdgElevLine();
  Kymo::ErrorStatus getClassID(GUID& classId) const override;
  /// "ANNELOBJ", where its labels go too.
  std::string& defaultLayerKey(std::string& key) const override;
};
