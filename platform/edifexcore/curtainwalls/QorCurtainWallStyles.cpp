// QorCurtainWallStyles.cpp - the three styles' values, refusals, default
// grids, sample elements and filing.
#include "QorCurtainWallStyles.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorDesc.h"
#include "QorEdifexClassDefs.h"
#include "QorGaComponentSet.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNgAssignments.h"
#include "QorGridElementFiling.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorObjReferenceMap.h"

// Keeps the values the three styles share, checks and files them, and builds each kind's default
// grid and sample element. The values sit in one record inside the implementation object. A setter
// copies that record, alters the copy and hands it to change(), which stores it whole or not at
// all. For a style without a grid, setDatabaseDefaults calls the kind's addDefaultGrid and then
// scales the default sizes. sampleElement works the other way, asking the kind for a new element
// and sizing it from the record.
KYRX_DEFINE_MEMBERS(QorImpGridElementStyle, QorImpGridAssemblyStyle, 41,
                    []() -> KyRxObject* { return new QorImpGridElementStyle; })
QOR_CLASS_INFO(QorImpGridElementStyle, QorImpGridAssemblyStyle, gQorEdifexCoreModule, -1, -1);
QOR_EDIFEX_DEFINE_CLASS(QorDbCurtainWallLayoutStyle, QorDbGridAssemblyStyle, 129,
                        "QOR_CURTAIN_WALL_LAYOUT_STYLE")
QOR_EDIFEX_DEFINE_CLASS(QorDbCurtainWallUnitStyle, QorDbGridAssemblyStyle, 129,
                        "QOR_CURTAIN_WALL_UNIT_STYLE")
QOR_EDIFEX_DEFINE_CLASS(QorDbWindowAssemblyStyle, QorDbGridAssemblyStyle, 129,
                        "QOR_WINDOW_ASSEMBLY_STYLE")

namespace {

// Zero passes, since a prescribed size of 0 means free. The finite test is needed because infinity
// would pass the comparison alone.
bool isSize(double value)
{
  return std::isfinite(value) && value >= 0.0;
}

/// A millimetre in the drawing's insertion unit; 1 outside a drawing and in
/// one without a unit.
double millimetreIn(const KyDbDatabase* database)
{
  // A null database counts as code 4 and so gets 1, as does a code without a case here. In inches
  // a bay of 1500 becomes 1500 / 25.4, about 59.06.
  switch (database ? database->insunits() : 4) {
  case 1: // inches
    return 1.0 / 25.4;
  case 2: // feet
    return 1.0 / 304.8;
  case 5: // centimetres
    return 0.1;
  case 6: // metres
    return 0.001;
  case 14: // decimetres
    return 0.01;
  default: // millimetres
    return 1.0;
  }
}

} // namespace

bool QorGridElementStyleData::isValid() const
{
  // The rise is held to the height only when a height is prescribed: height 1200 with rise 1500 is
  // refused, height 0 with rise 1500 passes. That the custom shape has a profile is not tested
  // here; the window assembly setters see to that.
  return std::isfinite(defaultLength) && defaultLength > 0.0 && std::isfinite(defaultHeight) &&
         defaultHeight > 0.0 && QorOpeningShape::isValidCode(shapeCode) &&
         isSize(prescribedWidth) && isSize(prescribedHeight) && isSize(prescribedRise) &&
         (prescribedHeight == 0.0 || prescribedRise <= prescribedHeight);
}

// Implementation object ---------------------------------------------------------

Kymo::ErrorStatus QorImpGridElementStyle::copyFrom(const KyRxObject* other)
{
  if (auto es = QorImpGridAssemblyStyle::copyFrom(other); es != Kymo::eOk)
    return es;
  // A source of another class has no such record, so this object then keeps its own values.
  if (const auto* source = QorImpGridElementStyle::cast(other))
    mData = source->mData;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpGridElementStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  // The base level goes out first and qdfInFields reads it first; the two must keep the same
  // order, as the filer is a plain sequence.
  if (auto es = QorImpGridAssemblyStyle::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorQdfOutGridLevel(filer, kLevelVersion, mData);
}

Kymo::ErrorStatus QorImpGridElementStyle::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpGridAssemblyStyle::qdfInFields(filer); es != Kymo::eOk)
    return es;
  return qorQdfInGridLevel(filer, kLevelVersion, mData, "grid element style");
}

Kymo::ErrorStatus QorImpGridElementStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = QorImpGridAssemblyStyle::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutGridLevel(filer, "QorImpGridElementStyle", kLevelVersion, mData);
}

Kymo::ErrorStatus QorImpGridElementStyle::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = QorImpGridAssemblyStyle::dxfInFields(filer); es != Kymo::eOk)
    return es;
  // The level name, version and record match those in dxfOutFields and must change together with
  // them. The record's fields() lists the group codes once for both directions.
  return qorDxfInGridLevel(filer, "QorImpGridElementStyle", kLevelVersion, mData,
                           "grid element style");
}

void QorImpGridElementStyle::getReferences(QorObjReferenceMap& map) const
{
  QorImpGridAssemblyStyle::getReferences(map);
  map.addDisplayReference(mData.profileId);
}

void QorImpGridElementStyle::describe(QorDesc& list) const
{
  QorImpGridAssemblyStyle::describe(list);
  list.addLength("Default length", mData.defaultLength);
  list.addLength("Default height", mData.defaultHeight);
  list.addInteger("Shape", mData.shapeCode);
  list.addInteger("Design rules", mData.designRules);
}

// The record is judged as a whole, so a setter can be refused over a field it did not touch. Both
// tests come before the assignment, so a refusal leaves the old values in place.
Kymo::ErrorStatus QorImpGridElementStyle::change(const QorGridElementStyleData& data)
{
  if (!data.isValid())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mData = data;
  return Kymo::eOk;
}

// Default grids ------------------------------------------------------------------

namespace {

/// Each assignment of a grid has an id of its own: the edges laid out name
/// theirs by it, and a command goes back from an edge to its assignment.
std::unique_ptr<QorGeNgEdgeAssignment> memberOn(std::uint16_t id, std::uint16_t edge, bool allSides)
{
  // Both numbers are 16-bit and easily swapped: the first is the assignment's own id, the second
  // that of the edge definition it uses.
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->setId(id);
  assignment->setEdgeDefId(edge);
  if (allSides) {
    auto sides = std::make_unique<QorIndexSpecifierBoundaryEdge>();
    // 15 is 1 + 2 + 4 + 8, one bit for each of the four sides. Internal edges are made without a
    // specifier.
    sides->setSides(15);
    assignment->setIndexSpecifier(std::move(sides));
  }
  return assignment;
}

std::unique_ptr<QorGeNestedGridEdgeDef> member(const char* name, double mm)
{
  auto edge = std::make_unique<QorGeNestedGridEdgeDef>();
  edge->setName(name);
  edge->setWidth(50.0 * mm);
  edge->setDepth(150.0 * mm);
  return edge;
}

std::unique_ptr<QorGeNestedGridDivision> fixedBays(double size, bool rows)
{
  // In these grids column divisions pass false for measuring along the curve and row divisions
  // pass true, so the rows flag serves directly as that setting.
  auto division = std::make_unique<QorGeNestedGridDivisionRepeat>();
  division->setFixedCellSize(size);
  division->setMeasuresAlongCurve(rows);
  return division;
}

std::unique_ptr<QorGeNestedGridDivision> equalBays(int count)
{
  auto division = std::make_unique<QorGeNestedGridDivisionDivideBy>();
  division->setCellCount(static_cast<std::uint16_t>(count));
  division->setMeasuresAlongCurve(false);
  return division;
}

std::unique_ptr<QorGeNestedGridDivision> wholeRows()
{
  // This division yields no edge, so the row grid stays a single cell and its transom assignment
  // finds nothing to apply to.
  auto division = std::make_unique<QorGeNestedGridDivisionFixed>();
  division->setMeasuresAlongCurve(true);
  return division;
}

/// Columns of rows of panels, framed all round, with mullions and transoms
/// between; the components get the ids 1 panel, 2 columns, 3 rows, 4 frame,
/// 5 mullion. `mm` is a millimetre in the drawing's unit.
void giveGrid(QorDbGridAssemblyStyle& style, std::unique_ptr<QorGeNestedGridDivision> columns,
              std::unique_ptr<QorGeNestedGridDivision> rows, double mm)
{
  auto set = std::make_unique<QorGaComponentSet>();
  auto panel = std::make_unique<QorGeNestedGridInfillStyled>();
  panel->setName("Panel");
  // Scales the infill's own starting thickness: 25 stays 25 in millimetres and becomes 0.025 in
  // metres.
  panel->setPanelThickness(panel->panelThickness() * mm);
  set->addInfill(std::move(panel));
  columns->setName("Columns");
  rows->setName("Rows");
  // Columns must go in before rows, because the grids below fetch them as division 0 and division
  // 1. The names are set earlier since the pointers are empty after the move.
  set->addDivision(std::move(columns));
  set->addDivision(std::move(rows));
  set->addBoundaryEdge(member("Frame", mm));
  set->addInternalEdge(member("Mullion", mm));
  auto rowGrid = std::make_unique<QorGeNestedGridDef>();
  // Grids refer to components by id, so the set has to be filled before any grid is put together.
  rowGrid->setDivisionId(set->divisionAt(1)->id());
  auto cell = std::make_unique<QorGeNgCellAssignment>();
  cell->setId(2);
  cell->setInfillId(set->infillAt(0)->id());
  rowGrid->setDefaultCellAssignment(std::move(cell));
  // Transoms use the same Mullion definition as the uprights but through assignment 3, so an edge
  // can still be traced to the grid it came from.
  rowGrid->setDefaultInternalEdgeAssignment(memberOn(3, set->internalEdgeAt(0)->id(), false));
  auto root = std::make_unique<QorGeNestedGridDef>();
  root->setDivisionId(set->divisionAt(0)->id());
  auto column = std::make_unique<QorGeNgCellAssignment>();
  column->setId(1);
  // The row grid is handed over here and must be complete by now. As the default cell of the root,
  // it applies to the columns.
  column->setNestedGrid(std::move(rowGrid));
  root->setDefaultCellAssignment(std::move(column));
  // Only the root gets a boundary assignment, so the frame runs round the whole element and not
  // round each column.
  root->setDefaultBoundaryEdgeAssignment(memberOn(1, set->boundaryEdgeAt(0)->id(), true));
  root->setDefaultInternalEdgeAssignment(memberOn(2, set->internalEdgeAt(0)->id(), false));
  // The set is given away only now, because the lines above still read ids from it.
  style.setComponentSet(std::move(set));
  style.setGridDefinition(std::move(root));
}

} // namespace

// The styles -------------------------------------------------------------------

QorDbGridElementStyle::QorDbGridElementStyle()
{
  // Must be this class or one derived from it: elementStyleImp() casts without a check, and data()
  // relies on that.
  setImp(std::make_unique<QorImpGridElementStyle>());
}

void QorDbGridElementStyle::setDatabaseDefaults(KyDbDatabase* database)
{
  // A new style: the library's metric defaults and grid in the drawing's unit.
  if (!gridDefinition()) {
    // addDefaultGrid gives the style a grid, so a second call skips this block and the sizes are
    // not scaled twice. In metres the height 2500 becomes 2.5.
    const double mm = millimetreIn(database);
    addDefaultGrid(mm);
    QorGridElementStyleData next = data();
    next.defaultLength *= mm;
    next.defaultHeight *= mm;
    change(next);
  }
  QorDbGridAssemblyStyle::setDatabaseDefaults(database);
}

Kymo::ErrorStatus QorDbGridElementStyle::setDefaultLength(double length)
{
  QorGridElementStyleData next = data();
  next.defaultLength = length;
  return change(next);
}

Kymo::ErrorStatus QorDbGridElementStyle::setDefaultHeight(double height)
{
  QorGridElementStyleData next = data();
  next.defaultHeight = height;
  return change(next);
}

std::unique_ptr<QorDbGridAssembly> QorDbGridElementStyle::sampleElement() const
{
  std::unique_ptr<QorDbGridAssembly> element = newElement();
  // A style not yet in a drawing has no id to give, so its sample keeps the style setting it was
  // made with.
  if (!objectId().isNull())
    element->setStyleId(objectId());
  if (auto* wall = QorDbCurtainWallLayout::cast(element.get())) {
    // Three times as long as high, whatever the drawing's unit.
    wall->setBaseline(KyGePoint3d::kOrigin, KyGePoint3d(3.0 * defaultHeight(), 0.0, 0.0));
    // A default height of 2500 gives a wall 7500 long; the default length plays no part for walls.
    wall->setBaseHeight(defaultHeight());
  } else if (auto* sized = static_cast<QorDbSizedGridAssembly*>(element.get())) {
    // The cast above is unchecked, so a newElement() that does not make a wall must make a sized
    // grid assembly.
    sized->setULength(defaultLength());
    sized->setVLength(defaultHeight());
  }
  return element;
}

// Bays of 1500 along the wall, the last one taking what is left; rows of 1250.
void QorDbCurtainWallLayoutStyle::addDefaultGrid(double mm)
{
  // Bay sizes are scaled here, as giveGrid applies the unit only to the panel and members. The
  // sample wall, 7500 by 2500, divides evenly into five bays and two rows.
  giveGrid(*this, fixedBays(1500.0 * mm, false), fixedBays(1250.0 * mm, true), mm);
}

std::unique_ptr<QorDbGridAssembly> QorDbCurtainWallLayoutStyle::newElement() const
{
  return std::make_unique<QorDbCurtainWallLayout>();
}

// One framed panel.
void QorDbCurtainWallUnitStyle::addDefaultGrid(double mm)
{
  // A count needs no scaling, and a single bay leaves no place for a mullion.
  giveGrid(*this, equalBays(1), wholeRows(), mm);
}

std::unique_ptr<QorDbGridAssembly> QorDbCurtainWallUnitStyle::newElement() const
{
  return std::make_unique<QorDbCurtainWallUnit>();
}

// Two equal lights side by side.
void QorDbWindowAssemblyStyle::addDefaultGrid(double mm)
{
  giveGrid(*this, equalBays(2), wholeRows(), mm);
}

std::unique_ptr<QorDbGridAssembly> QorDbWindowAssemblyStyle::newElement() const
{
  return std::make_unique<QorDbWindowAssembly>();
}

Kymo::ErrorStatus QorDbWindowAssemblyStyle::setShapeCode(int code)
{
  // Only the missing profile is caught here; a code out of range is refused by change().
  if (code == QorOpeningShape::kCustom && profileId().isNull())
    return Kymo::eInvalidInput;
  QorGridElementStyleData next = data();
  next.shapeCode = code;
  return change(next);
}

Kymo::ErrorStatus QorDbWindowAssemblyStyle::setProfileId(KyDbObjectId id)
{
  // The custom shape lives by its profile.
  if (id.isNull() && shapeCode() == QorOpeningShape::kCustom)
    return Kymo::eInvalidInput;
  // Another profile may replace the present one while the shape is custom. Setting a profile does
  // not itself switch the shape.
  QorGridElementStyleData next = data();
  next.profileId = id;
  return change(next);
}

Kymo::ErrorStatus QorDbWindowAssemblyStyle::setCustomProfile(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eInvalidInput;
  // Profile and shape code go in with one change, so the style never holds the custom shape
  // without its profile on the way.
  QorGridElementStyleData next = data();
  next.profileId = id;
  next.shapeCode = QorOpeningShape::kCustom;
  return change(next);
}

Kymo::ErrorStatus QorDbWindowAssemblyStyle::setDesignRules(int flags)
{
  QorGridElementStyleData next = data();
  next.designRules = flags;
  return change(next);
}

Kymo::ErrorStatus QorDbWindowAssemblyStyle::setPrescribedSizes(double width, double height,
                                                               double rise)
{
  // The three go together because the rise is checked against the height. Going from height 1000,
  // rise 500 to height 400, rise 200 would fail if the height were set first.
  QorGridElementStyleData next = data();
  next.prescribedWidth = width;
  next.prescribedHeight = height;
  next.prescribedRise = rise;
  return change(next);
}

QorOpeningShape QorDbWindowAssemblyStyle::shape() const
{
  return QorOpeningShape(shapeCode(), 1.0, 1.0, 0.0, 0.0, 0.0, 0);
}

std::unique_ptr<QorDbGridAssembly> qorNewGridElementOfStyle(KyDbObjectId style)
{
  KyDbOpenGuard<QorDbGridAssemblyStyle> opened(style, KyDbOpenMode::eForRead);
  // A grid assembly style of another kind, or an id that did not open, gives null here. The sample
  // is made while the guard still holds the style open, since it reads the style's values.
  const auto* ours = dynamic_cast<const QorDbGridElementStyle*>(opened.get());
  return ours ? ours->sampleElement() : nullptr;
}
