// QorUiCwComponentImagesTest.cpp - the pictures and choices of each kind of
// grid assembly in the component editor: the division types per direction,
// the style groups an infill may refer to with their icons, and the trees of
// those styles.
#include <gtest/gtest.h>

#include <functional>

#include "KyRxClass.h"
#include "QorCurtainWallGridParts.h"
#include "QorDbPolygon.h"
#include "QorEdifexStyles.h"
#include "QorUiCtrlListObject.h"
#include "QorUiCwComponentImages.h"
#include "gridassembly/QorUiDocGaCompFixture.h"

namespace {

using MakeImages = std::function<std::unique_ptr<QorUiGaCompImages>()>;

// The case tables hold factories rather than objects, so each test makes images of its own when it
// runs and none exist while the tables are built.
template <class T> MakeImages imagesOf()
{
  return [] { return std::make_unique<T>(); };
}

/// One combo item: its division type and picture.
struct TypeItem {
  int type;
  int image;
  bool operator==(const TypeItem&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TypeItem& item)
{
  return out << "{type " << item.type << ", image " << item.image << "}";
}

struct DivisionTypeCase {
  const char* name;
  MakeImages make;
  // 1 picks one set of pictures; the cases use both 0 and 2 for the other direction and expect the
  // same basic pictures for them.
  int direction;
  int current;
  std::vector<TypeItem> items;
  // A place in the combo and not a type: type 2 of the basic list is at place 0. -1 means that
  // nothing is selected, as for current type 0, which no list contains.
  int selected;
};

const std::vector<TypeItem> kBasicDirectionOne{{2, 3}, {1, 2}, {3, 4}};
// The same types in the same order as in direction one, each with a picture three higher: 3
// becomes 6, 2 becomes 5 and 4 becomes 7.
const std::vector<TypeItem> kBasicOtherDirection{{2, 6}, {1, 5}, {3, 7}};

// Takes the list by value, so the shared basic lists stay as they are. The extra items go at the
// end: the basic three plus {6, 8} puts type 6 at place 3.
std::vector<TypeItem> plus(std::vector<TypeItem> items, std::initializer_list<TypeItem> more)
{
  items.insert(items.end(), more);
  return items;
}

class QorUiCwDivisionTypesTest : public QorUiDocGaPanesTest,
                                 public ::testing::WithParamInterface<DivisionTypeCase> {};

TEST_P(QorUiCwDivisionTypesTest, TheKindOffersItsTypesAndSelectsTheCurrentOne)
{
  const DivisionTypeCase& c = GetParam();
  std::unique_ptr<QorUiGaCompImages> images = c.make();
  CComboBoxEx combo;
  ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                             RECT{0, 0, 100, 200}, &host, 0));
  // This item must be gone after the fill, or the comparison below finds one item too many. It
  // also makes this a combo that had items before the fill, which the image list check at the end
  // depends on.
  QorUiGaCompImages::appendComboItem(combo, "left over", 12, 99);
  images->fillDivisionTypeCombo(combo, c.direction, c.current);
  std::vector<TypeItem> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    COMBOBOXEXITEM item;
    item.mask = CBEIF_IMAGE | CBEIF_LPARAM;
    item.iItem = i;
    combo.GetItem(&item);
    items.push_back({int(item.lParam), item.iImage});
  }
  EXPECT_EQ(items, c.items);
  // For a curtain wall in direction 1 with type 7 current, the items are types 2, 1, 3, 6 and 7,
  // so place 4 is selected. With type 5 current in a window assembly's direction 1 no item
  // matches, which gives -1.
  EXPECT_EQ(combo.GetCurSel(), c.selected);
  EXPECT_EQ(combo.GetImageList(), nullptr) << "a combo that had items keeps having no list";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiCwDivisionTypesTest,
    ::testing::Values(
        DivisionTypeCase{"CurtainWallDirectionOneAddsFixed", imagesOf<QorUiCwComponentImages>(), 1,
                         0, plus(kBasicDirectionOne, {{6, 8}}), -1},
        DivisionTypeCase{"CurtainWallOtherDirectionAddsTwoOffsets",
                         imagesOf<QorUiCwComponentImages>(), 0, 0,
                         plus(kBasicOtherDirection, {{4, 9}}), -1},
        DivisionTypeCase{"WindowAssemblyDirectionOneHasTheBasicOnly",
                         imagesOf<QorUiWinAssemblyComponentImages>(), 1, 0, kBasicDirectionOne, -1},
        DivisionTypeCase{"WindowAssemblyOtherDirectionAddsSingleOffset",
                         imagesOf<QorUiWinAssemblyComponentImages>(), 2, 0,
                         plus(kBasicOtherDirection, {{5, 10}}), -1},
        DivisionTypeCase{"UnitHasTheBasicOnly", imagesOf<QorUiCwUnitComponentImages>(), 0, 0,
                         kBasicOtherDirection, -1},
        DivisionTypeCase{"CurtainWallCurrentCustomGridComesLastSelected",
                         imagesOf<QorUiCwComponentImages>(), 1, 7,
                         plus(kBasicDirectionOne, {{6, 8}, {7, 11}}), 4},
        DivisionTypeCase{"WindowAssemblyCurrentCustomGridComesLastSelected",
                         imagesOf<QorUiWinAssemblyComponentImages>(), 0, 7,
                         plus(kBasicOtherDirection, {{5, 10}, {7, 11}}), 4},
        DivisionTypeCase{"UnitCurrentCustomGridComesLastSelected",
                         imagesOf<QorUiCwUnitComponentImages>(), 1, 7,
                         plus(kBasicDirectionOne, {{7, 11}}), 3},
        DivisionTypeCase{"CurtainWallCurrentFixedSelected", imagesOf<QorUiCwComponentImages>(), 1,
                         6, plus(kBasicDirectionOne, {{6, 8}}), 3},
        DivisionTypeCase{"ACurrentTypeNotOfferedSelectsNothing",
                         imagesOf<QorUiWinAssemblyComponentImages>(), 1, 5, kBasicDirectionOne, -1},
        DivisionTypeCase{"CurrentRepeatSelectedFirst", imagesOf<QorUiCwUnitComponentImages>(), 1, 2,
                         kBasicDirectionOne, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using QorUiCwDivisionTextsTest = QorUiDocGaPanesTest;

TEST_F(QorUiCwDivisionTextsTest, TheAddedTypesAreNamedByTheirTexts)
{
  QorUiCwComponentImages images;
  CComboBoxEx combo;
  ASSERT_TRUE(combo.CreateEx(0, WC_COMBOBOXEX, "", WS_CHILD | CBS_DROPDOWNLIST,
                             RECT{0, 0, 100, 200}, &host, 0));
  // Reads the caption of the last item. The kinds put their added types after the three basic
  // ones, and each fill replaces the items of the one before, so the last item is the type that
  // the latest fill added.
  auto lastText = [&combo] {
    char text[64] = "";
    COMBOBOXEXITEM item;
    item.mask = CBEIF_TEXT;
    item.iItem = combo.GetCount() - 1;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    combo.GetItem(&item);
    return std::string(text);
  };
  // Type 7 is current, so it comes behind type 6 and its text is last. The next fill has no
  // current type and ends with type 6; the two after it end with type 4 and, for the window
  // assembly, type 5.
  images.fillDivisionTypeCombo(combo, 1, 7);
  EXPECT_EQ(lastText(), qorEdifexText(3835));
  images.fillDivisionTypeCombo(combo, 1, 0);
  EXPECT_EQ(lastText(), qorEdifexText(3838));
  images.fillDivisionTypeCombo(combo, 0, 0);
  EXPECT_EQ(lastText(), qorEdifexText(3832));
  QorUiWinAssemblyComponentImages window;
  window.fillDivisionTypeCombo(combo, 0, 0);
  EXPECT_EQ(lastText(), qorEdifexText(3840));
  // An empty text could match an item without a caption, so the comparisons above prove something
  // only if these texts exist.
  for (unsigned id : {3832u, 3835u, 3838u, 3840u})
    EXPECT_FALSE(qorEdifexText(id).empty()) << id;
}

class QorUiCwStyleGroupsTest : public QorUiDocGaPanesTest {
protected:
  // Takes an rvalue so that a dictionary can be opened in the call itself. An invalid dictionary
  // is reported as a failure, but the test goes on.
  KyDbObjectId standardOf(QorDict&& styles)
  {
    EXPECT_TRUE(styles.isValid());
    return styles.getStandardRecordId();
  }
  /// A style infill referring to the style.
  QorGeNestedGridInfillStyled& styledInfill(KyDbObjectId style)
  {
    EXPECT_EQ(mStyled.setStyleId(style), Kymo::eOk);
    return mStyled;
  }

private:
  // Kept in the fixture so that the reference given out by styledInfill stays good for the whole
  // test. A second call changes this same infill.
  QorGeNestedGridInfillStyled mStyled;
};

TEST_F(QorUiCwStyleGroupsTest, LoadingMakesTheMissingDictionariesAndGivesEachGroupItsIcon)
{
  // Without this, the check after loading could pass on a dictionary that was there from the
  // start.
  ASSERT_FALSE(QorDictDoorStyle(drawing()).exists()) << "a drawing without door styles";
  QorUiCwComponentImages images;
  // Loading fails without a drawing, and the door group then still answers with picture 23.
  EXPECT_FALSE(images.loadStyleImages(nullptr));
  EXPECT_EQ(images.groupImage(QorUiCwComponentImages::kDoorStyles), 23);
  ASSERT_TRUE(images.loadStyleImages(drawing()));
  EXPECT_TRUE(QorDictDoorStyle(drawing()).exists());
  EXPECT_EQ(images.groupImage(QorUiCwComponentImages::kWindowStyles),
            images.classImage(QorDbWindowStyle::desc()));
  EXPECT_EQ(images.groupImage(QorUiCwComponentImages::kWindowAssemblyStyles),
            images.classImage(QorDbWindowAssemblyStyle::desc()));
  // 23 is what a group answers before loading, so a higher number shows that this group has got a
  // picture of its own.
  EXPECT_GT(images.groupImage(QorUiCwComponentImages::kWindowStyles), 23);
  EXPECT_NE(images.groupImage(QorUiCwComponentImages::kWindowStyles),
            images.groupImage(QorUiCwComponentImages::kDoorStyles));
  const KyDbObjectIdArray& windows = images.groupIds(QorUiCwComponentImages::kWindowStyles);
  ASSERT_EQ(windows.size(), 1u) << "the standard window style";
  EXPECT_EQ(windows.front(), standardOf(QorDictWindowStyle(drawing())));
}

struct InfillImageCase {
  const char* name;
  MakeImages make;
  /// The style the infill refers to, from the drawing; null for none.
  std::function<KyDbObjectId(KyDbDatabase*)> style;
  /// The group whose icon it shows; -1 for the fixed picture.
  int group;
  // Compared only when group is -1; the cases that name a group leave it 0.
  int image;
};

// Returns a function because the style can be looked up only once a test has its drawing. An
// invalid dictionary gives a null id.
template <class Dict> std::function<KyDbObjectId(KyDbDatabase*)> standardStyle()
{
  return [](KyDbDatabase* database) {
    Dict styles(database);
    return styles.isValid() ? styles.getStandardRecordId() : KyDbObjectId();
  };
}

class QorUiCwInfillImageTest : public QorUiCwStyleGroupsTest,
                               public ::testing::WithParamInterface<InfillImageCase> {};

TEST_P(QorUiCwInfillImageTest, AStyleInfillShowsTheIconOfItsStylesGroup)
{
  const InfillImageCase& c = GetParam();
  std::unique_ptr<QorUiGaCompImages> images = c.make();
  // The groups and their icons come from the drawing, so they are loaded before a picture is asked
  // for. This has to succeed for a unit as well, though it knows no style groups.
  ASSERT_TRUE(images->loadStyleImages(drawing()));
  const KyDbObjectId style = c.style ? c.style(drawing()) : KyDbObjectId();
  QorGeNestedGridInfillStyled& infill = styledInfill(style);
  // The cast must succeed in each case that names a group, because groups is dereferenced there.
  // The cases with group -1 do not touch it, so a null result does no harm to them.
  const auto* groups = dynamic_cast<QorUiCwComponentImages*>(images.get());
  const int expected = c.group >= 0 ? groups->groupImage(c.group) : c.image;
  EXPECT_EQ(images->infillImage(&infill), expected);
  // The editor's document shows the same picture with these images.
  doc.setImages(images.get());
  // The document tells an infill with a style from a plain one even where the images do not: for a
  // unit with a window style the images give 12 and the document 13. Without a style both give 12.
  EXPECT_EQ(doc.infillImage(&infill), expected == 12 && !style.isNull() ? 13 : expected);
  EXPECT_EQ(images->infillImage(set().infillAt(0)), 12) << "a plain infill";
  EXPECT_EQ(images->infillImage(set().divisionAt(0)), 23);
  // The images die at the end of this test and doc outlives them, so the document must let go of
  // them first.
  doc.setImages(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiCwInfillImageTest,
    ::testing::Values(
        InfillImageCase{"CurtainWallWindowStyle", imagesOf<QorUiCwComponentImages>(),
                        standardStyle<QorDictWindowStyle>(), QorUiCwComponentImages::kWindowStyles,
                        0},
        InfillImageCase{"WindowAssemblyWindowStyle", imagesOf<QorUiWinAssemblyComponentImages>(),
                        standardStyle<QorDictWindowStyle>(), QorUiCwComponentImages::kWindowStyles,
                        0},
        InfillImageCase{"CurtainWallWindowAssemblyStyle", imagesOf<QorUiCwComponentImages>(),
                        standardStyle<QorDictWindowAssemblyStyle>(),
                        QorUiCwComponentImages::kWindowAssemblyStyles, 0},
        InfillImageCase{"WindowAssemblyKnowsNoWindowAssemblyStyle",
                        imagesOf<QorUiWinAssemblyComponentImages>(),
                        standardStyle<QorDictWindowAssemblyStyle>(), -1, 13},
        InfillImageCase{"AStyleOfNoGroup", imagesOf<QorUiCwComponentImages>(),
                        standardStyle<QorDictCurtainWallLayoutStyle>(), -1, 13},
        InfillImageCase{"NoStyle", imagesOf<QorUiCwComponentImages>(), nullptr, -1, 12},
        InfillImageCase{"UnitKnowsNoStyleGroups", imagesOf<QorUiCwUnitComponentImages>(),
                        standardStyle<QorDictWindowStyle>(), -1, 12}),
    [](const auto& info) { return std::string(info.param.name); });

/// The top nodes of a style tree: each group's record class and how many
/// styles it holds.
struct TreeGroup {
  const KyRxClass* cls;
  int styles;
  bool operator==(const TreeGroup&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TreeGroup& group)
{
  return out << (group.cls ? group.cls->name() : "no class") << " (" << group.styles << ")";
}

// Takes the expected class and count from the dictionary itself, so the expectation follows
// whatever styles the drawing holds.
template <class Dict> TreeGroup groupOf(KyDbDatabase* database)
{
  Dict styles(database);
  EXPECT_TRUE(styles.isValid());
  KyDbObjectIdArray ids;
  styles.getRecordIds(ids);
  return {styles.recordClass(), int(ids.size())};
}

class QorUiCwStyleTreeTest : public QorUiCwStyleGroupsTest {
protected:
  std::vector<TreeGroup> fill(QorUiGaCompImages& images, KyDbDatabase* database,
                              KyDbObjectId& preselect)
  {
    titles.clear();
    QorUiTreeCtrlObject tree;
    EXPECT_TRUE(tree.CreateEx(0, WC_TREEVIEW, "", WS_CHILD, RECT{0, 0, 100, 200}, &host, 0));
    preselect = images.fillStyleTree(tree, database);
    std::vector<TreeGroup> groups;
    // Walks the top nodes as siblings from the root and counts only their direct children; styles
    // nested deeper would not be counted.
    for (HTREEITEM node = tree.GetRootItem(); node; node = tree.GetNextSiblingItem(node)) {
      int styles = 0;
      for (HTREEITEM child = tree.GetChildItem(node); child; child = tree.GetNextSiblingItem(child))
        ++styles;
      groups.push_back({tree.classOfNode(node), styles});
      titles.push_back(std::string(tree.GetItemText(node)));
    }
    // Everything returned has been copied out by now; the node handles are of no use once the
    // window is gone.
    tree.DestroyWindow();
    return groups;
  }
  std::vector<std::string> titles;
};

TEST_F(QorUiCwStyleTreeTest, ACurtainWallTreeHasFiveGroupsTheWindowAssemblyStylesLast)
{
  QorDictWindowStyle windows(drawing());
  ASSERT_TRUE(windows.isValid());
  // A second window style makes that group's count 2, so a tree showing just one style per group
  // would fail.
  ASSERT_EQ(windows.setAt("Casement", windows.createRecord()), Kymo::eOk);
  QorUiCwComponentImages images;
  KyDbObjectId preselect;
  const std::vector<TreeGroup> groups = fill(images, drawing(), preselect);
  const std::vector<TreeGroup> expected{
      groupOf<QorDictPolygonStyle>(drawing()), groupOf<QorDictCurtainWallUnitStyle>(drawing()),
      groupOf<QorDictDoorStyle>(drawing()), groupOf<QorDictWindowStyle>(drawing()),
      groupOf<QorDictWindowAssemblyStyle>(drawing())};
  EXPECT_EQ(groups, expected);
  EXPECT_EQ(groups[3].styles, 2) << "Standard and Casement";
  EXPECT_EQ(groups.back().cls, QorDbWindowAssemblyStyle::desc());
  std::string polygons;
  ASSERT_EQ(QorDictPolygonStyle(drawing()).getDisplayName(polygons), Kymo::eOk);
  EXPECT_EQ(titles.front(), polygons) << "titled by the dictionary";
  EXPECT_EQ(preselect, standardOf(QorDictPolygonStyle(drawing())));
}

TEST_F(QorUiCwStyleTreeTest, AWindowAssemblyTreeHasFourGroupsAndAUnitTreeNone)
{
  QorUiWinAssemblyComponentImages window;
  KyDbObjectId preselect;
  const std::vector<TreeGroup> groups = fill(window, drawing(), preselect);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups.back().cls, QorDbWindowStyle::desc());
  EXPECT_FALSE(preselect.isNull());
  // preselect still holds the style from the fill above, so finding it null afterwards shows that
  // this call replaced it.
  EXPECT_TRUE(fill(window, nullptr, preselect).empty()) << "no drawing";
  EXPECT_TRUE(preselect.isNull());
  QorUiCwUnitComponentImages unit;
  preselect = KyDbObjectId();
  EXPECT_TRUE(fill(unit, drawing(), preselect).empty());
  EXPECT_TRUE(preselect.isNull());
}

TEST_F(QorUiCwStyleGroupsTest, AStyleNameIsLookedUpInTheKindsGroupsOnly)
{
  QorUiCwComponentImages curtainWall;
  QorUiWinAssemblyComponentImages window;
  const std::string standard = QorDict::standardName();
  const KyDbObjectId polygon = standardOf(QorDictPolygonStyle(drawing()));
  // Several dictionaries have a style of the standard name, so the answer depends on the search
  // order, in which the polygon styles come first.
  EXPECT_EQ(curtainWall.infillStyleId(standard, drawing()), polygon) << "the first group first";
  QorDictWindowAssemblyStyle assemblies(drawing());
  ASSERT_TRUE(assemblies.isValid());
  KyDbObjectId bay;
  // The name is put in this one dictionary alone, so finding it or not tells whether a kind
  // searches the window assembly styles.
  ASSERT_EQ(assemblies.setAt("Bay", assemblies.createRecord(), &bay), Kymo::eOk);
  EXPECT_EQ(curtainWall.infillStyleId("Bay", drawing()), bay);
  EXPECT_TRUE(window.infillStyleId("Bay", drawing()).isNull()) << "not a group of its own";
  EXPECT_TRUE(curtainWall.infillStyleId("Nowhere", drawing()).isNull());
  EXPECT_TRUE(curtainWall.infillStyleId(standard, nullptr).isNull());
}

} // namespace
