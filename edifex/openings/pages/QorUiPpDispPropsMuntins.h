// QorUiPpDispPropsMuntins.h - the page of the muntins blocks of a door's or
// window's model display properties: the list, adding, editing and
// removing blocks, and whether they draw.
#pragma once
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "QorUiPp.h"

class QorDbDispPropsDoorModel;
struct QorMuntinsBlock;

/// The blocks change at once, in the sheet's transaction; OK writes the switch.
class QorUiPpDispPropsMuntins : public QorUiPpObject {
  DECLARE_DYNCREATE(QorUiPpDispPropsMuntins)
public:
  static constexpr UINT kTemplate = 2722;
  static constexpr int kBlockList = 2366;
  /// Shown as the inverse of the library's switch: ticked, the muntins are
  /// left out and their list is locked.
  static constexpr int kLeftOutCheck = 1493;
  static constexpr int kAddButton = 1179;
  static constexpr int kEditButton = 1193;
  static constexpr int kRemoveButton = 1230;
  /// Ticked, a change goes to every other model representation unasked.
  static constexpr int kApplyAutomaticallyCheck = 1289;
  /// The name of a new block, followed by 1, 2 ... while it is taken.
  static constexpr unsigned kNewNameText = 5867;

  QorUiPpDispPropsMuntins();

  void loadFromObject(KyDbObject* object) override;
  void applyToObject(KyDbObject* object) override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnInitDialog() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  std::string defaultSectionName() const override;
  void persistSettings(bool load, int reason) override;

  /// The first of the base name, then it followed by 1, 2 ..., that no block has.
  static std::string newBlockName(const QorDbDispPropsDoorModel& props);
  int selection() const { return mSelection; }

private:
  void onAdd();
  void onEdit();
  void onRemove();
  void fillBlockList();
  void enableControls();
  /// Runs the block dialog on `block`, at `index` in the list (-1 for a new one).
  bool editInDialog(QorMuntinsBlock& block, int index);
  /// The display properties of the other model representations a change of
  /// the block named so goes to, asking unless told not to; false when the
  /// user gave up.
  bool chooseCopies(const std::string& name, std::vector<KyDbObjectId>& copies);
  enum class CopyMode { kAdd, kRemove, kEdit };
  /// Each copy's block of that name goes; for an add or an edit `block` takes its place.
  void copyBlock(const std::vector<KyDbObjectId>& copies, const std::string& name,
                 const QorMuntinsBlock& block, CopyMode mode);

  CListBox mBlockList;
  int mLeftOut = 0;
  int mSelection = -1;
  bool mIsWindow = true;
  int mApplyAutomatically = 1;
  /// The other model representations that draw with display properties of this class.
  std::vector<KyDbObjectId> mOtherReps;
  /// Representations' defaults: the other representations' own. Otherwise
  /// the overrides for other model representations on the same style and
  /// on the objects concerned (the style's objects, or the one object).
  bool mIsDefault = false;
  bool mIsStyleOverride = false;
  struct Override {
    KyDbObjectId rep;
    KyDbObjectId props;
  };
  std::vector<Override> mStyleOverrides;
  std::vector<Override> mObjectOverrides;
  /// For a style's override: the first object of the style's override for
  /// the same representation, which every change reaches.
  KyDbObjectId mPairedOverride;
  void collectOverrides(const QorDbDispPropsDoorModel& props, KyDbObjectId owner);
  /// The object loaded last; the sheet's transaction keeps it open.
  QorDbDispPropsDoorModel* mProps = nullptr;
};
