// Qor2dSectionStyleTest.cpp - 2d section styles: component numbers, text
// limits, copies that keep the line work, filing of rules in both formats
// and the older colour index, and the drawing's "Standard" style.
#include <gtest/gtest.h>

#include <functional>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDb2dSectionStyle.h"
#include "QorDesc.h"
#include "QorStreamTestDrawing.h"

namespace {

// Exercises 2d section styles as holders of line-work components and rules. styled() builds one
// sample style, which is sent through direct copy, clone, undo record and DXF, and expectStyled()
// checks what arrives where true colour survives. The other tests build small objects by hand to
// pin numbering, text limits, removal, defaults and the reading of an older rule record. The
// fixture's drawing supplies the database that the filers and the standard style need.
class Qor2dSectionStyleTest : public ::testing::Test {
protected:
  /// A style with components "Cut" (20) and "Beyond" (31) and a rule
  /// giving blue hidden lines component 31.
  static std::unique_ptr<QorDb2dSectionStyle> styled()
  {
    auto style = std::make_unique<QorDb2dSectionStyle>();
    auto cut = std::make_unique<QorLineWorkComponent>();
    // No number is set here, so adding the component gives it 20, which expectStyled() relies on.
    cut->setName("Cut");
    style->addComponent(std::move(cut));
    auto beyond = std::make_unique<QorLineWorkComponent>();
    beyond->setNumber(31);
    beyond->setName("Beyond");
    beyond->setComponentDescription("past the cut");
    style->addComponent(std::move(beyond));
    auto rule = std::make_unique<QorLineWorkRule>();
    rule->setComponent(31);
    rule->setAppliesTo(2);
    KyCmColor blue;
    // A true colour rather than an index, because that is what tells the native form from DXF: the
    // first brings back blue 255, the second an index.
    blue.setRGB(0, 0, 255);
    rule->setColor(blue);
    rule->setRuleDescription("hidden blue");
    style->addRule(std::move(rule));
    return style;
  }
  static void expectStyled(const QorDb2dSectionStyle& style)
  {
    // The counts are asserted, not just expected, because the lines below dereference what they
    // find.
    ASSERT_EQ(style.componentCount(), 2);
    EXPECT_EQ(style.componentAt(0)->name(), "Cut");
    EXPECT_EQ(style.componentAt(0)->number(), 20);
    ASSERT_NE(style.componentByNumber(31), nullptr);
    EXPECT_EQ(style.componentByNumber(31)->name(), "Beyond");
    EXPECT_EQ(style.componentByNumber(31)->componentDescription(), "past the cut");
    ASSERT_EQ(style.ruleCount(), 1);
    const QorLineWorkRule* rule = style.ruleAt(0);
    EXPECT_EQ(rule->component(), 31);
    EXPECT_EQ(rule->appliesTo(), 2u);
    EXPECT_TRUE(rule->color().isByColor());
    EXPECT_EQ(rule->color().blue(), 255);
    EXPECT_EQ(rule->ruleDescription(), "hidden blue");
  }

  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
};

TEST_F(Qor2dSectionStyleTest, ComponentsAreNumberedFromTwentyUnlessTheyHaveANumber)
{
  QorDb2dSectionStyle style;
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(style.addComponent(std::make_unique<QorLineWorkComponent>()), Kymo::eOk);
  auto own = std::make_unique<QorLineWorkComponent>();
  own->setNumber(40);
  style.addComponent(std::move(own));
  std::vector<int> numbers;
  for (int i = 0; i < style.componentCount(); ++i)
    numbers.push_back(style.componentAt(i)->number());
  // The three components without a number take 20, 21 and 22 in the order they were added, and the
  // one that came with 40 keeps it.
  EXPECT_EQ(numbers, (std::vector<int>{20, 21, 22, 40}));
  EXPECT_EQ(style.removeComponentByNumber(21), Kymo::eOk);
  EXPECT_EQ(style.removeComponentByNumber(21), Kymo::eInvalidInput);
  // Removing 21 moves 22 from position 2 to position 1 but leaves its number alone. Rules name
  // components by number, so they aren't upset by a removal elsewhere in the list.
  EXPECT_EQ(style.componentByNumber(22), style.componentAt(1));
  // Three components are left at positions 0 to 2, so 3 is past the end and gives null instead of
  // failing.
  EXPECT_EQ(style.componentAt(3), nullptr);
  EXPECT_EQ(style.removeComponentByNumber(20), Kymo::eOk);
  EXPECT_EQ(style.componentByNumber(20), nullptr);
  EXPECT_EQ(style.componentCount(), 2);
  EXPECT_EQ(style.addComponent(nullptr), Kymo::eNullPtr);
}

TEST_F(Qor2dSectionStyleTest, TextsAreLimitedTo255Characters)
{
  QorLineWorkComponent component;
  EXPECT_EQ(component.setName(std::string(255, 'n').c_str()), Kymo::eOk);
  // 255 characters are the most a text may have. A longer one is refused whole, not cut, and the
  // name set before stays.
  EXPECT_EQ(component.setName(std::string(256, 'x').c_str()), Kymo::eStringTooLong);
  EXPECT_EQ(component.name(), std::string(255, 'n'));
  // A null text gets a different error from one that is too long.
  EXPECT_EQ(component.setName(nullptr), Kymo::eInvalidInput);
  QorLineWorkRule rule;
  EXPECT_EQ(rule.setRuleDescription(std::string(256, 'x').c_str()), Kymo::eStringTooLong);
  EXPECT_EQ(rule.ruleDescription(), "");
}

// Copies, clones and undo records of a style carry its components and rules.
TEST_F(Qor2dSectionStyleTest, CopiesClonesAndUndoKeepComponentsAndRules)
{
  const auto source = styled();
  using Copy = std::function<void(QorDb2dSectionStyle&)>;
  // Every way fills an empty style from the same source. The functions return void because gtest's
  // ASSERT macros leave with a plain return, which also means a failed assertion ends the function
  // and not the test.
  const std::vector<std::pair<const char*, Copy>> ways = {
      {"copyFrom",
       [&](QorDb2dSectionStyle& to) {
         ASSERT_EQ(to.imp2d()->copyFrom(source->imp2d()), Kymo::eOk);
       }},
      {"clone",
       [&](QorDb2dSectionStyle& to) {
         // The caller owns the clone, so it is held in a unique_ptr and freed once its content has
         // been copied on.
         std::unique_ptr<KyRxObject> clone(source->imp2d()->clone());
         ASSERT_NE(clone, nullptr);
         ASSERT_EQ(to.imp2d()->copyFrom(clone.get()), Kymo::eOk);
       }},
      {"undo record",
       [&](QorDb2dSectionStyle& to) {
         KyDbQdfMemoryFiler filer(KyDb::kUndoFiler, &db);
         ASSERT_EQ(source->qdfOutFields(&filer), Kymo::eOk);
         // Writing leaves the filer at its end, so it has to be rewound before the same record can
         // be read.
         filer.rewind();
         ASSERT_EQ(to.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
       }},
      {"DXF copy", [&](QorDb2dSectionStyle& to) {
         KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &db);
         ASSERT_EQ(source->dxfOutFields(&filer), Kymo::eOk);
         filer.rewind();
         ASSERT_EQ(to.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
         // Reading must use up the whole record. An item left over would mean that writer and
         // reader disagree about the fields.
         EXPECT_TRUE(filer.atEOF());
       }}};
  for (const auto& [name, copy] : ways) {
    SCOPED_TRACE(name);
    QorDb2dSectionStyle to;
    copy(to);
    if (std::string(name) == "DXF copy") {
      // DXF carries the colour as an index only.
      EXPECT_EQ(to.componentCount(), 2);
      // Pure blue (0, 0, 255) comes back as colour index 5.
      EXPECT_EQ(to.ruleAt(0)->color().colorIndex(), 5);
      EXPECT_TRUE(to.ruleAt(0)->color().isByACI());
      EXPECT_EQ(to.ruleAt(0)->appliesTo(), 2u);
      EXPECT_EQ(to.ruleAt(0)->ruleDescription(), "hidden blue");
      EXPECT_EQ(to.componentByNumber(31)->name(), "Beyond");
      EXPECT_EQ(to.componentByNumber(31)->componentDescription(), "past the cut");
    } else {
      expectStyled(to);
    }
  }
  // A rule is no section style, so the copy is refused with an error.
  EXPECT_EQ(QorDb2dSectionStyle().imp2d()->copyFrom(source->ruleAt(0)), Kymo::eInvalidInput);
}

// Components and rules copy only from their own kind; a refused copy keeps
// what the target held.
TEST_F(Qor2dSectionStyleTest, ComponentsAndRulesCopyOnlyTheirOwnKind)
{
  const auto source = styled();
  QorLineWorkComponent component;
  component.setName("Kept");
  EXPECT_EQ(component.copyFrom(source->ruleAt(0)), Kymo::eInvalidInput);
  EXPECT_EQ(component.name(), "Kept");
  ASSERT_EQ(component.copyFrom(source->componentByNumber(31)), Kymo::eOk);
  EXPECT_EQ(component.number(), 31);
  EXPECT_EQ(component.componentDescription(), "past the cut");
  QorLineWorkRule rule;
  EXPECT_EQ(rule.copyFrom(source->componentAt(0)), Kymo::eInvalidInput);
  // The refused copy must leave the new rule's component at its default of 1.
  EXPECT_EQ(rule.component(), 1);
  ASSERT_EQ(rule.copyFrom(source->ruleAt(0)), Kymo::eOk);
  EXPECT_EQ(rule.component(), 31);
  EXPECT_EQ(rule.appliesTo(), 2u);
  EXPECT_EQ(rule.color().blue(), 255);
  EXPECT_EQ(rule.ruleDescription(), "hidden blue");
}

// Rules stay in the order they are tried; removing one by position keeps the rest.
TEST_F(Qor2dSectionStyleTest, RulesAndComponentsAreRemovedByPosition)
{
  auto style = styled();
  auto second = std::make_unique<QorLineWorkRule>();
  second->setComponent(20);
  ASSERT_EQ(style->addRule(std::move(second)), Kymo::eOk);
  ASSERT_EQ(style->ruleCount(), 2);
  EXPECT_EQ(style->ruleAt(1)->component(), 20);
  // Removing the rule for component 31 moves the rule for 20 up to position 0, after which
  // position 1 is empty and gives null.
  ASSERT_EQ(style->removeRuleAt(0), Kymo::eOk);
  ASSERT_EQ(style->ruleCount(), 1);
  EXPECT_EQ(style->ruleAt(0)->component(), 20);
  EXPECT_EQ(style->ruleAt(1), nullptr);
  ASSERT_EQ(style->removeComponentAt(0), Kymo::eOk);
  ASSERT_EQ(style->componentCount(), 1);
  EXPECT_EQ(style->componentAt(0)->name(), "Beyond");
}

TEST_F(Qor2dSectionStyleTest, TheDescriptionCountsTheComponentsNamesEachAndCountsTheRules)
{
  const auto style = styled();
  QorDescInfo list;
  style->imp2d()->describe(list);
  std::vector<std::pair<std::string, std::string>> items;
  for (int i = 0; i < list.length(); ++i)
    items.emplace_back(list.label(i), list.value(i));
  const std::vector<std::pair<std::string, std::string>> tail{{"Linework components", "2"},
                                                              {"Linework component 1", "Cut"},
                                                              {"Linework component 2", "Beyond"},
                                                              {"Linework rules", "1"}};
  // Only the last four items are compared, because the base class may describe items of its own
  // before them. The size is asserted first, since stepping back four from the end of a shorter
  // list would leave the vector.
  ASSERT_GE(items.size(), tail.size()) << list.toText();
  EXPECT_EQ(std::vector(items.end() - tail.size(), items.end()), tail) << list.toText();
}

TEST_F(Qor2dSectionStyleTest, OlderRulesHoldAColourIndex)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  QorLineWorkRule plain;
  // The qualified call writes just the base part of the record. The rule's own fields follow by
  // hand, in the order the reader takes them: component 22, flags 4 | 8 = 12, colour index 5 and
  // the text.
  plain.QorImpObj::qdfOutFields(&filer);
  filer.writeInt16(30);
  filer.writeUInt16(22);
  filer.writeUInt32(4 | 8);
  filer.writeUInt16(5);
  filer.writeString("old");
  filer.rewind();
  QorLineWorkRule read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  // No bytes may remain, which shows that the colour was read in its short form and the text after
  // it was not shifted.
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  EXPECT_EQ(read.component(), 22);
  EXPECT_EQ(read.appliesTo(), 12u);
  EXPECT_TRUE(read.color().isByACI());
  EXPECT_EQ(read.color().colorIndex(), 5);
  EXPECT_EQ(read.ruleDescription(), "old");
}

TEST_F(Qor2dSectionStyleTest, NewRulesAndComponentsHaveTheirDefaults)
{
  const QorLineWorkRule rule;
  EXPECT_EQ(rule.component(), 1);
  EXPECT_EQ(rule.appliesTo(), 1u);
  EXPECT_EQ(rule.color().colorIndex(), 1);
  const QorLineWorkComponent component;
  // 0 stands for a component without a number; adding it to a style is what gives it one.
  EXPECT_EQ(component.number(), 0);
  EXPECT_FALSE(component.name().empty());
}

TEST_F(Qor2dSectionStyleTest, TheStandardStyleIsMadeOnce)
{
  const KyDbObjectId standard = defaultSectionStyleId(&db);
  ASSERT_FALSE(standard.isNull());
  // Asking again must find the style made by the first call and not add another.
  EXPECT_EQ(defaultSectionStyleId(&db), standard);
  QorDb2dSectionStyle* style = nullptr;
  ASSERT_EQ(QorDb2dSectionStyle::open(style, standard, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_EQ(style->componentCount(), 0);
  // An object opened this way has to be closed by hand, unlike one held by a KyDbOpenGuard.
  style->close();
  KyDbObject* layer = nullptr;
  QorDb2dSectionStyle* notStyle = nullptr;
  // The id belongs to an object of another class, so the open fails and there is nothing to close.
  EXPECT_EQ(QorDb2dSectionStyle::open(notStyle, drawing.l1, KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  (void)layer;
}

} // namespace
