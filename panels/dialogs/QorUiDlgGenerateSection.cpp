// QorUiDlgGenerateSection.cpp - the choices for generating a section or
// elevation, their picks in the drawing and their memory in the registry.
#include "QorUiDlgGenerateSection.h"

#include <algorithm>
#include <cstdio>

#include "KyRxHost.h"
#include "QorCoordSystems.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDbAccessUtils.h"
#include "QorDbClipVolRes.h"
#include "QorDispRepDicts.h"
#include "QorPanelsApp.h"
#include "QorRegDefs.h"
#include "QorStrList.h"
#include "QorUiPrBase.h"
#include "QorUiPrEntity.h"
#include "QorWinHelpers.h"

namespace {

// Gathers the input for generating a section or elevation and keeps it in public members that the
// caller reads after OK. The constructor lists the drawing's styles and display sets, OnInitDialog
// restores remembered choices and fills the controls, and OnCommand routes clicks and selections
// to handlers that update the members at once. Picks in the drawing go through whileHidden, which
// brings the worksheet back and refreshes it. OnOK reads the insertion boxes and stores the
// choices by name, since ids belong to one drawing.
enum QorUiDlgGenerateSectionText : unsigned {
  kAddedFormat = 23248,
  kSelectPrompt = 23249,
  kObjectsCountFormat = 23259,
  kNoExistingPicked = 23260,
  kExistingPicked = 23261,
  kPointPrompt = 23262,
  kObjectsChosen = 23263,
  kNoObjectsChosen = 23264,
  kInsertXLabel = 23265,
  kInsertYLabel = 23266,
  kInsertZLabel = 23267,
  kPickSectionPrompt = 23633,
  kPickResultPrompt = 23634,
};

constexpr const char* kSettings = "GenerateSection";
constexpr int kPickIcon = 5;
constexpr int kSelectIcon = 4;
/// The kind of the drawing's standard set for sections and elevations.
constexpr int kSectionSetKind = 4;

bool contains(const std::vector<KyDbObjectId>& ids, KyDbObjectId id)
{
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

/// The names of the list, in its order, for the shared fill helpers.
QorStrListUnsorted namesOf(const QorStrObjIdList& list)
{
  // Positions must stay those of the source list: OnCommand passes a control's selected position
  // straight to idAt, so a reordered copy would yield another entry's id.
  QorStrListUnsorted names;
  for (int i = 0; i < list.count(); ++i) {
    QorRmCString name;
    KyDbObjectId id;
    list.getAt(i, name, id);
    names.add(name);
  }
  return names;
}

} // namespace

QorUiDlgGenerateSection::QorUiDlgGenerateSection(CWnd* parent)
    : QorUiDlgWorksheet(qorPanelsApp(), kTemplate, parent),
      mInsertX(qorPanelsText(kInsertXLabel).c_str(), QorEditBoxDist::kAny),
      mInsertY(qorPanelsText(kInsertYLabel).c_str(), QorEditBoxDist::kAny),
      mInsertZ(qorPanelsText(kInsertZLabel).c_str(), QorEditBoxDist::kAny)
{
  KyDbDatabase* database = getDatabase();
  // Without a database both lists stay empty.
  if (!database)
    return;
  // Only dictionaries the drawing has: the worksheet makes none.
  if (QorDict2dSectionStyle styles(database); styles.isValid(true))
    styles.getNameIdList(mStyles);
  if (QorDictDispRepSet sets(database); sets.isValid(true))
    sets.getNameIdList(mDisplaySets);
}

void QorUiDlgGenerateSection::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  qorDdxEditBox(dx, kInsertX, mInsertX);
  qorDdxEditBox(dx, kInsertY, mInsertY);
  qorDdxEditBox(dx, kInsertZ, mInsertZ);
  DDX_Control(dx, kStyle, mStyleCombo);
  DDX_Control(dx, kCopyStyle, mCopyStyleCombo);
  DDX_Control(dx, kDisplaySets, mDisplaySetList);
  DDX_Control(dx, kPickPoint, mPickPointButton);
  DDX_Control(dx, kSelect, mSelectButton);
  DDX_Control(dx, kAdd, mAddButton);
  DDX_Control(dx, kPickExisting, mPickExistingButton);
  // DDX_Radio stores the zero-based position of the checked button in its group, so kNewResult
  // gives 0 and kReplaceResult gives 1, the values replaceMode is compared with.
  DDX_Radio(dx, kNewResult, replaceMode);
  // The first button is the 3D result (0), the second the 2D one (1).
  DDX_Radio(dx, kThreeD, resultKind);
}

KyDbObjectId QorUiDlgGenerateSection::idAt(const QorStrObjIdList& list, int index)
{
  QorRmCString name;
  KyDbObjectId id;
  return list.getAt(index, name, id) ? id : KyDbObjectId();
}

int QorUiDlgGenerateSection::indexOf(const QorStrObjIdList& list, KyDbObjectId id)
{
  int index = -1;
  // The -1 for a null or unlisted id doubles as the "nothing selected" position of combo and list
  // boxes.
  return !id.isNull() && list.findId(id, index) ? index : -1;
}

void QorUiDlgGenerateSection::restoreChoices()
{
  const QorRegDefsUi settings(getDatabase(), getApp(), kSettings);
  // For a new result the remembered point replaces the one already in insertPoint; when replacing,
  // the caller's point stays.
  if (replaceMode == 0)
    insertPoint = KyGePoint3d(settings.getUnitDouble("InsertPointX", 0.0),
                              settings.getUnitDouble("InsertPointY", 0.0),
                              settings.getUnitDouble("InsertPointZ", 0.0));
  // A name the drawing no longer has leaves the choice unset.
  const auto byName = [&](const QorStrObjIdList& list, const char* value, const char* fallback,
                          KyDbObjectId& id) {
    // An id set by the caller before DoModal wins over the remembered name.
    if (!id.isNull())
      return;
    list.getIdByName(settings.getString(value, fallback).c_str(), id);
  };
  byName(mStyles, "StyleName", "", styleId);
  byName(mStyles, "CopyStyleName", "", copyStyleId);
  const char* sectionSet = qorStandardDispRepSetEnglishName(kSectionSetKind);
  byName(mDisplaySets, "DisplaySet", sectionSet, displaySetId);
  // The drawing names its standard sets in its own words: until a set is
  // remembered, the one meant is the set that shows sections.
  if (displaySetId.isNull() && settings.getString("DisplaySet", sectionSet) == sectionSet) {
    // With nothing remembered, getString returns the English name passed as fallback. If no set in
    // the drawing bears that name, the id is still null here and the set is looked up by its usage
    // instead.
    const KyDbObjectId shown =
        qorGetDispRepSetIdByUsage(getDatabase(), qorUsageForKind(kSectionSetKind));
    // The set found by usage is taken only if it is in the list, so that it has a row to select.
    if (int index = 0; mDisplaySets.findId(shown, index))
      displaySetId = shown;
  }
}

BOOL QorUiDlgGenerateSection::OnInitDialog()
{
  // Runs before the base call, while the members still hold what the caller set. The icons, lists
  // and labels come after it, because the base initialization runs the data exchange that attaches
  // the control members to their windows.
  restoreChoices();
  const BOOL result = QorUiDlgWorksheet::OnInitDialog();
  mPickPointButton.setCommonIcon(kPickIcon);
  for (QorUiTrackButton* button : {&mSelectButton, &mAddButton, &mPickExistingButton})
    button->setCommonIcon(kSelectIcon);
  showInsertPoint();
  // The positions depend on the ids just restored, and fillLists depends on the positions, so this
  // order matters.
  mStyleIndex = indexOf(mStyles, styleId);
  mCopyStyleIndex = indexOf(mStyles, copyStyleId);
  mDisplaySetIndex = indexOf(mDisplaySets, displaySetId);
  fillLists();
  updateEnabling();
  updateLabels();
  return result;
}

void QorUiDlgGenerateSection::fillLists()
{
  qorFillComboBox(namesOf(mStyles), mStyleCombo, mStyleIndex);
  qorFillComboBox(namesOf(mStyles), mCopyStyleCombo, mCopyStyleIndex);
  qorFillListBox(namesOf(mDisplaySets), mDisplaySetList, mDisplaySetIndex);
}

// Copies insertPoint into the three edit boxes. Code that changes the point must call this,
// because OnOK takes the point back from the boxes and would otherwise overwrite a picked point
// with the old values.
void QorUiDlgGenerateSection::showInsertPoint()
{
  const struct {
    QorEditBoxDist& box;
    int id;
    double value;
  } boxes[] = {{mInsertX, kInsertX, insertPoint.x},
               {mInsertY, kInsertY, insertPoint.y},
               {mInsertZ, kInsertZ, insertPoint.z}};
  for (const auto& each : boxes) {
    each.box.setValue(each.value, false);
    if (CWnd* control = GetDlgItem(each.id))
      each.box.showValue(control);
  }
}

void QorUiDlgGenerateSection::OnOK()
{
  // If the exchange fails, the worksheet stays open and nothing is stored.
  if (!UpdateData(TRUE))
    return;
  QorUiDlgWorksheet::OnOK();
  const QorRegDefsUi settings(getDatabase(), getApp(), kSettings);
  // When replacing, the stored point is left alone, so the one remembered from the last new result
  // survives.
  if (replaceMode == 0) {
    insertPoint = KyGePoint3d(mInsertX.value(), mInsertY.value(), mInsertZ.value());
    settings.setUnitDouble("InsertPointX", insertPoint.x);
    settings.setUnitDouble("InsertPointY", insertPoint.y);
    settings.setUnitDouble("InsertPointZ", insertPoint.z);
  }
  const auto remember = [&](const QorStrObjIdList& list, const char* value, KyDbObjectId id) {
    QorRmCString name;
    // A null id stores an empty name, which overwrites the earlier choice instead of leaving it to
    // return next time.
    if (!id.isNull())
      list.getNameById(id, name);
    settings.setString(value, name.c_str());
  };
  remember(mStyles, "StyleName", styleId);
  remember(mStyles, "CopyStyleName", copyStyleId);
  remember(mDisplaySets, "DisplaySet", displaySetId);
}

// Derives the enabled state from the members alone, so it can be called after any change to them.
// Radio values must be read into replaceMode and resultKind first.
void QorUiDlgGenerateSection::updateEnabling()
{
  const bool any = !objects.empty();
  const bool replacing = replaceMode == 1;
  const auto enable = [this](std::initializer_list<int> ids, bool on) {
    for (const int id : ids)
      if (CWnd* control = GetDlgItem(id))
        control->EnableWindow(on);
  };
  // OK needs at least one object and, when replacing, a picked result. With three objects and no
  // pick it is disabled in replace mode but enabled for a new result.
  enable({IDOK}, any && !(replacing && existingId.isNull()));
  enable({kStyle, 23803}, resultKind == 1);
  // The copy style matters only for a picked 2D section that has edited segments, so all four
  // conditions must hold.
  enable({kCopyStyle, 23687},
         resultKind == 1 && replacing && !existingId.isNull() && existingHasEdits);
  enable({kAdd, 23805}, any);
  enable({kPickPoint, kInsertX, kInsertY, kInsertZ, 23797, 23820, 23821, 23822}, !replacing);
  enable({kPickExisting, 23694, kExistingLabel}, replacing);
}

void QorUiDlgGenerateSection::updateLabels()
{
  SetDlgItemText(kExistingLabel,
                 qorPanelsText(existingId.isNull() ? kNoExistingPicked : kExistingPicked).c_str());
  SetDlgItemText(kObjectsLabel,
                 qorPanelsText(objects.empty() ? kNoObjectsChosen : kObjectsChosen).c_str());
  char count[160];
  // The format comes from the text resources and gets exactly one int, so its wording must hold
  // one matching conversion. Longer text is cut to 159 characters.
  std::snprintf(count, sizeof count, qorPanelsText(kObjectsCountFormat).c_str(),
                static_cast<int>(objects.size()));
  SetDlgItemText(kCountLabel, count);
}

void QorUiDlgGenerateSection::onModeChanged()
{
  // Reads the clicked button into replaceMode before the enabling looks at it. A picked result is
  // kept, so switching to a new result and back does not lose it.
  UpdateData(TRUE);
  updateEnabling();
}

void QorUiDlgGenerateSection::onKindChanged()
{
  // The exchange overwrites resultKind, so the old value is kept to tell a real change from a
  // click on the button already checked. Going from 1 to 0 drops a picked 2D section, which also
  // disables OK in replace mode until another result is picked.
  const int before = resultKind;
  UpdateData(TRUE);
  // A picked result is of the other kind now.
  if (resultKind != before && !existingId.isNull()) {
    existingId = KyDbObjectId();
    existingHasEdits = false;
  }
  updateEnabling();
  updateLabels();
}

// A modal dialog keeps its parent disabled, so the parent is enabled and focused for the prompt
// and disabled again afterwards. The callbacks return early on a cancelled prompt, and the steps
// after the call still restore the worksheet. Labels and enabling are refreshed here, so the
// callbacks need only change members.
template <class Ask> void QorUiDlgGenerateSection::whileHidden(Ask ask)
{
  ShowWindow(SW_HIDE);
  CWnd* parent = GetParent();
  if (parent) {
    parent->EnableWindow(TRUE);
    parent->SetFocus();
  }
  ask();
  ShowWindow(SW_SHOW);
  SetFocus();
  if (parent)
    parent->EnableWindow(FALSE);
  EnableWindow(TRUE);
  updateLabels();
  updateEnabling();
}

void QorUiDlgGenerateSection::pickPoint()
{
  whileHidden([this] {
    QorUiPrPoint ask(qorPanelsText(kPointPrompt).c_str(), "");
    if (ask.acquire() != kQorPromptValue)
      return;
    // The prompt's point is in user coordinates, while insertPoint and the boxes hold world
    // coordinates.
    insertPoint = qorUcsToWorldPoint(ask.point());
    showInsertPoint();
  });
}

// Asks for objects and either appends them or replaces the current ones, skipping excluded objects
// and repeats. With objects A and B, C excluded, and B, C, D picked, adding takes just D and gives
// A, B, D, while selecting gives B, D.
void QorUiDlgGenerateSection::selectObjects(bool add)
{
  whileHidden([this, add] {
    QorUiPrEntitySet ask(qorPanelsText(kSelectPrompt).c_str());
    ask.setIgnorePickfirst(1);
    if (ask.acquire() != kQorPromptValue)
      return;
    std::vector<KyDbObjectId> taken;
    for (const KyDbObjectId& id : ask.objectIds())
      if (!contains(excluded, id) && !(add && contains(objects, id)) && !contains(taken, id))
        taken.push_back(id);
    if (add) {
      objects.insert(objects.end(), taken.begin(), taken.end());
      // Reports the number really added, after the filter, not the number picked.
      kyutPrintf(qorPanelsText(kAddedFormat).c_str(), static_cast<int>(taken.size()));
    } else if (!taken.empty()) {
      // A selection that the filter leaves empty keeps the earlier objects.
      objects = std::move(taken);
    }
  });
}

void QorUiDlgGenerateSection::pickExisting()
{
  whileHidden([this] {
    QorUiPrEntity ask(
        qorPanelsText(resultKind == 1 ? kPickSectionPrompt : kPickResultPrompt).c_str(), "");
    // The accepted class follows resultKind, which is why onKindChanged drops the pick when the
    // kind changes.
    ask.addClass(resultKind == 1 ? QorDb2dSection::desc() : QorDbClipVolRes::desc(), 0);
    if (ask.acquire() != kQorPromptValue)
      return;
    existingId = ask.objectId();
    // Cleared first, so edits of an earlier pick do not carry over to a result that has none.
    existingHasEdits = false;
    KyDbOpenGuard<KyDbEntity> entity(existingId, KyDbOpenMode::eForRead);
    if (!entity) {
      // A result that cannot be opened counts as not picked, which keeps OK disabled while
      // replacing.
      existingId = KyDbObjectId();
      return;
    }
    // For a 3D result the cast gives null, so the insertion point stays as it was and no edits are
    // noted.
    if (const QorDb2dSection* section = QorDb2dSection::cast(entity.get())) {
      insertPoint = section->location();
      existingHasEdits = section->imp2d()->hasEditedSegments();
      showInsertPoint();
    }
  });
}

// Selections are turned into ids as they happen, so OnOK need not read the lists. Commands not
// matched here, OK among them, go on to the base class.
BOOL QorUiDlgGenerateSection::OnCommand(WPARAM wParam, LPARAM lParam)
{
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  if (id == kStyle && code == CBN_SELCHANGE) {
    mStyleIndex = mStyleCombo.GetCurSel();
    styleId = idAt(mStyles, mStyleIndex);
  } else if (id == kCopyStyle && code == CBN_SELCHANGE) {
    mCopyStyleIndex = mCopyStyleCombo.GetCurSel();
    copyStyleId = idAt(mStyles, mCopyStyleIndex);
  } else if (id == kDisplaySets && code == LBN_SELCHANGE) {
    mDisplaySetIndex = mDisplaySetList.GetCurSel();
    displaySetId = idAt(mDisplaySets, mDisplaySetIndex);
  } else if ((id == kNewResult || id == kReplaceResult) && code == BN_CLICKED) {
    onModeChanged();
  } else if ((id == kThreeD || id == kTwoD) && code == BN_CLICKED) {
    onKindChanged();
  } else if (id == kPickPoint && code == BN_CLICKED) {
    pickPoint();
  } else if ((id == kSelect || id == kAdd) && code == BN_CLICKED) {
    selectObjects(id == kAdd);
  } else if (id == kPickExisting && code == BN_CLICKED) {
    pickExisting();
  } else {
    return QorUiDlgWorksheet::OnCommand(wParam, lParam);
  }
  return TRUE;
}
