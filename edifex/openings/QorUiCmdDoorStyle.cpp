// QorUiCmdDoorStyle.cpp - the door-style commands and the hard-wired door styles.
#include "QorUiCmdDoorStyle.h"

#include <array>
#include <span>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorEdifexStyles.h"
#include "QorOpenFillerStyleCommands.h"
#include "QorUiScrDoorStyle.h"

namespace {

// Offers the door styles as commands and supplies two ready-made styles from constant tables. The
// command rows lead to static functions that run the shared style dialog, either on the working
// drawing's dictionary or starting from a picked door. The menu item sends the dialog's command by
// its number instead of calling the function. The ready-made styles have no command row here; the
// Hardwire keyword of QorDoor reaches them.
constexpr unsigned kStyleThereText = 9641;
constexpr unsigned kStyleAddedText = 9642;
constexpr unsigned kPickDoorForStyleText = 4153;
constexpr unsigned kDoorStylesMenuItem = 1013;
// Used both by the QorDoorStyle row and by onContextMenuCommand, so that the menu item and the
// command can't drift apart.
constexpr unsigned kDoorStyleLocalName = 1574;

// The menu table of the door commands refers to 1575 by its bare number, so a change here has to
// be made there too.
constexpr std::array kDoorStyleCommands = {
    QorOpeningCommandRow{"QorDoorStyle", kDoorStyleLocalName, 0, true,
                         &QorUiCmdDoorStyle::doorStyle,
                         "Shows the drawing's door styles to make, copy, edit, import and purge; "
                         "Edit opens a style's sheet.",
                         "(a dialog)"},
    QorOpeningCommandRow{
        "QorDoorStyleEdit", 1575, KyEd::kUsePickSet, true, &QorUiCmdDoorStyle::doorStyleEdit,
        "Opens the door style dialog on the style of a picked door.", "Select a door:"},
    QorOpeningCommandRow{
        "-QorDoorStyle", 1720, 0, true, &qorCmdDoorStyleCommandLine,
        "Makes, copies, edits and purges door styles at the command line: a style's name, "
        "description, dimensions, shape and type, and standard sizes.",
        "Style [New/Copy/Edit/Purge/?]:\n"
        "  editing: Door style [Name/DEscription/DImensions/Type/Standard]:\n"
        "  DImensions: [Frame/Stop/Thickness]; Frame: width, then depth or [Auto]\n"
        "  Type: shape 1 to 8 (8 the custom profile), then type 1 to 17\n"
        "  Standard: [Add/Edit/Remove] (Edit and Remove with sizes): width, height, leaf, rise"},
};

using Style = QorDbOpenFillerStyle;

// The first nine entries pair 32, 34 and 36 with 80, 84 and 88; the last two, 42 with 80 and 50
// with 88, stand outside that grid.
constexpr QorHardwiredSize kInteriorDoubleSizes[] = {{32, 80}, {34, 80}, {36, 80}, {32, 84},
                                                     {34, 84}, {36, 84}, {32, 88}, {34, 88},
                                                     {36, 88}, {42, 80}, {50, 88}};
constexpr QorHardwiredSize kClosetBifoldSizes[] = {{28, 80}, {36, 80}, {42, 82}, {48, 84}};
// Each entry is a setter of the style and the value to give it, so a further length needs only a
// row here. The thickness of 2.0 agrees with the 2" in the style's description, which is separate
// text and has to be changed along with it.
constexpr QorHardwiredLength kInteriorDoubleLengths[] = {
    {&Style::setStopWidth, 2.0},  {&Style::setStopDepth, 2.5},     {&Style::setFrameWidth, 2.0},
    {&Style::setFrameDepth, 7.0}, {&Style::setDoorThickness, 2.0},
};
// The bifold keeps the library's stop.
constexpr QorHardwiredLength kClosetBifoldLengths[] = {
    {&Style::setFrameWidth, 3.0}, {&Style::setFrameDepth, 7.0}, {&Style::setDoorThickness, 2.0}};

// Each row joins a name and description to the length and size tables above; those must be defined
// first.
constexpr QorHardwiredStyle kHardwiredStyles[] = {
    {"InteriorDouble", "Interior double door, 2\" thick, wood", kInteriorDoubleLengths, 2, 0,
     kInteriorDoubleSizes},
    {"ClosetBifold", "Closet Bifold door, 2\" thick, masonite", kClosetBifoldLengths, 9, 0,
     kClosetBifoldSizes},
};

} // namespace

void QorUiCmdDoorStyle::addHardwiredStyles()
{
  qorAddHardwiredStyles({QorOpenFillerKind::kDoor, kStyleThereText, kStyleAddedText, {}},
                        kHardwiredStyles);
}

void QorUiCmdDoorStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kDoorStyleCommands);
}

std::span<const QorOpeningCommandRow> QorUiCmdDoorStyle::commands()
{
  return kDoorStyleCommands;
}

bool QorUiCmdDoorStyle::onContextMenuCommand(unsigned id)
{
  // The comparison comes first, so another item's id returns false without sending anything. For
  // the right id the result is whatever sendCommandString reports.
  return id == kDoorStylesMenuItem && sendCommandString(kDoorStyleLocalName, true);
}

bool QorUiCmdDoorStyle::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                               int, bool* result)
{
  // Tests against the dictionary's class, not QorDbDoorStyle, although getApplicableClasses lists
  // both.
  return qorEditStyleSelection(QorOpenFillerKind::kDoor, QorDictDoorStyle::desc(), cls, ids,
                               result);
}

void QorUiCmdDoorStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDictDoorStyle::desc());
  classes.push_back(QorDbDoorStyle::desc());
}

void QorUiCmdDoorStyle::doorStyle()
{
  // The null id names no particular style; doorStyleEdit is the variant that starts from a door's
  // own.
  qorRunStyleDictDialog(QorOpenFillerKind::kDoor, qorWorkingDatabase(), KyDbObjectId());
}

void QorUiCmdDoorStyle::doorStyleEdit()
{
  qorRunStyleDictOfPicked(QorOpenFillerKind::kDoor, kPickDoorForStyleText);
}
