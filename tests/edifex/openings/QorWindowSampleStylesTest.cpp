// QorWindowSampleStylesTest.cpp - the three ready-made window styles: their
// plan and model display overrides with the colours and switched-off parts of
// each, their standard sizes in order, the sash values only the first
// one sets, a name already in the drawing kept while the others are still made, and a drawing that
// lacks one of the two window representations.
#include <array>
#include <string>
#include <vector>

#include "KyDbDictionary.h"
#include "KyRxClass.h"
#include "QorCoreServices.h"
#include "QorDispComp.h"
#include "QorDispRepMgr.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorImpArray.h"
#include "QorOpeningDispProps.h"
#include "QorOpeningDisplay.h"
#include "QorOpeningStyles.h"
#include "QorOverride.h"
#include "QorUiCmdWindowStyle.h"

namespace {

/// A component switched off, and none where one was looked for.
constexpr int kOff = -1;
// Both markers are negative, so neither can equal a colour index expected in the tables below.
constexpr int kNone = -2;

// Reads back what createSampleWindowStyles stored. styleId and repId turn a name or a class into
// an id, and the static helpers go from an open style to its overrides and sizes. Something absent
// comes back as a null id, a null pointer or an empty list, so the calling test reports it.
class QorWindowSampleStylesTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId styleId(const char* name) const
  {
    QorDictWindowStyle styles(drawing());
    KyDbObjectId id;
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  // The status of the lookup is dropped; a null id is the sign that the drawing lacks the
  // representation, which the missing-representation test relies on.
  KyDbObjectId repId(const KyRxClass* cls) const
  {
    KyDbObjectId id;
    QorCoreServices::existingInstance()->dispRepMgr(drawing())->getDispRepId(cls, id);
    return id;
  }
  /// The class of the properties of the style's override for the
  /// representation; null when it has none for it.
  static const KyRxClass* overrideProps(const QorDbWindowStyle& style, KyDbObjectId rep)
  {
    // The array pointer may be null, so the loop condition tests it before asking for the count.
    const QorImpArray* overrides = style.overrides();
    for (int i = 0; overrides && i < overrides->count(); ++i)
      if (const auto* entry = QorOverrideDispProps::cast(overrides->at(i));
          entry && entry->dispRepId() == rep) {
        KyDbOpenGuard<KyDbObject> props(entry->dispPropsId(), KyDbOpenMode::eForRead);
        // Properties that cannot be opened give null as well, so a caller cannot tell that from a
        // missing override.
        return props ? props->isA() : nullptr;
      }
    return nullptr;
  }
  /// The names and looks of the first three components of the style's
  /// override for the representation: a colour index, or kOff.
  static std::vector<std::pair<std::string, int>> overrideLooks(const QorDbWindowStyle& style,
                                                                KyDbObjectId rep)
  {
    std::vector<std::pair<std::string, int>> looks;
    const QorImpArray* overrides = style.overrides();
    // Unlike overrideProps, this does not stop at the first match. A second override for the same
    // representation would append its components too, and the comparison with three expected
    // entries would fail.
    for (int i = 0; overrides && i < overrides->count(); ++i) {
      const auto* entry = QorOverrideDispProps::cast(overrides->at(i));
      if (!entry || entry->dispRepId() != rep)
        continue;
      KyDbOpenGuard<QorDbDispProps> props(entry->dispPropsId(), KyDbOpenMode::eForRead);
      if (!props)
        return looks;
      std::vector<std::string> names;
      std::vector<QorDispComp*> components;
      // The two lists run in parallel: names[c] belongs to components[c]. The component pointers
      // are used just while props is open.
      props->getDispComponents(names, components);
      for (std::size_t c = 0; c < 3 && c < components.size(); ++c) {
        // The cast gives null for a component of another class, which is recorded as kNone instead
        // of being dereferenced.
        const auto* component = QorDispCompEnt::cast(components[c]);
        looks.emplace_back(names[c], !component               ? kNone
                                     : component->isVisible() ? int(component->colorIndex())
                                                              : kOff);
      }
    }
    return looks;
  }
  // Width and height pairs in the order of the collection, which the tests compare as it stands. A
  // style without a size collection gives an empty list.
  static std::vector<std::pair<double, double>> sizes(const QorDbWindowStyle& style)
  {
    std::vector<std::pair<double, double>> out;
    KyDbObjectId id;
    if (style.standardSizesId(id) != Kymo::eOk)
      return out;
    KyDbOpenGuard<QorStdSizeCollection> collection(id, KyDbOpenMode::eForRead);
    for (int i = 0; collection && i < collection->count(); ++i) {
      const QorStdSizeRecord* size = collection->at(i);
      // Checked here so that every test reading sizes also covers rise and leaf. EXPECT lets the
      // list be completed after a failure.
      EXPECT_EQ(size->rise(), 0.0);
      EXPECT_EQ(size->leaf(), 0.0);
      out.emplace_back(size->width(), size->height());
    }
    return out;
  }
};

struct SampleCase {
  const char* name;
  std::vector<std::pair<double, double>> sizes;
  double sashWidth, sashDepth; // the style's own where it sets none
};

// This list and kUnset must stay above kSampleCases, which copies from them: objects in one source
// file are initialised in the order they are written.
const std::vector<std::pair<double, double>> kPlainSizes = {
    {24, 24}, {28, 30}, {30, 32}, {30, 34}, {32, 36}};
// A default-constructed data object supplies the expected sash of Bruno and Clara, so those cases
// follow the defaults instead of repeating numbers.
const QorOpenFillerStyleData kUnset;

const SampleCase kSampleCases[] = {
    {"Anna", {{12, 20}, {18, 24}, {24, 36}, {24, 12}, {36, 18}}, 1.5, 2.5},
    {"Bruno", kPlainSizes, kUnset.sashWidth, kUnset.sashDepth},
    {"Clara", kPlainSizes, kUnset.sashWidth, kUnset.sashDepth},
};

TEST_F(QorWindowSampleStylesTest, EachSampleHasPlanAndModelDisplayItsSizesAndSash)
{
  // The call takes no drawing, while the results are looked up in drawing(), so the test depends
  // on the two being the same.
  QorUiCmdWindowStyle::createSampleWindowStyles();
  const KyDbObjectId plan = repId(QorDbDispRepWindowPlan::desc());
  const KyDbObjectId model = repId(QorDbDispRepWindowModel::desc());
  // A null id would make the override lookups below meaningless, so the test stops here if a
  // representation is absent.
  ASSERT_FALSE(plan.isNull());
  ASSERT_FALSE(model.isNull());
  for (const SampleCase& c : kSampleCases) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbWindowStyle> style(styleId(c.name), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    // Two overrides in total, with one found for plan and one for model below, leaves no room for
    // a third.
    EXPECT_EQ(style->overrideCount(), 2);
    EXPECT_EQ(overrideProps(*style, plan), QorDbDispPropsWindowSillPlan::desc());
    EXPECT_EQ(overrideProps(*style, model), QorDbDispPropsWindowModel::desc());
    EXPECT_EQ(sizes(*style), c.sizes);
    EXPECT_EQ(style->sashWidth(), c.sashWidth);
    EXPECT_EQ(style->sashDepth(), c.sashDepth);
  }
}

/// The frame, stop and sash of each sample's plan and model override.
struct SampleLooksCase {
  const char* name;
  std::array<int, 3> plan, model;
};
// Bruno is the one whose two views differ: its sash has colour 171 in plan but is switched off in
// the model.
const SampleLooksCase kSampleLooksCases[] = {
    {"Anna", {51, 45, 151}, {51, 45, 151}},
    {"Bruno", {1, 201, 171}, {1, 201, kOff}},
    {"Clara", {123, 51, 141}, {123, 51, 141}},
};

class QorWindowSampleLooksTest : public QorWindowSampleStylesTest,
                                 public ::testing::WithParamInterface<SampleLooksCase> {};

TEST_P(QorWindowSampleLooksTest, EachOverrideColoursOrSwitchesOffTheFrameStopAndSash)
{
  const SampleLooksCase& c = GetParam();
  QorUiCmdWindowStyle::createSampleWindowStyles();
  KyDbOpenGuard<QorDbWindowStyle> style(styleId(c.name), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  // Pairing the colours with names checks the component order as well. Bruno's model row {1, 201,
  // kOff} becomes Frame 1, Stop 201, Sash -1.
  const auto expected = [](const std::array<int, 3>& looks) {
    return std::vector<std::pair<std::string, int>>{
        {"Frame", looks[0]}, {"Stop", looks[1]}, {"Sash", looks[2]}};
  };
  EXPECT_EQ(overrideLooks(*style, repId(QorDbDispRepWindowPlan::desc())), expected(c.plan));
  EXPECT_EQ(overrideLooks(*style, repId(QorDbDispRepWindowModel::desc())), expected(c.model));
}

INSTANTIATE_TEST_SUITE_P(Cases, QorWindowSampleLooksTest, ::testing::ValuesIn(kSampleLooksCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorWindowSampleStylesTest, AStyleOfASampleNameIsKeptAndTheOthersAreStillMade)
{
  {
    // The inner scope ends the use of the dictionary before the samples are made, since that call
    // has to work on the same dictionary.
    QorDictWindowStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    auto own = std::make_unique<QorDbWindowStyle>();
    ASSERT_EQ(own->setDescription("our own"), Kymo::eOk);
    // Stored in lower case on purpose: the lookup of "Bruno" below must find it, so the clash has
    // to be noticed regardless of case.
    ASSERT_EQ(styles.setAt("bruno", std::move(own)), Kymo::eOk);
  }
  const KyDbObjectId before = styleId("Bruno");
  ASSERT_FALSE(before.isNull());
  QorUiCmdWindowStyle::createSampleWindowStyles();
  const std::string said = mOutput.take();
  struct Said {
    const char* name;
    bool made;
  };
  // Each name must produce exactly one of the two messages. For Bruno, made is false, so the
  // "Hardwired" line must be absent and the "already there" line present.
  for (const Said& s : {Said{"Anna", true}, Said{"Bruno", false}, Said{"Clara", true}}) {
    SCOPED_TRACE(s.name);
    const std::string made = std::string("Hardwired Window style \"") + s.name + "\".";
    const std::string there = std::string("Window style \"") + s.name + "\" already there.";
    EXPECT_EQ(said.find(made) != std::string::npos, s.made) << said;
    EXPECT_EQ(said.find(there) != std::string::npos, !s.made) << said;
    EXPECT_FALSE(styleId(s.name).isNull());
  }
  // The same id shows the entry was not replaced; the description and the zero override count show
  // its content was not altered either.
  EXPECT_EQ(styleId("Bruno"), before);
  KyDbOpenGuard<QorDbWindowStyle> kept(before, KyDbOpenMode::eForRead);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->description(), "our own");
  EXPECT_EQ(kept->overrideCount(), 0);
  KyDbObjectId sizesId;
  EXPECT_NE(kept->standardSizesId(sizesId), Kymo::eOk) << "no sizes given to the kept style";
}

/// A drawing without one of the two window representations.
struct MissingRepCase {
  const char* name;
  // Held as functions, so desc() is called in the test body and not while this table is being
  // initialised.
  KyRxClass* (*missing)();
  KyRxClass* (*kept)();
};
const MissingRepCase kMissingRepCases[] = {
    {"noPlan", &QorDbDispRepWindowPlan::desc, &QorDbDispRepWindowModel::desc},
    {"noModel", &QorDbDispRepWindowModel::desc, &QorDbDispRepWindowPlan::desc},
};

class QorWindowSampleMissingRepTest : public QorWindowSampleStylesTest,
                                      public ::testing::WithParamInterface<MissingRepCase> {};

TEST_P(QorWindowSampleMissingRepTest, TheStylesGetOnlyTheOtherRepresentationsDisplay)
{
  // Taken before the removal, because afterwards the class no longer leads to an id and the object
  // could not be opened for erasing.
  const KyDbObjectId missing = repId(GetParam().missing());
  ASSERT_FALSE(missing.isNull());
  {
    KyDbDictionary* reps = QorDispRepMgr::openDispRepDictionary(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(reps, nullptr);
    // Removing the entry and erasing the object are separate steps: the first drops the name from
    // the dictionary, the second deletes the representation itself. The dictionary is closed by
    // hand in between, as it is held by a plain pointer.
    ASSERT_EQ(reps->remove(GetParam().missing()->name()), Kymo::eOk);
    reps->close();
    KyDbOpenGuard<KyDbObject> rep(missing, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(rep);
    ASSERT_EQ(rep->erase(), Kymo::eOk);
  }
  ASSERT_TRUE(repId(GetParam().missing()).isNull()) << "the drawing has the representation still";
  const KyDbObjectId kept = repId(GetParam().kept());
  QorUiCmdWindowStyle::createSampleWindowStyles();
  for (const SampleCase& c : kSampleCases) {
    SCOPED_TRACE(c.name);
    KyDbOpenGuard<QorDbWindowStyle> style(styleId(c.name), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    // One override in total and one found for the kept representation means that nothing was
    // stored for the missing one. The five sizes are still expected.
    EXPECT_EQ(style->overrideCount(), 1);
    EXPECT_NE(overrideProps(*style, kept), nullptr);
    EXPECT_EQ(sizes(*style).size(), 5u);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorWindowSampleMissingRepTest,
                         ::testing::ValuesIn(kMissingRepCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
