// QorUiCmdWindowAssembly.cpp - the window-assembly commands registered with
// the host, and plain openings turned into window assemblies.
#include "QorUiCmdWindowAssembly.h"

#include <array>
#include <memory>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchor.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdUtils.h"
#include "QorEdifexRecordNames.h"
#include "QorEdifexStyles.h"
#include "QorGaObjectCommands.h"
#include "QorGaStyleCommands.h"
#include "QorGridAssemblyDispProps.h"
#include "QorLayers.h"
#include "QorOpeningProfileCommands.h"
#include "QorSpaces.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorToolApply.h"
#include "QorUiCmdOpeningEndcapStyle.h"
#include "QorUiDlgGaStyleDicts.h"
#include "QorUiDlgWinAssemblyModify.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPpDispPropsWindowAssemblySillPlanOther.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptWinAssemblyCreateEx.h"
#include "QorUiPs.h"
#include "QorUiPsCwStyles.h"

namespace {

// Registers and runs the window-assembly commands and answers the host's requests about window
// assemblies. One table of command rows feeds both registration and the list handed out to
// callers, and the context-menu items point back to it by the rows' numbers. Most handlers only
// pass the window-assembly class, a text id or a dialog type to helpers shared with other
// openings. The conversion does its own work: it builds an assembly outside the drawing, places
// it, lays it out and appends it, and only then erases the opening. The class's overrides are thin
// too and keep no state between calls.
enum WinAssemblyText : unsigned {
  kWinAssemblySelectOpenings = 4299,
  kWinAssemblySelectSet = 5958,
  kWinAssemblySelectOne = 5960,
  kWinAssemblySelectToAdd = 6008,
  kWinAssemblyMenuPrompt = 6009,
  // Printed with the number made after every conversion that got a selection, even when that
  // number is zero.
  kWinAssemblyConverted = 4300,
  // Printed only when at least one opening failed; openings that could not be opened are not in
  // its count.
  kWinAssemblyNotConverted = 4301,
};

// Reached both from the Add keyword of the menu command and from its own command row, so a change
// here shows in both.
void winAssemblyAddCommand()
{
  QorUiPromptWinAssemblyCreateEx prompt;
  prompt.runStyleBased(true, true);
}

// The template argument is the same prompt class that the plain add command runs, so both ask the
// same questions once an assembly has been picked.
void winAssemblyAddSelectedCommand()
{
  qorRunOpenFillerAddSelected<QorUiPromptWinAssemblyCreateEx>(QorDbWindowAssembly::desc(),
                                                              kWinAssemblySelectToAdd);
}

void winAssemblyPropsCommand()
{
  qorShowOpeningProperties(QorDbWindowAssembly::desc(), kWinAssemblySelectSet);
}

// Collects the openings, leaves the work to qorConvertOpeningsToWindowAssemblies and then reports
// the result. Erasing and counting happen there, so nothing here touches an opening.
void winAssemblyConvertOpeningsCommand()
{
  QorUiPrEntitySet select(qorEdifexText(kWinAssemblySelectOpenings).c_str());
  // Limits the selection to openings, which is what the conversion later opens each id as.
  select.addClass(QorDbOpening::desc(), 0);
  // A cancelled or empty answer ends the command before anything is changed or printed.
  if (select.acquire() != kQorPromptValue)
    return;
  const KyDbObjectIdArray picked(select.objectIds().begin(), select.objectIds().end());
  const QorOpeningsConverted done = qorConvertOpeningsToWindowAssemblies(picked);
  qorPrintMessage(qorEdifexAppName(), kWinAssemblyConverted, int(done.made.size()));
  if (done.failed > 0)
    qorPrintMessage(qorEdifexAppName(), kWinAssemblyNotConverted, done.failed);
  // With nothing made the palette stays as it was and the current selection is not replaced by an
  // empty one.
  if (done.made.empty())
    return;
  qorShowPropertyPalette();
  // The openings picked before are erased by now, so the new assemblies become the selection in
  // their place.
  qorSetPickfirst(std::vector<KyDbObjectId>(done.made.begin(), done.made.end()));
}

/// A window assembly as every converted one starts: the drawing's defaults,
/// its layer key and the document's tool.
std::unique_ptr<QorDbWindowAssembly> winAssemblyStart()
{
  // The same database serves the defaults and the lookup of the standard style below, so the style
  // id found belongs to the drawing whose defaults were taken.
  KyDbDatabase* database = qorWorkingDatabase();
  auto assembly = std::make_unique<QorDbWindowAssembly>();
  assembly->setObjectDefaults(database);
  assembly->setDatabaseDefaults(database);
  qorApplyDefaultLayerKey(assembly.get());
  // Runs before the style test that follows, which fills in the standard style only while the
  // style id is still null; a style set by then is kept.
  qorApplyToolToObjectDocument(assembly.get(), 1, 6);
  // Without a style it would lay out no grid and show nothing in its gap.
  if (KyDbObjectId standard; assembly->styleId().isNull() &&
                             qorRecordNamed<QorDictWindowAssemblyStyle>(
                                 database, QorDict::standardName(), standard) == Kymo::eOk &&
                             !standard.isNull())
    assembly->setStyleId(standard);
  // Still outside the drawing and owned by the caller, so dropping the pointer is enough to
  // discard it.
  return assembly;
}

/// Where the opening stands: a copy of its wall anchor, or null with its
/// coordinate system in `ecs` when it stands in no wall.
std::unique_ptr<QorDbAnchor> winAssemblyPlaceOf(QorDbOpening& opening, KyGeMatrix3d& ecs)
{
  // Filled for an anchored opening as well, but the caller reads it only when no anchor comes
  // back.
  opening.getEcs(ecs);
  // May be null. An anchor of another kind than QorDbAnchorEntToCurve is not copied, so such an
  // opening is treated like a free one and placed by its coordinate system.
  QorDbAnchor* anchor = opening.openAnchor();
  std::unique_ptr<QorDbAnchor> copy;
  if (anchor && QorDbAnchorEntToCurve::cast(anchor))
    copy = qorCopyOfAnchor(*anchor);
  // Closed only if it was opened, and only after the copy is made, because the copy reads the open
  // anchor. The opening keeps its own anchor, so it is still in its wall if a later step fails.
  if (anchor)
    opening.closeAnchor();
  return copy;
}

/// One opening turned; false, with nothing left of the assembly, when it
/// could not be appended or anchored.
bool winAssemblyFromOpening(QorDbOpening& opening, KyDbObjectId& made)
{
  // Held by a unique_ptr until the append at the end, so each early return destroys the half-built
  // assembly and leaves the drawing as it was.
  std::unique_ptr<QorDbWindowAssembly> assembly = winAssemblyStart();
  // Unlike the rise, width and height are required: if either is refused, the assembly would not
  // fill the opening's place, so the opening counts as failed.
  if (assembly->setWidth(opening.width()) != Kymo::eOk ||
      assembly->setHeight(opening.height()) != Kymo::eOk)
    return false;
  // A rise the assembly's shape can't take leaves it without one.
  assembly->setRise(opening.rise());
  // Placed and laid out before it is in the drawing, where it might not open
  // again (on a locked current layer) and would stand beside the opening it
  // replaces, empty.
  KyGeMatrix3d ecs;
  // The anchor decides between the two ways of placing. With a copy the assembly goes into the
  // wall; with null it takes the coordinate system just read. The anchor is moved in, so it must
  // not be used here afterwards.
  if (std::unique_ptr<QorDbAnchor> anchor = winAssemblyPlaceOf(opening, ecs)) {
    // A refused anchor fails the opening rather than falling back to free placing, which would
    // leave an assembly standing at the wall without belonging to it.
    if (const Kymo::ErrorStatus es = assembly->setAnchor(std::move(anchor)); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      return false;
    }
  } else {
    assembly->setEcs(ecs);
  }
  // Laid out; one that can't be still takes the opening's place.
  assembly->updateLayout();
  // Ownership goes to the append, which fills `made` with the new id. The caller uses that id only
  // when this returns true.
  return qorAppendToCurrentSpace(std::move(assembly), made) == Kymo::eOk; // else it said why
}

void winAssemblyStyleCommand()
{
  qorEditStyleDictionary<QorDictWindowAssemblyStyle, QorUiDlgWinAssemblyStyleDict>();
}

// Passes the editor as a function pointer, so the shared helper can do the picking and then open
// the dictionary dialog on the style of the picked assembly.
void winAssemblyStyleEditCommand()
{
  qorGaStyleEditCommand(
      QorDbWindowAssembly::desc(), kWinAssemblySelectOne,
      &qorEditStyleInDictionary<QorDbWindowAssemblyStyle, QorDictWindowAssemblyStyle,
                                QorUiDlgWinAssemblyStyleDict, const KyDbObjectId*>);
}

// The conversions of linework and layout grids and the command-line modify
// come with their handlers.
constexpr QorOpeningKeyword kWinAssemblyMenuKeywords[] = {
    {5185, "Add", 4598, &winAssemblyAddCommand},
    {5771, "STyles", 5167, &winAssemblyStyleCommand},
    {5652, "Modify", 5052, &qorWinAssemblyModifyCommand, false},
    {5674, "Properties", 5073, &winAssemblyPropsCommand},
    {5641, "Interference", 5044, &qorGaInterferenceCommand},
};

// Each keyword row holds a pointer to its handler, so a new keyword needs only a row in the table
// above and no branch here.
void winAssemblyMenuCommand()
{
  qorRunOpeningKeywords(kWinAssemblyMenuPrompt, kWinAssemblyMenuKeywords);
}

// Text that the table below carries for the add command. It is descriptive only: the prompts
// themselves are run by QorUiPromptWinAssemblyCreateEx.
constexpr const char* kWinAssemblyAddPrompts =
    "Select a wall or [DBOX] <none: place it free>:\n"
    "Insertion point or [STyle/LEngth/HEight/Rise/HEAd/SIll/Auto/OFfset/Match/Undo/"
    "Cyclemeasureto/REferencepointon]:\n"
    "  in the first or last third of the free span the assembly stands at the offset from\n"
    "  its end, in the middle third centred; with Auto at the cursor\n"
    "Rotation or [...] <current>: (placed free only)";

// The number after each name identifies the command's local name, and the menu items below refer
// to it: 1928 here is the add-selected command there, so both must change together. The boolean
// before the handler is false for the conversion alone, the one command that does not first turn
// away a drawing of a newer release.
constexpr std::array kWinAssemblyCommands = {
    QorOpeningCommandRow{"QorDoorWinAssembly", 1926, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &winAssemblyMenuCommand,
                         "Runs the window-assembly commands by keyword until Enter.",
                         "Window assembly command [Add/STyles/Properties/Interference]:"},
    QorOpeningCommandRow{"QorDoorWinAssemblyAdd", 1927, KyEd::kInterruptible | KyEd::kUsePickSet,
                         true, &winAssemblyAddCommand,
                         "Places window assemblies in a wall by the thirds of its free span or "
                         "at the cursor, or free with a rotation, one for each point.",
                         kWinAssemblyAddPrompts},
    QorOpeningCommandRow{"-QorDoorWinAssemblyModify", 1932, KyEd::kUsePickSet, true,
                         &qorWinAssemblyModifyCommand,
                         "Changes the style, width, height, rise and sill or head height of the "
                         "selected window assemblies at once, beside a dialog; Enter applies.",
                         "Select window assemblies:\n"
                         "Window values [Style/Width/HEight/Rise/HEAd/SIll/Match]:"},
    QorOpeningCommandRow{"QorDoorWinAssemblyProps", 1933, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &winAssemblyPropsCommand,
                         "Shows the selected window assemblies on the property palette.",
                         "Select window assemblies:"},
    QorOpeningCommandRow{"QorDoorWinAssemblyStyle", 1934, 0, true, &winAssemblyStyleCommand,
                         "Opens the window-assembly style editor over the drawing's styles; its "
                         "Edit opens a style's sheet: its shape, grid and components. OK "
                         "changes the style and its assemblies as one step.",
                         "(the window-assembly style editor)"},
    QorOpeningCommandRow{"QorDoorWinAssemblyStyleEdit", 1935, KyEd::kUsePickSet, true,
                         &winAssemblyStyleEditCommand,
                         "Opens the window-assembly style editor on a picked window assembly's "
                         "style with its sheet, the assembly in its viewer; one with a grid of "
                         "its own is asked about first.",
                         "Select a window assembly:"},
    QorOpeningCommandRow{"QorDoorWinAssemblyAddSelected", 1928,
                         KyEd::kInterruptible | KyEd::kUsePickSet, true,
                         &winAssemblyAddSelectedCommand,
                         "Places window assemblies with the settings and the wall of one picked "
                         "first, as QorDoorWinAssemblyAdd.",
                         "Select a window assembly:\n(then the prompts of QorDoorWinAssemblyAdd)"},
    QorOpeningCommandRow{"QorDoorWinAssemblyConvertOpenings", 1534,
                         KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &winAssemblyConvertOpeningsCommand,
                         "Turns each selected opening into a window assembly of its width, height "
                         "and rise, in its wall at its place; an opening whose assembly can't be "
                         "added stays and is counted.",
                         "Select openings:"},
};

// Passed to the shared menu helper together with the add-selected item, which is named because
// both the menu builder and the item table need it.
constexpr unsigned kWinAssemblyMenu = 2444;
constexpr unsigned kWinAssemblyAddSelectedItem = 2682;
/// The items whose commands exist, by the local name of each command; the
/// grid-assembly commands work on the selection, so the drawing takes the focus.
constexpr QorOpenFillerMenuItem kWinAssemblyMenuItems[] = {
    {kWinAssemblyAddSelectedItem, 1928},
    {2681, 1935},       // style edit
    {2686, 1592, true}, // miter angles
    {2685, 1589, true}, // interference
    {2494, 1590, true}, // interference add
    {2495, 1591, true}, // interference remove
    {kQorShapeProfileEditItem, 1652},
    {kQorShapeProfileAddItem, 1650},
    {kQorOpeningEndcapStyleEditItem, kQorOpeningEndcapStyleEditName},
};

} // namespace

// Works through the ids one at a time, so a failure leaves the earlier conversions in place. Each
// id ends in one of three ways: skipped, failed or made. Of five openings with one that can't be
// opened and one whose anchor is refused, `made` holds three ids and `failed` is 1; the skipped
// one shows in neither.
QorOpeningsConverted qorConvertOpeningsToWindowAssemblies(const KyDbObjectIdArray& openings)
{
  QorOpeningsConverted done;
  for (KyDbObjectId id : openings) {
    // The guard lives for one pass of the loop, so an opening is closed again before the next one
    // is opened. Write access is needed for the erase at the end.
    KyDbOpenGuard<QorDbOpening> opening(id, KyDbOpenMode::eForWrite);
    if (!opening)
      continue;
    KyDbObjectId made;
    if (!winAssemblyFromOpening(*opening.get(), made)) {
      ++done.failed;
      continue;
    }
    done.made.push_back(made);
    // Comes last, once the assembly is in the drawing, so a failed step can't lose the opening
    // without a replacement.
    opening->erase();
  }
  return done;
}

void QorUiCmdWindowAssembly::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kWinAssemblyCommands);
}

// Returns null when the helper builds no menu for the class. Otherwise the shape-profile and
// endcap items are adjusted to the objects selected.
std::unique_ptr<QorUiMenu> QorUiCmdWindowAssembly::getContextMenu(const KyRxClass* cls,
                                                                  const KyDbObjectIdArray& ids)
{
  std::unique_ptr<QorUiMenu> menu = qorOpenFillerContextMenu(
      *this, QorDbWindowAssembly::desc(), cls, kWinAssemblyMenu, kWinAssemblyAddSelectedItem);
  if (menu) {
    qorPrepareShapeProfileMenu(*menu, ids);
    qorPruneOpeningEndcapStyleMenuItem(menu.get(), ids);
  }
  return menu;
}

// Finds the item in the table above and runs the command it names; the ids must therefore agree
// with those of the menu resource.
bool QorUiCmdWindowAssembly::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kWinAssemblyMenuItems, id);
}

// Tries window assemblies first and their styles second. The second helper runs only if the first
// returns false, so a request is handled once at most.
bool QorUiCmdWindowAssembly::handleSelectionRequest(const KyRxClass* cls,
                                                    const KyDbObjectIdArray& ids, int, bool* result)
{
  return qorShowOpeningSelection(QorDbWindowAssembly::desc(), cls, ids, result) ||
         qorShowGaStyleProperties<QorUiPsWinAssemblyStyle>(QorDictWindowAssemblyStyle::desc(), cls,
                                                           ids, result);
}

// The span points at a constant table that lives as long as the program, so callers may keep it.
std::span<const QorOpeningCommandRow> QorUiCmdWindowAssembly::commands()
{
  return kWinAssemblyCommands;
}

// The layout comes after both sets of defaults because it has to be worked out from the values
// they set. A null object gets the same answer, 3, as one of another class.
int QorUiCmdWindowAssembly::approveObject(KyRxObject* object)
{
  auto* assembly = object ? QorDbWindowAssembly::cast(object) : nullptr;
  if (!assembly)
    return 3;
  KyDbDatabase* database = qorWorkingDatabase();
  assembly->setDatabaseDefaults(database);
  assembly->setObjectDefaults(database);
  assembly->updateLayout();
  return 0;
}

// Appends to the caller's list without clearing it. Besides the assembly, its style and the style
// dictionary it names the two in-place editors, for the grid and for the shape profile.
void QorUiCmdWindowAssembly::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbWindowAssembly::desc());
  classes.push_back(QorDbWindowAssemblyStyle::desc());
  classes.push_back(QorDictWindowAssemblyStyle::desc());
  classes.push_back(QorDbGridAssemblyGridEditor::desc());
  classes.push_back(QorDbOpeningShapeProfileEditor::desc());
}

// Forwards only the last of the three extra values; the other two are left unnamed because nothing
// here uses them.
bool QorUiCmdWindowAssembly::handleClassAction(const KyRxClass* cls, const KyRxClass* other,
                                               int action, std::intptr_t, std::intptr_t,
                                               std::intptr_t c)
{
  return qorShapeProfileClassAction(QorDbWindowAssembly::desc(), cls, other, action, c);
}

bool QorUiCmdWindowAssembly::queryClassAction(const KyRxClass* cls, const KyRxClass* other,
                                              int action, bool* allowed)
{
  return qorShapeProfileQueryClassAction(QorDbWindowAssembly::desc(), cls, other, action, allowed);
}

// The pointer arrives untyped and the static_cast checks nothing, so the caller must pass a
// QorUiPsObject or null.
void QorUiCmdWindowAssembly::addPropertyPages(void* sheetExtension)
{
  auto* sheet = static_cast<QorUiPsObject*>(sheetExtension);
  // The null tests stand before the calls they protect. The page is added only if the objects'
  // common class is, or derives from, the sill-plan properties, so a mixed selection without such
  // a common class gets none.
  if (sheet && sheet->sheetName() == "DISPPROPS" && sheet->commonClass() &&
      sheet->commonClass()->isDerivedFrom(QorDbDispPropsWindowAssemblySillPlan::desc()))
    sheet->addObjectPage(new QorUiPpDispPropsWindowAssemblySillPlanOther);
}
