// QorCategoryDataTest.cpp - cells, items and validation records of the
// category control: shown texts, typed values, copies and equality.
#include <gtest/gtest.h>

#include <string>

#include "QorCategoryData.h"
#include "QorPanelsModuleTest.h"

namespace {

// Gives a text variant, the form in which typed input reaches a cell before it is converted to the
// cell's type.
CComVariant text(const char16_t* value)
{
  return CComVariant(value);
}

/// The panel module's texts loaded, as the control finds them in use.
class CategoryData : public QorPanelsModuleTest {
protected:
  void SetUp() override
  {
    QorPanelsModuleTest::SetUp();
    ASSERT_TRUE(load("QorPanels40")) << mOutput.take();
    mOutput.take();
  }
};

struct ShownCase {
  const char* name;
  CComVariant value;
  const char* prefix;
  const char* suffix;
  const char* want;
};

// The affixes are joined as they stand, so a space has to be part of the suffix, as in " m".
// Booleans show their word alone, and an empty value shows nothing at all, not even "L=mm".
TEST_F(CategoryData, CellsShowTheirValueBetweenPrefixAndSuffix)
{
  const ShownCase cases[] = {
      {"numberJoinedWithoutSpaces", CComVariant(12), "L=", "mm", "L=12mm"},
      {"trueBooleanIgnoresTheAffixes", CComVariant(true), "L=", "mm", "Yes"},
      {"falseBoolean", CComVariant(false), "", "", "No"},
      {"emptyValueShowsNothing", CComVariant(), "L=", "mm", ""},
      {"emptyTextShowsNothing", text(u""), "<", ">", ""},
      {"real", CComVariant(2.5), "", " m", "2.5 m"},
  };
  for (const ShownCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCatDataSubItem cell("Width", c.value, 0);
    cell.setPrefix(c.prefix);
    cell.setSuffix(c.suffix);
    EXPECT_EQ(cell.getDisplayText(), c.want);
  }
}

TEST_F(CategoryData, AnEmptyCategoryIsTheDefaultOneBuiltOrSetLater)
{
  CCategoryData item("", "Width", CComVariant(3));
  EXPECT_EQ(item.getCategory(), "General");
  item.setCategory("Size");
  // Null and empty differ: null leaves the category as it was, while an empty text sets the
  // default one.
  item.setCategory(nullptr);
  EXPECT_EQ(item.getCategory(), "Size");
  item.setCategory("");
  EXPECT_EQ(item.getCategory(), "General");
  EXPECT_EQ(CCategoryData().getCategory(), "General");
}

// The value is left out of the comparison, and case counts: "Width" and "width" are different
// items, although the controller marks them as duplicate labels.
TEST_F(CategoryData, ItemsAreEqualBySameCategoryAndLabelOnly)
{
  const CCategoryData a("Size", "Width", CComVariant(3));
  EXPECT_TRUE(a == CCategoryData("Size", "Width", CComVariant(9)));
  EXPECT_FALSE(a == CCategoryData("Other", "Width", CComVariant(3)));
  EXPECT_FALSE(a == CCategoryData("Size", "width", CComVariant(3)));
}

// The label is stored in the name cell, so setLabel has to reach the cell's text.
TEST_F(CategoryData, TheNameCellHoldsTheLabelAsTextAndFollowsIt)
{
  CCategoryData item("Size", "Width", CComVariant(3));
  EXPECT_EQ(item.getSubItem(kCatNameCell).getType(), VT_BSTR);
  EXPECT_EQ(item.getSubItem(kCatNameCell).getText(), "Width");
  item.setLabel("Depth");
  EXPECT_EQ(item.getLabel(), "Depth");
  EXPECT_EQ(item.getSubItem(kCatNameCell).getText(), "Depth");
  // A default item has no typed name cell: a label must not be lost there.
  CCategoryData plain;
  plain.setLabel("Height");
  EXPECT_EQ(plain.getSubItem(kCatNameCell).getText(), "Height");
}

// Extra cells are numbered from 0 and addSubItem returns the new number. A new item allows none,
// so the first add gives -1 until setMaxSubItems raises the limit.
TEST_F(CategoryData, ExtraCellsUpToTheMaximumAllOwnedByTheirItem)
{
  CCategoryData item("Size", "Width", CComVariant(3));
  EXPECT_EQ(item.addSubItem(CCatDataSubItem("Extra", CComVariant(1), 0)), -1);
  item.setMaxSubItems(2);
  EXPECT_EQ(item.addSubItem(CCatDataSubItem("A", CComVariant(1), 0)), 0);
  EXPECT_EQ(item.addSubItem(CCatDataSubItem("B", CComVariant(2), 0)), 1);
  EXPECT_EQ(item.addSubItem(CCatDataSubItem("C", CComVariant(3), 0)), -1);
  // A number past the last cell is ignored, and the count stays at 2.
  item.removeSubItem(5);
  EXPECT_EQ(item.getSubItemCount(), 2);

  // Each cell points back to its item. Copying and assigning must redirect those pointers to the
  // new item, or they would dangle once the source is gone.
  const CCategoryData copy(item);
  CCategoryData assigned;
  assigned = item;
  // The loop starts at kCatNameCell rather than 0 so that it also visits the cells that come
  // before the extra ones.
  for (const CCategoryData* held : {&copy, static_cast<const CCategoryData*>(&assigned)})
    for (int n = kCatNameCell; n < held->getSubItemCount(); ++n)
      EXPECT_EQ(held->getSubItem(n).getOwner(), held) << n;
  // Removing cell 0 moves the later cells down, so "B" goes from 1 to 0.
  item.removeSubItem(0);
  EXPECT_EQ(item.getSubItem(0).getLabel(), "B");
}

// Assignment takes over the label and flags but leaves the target's image 7 and its check alone.
// Copy construction differs: the new cell gets the source's image 3.
TEST_F(CategoryData, AssigningACellKeepsItsImageAndCheckState)
{
  CCatDataSubItem target("T", CComVariant(1), 7, 0);
  target.setCheck(true);
  CCatDataSubItem source("S", CComVariant(2), 3, CATF_LIST);
  target = source;
  EXPECT_EQ(target.getLabel(), "S");
  EXPECT_EQ(target.getFlags(), static_cast<std::uint32_t>(CATF_LIST));
  EXPECT_EQ(target.getImage(), 7);
  EXPECT_TRUE(target.getCheck());
  const CCatDataSubItem copied(source);
  EXPECT_EQ(copied.getImage(), 3);
}

// Two cells without a label are not equal, whatever their values. A blank cell still equals
// itself, because there both sides are the same object.
TEST_F(CategoryData, CellsAreEqualByANonEmptyLabel)
{
  const CCatDataSubItem a("W", CComVariant(1), 0);
  const CCatDataSubItem blank(nullptr, CComVariant(1), 0);
  EXPECT_TRUE(a == CCatDataSubItem("W", CComVariant(2), 0));
  EXPECT_TRUE(blank == blank);
  EXPECT_FALSE(blank == CCatDataSubItem("", CComVariant(1), 0));
}

// The cell's type is fixed when it is built. A text that converts is stored as an integer; one
// that does not throws, and the former 42 must survive.
TEST_F(CategoryData, AValueIsKeptInTheCellsTypeOrRefused)
{
  CCatDataSubItem cell("Count", VT_I4, 0);
  EXPECT_EQ(cell.getText(), "0");
  cell.setValue(text(u"42"));
  EXPECT_EQ(cell.getValue().vt, VT_I4);
  EXPECT_EQ(cell.getValue().lVal, 42);
  EXPECT_THROW(cell.setValue(text(u"many")), _com_error);
  EXPECT_EQ(cell.getValue().lVal, 42);
}

struct ValidCase {
  const char* name;
  const char16_t* input;
  VARTYPE type;
  std::int32_t minimum, maximum;
  bool want;
};

// Conversion comes first, then the range. 70000 does not fit a 16-bit integer, whose top is 32767.
// The range holds for integers only, so the real 5.5 passes although it lies outside 10 to 20.
TEST_F(CategoryData, ValidationConvertsAndHoldsIntegersToTheRange)
{
  const ValidCase cases[] = {
      {"shortOverflows", u"70000", VT_I2, INT32_MIN, INT32_MAX, false},
      {"belowTheRange", u"5", VT_I4, 10, 20, false},
      {"atTheRangeTop", u"20", VT_I4, 10, 20, true},
      {"shortBelowItsRange", u"-3", VT_I2, 0, 9, false},
      {"anyTextIsAText", u"what", VT_BSTR, 10, 20, true},
      {"realIsNotRanged", u"5.5", VT_R8, 10, 20, true},
      {"noNumber", u"x", VT_I4, INT32_MIN, INT32_MAX, false},
  };
  for (const ValidCase& c : cases) {
    SCOPED_TRACE(c.name);
    CCatDataValidation check;
    check.setRange(c.minimum, c.maximum);
    EXPECT_EQ(check.isValid(text(c.input), c.type), c.want);
    // Starts as an integer so that a refused conversion can be seen to leave the variant alone:
    // after the failed 70000 it is still VT_I4, not VT_I2.
    CComVariant out(7);
    EXPECT_EQ(check.convert(text(c.input), out, c.type), c.want);
    EXPECT_EQ(out.vt, c.want ? c.type : VARTYPE(VT_I4)); // a refusal leaves the output
  }
}

// validate is more lenient than isValid: it returns true for "twelve" as well and leaves the text
// unconverted. Callers must look at the resulting type and not only at the return value.
TEST_F(CategoryData, ValidateConvertsInPlaceWhenItCan)
{
  const CCatDataValidation check(8);
  EXPECT_EQ(check.getLimit(), 8);
  CComVariant value = text(u"12");
  EXPECT_TRUE(check.validate(value, VT_I4));
  EXPECT_EQ(value.vt, VT_I4);
  CComVariant word = text(u"twelve");
  EXPECT_TRUE(check.validate(word, VT_I4));
  EXPECT_EQ(word.vt, VT_BSTR);
}

} // namespace
