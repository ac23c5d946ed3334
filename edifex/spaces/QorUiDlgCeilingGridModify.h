// QorUiDlgCeilingGridModify.h - the size and divisions of selected ceiling
// grids changed at once: a modeless dialog loaded from every grid (values
// the grids don't share show "*VARIES*"), and the prompt beside it whose
// keywords pick each value in the drawing or match another grid.
#pragma once
#include <memory>

#include "QorEditBoxDist.h"
#include "QorKeywordArray.h"
#include "QorUiDlgElementModify.h"
#include "QorUiDlgObjDialogs.h"

class QorDbCeilingGrid;
class QorGeGridUV;

class QorUiDlgCeilingGridModify : public QorUiDlgObjModify {
public:
  static constexpr UINT kTemplate = 1952;
  enum Control : int {
    kWidthBox = 2290,
    kDepthBox = 2075,
    kXSpacingBox = 2037,
    kYSpacingBox = 2040,
    kXCountBox = 2039,
    kYCountBox = 2042,
    kXDivideCheck = 1305,
    kYDivideCheck = 1306,
  };
  /// What an edit box sends when its value was committed.
  static constexpr UINT kValueChanged = 3024;
  /// A divide box: by spacing, by count, or grids that differ (or use another mode).
  enum Divide : int { kBySpacing = 0, kByCount = 1, kMixed = 2 };
  /// What "Match" takes from the picked grid.
  enum MatchPart : int { kMatchWidth, kMatchDepth, kMatchX, kMatchY, kMatchAll };

  QorUiDlgCeilingGridModify(QorAppKpx* application, const KyDbObjectIdArray& ids);
  ~QorUiDlgCeilingGridModify() override;

  void defaultSectionName(std::string& out) const override { out = "CeilingLayoutGridModify"; }
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  /// OK keeps the dialog, hidden, for the prompt to apply it; the prompt closes it.
  void OnOK() override;
  void initControls() override;
  void enableControls() override;
  /// Objects that are no ceiling grids (or custom ones) are left out.
  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  /// A grid of the dialog's values, unless they vary.
  void drawInViewer(QorStreamKymo* stream) override;

  bool hasMixedValues() const;
  /// The value picked in the drawing for the box; 3 when one came.
  int pickValue(Control box);
  /// By count becomes by spacing and anything else by count.
  void toggleDivide(Control check);
  /// The picked grid's values the part names, as entered.
  void matchFrom(const QorDbCeilingGrid& grid, MatchPart part);

  QorEditBoxDist& box(Control id);
  int divide(Control check) const { return check == kXDivideCheck ? mXDivide : mYDivide; }
  /// Gone with the dialog: false once it is deleted.
  std::shared_ptr<const bool> aliveHandle() const { return mAlive; }

private:
  /// The boxes and the check of one direction.
  struct Axis {
    QorEditBoxDist& spacing;
    QorEditBoxDist& count;
    QorEditBoxDist& extent;
    int& divide;
    Control check;
  };
  Axis axis(int which);
  void loadAxis(const QorGeGridUV& uv, int which, bool first);
  void applyAxis(QorGeGridUV& uv, int which);
  void enableAxis(int which);
  void setCheckStyle(Control check);
  void onDivideClicked(Control check);

  QorEditBoxDist mWidth, mDepth, mXSpacing, mYSpacing, mXCount, mYCount;
  int mXDivide = kBySpacing;
  int mYDivide = kBySpacing;
  bool mInitialised = false;
  std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

/// The command line beside the dialog; the dialog is made with the prompt
/// and closed with it.
class QorUiPromptCeilingGridModify : public QorUiPromptDialogModify {
public:
  QorUiPromptCeilingGridModify(const KyDbObjectIdArray& ids, bool owningCommand);

  /// Null once the dialog is gone.
  QorUiDlgCeilingGridModify* gridDialog() const { return shownDialog() ? mGrid : nullptr; }
  /// The dialog's own action: match another grid.
  void onDialogAction() override { match(); }
  void match();

private:
  QorUiPromptCeilingGridModify(QorUiDlgCeilingGridModify* dialog, bool owningCommand);
  std::string promptText(const std::string& choices) const override;
  void runKeyword(int index) override;

  QorUiDlgCeilingGridModify* mGrid;
};
