// QorUiCmdDoor.cpp - the door commands registered with the host; only those
// whose handlers exist are offered, by command and by "QorDoor" keyword.
#include "QorUiCmdDoor.h"

#include <array>

#include "EdifexApp.h"
#include "QorDbOpenings.h"
#include "QorOpeningDisplayPages.h"
#include "QorOpeningProfileCommands.h"
#include "QorUiCmdDoorStyle.h"
#include "QorUiCmdOpenFiller.h"
#include "QorUiCmdOpeningBase.h"
#include "QorUiCmdOpeningEndcapStyle.h"
#include "QorUiDlgOpenFillerModify.h"
#include "QorUiOpeningShapeProfileEditorCmdHandler.h"
#include "QorUiPromptOpenFillerCreateEx.h"

namespace {

// Ties the door commands to the host through three tables: the command rows, the keywords of
// QorDoor and the menu items. The small functions below bind shared opening routines to the door
// class and a prompt text, so that a table row can hold a plain function pointer. A command and a
// keyword can therefore end in the same handler, while a menu item gets there by a command's
// number. The class's overrides hand the host's requests to shared routines with the door's
// descriptor or draw kind added. No state is kept here between calls.
constexpr unsigned kPickDoorText = 5962;
constexpr unsigned kSelectDoorsText = 5954;
constexpr unsigned kDoorPromptText = 6042;
constexpr unsigned kModifyDoorsText = 5853;

// Shares its prompt class with addDoorsCommandLine; only the flag differs, true for settings on
// the property palette and false for the command line.
void addDoors()
{
  qorRunOpenFillerAdd<QorUiPromptDoorCreateEx>(true);
}
void addDoorsCommandLine()
{
  qorRunOpenFillerAdd<QorUiPromptDoorCreateEx>(false);
}
void addSelectedDoors()
{
  qorRunOpenFillerAddSelected<QorUiPromptDoorCreateEx>(QorDbDoor::desc(), kPickDoorText);
}
// The first true lets the dialog appear; modifyOpenings passes false there to keep its own hidden.
void modifyDoors()
{
  qorRunOpeningModify<QorUiPromptOpenFillerModify>(QorDbDoor::desc(), kModifyDoorsText, true, true);
}
void showDoorProperties()
{
  qorShowOpeningProperties(QorDbDoor::desc(), kSelectDoorsText);
}

constexpr const char* kDoorAddPrompts = QOR_OPEN_FILLER_ADD_PROMPTS("THreshold");
// The number after each name is what the menu table refers to, so changing 1570, 1572, 1576 or
// 1719 here means changing it there too. The address of qorDoorCommand can be taken before its
// definition because the header declares it.
constexpr std::array kDoorCommands = {
    QorOpeningCommandRow{"QorDoor", 1573, KyEd::kInterruptible | KyEd::kRedraw, true,
                         &qorDoorCommand, "Runs the door commands by keyword until Enter.",
                         "Door command [Add/Properties/STyles/Hinge/SWing]:"},
    QorOpeningCommandRow{
        "QorDoorAdd", 1570, KyEd::kInterruptible | KyEd::kUsePickSet, false, &addDoors,
        "Places doors along a wall, their settings on the property palette.", kDoorAddPrompts},
    QorOpeningCommandRow{"QorDoorProps", 1572, KyEd::kUsePickSet | KyEd::kRedraw, true,
                         &showDoorProperties, "Shows the selected doors on the property palette.",
                         "Select doors:"},
    QorOpeningCommandRow{"-QorDoorAdd", 1547, KyEd::kInterruptible, false, &addDoorsCommandLine,
                         "Places doors along a wall at the command line.", kDoorAddPrompts},
    QorOpeningCommandRow{"-QorDoorModify", 1719, 0, true, &modifyDoors,
                         "Changes the selected doors at once, in the dialog or by keyword.",
                         "Select doors:\nDoor values [Style/Width/HEight/Rise/Leaf/HEAd/THreshold/"
                         "Match] (Opening: the open percentage; Enter applies)"},
    QorOpeningCommandRow{"QorDoorAddSelected", 1576, KyEd::kInterruptible | KyEd::kUsePickSet, true,
                         &addSelectedDoors, "Places doors like a door picked first, in its wall.",
                         "Select a door to take its settings from:\n(then the prompts of "
                         "QorDoorAdd, without the wall)"},
};

// Modify and Hardwire end in false, and they are the two keywords the help line of QorDoor leaves
// out. STyles, Hinge, SWing and Hardwire use static functions of other command groups, so no
// object of those groups is needed to run them.
constexpr QorOpeningKeyword kDoorKeywords[] = {
    {5230, "Add", 4643, &addDoors},
    {5233, "Modify", 4646, &modifyDoors, false},
    {5234, "Properties", 4647, &showDoorProperties},
    {5235, "STyles", 4648, &QorUiCmdDoorStyle::doorStyle},
    {5232, "Hinge", 4645, &QorUiCmdOpeningBase::flipHinge},
    {5236, "SWing", 4649, &QorUiCmdOpenFiller::flipSwing},
    {5231, "Hardwire", 4644, &QorUiCmdDoorStyle::addHardwiredStyles, false},
};

constexpr unsigned kDoorMenu = 2427;
constexpr unsigned kDoorAddSelectedItem = 2505;
// Each row pairs a menu item with a command number: item 2505 leads to 1576, which is
// QorDoorAddSelected. Some numbers belong to other groups, 1575 to the door styles and 1652 and
// 1650 to the plain openings, so those items depend on these groups being registered as well.
constexpr QorOpenFillerMenuItem kDoorMenuItems[] = {
    {1010, 1570},
    {1011, 1719},
    {1012, 1572},
    {2504, 1575},
    {2505, 1576},
    {kQorShapeProfileEditItem, 1652},
    {kQorShapeProfileAddItem, 1650},
    {kQorOpeningEndcapStyleEditItem, kQorOpeningEndcapStyleEditName}};
// Must equal the item 2504 in the table above, since getContextMenu passes this constant while the
// click is looked up in the table.
constexpr unsigned kDoorStyleEditItem = 2504;

} // namespace

std::unique_ptr<QorUiMenu> QorUiCmdDoor::getContextMenu(const KyRxClass* cls,
                                                        const KyDbObjectIdArray& ids)
{
  std::unique_ptr<QorUiMenu> menu = qorOpenFillerContextMenu(
      *this, QorDbDoor::desc(), cls, kDoorMenu, kDoorAddSelectedItem, kDoorStyleEditItem);
  // No menu may come back, and the null pointer is then returned as it is. The two steps adjust
  // the finished menu to the selected ids, so they can only follow its creation.
  if (menu) {
    qorPrepareShapeProfileMenu(*menu, ids);
    qorPruneOpeningEndcapStyleMenuItem(menu.get(), ids);
  }
  return menu;
}

bool QorUiCmdDoor::onContextMenuCommand(unsigned id)
{
  return qorRunOpenFillerMenuItem(*this, kDoorMenuItems, id);
}

// The stack and group name go unused; the rows are added through the object itself.
void QorUiCmdDoor::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kDoorCommands);
}

// The span points into a constant with static storage, so a caller may keep it.
std::span<const QorOpeningCommandRow> QorUiCmdDoor::commands()
{
  return kDoorCommands;
}

bool QorUiCmdDoor::handleSelectionRequest(const KyRxClass* cls, const KyDbObjectIdArray& ids, int,
                                          bool* result)
{
  return qorShowOpeningSelection(QorDbDoor::desc(), cls, ids, result);
}

int QorUiCmdDoor::approveObject(KyRxObject* object)
{
  return qorInitNewOpening(QorDbDoor::desc(), object);
}

void QorUiCmdDoor::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  qorAppendShapeProfileClasses(QorDbDoor::desc(), classes);
}

// Of the three integers only the last is passed on; the first two are ignored.
bool QorUiCmdDoor::handleClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                     std::intptr_t, std::intptr_t, std::intptr_t c)
{
  return qorShapeProfileClassAction(QorDbDoor::desc(), cls, other, action, c);
}

bool QorUiCmdDoor::queryClassAction(const KyRxClass* cls, const KyRxClass* other, int action,
                                    bool* allowed)
{
  return qorShapeProfileQueryClassAction(QorDbDoor::desc(), cls, other, action, allowed);
}

void QorUiCmdDoor::addPropertyPages(void* sheetExtension)
{
  qorAddOpeningDisplayPages(sheetExtension, QorOpeningDrawKind::kDoor);
}

// Stands after the tables because it reads kDoorKeywords, whose rows in turn need the adapters at
// the top.
void qorDoorCommand()
{
  qorRunOpeningKeywords(kDoorPromptText, kDoorKeywords);
}
