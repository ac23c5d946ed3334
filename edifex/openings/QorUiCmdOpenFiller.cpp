// QorUiCmdOpenFiller.cpp - the swing and open percentage of doors and
// windows, and the style queries.
#include "QorUiCmdOpenFiller.h"

#include "EdifexApp.h"
#include "KyEdUi.h"
#include "QorDbAccessUtils.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorKeywordArray.h"
#include "QorOpeningStyles.h"
#include "QorResourceManager.h"
#include "QorStdSizes.h"
#include "QorStrObjIdList.h"
#include "QorTextUtils.h"
#include "QorUiCmdOpeningBase.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Changes the swing and open percentage of selected doors and windows, and answers questions about
// their styles. Both commands select by the common class QorDbOpenFiller, so one function serves
// both kinds of element. The percentage command loops between its prompt and the selected objects,
// writing each toggled value before asking again. The style queries read the working drawing or a
// given style and fill the caller's outputs; getStandardSizes builds on getStyleShapeFlags.
constexpr unsigned kFlipSwingSelectText = 4287;
constexpr unsigned kPercentSelectText = 6638;
constexpr unsigned kPercentPromptText = 6066;

void setOpenPercent(const std::vector<KyDbObjectId>& ids, int percent)
{
  // An object that can't be opened for writing is passed over and the rest still get the value.
  // The guard lives only for its if statement, so one object is let go before the next is opened.
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbOpenFiller> filler(id, KyDbOpenMode::eForWrite); filler)
      filler->setOpenPercent(double(percent));
}

} // namespace

void QorUiCmdOpenFiller::registerCommands(KyEdCommandStack*, const char*)
{
  addCommand("QorOpeningFlipSwing", 1646, &QorUiCmdOpenFiller::flipSwing, KyEd::kUsePickSet);
  kyedSetCommandHelp("QorOpeningFlipSwing", "Swings the selected doors and windows the other way.",
                     "Select doors or windows to flip:");
  addCommand("QorOpeningPercent", 1648, &QorUiCmdOpenFiller::openPercent, 0);
  kyedSetCommandHelp("QorOpeningPercent", "Sets how far the selected doors and windows stand open.",
                     "Select doors or windows:\nOpen percentage or [Toggle] <50>: (Toggle: 25, "
                     "0, 100, 50 in turn, each shown at once)");
}

void QorUiCmdOpenFiller::getApplicableClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorDbOpenFiller::desc());
}

void QorUiCmdOpenFiller::flipSwing()
{
  qorFlipSelectedOpenings(QorDbOpenFiller::desc(), kFlipSwingSelectText, QorOpeningFlip::kSwing);
}

// The cycle is 50, 25, 0, 100 and back to 50. The default branch closes it for 100 and also
// catches values outside the cycle, so 37 would go to 50.
int QorUiCmdOpenFiller::nextToggle(int percent)
{
  switch (percent) {
  case 50:
    return 25;
  case 25:
    return 0;
  case 0:
    return 100;
  default:
    return 50;
  }
}

void QorUiCmdOpenFiller::openPercent()
{
  if (qorRefuseNewerDrawing())
    return;
  QorUiPrEntitySet select(qorEdifexText(kPercentSelectText).c_str());
  select.addClass(QorDbOpenFiller::desc(), 0);
  // Objects on locked layers are turned away while selecting.
  select.setRejectLockedLayers(1);
  if (select.acquire() != kQorPromptValue)
    return;
  QorKeywordArray keywords(qorEdifexAppName().c_str());
  keywords.add(5242u, "Toggle", 4655u, 1, 1);
  std::string list, keywordString, prompt;
  keywords.bracketList(list);
  keywords.keywordString(keywordString);
  // If the keyword list can't be put into the text, the bare text serves as the prompt.
  if (!QorResourceManager::formatString(prompt, qorEdifexAppName(), kPercentPromptText, list))
    prompt = qorEdifexText(kPercentPromptText);
  // The selection is made once and the question rebuilt on each pass, so its default follows the
  // last toggle. Toggle, Toggle, then 80 writes 25, 0 and 80 to the same objects. A typed value
  // ends the loop; so does any other result, leaving the last toggled value in place.
  for (int percent = 50;;) {
    QorUiPrIntDef ask(prompt.c_str(), keywordString.c_str(), kQorInRange, percent);
    ask.setRange(0, 100);
    const int result = ask.acquire();
    int index = -1;
    if (result == kQorPromptKeyword && ask.keyword() && keywords.findGlobal(ask.keyword(), index)) {
      percent = nextToggle(percent);
      setOpenPercent(select.objectIds(), percent);
      continue;
    }
    if (result == kQorPromptValue)
      setOpenPercent(select.objectIds(), ask.value());
    return;
  }
}

void QorUiCmdOpenFiller::getStyleNames(const KyRxClass* elementClass, QorStrObjIdList& names)
{
  if (qorRefuseNewerDrawing())
    return;
  // The classes are compared for identity, so a class derived from the door or window class gets
  // no names.
  if (elementClass == QorDbDoor::desc()) {
    QorDictDoorStyle styles(qorWorkingDatabase());
    if (styles.isValid(false))
      styles.getNameIdList(names);
  } else if (elementClass == QorDbWindow::desc()) {
    QorDictWindowStyle styles(qorWorkingDatabase());
    if (styles.isValid(false))
      styles.getNameIdList(names);
  }
}

void QorUiCmdOpenFiller::getStyleShapeFlags(KyDbObjectId styleId, bool& usesRise, bool& usesLeaf)
{
  if (qorRefuseNewerDrawing())
    return;
  // Set only after the refusal above, which leaves both flags as the caller had them; callers
  // should therefore initialise them.
  usesRise = usesLeaf = false;
  KyDbOpenGuard<QorDbOpenFillerStyle> style(styleId, KyDbOpenMode::eForRead);
  if (!style) {
    // A null id is an ordinary case of no style and isn't traced.
    if (!styleId.isNull())
      qorTraceErrorStatus(style.status());
    return;
  }
  usesRise = style->hasRise();
  usesLeaf = style->hasLeaf();
}

void QorUiCmdOpenFiller::getStandardSizes(KyDbObjectId styleId, QorStdSizeCollection& sizes)
{
  if (qorRefuseNewerDrawing())
    return;
  // Removing from the end keeps the remaining indices valid.
  for (int i = sizes.count() - 1; i >= 0; --i)
    sizes.remove(i);
  KyDbObjectId sizesId;
  if (KyDbOpenGuard<QorDbOpenFillerStyle> style(styleId, KyDbOpenMode::eForRead); style)
    style->standardSizesId(sizesId);
  if (KyDbOpenGuard<QorStdSizeCollection> held(sizesId, KyDbOpenMode::eForRead); held)
    sizes.copyFrom(held.get());
  bool rise = false, leaf = false;
  getStyleShapeFlags(styleId, rise, leaf);
  for (int i = 0; i < sizes.count(); ++i) {
    QorStdSizeRecord* size = sizes.atForWrite(i);
    // A size 84 high gets a rise of 28 when the style's shape has none.
    if (!rise)
      size->setRise(size->height() / 3.0);
    if (!leaf)
      size->setLeaf(size->leaf() / 3.0);
  }
  // Sorted last, so that the order is made from the final figures.
  sizes.sort();
}
