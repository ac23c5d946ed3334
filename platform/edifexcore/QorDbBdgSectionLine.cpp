// QorDbBdgSectionLine.cpp - the section and elevation lines: their defaults,
// path and reverse, and filing that refuses a record whose shape no cut
// could use.
#include "QorDbBdgSectionLine.h"

#include <algorithm>
#include <cmath>

#include "KyGePlane.h"
#include "QorEdifexClassDefs.h"

// Defines the section line and the elevation line derived from it: a path of vertices in a plane,
// with a height, a lower extension, and a length and angle for either side. Both classes share one
// constructor for the defaults. Setting a path checks the points before anything moves, while
// reading a record works the other way round: the base class loads the data first, then
// isValidShape judges it. To make that possible, the read helper keeps a copy of the clip data and
// puts it back when the shape is refused.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbBdgSectionLine, QorDbClipVol, 893, "QOR_BLDG_SECTION_LINE")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbBdgElevLine, QorDbBdgSectionLine, 893,
                                   "QOR_BLDG_ELEVATION_LINE")

namespace {

/// Reads a level of a line; when the record it gave leaves no usable shape,
/// the line takes back what it had and the record is refused.
template <class Read, class Fail>
Kymo::ErrorStatus readBdgLineLevel(QorDbBdgSectionLine& line, Read read, Fail fail)
{
  // Copied before the read, because the read writes straight into the line and the old shape
  // couldn't be recovered afterwards.
  QorImpClipVol saved;
  saved.copyFrom(line.clipImp());
  if (auto es = read(); es != Kymo::eOk)
    return es;
  if (line.isValidShape())
    return Kymo::eOk;
  line.clipImp()->copyFrom(&saved);
  return fail();
}

bool isFiniteAtLeast(double value, double least)
{
  // The finite test is needed for infinity, which would pass the comparison alone; NaN fails
  // either way.
  return std::isfinite(value) && value >= least;
}

} // namespace

QorDbBdgSectionLine::QorDbBdgSectionLine() : QorDbBdgSectionLine(true) {}

// The unnamed bool only tells this constructor from the default one; its value isn't read.
QorDbBdgSectionLine::QorDbBdgSectionLine(bool) : QorDbClipVol(true)
{
  setImp(std::make_unique<QorImpClipVol>());
  setHeight(QorBdgLineDefaults::kHeight);
  setLowerExtension(QorBdgLineDefaults::kLowerExtension);
  setLength1(QorBdgLineDefaults::kSideLength);
  setLength2(QorBdgLineDefaults::kSideLength);
  setAngle1(QorBdgLineDefaults::kSideAngle);
  setAngle2(QorBdgLineDefaults::kSideAngle);
}

Kymo::ErrorStatus QorDbBdgSectionLine::setPath(const std::vector<KyGePoint3d>& points,
                                               const KyGePlane& plane)
{
  // Checked before the placement moves: a refused path leaves the line as it was.
  if (points.size() < 2)
    return Kymo::eInvalidInput;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Every point has to lie on the plane, since the path is then stored as vertices within it.
    if (!plane.isOn(points[i]))
      return Kymo::eInvalidInput;
    // Compares every pair, not just neighbours, so a path that closes by repeating its first point
    // is refused too. Four points take six comparisons.
    for (std::size_t j = i + 1; j < points.size(); ++j)
      if (points[i].isEqualTo(points[j]))
        return Kymo::eInvalidInput;
  }
  return setVerticesInPlane(points, plane);
}

std::vector<KyGePoint3d> QorDbBdgSectionLine::path() const
{
  std::vector<KyGePoint3d> points;
  getWorldVertices(points);
  return points;
}

Kymo::ErrorStatus QorDbBdgSectionLine::reverse()
{
  if (clipImp()->vertices().size() < 2)
    return Kymo::eInvalidInput;
  // All four values are read before any setter runs, because the sides swap and the first setter
  // would overwrite a value still needed. Lengths 5 and 8 with angles 0.1 and 0.2 become lengths 8
  // and 5 with angles -0.2 and -0.1.
  const double length1 = this->length1(), length2 = this->length2();
  const double angle1 = this->angle1(), angle2 = this->angle2();
  if (auto es = reverseVertices(); es != Kymo::eOk)
    return es;
  // The values were accepted once, so the setters take them again; the
  // angles turn the other way, so the region is the old one's mirror image.
  setLength1(length2);
  setLength2(length1);
  setAngle1(-angle2);
  setAngle2(-angle1);
  return Kymo::eOk;
}

bool QorDbBdgSectionLine::isValidShape() const
{
  const std::vector<KyGePoint2d>& vertices = clipImp()->vertices();
  if (vertices.size() < 2)
    return false;
  const bool finite = std::ranges::all_of(vertices, [](const KyGePoint2d& vertex) {
    return std::isfinite(vertex.x) && std::isfinite(vertex.y);
  });
  // One vertex away from the first is enough here, so A, B, A passes although setPath would refuse
  // it; only a path shrunk to a single point fails.
  const bool distinct = std::ranges::any_of(
      vertices, [&](const KyGePoint2d& vertex) { return !vertex.isEqualTo(vertices.front()); });
  // Height and side lengths must reach the tolerance by which two points count as equal; the lower
  // extension may be exactly 0. The angles need only be finite.
  const double tolerance = KyGeContext::gTol.equalPoint();
  return finite && distinct && isFiniteAtLeast(height(), tolerance) &&
         isFiniteAtLeast(lowerExtension(), 0.0) && isFiniteAtLeast(length1(), tolerance) &&
         isFiniteAtLeast(length2(), tolerance) && std::isfinite(angle1()) &&
         std::isfinite(angle2());
}

Kymo::ErrorStatus QorDbBdgSectionLine::getClassID(GUID& classId) const
{
  classId = {0x5B1D7C21, 0x3E40, 0x4A8F, {0x9C, 0x2D, 0x61, 0x07, 0xB4, 0xE3, 0x1A, 0x50}};
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBdgSectionLine::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The line files no field of its own besides the version; its shape travels with the
  // QorDbClipVol level, and qdfInFields mirrors this nesting.
  return qorQdfOutVersionLevel(filer, kCurrentVersion,
                               [&] { return QorDbClipVol::qdfOutFields(filer); });
}

Kymo::ErrorStatus QorDbBdgSectionLine::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  return readBdgLineLevel(
      *this,
      [&] {
        return qorQdfInVersionLevel(
            filer, kCurrentVersion, [&] { return QorDbClipVol::qdfInFields(filer); },
            [this](std::int16_t version) { setVersion(version); });
      },
      [&] { return qorQdfFail(filer, Kymo::eInvalidInput, "a damaged building line"); });
}

Kymo::ErrorStatus QorDbBdgSectionLine::dxfOutFields(KyDbDxfFiler* filer) const
{
  return qorDxfOutVersionLevel(filer, "QorDbBdgSectionLine", kCurrentVersion,
                               [&] { return QorDbClipVol::dxfOutFields(filer); });
}

Kymo::ErrorStatus QorDbBdgSectionLine::dxfInFields(KyDbDxfFiler* filer)
{
  // The same check as for the binary record, with the refusal reported through the DXF filer.
  return readBdgLineLevel(
      *this,
      [&] {
        return qorDxfInVersionLevel(
            filer, "QorDbBdgSectionLine", kCurrentVersion,
            [&] { return QorDbClipVol::dxfInFields(filer); },
            [this](std::int16_t version) { setVersion(version); });
      },
      [&] { return qorDxfFail(filer, Kymo::eInvalidInput, "a damaged building line"); });
}

// Goes through the shared constructor, so an elevation line starts with the section line's
// defaults.
QorDbBdgElevLine::QorDbBdgElevLine() : QorDbBdgSectionLine(true) {}

Kymo::ErrorStatus QorDbBdgElevLine::getClassID(GUID& classId) const
{
  // Differs from the section line's id in the first field only. Without this override an elevation
  // line would answer with the section line's id.
  classId = {0x5B1D7C22, 0x3E40, 0x4A8F, {0x9C, 0x2D, 0x61, 0x07, 0xB4, 0xE3, 0x1A, 0x50}};
  return Kymo::eOk;
}

std::string& QorDbBdgElevLine::defaultLayerKey(std::string& key) const
{
  // Fills the caller's string and returns that same string, so the reference lives as long as the
  // caller's variable.
  key = "ANNELOBJ";
  return key;
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbBdgElevLine, QorDbBdgSectionLine)
