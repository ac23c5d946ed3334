// QorUiWshtOesInplaceEditSaveAs.cpp - the save-as worksheet of an in-place
// endcap edit at an opening.
#include "QorUiWshtOesInplaceEditSaveAs.h"

#include <algorithm>
#include <cstring>

#include "EdifexApp.h"
#include "KyWinImage.h"
#include "QorCommonImages.h"
#include "QorDbWallStyle.h"
#include "QorDict.h"
#include "QorDictionaryUtils.h"
#include "QorDlgItems.h"
#include "QorEdifexStyles.h"
#include "QorTextUtils.h"

namespace {

constexpr unsigned kEndcapNameLabel = 6772;
constexpr unsigned kOpeningEndcapNameLabel = 6773;

/// The side texts' strings and the side codes they stand for.
constexpr struct {
  unsigned text;
  int code;
} kSideStrings[] = {
    {5888, QorUiWshtOesInplaceEditSaveAs::kAllSides}, {5889, 3}, {5890, 5}, {5891, 4}, {5892, 2}};

/// More numbered names than any dictionary holds: the search always ends.
constexpr int kLastCopyNumber = 9999;

/// The record's name, then "name (2)", "name (3)" ... until the dictionary
/// lacks it; false when the dictionary isn't there or the record has no name.
bool makeCopyName(QorDict& dictionary, const KyDbObjectId* recordId, std::string& copy)
{
  std::string name;
  if (!recordId || !dictionary.isValid() || !qorGetNameInOwnerDictionary(*recordId, name))
    return false;
  copy = name;
  // With "Round" and "Round (2)" taken, the loop stops at "Round (3)". A name that is still free
  // is kept without a number.
  for (int number = 2; dictionary.has(copy.c_str()) && number <= kLastCopyNumber; ++number)
    copy = name + " (" + std::to_string(number) + ")";
  // The loop also ends at the number limit, where the last try may be taken, so the dictionary is
  // asked once more.
  return !dictionary.has(copy.c_str());
}

void takeNames(const QorDict& dictionary, QorStrListUnsorted& out)
{
  std::vector<std::string> names;
  dictionary.getNames(names);
  for (const std::string& name : names)
    out.add(name.c_str());
}

HICON classIcon(const KyRxClass* cls)
{
  const std::unique_ptr<QorIcon> icon = qorGetClassIcon(cls);
  // The caller owns the icon handle and has to destroy it; a class without an icon gives null.
  return icon ? kyGdiIconFromPixels(icon->width, icon->height, icon->rgba.data()) : nullptr;
}

} // namespace

QorUiWshtOesInplaceEditSaveAs::QorUiWshtOesInplaceEditSaveAs(CWnd* parent)
    : QorUiDlgWorksheet(qorEdifexApp(), kTemplate, parent),
      mEndcapBox(qorEdifexText(kEndcapNameLabel).c_str()),
      mOpeningEndcapBox(qorEdifexText(kOpeningEndcapNameLabel).c_str())
{
}

void QorUiWshtOesInplaceEditSaveAs::defaultSectionName(std::string& out) const
{
  // Settings of its own: the size another worksheet left in the shared ones
  // would cut its controls off, its OK button among them.
  out = "OesInplaceEditSaveAs";
}

QorUiWshtOesInplaceEditSaveAs::~QorUiWshtOesInplaceEditSaveAs()
{
  // The handles come from classIcon and belong to this worksheet. The image list holds its own
  // copies of the pictures.
  for (Target& target : mTargets)
    if (target.icon)
      DestroyIcon(target.icon);
}

void QorUiWshtOesInplaceEditSaveAs::setup(const KyDbObjectId* endcapStyleId,
                                          const KyDbObjectId* openingEndcapStyleId, int currentSide,
                                          KyDbObjectId openingId, bool offerChoice)
{
  // A null pointer is stored as a null id, so the later steps work on ids alone.
  mEndcapStyleId = endcapStyleId ? *endcapStyleId : KyDbObjectId();
  mOpeningEndcapStyleId = openingEndcapStyleId ? *openingEndcapStyleId : KyDbObjectId();
  mCurrentSide = currentSide;
  mOpeningId = openingId;
  mOfferChoice = offerChoice;
  // With a choice the wall style is selected at first; without one the target is the opening.
  // fillTargets takes its selection from here.
  mFirstTarget = offerChoice;
}

void QorUiWshtOesInplaceEditSaveAs::DoDataExchange(CDataExchange* dx)
{
  QorUiDlgWorksheet::DoDataExchange(dx);
  DDX_Control(dx, kSides, mSides);
  DDX_Control(dx, kTarget, mTarget);
  qorDdxEditBox(dx, kEndcapName, mEndcapBox);
  qorDdxEditBox(dx, kOpeningEndcapName, mOpeningEndcapBox);
}

// Works in order: the two copy names, the side table, then the target texts and icons. A missing
// name returns before the side table is filled, and OnInitDialog goes on in that case too, so the
// fill methods have to cope with an empty table and empty targets.
bool QorUiWshtOesInplaceEditSaveAs::prepare()
{
  QorDictEndcapStyle endcaps(mEndcapStyleId.database());
  if (!makeCopyName(endcaps, &mEndcapStyleId, mEndcapName))
    return false;
  QorDictOpeningEndcapStyle openingEndcaps(mOpeningEndcapStyleId.database());
  if (!makeCopyName(openingEndcaps, &mOpeningEndcapStyleId, mOpeningEndcapName))
    return false;
  for (const auto& side : kSideStrings)
    mSideTable.push_back({qorEdifexText(side.text), side.code});
  // The list box rows are added in this order, and onSideCheckChanged and OnOK use a row number as
  // an index into the table. Sides of equal text are ordered by code, which keeps the result
  // fixed.
  std::ranges::sort(mSideTable, [](const Side& a, const Side& b) {
    const int order = std::strcmp(a.text.c_str(), b.text.c_str());
    return order != 0 ? order < 0 : a.code < b.code;
  });
  const KyRxClass* wallStyleClass = QorDbWallStyle::desc();
  qorGetClassDisplayName(wallStyleClass, mTargets[0].text);
  mTargets[0].icon = classIcon(wallStyleClass);
  // An opening that can't be read leaves the second target without text and icon, but does not
  // fail the preparation.
  if (KyDbOpenGuard<KyDbObject> opening(mOpeningId, KyDbOpenMode::eForRead); opening) {
    qorGetClassDisplayName(opening->isA(), mTargets[1].text);
    mTargets[1].icon = classIcon(opening->isA());
  }
  return true;
}

void QorUiWshtOesInplaceEditSaveAs::fillSides()
{
  // With this style the box toggles its check mark itself on a click, and the notice of the change
  // comes to WindowProc.
  mSides.SetCheckStyle(BS_AUTOCHECKBOX);
  // A side code that is not in the table leaves all rows unchecked.
  const auto current = std::ranges::find(mSideTable, mCurrentSide, &Side::code);
  for (const Side& side : mSideTable) {
    const int item = mSides.AddString(side.text.c_str());
    // Texts are compared rather than codes, so rows that read the same as the current side are
    // checked with it.
    if (current != mSideTable.end() && side.text == current->text)
      mSides.SetCheck(item, 1);
  }
}

void QorUiWshtOesInplaceEditSaveAs::fillTargets()
{
  mImages.Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 1);
  mTarget.SetImageList(&mImages);
  for (int i = 0; i < 2; ++i) {
    // Adding copies the picture, so the icon handle stays with the target. The index -1 stands for
    // a target without an icon.
    const int image = mTargets[i].icon ? mImages.Add(mTargets[i].icon) : -1;
    COMBOBOXEXITEM item;
    item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
    item.iItem = i;
    // The item wants a pointer to writable text, which data() gives on a non-const string; the
    // control keeps its own copy.
    item.pszText = mTargets[i].text.data();
    item.iImage = item.iSelectedImage = image;
    mTarget.InsertItem(&item);
  }
  // Row 0 is the wall style and row 1 the opening, the order prepare fills the targets in.
  mTarget.SetCurSel(mFirstTarget ? 0 : 1);
  mTarget.EnableWindow(mOfferChoice);
}

BOOL QorUiWshtOesInplaceEditSaveAs::OnInitDialog()
{
  // The base call comes first: its data exchange ties the control members to their windows, and
  // the fill methods need those windows.
  QorUiDlgWorksheet::OnInitDialog();
  prepare();
  fillSides();
  fillTargets();
  // Selecting a row from code sends no notice, so the handler is called by hand to set the state
  // of the opening endcap name box.
  onTargetChanged();
  QorDictEndcapStyle endcaps(mEndcapStyleId.database());
  QorDictOpeningEndcapStyle openingEndcaps(mOpeningEndcapStyleId.database());
  if (endcaps.isValid() && openingEndcaps.isValid()) {
    takeNames(endcaps, mEndcapNames);
    takeNames(openingEndcaps, mOpeningEndcapNames);
    // The boxes get the addresses of member lists, so the lists must live as long as the boxes use
    // them. The taken names are set before the proposed name.
    mEndcapBox.setOtherTakenNames(&mEndcapNames);
    mEndcapBox.setName(mEndcapName, false);
    mOpeningEndcapBox.setOtherTakenNames(&mOpeningEndcapNames);
    mOpeningEndcapBox.setName(mOpeningEndcapName, false);
  }
  UpdateData(FALSE);
  // The whole name is selected, so typing replaces the proposal.
  mEndcapBox.SetSel(0, -1);
  mOpeningEndcapBox.SetSel(0, -1);
  return TRUE;
}

void QorUiWshtOesInplaceEditSaveAs::onTargetChanged()
{
  // Only the combo is read: the names are checked on OK, not while the target changes.
  mFirstTarget = mTarget.GetCurSel() == 0;
  // A new opening endcap style is named just when the opening takes the change; with the wall
  // style as target the box is greyed.
  qorEnableDlgItem(this, kOpeningEndcapName, !mFirstTarget);
}

void QorUiWshtOesInplaceEditSaveAs::onSideCheckChanged()
{
  const auto all = std::ranges::find(mSideTable, kAllSides, &Side::code);
  // The table index is also the row number. It is used after the test that the all-sides entry was
  // found.
  const int allItem = int(all - mSideTable.begin());
  // While the all-sides row is checked, a change on another row ends with all rows checked again.
  // Clearing the all-sides row leaves the others as they are.
  if (all != mSideTable.end() && mSides.GetCheck(allItem) != 0)
    for (int item = 0; item < int(mSideTable.size()); ++item)
      mSides.SetCheck(item, 1);
  UpdateData(FALSE);
}

void QorUiWshtOesInplaceEditSaveAs::OnOK()
{
  // Each box reports its own refusal; a disabled one, which the exchange
  // passes over, still has its say.
  if (!UpdateData(TRUE) ||
      (!mOpeningEndcapBox.IsWindowEnabled() && !mOpeningEndcapBox.validateText(nullptr, true)))
    return;
  // The results are copied after both names passed, so a refused OK leaves the earlier values in
  // place.
  mEndcapName = mEndcapBox.name();
  mOpeningEndcapName = mOpeningEndcapBox.name();
  mFirstTarget = mTarget.GetCurSel() == 0;
  // The set is emptied before it is filled again. With all rows checked it ends as 2, 3, 4, 5; the
  // code 6 for all sides is skipped.
  mChosenSides.clear();
  for (int item = 0; item < int(mSideTable.size()); ++item)
    if (mSideTable[std::size_t(item)].code != kAllSides && mSides.GetCheck(item) != 0)
      mChosenSides.insert(mSideTable[std::size_t(item)].code);
  // The base call closes the dialog, so the controls are read before it.
  QorUiDlgWorksheet::OnOK();
}

LRESULT QorUiWshtOesInplaceEditSaveAs::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
  // Both notices are handled here and answered with 0, so the base class does not see them; other
  // messages go on to it.
  if (message == WM_COMMAND && LOWORD(wParam) == kSides && HIWORD(wParam) == CLBN_CHKCHANGE) {
    onSideCheckChanged();
    return 0;
  }
  if (message == WM_COMMAND && LOWORD(wParam) == kTarget && HIWORD(wParam) == CBN_SELENDOK) {
    onTargetChanged();
    return 0;
  }
  return QorUiDlgWorksheet::WindowProc(message, wParam, lParam);
}
