// QorUiCmdRailingStyle.cpp - the railing style commands, their dictionary
// editor and the command-line style editor.
#include "QorUiCmdRailingStyle.h"

#include <array>

#include "EdifexApp.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "QorDbAccessUtils.h"
#include "QorDbRailing.h"
#include "QorElementsOfStyle.h"
#include "QorLayers.h"
#include "QorStreamKymo.h"
#include "QorStyleDictionaryCommands.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorUiPsRailingStyle.h"

namespace {

// Menu item id that onContextMenuCommand compares with; it is unrelated to the command's own
// number below.
constexpr unsigned kRailingStyleMenuItem = 1027;
// Used both in the command row and in the context menu's sendCommandString call, so the menu keeps
// running the command that was registered.
constexpr unsigned kRailingStyleLocalName = 1670;
constexpr unsigned kPickRailingForStyleText = 6261;

// commands() hands out a span over this array, which is valid for the whole run because the array
// is static. Only the edit row takes the pick set, as it alone works on a railing the user
// selects.
constexpr std::array kRailingStyleCommands = {
    QorOpeningCommandRow{"QorRailingStyle", kRailingStyleLocalName, 0, false,
                         &qorRailingStyleCommand,
                         "Opens the railing style editor: New, Copy, Edit, Purge and renaming of "
                         "the drawing's railing styles, with a sample railing of the selected one.",
                         ""},
    QorOpeningCommandRow{"QorRailingStyleEdit", 1669, KyEd::kUsePickSet, false,
                         &qorRailingStyleEditCommand,
                         "Opens the railing style editor with the picked railing's style selected.",
                         "Select a railing:"},
    QorOpeningCommandRow{"-QorRailingStyle", 1668, 0, false, &qorRailingStyleCommandLine,
                         "Makes, copies, purges and lists railing styles at the command line.",
                         "Style [New/Copy/Edit/Purge/?]:"},
};

} // namespace

bool QorUiCmdRailingStyle::onContextMenuCommand(unsigned id)
{
  // The id is tested first, so a foreign menu item sends nothing and yields false.
  return id == kRailingStyleMenuItem && sendCommandString(kRailingStyleLocalName, true);
}

void QorUiCmdRailingStyle::registerCommands(KyEdCommandStack*, const char*)
{
  qorAddOpeningCommands(*this, kRailingStyleCommands);
}

// Two answers are given: the return value says whether the call was for one railing style, and
// *handled says whether the edit was kept. Cancelling the sheet therefore returns true with
// *handled false. When the return is false, *handled is left untouched.
bool QorUiCmdRailingStyle::editObjects(const KyRxClass* cls, const KyDbObjectIdArray& ids,
                                       CWnd* parent, bool* handled)
{
  if (cls != QorDictRailingStyle::desc() || ids.size() != 1)
    return false;
  QorUiPsRailingStyle sheet(parent, ids);
  const INT_PTR result = sheet.DoModal();
  // Railings are laid out again only after OK; a cancelled sheet costs no update.
  if (result == IDOK)
    qorUpdateRailingsOfStyle(ids.front());
  if (handled)
    *handled = result == IDOK;
  return true;
}

void QorUiCmdRailingStyle::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDictRailingStyle::desc());
}

std::span<const QorOpeningCommandRow> QorUiCmdRailingStyle::commands()
{
  return kRailingStyleCommands;
}

void QorUiCmdRailingStyle::ensureRailingStyleDictionary()
{
  if (qorRefuseNewerDrawing())
    return;
  QorDictRailingStyle styles(qorWorkingDatabase());
  // The answer is dropped on purpose: the call is made for its effect on the dictionary.
  styles.isValid(false);
}

QorUiDlgRailingStyleDict::QorUiDlgRailingStyleDict(CWnd* parent, QorDictRailingStyle* dictionary)
    : QorUiDlgDictEditor(parent, dictionary)
{
}

KyDbObjectId QorUiDlgRailingStyleDict::editRecord(QorDbDictRecord* record, QorStrListUnsorted&)
{
  if (!record || !QorDbRailingStyle::cast(record))
    return {};
  // The id is read while the record is still held, because the sheet and the update below both
  // work from the id alone.
  const KyDbObjectId id = record->objectId();
  // A named local, so it stays in force through the modal sheet and the update, until the function
  // returns.
  const QorDictRecordLetGo letGo(record);
  QorUiPsRailingStyle sheet(this, {id});
  if (sheet.DoModal() != IDOK)
    return {};
  qorUpdateRailingsOfStyle(id);
  return id;
}

std::unique_ptr<QorDict> QorUiDlgRailingStyleDict::createDictionaryAccessor(KyDbDatabase* database)
{
  return std::make_unique<QorDictRailingStyle>(database);
}

void QorUiDlgRailingStyleDict::drawInViewer(QorStreamKymo* stream)
{
  if (!stream)
    return;
  // The sample belongs to this statement and is destroyed after it, so the stream may use the
  // pointer only during drawEntity.
  if (const std::unique_ptr<QorDbRailing> railing = qorRailingStylePreview(getSelectedRecordId()))
    stream->drawEntity(railing.get(), true);
}

QorUiScrRailingStyle::QorUiScrRailingStyle()
    : QorUiScrStyle(new QorDictRailingStyle(), false, nullptr)
{
}

std::unique_ptr<QorDict> QorUiScrRailingStyle::createDictionary(KyDbDatabase* database)
{
  return std::make_unique<QorDictRailingStyle>(database);
}

std::unique_ptr<QorDbRailing> qorRailingStylePreview(KyDbObjectId styleId)
{
  KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
  // The guard tests false when the id cannot be opened as a railing style. It outlives the return
  // expression, so the style is still open while the sample is built from it.
  return style ? qorRailingStylePreview(*style) : nullptr;
}

std::unique_ptr<QorDbRailing> qorRailingStylePreview(const QorDbRailingStyle& style)
{
  std::unique_ptr<QorDbRailing> railing = style.createSampleEntity();
  qorApplyDefaultLayerKey(railing.get());
  return railing;
}

// Both edit paths, editObjects and the dictionary editor's editRecord, call this after OK.
void qorUpdateRailingsOfStyle(KyDbObjectId styleId)
{
  qorForEachElementOfStyle<QorDbRailing>(styleId, [](QorDbRailing& railing) { railing.update(); });
}

void qorRailingStyleCommand()
{
  qorEditStyleDictionary<QorDictRailingStyle, QorUiDlgRailingStyleDict>();
}

void qorRailingStyleEditCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySetSingle pick(qorEdifexText(kPickRailingForStyleText).c_str());
  pick.addClass(QorDbRailing::desc(), 0);
  // Anything but a picked railing, such as a cancelled prompt, ends the command without opening
  // the editor.
  if (pick.acquire() != kQorPromptValue)
    return;
  // Takes the railing's id, not the style's; the template finds the style from the element.
  qorEditStyleOfElement<QorDbRailing, QorDbRailingStyle, QorDictRailingStyle,
                        QorUiDlgRailingStyleDict>(pick.objectId());
}

void qorRailingStyleCommandLine()
{
  QorUiScrRailingStyle screen;
  screen.run();
}
