// QorGroupedListNodes.h - the records of the grouped list: a row, a cell, the
// cell store of a header node, the header node itself and the set of all
// nodes of one control, which normalises their levels after each change.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxObject.h"
#include "KyComObject.h"
#include "KyWinTypes.h"
#include "KyWinUserTypes.h"

class CListGroup;
class CListGroupSet;

/// One row: its title, the caller's data (never freed here), state and image.
class CGlcRow : public CObject {
public:
  /// State bits: title alignment (text-drawing flags) and how the title draws.
  static constexpr DWORD kAlignMask = 0x3;
  static constexpr DWORD kImageBeforeTitle = 0x10000;
  static constexpr DWORD kNoTitleText = 0x20000;
  static constexpr DWORD kBoldTitle = 0x40000;

  std::string title;
  LPARAM itemData = 0;
  DWORD state = 0;
  int image = -1;
};

/// One cell, copied by value; the value owns its text.
struct CLgcData {
  static constexpr DWORD kGrayText = 0x0040;
  static constexpr DWORD kReadOnly = 0x0080;
  static constexpr DWORD kImageOnly = 0x0100;
  static constexpr DWORD kHasImage = 0x0200;
  static constexpr DWORD kBold = 0x0400;

  CComVariant value;
  DWORD flags = 0;
  int textLimit = 0;
  int image = -1;
};

/// The cells of one header node, one per row, with its stored width and format.
class CListGroupData {
public:
  static constexpr DWORD kRightAligned = 0x1;
  static constexpr DWORD kCentred = 0x2;
  static constexpr DWORD kCellButton = 0x10;
  static constexpr int kDefaultWidth = 80;

  explicit CListGroupData(int id = 0) : mId(id) {}
  virtual ~CListGroupData() = default;

  int getCount() const { return static_cast<int>(mCells.size()); }
  /// A default record for an index out of range.
  CLgcData getCell(int index) const;
  /// False for an index out of range.
  bool setCell(int index, const CLgcData& cell);
  /// Clamped to the ends.
  void insertCell(int index, const CLgcData& cell);
  bool removeCell(int index);
  void swapCells(int a, int b);
  /// Emptied, then `count` default records.
  void resize(int count);
  void setFlags(DWORD clear, DWORD set) { formatFlags = (formatFlags & ~clear) | set; }
  int getId() const { return mId; }
  void setId(int id) { mId = id; }
  CListGroup* getOwner() const { return mOwner; }
  void setOwner(CListGroup* owner) { mOwner = owner; }

  int width = kDefaultWidth;
  DWORD formatFlags = 0;

private:
  std::vector<CLgcData> mCells;
  CListGroup* mOwner = nullptr;
  int mId = 0;
};

/// One header node; a node of a higher level spans its children.
class CListGroup {
public:
  static constexpr DWORD kAlignMask = 0x3;
  static constexpr DWORD kFixed = 0x4;
  static constexpr DWORD kVerticalTitle = 0x8;
  static constexpr DWORD kVAlignMask = 0x30;
  static constexpr DWORD kNoDrag = 0x80;
  static constexpr DWORD kHeadingImage = 0x100;
  static constexpr DWORD kNoTitleText = 0x200;
  static constexpr DWORD kBoldTitle = 0x400;
  static constexpr DWORD kHidden = 0x800;

  CListGroup(std::string title, int level, VARTYPE valueType);
  /// Leaves its parent; its children become parent-less.
  virtual ~CListGroup();
  CListGroup(const CListGroup&) = delete;
  CListGroup& operator=(const CListGroup&) = delete;

  /// Only a child of a lower level is taken, and only once.
  bool addChild(CListGroup* child);
  /// Leaves the old parent first; null makes the node parent-less.
  void setParent(CListGroup* parent);
  bool removeChild(CListGroup* child);
  CListGroup* getParent() const { return mParent; }
  int getLevel() const { return mLevel; }
  int getBaseLevel() const { return mBaseLevel; }
  bool spansDown() const { return mSpansDown; }
  bool isHidden() const { return (flags & kHidden) != 0; }
  bool hasVisibleChildren() const { return getVisibleChildCount() > 0; }
  int getVisibleChildCount() const;
  CListGroup* getVisibleChild(int n) const;
  const std::vector<CListGroup*>& children() const { return mChildren; }
  /// A level-0 node, or one above without visible children that spans down.
  bool showsCells() const { return mLevel == 0 || (!hasVisibleChildren() && mSpansDown); }

  RECT headerRect = {0, 0, 0, 0};
  int width = 0;
  std::string drawnTitle;
  CListGroupSet* ownerSet = nullptr;
  CListGroupData data;
  std::string title;
  DWORD flags = 0;
  VARTYPE valueType = VT_BSTR;
  int image = -1;

private:
  friend class CListGroupSet;
  friend class CGroupedListCtrl;
  CListGroup* mParent = nullptr;
  std::vector<CListGroup*> mChildren;
  int mBaseLevel = 0;
  int mLevel = 0;
  bool mSpansDown = false;
};

/// All header nodes of one control in creation order. Nodes come and go only
/// inside an update bracket, whose end normalises the levels.
class CListGroupSet {
public:
  CListGroupSet() = default;
  virtual ~CListGroupSet();
  CListGroupSet(const CListGroupSet&) = delete;
  CListGroupSet& operator=(const CListGroupSet&) = delete;

  /// True when it opened a bracket; false when one is open already.
  bool beginUpdate();
  void endUpdate();
  bool isUpdating() const { return mUpdating; }
  /// Null outside a bracket.
  CListGroup* addGroup(const std::string& title, int level, VARTYPE valueType);
  /// Deletes the node; its children are kept parent-less or deleted with it.
  bool removeGroup(int index, bool keepChildren);
  void removeAll();
  /// Takes the node out of the set without deleting it; the caller owns it then.
  std::unique_ptr<CListGroup> detachGroup(CListGroup* node);
  int indexOf(const CListGroup* node) const;
  int getCount() const { return static_cast<int>(mNodes.size()); }
  CListGroup* getAt(int index) const;
  /// The highest effective level, 0 when empty.
  int getMaxLevel() const;
  bool setGroupFlags(CListGroup* node, DWORD clear, DWORD set);
  /// Effective levels from base levels and parents; see endUpdate.
  void normaliseLevels();

private:
  std::vector<std::unique_ptr<CListGroup>> mNodes;
  bool mUpdating = false;
};
