// QorUiScrWallStyleComponent.cpp - one component of the command-line wall
// style editor: name, priority, edge offset and width (a length or the base
// width combined with an operand), bottom and top.
#include <string>

#include "EdifexApp.h"
#include "KyEdUi.h"
#include "QorDbWallStyle.h"
#include "QorInstanceBasedValueText.h"
#include "QorUiPrBase.h"
#include "QorUiScrWallStyle.h"
#include "QorWallPicks.h"
#include "QorWallStyleMenus.h"

namespace {

// Edits one component of the style held in mStyle, asking for its number first and then looping
// over a menu of its properties. mComponent is the component being edited, and the methods below
// write accepted answers straight into it, so a cancel stops further questions without undoing
// earlier answers. Edge offset and width pass through editInstanceBasedValue, bottom and top
// through editComponentElevation; both take a reference into the component.
constexpr unsigned kScrCompChoosePrompt = 6045, kScrCompMenuText = 6099;
constexpr unsigned kScrCompNamePrompt = 3747, kScrCompPriorityPrompt = 3748;
constexpr unsigned kScrCompEdgePrompt = 3741, kScrCompEdgeBasePrompt = 3740;
constexpr unsigned kScrCompWidthPrompt = 3750, kScrCompWidthBasePrompt = 3749;
constexpr unsigned kScrCompBaseWidthKeywords = 4545, kScrCompBaseWidthKeyword = 4546;
constexpr unsigned kScrCompOperandPrompt = 4547, kScrCompNoDivisionByZero = 6997;
constexpr unsigned kScrCompOperationMenuText = 6101, kScrCompReferenceMenuText = 6100;
constexpr unsigned kScrCompElevationPrompt = 3745;

// In the order of kScrCompRows, since the menu answers with a row number: Width is row 3.
enum ScrCompRow : int {
  kScrCompName,
  kScrCompPriority,
  kScrCompEdge,
  kScrCompWidth,
  kScrCompBottom,
  kScrCompTop
};
constexpr QorWallStyleMenuRow kScrCompRows[] = {
    {5582, "Name", 4989},  {5584, "Priority", 4991}, {5569, "Edge", 4976},
    {5589, "Width", 4996}, {5563, "Bottom", 4970},   {5587, "Top", 4994},
};

// In the order of the operation codes.
constexpr QorWallStyleMenuRow kScrOperationRows[] = {
    {5583, "Plus", 4990}, {5580, "Minus", 4987}, {5568, "Divide", 4975}, {5586, "Times", 4993}};

/// The references in menu order, with their codes.
constexpr QorWallStyleMenuRow kScrReferenceRows[] = {
    {5588, "Top", 4995}, {5577, "Height", 4984}, {5578, "Line", 4985}, {5564, "Bottom", 4971}};
// Runs parallel to kScrReferenceRows: row 1, Height, stands for kBaseHeight. A change of order in
// one needs the same in the other, and a look at scrReferenceRow's fallback of 3.
constexpr int kScrReferenceCodes[] = {
    QorWallModifierElevation::kWallTop, QorWallModifierElevation::kBaseHeight,
    QorWallModifierElevation::kBaseline, QorWallModifierElevation::kWallBottom};

/// The menu row of a reference code; any other code is the bottom's.
int scrReferenceRow(int code)
{
  for (int row = 0; row < int(std::size(kScrReferenceCodes)); ++row)
    if (kScrReferenceCodes[row] == code)
      return row;
  return 3;
}

} // namespace

void QorUiScrWallStyle::editComponent()
{
  const int count = mStyle->componentCount();
  QorUiPrInt choose(qorWallStyleText(kScrCompChoosePrompt, count).c_str(), nullptr, kQorInRange);
  choose.setRange(1, count);
  if (choose.acquire() != kQorPromptValue || !mStyle->componentAt(choose.value() - 1))
    return;
  // Stays set after the menu is left; removeComponent clears it if this component is removed,
  // editStyle when the style is closed.
  mComponent = mStyle->componentAt(choose.value() - 1);
  const QorKeywordArray menu = qorWallStyleMenu(kScrCompRows);
  while (const std::optional<int> row = qorAskWallStyleMenu(kScrCompMenuText, menu)) {
    switch (*row) {
    case kScrCompName:
      editComponentName();
      break;
    case kScrCompPriority:
      editComponentPriority();
      break;
    case kScrCompEdge:
      editInstanceBasedValue(mComponent->edgeOffset(), kScrCompEdgePrompt, kScrCompEdgeBasePrompt);
      break;
    case kScrCompWidth:
      editInstanceBasedValue(mComponent->width(), kScrCompWidthPrompt, kScrCompWidthBasePrompt);
      break;
    case kScrCompBottom:
      editComponentElevation(mComponent->bottomElevation());
      break;
    case kScrCompTop:
      editComponentElevation(mComponent->topElevation());
      break;
    default:
      return;
    }
  }
}

void QorUiScrWallStyle::editComponentName()
{
  QorUiPrStringDef ask(qorEdifexText(kScrCompNamePrompt).c_str(), mComponent->name().c_str(), 0);
  if (ask.acquire() == kQorPromptValue)
    mComponent->setName(ask.value());
}

void QorUiScrWallStyle::editComponentPriority()
{
  QorUiPrIntDef ask(qorEdifexText(kScrCompPriorityPrompt).c_str(), nullptr, kQorPositive,
                    mComponent->priority());
  if (ask.acquire() == kQorPromptValue)
    mComponent->setPriority(ask.value());
}

// Takes either a plain length or the keyword for the base width; with the keyword it goes on to a
// fixed part, an operation and an operand. Any other answer to the first prompt leaves the value
// untouched.
void QorUiScrWallStyle::editInstanceBasedValue(QorInstanceBasedValue& value, unsigned firstPrompt,
                                               unsigned secondPrompt)
{
  // Read before anything is written, as it is the default of both the first prompt and the fixed
  // part.
  const double base = value.baseValue();
  QorUiPrDistDef first(qorEdifexText(firstPrompt).c_str(),
                       qorEdifexText(kScrCompBaseWidthKeywords).c_str(), kQorAnyValue, base);
  const int result = first.acquire();
  if (result == kQorPromptValue) {
    // Enter, too, leaves the base width out: the value becomes the plain length.
    value.setUsesBaseWidth(0);
    value.setBaseValue(first.value());
    return;
  }
  // The keyword is tested for null before it is compared.
  if (result != kQorPromptKeyword || !first.keyword() ||
      first.keyword() != qorEdifexText(kScrCompBaseWidthKeyword))
    return;
  QorUiPrDistDef fixedPart(qorEdifexText(secondPrompt).c_str(), nullptr, kQorAnyValue, base);
  if (fixedPart.acquire() != kQorPromptValue)
    return;
  // Written once the fixed part is known, so a cancel before this point leaves the value whole. A
  // cancel after it keeps the base-width flag and the new fixed part.
  value.setUsesBaseWidth(1);
  value.setBaseValue(fixedPart.value());
  QorKeywordArray operations = qorWallStyleMenu(kScrOperationRows);
  // The default row is the value's present operation; a code outside 0 to 2 falls to row 3, Times,
  // so a code of 7 also shows Times.
  const int current = value.operation() >= 0 && value.operation() < 3 ? value.operation() : 3;
  const std::optional<int> operation =
      qorAskWallStyleMenu(kScrCompOperationMenuText, operations, current);
  if (!operation)
    return;
  // A division waits for its operand when the value's operand is 0.
  value.setOperation(*operation);
  // Only a divisor is barred from being 0 at the prompt; the other operations take any value.
  const int kind = *operation == QorInstanceBasedValue::kDivide ? kQorNotZero : kQorAnyValue;
  while (true) {
    QorUiPrDistDef operand(qorEdifexText(kScrCompOperandPrompt).c_str(), nullptr, kind,
                           value.operand());
    if (operand.acquire() != kQorPromptValue)
      return;
    // A term that is refused brings the message and the same question again; success or a cancel
    // ends the loop.
    if (qorSetInstanceBasedTerm(value, *operation, operand.value()))
      return;
    qorEdifexPrint(kScrCompNoDivisionByZero);
  }
}

void QorUiScrWallStyle::editComponentElevation(QorWallModifierElevation& elevation)
{
  QorUiPrDistDef offset(qorEdifexText(kScrCompElevationPrompt).c_str(), nullptr, kQorAnyValue,
                        elevation.offset());
  if (offset.acquire() != kQorPromptValue)
    return;
  // The offset is stored before the reference is asked for, so a cancel of the second question
  // keeps the new offset with the old reference.
  elevation.setOffset(offset.value());
  QorKeywordArray references = qorWallStyleMenu(kScrReferenceRows);
  if (const std::optional<int> row = qorAskWallStyleMenu(kScrCompReferenceMenuText, references,
                                                         scrReferenceRow(elevation.reference())))
    elevation.setReference(kScrReferenceCodes[*row]);
}
