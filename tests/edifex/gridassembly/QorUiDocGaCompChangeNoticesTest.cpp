// QorUiDocGaCompChangeNoticesTest.cpp - what the views of the component
// editor hear when a parameter editor reports a change: the hint, and the
// record's fields copied while the notification lasts; never the sender.
#include <gtest/gtest.h>

#include "QorUiDocGaCompFixture.h"

namespace {

/// The fields of the records that the fixture's view does not read.
struct Notice {
  int hint = 0;
  const void* first = nullptr;
  const void* second = nullptr;
  // Stays -1 for hints whose records carry no code, so it can't be mistaken for the 1, 2 and 3
  // that the tests send.
  int code = -1;
  KyDbObjectId style;
  const CObject* record = nullptr;
};

// Two of these are attached in the fixture below: one is passed as the sender of each change, the
// other listens. Every call adds one entry to the list, so a hint sent twice shows up as a wrong
// count.
class NoticeView : public CView {
public:
  void OnUpdate(CView*, LPARAM hint, CObject* object) override
  {
    using Doc = QorUiDocGaCompBase;
    Notice notice;
    notice.hint = int(hint);
    // Kept as an address to compare. Nothing may be read through it later, since a record made
    // inside a notify call can be gone by then.
    notice.record = object;
    // The hint alone tells which record type arrived, and static_cast does not check it, so each
    // branch must match what the document sends with that hint. Any other hint leaves the pointers
    // null and the code at -1.
    if (hint == Doc::kHintInfillStyle) {
      auto* change = static_cast<Doc::CInfillStyleChange*>(object);
      notice.first = change->infill;
      notice.style = change->newStyle;
    } else if (hint == Doc::kHintDivisionType) {
      auto* change = static_cast<Doc::CDivTypeChange*>(object);
      notice.first = change->division;
      notice.second = change->previous;
    } else if (hint == Doc::kHintGridReplaced || hint == Doc::kHintGridStatus) {
      // Both grid records share the base that holds the two grids. The number sits in the derived
      // type, so a second cast, again chosen by the hint, reads either status or changeCode into
      // the one field.
      auto* change = static_cast<Doc::CGridChange*>(object);
      notice.first = change->firstGrid;
      notice.second = change->secondGrid;
      notice.code = hint == Doc::kHintGridStatus
                        ? static_cast<Doc::CGridStatusChange*>(object)->status
                        : static_cast<Doc::CGridTypeChange*>(object)->changeCode;
    }
    heard.push_back(notice);
  }
  std::vector<Notice> heard;
};

class QorUiDocGaChangeNoticeTest : public QorUiDocGaCompBaseTest {
protected:
  void SetUp() override
  {
    // The base must run first: it draws the wall and attaches the document to its style, which the
    // tests then take components from.
    QorUiDocGaCompBaseTest::SetUp();
    doc.AddView(&other);
    doc.AddView(&asking);
  }
  void TearDown() override
  {
    // The document is a member of the base class and outlives these two views, so they have to be
    // detached before they are destroyed.
    doc.RemoveView(&other);
    doc.RemoveView(&asking);
    QorUiDocGaCompBaseTest::TearDown();
  }
  /// What the one view that did not ask heard; the asking view heard nothing.
  Notice onlyNotice()
  {
    // EXPECT is used because ASSERT cannot appear in a function that returns a value.
    EXPECT_TRUE(asking.heard.empty()) << "the sender is not told of its own change";
    EXPECT_EQ(other.heard.size(), 1u);
    // With nothing heard, front() would be undefined behaviour; a default notice lets the caller's
    // comparisons fail normally instead.
    return other.heard.empty() ? Notice{} : other.heard.front();
  }
  NoticeView other;
  NoticeView asking;
};

TEST_F(QorUiDocGaChangeNoticeTest, AnInfillsNewStyleIsToldWithTheInfillAndTheStyle)
{
  QorGeNestedGridInfillDef* infill = set().infillAt(0);
  // The document's own style id serves as the new style, as the test just checks that the id
  // passed in comes out again.
  doc.notifyInfillStyleChange(&asking, infill, styleId);
  const Notice notice = onlyNotice();
  EXPECT_EQ(notice.hint, QorUiDocGaCompBase::kHintInfillStyle);
  EXPECT_EQ(notice.first, infill);
  EXPECT_EQ(notice.style, styleId);
}

struct DivisionNoticeCase {
  const char* name;
  bool replaced; // a change of kind made a new division object
};

class QorUiDocGaDivisionNoticeTest : public QorUiDocGaChangeNoticeTest,
                                     public ::testing::WithParamInterface<DivisionNoticeCase> {};

TEST_P(QorUiDocGaDivisionNoticeTest, ADivisionChangeNamesTheDivisionAndWhatItReplaced)
{
  QorGeNestedGridDivision* division = set().divisionAt(0);
  // Lives on the stack and is not part of the component set; just its address is compared.
  QorGeNestedGridDivisionRepeat replacedOne;
  // A null previous stands for new values in the same division object: the NewValuesOnly case
  // expects second to be null, NewKind expects the address of replacedOne.
  QorGeNestedGridDivision* previous = GetParam().replaced ? &replacedOne : nullptr;
  doc.notifyDivisionTypeChange(&asking, division, previous);
  const Notice notice = onlyNotice();
  EXPECT_EQ(notice.hint, QorUiDocGaCompBase::kHintDivisionType);
  EXPECT_EQ(notice.first, division);
  EXPECT_EQ(notice.second, previous);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiDocGaDivisionNoticeTest,
                         ::testing::Values(DivisionNoticeCase{"NewValuesOnly", false},
                                           DivisionNoticeCase{"NewKind", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiDocGaChangeNoticeTest, AGridChangeCarriesTheCallersRecordAsItWasFilled)
{
  QorGeNestedGridDef before;
  QorGeNestedGridDef after;
  QorUiDocGaCompBase::CGridTypeChange change;
  change.firstGrid = &before;
  change.secondGrid = &after;
  change.changeCode = 3;
  doc.notifyGridChanged(&asking, change);
  const Notice notice = onlyNotice();
  EXPECT_EQ(notice.hint, QorUiDocGaCompBase::kHintGridReplaced);
  // The same address shows that views get the caller's own record, not a copy of it.
  EXPECT_EQ(notice.record, &change);
  EXPECT_EQ(notice.first, &before);
  EXPECT_EQ(notice.second, &after);
  EXPECT_EQ(notice.code, 3);
}

struct GridStatusCase {
  const char* name;
  int status;
};

class QorUiDocGaGridStatusNoticeTest : public QorUiDocGaChangeNoticeTest,
                                       public ::testing::WithParamInterface<GridStatusCase> {};

TEST_P(QorUiDocGaGridStatusNoticeTest, ANestedGridAddedOrRemovedNamesTheHolderFirst)
{
  QorGeNestedGridDef nested;
  // The nested grid is passed before its holder, but the record turns them round: firstGrid is the
  // holder and secondGrid the nested one.
  doc.notifyGridStatusChange(&asking, &nested, &grid(), GetParam().status);
  const Notice notice = onlyNotice();
  EXPECT_EQ(notice.hint, QorUiDocGaCompBase::kHintGridStatus);
  EXPECT_EQ(notice.first, &grid()) << "the grid holding the cell";
  EXPECT_EQ(notice.second, &nested);
  EXPECT_EQ(notice.code, GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiDocGaGridStatusNoticeTest,
                         ::testing::Values(GridStatusCase{"Added", 1},
                                           GridStatusCase{"Removed", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
