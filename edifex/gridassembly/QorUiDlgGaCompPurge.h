// QorUiDlgGaCompPurge.h - the unused components a purge would remove, each
// with a check box, all ticked at first; the caller removes the ticked ones.
#pragma once
#include <string>
#include <vector>

#include "QorRmWindows.h"
#include "QorUiCtrlCheckList.h"
#include "QorUiDocGaCompBase.h"

class QorUiDlgGaCompPurge : public QorRmCDialog {
public:
  static constexpr UINT kTemplate = 1970;
  static constexpr int kCheckList = 2377;
  static constexpr int kPrompt = 6989;

  /// The items and the indexes ticked at first stay the caller's.
  QorUiDlgGaCompPurge(CWnd* parent, const std::vector<QorUiCtrlCheckList::Entry>& items,
                      const std::vector<int>& ticked, std::string caption, std::string prompt);

  /// The ticked indexes in list order, after OK.
  const std::vector<int>& result() const { return mResult; }

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

private:
  QorUiCtrlCheckList mList;
  const std::vector<QorUiCtrlCheckList::Entry>& mItems;
  const std::vector<int>& mTicked;
  std::vector<int> mResult;
  std::string mCaption;
  std::string mPrompt;
};

/// The document's purge choice through the dialog: the entries left unticked
/// are dropped; false on Cancel.
QorUiDocGaCompBase::PurgeChoice qorGaPurgeDialogChoice(CWnd* parent);
