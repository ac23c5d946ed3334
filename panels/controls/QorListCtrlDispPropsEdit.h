// QorListCtrlDispPropsEdit.h - the override list: one row per display
// representation of a class of objects, showing at which level (the object,
// its style or the drawing default) the representation's display properties
// are taken, with a switch per row that turns an override on or off. The
// changes are made in the owner's transaction and settled by `apply`.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyAfxControls.h"
#include "KyDbObjectId.h"
#include "QorGenericDbObject.h"
#include "QorUiGroupedListCtrl.h"

class KyDbObject;
class KyRxClass;
class QorDbDispProps;
class QorDbDispRep;
class QorOverrideDispProps;
class QorRxClassToObjectIdArray;
class QorUiPpObject;

/// Where the list keeps its column layout in the user's settings.
inline constexpr const char* kQorDispPropsOverrideListSection =
    "Dialogs\\QorUiPpDisplayPropsOverride_List";

/// One level at which a representation's display properties can be
/// overridden, as the list holds it until it applies.
class QorUiDispPropsTmpInfo {
public:
  QorUiDispPropsTmpInfo() = default;
  virtual ~QorUiDispPropsTmpInfo();
  QorUiDispPropsTmpInfo(const QorUiDispPropsTmpInfo&) = delete;
  QorUiDispPropsTmpInfo& operator=(const QorUiDispPropsTmpInfo&) = delete;

  /// The display properties this entry stands for: its override's, or the
  /// representation's default ones; null when it has none.
  KyDbObjectId dispPropsId() const;

  /// Open for write in the owner's transaction; never the entry's.
  QorDbDispRep* rep = nullptr;
  /// How the row names the entry, and how the list finds it again.
  std::string label;
  /// The object or style whose overrides are meant; empty for the drawing default.
  QorGenericDbObject source;
  bool overrideOn = false;
  /// The override as it will be written into the source.
  std::unique_ptr<QorOverrideDispProps> overrideCopy;
  bool drawingDefault = false;
};

class QorListCtrlDispPropsEdit : public QorUiGroupedListCtrl {
public:
  static constexpr int kLabelKey = 0;
  static constexpr int kSwitchKey = 1;

  /// Takes the class's representations from the table; neither is owned.
  QorListCtrlDispPropsEdit(const KyRxClass* objectClass,
                           const QorRxClassToObjectIdArray* representations);
  ~QorListCtrlDispPropsEdit() override;

  /// False, after showing why, when there is no class or no representation of it.
  bool hasClassData() const;
  /// The object or style whose levels are listed; null is ignored.
  virtual void setObject(KyDbObject* object);
  void setOwnerPage(QorUiPpObject* page) { mOwnerPage = page; }
  /// Reads every representation's levels; makes a missing drawing default.
  void loadEntries();
  /// Images, columns and rows, the first active representation selected.
  void initialize();
  /// Writes the overrides switched on into their sources, takes the others
  /// away, and keeps or drops the display properties made meanwhile.
  virtual void apply();
  /// Opens the display-properties editor on the current row's entry; true
  /// when the editor changed it.
  bool editCurrentDisplayProps();
  /// The current row's entry named in its label column; null for none.
  QorUiDispPropsTmpInfo* getCurrentEntry() const;
  /// Leaves `label` as it was when there is no current entry.
  void getCurrentLabel(std::string& label) const;
  /// Style entries take the style's new name (style sheets only).
  void renameStyleEntries(const char* name);
  void saveLayout();

  bool isStyleEdit() const { return mStyleEdit; }
  /// The entries of a row's representation, in their order; empty for none.
  std::vector<QorUiDispPropsTmpInfo*> entriesOfRow(int row) const;
  int onImage() const { return mOnImage; }
  int offImage() const { return mOffImage; }

  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
  /// Runs the command module's display-properties editor on one record:
  /// whether the user confirmed, or nothing when no editor is installed.
  virtual std::optional<bool> runEditor(const KyRxClass* propsClass, KyDbObjectId propsId,
                                        bool& modified);

private:
  struct RepEntries {
    QorDbDispRep* rep = nullptr;
    std::vector<std::unique_ptr<QorUiDispPropsTmpInfo>> entries;
  };
  RepEntries* entriesOf(const QorDbDispRep* rep);
  const RepEntries* entriesOf(const QorDbDispRep* rep) const;
  void loadSources(RepEntries& bucket);
  void loadDrawingDefault(RepEntries& bucket);
  /// A new record for the representation with its drawing's defaults; null
  /// when the representation makes none.
  std::unique_ptr<QorDbDispProps> newDispProps(QorDbDispRep& rep) const;
  /// Files it in "QOR_DISPLAY_PROPS_DEFAULTS" and makes it the representation's default.
  bool fileDrawingDefault(QorDbDispRep& rep, std::unique_ptr<QorDbDispProps> props) const;
  void buildImages();
  void buildColumns();
  void buildRows();
  void showEntry(int row, const QorUiDispPropsTmpInfo& entry, int image);
  /// The entry's label in the row, read-only, bold for an active representation.
  void showLabel(int row, const QorUiDispPropsTmpInfo& entry);
  bool isActive(const QorDbDispRep& rep) const;
  bool editableHere(const QorUiDispPropsTmpInfo& entry) const;
  /// The index of the row's entry whose label column names it; -1 for none.
  int labelledIndex(int row) const;
  /// The result of a click on the row's switch: 1 when it changed the row.
  LRESULT onSwitchClick(int row);
  bool makeEffective(std::vector<QorUiDispPropsTmpInfo*>& entries, std::size_t index);
  bool switchOff(QorUiDispPropsTmpInfo& entry);
  /// The editor on the entry's display properties, the owner's viewer hidden
  /// meanwhile; nothing when they don't open or no editor ran.
  std::optional<bool> editEntry(const QorUiDispPropsTmpInfo& entry, bool& modified);
  void refreshOwnerViewer() const;
  void hideOwnerViewer(bool hide) const;

  const KyRxClass* mClass;
  KyDbObjectIdArray mRepIds;
  KyDbObjectIdArray mActiveIds;
  std::vector<RepEntries> mEntries;
  KyDbObject* mObject = nullptr;
  QorUiPpObject* mOwnerPage = nullptr;
  bool mStyleEdit = false;
  std::unique_ptr<CImageList> mImages;
  int mOnImage = -1;
  int mOffImage = -1;
  int mFallbackImage = -1;
  int mRepImage = -1;
  int mNamedRepImage = -1;
};
