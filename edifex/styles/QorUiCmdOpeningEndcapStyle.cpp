// QorUiCmdOpeningEndcapStyle.cpp - the opening endcap style commands.
#include "QorUiCmdOpeningEndcapStyle.h"

#include <array>

#include "EdifexApp.h"
#include "KyDbDatabase.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorDbAccessUtils.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexStyles.h"
#include "QorShortcuts.h"
#include "QorTextUtils.h"
#include "QorUiMenu.h"
#include "QorUiPrEntity.h"
#include "QorUiPsOpeningEndcapStyle.h"
#include "QorUiPsWallPartStyles.h"
#include "QorVerbixServices.h"

namespace {

// Gives opening endcap styles their two commands, the sheet for one style, and the pruning of an
// opening's context menu. registerCommands and commands() hand out the same table, whose rows
// point at the two free functions at the end. Each of those runs its body through guarded, so an
// exception ends in a message. The edit command goes from the picked object to its anchor, from
// the anchor to a style id, and from there to the sheet; the pruning follows the same links to
// learn whether there is a style to edit.
constexpr unsigned kPickOpeningText = 4154;
constexpr unsigned kCommandFailedText = 5865;
constexpr unsigned kNoOwnStyleText = 5866;

// The span returned by commands() points into this array, so it must keep static storage. A row
// added here reaches both the registration and that span.
constexpr std::array kOpeningEndcapStyleCommands = {
    QorOpeningCommandRow{"QorOpeningEndcapStyle", 1641, 0, true, &qorOpeningEndcapStyleCommand,
                         "Hands the drawing's opening endcap styles to the style manager.", ""},
    QorOpeningCommandRow{"QorOpeningEndcapStyleEdit", kQorOpeningEndcapStyleEditName,
                         KyEd::kUsePickSet, true, &qorOpeningEndcapStyleEditCommand,
                         "Opens the sheet of the opening endcap style that a picked door, window, "
                         "opening or window assembly names on its anchor: its four endcaps.",
                         "Select a door, window, opening or window assembly:"},
};

/// The command's body; anything it throws ends it with a stop message.
template <class Body> void guarded(Body&& body)
{
  // The catch-all keeps exceptions from leaving the command. Open guards inside the body have
  // already been unwound when the message appears.
  try {
    body();
  } catch (...) {
    qorShowError(qorEdifexText(kCommandFailedText).c_str());
  }
}

/// The opening endcap style the anchor of an opening base or window
/// assembly names; null for other objects and anchors.
KyDbObjectId anchoredStyle(QorDbGeo& object)
{
  if (!QorDbOpeningBase::cast(&object) && !QorDbWindowAssembly::cast(&object))
    return {};
  KyDbObjectId style;
  if (const auto* anchor = QorDbAnchorOpeningBaseToWall::cast(object.openAnchor()))
    style = anchor->openingEndcapStyleId();
  // The id is copied out before the close, since the anchor pointer is only good while the anchor
  // is open. The close also runs when the anchor is of another class and the id stays null.
  object.closeAnchor();
  return style;
}

} // namespace

void QorUiCmdOpeningEndcapStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kOpeningEndcapStyleCommands);
}

bool QorUiCmdOpeningEndcapStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                             CWnd* parent, bool* handled)
{
  return qorEditOneWallPartStyle<QorUiPsOpeningEndcapStyle>(QorDictOpeningEndcapStyle::desc(), cls,
                                                            ids, parent, handled);
}

void QorUiCmdOpeningEndcapStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDictOpeningEndcapStyle::desc());
}

std::span<const QorOpeningCommandRow> QorUiCmdOpeningEndcapStyle::commands()
{
  return kOpeningEndcapStyleCommands;
}

bool qorPruneOpeningEndcapStyleMenuItem(QorUiMenu* menu, const KyDbObjectIdArray& ids)
{
  // An empty or multiple selection leaves the menu as it is, as does an object that can't be
  // opened or is of another class.
  if (!menu || ids.size() != 1)
    return false;
  KyDbOpenGuard<QorDbGeo> object(ids.front(), KyDbOpenMode::eForRead);
  if (!object ||
      (!QorDbOpeningBase::cast(object.get()) && !QorDbWindowAssembly::cast(object.get())))
    return false;
  // The anchor names a style, so the edit command has something to open and its item stays.
  if (!anchoredStyle(*object).isNull())
    return false;
  std::erase_if(menu->items(), [](const QorUiMenuItem& item) {
    return item.id == kQorOpeningEndcapStyleEditItem;
  });
  return true;
}

void qorOpeningEndcapStyleCommand()
{
  guarded([] {
    QorDictOpeningEndcapStyle styles(qorWorkingDatabase());
    if (!styles.isValid(false))
      return;
    bool handled = false;
    // Without a command manager the command ends quietly.
    if (QorUiCmdMgr* manager = qorVerbixCommandManager())
      manager->editDictionary(styles, nullptr, &handled);
  });
}

void qorOpeningEndcapStyleEditCommand()
{
  guarded([] {
    QorUiPrEntitySetSingle pick(qorEdifexText(kPickOpeningText).c_str());
    pick.addClass(QorDbOpeningBase::desc(), 0);
    pick.addClass(QorDbWindowAssembly::desc(), 0);
    // Any other answer, such as a cancelled prompt, ends the command without a message.
    if (pick.acquire() != kQorPromptValue)
      return;
    KyDbOpenGuard<QorDbGeo> object(pick.objectId(), KyDbOpenMode::eForRead);
    if (!object) {
      qorReportErrorStatus(object.status(), QorDbGeo::desc());
      return;
    }
    KyDbOpenGuard<QorDbAnchorOpeningBaseToWall> anchor(object->anchorId(), KyDbOpenMode::eForRead);
    if (!anchor) {
      qorReportErrorStatus(anchor.status(), QorDbAnchorOpeningBaseToWall::desc());
      return;
    }
    const KyDbObjectId style = anchor->openingEndcapStyleId();
    // This test must come before the style's database is asked for below, as a null id belongs to
    // no drawing.
    if (style.isNull()) {
      qorShowInformation(qorEdifexText(kNoOwnStyleText).c_str());
      return;
    }
    // One transaction of the style's drawing holds the sheet's run, OK or not.
    KyDbTransactionManager* transactions = style.database()->transactionManager();
    transactions->startTransaction();
    QorUiPsOpeningEndcapStyle sheet(nullptr, {style});
    sheet.DoModal();
    transactions->endTransaction();
  });
}
