// QorUiPpMaterialAssignment.h - materials per display component: the list of
// an object's (or a style's) material components, showing where each material
// comes from and letting the user pick another, override the style's on this
// object or take it back, make a new material or edit one; and the page that
// holds the list with its New and Edit buttons. Every change is written into
// the drawing at once, inside the sheet's transaction.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxCollections.h"
#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorGenericDbObject.h"
#include "QorStrObjIdList.h"
#include "QorUiButtons.h"
#include "QorUiGroupedListCtrl.h"
#include "QorUiPp.h"

class KyDbDatabase;
class KyDbObject;
class QorOverrideMaterialAssignment;
class QorUiPpMaterialAssignment;

/// One row: a material component and where its material comes from.
struct QorMaterialEntry {
  enum Source : int { kOwn = 0, kOverridden = 1, kFromStyle = 2 };
  /// The style-side record holding the component; null for the object's own.
  KyDbObjectId sourceRecordId;
  /// Null for none.
  KyDbObjectId materialId;
  std::string componentName;
  /// For style components: the record's description, " - ", its name.
  std::string sourceText;
  int source = kOwn;
  int position = -1;
  std::int16_t componentIndex = -1;
  /// The style record's representation key; 0 for the object's own components.
  int representationKey = -1;
};

class QorListCtrlMaterialsEdit : public QorUiGroupedListCtrl {
public:
  /// Cell states of the rows (those of the grouped list).
  static constexpr DWORD kSourceCellState = CLgcData::kReadOnly;
  static constexpr DWORD kToggleCellState =
      CLgcData::kHasImage | CLgcData::kImageOnly | CLgcData::kReadOnly;
  static constexpr DWORD kStyleMaterialState = CLgcData::kGrayText | CLgcData::kReadOnly;
  /// The list's own styles beside those its creator gives.
  static constexpr DWORD kListStyles =
      GLS_NOCOLUMNHILITE | GLS_MULTISELECT | GLS_OWNERDRAW | GLS_NOCOLUMNMOVE | GLS_CLICKEDIT;

  QorListCtrlMaterialsEdit();
  ~QorListCtrlMaterialsEdit() override;

  /// The style's own components, every one editable.
  virtual void setStyle(KyDbObject* style);
  /// The object's own components, then those of the style records it refers
  /// to, each taken from the style or overridden on the object.
  virtual void setEntity(KyDbObject* entity);
  /// Made once: the list keeps its mode.
  virtual void setupColumns();
  virtual void fillRows();

  /// Style mode only: the rows read from the style again.
  void refreshForStyle();
  /// The column layout under the key of the present mode.
  void saveLayout();
  std::string layoutSection() const;
  /// True when rows are selected and all of them have the same material.
  bool selectionSharesMaterial() const;
  void editMaterialDefinition();
  void newMaterial();
  /// To every selected row editable here (style mode, or not taken from the style).
  void setMaterialForSelection(const std::string& name, KyDbObjectId id);

  void setOwnerPage(QorUiPpMaterialAssignment* page) { mOwnerPage = page; }
  const std::vector<QorMaterialEntry>& entries() const { return mEntries; }
  const QorStrObjIdList& materials() const { return mMaterials; }
  bool isStyleMode() const { return mStyleMode; }
  bool hasNoStyleRecords() const { return mNoStyleRecords; }
  /// Null when the mode has no such column.
  CListGroup* sourceColumn() const { return mSourceColumn; }
  CListGroup* toggleColumn() const { return mToggleColumn; }
  CListGroup* materialColumn() const { return mMaterialColumn; }
  int materialColumnIndex() const { return mMaterialColumnIndex; }
  int imageOverridden() const { return mImageOverridden; }
  int imageFromStyle() const { return mImageFromStyle; }

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

private:
  void prepare();
  void refillMaterials();
  KyDbDatabase* database() const;
  std::string materialName(KyDbObjectId id) const;
  void showMaterial(int row, const QorMaterialEntry& entry);
  void showSource(int row, const QorMaterialEntry& entry);
  /// The entry of a row; null for a row without one.
  QorMaterialEntry* entryOfRow(int row);
  const QorMaterialEntry* entryOfRow(int row) const;
  void addRecordEntries(const KyDbObjectId& record, int key,
                        const std::vector<QorOverrideMaterialAssignment*>& overrides);
  /// The object's material override of the entry's component; its index, or -1.
  int findOverride(const QorMaterialEntry& entry) const;
  KyDbObjectId styleMaterial(const QorMaterialEntry& entry) const;
  void applyEntry(const QorMaterialEntry& entry);
  void toggleSource(int row);
  void afterMaterialEdit(int row);
  int dropDownChoices(int row, CStringArray& entries);
  void notifyPage();

  std::vector<QorMaterialEntry> mEntries;
  QorStrObjIdList mMaterials{false};
  std::string mOverrideSourceText;
  std::string mObjectSourceText;
  QorGenericDbObject mEdited;
  QorUiPpMaterialAssignment* mOwnerPage = nullptr;
  std::unique_ptr<CImageList> mImages;
  CListGroup* mSourceColumn = nullptr;
  CListGroup* mToggleColumn = nullptr;
  CListGroup* mMaterialColumn = nullptr;
  int mMaterialColumnIndex = 2;
  int mImageOverridden = -1;
  int mImageFromStyle = -1;
  int mImageNone = -1;
  bool mNoStyleRecords = false;
  bool mStyleMode = false;
};

/// The Materials page of object and style sheets. Its own apply step writes
/// nothing: the list has written every change already.
class QorUiPpMaterialAssignment : public QorUiPpFloatingViewerBased {
  DECLARE_DYNAMIC(QorUiPpMaterialAssignment)
public:
  static constexpr UINT kTemplate = 23035;
  static constexpr int kNewButton = 22785;
  static constexpr int kEditButton = 22787;
  static constexpr int kList = 23007;

  QorUiPpMaterialAssignment();
  ~QorUiPpMaterialAssignment() override;

  QorListCtrlMaterialsEdit& list() { return *mList; }
  /// Enables Edit for a selection of one material; the viewer follows.
  virtual void selectionChanged();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject*) override {}
  void onAddedToSheet() override {}
  /// Saves the column layout after OK, never after Cancel.
  void persistSettings(bool load, int reason) override;
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
  QorUiButtonIcon mNewButton;
  QorUiButtonIcon mEditButton;
  std::unique_ptr<QorListCtrlMaterialsEdit> mList;
  QorGenericDbObject mEdited;
};
