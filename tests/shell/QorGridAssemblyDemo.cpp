// QorGridAssemblyDemo.cpp - a demonstration module for grid assemblies until
// the building-element module brings curtain walls: GRIDASSEMBLYADD places a
// plain rectangular assembly of a given length and height with a named style
// (made with three framed columns of two rows when the drawing has none of
// that name, whose infill puts objects anchored to a cell at its lower
// corner; a name beginning "Repeat" gives columns of 900 with what is left
// in the middle, "Manual" columns placed by hand at 1000 and 2200), laid
// out as it is placed; GRIDASSEMBLYSHAPE places one over a
// custom grid of lines or within a boundary outline, its cells holding rows.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeLineSeg2d.h"
#include "QorClassInfoRecord.h"
#include "QorDbGridAssembly.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorGaComponentSet.h"
#include "QorGeCustomGrid.h"
#include "QorGeGridAssemblyDef.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorTestFamilyModule.h"
#include "QorTestPlacingInfill.h"

namespace {
KyModuleHandle gModule = nullptr;
} // namespace

/// A rectangular assembly: the sizes the base leaves at 0.
class QorImpGridAssemblyDemo : public QorImpGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorImpGridAssemblyDemo)
  double length() const override { return mLength; }
  double height() const override { return mHeight; }
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override
  {
    if (auto es = QorImpGridAssembly::copyFrom(other); es != Kymo::eOk)
      return es;
    if (const auto* source = QorImpGridAssemblyDemo::cast(other)) {
      mLength = source->mLength;
      mHeight = source->mHeight;
    }
    return Kymo::eOk;
  }
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    if (auto es = QorImpGridAssembly::qdfOutFields(filer); es != Kymo::eOk)
      return es;
    filer->writeDouble(mLength);
    return filer->writeDouble(mHeight);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    if (auto es = QorImpGridAssembly::qdfInFields(filer); es != Kymo::eOk)
      return es;
    filer->readDouble(&mLength);
    filer->readDouble(&mHeight);
    return filer->filerStatus();
  }
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override
  {
    if (auto es = QorImpGridAssembly::dxfOutFields(filer); es != Kymo::eOk)
      return es;
    filer->writeDouble(40, mLength);
    return filer->writeDouble(41, mHeight);
  }
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override
  {
    if (auto es = QorImpGridAssembly::dxfInFields(filer); es != Kymo::eOk)
      return es;
    if (auto es = qorGridDxfInDouble(filer, 40, mLength); es != Kymo::eOk)
      return es;
    return qorGridDxfInDouble(filer, 41, mHeight);
  }
  double mLength = 0.0;
  double mHeight = 0.0;
};

class QorDbGridAssemblyDemo : public QorDbGridAssembly {
public:
  KYRX_DECLARE_MEMBERS(QorDbGridAssemblyDemo)
  QorDbGridAssemblyDemo() : QorDbGridAssembly(true)
  {
    setImp(std::make_unique<QorImpGridAssemblyDemo>());
  }
  const KyRxClass* impBaseClass() const override { return QorImpGridAssemblyDemo::desc(); }
  QorImpGridAssemblyDemo* demoImp() { return static_cast<QorImpGridAssemblyDemo*>(imp()); }
};

KYRX_DEFINE_MEMBERS(QorImpGridAssemblyDemo, QorImpGridAssembly, 40,
                    []() -> KyRxObject* { return new QorImpGridAssemblyDemo; })
KYRX_DEFINE_MEMBERS_DXF(
    QorDbGridAssemblyDemo, QorDbGridAssembly, 23, 3, 893,
    []() -> KyRxObject* { return new QorDbGridAssemblyDemo; }, "QOR_GRID_ASSEMBLY_DEMO",
    "QorGridAssemblyDemo|Grid assembly demonstration")
KYRX_DEFINE_MEMBERS(QorTestPlacingInfill, QorGeNestedGridInfillDef, 40,
                    []() -> KyRxObject* { return new QorTestPlacingInfill; })
QOR_CLASS_INFO(QorImpGridAssemblyDemo, QorImpGridAssembly, gModule, -1, -1);
QOR_CLASS_INFO(QorTestPlacingInfill, QorGeNestedGridInfillDef, gModule, -1, -1);
QOR_CLASS_INFO(QorDbGridAssemblyDemo, QorDbGridAssembly, gModule, -1, -1);

namespace {

std::unique_ptr<QorGeNgEdgeAssignment> memberAssignment(std::uint16_t edge, bool allSides)
{
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->setEdgeDefId(edge);
  if (allSides) {
    auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
    sides->setSides(15);
    assignment->setIndexSpecifier(std::move(sides));
  }
  return assignment;
}

/// The columns a style's name asks for: three equal ones unless it begins
/// "Repeat" (900 each, the rest in a cell of its own in the middle) or
/// "Manual" (lines at 1000 and 2200).
std::unique_ptr<QorGeNestedGridDivision> columnsFor(const std::string& name)
{
  if (name.starts_with("Repeat")) {
    auto repeat = std::make_unique<QorGeNestedGridDivisionRepeat>();
    repeat->setFixedCellSize(900.0);
    repeat->setAdjustsRemainder(true);
    repeat->setRemainderFlags(QorGeNestedGridDivisionRepeat::kAtMiddle |
                              QorGeNestedGridDivisionRepeat::kSeparateCells);
    return repeat;
  }
  if (name.starts_with("Manual")) {
    auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
    for (const double at : {1000.0, 2200.0}) {
      auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
      edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
      edge->setOffset(at);
      manual->addEdgeDef(std::move(edge));
    }
    return manual;
  }
  auto divideBy = std::make_unique<QorGeNestedGridDivisionDivideBy>();
  divideBy->setCellCount(3);
  return divideBy;
}

/// A placing infill, the named columns, two rows, a frame member and a mullion.
std::unique_ptr<QorGaComponentSet> plainSet(const std::string& name = {})
{
  auto set = std::make_unique<QorGaComponentSet>();
  set->addInfill(std::make_unique<QorTestPlacingInfill>());
  auto columns = columnsFor(name);
  columns->setMeasuresAlongCurve(false);
  set->addDivision(std::move(columns));
  auto rows = std::make_unique<QorGeNestedGridDivisionDivideBy>();
  rows->setCellCount(2);
  rows->setMeasuresAlongCurve(true);
  set->addDivision(std::move(rows));
  set->addBoundaryEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  set->addInternalEdge(std::make_unique<QorGeNestedGridEdgeDef>());
  return set;
}

/// Two rows of infill cells with a transom between them.
std::unique_ptr<QorGeNestedGridDef> rowsOf(const QorGaComponentSet& set)
{
  auto rows = std::make_unique<QorGeNestedGridDef>();
  rows->setDivisionId(set.divisionAt(1)->id());
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(2);
  cell->setInfillId(set.infillAt(0)->id());
  rows->setDefaultCellAssignment(std::move(cell));
  rows->setDefaultInternalEdgeAssignment(memberAssignment(set.internalEdgeAt(0)->id(), false));
  return rows;
}

/// The cells of a grid hold the rows; framed all round, mullions between.
void fillDefinition(QorGeGridAssemblyDef& definition, const QorGaComponentSet& set)
{
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(1);
  cell->setNestedGrid(rowsOf(set));
  definition.setDefaultCellAssignment(std::move(cell));
  definition.setDefaultBoundaryEdgeAssignment(memberAssignment(set.boundaryEdgeAt(0)->id(), true));
  definition.setDefaultInternalEdgeAssignment(memberAssignment(set.internalEdgeAt(0)->id(), false));
}

/// Three columns of two rows each, in a frame, with mullions and transoms between.
std::unique_ptr<QorDbGridAssemblyStyle> plainStyle(const std::string& name)
{
  auto set = plainSet(name);
  auto definition = std::make_unique<QorGeNestedGridDef>();
  definition->setDivisionId(set->divisionAt(0)->id());
  fillDefinition(*definition, *set);
  auto style = std::make_unique<QorDbGridAssemblyStyle>();
  style->setGridDefinition(std::move(definition));
  style->setComponentSet(std::move(set));
  return style;
}

/// The style of that name in the named-objects dictionary, made when missing.
KyDbObjectId styleNamed(KyDbDatabase* db, const std::string& name)
{
  KyDbOpenGuard<KyDbDictionary> named(db->namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  if (!named || named->getAt(name.c_str(), id) == Kymo::eOk)
    return id;
  named->setAt(name.c_str(), plainStyle(name), id);
  return id;
}

/// The named style, made when the drawing has none; null with a message when it names no style.
KyDbObjectId promptStyle(KyDbDatabase* db, const std::string& name)
{
  const KyDbObjectId style = styleNamed(db, name);
  if (style.isNull() || !QorDbGridAssemblyStyle::desc() ||
      KyDbOpenGuard<QorDbGridAssemblyStyle>(style, KyDbOpenMode::eForRead).status() != Kymo::eOk) {
    kyutPrintf("\n\"%s\" names no grid assembly style.", name.c_str());
    return {};
  }
  return style;
}

/// Appends the assembly to model space and lays it out.
void place(KyDbDatabase* db, std::unique_ptr<QorDbGridAssemblyDemo> assembly,
           const std::string& name)
{
  KyDbObjectId id;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db->modelSpaceId(), KyDbOpenMode::eForWrite);
  if (!space || space->appendKyDbEntity(id, std::move(assembly)) != Kymo::eOk)
    return;
  if (KyDbOpenGuard<QorDbGridAssembly> placed(id, KyDbOpenMode::eForWrite);
      !placed || placed->updateLayout() != Kymo::eOk)
    kyutPrintf("\nThe grid assembly could not be laid out.");
  kyutPrintf("\nGrid assembly %s of style \"%s\".", id.handle().text().c_str(), name.c_str());
}

void gridAssemblyAdd()
{
  double length = 0.0, height = 0.0;
  std::string name;
  if (kyedGetReal("\nLength: ", length) != kKyEdNormal ||
      kyedGetReal("\nHeight: ", height) != kKyEdNormal ||
      kyedGetString(0, "\nStyle name: ", name) != kKyEdNormal)
    return;
  if (!(length > 0.0) || !(height > 0.0) || name.empty()) {
    kyutPrintf("\nLength and height must be above 0 and the style needs a name.");
    return;
  }
  KyDbDatabase* db = qorTestWorking();
  const KyDbObjectId style = promptStyle(db, name);
  if (style.isNull())
    return;
  auto assembly = std::make_unique<QorDbGridAssemblyDemo>();
  assembly->demoImp()->mLength = length;
  assembly->demoImp()->mHeight = height;
  assembly->setStyleId(style);
  place(db, std::move(assembly), name);
}

/// Points until an empty answer; false when the command was cancelled.
bool promptPoints(const char* prompt, std::vector<KyGePoint2d>& points)
{
  for (;;) {
    KyGePoint3d point;
    const int answer = kyedGetPoint(nullptr, prompt, point);
    if (answer == kKyEdNone)
      return true;
    if (answer != kKyEdNormal)
      return false;
    points.emplace_back(point.x, point.y);
  }
}

/// A custom grid of the lines between each pair of points.
std::unique_ptr<QorGeGridAssemblyDef> customGridOf(const std::vector<KyGePoint2d>& ends,
                                                   const QorGaComponentSet& set)
{
  auto grid = std::make_unique<QorGeCustomGrid>();
  for (size_t i = 0; i + 1 < ends.size(); i += 2)
    grid->addSegment(std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeLineSeg2d>(ends[i], ends[i + 1])));
  auto definition = std::make_unique<QorGeCustomAssemblyDef>();
  fillDefinition(*definition, set);
  definition->setCustomGrid(std::move(grid));
  return definition;
}

/// The closed outline through the corners, each side of the kind its way round
/// gives it: down the start, along the bottom, up the end, back along the top.
std::unique_ptr<QorGeProfile> outlineOf(std::vector<KyGePoint2d> corners)
{
  double twiceArea = 0.0;
  for (size_t i = 0; i < corners.size(); ++i) {
    const KyGePoint2d& a = corners[i];
    const KyGePoint2d& b = corners[(i + 1) % corners.size()];
    twiceArea += a.x * b.y - b.x * a.y;
  }
  // The sides' kinds follow the counter-clockwise way round.
  if (twiceArea < 0.0)
    std::reverse(corners.begin(), corners.end());
  auto ring = std::make_unique<QorGeRing>();
  for (size_t i = 0; i < corners.size(); ++i) {
    const KyGePoint2d& from = corners[i];
    const KyGePoint2d& to = corners[(i + 1) % corners.size()];
    const KyGeVector2d d = to - from;
    const int kind = std::fabs(d.y) > std::fabs(d.x) ? (d.y < 0 ? 2 : 3) : (d.x > 0 ? 1 : 0);
    ring->addSegment(
        std::make_unique<QorGeNestedGridSegment>(std::make_unique<KyGeLineSeg2d>(from, to), kind));
  }
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

/// An assembly over a custom grid of lines, or within a boundary outline of
/// corners, with the style's components and its cells holding two rows.
void gridAssemblyShape()
{
  kyedInitGet(0, "Custom Boundary");
  std::string shape, name;
  if (kyedGetKword("\nShape [Custom/Boundary]: ", shape) != kKyEdNormal ||
      kyedGetString(0, "\nStyle name: ", name) != kKyEdNormal)
    return;
  const bool custom = shape == "Custom";
  std::vector<KyGePoint2d> points;
  if (!promptPoints(custom ? "\nLine end (Enter to end): " : "\nCorner (Enter to end): ", points))
    return;
  if (custom ? points.size() < 2 || points.size() % 2 != 0 : points.size() < 3) {
    kyutPrintf(custom ? "\nA custom grid needs lines of two ends each."
                      : "\nA boundary needs three corners or more.");
    return;
  }
  KyDbDatabase* db = qorTestWorking();
  const KyDbObjectId style = promptStyle(db, name);
  if (style.isNull())
    return;
  auto assembly = std::make_unique<QorDbGridAssemblyDemo>();
  QorImpGridAssemblyDemo& imp = *assembly->demoImp();
  for (const KyGePoint2d& point : points) {
    imp.mLength = std::max(imp.mLength, point.x);
    imp.mHeight = std::max(imp.mHeight, point.y);
  }
  assembly->setStyleId(style);
  if (custom) {
    auto set = plainSet();
    assembly->setGridDefinition(customGridOf(points, *set));
    assembly->setComponentSet(std::move(set));
  } else {
    imp.setBoundaryProfile(outlineOf(points));
  }
  place(db, std::move(assembly), name);
}

} // namespace

QOR_TEST_FAMILY_MODULE("QorGridAssemblyDemo", "QORGRIDASSEMBLYDEMO",
                       (std::vector<QorTestCommand>{{"GRIDASSEMBLYADD", gridAssemblyAdd},
                                                    {"GRIDASSEMBLYSHAPE", gridAssemblyShape}}),
                       (std::vector<QorTestRep>{}), nullptr)
