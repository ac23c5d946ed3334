// QorDbBdgSectionLine.cpp - the section and elevation lines: their defaults,
// path and reverse, and filing that refuses a record whose shape no cut
// could use.
#include "QorDbBdgSectionLine.h"

#include <algorithm>
#include <cmath>
#include <variant>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGePlane.h"
#include "QorEdifexClassDefs.h"
#include "QorValueFiling.h"

// Edits, checks and files the two building lines, which are clip volumes whose vertices form the
// path. The constructor installs the clip implementation that holds the sizes and vertices, and
// setPath and reverse change it. Reading runs the base level inside a helper that puts the old
// shape back on failure; the lists of objects per result follow that level in the record, so
// writers and readers must keep the same order. Version and lists are read into locals and reach
// the line after the whole level was accepted. The elevation line inherits this and gives its own
// class id and layer key.
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbBdgSectionLine, QorDbClipVol, 893, "QOR_BLDG_SECTION_LINE")
QOR_EDIFEX_DEFINE_CLASS_OWN_FILING(QorDbBdgElevLine, QorDbBdgSectionLine, 893,
                                   "QOR_BLDG_ELEVATION_LINE")

namespace {

/// Reads a level of a line; when the record fails or leaves a shape no
/// line has, the line takes back what it had and the record is refused.
template <class Read, class Fail>
Kymo::ErrorStatus readBdgLineLevel(QorDbBdgSectionLine& line, Read read, Fail fail)
{
  // The copy covers the clip implementation alone. The callers keep the version and the result
  // lists in locals until this function returns eOk, so those need no restoring.
  QorImpClipVol saved;
  saved.copyFrom(line.clipImp());
  Kymo::ErrorStatus es = read();
  if (es == Kymo::eOk && line.isFiledShape())
    return Kymo::eOk;
  line.clipImp()->copyFrom(&saved);
  // A failed read hands back its own error; fail() runs when the record was read well but its
  // shape was refused.
  return es != Kymo::eOk ? es : fail();
}

/// The level from which a line files its results' objects.
constexpr std::int16_t kBdgResultListsVersion = 41;
/// DXF: a result's id starts its list, each object follows it.
constexpr int kBdgResultGroup = 332;
constexpr int kBdgResultObjectGroup = 331;
/// The least a list takes in a native record: its id and its count.
constexpr std::size_t kBdgResultListBytes = sizeof(std::uint64_t) + sizeof(std::uint32_t);

// The count goes first, then for each list the result's id and its objects. qdfInBdgResultLists
// relies on exactly this sequence, so a change here needs the same change there and a new version
// level.
Kymo::ErrorStatus qdfOutBdgResultLists(KyDbQdfFiler* filer,
                                       const std::vector<QorBdgResultObjects>& lists)
{
  filer->writeUInt32(static_cast<std::uint32_t>(lists.size()));
  for (const QorBdgResultObjects& list : lists) {
    filer->writeSoftPointerId(list.result);
    qorQdfOutSoftPointerIds(filer, list.objects);
  }
  return filer->filerStatus();
}

/// Lists whose result did not come across (a copy into another drawing)
/// are dropped, and so are objects that did not.
Kymo::ErrorStatus qdfInBdgResultLists(KyDbQdfFiler* filer, std::vector<QorBdgResultObjects>& lists)
{
  std::uint32_t count = 0;
  if (filer->readCount(&count, kBdgResultListBytes) != Kymo::eOk)
    return filer->filerStatus();
  // Testing the filer on each turn ends the loop at the first failed read, however large a damaged
  // count is.
  for (std::uint32_t i = 0; i < count && filer->filerStatus() == Kymo::eOk; ++i) {
    QorBdgResultObjects list;
    filer->readSoftPointerId(&list.result);
    // The objects are read even when the result came across as null, because the next list starts
    // after them in the record.
    qorQdfInSoftPointerIds(filer, list.objects, true);
    if (!list.result.isNull())
      lists.push_back(std::move(list));
  }
  return filer->filerStatus();
}

// No counts are written here: a 332 group opens a list, and the 331 groups up to the next 332
// belong to it. Result A with objects x and y files as 332 A, 331 x, 331 y; a result without
// objects files as its 332 alone.
Kymo::ErrorStatus dxfOutBdgResultLists(KyDbDxfFiler* filer,
                                       const std::vector<QorBdgResultObjects>& lists)
{
  // No list names a null result: the setter and both readers keep none.
  for (const QorBdgResultObjects& list : lists) {
    filer->writeObjectId(kBdgResultGroup, list.result);
    for (KyDbObjectId id : list.objects)
      if (!id.isNull())
        filer->writeObjectId(kBdgResultObjectGroup, id);
  }
  return filer->filerStatus();
}

/// An object before any result, or a group that holds no id, is damage.
Kymo::ErrorStatus dxfInBdgResultLists(KyDbDxfFiler* filer, std::vector<QorBdgResultObjects>& lists,
                                      bool& damaged)
{
  const Kymo::ErrorStatus es = qorDxfInGroups(filer, [&](const KyDbDxfItem& item) {
    if (item.code != kBdgResultGroup && item.code != kBdgResultObjectGroup)
      return false;
    const auto* id = std::get_if<KyDbObjectId>(&item.value);
    if (!id || (item.code == kBdgResultObjectGroup && lists.empty())) {
      // The damage is noted and the group taken, so reading goes on; dxfInFields turns the flag
      // into a refusal afterwards.
      damaged = true;
      return true;
    }
    if (item.code == kBdgResultGroup)
      lists.push_back({*id, {}});
    else if (!id->isNull())
      lists.back().objects.push_back(*id);
    return true;
  });
  // Null results are dropped after the reading and not during it. In 332 A, 331 x, 332 null, 331
  // y, skipping the null list at once would hang y on A's list.
  std::erase_if(lists, [](const QorBdgResultObjects& list) { return list.result.isNull(); });
  return es;
}

// The finite test is needed beside the limit, since infinity would pass the comparison on its own.
bool isFiniteAtLeast(double value, double least)
{
  return std::isfinite(value) && value >= least;
}

} // namespace

QorDbBdgSectionLine::QorDbBdgSectionLine() : QorDbBdgSectionLine(true) {}

// Passes true to the base class and then installs its own implementation. setImp has to come
// first, because the sizes set after it are kept in that implementation.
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

void QorDbBdgSectionLine::setObjectDefaults(KyDbDatabase* database)
{
  // The qualified name calls the layout tool's version directly, bypassing an override further
  // down the implementation's classes.
  clipImp()->QorImpLayoutTool::applyObjectDefaults(database);
}

Kymo::ErrorStatus QorDbBdgSectionLine::setPath(const std::vector<KyGePoint3d>& points,
                                               const KyGePlane& plane)
{
  // Checked before the placement moves: a refused path leaves the line as it was.
  if (points.size() < 2)
    return Kymo::eInvalidInput;
  // Each point is compared with all later ones, not just its neighbour, so a closed path, whose
  // last point repeats its first, is refused too. Four points take six comparisons.
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!plane.isOn(points[i]))
      return Kymo::eInvalidInput;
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
  // Read before the path turns, as the setters below overwrite them crosswise. Lengths 3000 and
  // 5000 with angles 0.1 and 0.2 become 5000 and 3000 with -0.2 and -0.1; a second reverse gives
  // the first values back.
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
  // One vertex away from the first is enough here. This is looser than setPath, which refuses any
  // two equal points.
  const bool distinct = std::ranges::any_of(
      vertices, [&](const KyGePoint2d& vertex) { return !vertex.isEqualTo(vertices.front()); });
  return finite && distinct && sizesInRange();
}

// A record with exactly one vertex passes neither branch: it is too short for a path and not empty
// either.
bool QorDbBdgSectionLine::isFiledShape() const
{
  return isValidShape() || (clipImp()->vertices().empty() && sizesInRange());
}

bool QorDbBdgSectionLine::sizesInRange() const
{
  // The height and both side lengths must reach the point tolerance, so the region has extent; the
  // lower extension may be zero, which ends the region at the path's level.
  const double tolerance = KyGeContext::gTol.equalPoint();
  return isFiniteAtLeast(height(), tolerance) && isFiniteAtLeast(lowerExtension(), 0.0) &&
         isFiniteAtLeast(length1(), tolerance) && isFiniteAtLeast(length2(), tolerance) &&
         std::isfinite(angle1()) && std::isfinite(angle2());
}

bool QorDbBdgSectionLine::resultObjects(KyDbObjectId result, KyDbObjectIdArray& objects) const
{
  objects.clear();
  const auto found = std::ranges::find(mResults, result, &QorBdgResultObjects::result);
  if (found == mResults.end())
    return false;
  objects = found->objects;
  return true;
}

// A list already held is replaced where it stands, so the order of the results stays. An empty
// selection is kept as well, and resultObjects then returns true with no objects.
Kymo::ErrorStatus QorDbBdgSectionLine::setResultObjects(KyDbObjectId result,
                                                        const KyDbObjectIdArray& objects)
{
  if (result.isNull())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const auto found = std::ranges::find(mResults, result, &QorBdgResultObjects::result);
  if (found == mResults.end())
    mResults.push_back({result, objects});
  else
    found->objects = objects;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBdgSectionLine::getClassID(GUID& classId) const
{
  classId = {0x5B1D7C21, 0x3E40, 0x4A8F, {0x9C, 0x2D, 0x61, 0x07, 0xB4, 0xE3, 0x1A, 0x50}};
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBdgSectionLine::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qorQdfOutVersionLevel(filer, kCurrentVersion,
                                      [&] { return QorDbClipVol::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qdfOutBdgResultLists(filer, mResults);
}

Kymo::ErrorStatus QorDbBdgSectionLine::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, desc());
  std::int16_t version = kCurrentVersion;
  std::vector<QorBdgResultObjects> results;
  const Kymo::ErrorStatus es = readBdgLineLevel(
      *this,
      [&] {
        Kymo::ErrorStatus read = qorQdfInVersionLevel(
            filer, kCurrentVersion, [&] { return QorDbClipVol::qdfInFields(filer); },
            [&](std::int16_t filed) { version = filed; });
        // Native records are read by position, so the lists may be asked for just from the level
        // that files them. An older record leaves the results empty, and the assignment at the end
        // clears what the line held.
        if (read == Kymo::eOk && version >= kBdgResultListsVersion)
          read = qdfInBdgResultLists(filer, results);
        return read;
      },
      [&] { return qorQdfFail(filer, Kymo::eInvalidInput, "a damaged building line"); });
  if (es != Kymo::eOk)
    return es;
  // Reached after both the fields and the shape were accepted; a refused record leaves the version
  // and the result lists as they were.
  setVersion(version);
  mResults = std::move(results);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbBdgSectionLine::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorDxfOutVersionLevel(filer, "QorDbBdgSectionLine", kCurrentVersion,
                                      [&] { return QorDbClipVol::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return dxfOutBdgResultLists(filer, mResults);
}

Kymo::ErrorStatus QorDbBdgSectionLine::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = kCurrentVersion;
  std::vector<QorBdgResultObjects> results;
  bool damaged = false;
  const Kymo::ErrorStatus es = readBdgLineLevel(
      *this,
      [&] {
        Kymo::ErrorStatus read = qorDxfInVersionLevel(
            filer, "QorDbBdgSectionLine", kCurrentVersion,
            [&] { return QorDbClipVol::dxfInFields(filer); },
            [&](std::int16_t filed) { version = filed; });
        // No version test is needed, as the groups name themselves by their codes: a record
        // without them gives no lists.
        if (read == Kymo::eOk)
          read = dxfInBdgResultLists(filer, results, damaged);
        if (read == Kymo::eOk && damaged)
          read =
              qorDxfFail(filer, Kymo::eInvalidInput, "a damaged list of a building line's result");
        return read;
      },
      [&] { return qorDxfFail(filer, Kymo::eInvalidInput, "a damaged building line"); });
  if (es != Kymo::eOk)
    return es;
  setVersion(version);
  mResults = std::move(results);
  return Kymo::eOk;
}

QorDbBdgElevLine::QorDbBdgElevLine() : QorDbBdgSectionLine(true) {}

// Without this override an elevation line would report the section line's id.
Kymo::ErrorStatus QorDbBdgElevLine::getClassID(GUID& classId) const
{
  classId = {0x5B1D7C22, 0x3E40, 0x4A8F, {0x9C, 0x2D, 0x61, 0x07, 0xB4, 0xE3, 0x1A, 0x50}};
  return Kymo::eOk;
}

std::string& QorDbBdgElevLine::defaultLayerKey(std::string& key) const
{
  key = "ANNELOBJ";
  return key;
}

QOR_DEFINE_VERSION_LEVEL_FILING(QorDbBdgElevLine, QorDbBdgSectionLine)
