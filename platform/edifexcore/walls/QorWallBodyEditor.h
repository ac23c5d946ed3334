// QorWallBodyEditor.h - the in-place editor of a wall's body modifiers: each
// modifier's solid is shown as a free-form mass element where the wall
// shows it, which the user reshapes; a save gives each modifier the
// element's solid back, a discard leaves the modifiers as they were.
#pragma once
#include "QorEdifexClass.h"
#include "QorWallEditors.h"

/// The body modifier one component of the editor shows.
struct QOR_EDIFEX_API QorWallBodyEditorComponentData {
  int modifierIndex = 0;

  bool isValid() const { return modifierIndex >= 0; }
  template <class F> void fields(F& f) { f.integer(90, modifierIndex); }
};

class QOR_EDIFEX_API QorWallBodyEditorComponent
    : public QorWallDataEditorComponent<QorWallBodyEditorComponent,
                                        QorWallBodyEditorComponentData> {
public:
  KYRX_DECLARE_MEMBERS(QorWallBodyEditorComponent)

  int modifierIndex() const { return mData.modifierIndex; }
  /// eInvalidInput for a negative index.
  Kymo::ErrorStatus setModifierIndex(int index) { return storeIndex(mData.modifierIndex, index); }
  /// The modifier's solid as a free-form mass element in the wall's space.
  Kymo::ErrorStatus createEditEntity() override;
  /// The modifier takes the element's solid, carried back into the wall.
  Kymo::ErrorStatus applyEdit() override;
};

class QOR_EDIFEX_API QorImpWallBodyEditor : public QorImpInplaceEditor {
public:
  KYRX_DECLARE_MEMBERS(QorImpWallBodyEditor)
  /// eInvalidInput unless the other is a body-modifier editor.
  Kymo::ErrorStatus copyFrom(const KyRxObject* other) override;
  /// One component a body modifier with a solid; eInvalidInput without one.
  Kymo::ErrorStatus createComponents() override;
};

class QOR_EDIFEX_API QorDbWallBodyEditor : public QorDbInplaceEditor {
  QOR_EDIFEX_CLASS_MEMBERS(QorDbWallBodyEditor)

public:
  QorDbWallBodyEditor();
  const KyRxClass* impBaseClass() const override { return QorImpWallBodyEditor::desc(); }
};
