// QorUiFvInfillParameterEditor.h - the component editor's pane of one
// infill definition: its name, its kind (a simple panel of a thickness, or
// an infill that shows an object style), its alignment and offset, and the
// style with two options of a style infill. Every accepted value goes into
// the infill at once and the other views hear of kind and style changes.
#pragma once
#include <array>
#include <string>

#include "KyDbObjectId.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxNames.h"
#include "QorUiComboBoxEx.h"
#include "QorUiComboExJustify.h"
#include "QorUiCtrlListObject.h"
#include "QorUiFvGridAssemblyComponent.h"

class QorGeNestedGridInfillDef;
class QorGeNestedGridInfillStyled;

class QorUiFvInfillParameterEditor : public QorUiFvGridAssemblyComponent {
  DECLARE_DYNCREATE(QorUiFvInfillParameterEditor)
public:
  static constexpr UINT kTemplate = 1972;
  enum Control : int {
    kNameBox = 2113,
    kKindCombo = 1378,
    kOffsetBox = 2114,
    kAlignmentCombo = 1377,
    kCaption = 6990,
    kThicknessBox = 2115,
    kStyleTree = 2378,
    kStyleFrame = 6987,
    kFirstOptionCheck = 2310,
    kSecondOptionCheck = 2311,
    kLayoutFrame = 6993,
  };
  enum KindItem : int { kPanelItem = 0, kStyleItem = 1 };

  QorUiFvInfillParameterEditor();

  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void layoutControls() override;
  QorUniqueNameValidator* nameValidator() override;

  /// Shows the document's current infill; false when it is none.
  bool load();
  QorGeNestedGridInfillDef* shownInfill() const { return mInfill; }
  /// The style a simple panel takes when it becomes a style infill.
  KyDbObjectId rememberedStyle() const { return mRememberedStyle; }
  /// The combo position an alignment shows at, and the alignment a position sets.
  static int alignmentPosition(int alignment);
  static int positionAlignment(int position);

protected:
  LRESULT onNameCommitted(WPARAM, LPARAM);
  LRESULT onValueCommitted(WPARAM id, LPARAM);
  void onKindChosen();
  void onAlignmentChosen();
  void onOptionClicked();
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  DECLARE_MESSAGE_MAP()

private:
  void showPanel();
  void showStyle();
  void showPage(bool style);
  /// The tree's item of the style is shown bold and selected, the one before not bold.
  void markStyle(KyDbObjectId style);
  void setBold(HTREEITEM item, bool on);
  /// The style trees' object styles, by category; the first becomes the remembered one.
  void fillStyles();
  void onStyleChosen(const NMTREEVIEW& change);
  QorGeNestedGridInfillStyled* styled() const;

  QorEditBoxSymbolName mName;
  QorUiComboBoxEx mKindCombo;
  QorEditBoxDist mOffset;
  QorUiComboExJustify mAlignment;
  CStatic mCaption;
  QorEditBoxDist mThickness;
  QorUiTreeCtrlObject mStyles;
  std::array<int, 2> mOptions{};
  QorGeNestedGridInfillDef* mInfill = nullptr;
  KyDbObjectId mRememberedStyle;
  HTREEITEM mBoldItem = nullptr;
};
