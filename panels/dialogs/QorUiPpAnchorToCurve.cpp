// QorUiPpAnchorToCurve.cpp - the curve-anchor page.
#include "QorUiPpAnchorToCurve.h"

#include "QorDbAnchorEntToCurve.h"
#include "QorDlgItems.h"
#include "QorPanelsApp.h"
#include "QorUiPpAnchorShared.h"

// Gathers the curve anchors of one or more objects into one set of page values, shows them and
// writes the edited ones back to each object. Loading has to come before the dialog opens, because
// OnInitDialog builds the combos and the third-state checks from what loading noted. Edit boxes
// and flips travel through DoDataExchange, while a combo pick goes through WindowProc straight
// into choices. Applying skips what still varies, so each anchor keeps its own value there.
IMPLEMENT_DYNAMIC(QorUiPpAnchorToCurve, QorUiPpObject)

namespace {

enum AnchorToCurveText : unsigned {
  kXOffsetLabel = 23428,
  kYOffsetLabel = 23429,
  kZOffsetLabel = 23430,
  kRotationLabel = 23431,
};

/// Per combo, in combo order: the anchor value of items 0 to 2 and their texts.
struct ComboItems {
  int values[3];
  unsigned texts[3];
};
// Combos pair up per axis: 2 * axis is the reference and 2 * axis + 1 the justification, so Y uses
// 2 and 3. A value's place in the row is its item index: an X reference of 2 is item 1, the
// middle. Values and texts must keep the same order.
constexpr ComboItems kComboItems[QorUiPpAnchorToCurve::kComboCount] = {
    {{0, 2, 1}, {23278, 23277, 23276}}, // X reference: start, middle, end
    {{1, 0, 2}, {23287, 23285, 23286}}, // X justification
    {{1, 0, 2}, {23280, 23279, 23281}}, // Y reference
    {{1, 0, 2}, {23290, 23289, 23288}}, // Y justification
    {{0, 2, 1}, {23282, 23283, 23284}}, // Z reference
    {{2, 1, 0}, {23291, 23292, 23293}}, // Z justification
};

/// The combo index of an anchor value; -1 for a value the combo has no item for.
int comboIndex(int combo, int value)
{
  for (int index = 0; index < 3; ++index)
    if (kComboItems[combo].values[index] == value)
      return index;
  // SetCurSel takes -1 as no selection, so such a value shows an empty combo while choice.value
  // still holds it.
  return -1;
}

} // namespace

QorUiPpAnchorToCurve::QorUiPpAnchorToCurve()
    : QorUiPpObject(qorPanelsApp(), kTemplate, 0),
      xOffsetBox(qorPanelsText(kXOffsetLabel).c_str(), QorEditBoxDist::kAny),
      yOffsetBox(qorPanelsText(kYOffsetLabel).c_str(), QorEditBoxDist::kAny),
      zOffsetBox(qorPanelsText(kZOffsetLabel).c_str(), QorEditBoxDist::kAny),
      rotationBox(qorPanelsText(kRotationLabel).c_str(), QorEditBoxAngle::kAnyAngle),
      rotation2Box(qorPanelsText(kRotationLabel).c_str(), QorEditBoxAngle::kAnyAngle)
{
}

void QorUiPpAnchorToCurve::onAddedToSheet()
{
  if (!isMultipleObjectEdit())
    return;
  // The casts give the braced list one element type; without them the mix of pointer types would
  // not compile.
  for (QorEditBoxDist* box :
       {&xOffsetBox, &yOffsetBox, &zOffsetBox, static_cast<QorEditBoxDist*>(&rotationBox),
        static_cast<QorEditBoxDist*>(&rotation2Box)})
    box->allowVaries = true;
}

// A varying choice keeps the first anchor's value beside its mark, unlike a flip, whose value
// itself becomes 2.
void QorUiPpAnchorToCurve::noteChoice(int combo, int value, bool first)
{
  Choice& choice = choices[static_cast<std::size_t>(combo)];
  if (first)
    choice.value = value;
  else if (choice.value != value)
    choice.varies = 1;
}

void QorUiPpAnchorToCurve::loadFromObject(KyDbObject* object)
{
  auto* anchor = qorOpenPageAnchor<QorDbAnchorEntToCurve>(object, KyDbOpenMode::eForRead);
  if (!anchor)
    return;
  // The first anchor loaded, not the first object: an object left out sets nothing.
  const bool first = mAnchorsLoaded++ == 0;
  qorNoteAnchorClass(anchor->isA(), first, anchorClass, anchorClassVaries);
  qorNoteSwitch(anchor->flipX(), first, flipX);
  qorNoteSwitch(anchor->flipY(), first, flipY);
  qorNoteSwitch(anchor->flipZ(), first, flipZ);
  qorNoteAngle(rotationBox, anchor->rotationAngle(), first);
  qorNoteAngle(rotation2Box, anchor->tiltAngle(), first);
  // One generic step serves the three axes, whose types may differ; index picks both the offset
  // box and the pair of combos.
  const auto part = [&](const auto& axis, int index) {
    noteChoice(2 * index, axis.baseReference(), first);
    noteChoice(2 * index + 1, axis.objectJustification(), first);
    qorNoteLength(*offsetBoxes()[static_cast<std::size_t>(index)], axis.offset(), first);
  };
  part(anchor->xAnchor(), 0);
  part(anchor->yAnchor(), 1);
  part(anchor->zAnchor(), 2);
}

void QorUiPpAnchorToCurve::applyToObject(KyDbObject* object)
{
  auto* anchor = qorOpenPageAnchor<QorDbAnchorEntToCurve>(object, KyDbOpenMode::eForWrite);
  if (!anchor)
    return;
  // The axis comes by non-const reference, so the setters reach the anchor's own part and not a
  // copy.
  const auto part = [&](auto& axis, int index) {
    if (QorEditBoxDist& box = *offsetBoxes()[static_cast<std::size_t>(index)]; box.isValueChanged())
      axis.setOffset(box.value());
    // Choices carry no changed mark: a value the anchors share is written back even when
    // untouched, which leaves it as it was.
    if (const Choice& reference = choices[static_cast<std::size_t>(2 * index)]; !reference.varies)
      axis.setBaseReference(reference.value);
    if (const Choice& side = choices[static_cast<std::size_t>(2 * index + 1)]; !side.varies)
      axis.setObjectJustification(side.value);
  };
  part(anchor->xAnchor(), 0);
  part(anchor->yAnchor(), 1);
  part(anchor->zAnchor(), 2);
  // A flip still at 2 is skipped, so anchors that differ stay different.
  if (flipX != 2)
    anchor->setFlipX(flipX == 1);
  if (flipY != 2)
    anchor->setFlipY(flipY == 1);
  if (flipZ != 2)
    anchor->setFlipZ(flipZ == 1);
  if (rotationBox.isValueChanged())
    anchor->setRotationAngle(rotationBox.value());
  if (rotation2Box.isValueChanged())
    anchor->setTiltAngle(rotation2Box.value());
  // Comes after all the setters, so the update sees the finished anchor. The cast can't give null
  // here, since opening the anchor already needed the same cast to succeed.
  QorDbGeo::cast(object)->updateEcs(true);
}

void QorUiPpAnchorToCurve::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  DDX_Check(dx, kFlipX, flipX);
  DDX_Check(dx, kFlipY, flipY);
  DDX_Check(dx, kFlipZ, flipZ);
  qorDdxEditBox(dx, kXOffset, xOffsetBox);
  qorDdxEditBox(dx, kYOffset, yOffsetBox);
  qorDdxEditBox(dx, kZOffset, zOffsetBox);
  qorDdxEditBox(dx, kRotation, rotationBox);
  qorDdxEditBox(dx, kRotation2, rotation2Box);
  // This only attaches the combo objects to their controls; selections are not exchanged here but
  // kept by fillCombo and comboChanged.
  for (int combo = 0; combo < kComboCount; ++combo)
    DDX_Control(dx, kFirstCombo + combo, combos[static_cast<std::size_t>(combo)]);
}

void QorUiPpAnchorToCurve::fillCombo(int combo)
{
  CComboBox& box = combos[static_cast<std::size_t>(combo)];
  Choice& choice = choices[static_cast<std::size_t>(combo)];
  box.ResetContent();
  for (unsigned text : kComboItems[combo].texts)
    box.AddString(qorPanelsText(text).c_str());
  // The extra item lands at index 3, behind the three fixed ones, which is what kVariesIndex
  // relies on.
  if (choice.varies) {
    box.AddString(qorVariesText);
    choice.selection = kVariesIndex;
  } else {
    choice.selection = comboIndex(combo, choice.value);
  }
  box.SetCurSel(choice.selection);
}

BOOL QorUiPpAnchorToCurve::OnInitDialog()
{
  // Before the base's data exchange, which would show a varying flip as set.
  const int flips[] = {flipX, flipY, flipZ};
  for (int i = 0; i < 3; ++i)
    if (flips[i] == 2)
      qorSetThreeState(this, kFlipX + i, true);
  QorUiPpObject::OnInitDialog();
  // The combos can be filled only now, after the base's data exchange has attached them to their
  // controls.
  for (int combo = 0; combo < kComboCount; ++combo)
    fillCombo(combo);
  SetDlgItemText(kAnchorKind, qorAnchorKindText(anchorClass, anchorClassVaries).c_str());
  return TRUE;
}

void QorUiPpAnchorToCurve::comboChanged(int combo)
{
  const int index = combos[static_cast<std::size_t>(combo)].GetCurSel();
  // With nothing selected the index is -1, which must not reach the values table; the choice stays
  // as it was.
  if (index < 0)
    return;
  Choice& choice = choices[static_cast<std::size_t>(combo)];
  // Going back to the varying item leaves choice.value alone and only sets the mark, so applying
  // skips this part again.
  if (index == kVariesIndex) {
    choice.varies = 1;
  } else {
    choice.value = kComboItems[combo].values[index];
    choice.varies = 0;
  }
  choice.selection = index;
}

LRESULT QorUiPpAnchorToCurve::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  // The combo ids run without gaps from kFirstCombo, so subtracting it gives the combo index.
  // Filling a combo doesn't come through here, because SetCurSel sends no CBN_SELCHANGE.
  if (message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE && id >= kFirstCombo &&
      id < kFirstCombo + kComboCount) {
    comboChanged(id - kFirstCombo);
    return 0;
  }
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}
