// QorUiDocGaCompClipLifetimeTest.cpp - a component copied to the clipboard
// and then deleted or replaced is never pasted, not even when a new
// component takes its place in memory.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"

namespace {

/// Puts the record of one division on the clipboard, as a copy does.
void copyDivision(QorGeNestedGridDivision* division)
{
  QorUiGaCompDropDataArray data;
  data.add(QorUiGaCompDropData(division, division->id(), QorUiGaCompDropData::kDivision));
  putClipBytes(data.bytes());
}

class QorUiDocGaClipLifetimeTest : public QorUiDocGaCompBaseTest {
protected:
  /// New divisions until one lands where `gone` was; the last one made.
  QorGeNestedGridDivision* newDivisionWhere(const void* gone)
  {
    QorGeNestedGridDivision* made = nullptr;
    for (int i = 0; i < 16 && made != gone; ++i)
      made = doc.newDivision(nullptr);
    return made;
  }
};

TEST_F(QorUiDocGaClipLifetimeTest, ADeletedDivisionIsNotPastedAsTheOneMadeInItsPlace)
{
  QorGeNestedGridDivision* copied = doc.newDivision(nullptr);
  ASSERT_NE(copied, nullptr);
  copyDivision(copied);
  const void* gone = copied;
  ASSERT_TRUE(doc.deleteComponent(&sender, copied, kQorGaCompDivision));
  newDivisionWhere(gone);
  const int divisions = set().divisionCount();
  EXPECT_FALSE(doc.pasteComponents(&sender, kQorGaCompDivision));
  EXPECT_EQ(set().divisionCount(), divisions);
}

TEST_F(QorUiDocGaClipLifetimeTest, ADivisionWhoseKindChangedIsNotPastedAsTheOneMadeInItsPlace)
{
  QorGeNestedGridDivision* copied = doc.newDivision(nullptr);
  ASSERT_NE(copied, nullptr);
  copyDivision(copied);
  const void* gone = copied;
  const int kind = QorUiDocGaCompBase::divisionKind(copied);
  ASSERT_NE(doc.changeDivisionKind(copied, kind == 3 ? 1 : 3), copied);
  newDivisionWhere(gone);
  const int divisions = set().divisionCount();
  EXPECT_FALSE(doc.pasteComponents(&sender, kQorGaCompDivision));
  EXPECT_EQ(set().divisionCount(), divisions);
}

} // namespace
