// QorUiPromptSlabModify.cpp - the slab modify prompt.
#include "QorUiPromptSlabModify.h"

#include <numbers>

#include "EdifexApp.h"
#include "QorCoordSystems.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorEdUtils.h"
#include "QorOpeningCommands.h"
#include "QorSlabHelpers.h"
#include "QorTextUtils.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"

namespace {

// Where the wording depends on the element there is one text for slabs and one for roof slabs, and
// the flag or kind chooses between them. The slope, pivot and match-what texts serve both.
enum SlabModifyPromptText : unsigned {
  kSlabModifyPrompt = 6121,
  kRoofSlabModifyPrompt = 6082,
  kSlabModifySlopePrompt = 6443,
  kSlabModifySlopeRefused = 6444,
  kSlabModifyPivotPrompt = 6437,
  kSlabModifyMatchPick = 6360,
  kRoofSlabModifyMatchPick = 6355,
  kSlabModifyMatchWhat = 6081,
  kSlabModifySelect = 6358,
  kRoofSlabModifySelect = 6353,
};

// Counted from 1 in the order of the rows in kSlabModifyKeywords, so "STyle" is 1 and "Match" is
// 5. runKeyword knows a keyword by this number alone, so a row moved in one list has to move in
// the other.
enum SlabModifyKeyword : int {
  kSlabModifyStyleKey = 1,
  kSlabModifyThicknessKey,
  kSlabModifySlopeKey,
  kSlabModifyPivotKey,
  kSlabModifyMatchKey,
};

constexpr QorModifyKeyword kSlabModifyKeywords[] = {
    {"STyle", 5505, 4915}, {"Thickness", 5506, 4916}, {"SLope", 5649, 5049},
    {"Pivot", 5504, 4914}, {"Match", 5503, 4913},
};

} // namespace

// The dialog is made while the base is being constructed, before mRoof has its value, so it is
// given the parameter and not the member.
QorUiPromptSlabModify::QorUiPromptSlabModify(const KyDbObjectIdArray& ids, bool roofSlabs,
                                             bool showDialog)
    : QorUiPromptElementModify(new QorUiDlgSlabModify(roofSlabs, ids), showDialog), mRoof(roofSlabs)
{
  addKeywords(kSlabModifyKeywords);
}

std::string QorUiPromptSlabModify::promptText(const std::string& choices) const
{
  return qorElementModifyText(mRoof ? kRoofSlabModifyPrompt : kSlabModifyPrompt, {choices});
}

// An index outside 1 to 5 does nothing.
void QorUiPromptSlabModify::runKeyword(int index)
{
  switch (index) {
  case kSlabModifyStyleKey:
    return promptStyle();
  case kSlabModifyThicknessKey:
    return pickThickness();
  case kSlabModifySlopeKey:
    return promptSlope();
  case kSlabModifyPivotKey:
    return promptPivot();
  case kSlabModifyMatchKey:
    return promptMatch();
  default:
    return;
  }
}

bool QorUiPromptSlabModify::handleDialogResult(int action, int* status, int* keepGoing)
{
  if (action != QorUiDlgSlabModify::kPickPivot)
    return QorUiPromptElementModify::handleDialogResult(action, status, keepGoing);
  promptPivot();
  // Set whether or not a point was given, since promptPivot reports nothing back.
  if (keepGoing)
    *keepGoing = 1;
  return true;
}

void QorUiPromptSlabModify::promptStyle()
{
  QorUiDlgSlabModify* shown = slabDialog();
  KyDbObjectId chosen;
  int keepGoing = 1;
  if (!shown || !promptStyleName(shown->styleList(), shown->styleIndex(), &chosen, &keepGoing))
    return;
  // The "*VARIES*" entry, the one without an id, leaves each its own.
  shown->chooseStyle(chosen);
  shown->changed();
}

// When the style fixes the thickness there is nothing to ask, and the keyword ends without a
// message.
void QorUiPromptSlabModify::pickThickness()
{
  if (QorUiDlgSlabModify* shown = slabDialog(); shown && !shown->styleFixesThickness())
    shown->promptBox(shown->thicknessBox(), true);
}

void QorUiPromptSlabModify::promptSlope()
{
  QorUiDlgSlabModify* shown = slabDialog();
  if (!shown)
    return;
  QorUiPrAngleDef ask(qorEdifexText(kSlabModifySlopePrompt).c_str(), nullptr, 0,
                      shown->slopeBox().value());
  // The dialog can go away while the question waits, so it is asked for again before the pointer
  // taken earlier is used.
  if (ask.acquire() != kQorPromptValue || !slabDialog())
    return;
  // Slopes lie strictly between minus and plus a right angle.
  if (std::abs(ask.value()) >= std::numbers::pi / 2.0) {
    // The value is in radians: 89 degrees is about 1.553 and passes, while 90 or -90 degrees meets
    // the limit of about 1.571 and is refused. The dialog then keeps its slope.
    kyutPrintf("%s", qorEdifexText(kSlabModifySlopeRefused).c_str());
    return;
  }
  shown->setSlope(ask.value());
  shown->changed();
}

void QorUiPromptSlabModify::promptPivot()
{
  QorUiDlgSlabModify* shown = slabDialog();
  if (!shown)
    return;
  shown->ShowWindow(SW_HIDE);
  QorUiPrPoint ask(qorEdifexText(kSlabModifyPivotPrompt).c_str(), nullptr);
  const int status = ask.acquire();
  // With the dialog gone there is no window left to show again, so this return may skip the
  // ShowWindow below. Every other way out after hiding has to reach it.
  if (!slabDialog())
    return;
  if (status == kQorPromptValue) {
    std::string text;
    kyutPrintf("\n%s", qorFormatPoint3d(ask.point(), text).c_str());
    // The point is echoed in user coordinates, as it was given, but the dialog receives it in
    // world coordinates.
    shown->setPivotPoint(qorUcsToWorldPoint(ask.point()));
    shown->changed();
  }
  shown->ShowWindow(SW_SHOW);
}

void QorUiPromptSlabModify::promptMatch()
{
  QorUiPrEntity pick(qorEdifexText(mRoof ? kRoofSlabModifyMatchPick : kSlabModifyMatchPick).c_str(),
                     nullptr);
  qorSlabFilterPickPrompt(mRoof ? 1 : 0, pick);
  if (pick.acquire() != kQorPromptValue || !slabDialog())
    return;
  QorKeywordArray parts(qorEdifexAppName().c_str());
  // The order of these rows is the meaning of the answer: 0 style, 1 thickness, 2 slope, 3
  // everything, which is also the default.
  parts.add(5650, "STyle", 5050, 1, 1);
  parts.add(5651, "Thickness", 5051, 1, 1);
  parts.add(5649, "SLope", 5049, 1, 1);
  parts.add(5648, "All", 5048, 1, 1);
  parts.setDefault(3);
  const int part = qorAskKeywordIndex(parts, [](const std::string& choices) {
    return qorElementModifyText(kSlabModifyMatchWhat, {choices});
  });
  QorUiDlgSlabModify* shown = slabDialog();
  if (part < 0 || !shown)
    return;
  // Opened only after both questions are answered, so the slab is not held open while the user
  // decides.
  KyDbOpenGuard<QorDbSlabBase> picked(pick.objectId(), KyDbOpenMode::eForRead);
  if (!picked)
    return;
  // "SLope" gives 2 and so false, false, true; "All" gives 3 and makes all three flags true.
  shown->matchFrom(*picked.get(), part == 0 || part == 3, part == 1 || part == 3,
                   part == 2 || part == 3);
}

// Kind 0 means slabs and any other value takes the roof-slab text and flag. The check on the
// drawing comes before anything is selected.
void qorSlabModifyCommand(int kind)
{
  if (qorRefuseNewerDrawing())
    return;
  qorRunOpeningModify<QorUiPromptSlabModify>(qorSlabClassOfKind(kind),
                                             kind == 0 ? kSlabModifySelect : kRoofSlabModifySelect,
                                             kind != 0, true);
}
