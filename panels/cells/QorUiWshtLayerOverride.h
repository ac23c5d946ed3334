// QorUiWshtLayerOverride.h - the layer-override worksheet: a layer key name
// with one value per name field of the drawing's layer standard, edited in a
// grouped list whose rows are the fields. The caller passes the override
// text ("key:value,value,...") in and reads it back; empty values keep their
// place.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyComObject.h"
#include "QorGroupedListCtrl.h"
#include "QorUiDlgWorksheet.h"

class CListGroup;
class KyDbDatabase;
class KyQorUkLayerStandard;

class QorUiWshtLayerOverride : public QorUiDlgWorksheetInterface {
public:
  /// `object` is the automation object of the building object whose layer is overridden.
  QorUiWshtLayerOverride(IUnknown* object, CWnd* parent);

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  /// The values are taken from the list, row by row.
  void OnOK() override;
  void defaultSectionName(std::string& out) const override { out = "LayerOverrideWorksheet"; }
  void loadFromInterface(IUnknown*, int) override {}
  void applyToInterface(IUnknown*, int) override {}

  /// Empty changes nothing; without ":" all of it is the key name.
  void setOverrideString(const std::string& text);
  /// The key in force, then ":" and the values when there are any.
  void getOverrideString(std::string& out) const;
  void setChecked(bool on);
  bool isChecked() const { return mChecked != 0; }

  const std::string& keyName() const { return mKeyName; }
  const std::vector<std::string>& values() const { return mValues; }
  const std::string& keyInForce() const { return mKeyInForce; }
  CGroupedListCtrl& list() { return mList; }

  static constexpr UINT kTemplate = 23833;
  static constexpr DISPID kDispatchId = 65541;
  static constexpr int kCheckButton = 22828;
  static constexpr int kList = 23001;
  static constexpr int kKeyLabel = 23778;
  static constexpr int kTitleLabel = 23126;

private:
  void fill();
  void showCheckState();
  /// The drawing of the overridden object; null without one.
  KyDbDatabase* objectDatabase() const;
  /// Hands the standard the key in force uses to `use`; false without one.
  bool withStandard(KyDbDatabase* database,
                    const std::function<bool(const KyQorUkLayerStandard&)>& use) const;
  /// Checks the value of the row's field and records it; false (said) when refused.
  bool takeValue(int row, const std::string& value);
  void onBeginEdit(const GLNMHDR& record);
  /// The value cell's button offers the field's codes; a value chosen is checked as a typed one.
  void onButtonClick(const GLNMHDR& record);

  CButton mCheckButton;
  CGroupedListCtrl mList;
  CListGroup* mValueColumn = nullptr;
  CComPtr<IUnknown> mObject;
  std::string mKeyName;
  std::vector<std::string> mValues;
  int mChecked = 0;
  std::string mKeyInForce;
};
