// QorUiDlgGenericDefId.cpp - one definition chosen of a caller's list.
#include "QorUiDlgGenericDefId.h"

#include <algorithm>

#include "KyDbObject.h"
#include "QorEditBox.h"
#include "QorGenericDbObject.h"
#include "QorPanelsApp.h"
#include "QorStrObjIdList.h"

namespace {

enum QorUiDlgGenericDefIdText : unsigned {
  kDefIdDescriptionColumn = 23317,
  kDefIdNameColumn = 23318
};
constexpr const char* kDefIdNoneText = "*NONE*";

/// The description of the object, when it opens; empty for none.
std::string descriptionOf(const KyDbObjectId& id)
{
  // Marker rows carry a null id, so they leave here and get an empty description cell without an
  // open being tried.
  if (id.isNull())
    return {};
  KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
  if (!object)
    return {};
  const std::string* text = QorGenericDbObject(object.get(), false).description();
  return text ? *text : std::string();
}

// Looks for the first neighbouring pair that differs: {A, A, B} stops at A, B and gives false. An
// empty vector and a single id have no such pair and count as equal, so neither brings up
// "*VARIES*".
bool allEqual(const std::vector<KyDbObjectId>& ids)
{
  return std::adjacent_find(ids.begin(), ids.end(), std::not_equal_to<>()) == ids.end();
}

} // namespace

BEGIN_MESSAGE_MAP(QorUiDlgGenericDefId, QorRmCDialog)
ON_NOTIFY(LVN_ITEMCHANGED, QorUiDlgGenericDefId::kList, onItemChanged)
ON_NOTIFY(NM_DBLCLK, QorUiDlgGenericDefId::kList, onDoubleClick)
END_MESSAGE_MAP()

QorUiDlgGenericDefId::QorUiDlgGenericDefId(CWnd* parent, QorStrObjIdList& list,
                                           const KyDbObjectId& initial, bool addNone)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent), mEntries(list),
      mNoneText(kDefIdNoneText)
{
  // With one id there is nothing to differ, so "*VARIES*" is left out and `initial` decides the
  // preselected row.
  addMarkers(false, addNone, initial);
}

QorUiDlgGenericDefId::QorUiDlgGenericDefId(CWnd* parent, QorStrObjIdList& list,
                                           const std::vector<KyDbObjectId>& ids, bool addNone)
    : QorRmCDialog(qorPanelsAppName().c_str(), kTemplate, parent), mEntries(list),
      mNoneText(kDefIdNoneText)
{
  // An empty vector stands for a null id, which preselects the "none" row when that is offered. If
  // the ids are equal, the first speaks for all of them.
  addMarkers(!allEqual(ids), addNone, ids.empty() ? KyDbObjectId() : ids.front());
}

// Undoes addMarkers on the caller's own list, so that list must outlive the dialog. Removal is by
// position, not by name: anything the caller appends in the meantime would be taken off in place
// of a marker.
QorUiDlgGenericDefId::~QorUiDlgGenericDefId()
{
  // The markers were appended last, "none" after "*VARIES*".
  if (mHasNone)
    mEntries.removeLast();
  if (mHasVaries)
    mEntries.removeLast();
  if (GetSafeHwnd())
    DestroyWindow();
}

// Appends the markers to the caller's list and settles the first selection. With three entries and
// both markers, "*VARIES*" gets index 3 and "none" index 4, and mSelected becomes 3.
void QorUiDlgGenericDefId::addMarkers(bool varies, bool addNone, const KyDbObjectId& initial)
{
  int variesIndex = -1;
  if (varies) {
    variesIndex = mEntries.append(qorVariesText, KyDbObjectId());
    mHasVaries = true;
  }
  if (addNone) {
    mEntries.append(mNoneText.c_str(), KyDbObjectId());
    mHasNone = true;
  }
  if (varies)
    mSelected = variesIndex;
  else if (!mEntries.findId(initial, mSelected))
    mSelected = -1;
}

BOOL QorUiDlgGenericDefId::OnInitDialog()
{
  QorRmCDialog::OnInitDialog();
  mList.SubclassDlgItem(kList, this);
  RECT client;
  mList.GetClientRect(&client);
  const int width = client.right - client.left;
  mList.InsertColumn(0, qorPanelsText(kDefIdNameColumn).c_str(), LVCFMT_LEFT, width * 60 / 100);
  // The two shares fill the list: a width of 400 gives columns of 240 and 160.
  mList.InsertColumn(1, qorPanelsText(kDefIdDescriptionColumn).c_str(), LVCFMT_LEFT,
                     width * 40 / 100);
  // Filling the list can send LVN_ITEMCHANGED, and onItemChanged writes mSelected. The choice is
  // therefore kept aside here and put back after the loop.
  const int chosen = mSelected;
  QorRmCString name;
  KyDbObjectId id;
  // Each entry goes in at its own index, so mSelected serves both as a row of the control and as
  // an index into mEntries. The loop ends when getAt reports no entry at that row.
  for (int row = 0; mEntries.getAt(row, name, id); ++row) {
    mList.InsertItem(row, name.c_str());
    mList.SetItemText(row, 1, descriptionOf(id).c_str());
  }
  mSelected = chosen;
  if (mSelected >= 0) {
    mList.SetItemState(mSelected, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    mList.EnsureVisible(mSelected, FALSE);
  }
  mList.SetFocus();
  if (!mCaption.empty())
    SetWindowText(mCaption.c_str());
  SetDlgItemText(kLabel, mLabel.c_str());
  return FALSE; // the list has the focus
}

void QorUiDlgGenericDefId::onItemChanged(NMHDR* header, LRESULT* result)
{
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  // Moving from row 2 to row 5 sends one change for each; the test lets through just row 5, which
  // gains the selection. Losing the selection is not recorded, so the last selected row stays the
  // choice.
  if (change->iItem >= 0 && (change->uNewState & LVIS_SELECTED))
    mSelected = change->iItem;
  *result = 0;
}

void QorUiDlgGenericDefId::onDoubleClick(NMHDR*, LRESULT* result)
{
  *result = 0;
  if (mSelected >= 0)
    EndDialog(IDOK);
}

// A marker row yields its own null id, the same result as no selection; isVariesSelected and
// isNoneSelected tell these cases apart.
KyDbObjectId QorUiDlgGenericDefId::getSelectedId() const
{
  QorRmCString name;
  KyDbObjectId id;
  if (mSelected >= 0)
    mEntries.getAt(mSelected, name, id);
  return id;
}

// The id and the text are both needed: the two markers share the null id, and a real definition
// could bear a marker's name.
bool QorUiDlgGenericDefId::isMarkerSelected(const std::string& marker) const
{
  QorRmCString name;
  KyDbObjectId id;
  return mSelected >= 0 && mEntries.getAt(mSelected, name, id) && id.isNull() &&
         marker == name.c_str();
}

bool QorUiDlgGenericDefId::isVariesSelected() const
{
  return mHasVaries && isMarkerSelected(qorVariesText);
}

bool QorUiDlgGenericDefId::isNoneSelected() const
{
  return mHasNone && isMarkerSelected(mNoneText);
}

// The entry is looked up by its old text, so the rename must come before mNoneText changes;
// isNoneSelected then compares with the new text. Rows already shown are not updated, so call this
// before the dialog opens.
void QorUiDlgGenericDefId::setNoneText(const std::string& text)
{
  if (mHasNone)
    mEntries.rename(mNoneText.c_str(), text.c_str());
  mNoneText = text;
}
