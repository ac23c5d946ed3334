// QorUiPpOpenFillerStyle.h - the two pages door and window style sheets
// share: the dimensions (a box for each length of the family, the frame
// depth taken from the wall or not) and the design rules (a predefined shape
// or a custom profile, and the types that shape allows).
#pragma once
#include <memory>
#include <span>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorOpeningStyles.h"
#include "QorStrObjIdList.h"
#include "QorUiBitmaps.h"
#include "QorUiComboBoxEx.h"
#include "QorUiPp.h"
#include "QorUiShapeChoice.h"

class QorUiPpStdSizeOpening;

/// One length box of a dimensions page and the style value behind it.
struct QorStyleLengthBox {
  int control;
  unsigned label;
  QorEditBoxDist::CheckKind check;
  double (QorDbOpenFillerStyle::*get)() const;
  Kymo::ErrorStatus (QorDbOpenFillerStyle::*set)(double);
};

/// The family's page form: its template, its picture, and its boxes in the
/// order they are loaded and written.
struct QorStyleDimLayout {
  UINT templateId;
  QorOpenFillerKind kind;
  int picture;
  std::span<const QorStyleLengthBox> boxes;
};

class QorUiPpOpenFillerStyleDim : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpOpenFillerStyleDim)
public:
  static constexpr int kFrameDepth = 2131;
  static constexpr int kFrameWidth = 2132;
  static constexpr int kAutoFrameDepth = 1357;
  /// What a distance box sends the page once a changed value is committed.
  static constexpr UINT kValueCommitted = 3024;

  explicit QorUiPpOpenFillerStyleDim(const QorStyleDimLayout& layout);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  /// The style of the page's family, or null.
  QorDbOpenFillerStyle* styleOf(KyDbObject* object) const;
  void onAutoFrameDepthClicked();

  QorStyleDimLayout mLayout;
  std::vector<std::unique_ptr<QorEditBoxDist>> mBoxes;
  int mAutoFrameDepth = 0;
  QorUiCtrlBitmap mPicture;
};

/// The family's rules form: its template and its predefined shapes by
/// their place in the shape list.
struct QorStyleRulesLayout {
  UINT templateId;
  QorOpenFillerKind kind;
  std::span<const int> shapes;
};

class QorUiPpOpenFillerStyleDgnRules : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpOpenFillerStyleDgnRules)
public:
  static constexpr int kTypeList = 2372;
  static constexpr int kShapeCombo = QorUiShapeChoice::kShapeCombo;
  static constexpr int kProfileCombo = QorUiShapeChoice::kProfileCombo;
  static constexpr int kPredefinedButton = QorUiShapeChoice::kPredefinedButton;
  static constexpr int kProfileButton = QorUiShapeChoice::kProfileButton;

  /// Reads the working drawing's profile definitions.
  explicit QorUiPpOpenFillerStyleDgnRules(const QorStyleRulesLayout& layout);

  /// The page that follows the type and shape chosen here.
  void setStdSizePage(QorUiPpStdSizeOpening* page) { mStdSizePage = page; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  BOOL OnKillActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  int shape() const { return mChoice.shape(); }
  int styleType() const { return mType; }

private:
  QorDbOpenFillerStyle* styleOf(KyDbObject* object) const;
  bool typeAllowed(int type) const;
  void fillTypes();
  void selectType();
  void updateStdSizePage();
  /// A type the shape does not allow becomes 1; the sample and the sizes follow.
  void afterShapeChange();
  void onTypeChanged();

  QorStyleRulesLayout mLayout;
  QorUiShapeChoice mChoice;
  CListBox mTypes;
  QorUiPpStdSizeOpening* mStdSizePage = nullptr;
  int mType = 1;
};
