// QorCategoryData.cpp - cells, items and validation records of the category
// control.
#include "QorCategoryData.h"

#include "QorPanelsApp.h"
#include "QorUiMarkers.h"

namespace {

// Holds the values behind the category control's rows and turns them into text. A typed cell
// converts what is written to it to its own variant type; for display the value becomes a string,
// then UTF-8, then gets its prefix and suffix. An item keeps its label twice, as the value cell's
// label and as the name cell's value, and is the owner its cells point to. Copying a cell leaves
// that owner behind, so building or assigning an item ends by claiming the cells again. Fixed
// words are looked up by number, with a built-in word for an empty result.
enum QorCategoryDataText : unsigned {
  kDefaultCategory = 22791,
  kBooleanFalse = 22979,
  kBooleanTrue = 22980,
};

// The built-in word stands in until the module's texts are loaded.
std::string textOr(unsigned id, const char* builtIn)
{
  std::string loaded = qorPanelsText(id);
  return loaded.empty() ? builtIn : loaded;
}

// Reads `bstrVal` without looking at the type, so the caller must pass a `VT_BSTR`, as `getText`
// checks first.
std::string utf8Of(const VARIANT& text)
{
  std::string out;
  return kyUtf8FromUtf16(kyBstrView(text.bstrVal), out) ? out : std::string();
}

} // namespace

std::string qorCatDefaultCategory()
{
  return textOr(kDefaultCategory, "General");
}

std::string qorCatBooleanText(bool value)
{
  return value ? textOr(kBooleanTrue, "Yes") : textOr(kBooleanFalse, "No");
}

std::string qorCatCellText(const CCatDisplayItem& item, int n)
{
  return item.varies ? qorUiVariesText() : item.getSubItem(n).getDisplayText();
}

CComVariant qorCatTextValue(const std::string& text)
{
  std::u16string wide;
  kyUtf16FromUtf8(text, wide);
  return CComVariant(std::u16string_view(wide));
}

CComVariant qorCatPointerValue(const void* pointer)
{
  VARIANT value;
  VariantInit(&value);
  value.vt = VT_I8;
  value.llVal = static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pointer));
  return CComVariant(value);
}

// The type tag is the only test made here, so this is meant for cells filled by
// `qorCatPointerValue`; a plain 64-bit number would come back as an address too.
const void* qorCatPointerOf(const CCatDataSubItem& cell)
{
  const CComVariant value = cell.getValue();
  return value.vt == VT_I8 ? reinterpret_cast<const void*>(static_cast<std::intptr_t>(value.llVal))
                           : nullptr;
}

// ---- CCatDataValidation ----------------------------------------------------

void CCatDataValidation::getRange(std::int32_t& minimum, std::int32_t& maximum) const
{
  minimum = mMin;
  maximum = mMax;
}

void CCatDataValidation::setRange(std::int32_t minimum, std::int32_t maximum)
{
  mMin = minimum;
  mMax = maximum;
}

bool CCatDataValidation::convert(const VARIANT& in, VARIANT& out, VARTYPE type) const
{
  CComVariant converted;
  if (FAILED(VariantChangeType(&converted, &in, 0, type)))
    return false;
  // Both bounds belong to the range: with 0 to 100, the text "100" converts to `VT_I4` and passes,
  // while "101" converts but is refused. Other types skip the range checks.
  if (type == VT_I2 && (converted.iVal < mMin || converted.iVal > mMax))
    return false;
  if (type == VT_I4 && (converted.lVal < mMin || converted.lVal > mMax))
    return false;
  return SUCCEEDED(converted.Detach(&out));
}

bool CCatDataValidation::isValid(const VARIANT& value, VARTYPE type) const
{
  CComVariant scratch;
  return convert(value, scratch, type);
}

bool CCatDataValidation::validate(VARIANT& value, VARTYPE type) const
{
  // The conversion goes to a separate variant, so a failure can't leave `value` half changed.
  CComVariant converted;
  if (convert(value, converted, type))
    converted.Detach(&value);
  return true;
}

// ---- CCatDataSubItem -------------------------------------------------------

CCatDataSubItem::CCatDataSubItem(const char* label, VARTYPE type, std::uint32_t flags)
    : mLabel(label ? label : ""), mType(type), mFlags(flags)
{
  const CComVariant empty{};
  // Converting an empty variant gives the type's neutral value: 0 for `VT_I4`, an empty string for
  // `VT_BSTR`, false for `VT_BOOL`. The cell thus starts with a value of its own type.
  VariantChangeType(&mValue, &empty, 0, type);
}

CCatDataSubItem::CCatDataSubItem(const char* label, const VARIANT& value, std::uint32_t flags)
    : CCatDataSubItem(label, value, -1, flags)
{
}

CCatDataSubItem::CCatDataSubItem(const char* label, const VARIANT& value, int image,
                                 std::uint32_t flags)
    : mLabel(label ? label : ""), mValue(value), mType(value.vt), mFlags(flags), mImage(image)
{
}

CCatDataSubItem::CCatDataSubItem(const CCatDataSubItem& other)
    : mLabel(other.mLabel), mValue(other.mValue), mType(other.mType), mSuffix(other.mSuffix),
      mPrefix(other.mPrefix), mFlags(other.mFlags), mImage(other.mImage), mCheck(other.mCheck),
      mValidation(other.mValidation)
{
}

CCatDataSubItem& CCatDataSubItem::operator=(const CCatDataSubItem& other)
{
  if (this == &other)
    return *this;
  // Image and check state are left out on purpose of the contract in the header; a member added to
  // the class needs a decision here as well as in the copy constructor.
  mLabel = other.mLabel;
  mValue = other.mValue;
  mType = other.mType;
  mSuffix = other.mSuffix;
  mPrefix = other.mPrefix;
  mFlags = other.mFlags;
  mValidation = other.mValidation;
  return *this;
}

bool CCatDataSubItem::operator==(const CCatDataSubItem& other) const
{
  return this == &other || (!mLabel.empty() && mLabel == other.mLabel);
}

void CCatDataSubItem::setValue(const VARIANT& value)
{
  // A cell made without a type takes the type of the first value it gets:
  // converting to "no type" would throw the value away.
  if (mType == VT_EMPTY) {
    mValue = CComVariant(value);
    mType = value.vt;
    return;
  }
  // `mValue` is replaced only after the check has passed, which is what keeps the old value when
  // the conversion fails.
  CComVariant converted;
  kyComCheck(VariantChangeType(&converted, &value, 0, mType));
  mValue = converted;
}

std::string CCatDataSubItem::getText() const
{
  CComVariant text;
  if (FAILED(VariantChangeType(&text, &mValue, 0, VT_BSTR)) || text.vt != VT_BSTR)
    return {};
  return utf8Of(text);
}

std::string CCatDataSubItem::getDisplayText() const
{
  if (mValue.vt == VT_BOOL)
    return qorCatBooleanText(mValue.boolVal != VARIANT_FALSE);
  const std::string text = getText();
  // With prefix "~" and suffix " mm" the value 12 shows as "~12 mm"; an empty text stays empty
  // instead of showing a lone "~ mm".
  return text.empty() ? text : mPrefix + text + mSuffix;
}

// ---- CCategoryData ---------------------------------------------------------

CCategoryData::CCategoryData() : mCategory(qorCatDefaultCategory())
{
  adoptCells();
}

CCategoryData::CCategoryData(const char* category, const char* label, const VARIANT& value)
    : mValueCell(label, value, 0), mNameCell(nullptr, VT_BSTR, 0)
{
  // `setCategory` ignores null, which would leave the category blank, so null is passed on as ""
  // and becomes the default category.
  setCategory(category && *category ? category : "");
  setLabel(label);
  adoptCells();
}

CCategoryData::CCategoryData(const char* category, const char* label, VARTYPE type)
    : mValueCell(label, type, 0), mNameCell(nullptr, VT_BSTR, 0)
{
  setCategory(category && *category ? category : "");
  setLabel(label);
  adoptCells();
}

CCategoryData::CCategoryData(const char* label, VARTYPE type) : CCategoryData(nullptr, label, type)
{
}

CCategoryData::CCategoryData(const CCategoryData& other)
    : mCategory(other.mCategory), mDescription(other.mDescription), mValueCell(other.mValueCell),
      mNameCell(other.mNameCell), mMaxExtra(other.mMaxExtra), mExtra(other.mExtra)
{
  adoptCells();
}

CCategoryData& CCategoryData::operator=(const CCategoryData& other)
{
  if (this == &other)
    return *this;
  mCategory = other.mCategory;
  mDescription = other.mDescription;
  mValueCell = other.mValueCell;
  mNameCell = other.mNameCell;
  mMaxExtra = other.mMaxExtra;
  // Emptying the vector first makes the next line copy-construct the extra cells, so they take the
  // source's images and check states. Assigning over existing cells would keep the old ones.
  mExtra.clear();
  mExtra = other.mExtra;
  adoptCells();
  return *this;
}

bool CCategoryData::operator==(const CCategoryData& other) const
{
  return mCategory == other.mCategory && getLabel() == other.getLabel();
}

// Owners are plain addresses of the item, so this must run whenever the cells have been built or
// copied into a new item.
void CCategoryData::adoptCells()
{
  mValueCell.setOwner(this);
  mNameCell.setOwner(this);
  for (CCatDataSubItem& cell : mExtra)
    cell.setOwner(this);
}

CCatDataSubItem& CCategoryData::getSubItem(int n)
{
  if (n == kCatNameCell)
    return mNameCell;
  return n == kCatValueCell ? mValueCell : mExtra[static_cast<std::size_t>(n)];
}

const CCatDataSubItem& CCategoryData::getSubItem(int n) const
{
  return const_cast<CCategoryData*>(this)->getSubItem(n);
}

int CCategoryData::addSubItem(const CCatDataSubItem& cell)
{
  // The maximum starts at 0, so an item takes no extra cells until `setMaxSubItems` has been
  // called.
  if (getSubItemCount() >= mMaxExtra)
    return -1;
  mExtra.push_back(cell);
  mExtra.back().setOwner(this);
  return getSubItemCount() - 1;
}

void CCategoryData::removeSubItem(int n)
{
  if (n >= 0 && n < getSubItemCount())
    mExtra.erase(mExtra.begin() + n);
}

void CCategoryData::setLabel(const char* label)
{
  mValueCell.setLabel(label);
  std::u16string text;
  // Reads the label back from the value cell, where null has already become an empty string, so
  // both places hold the same text.
  kyUtf16FromUtf8(mValueCell.getLabel(), text);
  mNameCell.setValue(CComVariant(std::u16string_view(text)));
}

void CCategoryData::setCategory(const char* category)
{
  if (!category)
    return;
  mCategory = *category ? category : qorCatDefaultCategory();
}

void CCategoryData::setDescription(const char* description)
{
  if (description)
    mDescription = description;
}
