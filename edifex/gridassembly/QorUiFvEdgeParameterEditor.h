// QorUiFvEdgeParameterEditor.h - the component editor's pane of one edge
// definition, the member drawn along a grid line: its name, width and depth,
// its offsets across and along the line, and an optional profile with its
// rotation, mirroring and sizing. Every accepted value goes into the edge at
// once and the preview follows.
#pragma once
#include <array>
#include <string>

#include "QorEditBoxDist.h"
#include "QorEditBoxNames.h"
#include "QorEditBoxValues.h"
#include "QorStrObjIdList.h"
#include "QorUiComboBoxEx.h"
#include "QorUiFvGridAssemblyComponent.h"

class QorGeNestedGridEdgeDef;

class QorUiFvEdgeParameterEditor : public QorUiFvGridAssemblyComponent {
  DECLARE_DYNCREATE(QorUiFvEdgeParameterEditor)
public:
  static constexpr UINT kTemplate = 1968;
  enum Control : int {
    kNameBox = 2113,
    kProfileCombo = 1375,
    kDepthBox = 2112,
    kWidthBox = 2107,
    kOffsetXBox = 2110,
    kOffsetYBox = 2111,
    kStartBox = 2109,
    kEndBox = 2108,
    kRotationBox = 2228,
    kFitDepthCheck = 1374,
    kFitWidthCheck = 1373,
    kMirrorXCheck = 1397,
    kMirrorYCheck = 1398,
    kUseProfileCheck = 1376,
  };
  /// The kind key before the first load: no edge list holds the edge.
  static constexpr int kNoEdgeKind = 23;

  QorUiFvEdgeParameterEditor();

  void DoDataExchange(CDataExchange* dx) override;
  void OnInitialUpdate() override;
  void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
  void layoutControls() override;
  /// The boundary-edge names for kind 15, the internal-edge names for 16.
  QorUniqueNameValidator* nameValidator() override;

  /// Shows the document's current edge; false when it is none.
  bool load();
  QorGeNestedGridEdgeDef* shownEdge() const { return mEdge; }
  /// 15 boundary edge, 16 internal edge.
  int kindKey() const { return mKindKey; }
  /// Loads that put an edge's values into the boxes.
  int valueLoads() const { return mValueLoads; }

protected:
  LRESULT onNameCommitted(WPARAM, LPARAM);
  LRESULT onValueCommitted(WPARAM id, LPARAM);
  void onFlagClicked();
  void onUseProfile();
  void onProfileChosen();
  DECLARE_MESSAGE_MAP()

private:
  /// The profile controls follow the use-a-profile check.
  void enableProfileControls();
  /// The drawing's profile definitions, read once.
  void fillProfiles();
  void loadValues();

  QorEditBoxSymbolName mName;
  QorUiComboExObject mProfileCombo;
  QorEditBoxDist mDepth;
  QorEditBoxDist mWidth;
  QorEditBoxDist mOffsetX;
  QorEditBoxDist mOffsetY;
  QorEditBoxDist mStart;
  QorEditBoxDist mEnd;
  QorEditBoxAngle mRotation;
  /// Fit to depth, fit to width, mirror in X, mirror in Y.
  std::array<int, 4> mFlagStates{};
  int mUseProfile = 0;
  QorGeNestedGridEdgeDef* mEdge = nullptr;
  int mKindKey = kNoEdgeKind;
  QorStrObjIdList mProfiles;
  int mValueLoads = 0;
};
