// QorGaLayoutGridConversion.cpp - the layout-grid conversion shared by the
// curtain-wall, unit and window-assembly convert commands.
#include "QorGaLayoutGridConversion.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "EdifexApp.h"
#include "KyGeContext.h"
#include "QorCurtainWallStyleLists.h"
#include "QorCurtainWallStyles.h"
#include "QorDbAccessUtils.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorDbLayoutGrid.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdUtils.h"
#include "QorEdifexStyles.h"
#include "QorGaCommandFrame.h"
#include "QorGaComponentSet.h"
#include "QorGeGridUV.h"
#include "QorGeNestedGridComponents.h"
#include "QorGeNestedGridDef.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeNgAssignments.h"
#include "QorIndexSpecifierBoundaryEdge.h"
#include "QorKeywordArray.h"
#include "QorLayers.h"
#include "QorSpaces.h"
#include "QorUiNewStyleName.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrEntity.h"

namespace {

// Makes a grid assembly out of a picked rectangular layout grid. The command asks its questions
// first, then has a new style filled with a two-level nested grid: one axis divides the whole, and
// the other divides each resulting cell. The picked grid may be erased once the style is filled.
// Last, an object of the wanted class is created with the grid's lengths and placement, added to
// the current space and laid out.
enum GaConvertText : unsigned {
  kGaConvertPickPrompt = 5989,
  kGaConvertNotRectangularText = 7358,
  // The module's text 4374 asks about linework: this one names the grid.
  kGaConvertEraseQuestion = 4294,
  kGaConvertPrimaryPrompt = 5988,
  kGaConvertUDivisionName = 3534,
  kGaConvertVDivisionName = 3523,
  kGaConvertOuterGridName = 3784,
  kGaConvertInnerGridName = 3533,
};

// Compared with the layout type each axis of the grid reports; a type other than these two is
// converted line by line to manual edges.
enum GaConvertLayout : std::int32_t { kGaConvertRepeat = 1, kGaConvertEvenly = 2 };

/// The division of one axis: a fixed bay size repeats, a number of bays
/// divides, free positions become manual edges inside the ends.
std::unique_ptr<QorGeNestedGridDivision> gaConvertDivision(std::int32_t layout, double baySize,
                                                           const std::vector<double>& positions)
{
  if (layout == kGaConvertRepeat) {
    auto repeat = std::make_unique<QorGeNestedGridDivisionRepeat>();
    repeat->setFixedCellSize(baySize);
    repeat->setAdjustsRemainder(false);
    return repeat;
  }
  if (layout == kGaConvertEvenly) {
    auto divide = std::make_unique<QorGeNestedGridDivisionDivideBy>();
    // Lines bound bays, so there is one bay fewer than lines: 5 lines give 4 cells. Without lines
    // the whole length is one cell.
    divide->setCellCount(static_cast<std::uint16_t>(positions.empty() ? 1 : positions.size() - 1));
    return divide;
  }
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  const double tolerance = KyGeContext::gTol.equalPoint();
  // The lines need not begin at 0, so offsets are taken from the first one.
  const double first = positions.empty() ? 0.0 : positions.front();
  const double length = positions.empty() ? 0.0 : positions.back() - first;
  for (double position : positions) {
    const double offset = position - first;
    // The first and last lines are the boundary of the grid and must not become edges too. Lines
    // at 10, 13, 18 and 20 give offsets 0, 3, 8 and 10, of which 3 and 8 are kept. The tolerance
    // also drops lines that all but coincide with an end.
    if (std::abs(offset) <= tolerance || std::abs(offset - length) <= tolerance)
      continue;
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    edge->setReference(QorGeNestedGridDivisionManualEdgeDef::kStart);
    edge->setOffset(offset);
    manual->addEdgeDef(std::move(edge));
  }
  return manual;
}

// The assignment names its edge definition by id, so the definition must have its final id before
// this is called.
std::unique_ptr<QorGeNgEdgeAssignment> gaConvertEdgeAssignment(QorDbGridAssemblyStyle& style,
                                                               std::uint16_t edgeId)
{
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->setId(style.newEdgeAssignmentId());
  assignment->setEdgeDefId(edgeId);
  return assignment;
}

// Like the plain edge assignment, but limited by a specifier to the sides in the bit mask: 15 sets
// all four bits, 0 none.
std::unique_ptr<QorGeNgEdgeAssignment> gaConvertBoundaryAssignment(QorDbGridAssemblyStyle& style,
                                                                   std::uint16_t edgeId,
                                                                   std::uint32_t sides)
{
  auto specifier = std::make_unique<QorIndexSpecifierBoundaryEdge>();
  specifier->setSides(sides);
  auto assignment = std::make_unique<QorGeNgEdgeAssignment>();
  assignment->setIndexSpecifier(std::move(specifier));
  assignment->setId(style.newEdgeAssignmentId());
  assignment->setEdgeDefId(edgeId);
  return assignment;
}

// Null in gives null out, so the caller can ask for several clones and test them together
// afterwards. The caller owns the result.
template <class T> std::unique_ptr<T> gaConvertClone(const T* component)
{
  return component ? std::unique_ptr<T>(T::cast(component->clone())) : nullptr;
}

/// The class's style dictionary on the working drawing, its default style
/// name, and a new object of the class; null for another class.
struct GaConvertKind {
  // Owned, so that the command can let go of the dictionary as soon as the style record exists.
  std::unique_ptr<QorDict> styles;
  unsigned defaultName = 0;
};

GaConvertKind gaConvertKindOf(const KyRxClass* cls)
{
  // A class that is neither of the first two gets the third name.
  const unsigned name = cls == QorDbCurtainWallLayout::desc() ? 6847
                        : cls == QorDbCurtainWallUnit::desc() ? 6848
                                                              : 6857;
  return {qorGridElementStyleDict(cls, qorWorkingDatabase()), name};
}

/// The object of the class sized to the grid's lengths at the placement.
std::unique_ptr<QorDbGridAssembly> gaConvertObject(const KyRxClass* cls, KyDbObjectId styleId,
                                                   const KyGeMatrix3d& placement, double uLength,
                                                   double vLength)
{
  KyDbDatabase* database = qorWorkingDatabase();
  // Shared by all the classes. The style is set after both calls for defaults, so it is the value
  // that stays.
  const auto prepare = [&](QorDbGridAssembly& object) {
    object.setObjectDefaults(database);
    object.setDatabaseDefaults(database);
    object.setStyleId(styleId);
  };
  if (cls == QorDbCurtainWallLayout::desc()) {
    auto wall = std::make_unique<QorDbCurtainWallLayout>();
    prepare(*wall);
    const KyGePoint3d origin = KyGePoint3d::kOrigin + placement.translation();
    KyGeVector3d x, y, z;
    KyGePoint3d at;
    placement.getCoordSystem(at, x, y, z);
    // A wall takes a baseline instead of a width: from an origin of (2, 0, 0) with X along (1, 0,
    // 0) and a U length of 10 it runs to (12, 0, 0). The other axes are fetched only because the
    // call returns them together.
    wall->setBaseline(origin, origin + x * uLength);
    wall->setBaseHeight(vLength);
    return wall;
  }
  // Units and window assemblies share their setters, so one generic lambda serves both. It takes
  // over the new object and hands it back as the base type.
  const auto sized = [&](auto object) -> std::unique_ptr<QorDbGridAssembly> {
    prepare(*object);
    object->setWidth(uLength);
    object->setHeight(vLength);
    object->setEcs(placement);
    return object;
  };
  if (cls == QorDbCurtainWallUnit::desc())
    return sized(std::make_unique<QorDbCurtainWallUnit>());
  if (cls == QorDbWindowAssembly::desc())
    return sized(std::make_unique<QorDbWindowAssembly>());
  return nullptr;
}

/// Asks which axis is primary: true for "Vertical"; none when not answered.
std::optional<bool> gaConvertAskVertical()
{
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5776, "Vertical", 5172, 1, 1);
  keywords.add(5638, "Horizontal", 5041, 1, 1);
  keywords.setDefault(1);
  const int chosen = qorAskKeywordIndex(keywords, [](const std::string& list) {
    return qorEdifexText(kGaConvertPrimaryPrompt, list);
  });
  if (chosen < 0)
    return std::nullopt;
  // Index 0 is the keyword added first, so the order of the two add calls above decides what this
  // means.
  return chosen == 0;
}

} // namespace

// Fills the style with new divisions and a nested grid, while its look comes from clones of the
// style's own first infill, boundary edge and internal edge. The clones are needed because the
// style's component set is replaced at the end.
Kymo::ErrorStatus qorGaStyleFromLayoutGrid(const QorGeGridUV& grid, bool vertical,
                                           QorDbGridAssemblyStyle& style)
{
  const QorGaComponentSet* own = style.componentSet();
  auto infill = gaConvertClone(own ? own->infillAt(0) : nullptr);
  auto boundary = gaConvertClone(own ? own->boundaryEdgeAt(0) : nullptr);
  auto internal = gaConvertClone(own ? own->internalEdgeAt(0) : nullptr);
  // Tested before anything is changed, so a style lacking one of the three is left as it was.
  if (!infill || !boundary || !internal)
    return Kymo::eInvalidInput;
  auto u = gaConvertDivision(grid.uLayoutType(), grid.uBaySize(), grid.lines(QorGeGridUV::kU));
  auto v = gaConvertDivision(grid.vLayoutType(), grid.vBaySize(), grid.lines(QorGeGridUV::kV));
  // U divides the object's width and V its height, and this flag tells the two directions apart.
  u->setMeasuresAlongCurve(false);
  u->setName(qorEdifexText(kGaConvertUDivisionName).c_str());
  v->setMeasuresAlongCurve(true);
  v->setName(qorEdifexText(kGaConvertVDivisionName).c_str());

  auto set = std::make_unique<QorGaComponentSet>();
  // The set takes ownership below, so plain pointers are kept for reading the ids afterwards. They
  // stay good because the set keeps the objects alive.
  const QorGeNestedGridDivision* uDivision = u.get();
  const QorGeNestedGridDivision* vDivision = v.get();
  const QorGeNestedGridInfillDef* infillDef = infill.get();
  const QorGeNestedGridEdgeDef* boundaryDef = boundary.get();
  const QorGeNestedGridEdgeDef* internalDef = internal.get();
  set->addDivision(std::move(u));
  set->addDivision(std::move(v));
  set->addInfill(std::move(infill));
  set->addBoundaryEdge(std::move(boundary));
  set->addInternalEdge(std::move(internal));

  auto outer = std::make_unique<QorGeNestedGridDef>();
  // The primary axis goes outside: for vertical the U division splits the whole width first and V
  // then splits each of those cells; for horizontal the roles are swapped.
  outer->setDivisionId((vertical ? uDivision : vDivision)->id());
  outer->setName(qorEdifexText(kGaConvertOuterGridName).c_str());
  auto inner = std::make_unique<QorGeNestedGridDef>();
  inner->setDivisionId((vertical ? vDivision : uDivision)->id());
  inner->setName(qorEdifexText(kGaConvertInnerGridName).c_str());

  auto outerCell = std::make_unique<QorGeNgCellAssignment>();
  outerCell->setId(style.newCellAssignmentId());
  auto innerCell = std::make_unique<QorGeNgCellAssignment>();
  innerCell->setId(style.newCellAssignmentId());
  // Only the inner cells carry an infill; an outer cell holds the nested grid instead.
  innerCell->setInfillId(infillDef->id());
  inner->setDefaultCellAssignment(std::move(innerCell));
  constexpr std::uint32_t kAllSides = 15;
  // The outer grid puts the boundary edge on all four sides, while the inner one names no side for
  // it. The frame is thus assigned once and not again around each outer cell.
  outer->setDefaultBoundaryEdgeAssignment(
      gaConvertBoundaryAssignment(style, boundaryDef->id(), kAllSides));
  outer->setDefaultInternalEdgeAssignment(gaConvertEdgeAssignment(style, internalDef->id()));
  inner->setDefaultBoundaryEdgeAssignment(gaConvertBoundaryAssignment(style, boundaryDef->id(), 0));
  inner->setDefaultInternalEdgeAssignment(gaConvertEdgeAssignment(style, internalDef->id()));
  // The inner grid has to be complete by now, since the move leaves its pointer null; the same
  // holds for the outer cell on the next step.
  outerCell->setNestedGrid(std::move(inner));
  outer->setDefaultCellAssignment(std::move(outerCell));

  // If the definition is refused, the style's component set has not been replaced yet.
  if (auto es = style.setGridDefinition(std::move(outer)); es != Kymo::eOk)
    return es;
  return style.setComponentSet(std::move(set));
}

KyGeMatrix3d qorGaLayoutGridPlacement(const KyGePoint3d& origin, KyGeVector3d x, KyGeVector3d y,
                                      KyGeVector3d z)
{
  x.normalize();
  y.normalize();
  z.normalize();
  // A V axis without any rise belongs to a grid lying flat. The V direction is then replaced by
  // world Z, so that the height of the assembly goes up.
  if (y.isPerpendicularTo(KyGeVector3d::kZAxis)) {
    z = y;
    y = KyGeVector3d::kZAxis;
  }
  KyGeMatrix3d placement;
  // The assembly's height runs along its third axis, so V goes there. For an upright grid with x
  // (1, 0, 0), y (0, 0, 1) and z (0, -1, 0) the second axis becomes (0, 1, 0).
  placement.setCoordSystem(origin, x, -z, y);
  return placement;
}

void qorGaConvertLayoutGrid(const KyRxClass* cls)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(kGaConvertPickPrompt).c_str());
  pick.addClass(QorDbLayoutGrid2d::desc(), 0);
  pick.setRejectLockedLayers(1);
  if (pick.acquire() != kQorPromptValue)
    return;
  const KyDbObjectId gridId = pick.objectId();
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> layout(gridId, KyDbOpenMode::eForRead);
    if (!layout)
      return;
    // Checked before the remaining questions, so the user does not answer them for a grid that
    // cannot be converted. The grid is closed again while they are asked.
    if (!QorGeGridUVRect::cast(layout->gridUV())) {
      qorGaPrint(kGaConvertNotRectangularText);
      return;
    }
  }
  int erase = 0;
  // The answer is only kept here; the grid is erased much later, when the style has been filled.
  if (qorAskYesNo(qorEdifexText(kGaConvertEraseQuestion).c_str(), erase, 0) != kQorPromptValue)
    return;
  const std::optional<bool> vertical = gaConvertAskVertical();
  if (!vertical)
    return;
  GaConvertKind kind = gaConvertKindOf(cls);
  if (!kind.styles)
    return;
  const KyDbObjectId styleId = qorAskNewStyleRecord(*kind.styles, kind.defaultName, nullptr);
  // Let go before the style is opened for write below, as the dictionary has no further use.
  kind.styles.reset();
  if (styleId.isNull())
    return;
  KyGeMatrix3d placement;
  double uLength = 0.0, vLength = 0.0;
  {
    KyDbOpenGuard<QorDbLayoutGrid2d> layout(gridId, KyDbOpenMode::eForRead);
    KyDbOpenGuard<QorDbGridAssemblyStyle> style(styleId, KyDbOpenMode::eForWrite);
    // The grid was closed during the questions, so it is opened and tested anew.
    if (!layout || !style || !layout->gridUV())
      return;
    const QorGeGridUV& grid = *layout->gridUV();
    const std::vector<double>& u = grid.lines(QorGeGridUV::kU);
    const std::vector<double>& v = grid.lines(QorGeGridUV::kV);
    // The span of the lines, not the last value: lines from 10 to 20 give 10. The lengths are
    // copied out because the references to the lines end with this block.
    uLength = u.empty() ? 0.0 : u.back() - u.front();
    vLength = v.empty() ? 0.0 : v.back() - v.front();
    // Leaving here comes before the erasing, so a failed conversion keeps the layout grid.
    if (qorGaStyleFromLayoutGrid(grid, *vertical, *style) != Kymo::eOk)
      return;
    placement = qorGaLayoutGridPlacement(layout->location(), layout->xAxis(), layout->yAxis(),
                                         layout->zAxis());
    // The grid is open for read until now and must be upgraded to be erased. If that fails it
    // simply stays, and the conversion goes on.
    if (erase && layout->upgradeOpen() == Kymo::eOk)
      layout->erase();
  }
  std::unique_ptr<QorDbGridAssembly> object =
      gaConvertObject(cls, styleId, placement, uLength, vLength);
  if (!object)
    return;
  // Set while the object is still ours alone; appending moves it away, and from then on it is
  // reached by its id.
  qorApplyDefaultLayerKey(object.get());
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(object), id) != Kymo::eOk)
    return;
  // Laid out where it stands, among the drawing's styles.
  if (KyDbOpenGuard<QorDbGridAssembly> added(id, KyDbOpenMode::eForWrite); added)
    added->updateLayout();
  qorShowPropertyPalette();
  qorHandIdsToPalette(KyDbObjectIdArray{id});
}
