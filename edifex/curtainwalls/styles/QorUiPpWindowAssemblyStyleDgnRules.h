// QorUiPpWindowAssemblyStyleDgnRules.h - the Design Rules page of a window
// assembly style's sheet: the outline of the style's assemblies, one of the
// thirteen predefined shapes or a profile definition of the drawing.
#pragma once
#include "QorUiPp.h"
#include "QorUiShapeChoice.h"

class QorUiPpWindowAssemblyStyleDgnRules : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpWindowAssemblyStyleDgnRules)
public:
  static constexpr UINT kTemplate = 2815;
  static constexpr int kShapeCombo = QorUiShapeChoice::kShapeCombo;
  static constexpr int kProfileCombo = QorUiShapeChoice::kProfileCombo;
  static constexpr int kPredefinedButton = QorUiShapeChoice::kPredefinedButton;
  static constexpr int kProfileButton = QorUiShapeChoice::kProfileButton;

  /// Reads the working drawing's profile definitions, making their
  /// dictionary when it is missing.
  QorUiPpWindowAssemblyStyleDgnRules();

  /// The shape code of a place in the shape list, and back: the list keeps
  /// the gothic arch (6) last; places and codes outside it stand for 0.
  int shapeAt(int index) const { return mChoice.shapeAt(index); }
  int indexOf(int shape) const { return mChoice.indexOf(shape); }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  /// What OK writes: a predefined code, or 13 for the chosen profile.
  int shape() const { return mChoice.shape(); }

private:
  QorUiShapeChoice mChoice;
};
