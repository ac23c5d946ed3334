// QorUiPpDisplayPropsOverride.h - the display-property override page: the
// override list of one class's display representations for the edited object
// or style, with the sheet's floating viewer showing what the overrides do.
#pragma once
#include <memory>

#include "QorUiButtons.h"
#include "QorUiPp.h"

class KyRxClass;
class QorListCtrlDispPropsEdit;
class QorRxClassToObjectIdArray;
class QorUiDispPropsTmpInfo;

class QorUiPpDisplayPropsOverride : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpDisplayPropsOverride)
public:
  static constexpr UINT kTemplate = 23042;
  static constexpr int kEditButton = 22786;
  /// The list takes the place and id of this control of the template.
  static constexpr int kListPlaceholder = 22969;

  /// Neither is owned; the list takes the class's representations from the table.
  QorUiPpDisplayPropsOverride(const KyRxClass* entityClass,
                              const QorRxClassToObjectIdArray* representations);
  ~QorUiPpDisplayPropsOverride() override;

  void refreshViewerFromList(bool zoomExtents) { refreshViewer(zoomExtents); }
  void hideViewerFromList(bool hide) { hideViewer(hide); }
  /// The list's entry of its current row; null for none.
  QorUiDispPropsTmpInfo* selectedEntry() const;
  /// The style's entries follow its new name.
  void onStyleRenamed(const char* name);
  /// Opens the display-properties editor on the current row's entry.
  void editSelected();
  QorListCtrlDispPropsEdit& overrideList() const { return *mOverrideList; }
  /// The first object loaded (later ones are ignored: the list shows one
  /// object's levels); null before.
  KyDbObject* style() const { return mStyle; }

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void persistSettings(bool load, int reason) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  QorUiButtonIcon mIconButton;
  KyDbObject* mStyle = nullptr;
  std::unique_ptr<QorListCtrlDispPropsEdit> mOverrideList;
};
