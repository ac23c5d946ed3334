// QorUiDlgBoundaryModify.h - changing selected space boundaries at once: a
// modeless dialog showing what all edges of all boundaries share (width,
// height, justification, kind) and the boundaries' manage flag, each value
// they disagree on shown mixed and left to each edge unless the user sets
// it; and the prompt beside it, whose keywords change the same values.
#pragma once
#include <memory>
#include <vector>

#include "QorEditBoxDist.h"
#include "QorKeywordArray.h"
#include "QorUiComboExJustify.h"
#include "QorUiDlgElementModify.h"
#include "QorUiDlgObjDialogs.h"

class QorBoundaryEdge;
class KyDbDatabase;
class QorDbSpaceBoundary;

/// The sample boundary's outline, a room with a bay and two inner walls: one
/// line an edge, each with the drawing's defaults.
std::vector<QorBoundaryEdge> qorBoundarySampleEdges(KyDbDatabase* db);

class QorUiDlgBoundaryModify : public QorUiDlgObjModify {
public:
  static constexpr UINT kTemplate = 1949;
  enum Control : int {
    kJustifyCombo = 2850,
    kWidthBox = 2290,
    kHeightBox = 2123,
    kSolidRadio = 2967,
    kSeparationRadio = 2898,
    kMixedRadio = 2971,
    kManageCheck = 1392,
    kFlaggedNote = 6998,
  };
  /// What an edit box sends when its value was committed.
  static constexpr UINT kValueChanged = 3024;
  /// Kinds and flags: 2 where the boundaries disagree.
  static constexpr int kMixed = 2;
  /// The justification index while the edges disagree.
  static constexpr int kMixedJustify = 4;

  QorUiDlgBoundaryModify(QorAppKpx* application, const KyDbObjectIdArray& ids);
  ~QorUiDlgBoundaryModify() override;

  void defaultSectionName(std::string& out) const override { out = "SpaceBoundaryModify"; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// OK keeps the dialog, hidden, for the prompt to apply it; the prompt closes it.
  void OnOK() override;
  void initControls() override;
  void enableControls() override;
  /// Objects that are no space boundaries are left out.
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// A sample boundary of the dialog's values, unless they vary.
  void drawInViewer(QorStreamKymo* stream) override;
  int editInPropertyPalette() override;

  /// Width, height, justification or kind mixed; a mixed flag is not.
  bool hasMixedValues() const;

  QorEditBoxDist& widthBox() { return mWidth; }
  QorEditBoxDist& heightBox() { return mHeight; }
  int boundaryType() const { return mBoundaryType; }
  void setBoundaryType(int type) { mBoundaryType = type; }
  int manageSpaces() const { return mManageSpaces; }
  void setManageSpaces(int manage) { mManageSpaces = manage; }
  int justifyIndex() const { return mJustifyIndex; }
  double justification() const { return mJustification; }
  bool justifyMixed() const { return mJustifyMixed; }
  /// A fraction chosen: the edges all take it.
  void setJustification(double fraction);
  /// The first edge's values of the picked boundary, as changed by the user.
  enum MatchPart : int { kMatchWidth, kMatchHeight, kMatchJustify, kMatchAll };
  void matchFrom(const QorDbSpaceBoundary& boundary, MatchPart part);
  /// Gone with the dialog: false once it is deleted.
  std::shared_ptr<const bool> aliveHandle() const { return mAlive; }

private:
  void showKindControls();
  void onJustifyChosen();

  QorUiComboExJustify mJustifyCombo;
  QorEditBoxDist mWidth, mHeight;
  int mBoundaryType = 0;
  int mManageSpaces = 0;
  int mJustifyIndex = 1;
  double mJustification = 0.5;
  bool mJustifyMixed = false;
  bool mFlaggedEdge = false;
  bool mInitialised = false;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

/// The command line beside the dialog; the dialog is made with the prompt
/// and closed with it.
class QorUiPromptBoundaryModify : public QorUiPromptDialogModify {
public:
  enum Keyword { kDialogButton, kSolid, kSeparation, kWidth, kHeight, kJustify, kMatch, kManage };

  QorUiPromptBoundaryModify(const KyDbObjectIdArray& ids, bool showDialog);

  /// Null once the dialog is gone.
  QorUiDlgBoundaryModify* boundaryDialog() const { return shownDialog() ? mBoundary : nullptr; }
  /// The dialog's own action: match another boundary.
  void onDialogAction() override { onMatch(); }
  void onMatch();

private:
  QorUiPromptBoundaryModify(QorUiDlgBoundaryModify* dialog, bool showDialog);
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;
  void onJustify();
  /// Every keyword that changes the dialog ends so.
  void changed(bool refreshControls, bool redrawViewer);

  QorUiDlgBoundaryModify* mBoundary;
};
