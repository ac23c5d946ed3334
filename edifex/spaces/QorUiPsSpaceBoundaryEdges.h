// QorUiPsSpaceBoundaryEdges.h - the edges of space boundaries in a property
// sheet of two linked pages: the dimensions page (width, justification,
// kind and the boundary's manage flag, the height shown as text) and the
// rules page (height and the head and foot rules). A separation kind on the
// first switches the second off; a height typed on the second shows on the
// first at once. Both edit the edges whose ids the sheet gives them, or
// every edge of every boundary when it gives none.
#pragma once
#include <string>
#include <vector>

#include "QorEditBoxDist.h"
#include "QorUiComboExJustify.h"
#include "QorUiPp.h"
#include "QorUiPs.h"

class QorBoundaryEdge;
class QorDbSpaceBoundary;
class QorUiPpBoundaryEdgeRules;

/// The edges a page edits in one boundary: the listed ids it holds, or all.
std::vector<QorBoundaryEdge*> qorBoundaryEdgesOf(QorDbSpaceBoundary& boundary,
                                                 const std::vector<int>& edgeIds);

class QorUiPpBoundaryEdgeDims : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpBoundaryEdgeDims)
public:
  static constexpr UINT kTemplate = 2702;
  enum Control : int {
    kHeightText = 6968,
    kJustifyCombo = 2850,
    kSolidRadio = 2967,
    kSeparationRadio = 2898,
    kMixedRadio = 2971,
    kManageCheck = 1264,
    kWidthBox = 2085,
  };
  static constexpr int kMixed = 2;
  static constexpr int kMixedJustify = 4;

  QorUiPpBoundaryEdgeDims();

  void setRulesPage(QorUiPpBoundaryEdgeRules* page) { mRulesPage = page; }
  void setEdgeIds(std::vector<int> ids) { mEdgeIds = std::move(ids); }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  bool hasVaryingValues(int query) override;
  virtual bool allowsVaries() const { return true; }

  /// The height the rules page was given: a value, or mixed.
  void showHeight(bool varies, double height);
  int kind() const { return mKind; }
  int manageFlag() const { return mManage; }
  int justifyIndex() const { return mJustifyIndex; }
  QorEditBoxDist& widthBox() { return mWidth; }

private:
  void drawHeightText();
  void updateEnabling();

  QorUiPpBoundaryEdgeRules* mRulesPage = nullptr;
  double mHeight = 0.0;
  bool mHeightVaries = false;
  std::vector<int> mEdgeIds;
  QorUiComboExJustify mJustifyCombo;
  int mKind = 0;
  int mManage = 0;
  QorEditBoxDist mWidth;
  double mJustification = 0.0;
  bool mJustifyVaries = false;
  int mJustifyIndex = 0;
  int mLoadedBoundaries = 0;
  int mLoadedEdges = 0;
};

class QorUiPpBoundaryEdgeRules : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpBoundaryEdgeRules)
public:
  static constexpr UINT kTemplate = 2701;
  enum Control : int {
    kFirstModeOn = 2907,
    kFirstModeOff = 2974,
    kFirstModeMixed = 2908,
    kSecondModeOn = 2922,
    kSecondModeOff = 2975,
    kSecondModeMixed = 2923,
    kSecondFlagCheck = 1300,
    kFirstFlagCheck = 1298,
    kHeightBox = 2082,
    kSecondDistanceBox = 2083,
    kFirstDistanceBox = 2084,
  };
  static constexpr int kMixed = 2;

  QorUiPpBoundaryEdgeRules();

  void setDimensionsPage(QorUiPpBoundaryEdgeDims* page) { mDimsPage = page; }
  void setEdgeIds(std::vector<int> ids) { mEdgeIds = std::move(ids); }
  /// 1 while the dimensions page's kind is separation: the page is off.
  void setKindFlag(int flag) { mKindFlag = flag; }

  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void onAddedToSheet() override;
  virtual bool allowsVaries() const { return true; }
  void updateEnabling();

  QorEditBoxDist& heightBox() { return mHeight; }

private:
  int mKindFlag = 0;
  QorUiPpBoundaryEdgeDims* mDimsPage = nullptr;
  std::vector<int> mEdgeIds;
  int mFirstMode = 0, mSecondMode = 0;
  int mSecondFlag = 0, mFirstFlag = 0;
  QorEditBoxDist mHeight, mSecondDistance, mFirstDistance;
  int mLoadedEdges = 0;
};

/// The sheet of the two edge pages over selected boundaries.
class QorUiPsSpaceBoundaryEdges : public QorUiPsObject {
  DECLARE_DYNAMIC(QorUiPsSpaceBoundaryEdges)
public:
  static constexpr int kCaption = 6839;
  QorUiPsSpaceBoundaryEdges(CWnd* parent, const KyDbObjectIdArray& ids,
                            const std::vector<int>& edgeIds);
  std::string defaultSectionName() const override { return "SpaceBoundaryEdgeProps"; }

  QorUiPpBoundaryEdgeDims* dimensionsPage() const { return mDims; }
  QorUiPpBoundaryEdgeRules* rulesPage() const { return mRules; }

private:
  QorUiPpBoundaryEdgeDims* mDims;
  QorUiPpBoundaryEdgeRules* mRules;
};
