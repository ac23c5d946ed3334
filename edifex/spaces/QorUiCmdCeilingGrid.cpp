// QorUiCmdCeilingGrid.cpp - the ceiling-grid commands registered with the
// host, by command and by "QorCeilingGrid" keyword, and the group's answers
// for ceiling grids.
#include "QorUiCmdCeilingGrid.h"

#include <array>
#include <optional>

#include "EdifexApp.h"
#include "KyApDocManager.h"
#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyDbPolyline.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyRxClass.h"
#include "KyRxHost.h"
#include "QorCeilingGridCreateCommands.h"
#include "QorCeilingGridEditCommands.h"
#include "QorDbAccessUtils.h"
#include "QorDbCeilingGrid.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdUtils.h"
#include "QorGeCustomGrid.h"
#include "QorLayers.h"
#include "QorPanelsDocReactor.h"
#include "QorShortcuts.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"
#include "QorToolApply.h"
#include "QorToolBase.h"
#include "QorToolCeilingGrid.h"
#include "QorUiDlgCeilingGridModify.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrEntity.h"
#include "QorUnitType.h"

namespace {

// Registers the ceiling-grid commands in one table and carries out the adding, converting, palette
// and modify steps behind them. A command, a keyword of the front end or a context-menu id leads
// to a function without arguments, which selects grids, checks them and then changes the drawing
// or fills the property palette. New grids take their layer and settings first and their shape and
// lines afterwards, and they are appended before their ids reach the palette. The steps share no
// mutable state: grids pass between them as owned pointers until appended and as object ids from
// then on.
enum CeilingGridText : unsigned {
  kSelectGrids = 6020,
  kMixedShapes = 3708,
  kCustomRefused = 7315,
  kKeywordPrompt = 6013,
  kSelectLayoutGrids = 3798,
  kEraseLayoutGrids = 3797,
  kPickLinework = 9675,
  kNoGridLines = 9676,
  kEraseLinework = 9677,
};
constexpr unsigned kContextMenu = 2424;

/// The command, once the working drawing is known not to come from a newer release.
template <void (*Body)()> void guarded()
{
  // A true answer means the drawing was refused, so Body does not run at all. Body is a template
  // argument instead of a parameter, which makes each guarded<...> a plain function without
  // arguments whose address fits a command or keyword row.
  if (!qorRefuseNewerDrawing())
    Body();
}

// The table rows take functions without arguments, so this and its command-line twin each fix the
// one flag of qorCeilingGridAdd.
void addWithPalette()
{
  qorCeilingGridAdd(true);
}
void addAtCommandLine()
{
  qorCeilingGridAdd(false);
}

// Custom grids may pass here, unlike in modifyAtCommandLine, as long as the whole selection is
// custom. An empty selection ends quietly, while mixed shapes have already been reported by the
// check itself.
void showProperties()
{
  const KyDbObjectIdArray ids = qorSelectCeilingGrids();
  if (ids.empty() || !qorCheckCeilingGridShapes(ids))
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette(ids);
}

void modifyAtCommandLine()
{
  const KyDbObjectIdArray ids = qorSelectCeilingGrids();
  // The tests run left to right and stop at the first that applies. A selection made up only of
  // custom grids passes the shape check, since its shapes agree, and is turned away by the last
  // test. Note the opposite senses: the shape check answers true to go on, the custom check
  // answers true to stop.
  if (ids.empty() || !qorCheckCeilingGridShapes(ids) || qorRefuseCustomCeilingGrids(ids))
    return;
  QorUiPromptCeilingGridModify prompt(ids, true);
  prompt.run();
}

// The null tool makes ceilingGridFrom skip the tool settings, so the new grids keep their defaults
// apart from layer, shape and geometry.
void convertWithoutTool()
{
  qorConvertLayoutGridsToCeilingGrids(nullptr);
}

/// The tool the current document recorded, when it is a ceiling-grid tool.
void convertWithDocumentTool()
{
  // Each lookup can come back empty, and then the command ends without a message. The smart
  // pointer holds its reference until the function returns, so the recorded object outlives the
  // whole conversion, prompts included.
  QorPanelsDocReactor* map = qorToolDocuments();
  KyApDocument* document = kyDocManagerPtr()->curDocument();
  CComPtr<IUnknown> recorded;
  if (!map || !document || FAILED(map->getPendingTool(document, &recorded)) || !recorded)
    return;
  // The cast filters out tools of other kinds, so a different tool recorded for the document
  // starts no conversion.
  if (auto* tool = dynamic_cast<QorToolCeilingGrid*>(qorToolOf(recorded)))
    qorConvertLayoutGridsToCeilingGrids(tool);
}

/// A line or arc of the linework between three of its points, in grid
/// coordinates; none when the points give no segment.
std::unique_ptr<QorGeCustomGridSegment> segmentThrough(const KyGeMatrix3d& toGrid,
                                                       KyGePoint3d start, KyGePoint3d middle,
                                                       KyGePoint3d end, bool arc)
{
  // The point is taken by value because transformBy changes it in place; the same start point can
  // therefore be flattened twice below without being transformed twice. Dropping z projects the
  // linework onto the plane of the grid.
  const auto flat = [&](KyGePoint3d point) {
    point.transformBy(toGrid);
    return KyGePoint2d(point.x, point.y);
  };
  if (!arc) {
    // The comparison is made after flattening, so a line standing upright on the grid plane, whose
    // ends differ only in z, also counts as having no length and is dropped.
    if (flat(start).isEqualTo(flat(end)))
      return nullptr;
    return std::make_unique<QorGeCustomGridSegment>(
        std::make_unique<KyGeLineSeg2d>(flat(start), flat(end)));
  }
  // Three points fix the arc whatever direction or normal the source had. Points that define no
  // circle, such as three on one straight line, make set fail, and the caller gets null.
  auto curve = std::make_unique<KyGeCircArc2d>();
  if (curve->set(flat(start), flat(middle), flat(end)) != Kymo::eOk)
    return nullptr;
  return std::make_unique<QorGeCustomGridSegment>(std::move(curve));
}

/// The grid lines one piece of linework gives: a line, an arc, or each
/// segment of a polyline.
void addLinework(const KyDbEntity& entity, const KyGeMatrix3d& toGrid, QorGeCustomGrid& grid)
{
  // Null segments are dropped here, so one degenerate piece costs only itself and the rest of the
  // linework still counts.
  const auto add = [&](std::unique_ptr<QorGeCustomGridSegment> segment) {
    if (segment)
      grid.addSegment(std::move(segment));
  };
  if (const auto* polyline = KyDbPolyline::cast(&entity)) {
    const unsigned n = polyline->numVerts();
    // A closed polyline has one more segment than an open one, the one back to the start: four
    // vertices give 4 segments closed and 3 open. The test for n > 0 keeps the unsigned
    // subtraction from wrapping round to a huge count on a polyline without vertices.
    const unsigned segments = polyline->isClosed() ? n : (n > 0 ? n - 1 : 0);
    for (unsigned i = 0; i < segments; ++i) {
      KyGePoint3d start, middle, end;
      polyline->getPointAt(i, start);
      // The modulo only matters for the closing segment: with four vertices and i = 3 the end is
      // vertex 0.
      polyline->getPointAt((i + 1) % n, end);
      // Segment i covers the parameters from i to i + 1, so i + 0.5 lies inside it; for i = 2 that
      // is 2.5. The point gives an arc segment its bulge, and a straight segment ignores it.
      polyline->getPointAtParam(i + 0.5, middle);
      add(segmentThrough(toGrid, start, middle, end, polyline->segType(i) == KyDbPolyline::kArc));
    }
    // Polylines must be finished here. Falling through to the general curve code would add one
    // more segment between the two ends of the whole polyline.
    return;
  }
  const auto* curve = KyDbCurve::cast(&entity);
  double from = 0, to = 0;
  KyGePoint3d start, middle, end;
  // Any failed query drops the entity, because the points would otherwise be used unset. The start
  // and end parameters must be read before the last test, which halves their sum to find the
  // middle point.
  if (!curve || curve->getStartParam(from) != Kymo::eOk || curve->getEndParam(to) != Kymo::eOk ||
      curve->getStartPoint(start) != Kymo::eOk || curve->getEndPoint(end) != Kymo::eOk ||
      curve->getPointAtParam((from + to) / 2, middle) != Kymo::eOk)
    return;
  add(segmentThrough(toGrid, start, middle, end, KyDbArc::cast(&entity) != nullptr));
}

/// The picked lines, arcs and polylines become the grid's lines; the grid
/// is appended and its id given back (null when nothing was picked or no
/// piece gave a line), the linework erased when asked.
KyDbObjectId customGridFromLinework(std::unique_ptr<QorDbCeilingGrid> grid)
{
  // Takes over the grid: on every early return it is destroyed and never reaches the drawing. The
  // caller must have made it custom already, as customGrid() is used here without a test.
  QorUiPrEntitySet select(qorEdifexText(kPickLinework).c_str());
  for (const KyRxClass* cls : {KyDbLine::desc(), KyDbArc::desc(), KyDbPolyline::desc()})
    select.addClass(cls, 0);
  if (select.acquire() != kQorPromptValue || select.objectIds().empty())
    return {};
  const KyDbObjectIdArray linework(select.objectIds().begin(), select.objectIds().end());
  // The matrix is read once, before any linework is opened, and brings all pieces into the same
  // grid coordinates.
  KyGeMatrix3d toGrid;
  grid->getInverseEcs(toGrid);
  // The guard lives for one pass of the loop, so each piece is closed again before qorEraseObjects
  // is called on it below. Ids that do not open are passed over.
  for (KyDbObjectId id : linework)
    if (KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead); entity)
      addLinework(*entity, toGrid, *grid->customGrid());
  // Pieces may have been picked and still give no segment, for instance lines without length, so
  // the count is tested after the loop and not the selection alone.
  if (grid->customGrid()->segmentCount() == 0) {
    kyutPrintf("%s", qorEdifexText(kNoGridLines).c_str());
    return {};
  }
  KyDbObjectId id;
  // The move hands the grid over, so it must not be touched after this line; only the id remains
  // usable.
  if (qorAppendToCurrentSpace(std::move(grid), id) != Kymo::eOk)
    return {};
  // The question comes after the append, so the linework is offered for erasing only when its
  // replacement is in the drawing. Cancelling it or answering No leaves both the grid and the
  // linework.
  int erase = 0;
  if (qorAskYesNoDefaultNo(qorEdifexText(kEraseLinework).c_str(), erase) == kQorPromptValue &&
      erase)
    qorEraseObjects(linework);
  return id;
}

/// A custom grid on its own layer, of the drawing's defaults and the tool
/// that started the command, its lines from linework; shown on the palette.
void addCustomFromLinework()
{
  // The general settings go on first and the custom shape last, so the shape asked for here has
  // the final word over one the tool might bring. The shape call and customGrid() are both tested
  // because customGridFromLinework relies on them.
  auto grid = std::make_unique<QorDbCeilingGrid>();
  qorApplyDefaultLayerKey(grid.get());
  grid->setDatabaseDefaults(qorWorkingDatabase());
  qorApplyToolToObjectDocument(grid.get(), 1, 6);
  if (grid->setShapeType(QorImpLayoutGrid2d::kCustom) != Kymo::eOk || !grid->customGrid())
    return;
  const KyDbObjectId id = customGridFromLinework(std::move(grid));
  if (id.isNull())
    return;
  qorShowPropertyPalette();
  qorHandIdsToPalette({id});
}

// Declared ahead because the command table names it, while its body needs the keyword table that
// follows.
void keywordFrontEnd();

// A macro, so that the commands with and without the leading hyphen share one literal and their
// prompt texts cannot drift apart.
#define QOR_CEILING_GRID_ADD_PROMPTS                                                               \
  "Insertion point or [WIdth/Depth/XSpacing/YSpacing/XDivide/YDivide/SEt/SNap/Match/Undo]:\n"      \
  "  (a radial grid: [Radius/Angle/Inside/XSpacing/Bay/...]; XCount and YCount for a direction "   \
  "divided by count; SIze and Grid accepted)\n"                                                    \
  "Opposite corner, or outer radius then inside radius (when set on screen):\n"                    \
  "Rotation <0>:"

constexpr const char* kSelectPrompt = "Select ceiling grids:";
// The array length is deduced from the rows, so a new command needs only its row. The number after
// each name is the one kMenuItems refers to, and changing it in one place breaks the link. Rows
// without guarded<...> register their function directly, with no release check at this level.
constexpr std::array kCeilingGridCommands = {
    QorOpeningCommandRow{"QorCeilingGrid", 1821, KyEd::kInterruptible | KyEd::kRedraw, false,
                         &guarded<keywordFrontEnd>,
                         "Runs the ceiling-grid commands by keyword until Enter.",
                         "Ceiling grid command [Add/COnvert/Properties/X/Y/CLip]:"},
    QorOpeningCommandRow{"QorCeilingGridAdd", 1822, KyEd::kInterruptible, false,
                         &guarded<addWithPalette>,
                         "Adds ceiling grids with the creation jig, its settings on the palette.",
                         QOR_CEILING_GRID_ADD_PROMPTS},
    QorOpeningCommandRow{"QorCeilingGridProps", 1828, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &guarded<showProperties>,
                         "Shows the selected ceiling grids, all of one shape, on the palette.",
                         kSelectPrompt},
    QorOpeningCommandRow{"QorCeilingGridXAdd", 1829, KyEd::kUsePickSet, false, &qorCeilingGridXAdd,
                         "Adds an X line to each selected grid not laid out by repeat.",
                         "Select ceiling grids:\nX offset of the new line <120 inches>:"},
    QorOpeningCommandRow{"QorCeilingGridXRemove", 1831, KyEd::kUsePickSet, false,
                         &qorCeilingGridXRemove,
                         "Removes the X line nearest to an offset from each selected grid not "
                         "laid out by repeat.",
                         "Select ceiling grids:\nX offset near the line <120 inches>:"},
    QorOpeningCommandRow{"QorCeilingGridXMode", 1830, KyEd::kUsePickSet, false,
                         &qorCeilingGridXMode, "Sets how the selected grids divide along X.",
                         "Select ceiling grids:\nX division [Manual/Repeat/Space] <Manual>:\n"
                         "X start offset <0>:\nX end offset <0>:\nX bay size <120 inches>: "
                         "(Repeat only)"},
    QorOpeningCommandRow{"QorCeilingGridYAdd", 1832, KyEd::kUsePickSet, false, &qorCeilingGridYAdd,
                         "Adds a Y line (a radial line on a radial grid) to each selected grid "
                         "not laid out by repeat; all of one shape, none custom.",
                         "Select ceiling grids:\nY offset of the new line <120 inches>: (radial: "
                         "angle <180>)"},
    QorOpeningCommandRow{
        "QorCeilingGridYRemove", 1834, KyEd::kUsePickSet, false, &qorCeilingGridYRemove,
        "Removes the Y line nearest to an offset or angle from each selected "
        "grid not laid out by repeat.",
        "Select ceiling grids:\nY offset near the line <120 inches>: (radial: angle "
        "<180>)"},
    QorOpeningCommandRow{"QorCeilingGridYMode", 1833, KyEd::kUsePickSet, false,
                         &qorCeilingGridYMode, "Sets how the selected grids divide along Y.",
                         "Select ceiling grids:\nY division [Manual/Repeat/Space] <Manual>:\n"
                         "Y start offset <0>:\nY end offset <0>:\nY bay size <120 inches>: (Repeat "
                         "only; radial grids: angles, bay <45>)"},
    QorOpeningCommandRow{"QorCeilingGridDim", 1825, KyEd::kUsePickSet, false, &qorCeilingGridDim,
                         "Sets the width and the depth (a radial grid's sweep) of the selected "
                         "grids.",
                         "Select ceiling grids:\nWidth <120 inches>:\nDepth <120 inches>: (radial: "
                         "sweep angle <180>)"},
    QorOpeningCommandRow{"QorCeilingGridClip", 1824, KyEd::kUsePickSet, false,
                         &guarded<qorCeilingGridClipMenu>,
                         "Sets the clip boundary of the selected grids, adds or removes a hole.",
                         "Clip [Set/Add/Remove]:\n  Set: Select ceiling grids:, Select a closed "
                         "polyline or a space:\n  Add: Select ceiling grids:, Select a closed "
                         "polyline or building object:\n  Remove: Select ceiling grids:, Select "
                         "the hole:"},
    QorOpeningCommandRow{"QorCeilingGridAddSelected", 7295,
                         KyEd::kInterruptible | KyEd::kUsePickSet, false,
                         &guarded<qorCeilingGridAddSelected>,
                         "Adds ceiling grids with the settings of a grid picked first.",
                         "Select a ceiling grid:\n(then the prompts of the creation jig)"},
    QorOpeningCommandRow{
        "QorCustomCeilingGridAdd", 3738, KyEd::kUsePickSet | KyEd::kRedraw, false,
        &guarded<addCustomFromLinework>,
        "Makes a custom ceiling grid from selected lines, arcs and polylines.",
        "Select lines, arcs or polylines for the grid lines:\nErase the linework? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorCeilingGridToolToLayoutGrid", 1518, KyEd::kUsePickSet | KyEd::kRedraw,
                         false, &guarded<convertWithDocumentTool>,
                         "Turns layout grids into ceiling grids with the settings of the "
                         "ceiling-grid tool that started it.",
                         "Select layout grids:\nErase the layout grids? [Yes/No] <Yes>:"},
    QorOpeningCommandRow{"-QorCeilingGridAdd", 1823, KyEd::kModal, false,
                         &guarded<addAtCommandLine>,
                         "Adds ceiling grids with the creation jig at the command line.",
                         QOR_CEILING_GRID_ADD_PROMPTS},
    QorOpeningCommandRow{"-QorCeilingGridModify", 1827, KyEd::kModal, false,
                         &guarded<modifyAtCommandLine>,
                         "Changes the size and divisions of the selected grids beside the modify "
                         "dialog.",
                         "Select ceiling grids:\nCeiling grid "
                         "[WIdth/Depth/XSpacing/YSpacing/Match]:"},
};

// The front end itself is registered through guarded, so the release check has passed before any
// keyword is read; the guarded entries ask again. Modify is the one row ending in false, and it is
// also the one keyword left out of the prompt text in the QorCeilingGrid row. COnvert and CLip
// capitalise two letters because both start with C.
constexpr QorOpeningKeyword kFrontEndKeywords[] = {
    {5207, "Add", 4620, &guarded<addWithPalette>},
    {5212, "COnvert", 4625, &guarded<convertWithoutTool>},
    {5217, "Modify", 4630, &guarded<modifyAtCommandLine>, false},
    {5218, "Properties", 4631, &guarded<showProperties>},
    {5227, "X", 4640, &qorCeilingGridXMenu},
    {5228, "Y", 4641, &qorCeilingGridYMenu},
    {5211, "CLip", 4624, &qorCeilingGridClipMenu},
};

void keywordFrontEnd()
{
  qorRunOpeningKeywords(kKeywordPrompt, kFrontEndKeywords);
}

// Pairs a menu item id with a command number from the table above: item 2485 leads to 1825, which
// is QorCeilingGridDim.
constexpr QorOpenFillerMenuItem kMenuItems[] = {
    {2485, 1825}, {2486, 1829}, {2487, 1830}, {2488, 1831}, {2489, 1832},
    {2490, 1833}, {2491, 1834}, {2484, 1824}, {1007, 1822}, {7294, 7295},
    {1008, 1827}, {2465, 1805}, {2502, 1836}, {2563, 1843}, {2508, 1640},
};

/// How many of the ids open as custom grids.
std::size_t countCustom(const KyDbObjectIdArray& ids)
{
  // Ids that do not open count as not custom. With two custom grids and one that fails to open the
  // result is 2 of 3, so getContextMenu still offers its menu.
  std::size_t custom = 0;
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbLayoutGrid2d> grid(id, KyDbOpenMode::eForRead);
        grid && grid->shapeType() == QorImpLayoutGrid2d::kCustom)
      ++custom;
  return custom;
}

/// A ceiling grid of the layout grid's shape and geometry on its own layer,
/// the tool's settings first when there is one; its id, null when it could
/// not be appended.
KyDbObjectId ceilingGridFrom(const QorDbLayoutGrid2d& layout, QorToolBase* tool)
{
  // The order decides what wins: tool settings go on before the shape and geometry, so the layout
  // grid's own form replaces whatever the tool set for it. A failed copy is traced and the
  // unfinished grid is destroyed unappended.
  auto grid = std::make_unique<QorDbCeilingGrid>();
  qorApplyDefaultLayerKey(grid.get());
  if (tool)
    qorApplyToolToNewObject(tool, grid.get(), 1, 6);
  grid->setShapeType(layout.shapeType());
  if (const Kymo::ErrorStatus es = grid->copyGeometryFrom(layout); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return {};
  }
  KyDbObjectId id;
  if (qorAppendToCurrentSpace(std::move(grid), id) != Kymo::eOk)
    return {};
  return id;
}

} // namespace

KyDbObjectIdArray qorSelectCeilingGrids()
{
  QorUiPrEntitySet select(qorEdifexText(kSelectGrids).c_str());
  select.addClass(QorDbCeilingGrid::desc(), 0);
  select.setOptionC(true);
  // Cancelling and selecting nothing both end in an empty array, so callers need only the one
  // test.
  if (select.acquire() != kQorPromptValue)
    return {};
  return KyDbObjectIdArray(select.objectIds().begin(), select.objectIds().end());
}

// An empty list passes, so callers test for that themselves. The guard closes each grid before the
// next is opened.
bool qorCheckCeilingGridShapes(const KyDbObjectIdArray& ids)
{
  std::optional<int> first;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbCeilingGrid> grid(id, KyDbOpenMode::eForRead);
    // Only a first grid that fails to open matters here, standing in as rectangular; later ones
    // are skipped by the test below. An unopened grid followed by a custom one therefore gives the
    // warning, while a custom one followed by an unopened one passes.
    const int shape = grid ? grid->shapeType() : QorImpLayoutGrid2d::kRectangular;
    if (!first) {
      first = shape;
      continue;
    }
    if (grid && shape != *first) {
      qorShowWarning(qorEdifexText(kMixedShapes).c_str());
      return false;
    }
  }
  return true;
}

bool qorRefuseCustomCeilingGrids(const KyDbObjectIdArray& ids)
{
  if (!qorHasCustomLayoutGrid2d(ids))
    return false;
  kyutPrintf("%s", qorEdifexText(kCustomRefused).c_str());
  return true;
}

void qorConvertLayoutGridsToCeilingGrids(QorToolBase* tool)
{
  QorUiPrEntitySet select(qorEdifexText(kSelectLayoutGrids).c_str());
  select.addClass(QorDbLayoutGrid2d::desc(), 0);
  select.setOptionC(true);
  if (select.acquire() != kQorPromptValue || select.objectIds().empty())
    return;
  const KyDbObjectIdArray selected(select.objectIds().begin(), select.objectIds().end());
  // Yes is the default here, unlike the linework question. It is also asked before anything is
  // made, so cancelling it abandons the whole conversion with the drawing unchanged.
  int erase = 1;
  if (qorAskYesNo(qorEdifexText(kEraseLayoutGrids).c_str(), erase, 1) != kQorPromptValue)
    return;
  KyDbObjectIdArray made;
  for (KyDbObjectId id : selected) {
    // A layout grid that does not open is traced and skipped, and the remaining ones are still
    // converted.
    KyDbOpenGuard<QorDbLayoutGrid2d> layout(id, KyDbOpenMode::eForRead);
    if (!layout) {
      qorTraceErrorStatus(layout.status());
      continue;
    }
    if (const KyDbObjectId grid = ceilingGridFrom(*layout, tool); !grid.isNull())
      made.push_back(grid);
  }
  // Only grids that were really appended are in the list; when there are none, the palette is left
  // as it was.
  if (!made.empty()) {
    qorShowPropertyPalette();
    qorHandIdsToPalette(made);
  }
  // This waits until the loop has ended, when the read guards on the layout grids are closed and
  // their geometry has been copied.
  if (erase)
    qorEraseObjects(selected);
}

// Converted at each call, because the unit belongs to the working drawing: 120 inches give 10 in a
// drawing in feet and 3048 in one in millimetres.
double qorCeilingGridDefaultDistance()
{
  return qorConvertUnits(120.0, QorUnitCode::kInch, qorDrawingLinearUnit());
}

std::unique_ptr<QorUiMenu> QorUiCmdCeilingGrid::getContextMenu(const KyRxClass* cls,
                                                               const KyDbObjectIdArray& ids)
{
  // The class is tested first, so no grid is opened for a foreign selection. One custom grid among
  // three keeps the menu (1 is less than 3); three among three remove it.
  if (!cls || !cls->isDerivedFrom(QorDbCeilingGrid::desc()) || ids.empty() ||
      countCustom(ids) >= ids.size())
    return nullptr;
  return loadMenu(kContextMenu);
}

bool QorUiCmdCeilingGrid::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kMenuItems, id);
}

void QorUiCmdCeilingGrid::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kCeilingGridCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdCeilingGrid::commands()
{
  // The span points at a constant of static lifetime, so callers may keep it.
  return kCeilingGridCommands;
}

bool QorUiCmdCeilingGrid::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                                 int, bool* result)
{
  return qorShowOpeningSelection(QorDbCeilingGrid::desc(), cls, ids, result);
}

int QorUiCmdCeilingGrid::approveObject(KyRxObject* object)
{
  // Null and foreign objects leave before anything is changed, and the U and V settings are
  // touched only once the rectangular shape has been accepted.
  auto* grid = object ? QorDbCeilingGrid::cast(object) : nullptr;
  if (!grid || FAILED(qorSetLayoutGrid2dShape(grid, QorImpLayoutGrid2d::kRectangular)))
    return 3;
  QorGeGridUV* uv = grid->gridUV();
  // Drawing units as they are: in an inch drawing a 12 by 16 foot grid of 2 by 4 foot tiles.
  uv->setULength(144.0);
  uv->setVLength(192.0);
  // The first pair is spelled out to fix the element type, which the second then follows. Zero
  // offsets let the bays fill the full lengths: 144 / 24 gives 6 along U and 192 / 48 gives 4
  // along V.
  for (const auto& [axis, bay] : {std::pair{QorGeGridUV::kU, 24.0}, {QorGeGridUV::kV, 48.0}}) {
    uv->setLayoutType(axis, 1);
    uv->setStartOffset(axis, 0.0);
    uv->setEndOffset(axis, 0.0);
    uv->setBaySize(axis, bay);
  }
  // Called once, after both lengths and both axes are set, so the grid is worked out from the
  // complete settings.
  uv->update();
  return 0;
}

void QorUiCmdCeilingGrid::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbCeilingGrid::desc());
}
