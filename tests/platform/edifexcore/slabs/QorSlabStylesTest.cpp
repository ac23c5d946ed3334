// QorSlabStylesTest.cpp - a roof-slab style's switch that gives a roof
// slab's new outline its edge styles: what each edge takes, how it is filed
// in both formats (with the other values of styles, in QorDbSlabTest), and
// styles filed before it.
#include <cstdint>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "QorDbAccessUtils.h"
#include "QorDbSlabBase.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorSlabStyles.h"

namespace {

class QorSlabStylesTest : public QorEdifexTestDrawing {
protected:
  KyDbObjectId roofStyle()
  {
    QorDictRoofSlabStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    return styles.getStandardRecordId();
  }
  KyDbObjectId addRoofEdgeStyle(const char* name)
  {
    QorDictRoofSlabEdgeStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::make_unique<QorDbRoofSlabEdgeStyle>(), &id), Kymo::eOk);
    return id;
  }
  /// The standard roof-slab style with the switch and the two edge styles.
  void setRoofStyle(bool assigns, KyDbObjectId first, KyDbObjectId general)
  {
    KyDbOpenGuard<QorDbRoofSlabStyle> style(roofStyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setAssignsEdgeStyles(assigns), Kymo::eOk);
    ASSERT_EQ(style->setFirstEdgeStyleId(first), Kymo::eOk);
    ASSERT_EQ(style->setEdgeStyleId(general), Kymo::eOk);
  }
  /// The edge style of each edge of a square roof slab of the standard style.
  std::vector<KyDbObjectId> edgeStylesOfANewRoofSlab()
  {
    QorDbRoofSlab slab;
    EXPECT_EQ(slab.setStyleId(roofStyle()), Kymo::eOk);
    EXPECT_EQ(slab.setOutlineProjected({{{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}, {0, 3000, 0}}},
                                       KyGeVector3d::kZAxis),
              Kymo::eOk);
    std::vector<KyDbObjectId> styles;
    for (int e = 0; e < slab.outline().edgeCount(); ++e)
      styles.push_back(slab.outline().edgeAt(0, e)->edgeStyleId);
    return styles;
  }
};

TEST_F(QorSlabStylesTest, ANewRoofSlabStyleAssignsNoEdgeStyles)
{
  KyDbOpenGuard<QorDbRoofSlabStyle> style(roofStyle(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_FALSE(style->assignsEdgeStyles());
  EXPECT_FALSE(QorDbRoofSlabStyle().assignsEdgeStyles());
}

struct AssignCase {
  const char* name;
  bool assigns;
  bool first, general;               // which of the two the style names
  std::vector<const char*> expected; // each edge's: "first", "general" or ""
};

class QorSlabStylesAssignCases : public QorSlabStylesTest,
                                 public ::testing::WithParamInterface<AssignCase> {};

TEST_P(QorSlabStylesAssignCases, ANewOutlineTakesTheEdgeStylesTheSwitchAssigns)
{
  const AssignCase& c = GetParam();
  const KyDbObjectId first = addRoofEdgeStyle("Fascia");
  const KyDbObjectId general = addRoofEdgeStyle("Rake");
  setRoofStyle(c.assigns, c.first ? first : KyDbObjectId(), c.general ? general : KyDbObjectId());
  std::vector<KyDbObjectId> expected;
  for (const std::string which : c.expected)
    expected.push_back(which == "first" ? first : which == "general" ? general : KyDbObjectId());
  EXPECT_EQ(edgeStylesOfANewRoofSlab(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Switch, QorSlabStylesAssignCases,
    ::testing::Values(
        AssignCase{"Off", false, true, true, {"", "", "", ""}},
        AssignCase{"OnWithBoth", true, true, true, {"first", "general", "general", "general"}},
        AssignCase{"OnWithTheGeneralOnly",
                   true,
                   false,
                   true,
                   {"general", "general", "general", "general"}},
        AssignCase{"OnWithTheFirstOnly", true, true, false, {"first", "", "", ""}},
        AssignCase{"OnWithNeither", true, false, false, {"", "", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Edges a roof slab already has keep theirs: only an outline drawn anew
// takes the style's.
TEST_F(QorSlabStylesTest, AReshapedOutlineKeepsItsEdgesStyles)
{
  QorDbRoofSlab slab;
  ASSERT_EQ(slab.setStyleId(roofStyle()), Kymo::eOk);
  ASSERT_EQ(slab.setOutlineProjected({{{0, 0, 0}, {4000, 0, 0}, {4000, 3000, 0}, {0, 3000, 0}}},
                                     KyGeVector3d::kZAxis),
            Kymo::eOk);
  setRoofStyle(true, addRoofEdgeStyle("Fascia"), addRoofEdgeStyle("Rake"));
  QorSlabOutline moved = slab.outline();
  moved.moveBy({100, 0});
  ASSERT_EQ(slab.setOutline(moved), Kymo::eOk);
  for (int e = 0; e < slab.outline().edgeCount(); ++e)
    EXPECT_TRUE(slab.outline().edgeAt(0, e)->edgeStyleId.isNull()) << e;
}

/// The style's own level as a drawing of `version` filed it: without the
/// switch's group when `dropSwitch`.
std::vector<KyDbDxfItem> roofStyleRecordAt(const std::vector<KyDbDxfItem>& current,
                                           std::int64_t version, bool dropSwitch)
{
  std::vector<KyDbDxfItem> older;
  bool own = false, versionSeen = false;
  for (const KyDbDxfItem& item : current) {
    own = own || (item.code == 100 && item.asString() == "QorDbRoofSlabStyle");
    if (own && dropSwitch && item.code == 94)
      continue;
    older.push_back(item);
    if (own && !versionSeen && item.code == 170) {
      versionSeen = true;
      older.back().value = version;
    }
  }
  EXPECT_TRUE(versionSeen);
  return older;
}

// Drawings filed before the switch keep their styles, which assign nothing;
// a record of today's level without it is damaged and changes nothing.
TEST_F(QorSlabStylesTest, AStyleFiledBeforeTheSwitchReadsWithItOff)
{
  const KyDbObjectId rake = addRoofEdgeStyle("Rake");
  setRoofStyle(true, KyDbObjectId(), rake);
  KyDbOpenGuard<QorDbRoofSlabStyle> style(roofStyle(), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(style);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();

  KyDbDxfMemoryFiler damaged(
      KyDb::kCopyFiler, &mDb,
      roofStyleRecordAt(out.items(), QorDbRoofSlabStyle::kCurrentVersion, true));
  EXPECT_NE(style->dxfInFields(&damaged), Kymo::eOk);
  EXPECT_TRUE(style->assignsEdgeStyles());

  KyDbDxfMemoryFiler older(KyDb::kCopyFiler, &mDb, roofStyleRecordAt(out.items(), 41, true));
  ASSERT_EQ(style->dxfInFields(&older), Kymo::eOk) << older.errorMessage();
  EXPECT_FALSE(style->assignsEdgeStyles());
  EXPECT_EQ(style->edgeStyleId(), rake) << "the rest of the record is kept";
}

// Slab styles have no such switch and file as they always have.
TEST_F(QorSlabStylesTest, ASlabStyleFilesNoSwitch)
{
  QorDictSlabStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbOpenGuard<QorDbSlabStyle> style(styles.getStandardRecordId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(style->dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
  bool own = false;
  for (const KyDbDxfItem& item : out.items()) {
    own = own || (item.code == 100 && item.asString() == "QorDbSlabStyle");
    EXPECT_FALSE(own && item.code == 94);
  }
  EXPECT_TRUE(own);
}

} // namespace
