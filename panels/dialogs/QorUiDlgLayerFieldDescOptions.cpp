// QorUiDlgLayerFieldDescOptions.cpp - the tree of a layer name field's codes.
#include "QorUiDlgLayerFieldDescOptions.h"

#include <strings.h>

#include "KyAfxFrame.h"
#include "KyQorUkLayerComponentField.h"
#include "KyQorUkLayerDescriptiveField.h"
#include "KyQorUkLayerStandard.h"
#include "QorPanelsApp.h"

// The result starts as the current value, so closing without a pick gives that value back;
// mCurrent must be declared before mResult for this copy to work. The standard and the field are
// kept as pointers and must stay alive until OnOK has run.
QorUiDlgLayerFieldDescOptions::QorUiDlgLayerFieldDescOptions(
    const KyQorUkLayerStandard* standard, const KyQorUkLayerDescriptiveField* field,
    const char* currentValue, CWnd* parent)
    : QorUiDlgBase(qorPanelsApp(), kTemplate, parent), mStandard(standard), mField(field),
      mCurrent(currentValue ? currentValue : ""), mResult(mCurrent)
{
}

BOOL QorUiDlgLayerFieldDescOptions::OnInitDialog()
{
  const BOOL result = QorUiDlgBase::OnInitDialog();
  const CWaitCursor wait;
  mTree.SubclassDlgItem(kTree, this);
  // Without a standard or a field the tree stays empty. OnOK then finds no selected item and
  // doesn't reach the code that uses the two pointers.
  if (!mStandard || !mField)
    return result;
  for (int i = 0; i < mStandard->descriptiveFieldCount(); ++i)
    if (mStandard->descriptiveFieldAt(i) == mField)
      mFieldIndex = i;
  addItems(&mField->root(), TVI_ROOT, "", 0);
  mTree.SortChildren(TVI_ROOT);
  return result;
}

/// Depth first: each code with its description, its children under it, sorted.
void QorUiDlgLayerFieldDescOptions::addItems(const void* node, HTREEITEM parent,
                                             const std::string& prefix, int depth)
{
  const auto& children = static_cast<const LayerFieldDescription*>(node)->children();
  for (const auto& [code, child] : children) {
    const std::string text = code + ", \"" + child->description() + "\"";
    const HTREEITEM item = mTree.InsertItem(text.c_str(), parent);
    const std::string value = prefix + code;
    mItems.push_back({value, depth});
    // The item carries an index into mItems, not a pointer: the vector may move its elements as it
    // grows, and sorting the tree doesn't alter the index.
    mTree.SetItemData(item, mItems.size() - 1);
    // Compares the whole path, in any case, so a current "a23" selects "23" under "A" and opens
    // the branches above it.
    if (!mCurrent.empty() && strcasecmp(value.c_str(), mCurrent.c_str()) == 0) {
      mTree.SelectItem(item);
      mTree.EnsureVisible(item);
    }
    addItems(child.get(), item, value, depth + 1);
    // SortChildren orders a single level, so it is called for each item once its children are in;
    // the top level is sorted by OnInitDialog.
    mTree.SortChildren(item);
  }
}

BOOL QorUiDlgLayerFieldDescOptions::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == static_cast<UINT_PTR>(kTree) && header->code == NM_DBLCLK &&
      mTree.GetSelectedItem()) {
    // Takes the same way out as the OK button, so the result is built before the dialog closes.
    // Returning TRUE keeps the base class from handling the double click too.
    OnOK();
    return TRUE;
  }
  return QorUiDlgBase::OnNotify(wParam, lParam, result);
}

// Completes a value chosen above the deepest level, treating tree depth as component position.
// With four components and a choice at depth 1, positions 2 and 3 are visited; if 3 is optional,
// just the default of 2 is added.
std::string QorUiDlgLayerFieldDescOptions::deeperDefaults(int depth) const
{
  std::string defaults;
  for (int position = depth + 1; position < mField->componentCount(); ++position) {
    const KyQorUkLayerComponentField* part =
        mStandard->componentFieldAt(mField->componentAt(position));
    if (part && !part->optional())
      defaults += part->defaultValue();
  }
  return defaults;
}

void QorUiDlgLayerFieldDescOptions::OnOK()
{
  // The chosen item's whole path counts, its parents' codes too, so a value
  // chosen deep in the tree names the parts above it as well.
  if (const HTREEITEM item = mTree.GetSafeHwnd() ? mTree.GetSelectedItem() : nullptr) {
    const Item& chosen = mItems.at(mTree.GetItemData(item));
    // A chosen "A" at depth 0 with a required second part defaulting to "00" gives "A00". With no
    // item selected, mResult keeps its earlier value.
    mResult = chosen.value + deeperDefaults(chosen.depth);
  }
  QorUiDlgBase::OnOK();
}
