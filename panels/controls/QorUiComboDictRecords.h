// QorUiComboDictRecords.h - the records of one style dictionary in a sorted
// drop-down list, each item carrying the record's object id, narrowed by a
// wildcard the user sets through the box's context menu and that the
// registry keeps per kind of record; a first item may stand for no record.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "KyErrorStatus.h"
#include "KyUiComboBoxes.h"
#include "QorStrObjIdList.h"

class KyDbDatabase;
class QorDict;

class QorUiComboDictRecords : public CNuUiComboBox {
public:
  static constexpr UINT kMenu = 23008;
  static constexpr UINT kWildcardCommand = 23703;
  static constexpr UINT kShowAllCommand = 23745;
  static constexpr unsigned kTipAll = 23654;
  static constexpr unsigned kTipFiltered = 23655;
  /// Item data of the first item.
  static constexpr DWORD_PTR kFirstItemData = static_cast<DWORD_PTR>(-1);

  /// The records are read once, here; `reReadNames` takes each record's
  /// current name from the record itself when filling.
  QorUiComboDictRecords(const QorDict* dictionary, bool showFirstItem, bool ignored = false,
                        bool reReadNames = false);
  ~QorUiComboDictRecords() override;

  /// Refills the list, keeping the selected text when it is still listed,
  /// else item 0; false without a window or a valid dictionary.
  bool fill();
  /// 24 when nothing is selected; 0 and the null id for the first item; 16
  /// for an item without an id.
  Kymo::ErrorStatus selectedObjectId(KyDbObjectId& id) const;
  const std::string& wildcard() const { return mWildcard; }
  /// Does not refill.
  void setWildcard(const char* wildcard) { mWildcard = wildcard ? wildcard : ""; }
  const std::string& firstItemText() const { return mFirstItemText; }
  void setFirstItemText(const char* text) { mFirstItemText = text ? text : ""; }
  /// Asks the wildcard in the wildcard dialog; OK takes it and refills.
  bool runWildcardDialog();
  const std::string& recordKindName() const { return mKindName; }
  /// The registry section of the wildcard.
  std::string registrySection() const;
  CToolTipCtrl* toolTip() const { return mToolTip.get(); }
  /// The tip's text for the present wildcard.
  std::string tipText() const;
  /// Hides the tip unless it is to stay; the message in hand then takes its
  /// default course, whose answer this is.
  LRESULT popTipUnless(bool keep, int ignored = 0);

  void PreSubclassWindow() override;
  BOOL PreTranslateMessage(MSG* msg) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  void onCreated();
  void onDestroy();
  void onContextMenu();
  void addRecord(const std::string& name, KyDbObjectId id);
  bool passes(const std::string& name) const;
  DWORD_PTR dataOf(KyDbObjectId id);
  std::unique_ptr<QorDict> mDictionary;
  KyDbDatabase* mDatabase = nullptr;
  QorStrObjIdList mRecords;
  std::string mWildcardListKey;
  std::string mKindName;
  std::string mWildcard;
  std::string mFirstItemText;
  std::string mTip;
  std::unique_ptr<CToolTipCtrl> mToolTip;
  std::vector<KyDbObjectId> mIds; // item data numbers these (the first item carries -1)
  bool mShowFirstItem;
  bool mReReadNames;
  bool mCreated = false;
};
