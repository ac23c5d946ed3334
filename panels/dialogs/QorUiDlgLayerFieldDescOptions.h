// QorUiDlgLayerFieldDescOptions.h - offers the values a name field of a
// layer standard allows, as the tree of its codes with their descriptions,
// and gives back the value chosen, completed with the defaults of the field's
// deeper parts.
#pragma once
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiDlgBase.h"

class KyQorUkLayerStandard;
class KyQorUkLayerDescriptiveField;

class QorUiDlgLayerFieldDescOptions : public QorUiDlgBase {
public:
  /// Neither the standard nor the field is owned; `currentValue` selects its item.
  QorUiDlgLayerFieldDescOptions(const KyQorUkLayerStandard* standard,
                                const KyQorUkLayerDescriptiveField* field, const char* currentValue,
                                CWnd* parent);

  BOOL OnInitDialog() override;
  /// A double click on an item chooses it.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnOK() override;

  /// The value chosen; the current value when no item was.
  void getValue(std::string& out) const { out = mResult; }
  /// The field's index in the standard; -1 when it is not one of its fields.
  int fieldIndex() const { return mFieldIndex; }

  static constexpr UINT kTemplate = 23857;
  static constexpr int kTree = 23858;

private:
  struct Item {
    std::string value; ///< the codes from the root down to this item
    int depth = 0;
  };
  void addItems(const void* node, HTREEITEM parent, const std::string& prefix, int depth);
  /// The defaults of the field's parts below `depth`, those that are not optional.
  std::string deeperDefaults(int depth) const;

  CTreeCtrl mTree;
  const KyQorUkLayerStandard* mStandard;
  const KyQorUkLayerDescriptiveField* mField;
  std::string mCurrent;
  std::string mResult;
  int mFieldIndex = -1;
  std::vector<Item> mItems;
};
