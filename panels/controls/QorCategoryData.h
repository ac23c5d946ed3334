// QorCategoryData.h - the plain data behind one row of the category control:
// a cell with its typed value and validation record, an item with its fixed
// name and value cells and extra cells, and the controller's stored copy
// with its display state.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "KyComObject.h"
#include "KyComVariant.h"

/// Cell flags; the item flags of a stored item use the same bits.
enum : std::uint32_t {
  CATF_HIDDEN = 0x1,
  CATF_GRAYED = 0x2,
  CATF_READONLY = 0x4,
  CATF_CHECKBOX = 0x8,
  CATF_GRAYNAME = 0x10,
  CATF_RENAME = 0x20,
  CATF_NOSELECT = 0x40,
  CATF_BUTTON = 0x100,
  CATF_BUTTONEDIT = 0x200,
  CATF_LIST = 0x400,
  CATF_EDITLIST = 0x800,
  CATF_IMAGELIST = 0x1000,
};

/// Sub-item indices of the two fixed cells of an item.
inline constexpr int kCatNameCell = -2;
inline constexpr int kCatValueCell = -1;

class CCategoryData;

/// A cell's edit-box length limit and the range integer values must lie in.
class CCatDataValidation {
public:
  /// A limit of 0 or less means none.
  explicit CCatDataValidation(int limit = 0) : mLimit(limit) {}
  virtual ~CCatDataValidation() = default;
  CCatDataValidation(const CCatDataValidation&) = default;
  CCatDataValidation& operator=(const CCatDataValidation&) = default;

  int getLimit() const { return mLimit; }
  void setLimit(int limit) { mLimit = limit; }
  void getRange(std::int32_t& minimum, std::int32_t& maximum) const;
  void setRange(std::int32_t minimum, std::int32_t maximum);
  /// Converts `in` to `type`; a 16- or 32-bit integer must lie in the range.
  /// False (output unchanged) on a failed conversion or a number outside.
  bool convert(const VARIANT& in, VARIANT& out, VARTYPE type) const;
  bool isValid(const VARIANT& value, VARTYPE type) const;
  /// Converts in place when it can; a value that can't stays as it is.
  bool validate(VARIANT& value, VARTYPE type) const;

private:
  int mLimit;
  std::int32_t mMin = INT32_MIN;
  std::int32_t mMax = INT32_MAX;
};

/// One cell: a value kept in one variant type, shown with a prefix and a
/// suffix. Its owner is the item holding it, never owned.
class CCatDataSubItem {
public:
  CCatDataSubItem() = default;
  CCatDataSubItem(const char* label, VARTYPE type, std::uint32_t flags);
  CCatDataSubItem(const char* label, const VARIANT& value, std::uint32_t flags);
  CCatDataSubItem(const char* label, const VARIANT& value, int image, std::uint32_t flags);
  virtual ~CCatDataSubItem() = default;
  /// Copies everything but the owner.
  CCatDataSubItem(const CCatDataSubItem& other);
  /// Keeps this cell's owner, image and check state.
  CCatDataSubItem& operator=(const CCatDataSubItem& other);
  /// The same cell, or both labels non-empty and equal.
  bool operator==(const CCatDataSubItem& other) const;

  CComVariant getValue() const { return mValue; }
  /// Stores the value converted to the cell's type; throws `_com_error`
  /// when it can't be converted (the cell keeps its value then).
  void setValue(const VARIANT& value);
  VARTYPE getType() const { return mType; }
  /// The value as text; empty when it gives none.
  std::string getText() const;
  /// Yes/No texts for a Boolean, else prefix + text + suffix, or nothing.
  std::string getDisplayText() const;

  const std::string& getLabel() const { return mLabel; }
  void setLabel(const char* label) { mLabel = label ? label : ""; }
  const std::string& getPrefix() const { return mPrefix; }
  void setPrefix(const std::string& prefix) { mPrefix = prefix; }
  const std::string& getSuffix() const { return mSuffix; }
  void setSuffix(const std::string& suffix) { mSuffix = suffix; }
  std::uint32_t getFlags() const { return mFlags; }
  void setFlags(std::uint32_t flags) { mFlags = flags; }
  int getImage() const { return mImage; }
  void setImage(int image) { mImage = image; }
  bool getCheck() const { return mCheck; }
  void setCheck(bool check) { mCheck = check; }
  CCategoryData* getOwner() const { return mOwner; }
  void setOwner(CCategoryData* owner) { mOwner = owner; }
  const CCatDataValidation& getValidation() const { return mValidation; }
  void setValidation(const CCatDataValidation& validation) { mValidation = validation; }

private:
  CCategoryData* mOwner = nullptr;
  std::string mLabel;
  CComVariant mValue;
  VARTYPE mType = VT_EMPTY;
  std::string mSuffix;
  std::string mPrefix;
  std::uint32_t mFlags = 0;
  int mImage = -1;
  bool mCheck = false;
  CCatDataValidation mValidation;
};

/// One item: category, description, the value cell (its label is the
/// item's label), the name cell and up to a maximum of extra cells.
class CCategoryData {
public:
  CCategoryData();
  CCategoryData(const char* category, const char* label, const VARIANT& value);
  CCategoryData(const char* category, const char* label, VARTYPE type);
  CCategoryData(const char* label, VARTYPE type);
  virtual ~CCategoryData() = default;
  CCategoryData(const CCategoryData& other);
  CCategoryData& operator=(const CCategoryData& other);
  /// Same category and label, both case-sensitive; values don't count.
  bool operator==(const CCategoryData& other) const;

  /// -2 the name cell, -1 the value cell, 0.. the extra cells; the caller
  /// checks the index against the count.
  CCatDataSubItem& getSubItem(int n);
  const CCatDataSubItem& getSubItem(int n) const;
  int getSubItemCount() const { return static_cast<int>(mExtra.size()); }
  /// Index of the added copy; -1 (nothing added) at the maximum.
  int addSubItem(const CCatDataSubItem& cell);
  void setMaxSubItems(int maximum) { mMaxExtra = maximum; }
  int getMaxSubItems() const { return mMaxExtra; }
  void removeSubItem(int n);

  const std::string& getLabel() const { return mValueCell.getLabel(); }
  /// Sets the value cell's label and the name cell's value.
  void setLabel(const char* label);
  const std::string& getCategory() const { return mCategory; }
  /// Null is ignored; empty gives the default category text.
  void setCategory(const char* category);
  const std::string& getDescription() const { return mDescription; }
  void setDescription(const char* description);
  std::string getValueText() const { return mValueCell.getText(); }
  std::string getDisplayText() const { return mValueCell.getDisplayText(); }
  VARTYPE getType() const { return mValueCell.getType(); }
  const CCatDataValidation& getValidation() const { return mValueCell.getValidation(); }
  void setValidation(const CCatDataValidation& v) { mValueCell.setValidation(v); }
  void setValue(const VARIANT& value) { mValueCell.setValue(value); }
  void setImage(int image) { mValueCell.setImage(image); }
  void setPrefix(const std::string& prefix) { mValueCell.setPrefix(prefix); }
  void setSuffix(const std::string& suffix) { mValueCell.setSuffix(suffix); }

private:
  void adoptCells();

  std::string mCategory;
  std::string mDescription;
  CCatDataSubItem mValueCell;
  CCatDataSubItem mNameCell;
  int mMaxExtra = 0;
  std::vector<CCatDataSubItem> mExtra;
};

/// The controller's stored copy of an item with its display state.
class CCatDisplayItem : public CCategoryData {
public:
  explicit CCatDisplayItem(const CCategoryData& item) : CCategoryData(item) {}

  std::uint32_t itemFlags = 0;
  std::int32_t userData = 0;
  int image = -1;
  bool checked = false;
  /// The value differs between the objects the item stands for.
  bool varies = false;
  /// The label's length when another item had the same label, else 0.
  int duplicateName = 0;
};

/// The default category name, and the texts of a true and a false Boolean.
std::string qorCatDefaultCategory();
std::string qorCatBooleanText(bool value);
/// Cell text of a stored item as the views show it: the marker for a
/// varying value, else the cell's display text.
std::string qorCatCellText(const CCatDisplayItem& item, int n);
/// A string value of the text, as the editors hand typed and chosen texts on.
CComVariant qorCatTextValue(const std::string& text);
/// A pointer a hidden cell keeps for its item: a 64-bit integer holds all of its bits.
CComVariant qorCatPointerValue(const void* pointer);
/// The pointer the cell keeps; null for a cell of another type.
const void* qorCatPointerOf(const CCatDataSubItem& cell);
