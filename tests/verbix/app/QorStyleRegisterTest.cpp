// QorStyleRegisterTest.cpp - the register of style dictionaries keeps one
// registration a name, only of dictionary-record and dictionary classes, and
// marks only dictionary records, each once.
#include <gtest/gtest.h>

#include <memory>

#include "KyDbDatabase.h"
#include "KyDbLine.h"
#include "QorDbMassElemStyle.h"
#include "QorDbMaterialDef.h"
#include "QorStyleRegister.h"
#include "QorVerbixModuleTest.h"

namespace {

class QorStyleRegisterTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    // A failed ASSERT in SetUp() also keeps the test body from running, so no test works with
    // classes of a module that didn't load.
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  }
  bool registerMassStyles(const char* category, const char* name)
  {
    return mRegister.registerStyleDictionary(category, name, nullptr, QorDbMassElemStyle::desc(),
                                             QorDictMassElemStyle::desc(), 4);
  }
  // A register of the test's own, so the counts begin at 0.
  QorStyleRegister mRegister;
};

TEST_F(QorStyleRegisterTest, ANameRegisteredAgainReplacesTheFirstButKeepsItsCategory)
{
  ASSERT_TRUE(registerMassStyles("Masses", "QOR_MASS_ELEM_STYLES"));
  ASSERT_TRUE(mRegister.registerStyleDictionary("Materials", "QOR_MATERIAL_DEFS", nullptr,
                                                QorDbMaterialDef::desc(),
                                                QorDictMaterialDef::desc(), 0));
  // Names compare without regard to case, so this replaces the first registration. The old entry
  // is taken out and the new one added at the end: it is found at index 1, behind the materials.
  ASSERT_TRUE(registerMassStyles("Shapes", "qor_mass_elem_styles"));
  EXPECT_EQ(mRegister.registrationCount(), 2u);
  std::string name;
  // Starts as a non-null class, so that the null read back later proves the call wrote it.
  const KyRxClass* reference = KyDbLine::desc();
  const KyRxClass* record = nullptr;
  const KyRxClass* dictionary = nullptr;
  std::int32_t value = 0;
  ASSERT_TRUE(mRegister.getRegistrationInfo(1, name, reference, record, dictionary, value));
  EXPECT_EQ(name, "qor_mass_elem_styles");
  EXPECT_EQ(reference, nullptr);
  EXPECT_EQ(record, QorDbMassElemStyle::desc());
  EXPECT_EQ(value, 4);
  // With two registrations index 2 is just past the end; the call fails and leaves the outputs as
  // they were.
  EXPECT_FALSE(mRegister.getRegistrationInfo(2, name, reference, record, dictionary, value));
  EXPECT_EQ(name, "qor_mass_elem_styles"); // untouched
  // Three categories for two registrations: Masses stays although its registration has moved to
  // Shapes.
  ASSERT_EQ(mRegister.categoryCount(), 3u);
  EXPECT_EQ(mRegister.getCategory(2), "Shapes");
  EXPECT_EQ(mRegister.getCategory(3), "");
  EXPECT_TRUE(mRegister.hasCategory("MASSES"));
}

struct RefusedCase {
  const char* name;
  const char* category;
  const char* dictionary;
  bool recordIsLine;
  bool dictionaryMissing;
};

// A row breaks one requirement and meets the others, so a refusal can be put down to that one.
const RefusedCase kRefusedCases[] = {
    {"RecordNoDictionaryRecord", "Cat", "QOR_X", true, false},
    {"NoDictionaryClass", "Cat", "QOR_X", false, true},
    {"EmptyCategory", "", "QOR_X", false, false},
    {"EmptyName", "Cat", "", false, false},
};

class QorStyleRegisterRefusedTest : public QorStyleRegisterTest,
                                    public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(QorStyleRegisterRefusedTest, AddsNeitherRegistrationNorCategory)
{
  const RefusedCase& c = GetParam();
  EXPECT_FALSE(mRegister.registerStyleDictionary(
      c.category, c.dictionary, nullptr,
      c.recordIsLine ? KyDbLine::desc() : QorDbMassElemStyle::desc(),
      c.dictionaryMissing ? nullptr : QorDictMassElemStyle::desc(), 0));
  EXPECT_EQ(mRegister.registrationCount(), 0u);
  // A category is added only along with an accepted registration: three of the rows pass a usable
  // one, Cat, and it still isn't kept.
  EXPECT_EQ(mRegister.categoryCount(), 0u);
  const QorStyleRegisterData* registration = nullptr;
  EXPECT_FALSE(mRegister.getRegistration(0, registration));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorStyleRegisterRefusedTest, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorStyleRegisterTest, UnregisteringTakesOnlyThatName)
{
  ASSERT_TRUE(registerMassStyles("Masses", "QOR_MASS_ELEM_STYLES"));
  mRegister.unregisterStyleDictionary("QOR_NEVER_REGISTERED");
  EXPECT_EQ(mRegister.registrationCount(), 1u);
  // Removal ignores case too. The category outlives its last registration.
  mRegister.unregisterStyleDictionary("Qor_Mass_Elem_Styles");
  EXPECT_EQ(mRegister.registrationCount(), 0u);
  EXPECT_EQ(mRegister.categoryCount(), 1u);
}

TEST_F(QorStyleRegisterTest, OnlyDictionaryRecordsAreMarkedEachOnce)
{
  KyDbDatabase drawing;
  KyDbObjectId style;
  KyDbObjectId line;
  ASSERT_EQ(drawing.addObject(std::make_unique<QorDbMassElemStyle>(), style), Kymo::eOk);
  ASSERT_EQ(drawing.addObject(std::make_unique<KyDbLine>(), line), Kymo::eOk);
  EXPECT_FALSE(mRegister.markStyle(line, false));
  // The second argument true takes a mark out, false sets one, and the return value tells whether
  // anything changed. Hence a repeated call gives false, and the line gave false because it is no
  // dictionary record.
  EXPECT_FALSE(mRegister.markStyle(style, true)); // not marked: nothing to take out
  EXPECT_TRUE(mRegister.markStyle(style, false));
  EXPECT_FALSE(mRegister.markStyle(style, false));
  EXPECT_FALSE(mRegister.isStyleUnmarked(style));
  EXPECT_TRUE(mRegister.markStyle(style, true));
  EXPECT_TRUE(mRegister.isStyleUnmarked(style));
}

} // namespace
