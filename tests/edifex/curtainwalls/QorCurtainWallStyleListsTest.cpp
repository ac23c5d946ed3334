// QorCurtainWallStyleListsTest.cpp - the style lists of the three element
// kinds in the working drawing, and the window-assembly rise test.
#include "QorCurtainWallStyleLists.h"
#include "QorCurtainWallStyles.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorStrObjIdList.h"

namespace {

class QorCurtainWallStyleListsTest : public QorEdifexDocumentTest {
protected:
  /// A window-assembly style of that shape under the name.
  KyDbObjectId addWindowStyle(const char* name, int shape)
  {
    QorDictWindowAssemblyStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbWindowAssemblyStyle>();
    EXPECT_EQ(style->setShapeCode(shape), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  /// The names of the list, in its order, one a line.
  static std::string namesOf(const QorStrObjIdList& list)
  {
    std::string names;
    for (int i = 0; i < list.count(); ++i) {
      QorRmCString name;
      KyDbObjectId id;
      list.getAt(i, name, id);
      names += std::string(name.str()) + "\n";
    }
    return names;
  }
};

// Each filler lists its own kind only, makes the dictionary a drawing lacks
// (with its Standard style), and adds to what the list held.
TEST_F(QorCurtainWallStyleListsTest, EachListHoldsTheStylesOfItsKindSortedByName)
{
  addWindowStyle("Bay", QorOpeningShape::kRectangle);
  addWindowStyle("Arched", QorOpeningShape::kArch);
  struct Case {
    const char* name;
    void (*fill)(QorStrObjIdList&);
    const char* dictionary;
    std::string want;
  };
  const std::string standard = QorDict::standardName();
  const Case cases[] = {
      {"walls", qorGetCurtainWallStyleList, QorDictCurtainWallLayoutStyle::kName,
       "Held\n" + standard + "\n"},
      {"units", qorGetCurtainWallUnitStyleList, QorDictCurtainWallUnitStyle::kName,
       "Held\n" + standard + "\n"},
      {"windows", qorGetWindowAssemblyStyleList, QorDictWindowAssemblyStyle::kName,
       "Arched\nBay\nHeld\n" + standard + "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QorStrObjIdList list;
    list.append(QorRmCString("Held"), KyDbObjectId());
    c.fill(list);
    EXPECT_EQ(namesOf(list), c.want);
    KyDbOpenGuard<KyDbDictionary> named(drawing()->namedObjectsDictionaryId(),
                                        KyDbOpenMode::eForRead);
    EXPECT_TRUE(named->has(c.dictionary));
    KyDbObjectId id;
    ASSERT_TRUE(list.getIdByName(QorRmCString(standard.c_str()), id));
    EXPECT_FALSE(id.isNull());
  }
}

TEST_F(QorCurtainWallStyleListsTest, TheRiseTestFollowsTheStylesShape)
{
  struct Case {
    const char* name;
    KyDbObjectId style;
    bool want;
  };
  QorDictCurtainWallLayoutStyle walls(drawing());
  ASSERT_TRUE(walls.isValid());
  const Case cases[] = {
      {"arch", addWindowStyle("Arched", QorOpeningShape::kArch), true},
      {"trapezoid", addWindowStyle("Sloped", QorOpeningShape::kTrapezoid), true},
      {"rectangle", addWindowStyle("Plain", QorOpeningShape::kRectangle), false},
      {"round", addWindowStyle("Porthole", QorOpeningShape::kRound), false},
      // What can't be opened as a window-assembly style answers false.
      {"no style", KyDbObjectId(), false},
      {"a wall style", walls.getStandardRecordId(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool hasRise = !c.want;
    qorWindowAssemblyStyleHasRise(c.style, hasRise);
    EXPECT_EQ(hasRise, c.want);
  }
  EXPECT_EQ(mOutput.take().find(qorEdifexText(3739).substr(1)), std::string::npos);
}

TEST_F(QorCurtainWallStyleListsTest, ANewerDrawingKeepsThePresetRiseAndSaysSo)
{
  const KyDbObjectId plain = addWindowStyle("Plain", QorOpeningShape::kRectangle);
  markNewer();
  mOutput.take();
  bool hasRise = true;
  qorWindowAssemblyStyleHasRise(plain, hasRise);
  EXPECT_TRUE(hasRise);
  const std::string said = mOutput.take();
  EXPECT_NE(said.find(qorEdifexText(3739).substr(1)), std::string::npos) << said;
}

} // namespace
