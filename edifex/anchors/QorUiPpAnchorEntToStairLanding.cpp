// QorUiPpAnchorEntToStairLanding.cpp - the stair-landing anchor page and worksheet.
#include "QorUiPpAnchorEntToStairLanding.h"

#include "EdifexApp.h"
#include "QorDlgItems.h"
#include "QorStairLandingAnchor.h"
#include "QorUiPpAnchorShared.h"

namespace {

// Edits stair-landing anchors through one set of fields that a property page and a worksheet each
// hold. load folds object after object into the fields, fillCombos shows the four choices,
// comboChanged takes the user's picks, and apply writes what isn't mixed to each object. The order
// X reference, X justification, Y reference, Y justification is shared by the combo ids, the item
// table and the choices, so one index serves them all. The data exchange must attach the combos
// before they are filled.
enum AnchorLandingText : unsigned {
  kXOffsetLabel = 3563,
  kYOffsetLabel = 3564,
};

/// Per combo: the anchor codes of its items, their texts, and how many.
struct LandingComboItems {
  int codes[3];
  unsigned texts[3];
  int count;
};
// codes[i] and texts[i] describe the same item, and i is its row in the combo: in the first entry,
// row 1 stands for code 2.
constexpr LandingComboItems kLandingComboItems[] = {
    {{0, 2, 1}, {6478, 6477, 6476}, 3}, // X reference
    {{1, 0, 2}, {6483, 6481, 6482}, 3}, // X justification
    {{1, 2, 0}, {6479, 6480, 0}, 2},    // Y reference
    {{1, 0, 2}, {6485, 6484, 6486}, 3}, // Y justification
};

/// The item of a code; 0 for a code the combo has no item for.
int landingItemOf(std::size_t combo, int code)
{
  const LandingComboItems& items = kLandingComboItems[combo];
  // Stopping at count matters for the Y reference: its unused third slot holds code 0, which would
  // otherwise give item 2, a row that fillCombos uses for the varies text.
  for (int i = 0; i < items.count; ++i)
    if (items.codes[i] == code)
      return i;
  return 0;
}

/// The object's stair-landing anchor, through its drawing's transaction.
QorDbAnchorEntToStairLanding* landingAnchor(KyDbObject* object, KyDbOpenMode mode)
{
  return qorOpenPageAnchor<QorDbAnchorEntToStairLanding>(object, mode);
}

} // namespace

QorAnchorLandingFields::QorAnchorLandingFields()
    : xOffsetBox(qorEdifexText(kXOffsetLabel).c_str(), QorEditBoxDist::kAny),
      yOffsetBox(qorEdifexText(kYOffsetLabel).c_str(), QorEditBoxDist::kAny),
      choices{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}, {0, 0, 1}}}
{
}

void QorAnchorLandingFields::allowVaries()
{
  xOffsetBox.allowVaries = yOffsetBox.allowVaries = true;
}

void QorAnchorLandingFields::load(KyDbObject* object, bool first, CWnd* worksheet)
{
  QorDbAnchorEntToStairLanding* opened = landingAnchor(object, KyDbOpenMode::eForRead);
  if (!opened)
    return;
  QorDbAnchorEntToStairLanding& anchor = *opened;
  const bool on = anchor.landingFlag();
  // Once mixed, the switch stays mixed: objects with on, off, on take landing through 1, 2, 2.
  if (first) {
    landing = on ? 1 : 0;
  } else if (landing != 2 && (landing == 1) != on) {
    landing = 2;
    if (worksheet)
      qorSetThreeState(worksheet, kLanding, true);
  }
  const auto part = [&](auto& axis, std::size_t reference, QorEditBoxDist& box) {
    const int codes[] = {int(axis.baseReference()), int(axis.objectJustification())};
    for (std::size_t i = 0; i < 2; ++i) {
      // An axis fills two neighbouring choices: X starts at 0 and takes 0 and 1, Y starts at 2 and
      // takes 2 and 3.
      Choice& choice = choices[reference + i];
      if (first)
        choice.code = codes[i];
      else if (choice.code != codes[i])
        choice.varies = 1;
    }
    // Remembers the state before the comparison, so allowVaries is set only by the object that
    // first makes the box mixed.
    const bool wasVaries = box.varies;
    qorNoteLength(box, axis.offset(), first);
    if (worksheet && box.varies && !wasVaries)
      box.allowVaries = true;
  };
  part(anchor.xAnchor(), 0, xOffsetBox);
  part(anchor.yAnchor(), 2, yOffsetBox);
}

void QorAnchorLandingFields::apply(KyDbObject* object) const
{
  QorDbAnchorEntToStairLanding* opened = landingAnchor(object, KyDbOpenMode::eForWrite);
  if (!opened)
    return;
  QorDbAnchorEntToStairLanding& anchor = *opened;
  const auto part = [&](auto& axis, std::size_t reference, const QorEditBoxDist& box) {
    // An offset is written only after a change in its box, whereas the choices and the switch are
    // written whenever they aren't mixed, even if untouched.
    if (box.isValueChanged())
      axis.setOffset(box.value());
    if (!choices[reference].varies)
      axis.setBaseReference(choices[reference].code);
    if (!choices[reference + 1].varies)
      axis.setObjectJustification(choices[reference + 1].code);
  };
  part(anchor.xAnchor(), 0, xOffsetBox);
  part(anchor.yAnchor(), 2, yOffsetBox);
  if (landing != 2)
    anchor.setLandingFlag(landing == 1);
  QorDbGeo::cast(object)->updateEcs(true);
}

void QorAnchorLandingFields::exchange(CDataExchange* dx)
{
  DDX_Check(dx, kLanding, landing);
  qorDdxEditBox(dx, kXOffset, xOffsetBox);
  qorDdxEditBox(dx, kYOffset, yOffsetBox);
  // Attaches the combo objects to their windows but carries no selection; that goes through
  // fillCombos and comboChanged.
  for (std::size_t i = 0; i < combos.size(); ++i)
    DDX_Control(dx, kCombos[i], combos[i]);
}

void QorAnchorLandingFields::fillCombos()
{
  for (std::size_t i = 0; i < combos.size(); ++i) {
    const LandingComboItems& items = kLandingComboItems[i];
    CComboBox& box = combos[i];
    Choice& choice = choices[i];
    box.ResetContent();
    for (int item = 0; item < items.count; ++item)
      box.AddString(qorEdifexText(items.texts[item]).c_str());
    if (choice.varies) {
      // The varies text goes behind the real items, so its row equals count: 2 for the Y
      // reference, 3 for the others. comboChanged recognises it by that.
      box.AddString(qorVariesText);
      choice.selection = items.count;
    } else {
      // Only the row shown falls back to item 0; the code stays as loaded. A Y reference of 0
      // shows the item of code 1, yet apply writes 0 back until the user picks an item.
      choice.selection = landingItemOf(i, choice.code);
    }
    box.SetCurSel(choice.selection);
  }
}

bool QorAnchorLandingFields::comboChanged(int id)
{
  for (std::size_t i = 0; i < combos.size(); ++i) {
    if (kCombos[i] != id)
      continue;
    const int index = combos[i].GetCurSel();
    // With no row selected the message still belongs to this combo, so it counts as handled and
    // the choice stays as it was.
    if (index < 0)
      return true;
    Choice& choice = choices[i];
    if (index >= kLandingComboItems[i].count) {
      choice.varies = 1;
    } else {
      choice.code = kLandingComboItems[i].codes[index];
      choice.varies = 0;
    }
    choice.selection = index;
    return true;
  }
  return false;
}

namespace {

/// Routes the combos' selection changes to the fields.
bool landingCommand(QorAnchorLandingFields& fields, UINT message, WPARAM wParam)
{
  // The item picked counts even when it was shown already: a code the
  // combo has no item for shows the first one.
  return message == WM_COMMAND &&
         (HIWORD(wParam) == CBN_SELCHANGE || HIWORD(wParam) == CBN_SELENDOK) &&
         fields.comboChanged(LOWORD(wParam));
}

} // namespace

IMPLEMENT_DYNAMIC(QorUiPpAnchorEntToStairLanding, QorUiPpObject)

QorUiPpAnchorEntToStairLanding::QorUiPpAnchorEntToStairLanding()
    : QorUiPpObject(qorEdifexApp(), kTemplate, 0)
{
}

void QorUiPpAnchorEntToStairLanding::loadFromObject(KyDbObject* object)
{
  fields.load(object, isFirstObjectLoad(), nullptr);
}

void QorUiPpAnchorEntToStairLanding::applyToObject(KyDbObject* object)
{
  fields.apply(object);
}

void QorUiPpAnchorEntToStairLanding::onAddedToSheet()
{
  if (isMultipleObjectEdit())
    fields.allowVaries();
}

void QorUiPpAnchorEntToStairLanding::DoDataExchange(CDataExchange* dx)
{
  QorUiPpObject::DoDataExchange(dx);
  fields.exchange(dx);
}

BOOL QorUiPpAnchorEntToStairLanding::OnInitDialog()
{
  // The page passes load no window, so the style is set here, before the switch is shown, because
  // a two-state box can't hold 2.
  if (fields.landing == 2)
    qorSetThreeState(this, QorAnchorLandingFields::kLanding, true);
  QorUiPpObject::OnInitDialog();
  fields.fillCombos();
  return TRUE;
}

LRESULT QorUiPpAnchorEntToStairLanding::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (landingCommand(fields, message, wParam))
    return 0;
  return QorUiPpObject::WindowProc(message, wParam, lParam);
}

QorUiWshtAnchorEntToStairLanding::QorUiWshtAnchorEntToStairLanding(
    CWnd* parent, const std::vector<KyDbObjectId>& ids)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, ids)
{
}

QorUiWshtAnchorEntToStairLanding::QorUiWshtAnchorEntToStairLanding(CWnd* parent, KyDbObject* object)
    : QorUiDlgWorksheetObject(qorEdifexApp(), kTemplate, parent, object)
{
}

void QorUiWshtAnchorEntToStairLanding::loadFromObject(KyDbObject* object)
{
  fields.load(object, isFirstObjectLoad(), this);
}

void QorUiWshtAnchorEntToStairLanding::applyToObject(KyDbObject* object)
{
  fields.apply(object);
}

void QorUiWshtAnchorEntToStairLanding::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheetObject::DoDataExchange(dx);
  fields.exchange(dx);
}

BOOL QorUiWshtAnchorEntToStairLanding::OnInitDialog()
{
  // The base call comes first so that the combos are attached when fillCombos adds their items.
  // The three-state style needs no step here, since load was given the worksheet and has set it.
  QorUiDlgWorksheetObject::OnInitDialog();
  fields.fillCombos();
  return TRUE;
}

LRESULT QorUiWshtAnchorEntToStairLanding::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  if (landingCommand(fields, message, wParam))
    return 0;
  return QorUiDlgWorksheetObject::WindowProc(message, wParam, lParam);
}
