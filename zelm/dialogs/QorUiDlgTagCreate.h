// QorUiDlgTagCreate.h - the dialog of the plain tag commands: the definition
// of the new tags, their scale and an added rotation, beside the rotation the
// selected objects share. It writes nothing: the command reads it after OK.
#pragma once
#include <string>

#include "KyDbObjectId.h"
#include "KyGeScale3d.h"
#include "QorEditBoxDist.h"
#include "QorEditBoxValues.h"
#include "QorStrObjIdList.h"
#include "QorUiDlgBase.h"

class QorUiDlgTagCreate : public QorUiDlgBase {
public:
  static constexpr UINT kTemplate = 28660;
  enum Control : int {
    kDefinitionCombo = 28717,
    kXScaleBox = 28691,
    kYScaleBox = 28692,
    kZScaleBox = 28693,
    kRotationBox = 28688,
    kObjectRotationBox = 28687,
  };
  /// What the scale boxes and the rotation box send when their value changes.
  static constexpr UINT kScaleChanged = 2024;
  static constexpr UINT kRotationChanged = 2025;
  /// Rotations closer than this count as one.
  static constexpr double kSameRotation = 1e-8;

  /// `selection` holds at least one object.
  QorUiDlgTagCreate(const std::string& definitionName, const KyDbObjectIdArray& selection);

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// The selection's common rotation with the UCS angle; 0 and `mixed` when they differ.
  double objectRotation(bool& mixed) const;
  double rotation() const { return mRotation; }
  const KyGeScale3d& scale() const { return mScale; }
  KyDbObjectId definitionId() const { return mDefinitionId; }

private:
  void onDefinitionChosen();

  CComboBox mDefinitions;
  QorEditBoxDist mXScale, mYScale, mZScale;
  QorEditBoxAngle mRotationBox, mObjectRotationBox;
  KyDbObjectId mDefinitionId;
  QorStrObjIdList mNames;
  int mListIndex = -1;
  double mRotation = 0.0;
  double mObjectRotation = 0.0;
  bool mMixed = false;
  KyGeScale3d mScale{1.0, 1.0, 1.0};
};
