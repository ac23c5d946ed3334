// QorListCtrlWallRecords.h - the category lists of a wall's records: its
// body modifiers, the objects interfering with it and its cleanup priority
// overrides. Each row holds a copy of one record; edits change the copies
// only, and applying replaces the wall's records of that kind by the rows'.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "KyDbObjectId.h"
#include "QorCategoryDataController.h"
#include "QorCategoryEditors.h"
#include "QorWallRecords.h"

class QorDbWall;
class QorDbWallStyle;

/// The row menu of the wall record lists and its commands.
inline constexpr UINT kQorWallRecordMenu = 2464;
enum : UINT { kQorWallRecordAdd = 2462, kQorWallRecordDelete = 2463 };

/// "(position) name" of each component of the style, with the position as
/// the entry's data; empty for a null style.
std::vector<CCatComboItem> qorWallComponentChoices(const QorDbWallStyle* style);
/// "(position) name" of the style's component of the id; empty when it has none.
std::string qorWallComponentText(const QorDbWallStyle* style, int componentId);
/// The id of the style's component at the position; none outside the style.
std::optional<int> qorWallComponentIdAt(KyDbObjectId styleId, int position);
/// The position of the component in the style's choices; 0 when it has none.
int qorWallComponentChoice(KyDbObjectId styleId, int componentId);
/// Whether the style has a component of the id (false when it doesn't open).
bool qorWallStyleHasComponent(KyDbObjectId styleId, int componentId);

/// What the rows of every wall record list share: a row per record, its copy
/// in a hidden cell, deletion of the selected row by key, menu or caller,
/// and the owner's notifications dispatched by code.
class QorListCtrlWallRecordsBase : public CCategoryDataController {
public:
  /// The answer to a notification of the list's view.
  LRESULT onNotify(const NMCATEGORY& record);
  /// Takes the first selected row out with its copy; false without one.
  virtual bool deleteSelectedRow();
  /// The combo editor's style word: the value cell's and the name cell's
  /// choices (value -2) keep the order they are given in, the others are
  /// sorted. Only rows of two or more extra cells are ours.
  static void onComboStyle(const NMCATEGORY& record, LRESULT& result);

  /// The cells of a row: the description or priority, then the copy.
  static constexpr int kTextCell = 0;
  static constexpr int kCopyCell = 1;

protected:
  /// Deletes every row; an attached view gets the three column titles.
  void setColumnTitles(const std::array<unsigned, 3>& titles);
  /// A row's copy as the cell holds it.
  static const void* copyOf(const CCategoryData& row);
  /// Appends the row holding the copy; false when nothing was added.
  bool addCopyRow(CCategoryData& row, const void* copy, std::uint32_t flags, int image,
                  bool applyFlags);
  /// The first selected row, or null.
  CCatDisplayItem* selectedRow() const;
  virtual void forgetCopy(const void* copy) = 0;
  virtual void forgetAllCopies() = 0;
  /// A nonzero answer refuses the cell's new value.
  virtual LRESULT onValueChanged(const NMCATEGORY& record) = 0;
  /// Fills the cell's choices; the current one's index.
  virtual LRESULT onGetChoices(const NMCATEGORY& record) = 0;
  virtual LRESULT onKeyDown(const NMCATEGORY& record);
  /// After `onComboStyle`: a list whose choices sit in another cell keeps their order too.
  virtual void keepChoiceOrder(const NMCATEGORY&) const {}
  void onContextMenu(const NMCATEGORY& record);
  /// The list that adds rows gets popup 0 with its Add command while no row is selected.
  virtual bool addsRows() const { return false; }
  virtual void addRow() {}
  /// The name cell's choices, the style's components; the position of the
  /// row's component among them.
  static LRESULT componentChoices(const NMCATEGORY& record, KyDbObjectId styleId,
                                  const int* componentId);
  /// The component chosen in the name cell (its position is the entry's
  /// data) written into the row's record; 1 refuses a position the style lacks.
  static LRESULT chooseComponent(const NMCATEGORY& record, KyDbObjectId styleId, int* componentId);
  /// Clears the sort style in the combo style word the record points at.
  static void unsorted(const NMCATEGORY& record);
  /// Whether the record's cell is the row's value cell, name cell or extra cell n.
  static bool isCell(const NMCATEGORY& record, int n);
};

/// The same, with copies of one kind of record.
template <class Record> class QorListCtrlWallRecords : public QorListCtrlWallRecordsBase {
public:
  /// The copy of the row; null for a missing row or one without a copy.
  Record* rowRecord(int index) const
  {
    const CCatDisplayItem* row = index >= 0 ? getItemPtr(index) : nullptr;
    return row ? recordOf(*row) : nullptr;
  }
  /// The rows' records in order, up to the first row without one.
  std::vector<Record> rowRecords() const
  {
    std::vector<Record> records;
    for (int i = 0; i < getItemCount(); ++i) {
      const Record* copy = rowRecord(i);
      if (!copy)
        break;
      records.push_back(*copy);
    }
    return records;
  }

protected:
  Record* recordOf(const CCategoryData& row) const
  {
    return static_cast<Record*>(const_cast<void*>(copyOf(row)));
  }
  bool addRecordRow(CCategoryData& row, const Record& record, std::uint32_t flags, int image,
                    bool applyFlags)
  {
    auto copy = std::make_unique<Record>(record);
    if (!addCopyRow(row, copy.get(), flags, image, applyFlags))
      return false;
    mCopies.push_back(std::move(copy));
    return true;
  }
  void forgetCopy(const void* copy) override
  {
    std::erase_if(mCopies, [copy](const auto& held) { return held.get() == copy; });
  }
  void forgetAllCopies() override { mCopies.clear(); }

private:
  std::vector<std::unique_ptr<Record>> mCopies;
};

/// The body modifiers of a wall: component, operation and description.
class QorListCtrlBodyModifiers : public QorListCtrlWallRecords<QorWallBodyModifier> {
public:
  /// Keeps the style whose components the rows name and lists the wall's modifiers.
  virtual void init(const QorDbWall* wall, const KyDbObjectId* styleId);
  /// Replaces the wall's body modifiers by the rows'; its other records stay.
  virtual void applyToWall(QorDbWall* wall);
  virtual void setupColumns();
  virtual void loadFromWall(const QorDbWall* wall);

  /// Appends the modifier's row; its component is missing without a style.
  bool addModifierRow(const QorWallBodyModifier& modifier, const QorDbWallStyle* style);
  /// The component of the row's modifier; 0 without one.
  int rowComponent(int index) const;
  /// Whether another row's modifier than `except` acts on the component.
  bool componentInUse(int componentId, const QorWallBodyModifier* except) const;
  KyDbObjectId styleId() const { return mStyleId; }

  /// The operation's text; empty for an unknown one.
  static std::string operationText(int operation);
  /// Longer descriptions are refused.
  static constexpr std::size_t kMaxDescription = 255;

protected:
  LRESULT onValueChanged(const NMCATEGORY& record) override;
  LRESULT onGetChoices(const NMCATEGORY& record) override;

private:
  KyDbObjectId mStyleId;
};

/// The objects a wall takes into account for its body, with their modes.
class QorListCtrlInterferenceObjects : public QorListCtrlWallRecords<QorWallInterference> {
public:
  /// Titles the columns and lists the wall's interference records.
  virtual void init(const QorDbWall* wall);
  /// Replaces the wall's interference records by the rows'.
  virtual void applyToWall(QorDbWall* wall);

  bool addInterferenceRow(const QorWallInterference& interference);
  static std::string modeText(int mode);

protected:
  LRESULT onValueChanged(const NMCATEGORY& record) override;
  LRESULT onGetChoices(const NMCATEGORY& record) override;
  /// The modes, in the value cell, are listed in their own order.
  void keepChoiceOrder(const NMCATEGORY& record) const override;
};

/// A wall's cleanup priority overrides, one row per component and end; the
/// wall's endcap and radius overrides are kept aside, one per kind and end.
class QorListCtrlPriorityOverrides : public QorListCtrlWallRecords<QorWallComponentOverride> {
public:
  /// Titles the columns and lists the wall's priority overrides, keeping the style.
  virtual void init(const QorDbWall* wall);
  /// Replaces all the wall's overrides by the rows', then the ones kept aside.
  virtual void applyToWall(QorDbWall* wall);

  /// A row at the end: a copy of the selected row, or a new override on the
  /// style's first component at the start; nothing without a style.
  void addOverride(KyDbObjectId styleId);
  /// Appends the override's row; its component is invalid without a style.
  bool addOverrideRow(const QorWallComponentOverride& override, const QorDbWallStyle* style);
  /// The first row whose component the style lacks, or -1.
  int firstInvalidRow() const;
  KyDbObjectId styleId() const { return mStyleId; }
  static std::string endText(int end);

protected:
  LRESULT onValueChanged(const NMCATEGORY& record) override;
  LRESULT onGetChoices(const NMCATEGORY& record) override;
  LRESULT onKeyDown(const NMCATEGORY& record) override;
  bool addsRows() const override { return true; }
  void addRow() override { addOverride(mStyleId); }

private:
  /// The endcap and radius overrides at the start and at the end.
  std::array<std::optional<QorWallComponentOverride>, 4> mAside;
  KyDbObjectId mStyleId;
};
