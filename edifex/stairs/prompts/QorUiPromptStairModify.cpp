// QorUiPromptStairModify.cpp - the stair modify prompt.
#include "QorUiPromptStairModify.h"

#include "EdifexApp.h"
#include "QorDbAccessUtils.h"
#include "QorDbStair.h"
#include "QorEdUtils.h"
#include "QorOpeningCommands.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Message ids: kStairModifySelect goes to qorRunOpeningModify, kStairModifyMatchPick straight to
// qorEdifexText, and the others to qorElementModifyText, which fills in the list of choices.
enum StairModifyPromptText : unsigned {
  kStairModifyPrompt = 6160,
  kStairModifyJustify = 6513,
  kStairModifyMatchWhat = 6518,
  kStairModifyMatchPick = 6554,
  kStairModifySelect = 6557,
};

// Numbered from 1 in the row order of kStairModifyKeywords, so Style is 1 and Radius is 7.
// updateKeywords and runKeyword address the keywords by these numbers, so a row added or moved
// there must be added or moved here too.
enum StairModifyKeyword : int {
  kStyleKey = 1,
  kWidthKey,
  kHeightKey,
  kTreadKey,
  kMatchKey,
  kJustifyKey,
  kRadiusKey,
};

constexpr QorModifyKeyword kStairModifyKeywords[] = {
    {"Style", 5763, 5159}, {"Width", 5765, 5161},   {"Height", 5759, 5155}, {"Tread", 5764, 5160},
    {"Match", 5761, 5157}, {"Justify", 5760, 5156}, {"Radius", 5762, 5158},
};

/// What "Match" copies, in keyword order; "All" is the default.
enum MatchPart : int { kMatchStyle, kMatchWidth, kMatchHeight, kMatchTread, kMatchAll };

} // namespace

QorUiPromptStairModify::QorUiPromptStairModify(const KyDbObjectIdArray& ids, bool showDialog)
    : QorUiPromptElementModify(new QorUiDlgStairModify(ids), showDialog)
{
  addKeywords(kStairModifyKeywords);
}

void QorUiPromptStairModify::updateDialogControls()
{
  if (QorUiDlgStairModify* shown = stairDialog())
    shown->updateControlStates();
}

void QorUiPromptStairModify::updateKeywords()
{
  QorUiDlgStairModify* shown = stairDialog();
  if (!shown)
    return;
  const int spiral = shown->allSpiral() ? 1 : 0;
  mKeywords.setEnabled(spiral, kRadiusKey, kRadiusKey);
  mKeywords.setShown(spiral, kRadiusKey, kRadiusKey);
  // A dialog without a window, or without the tread box, counts as a closed box and takes the
  // Tread keyword away. The handle is tested first because GetDlgItem needs an existing window.
  CWnd* tread = shown->GetSafeHwnd() ? shown->GetDlgItem(QorUiDlgStairModify::kTreadBox) : nullptr;
  const int open = tread && tread->IsWindowEnabled() ? 1 : 0;
  mKeywords.setEnabled(open, kTreadKey, kTreadKey);
  mKeywords.setShown(open, kTreadKey, kTreadKey);
  shown->updateControlStates();
}

std::string QorUiPromptStairModify::promptText(const std::string& choices) const
{
  return qorElementModifyText(kStairModifyPrompt, {choices});
}

// Width, height and tread run through the dialog's own edit boxes, so the prompt and the dialog
// work on the same values. An index without a case does nothing.
void QorUiPromptStairModify::runKeyword(int index)
{
  QorUiDlgStairModify* shown = stairDialog();
  switch (index) {
  case kStyleKey:
    return onStyle();
  case kWidthKey:
    return shown->promptBox(shown->widthBox(), true);
  case kHeightKey:
    return shown->promptBox(shown->heightBox(), true);
  case kTreadKey:
    return shown->promptBox(shown->treadBox(), true);
  case kMatchKey:
    return onMatch();
  case kJustifyKey:
    return onJustify();
  case kRadiusKey:
    // Any radius given is taken, the one shown too.
    if (shown->radiusBox().pickInDrawing() == kQorPromptValue)
      shown->changed();
    return;
  default:
    return;
  }
}

void QorUiPromptStairModify::onStyle()
{
  QorUiDlgStairModify* shown = stairDialog();
  KyDbObjectId chosen;
  int keepGoing = 1;
  // With no style chosen the method leaves before it touches the dialog, so the selection keeps
  // its styles.
  if (!shown || !promptStyleName(shown->styleList(), shown->styleIndex(), &chosen, &keepGoing))
    return;
  shown->chooseStyle(chosen);
  shown->enableControls();
  shown->changed();
}

void QorUiPromptStairModify::onJustify()
{
  QorUiDlgStairModify* shown = stairDialog();
  if (!shown)
    return;
  // The order of the three adds is the justification code: Left 0, Center 1, Right 2. The same
  // number is read from justification() and handed to setJustification, so the order must not
  // change.
  QorKeywordArray sides(qorEdifexAppName().c_str());
  sides.add(5751, "Left", 5147, 1, 1);
  sides.add(5750, "Center", 5146, 1, 1);
  sides.add(5752, "Right", 5148, 1, 1);
  int side = -1;
  // Stairs with different justifications have no common value to offer as a default, so the
  // "varies" text stands in its place. An answer without a keyword then returns and leaves each
  // stair as it is.
  if (shown->justificationVaries()) {
    std::string list, keywordString;
    sides.bracketList(list);
    sides.keywordString(keywordString);
    const std::string text =
        qorElementModifyText(kStairModifyJustify, {list + " <" + qorVariesText + ">"});
    QorUiPrKeyWord ask(text.c_str(), keywordString.c_str());
    if (ask.acquire() != kQorPromptValue || !ask.keyword() ||
        !sides.findGlobal(ask.keyword(), side))
      return;
  } else {
    sides.setDefault(shown->justification());
    side = qorAskKeywordIndex(sides, [](const std::string& list) {
      return qorElementModifyText(kStairModifyJustify, {list});
    });
  }
  // The dialog is fetched again because it may have gone while the prompt was waiting; the pointer
  // taken at the top must not be used after that.
  if (side < 0 || !(shown = stairDialog()))
    return;
  shown->setJustification(side);
  shown->enableControls();
  shown->changed();
}

void QorUiPromptStairModify::onMatch()
{
  QorUiPrEntity pick(qorEdifexText(kStairModifyMatchPick).c_str(), nullptr);
  pick.addClass(QorDbStair::desc(), 0);
  if (pick.acquire() != kQorPromptValue || !stairDialog())
    return;
  // Added in the order of MatchPart, since the index that comes back is compared with those
  // values; All is the fifth, index 4.
  QorKeywordArray parts(qorEdifexAppName().c_str());
  parts.add(5755, "Style", 5151, 1, 1);
  parts.add(5757, "Width", 5153, 1, 1);
  parts.add(5754, "Height", 5150, 1, 1);
  parts.add(5756, "Tread", 5152, 1, 1);
  parts.add(5753, "All", 5149, 1, 1);
  parts.setDefault(kMatchAll);
  const int part = qorAskKeywordIndex(parts, [](const std::string& list) {
    return qorElementModifyText(kStairModifyMatchWhat, {list});
  });
  QorUiDlgStairModify* shown = stairDialog();
  if (part < 0 || !shown)
    return;
  // Opened only after the question is answered, so the picked stair is not held open while the
  // user is still choosing.
  KyDbOpenGuard<QorDbStair> picked(pick.objectId(), KyDbOpenMode::eForRead);
  if (!picked)
    return;
  // A part is copied when it was chosen itself or when All was: Width (1) gives false, true,
  // false, false for the four arguments below, and All (4) gives true for each.
  const auto copies = [part](int what) { return part == what || part == kMatchAll; };
  shown->matchFrom(*picked.get(), copies(kMatchStyle), copies(kMatchWidth), copies(kMatchHeight),
                   copies(kMatchTread));
}

void qorStairModifyCommand()
{
  if (qorRefuseNewerDrawing())
    return;
  qorRunOpeningModify<QorUiPromptStairModify>(QorDbStair::desc(), kStairModifySelect, true);
}
