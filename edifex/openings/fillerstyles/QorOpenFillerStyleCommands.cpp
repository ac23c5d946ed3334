// QorOpenFillerStyleCommands.cpp - the style dialogs and the ready-made styles
// of doors and windows.
#include "QorOpenFillerStyleCommands.h"

#include <memory>

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorTextUtils.h"
#include "QorUiPrEntity.h"
#include "QorUiPsDoorStyle.h"
#include "QorUiPsWindowStyle.h"

namespace {

// Adds ready-made door and window styles to the working drawing and opens the dialogs that edit
// such styles. Small factory helpers turn the kind into the matching class, and a kind other than
// kDoor is taken as a window. A ready-made style is built in memory, entered in the dictionary and
// only then given its sizes, because that last step needs the style's id. The command on a picked
// element finds the element's style and database, then runs the same dictionary dialog as the
// direct command.
bool isDoor(QorOpenFillerKind kind)
{
  return kind == QorOpenFillerKind::kDoor;
}

std::unique_ptr<QorDict> styleDictionary(QorOpenFillerKind kind, KyDbDatabase* database)
{
  if (isDoor(kind))
    return std::make_unique<QorDictDoorStyle>(database);
  return std::make_unique<QorDictWindowStyle>(database);
}

std::unique_ptr<QorDbOpenFillerStyle> newStyle(QorOpenFillerKind kind)
{
  if (isDoor(kind))
    return std::make_unique<QorDbDoorStyle>();
  return std::make_unique<QorDbWindowStyle>();
}

/// The style with its values, or the first status refused.
Kymo::ErrorStatus makeStyle(const QorHardwiredStyle& from, QorDbOpenFillerStyle& style)
{
  Kymo::ErrorStatus es = style.setDescription(from.description);
  // Once a setter refuses its value the rest are skipped, type and shape included, and that first
  // status is returned.
  for (const QorHardwiredLength& length : from.lengths)
    if (es == Kymo::eOk)
      es = (style.*length.set)(length.value);
  if (es == Kymo::eOk)
    es = style.setTypeAndShape(from.type, from.shape);
  return es;
}

/// The style's sizes, in a collection it owns: the style must be in the drawing.
Kymo::ErrorStatus addSizes(const QorHardwiredStyle& from, KyDbObjectId styleId)
{
  KyDbObjectId sizesId;
  {
    // This block closes the style before the size collection is opened; only the collection's id
    // is carried out of it.
    KyDbOpenGuard<QorDbOpenFillerStyle> style(styleId, KyDbOpenMode::eForWrite);
    if (!style)
      return style.status();
    if (auto es = style->attachNewStandardSizes(sizesId); es != Kymo::eOk)
      return es;
  }
  KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForWrite);
  if (!sizes)
    return sizes.status();
  // A refused record ends the loop with its status; the sizes appended before it stay in the
  // collection.
  for (const QorHardwiredSize& size : from.sizes) {
    auto record = std::make_unique<QorStdSizeRecord>(size.width, size.height, 0.0, 0.0);
    if (auto es = sizes->append(record); es != Kymo::eOk)
      return es;
  }
  return Kymo::eOk;
}

std::unique_ptr<QorUiDlgOpenFillerStyleDict> styleDictDialog(QorOpenFillerKind kind,
                                                             QorDict* styles)
{
  if (isDoor(kind))
    return std::make_unique<QorUiDlgDoorStyleDict>(nullptr, styles);
  return std::make_unique<QorUiDlgWindowStyleDict>(nullptr, styles);
}

} // namespace

void qorAddHardwiredStyles(const QorHardwiredStyleForm& form,
                           std::span<const QorHardwiredStyle> styles)
{
  const std::unique_ptr<QorDict> dictionary = styleDictionary(form.kind, qorWorkingDatabase());
  if (!dictionary->isValid(false))
    return;
  for (const QorHardwiredStyle& from : styles) {
    // A name repeated within the given list is caught here too, since the first style of that name
    // is in the dictionary by then.
    if (dictionary->has(from.name)) {
      qorPrintMessage(qorEdifexAppName(), form.thereText, from.name);
      continue;
    }
    std::unique_ptr<QorDbOpenFillerStyle> style = newStyle(form.kind);
    // Checked before setAt, so a style with a refused value never reaches the dictionary; the loop
    // goes on with the next one.
    if (const Kymo::ErrorStatus es = makeStyle(from, *style); es != Kymo::eOk) {
      qorTraceErrorStatus(es);
      continue;
    }
    KyDbObjectId styleId;
    if (dictionary->setAt(from.name, std::move(style), &styleId) != Kymo::eOk)
      continue;
    // Optional, and called only now because it needs the id that setAt has just given.
    if (form.finish)
      form.finish(from, styleId);
    // A failure here is only traced: the style is already in the dictionary, stays there and is
    // still announced as added.
    if (const Kymo::ErrorStatus es = addSizes(from, styleId); es != Kymo::eOk)
      qorTraceErrorStatus(es);
    qorPrintMessage(qorEdifexAppName(), form.addedText, from.name);
  }
}

void qorRunStyleDictDialog(QorOpenFillerKind kind, KyDbDatabase* database, KyDbObjectId edited)
{
  const std::unique_ptr<QorDict> styles = styleDictionary(kind, database);
  if (!styles->isValid(false))
    return;
  // The dialog works on the accessor without owning it. As styles is declared first, it is
  // destroyed after the dialog.
  const std::unique_ptr<QorUiDlgOpenFillerStyleDict> dialog = styleDictDialog(kind, styles.get());
  if (!edited.isNull())
    dialog->setSelectedRecordId(edited);
  dialog->DoModal();
}

void qorRunStyleDictOfPicked(QorOpenFillerKind kind, unsigned pickText)
{
  QorUiPrEntitySetSingle pick(qorEdifexText(pickText).c_str());
  // Limits the pick to the family's own elements, doors or windows; a cancelled pick ends the
  // command without a message.
  pick.addClass(isDoor(kind) ? QorDbDoor::desc() : QorDbWindow::desc(), 0);
  if (pick.acquire() != kQorPromptValue || pick.objectId().isNull())
    return;
  KyDbObjectId styleId;
  KyDbDatabase* database = nullptr;
  {
    // Style id and database are copied out so that the element is closed before the dialog runs.
    // The dialog gets the element's own database rather than the working one.
    KyDbOpenGuard<QorDbOpenFiller> element(pick.objectId(), KyDbOpenMode::eForRead);
    if (!element) {
      qorTraceErrorStatus(element.status());
      return;
    }
    styleId = element->styleId();
    database = element->database();
  }
  // Opened only to learn whether the style can be read. The guard lasts to the end of the if
  // statement, so the style is closed again before the dialog opens.
  if (KyDbOpenGuard<QorDbOpenFillerStyle> style(styleId, KyDbOpenMode::eForRead); !style) {
    qorReportErrorStatus(style.status(),
                         isDoor(kind) ? QorDbDoorStyle::desc() : QorDbWindowStyle::desc());
    return;
  }
  qorRunStyleDictDialog(kind, database, styleId);
}

// The return value says whether the sheet was shown, not whether it was accepted: a cancelled
// sheet gives true with *result false. When false is returned *result is untouched, and result may
// be null.
bool qorEditStyleSelection(QorOpenFillerKind kind, const KyRxClass* dictClass, const KyRxClass* cls,
                           const KyDbObjectIdArray& ids, bool* result)
{
  if (cls != dictClass || ids.size() != 1)
    return false;
  std::unique_ptr<QorUiPsOpenFillerStyle> sheet;
  if (isDoor(kind))
    sheet = std::make_unique<QorUiPsDoorStyle>(nullptr, ids);
  else
    sheet = std::make_unique<QorUiPsWindowStyle>(nullptr, ids);
  const bool accepted = sheet->DoModal() == IDOK;
  if (result)
    *result = accepted;
  return true;
}
