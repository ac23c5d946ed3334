// QorUiPpDispPropsDimContents.h - the contents page of the display
// properties of dimension groups: a check list of the chains (checked where
// the chain measures anything), a list of the kinds of object with icons and
// tool tips, the chosen kind's child dialog over a placeholder for the
// chosen chain, and a summary of the chain's contents by kind.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "QorUiCheckListBox.h"
#include "QorUiDlgChild.h"
#include "QorUiPp.h"

class KyRxClass;
class QorDbDispPropsDimGroup;
class QorUiDlgChildDispPropsDimContentsBase;

class QorUiPpDispPropsDimContents : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsDimContents)
public:
  static constexpr UINT kTemplate = 28742;
  static constexpr int kChainList = 28715;
  static constexpr int kKindList = 28718;
  static constexpr int kSummary = 28705;
  static constexpr int kPlaceholder = 28706;
  static constexpr int kChainHeading = 28815;

  /// One kind of object: its name, tool tip and child dialog (the page's).
  struct QorUiDlgChildInfo {
    std::string name;
    std::string tip;
    std::unique_ptr<QorUiDlgChildDispPropsDimContentsBase> child;
  };

  QorUiPpDispPropsDimContents();
  ~QorUiPpDispPropsDimContents() override;

  /// The child learns its class and keys, and the kind is appended.
  void addChild(std::string name, std::string tip,
                std::unique_ptr<QorUiDlgChildDispPropsDimContentsBase> child,
                const KyRxClass* objectClass);
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  /// The first dimension-group display properties become the page's; every
  /// object reaches every child.
  void loadFromObject(KyDbObject* object) override;
  /// The first object applied reaches every child.
  void applyToObject(KyDbObject* object) override;

  int currentChainIndex() const { return mCurrentChain; }
  /// A child handled a command: the chains' checks and the summary follow.
  void onChildChanged(QorUiDlgChildDispPropsDimContentsBase* child);

  const std::vector<QorUiDlgChildInfo>& kinds() const { return mKinds; }
  QorUiDlgChildDispPropsDimContentsBase* currentChild() const { return mCurrentChild; }
  QorUiCheckListBox& chainList() { return mChainList; }

protected:
  void onChainCheckChange();
  void onChainSelChange();
  void onKindItemChanged(NMHDR* header, LRESULT* result);
  void onKindInfoTip(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void addKinds();
  void fillKindList();
  void fillChainList();
  void updateChainChecks();
  void updateSummary();

  QorUiCheckListBox mChainList;
  CListCtrl mKindList;
  CEdit mSummary;
  CStatic mPlaceholder;
  std::vector<QorUiDlgChildInfo> mKinds;
  QorUiDlgChildDispPropsDimContentsBase* mCurrentChild = nullptr;
  QorDbDispPropsDimGroup* mDispProps = nullptr;
  int mCurrentChain = -1;
  bool mFilling = false;
  QorUiChildHandler mChildHandler;
  std::map<int, std::string> mTips;
  std::string mTipText;
  CImageList mImages;
};
