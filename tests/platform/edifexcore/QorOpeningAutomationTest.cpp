// QorOpeningAutomationTest.cpp - the opening interfaces: which properties each
// has, refusals that keep the value, and values carried to and from openings.
#include "QorOpeningAutomation.h"
#include "QorDbOpenings.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"

namespace {

using QorOpeningAutomationTest = QorEdifexTestDrawing;

// Presence is tested by whether find answers a pointer or null, so the test looks at the property
// tables alone and makes no opening or settings object.
TEST_F(QorOpeningAutomationTest, EachInterfaceHasThePropertiesOfItsKind)
{
  struct Case {
    const char* name;
    const QorAutomationClass& cls;
    // filler marks the classes that have OpenPercent and the frame width, shape the one that has
    // Shape. The base has neither, and no class here has both.
    bool filler, shape;
  };
  const Case cases[] = {{"base", qorOpeningBaseAutomationClass(), false, false},
                        {"filler", qorOpenFillerAutomationClass(), true, false},
                        {"door", qorDoorAutomationClass(), true, false},
                        {"window", qorWindowAutomationClass(), true, false},
                        {"opening", qorOpeningAutomationClass(), false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The seven names every class must have. The small w of "width" is meant: names are looked up
    // without regard to case.
    for (const char* name :
         {"width", "Height", "Rise", "StyleName", "InsertMode", "InsertOffset", "SillMode"})
      EXPECT_NE(c.cls.find(name), nullptr) << name;
    // Compared as booleans, so a property turning up in a class that must not have it fails just
    // as a missing one does.
    EXPECT_EQ(c.cls.find("OpenPercent") != nullptr, c.filler);
    EXPECT_EQ(c.cls.find(kQorOpeningFrameWidth) != nullptr, c.filler);
    EXPECT_EQ(c.cls.find("Shape") != nullptr, c.shape);
  }
  // Door and window pass the same checks above, so it is the class id that tells the two kinds
  // apart.
  EXPECT_NE(qorDoorAutomationClass().classId(), qorWindowAutomationClass().classId());
}

TEST_F(QorOpeningAutomationTest, RefusalsKeepTheValue)
{
  struct Case {
    const char* name;
    DISPID id;
    CComVariant value;
  };
  // Each value has a type its property can take and is wrong only by its amount. NaN needs a case
  // of its own because every ordered comparison with it is false: a test such as value < 0 alone
  // would let it through.
  const Case cases[] = {{"widthZero", kQorOpeningWidth, CComVariant(0.0)},
                        {"heightNaN", kQorOpeningHeight, CComVariant(kNaN)},
                        {"riseNegative", kQorOpeningRise, CComVariant(-1.0)},
                        {"openPercent101", kQorOpeningOpenPercent, CComVariant(101.0)},
                        {"openPercentNotWhole", kQorOpeningOpenPercent, CComVariant(2.5)},
                        {"frameNegative", kQorOpeningFrameWidth, CComVariant(-3.0)},
                        {"insertOffsetInfinite", kQorOpeningInsertOffset, CComVariant(INFINITY)}};
  // One door serves all the cases. That works because a refused value leaves nothing behind for
  // the next case to trip over.
  CComPtr<CComObject<QorOpeningSettings>> door =
      CComObject<QorOpeningSettings>::create(qorDoorAutomationClass());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComVariant before;
    door->getProperty(c.id, &before);
    EXPECT_EQ(door->putProperty(c.id, c.value), E_INVALIDARG);
    CComVariant after;
    door->getProperty(c.id, &after);
    // A NaN that had been stored would fail here too, since NaN is not equal to itself.
    EXPECT_EQ(after.dblVal, before.dblVal);
  }
  CComPtr<CComObject<QorOpeningSettings>> opening =
      CComObject<QorOpeningSettings>::create(qorOpeningAutomationClass());
  // Both codes are 32-bit integers, so 14 is refused for its value and not for its type, as the
  // accepted 5 shows.
  EXPECT_EQ(opening->putProperty(kQorOpeningShape, CComVariant(std::int32_t(14))), E_INVALIDARG);
  EXPECT_EQ(opening->putProperty(kQorOpeningShape, CComVariant(std::int32_t(5))), S_OK);
}

TEST_F(QorOpeningAutomationTest, ValuesGoToAnOpeningAndComeBack)
{
  KyDbObjectId styleId;
  {
    QorDictDoorStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    // The arch is what makes room for the rise of 250 set below. A plain opening's rectangle
    // refuses a rise, as the end of this test shows.
    ASSERT_EQ(style->setShapeCode(QorOpeningShape::kArch), Kymo::eOk);
    ASSERT_EQ(styles.setAt("Arched", std::move(style), &styleId), Kymo::eOk);
  }
  // The settings object holds the values by itself. Nothing reaches a door until applyTo, and
  // nothing comes back until takeFrom.
  CComPtr<CComObject<QorOpeningSettings>> settings =
      CComObject<QorOpeningSettings>::create(qorDoorAutomationClass());
  ASSERT_EQ(settings->putProperty("Width", CComVariant(1000.0)), S_OK);
  ASSERT_EQ(settings->putProperty("Rise", CComVariant(250.0)), S_OK);
  ASSERT_EQ(settings->putProperty("OpenPercent", CComVariant(30.0)), S_OK);
  ASSERT_EQ(settings->putProperty("FrameWidth", CComVariant(50.0)), S_OK);
  ASSERT_EQ(settings->putProperty("MeasureToOutside", CComVariant(true)), S_OK);
  // The style is given by name while the door keeps an id: applyTo has to find "Arched" among the
  // drawing's styles, and takeFrom has to turn the id back into the name.
  ASSERT_EQ(settings->putTextProperty(kQorOpeningStyleName, "Arched"), S_OK);
  auto door = std::make_unique<QorDbDoor>();
  door->setDatabaseDefaults(&mDb);
  KyDbObjectId id;
  // The drawing takes the door over here and the local pointer is empty afterwards, so the door is
  // reached through its id and opened for writing before the settings are applied.
  ASSERT_EQ(mDb.addObject(std::move(door), id), Kymo::eOk);
  KyDbOpenGuard<QorDbDoor> opened(id, KyDbOpenMode::eForWrite);
  ASSERT_EQ(settings->applyTo(*opened), Kymo::eOk);
  EXPECT_EQ(opened->width(), 1000);
  EXPECT_EQ(opened->rise(), 250) << "the style's arch takes the rise";
  EXPECT_EQ(opened->openPercent(), 30);
  EXPECT_TRUE(opened->measureToOutside());
  EXPECT_EQ(opened->styleId(), styleId);
  // A second, fresh settings object, so that what it answers can only have come from the door. The
  // frame width is checked only here: 50 went in through applyTo and must come out through
  // takeFrom.
  CComPtr<CComObject<QorOpeningSettings>> back =
      CComObject<QorOpeningSettings>::create(qorDoorAutomationClass());
  back->takeFrom(*opened);
  EXPECT_EQ(back->realProperty(kQorOpeningFrameWidth), 50);
  EXPECT_EQ(back->textProperty(kQorOpeningStyleName), "Arched");
  // A window's style and a plain opening's shape come back as well.
  KyDbObjectId windowStyleId;
  {
    QorDictWindowStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Picture", std::make_unique<QorDbWindowStyle>(), &windowStyleId),
              Kymo::eOk);
  }
  // This window is never added to the drawing, so its style id alone must be enough to find the
  // name "Picture".
  QorDbWindow window;
  ASSERT_EQ(window.setStyleId(windowStyleId), Kymo::eOk);
  CComPtr<CComObject<QorOpeningSettings>> windowBack =
      CComObject<QorOpeningSettings>::create(qorWindowAutomationClass());
  windowBack->takeFrom(window);
  EXPECT_EQ(windowBack->textProperty(kQorOpeningStyleName), "Picture");
  QorDbOpening shaped;
  ASSERT_EQ(shaped.setShapeCode(QorOpeningShape::kOctagon), Kymo::eOk);
  CComPtr<CComObject<QorOpeningSettings>> shapeBack =
      CComObject<QorOpeningSettings>::create(qorOpeningAutomationClass());
  shapeBack->takeFrom(shaped);
  CComVariant code;
  shapeBack->getProperty("Shape", &code);
  EXPECT_EQ(code.lVal, QorOpeningShape::kOctagon);
  // A rise the rectangle of a plain opening has no room for is refused.
  CComPtr<CComObject<QorOpeningSettings>> plain =
      CComObject<QorOpeningSettings>::create(qorOpeningAutomationClass());
  // The rise is accepted here because 100 is a fine rise by itself. Only applyTo brings it
  // together with the opening's shape, so the refusal comes there.
  ASSERT_EQ(plain->putProperty("Rise", CComVariant(100.0)), S_OK);
  QorDbOpening opening;
  EXPECT_EQ(plain->applyTo(opening), Kymo::eInvalidInput);
}

} // namespace
