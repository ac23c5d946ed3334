// QorUiPpWindowAssemblyStyleDgnRules.h - the Design Rules page of a window
// assembly style's sheet: the outline of the style's assemblies, one of the
// thirteen predefined shapes or a profile definition of the drawing.
#pragma once
#include "KyAfxControls.h"
#include "QorUiPp.h"
#include "QorUiProfileChoice.h"

class QorUiPpWindowAssemblyStyleDgnRules : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpWindowAssemblyStyleDgnRules)
public:
  static constexpr UINT kTemplate = 2815;
  static constexpr int kShapeCombo = 2862;
  static constexpr int kProfileCombo = 2837;
  static constexpr int kPredefinedButton = 2948;
  static constexpr int kProfileButton = 2909;

  /// Reads the working drawing's profile definitions, making their
  /// dictionary when it is missing.
  QorUiPpWindowAssemblyStyleDgnRules();

  /// The shape code of a place in the shape list, and back: the list keeps
  /// the gothic arch (6) last; places and codes outside it stand for 0.
  static int shapeAt(int index);
  static int indexOf(int shape);

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// What OK writes: a predefined code, or 13 for the chosen profile.
  int shape() const { return mShape; }

private:
  void enableShapeControls();
  void onShapeSourceChanged();
  void onShapeChanged();
  void onProfileChanged();

  CComboBox mShapes;
  QorUiProfileChoice mProfile;
  int mUseProfile = 0;
  int mShapeIndex = 0;
  /// The predefined shape kept while the profile is chosen.
  int mLastShape = 0;
  int mShape = 0;
};
