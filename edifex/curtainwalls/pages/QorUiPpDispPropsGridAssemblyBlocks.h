// QorUiPpDispPropsGridAssemblyBlocks.h - the model and plan pages of the
// grid-assembly display properties: the list of custom block entries (each
// added, edited in the custom block dialog and removed at once), and on the
// model page a length and a flag.
#pragma once
#include "KyAfxControls.h"
#include "QorEditBoxDist.h"
#include "QorUiPp.h"

class QorDbDispPropsGridAssembly;

/// The entries are those of the display properties loaded last; they change
/// at once, and Cancel on the sheet takes them back with the rest.
class QorUiPpGaBlockEntries : public QorUiPpObject {
public:
  static constexpr int kEntryList = 2361;
  static constexpr int kAddButton = 1176;
  static constexpr int kEditButton = 1192;
  static constexpr int kRemoveButton = 1227;

  void loadFromObject(KyDbObject* object) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void DoDataExchange(CDataExchange* dx) override;

  int selectedEntry() const { return mSelected; }

protected:
  QorUiPpGaBlockEntries(UINT templateId, bool plan);
  /// The display properties of the page's kind; null for another object.
  virtual QorDbDispPropsGridAssembly* edited(KyDbObject* object) const = 0;

private:
  void fillList();
  void enableControls();
  void addEntry();
  void editEntry();
  void removeEntry();

  bool mPlan;
  CListBox mList;
  int mSelected = -1;
  QorDbDispPropsGridAssembly* mProps = nullptr;
  /// The assembly or style the display properties belong to, whose components
  /// the entries may name.
  KyDbObjectId mOwner;
};

class QorUiPpDispPropsGridAssemblyModel : public QorUiPpGaBlockEntries {
  DECLARE_DYNCREATE(QorUiPpDispPropsGridAssemblyModel)
public:
  static constexpr UINT kTemplate = 2720;
  static constexpr int kLengthBox = 2144;
  static constexpr int kFlag = 1437;

  QorUiPpDispPropsGridAssemblyModel();
  void loadFromObject(KyDbObject* object) override;
  /// The length only when typed; the flag always.
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;

protected:
  QorDbDispPropsGridAssembly* edited(KyDbObject* object) const override;

private:
  QorEditBoxDist mLength;
  int mFlag = 0;
};

class QorUiPpDispPropsGridAssemblyPlan : public QorUiPpGaBlockEntries {
  DECLARE_DYNCREATE(QorUiPpDispPropsGridAssemblyPlan)
public:
  static constexpr UINT kTemplate = 2721;
  QorUiPpDispPropsGridAssemblyPlan();
  /// The entries were written as they changed: nothing is left to write.
  void applyToObject(KyDbObject*) override {}

protected:
  QorDbDispPropsGridAssembly* edited(KyDbObject* object) const override;
};
