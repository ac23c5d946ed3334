// QorUiCmdSpace.cpp - the space commands registered with the host, by
// command and by "QorSpace" keyword, and the group's answers for spaces.
#include "QorUiCmdSpace.h"

#include <cstdint>

#include "EdifexApp.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorEdifexStyles.h"
#include "QorGeRing.h"
#include "QorSpaceGeometryCommands.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiDlgSpaceModify.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPrEntity.h"
#include "QorUiPromptSpaceCreateEx.h"
#include "QorUiScrSpaceStyle.h"
#include "QorUiSpaceSheetCommands.h"

namespace {

// Ties the space commands to their command names, keywords and context-menu ids, and supplies the
// selection steps and sample space that go with them. The tables mostly point straight at command
// functions; only the adding commands and the keyword front end have their bodies here, and adding
// runs through one creation prompt. Menu ids are turned into command numbers, which must agree
// with the rows of the command table. Requests about a selection go either to the style sheet or
// to the property palette, depending on the class.
enum SpaceCommandText : unsigned {
  kKeywordPrompt = 6125,
  kSelectSpaces = 6154,
  kSelectSpace = 6155,
};

// Shared by QorSpaceAdd and -QorSpaceAdd, which run the same prompt and differ only in the
// palette.
#define QOR_SPACE_ADD_PROMPTS                                                                      \
  "Insertion point or [STyle/Area/Length/WIdth/Height/MOve/Drag/Undo]:\n"                          \
  "Rotation or [...] <0>:"

// The single place where a fresh creation prompt starts; the two wrappers below exist because
// table rows take functions without arguments.
void addSpaces(bool withPalette)
{
  QorUiPromptSpaceCreateEx prompt;
  prompt.run(true, withPalette);
}
void addWithPalette()
{
  if (!qorRefuseNewerDrawing())
    addSpaces(true);
}
// At the command line the drawing's release is not asked.
void addAtCommandLine()
{
  addSpaces(false);
}

void addSelected()
{
  // Asked before the pick, so the user does not choose a space for a command that will then be
  // refused.
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kSelectSpace).c_str());
  pick.addClass(QorDbSpace::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull())
    return;
  QorUiPromptSpaceCreateEx prompt;
  // The picked space must be matched before run, since run conducts the whole dialogue and
  // settings applied later would come too late. The first argument is false here, where addSpaces
  // passes true.
  prompt.matchObject(pick.objectId());
  prompt.run(false, true);
}

// Modify is the one row ending in false and the one keyword missing from the prompt text of the
// QorSpace row. STyles and SWap capitalise two letters because both start with S. A function may
// stand both here and in the command table, so a change to it shows on both routes.
constexpr QorOpeningKeyword kFrontEndKeywords[] = {
    {5285, "Add", 4699, &addWithPalette},
    {5286, "Convert", 4700, &qorSpaceConvertCommand},
    {5290, "Modify", 4703, &qorSpaceModifyCommand, false},
    {5291, "Properties", 4704, &qorSpacePropsCommand},
    {5293, "STyles", 4706, &qorSpaceStyleCommand},
    {5289, "Join", 4702, &qorSpaceJoinCommand},
    {5287, "Divide", 4701, &qorSpaceDivideCommand},
    {5294, "SWap", 4707, &qorSpaceSwapCommand},
    {5292, "Query", 4705, &qorSpaceQueryCommand},
    {5288, "Interference", 4574, &qorSpaceInterferenceCommand},
};

void keywordFrontEnd()
{
  qorRunOpeningKeywords(kKeywordPrompt, kFrontEndKeywords);
}

// The number after each name is what kSpaceMenuItems uses to find a command, so the two tables
// must be changed together. Rows may share a function only by naming it, as the prompt texts are
// kept per row.
constexpr QorOpeningCommandRow kSpaceCommands[] = {
    QorOpeningCommandRow{
        "QorSpace", 1757, KyEd::kInterruptible | KyEd::kRedraw, false, &keywordFrontEnd,
        "Gathers the space commands under one prompt.",
        "Space [Add/Convert/Properties/STyles/Join/Divide/SWap/Query/Interference]:"},
    QorOpeningCommandRow{"QorSpaceAdd", 1758, KyEd::kInterruptible, false, &addWithPalette,
                         "Adds rectangular spaces with the creation jig, its settings on the "
                         "palette.",
                         QOR_SPACE_ADD_PROMPTS},
    QorOpeningCommandRow{"QorSpaceConvert", 1777, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &qorSpaceConvertCommand,
                         "Adds a space on a closed polyline, arcs kept, or on a polygon.",
                         "Convert from [Polyline/Qorpolygon] <Polyline>:\nSelect a closed "
                         "polyline:\nErase the source geometry? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorSpaceProps", 1782, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &qorSpacePropsCommand,
                         "Shows the selected spaces on the property palette.", "Select spaces:"},
    QorOpeningCommandRow{"QorSpaceStyle", 1784, 0, false, &qorSpaceStyleCommand,
                         "Opens the space style editor: New, Copy, Edit, Purge, renaming, and "
                         "styles exchanged with a space schedule file.",
                         ""},
    QorOpeningCommandRow{"QorSpaceJoin", 1780, KyEd::kUsePickSet, false, &qorSpaceJoinCommand,
                         "Unites the second space's outline with the first's and erases the "
                         "second; spaces of a boundary join their rooms.",
                         "Select a space:\nSecond space to join:"},
    QorOpeningCommandRow{"QorSpaceDivide", 1778, KyEd::kUsePickSet, false, &qorSpaceDivideCommand,
                         "Divides a space by a line through two points; a copy takes the far "
                         "part.",
                         "Select a space:\nFirst point of the dividing line:\nSecond point:"},
    QorOpeningCommandRow{"QorSpaceQuery", 1783, 0, false, &qorSpaceQueryCommand,
                         "Lists the selected spaces and their totals per record name; rows "
                         "clicked highlight their spaces, and either list goes to a space "
                         "schedule file.",
                         "Select objects:"},
    QorOpeningCommandRow{"QorSpaceSwap", 1786, KyEd::kUsePickSet, false, &qorSpaceSwapCommand,
                         "Gives two spaces of one boundary each other's room.",
                         "Select a space:\nSecond space to swap:"},
    QorOpeningCommandRow{
        "QorSpaceStyleEdit", 1785, KyEd::kUsePickSet, false, &qorSpaceStyleEditCommand,
        "Opens the space style editor with the picked space's style selected.", "Select a space:"},
    QorOpeningCommandRow{"QorSpaceInterference", 1779, 0, false, &qorSpaceInterferenceCommand,
                         "Adds objects standing in spaces to what their floors leave out, or "
                         "removes them; Enter ends.",
                         "Interference [Add/Remove]:\nSelect spaces:\nSelect objects to add "
                         "as interference:"},
    QorOpeningCommandRow{"QorSpaceToolToLinework", 1531, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &qorSpaceToolToLineworkCommand,
                         "Adds a space on a closed polyline with the settings of the space tool "
                         "whose menu started it, as QorSpaceConvert Polyline.",
                         "Select a closed polyline:\nErase the source geometry? [Yes/No] <No>:"},
    QorOpeningCommandRow{"QorSpaceToolToQorPolygon", 1530, KyEd::kUsePickSet | KyEd::kRedraw, false,
                         &qorSpaceToolToQorPolygonCommand,
                         "Adds a space on a polygon with the settings of the space tool whose "
                         "menu started it, as QorSpaceConvert Qorpolygon.",
                         "Select a polygon:\nErase the source geometry? [Yes/No] <No>:"},
    QorOpeningCommandRow{"-QorSpaceAdd", 1873, KyEd::kInterruptible, false, &addAtCommandLine,
                         "Adds rectangular spaces with the creation jig at the command line.",
                         QOR_SPACE_ADD_PROMPTS},
    QorOpeningCommandRow{"-QorSpaceModify", 1876, 0, false, &qorSpaceModifyCommand,
                         "Changes the style, area, length, width, height, ceiling and floor of "
                         "the selected spaces in a dialog beside the command line.",
                         "Select spaces:\nModify spaces [Style/Area/Length/Width/Height/Match]:"},
    QorOpeningCommandRow{"-QorSpaceStyle", 1877, 0, false, &qorCmdSpaceStyleCommandLine,
                         "Edits the drawing's space styles at the command line: their names, "
                         "descriptions and the nominal, minimum and maximum area, length and "
                         "width.",
                         "Space styles [New/Copy/Edit/Purge/?]:\nStyle [Name/Description/Area/"
                         "Length/Width]:"},
    QorOpeningCommandRow{"QorSpaceAddSelected", 1878, KyEd::kInterruptible | KyEd::kUsePickSet,
                         false, &addSelected,
                         "Adds spaces with the settings and size of a space picked first.",
                         "Select a space:\n(then the prompts of the creation jig)"},
};

constexpr unsigned kSpaceContextMenu = 2439;
// This id and the next must stay equal to their entries in kSpaceMenuItems, where 2634 leads to
// 1878 (QorSpaceAddSelected) and 2633 to 1785 (QorSpaceStyleEdit).
constexpr unsigned kSpaceAddSelectedItem = 2634;
constexpr unsigned kSpaceStyleEditItem = 2633;
// The command manager groups merged items by the low four bits of their data.
constexpr std::uint32_t kSpaceStyleEditSection = 13;
// Item id, command number and a flag that is false just for the two commands adding new spaces,
// 1758 and 1878. As an example, item 1047 leads to 1777, which is QorSpaceConvert.
constexpr QorOpenFillerMenuItem kSpaceMenuItems[] = {
    {1045, 1758, false}, {2634, 1878, false}, {1047, 1777, true}, {1048, 1876, true},
    {1049, 1782, true},  {1050, 1783, true},  {1051, 1784, true}, {2633, 1785, true},
    {2636, 1780, true},  {2635, 1778, true},  {2637, 1786, true}, {2632, 1779, true},
};

} // namespace

bool qorSelectSpaces(KyDbObjectIdArray& ids)
{
  QorUiPrEntitySet select(qorEdifexText(kSelectSpaces).c_str());
  select.addClass(QorDbSpace::desc(), 0);
  select.setOptionC(true);
  // On cancel the caller's array keeps its old contents; on success they are replaced, not
  // extended. The number of ids is not tested, so a caller that needs at least one must look for
  // itself.
  if (select.acquire() != kQorPromptValue)
    return false;
  ids.assign(select.objectIds().begin(), select.objectIds().end());
  return true;
}

bool qorSelectSpace(KyDbObjectId& id)
{
  QorUiPrEntitySetSingle select(qorEdifexText(kSelectSpace).c_str());
  select.addClass(QorDbSpace::desc(), 0);
  select.setOptionC(true);
  // A completed prompt with a null id counts as a failure too, so true promises a usable id, and
  // the caller's id is written only then.
  if (select.acquire() != kQorPromptValue || select.objectId().isNull())
    return false;
  id = select.objectId();
  return true;
}

// Nothing is returned, so a refused drawing and a style dictionary that is not valid look the same
// to the caller: the list stays as it was passed in.
void qorListSpaceStyles(QorStrObjIdList& styles)
{
  if (qorRefuseNewerDrawing())
    return;
  QorDictSpaceStyle dictionary(qorWorkingDatabase());
  if (dictionary.isValid(false))
    dictionary.getNameIdList(styles);
}

std::unique_ptr<QorUiMenu> QorUiCmdSpace::getContextMenu(const KyRxClass* cls,
                                                         const KyDbObjectIdArray&)
{
  // The class alone decides; the ids are ignored, so unlike the ceiling grids no object is opened
  // to choose the menu. Classes derived from the space class get it as well.
  if (!cls || !cls->isDerivedFrom(QorDbSpace::desc()))
    return nullptr;
  std::unique_ptr<QorUiMenu> menu =
      qorOpenFillerContextMenu(*this, cls, cls, kSpaceContextMenu, kSpaceAddSelectedItem);
  // The filler may give no menu, hence the test. Only the style-edit item gets new data: 13 fits
  // into the low four bits, so it names its own group, and a value such as 29 would land in the
  // same one (29 - 16 = 13).
  if (menu)
    for (QorUiMenuItem& item : menu->items())
      if (item.id == kSpaceStyleEditItem)
        item.data = kSpaceStyleEditSection;
  return menu;
}

bool QorUiCmdSpace::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kSpaceMenuItems, id);
}

void QorUiCmdSpace::registerCommands(KyEdCommandStack*, const char*)
{
  // Registers the same table that commands() hands out, so the listing and the registered commands
  // cannot differ. The stack and group name passed in are not used.
  qorAddOpeningCommands(*this, kSpaceCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdSpace::commands()
{
  return kSpaceCommands;
}

bool QorUiCmdSpace::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int,
                                           bool* result)
{
  // Compared for the exact class, so a class derived from the style class, or a null one, goes on
  // to the palette route, which is told to expect spaces.
  if (cls == QorDbSpaceStyle::desc())
    return qorEditSpaceStyleSheet(ids, result);
  return qorShowOpeningSelection(QorDbSpace::desc(), cls, ids, result);
}

int QorUiCmdSpace::approveObject(KyRxObject* object)
{
  // The null test comes before the cast, and any object that is not a space leaves with 3 before
  // it is touched.
  auto* space = object ? QorDbSpace::cast(object) : nullptr;
  if (!space)
    return 3;
  KyDbDatabase* db = qorWorkingDatabase();
  // The defaults go on before the style id is read, so a style they assign is the one whose
  // nominal size is used below.
  space->setDatabaseDefaults(db);
  space->setObjectDefaults(db);
  double x = 100.0, y = 100.0;
  // Length and width fall back separately: a nominal length of 150 with no nominal width gives a
  // sample of 150 by 100. When the style does not open, the sample stays 100 by 100.
  if (KyDbOpenGuard<QorDbSpaceStyle> style(space->styleId(), KyDbOpenMode::eForRead); style) {
    // A style without a nominal size keeps the sample's.
    x = style->nominalLength() > 0.0 ? style->nominalLength() : x;
    y = style->nominalWidth() > 0.0 ? style->nominalWidth() : y;
  }
  QorGeProfile outline;
  // One ring of four corners, counterclockwise from the origin, with no repeated closing point.
  outline.addRing(
      std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {x, 0}, {x, y}, {0, y}}));
  // A refused outline also answers 3, but by then the defaults have been applied to the object.
  if (space->setProfile(outline) != Kymo::eOk)
    return 3;
  // Last, because the outline is laid out from the origin and only the finished space is moved
  // into the current coordinate system.
  qorTransformByUcs(*space, db);
  return 0;
}

void QorUiCmdSpace::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  // The two classes match the two branches of handleSelectionRequest; a class added here needs an
  // answer there.
  classes.push_back(QorDbSpace::desc());
  classes.push_back(QorDbSpaceStyle::desc());
}
