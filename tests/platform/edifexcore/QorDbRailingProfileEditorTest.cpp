// QorDbRailingProfileEditorTest.cpp - the in-place edit of a railing
// component's profile: saved, the component's section takes the edited
// shape's area (scaled to the component's size where it sizes to it);
// discarded, it keeps its own; UNDO restores it; what can't be edited is
// refused with the drawing unchanged; the editor's record files and refuses
// damaged values.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbTransactionManager.h"
#include "QorDbProfileDef.h"
#include "QorDbRailing.h"
#include "QorDbRailingProfileEditor.h"
#include "QorDbRailingStyle.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeRing.h"
#include "QorInplaceEditCommands.h"
#include "QorInplaceEditor.h"
#include "QorRailingDisplay.h"
#include "QorSpaces.h"

namespace {

// Runs in-place edits of a railing component's profile and judges them by the area of the section
// the style then draws with. An edit begins on a railing, which yields an editor's id; the test
// swaps the shape of the editor's profile, then ends the edits of the whole drawing as saved or
// discarded. The fixture keeps one style and one railing using it, and since areas are read from
// the style, a change has to reach it to count. Later tests cover undo, the naming of profile
// definitions, refusals and the editor's own filed record.
std::unique_ptr<QorGeProfile> railingEditShape(const std::vector<KyGePoint2d>& outline)
{
  auto shape = std::make_unique<QorGeProfile>();
  EXPECT_EQ(shape->addRing(std::make_unique<QorGeRing>(outline)), Kymo::eOk);
  return shape;
}

class QorRailingProfileEditTest : public QorEdifexTestDrawing {
protected:
  // A failed ASSERT here keeps the test body from running, so the tests can take both ids as set.
  void SetUp() override
  {
    QorEdifexTestDrawing::SetUp();
    QorDictRailingStyle styles(&mDb);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Edited", styles.createRecord(), &styleId), Kymo::eOk);
    auto railing = std::make_unique<QorDbRailing>();
    ASSERT_EQ(railing->setPathPoints({{0, 0}, {3000, 0}}), Kymo::eOk);
    ASSERT_EQ(railing->setStyleId(styleId), Kymo::eOk);
    ASSERT_EQ(qorAppendToModelSpace(std::move(railing), railingId, &mDb), Kymo::eOk);
  }
  /// The section the style's component now draws with.
  double sectionArea(int component)
  {
    // The guard closes the style on return, so a measurement never leaves it open when an edit is
    // begun or ended next.
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
    EXPECT_EQ(style.status(), Kymo::eOk);
    return QorRailingLook::of(style.get()).sections[std::size_t(component)].area();
  }
  /// Gives the edit profile of the editor a new shape, as grips would.
  void reshape(KyDbObjectId editorId, std::unique_ptr<QorGeProfile> shape)
  {
    KyDbObjectId profileId;
    {
      // Read in a scope of its own, so the editor is closed again before its profile is opened for
      // write. The shape to edit is the editor's first component.
      KyDbOpenGuard<QorDbInplaceEditor> editor(editorId, KyDbOpenMode::eForRead);
      ASSERT_EQ(editor.status(), Kymo::eOk);
      profileId = editor->editor()->componentAt(0)->objectId();
    }
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(profileId, KyDbOpenMode::eForWrite);
    // A fatal failure leaves only this helper; the calling test carries on and fails at its area
    // check.
    ASSERT_EQ(profile.status(), Kymo::eOk);
    ASSERT_EQ(profile->setProfile(shape.get()), Kymo::eOk);
  }
  /// Puts the style's component on a profile definition, sized to 50 x 50.
  void sizeToDimensions(int component)
  {
    KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForWrite);
    // Components share one numbering in which the posts start at 3, so only an index of 3 or more
    // may be passed. The post is changed as a copy and then handed back to the style, which is
    // open for write meanwhile.
    auto post = std::make_unique<QorRailingPost>(*style->postComponent(component - 3));
    ASSERT_EQ(post->setProfile(QorRailingPath::kProfileDefinition,
                               QorDictProfileDef::standardProfileDefId(&mDb)),
              Kymo::eOk);
    ASSERT_EQ(post->setSizingMode(1), Kymo::eOk);
    ASSERT_EQ(style->setPostComponent(component - 3, std::move(post)), Kymo::eOk);
  }

  KyDbObjectId styleId, railingId;
};

// One row of the table: which component is edited, the outline it is given, and the areas expected
// around the edit.
struct RailingProfileEditCase {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* name;
  int component;
  bool sized;
  std::vector<KyGePoint2d> edited;
  // areaBefore also holds after a discard. Unsized, areaSaved is the outline's own area: 60 x 60 =
  // 3600, or 40 x 40 / 2 = 800 for the triangle. Sized, the 7 x 3 triangle is stretched to the 50
  // x 50 box and fills half of it, 1250 instead of 10.5.
  double areaBefore, areaSaved;
};

// Built-in components are 50 x 50 as drawn; a sized one keeps its 50 x 50 box.
const RailingProfileEditCase kRailingProfileEditCases[] = {
    {"GuardrailTakesTheEditedSquare",
     kQorRailingGuardrail,
     false,
     {{0, 0}, {60, 0}, {60, 60}, {0, 60}},
     2500,
     3600},
    {"PostTakesTheEditedRectangle",
     kQorRailingMainPost,
     false,
     {{0, 0}, {100, 0}, {100, 20}, {0, 20}},
     2500,
     2000},
    {"BalusterTakesTheEditedTriangle",
     kQorRailingBaluster,
     false,
     {{0, 0}, {40, 0}, {20, 40}},
     2500,
     800},
    {"ASizedPostKeepsItsBoxAndTakesTheShape",
     kQorRailingMainPost,
     true,
     {{0, 0}, {7, 0}, {0, 3}},
     2500,
     1250},
};

class QorRailingProfileEditCaseTest : public QorRailingProfileEditTest,
                                      public ::testing::WithParamInterface<RailingProfileEditCase> {
};

TEST_P(QorRailingProfileEditCaseTest, ASavedEditChangesTheSectionADiscardedOneLeavesIt)
{
  const RailingProfileEditCase& c = GetParam();
  // Done before the first edit; the section still measures 2500 afterwards, as the sized row
  // expects.
  if (c.sized)
    sizeToDimensions(c.component);
  // Discard comes first: it leaves the section as it was, so the saving pass can start from
  // areaBefore again. The other way round, the second pass would start from areaSaved.
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "discarded");
    KyDbObjectId editorId;
    ASSERT_EQ(qorBeginRailingProfileEdit(railingId, c.component, editorId), Kymo::eOk);
    {
      // Scoped so that the editor is closed before the edit goes on.
      KyDbOpenGuard<QorDbRailingProfileEditor> editor(editorId, KyDbOpenMode::eForRead);
      ASSERT_EQ(editor.status(), Kymo::eOk);
      EXPECT_EQ(editor->componentIndex(), c.component);
      EXPECT_EQ(editor->componentKind(), qorRailingComponentBit(c.component));
      EXPECT_EQ(editor->railingStyleId(), styleId);
    }
    EXPECT_NEAR(sectionArea(c.component), c.areaBefore, 1e-6) << "starting changes nothing seen";
    reshape(editorId, railingEditShape(c.edited));
    EXPECT_EQ(qorEndInplaceEdits(&mDb, save), Kymo::eOk);
    EXPECT_NEAR(sectionArea(c.component), save ? c.areaSaved : c.areaBefore, 1e-6);
  }
}

INSTANTIATE_TEST_SUITE_P(Components, QorRailingProfileEditCaseTest,
                         ::testing::ValuesIn(kRailingProfileEditCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRailingProfileEditTest, UndoRestoresTheSectionASaveChanged)
{
  KyDbObjectId editorId;
  ASSERT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingGuardrail, editorId), Kymo::eOk);
  reshape(editorId, railingEditShape({{0, 0}, {80, 0}, {80, 30}, {0, 30}}));
  KyDbUndoController* undo = mDb.undoController();
  // Only the save is inside the group, so a single undo has to take back everything the save did:
  // 80 x 30 = 2400 returns to 50 x 50 = 2500.
  undo->beginGroup();
  EXPECT_EQ(qorEndInplaceEdits(&mDb, true), Kymo::eOk);
  undo->endGroup();
  EXPECT_NEAR(sectionArea(kQorRailingGuardrail), 2400, 1e-6);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_NEAR(sectionArea(kQorRailingGuardrail), 2500, 1e-6);
}

TEST_F(QorRailingProfileEditTest, ASecondStylesComponentGetsANumberedDefinition)
{
  QorDictRailingStyle styles(&mDb);
  ASSERT_TRUE(styles.isValid());
  KyDbObjectId otherStyle, otherRailing;
  ASSERT_EQ(styles.setAt("Other", styles.createRecord(), &otherStyle), Kymo::eOk);
  auto railing = std::make_unique<QorDbRailing>();
  ASSERT_EQ(railing->setStyleId(otherStyle), Kymo::eOk);
  ASSERT_EQ(qorAppendToModelSpace(std::move(railing), otherRailing, &mDb), Kymo::eOk);
  // Order matters: the first railing's style takes the plain name, the second finds it in use and
  // gets the number. Each edit is ended before the next begins.
  for (KyDbObjectId id : {railingId, otherRailing}) {
    KyDbObjectId editorId;
    ASSERT_EQ(qorBeginRailingProfileEdit(id, kQorRailingGuardrail, editorId), Kymo::eOk);
    EXPECT_EQ(qorEndInplaceEdits(&mDb, false), Kymo::eOk);
  }
  QorDictProfileDef definitions(&mDb);
  ASSERT_TRUE(definitions.isValid(true));
  KyDbObjectId first, second;
  // Both edits were discarded, yet their definitions remain, and the second style still refers to
  // its own.
  EXPECT_EQ(definitions.getAt("Railing guardrail", first), Kymo::eOk);
  EXPECT_EQ(definitions.getAt("Railing guardrail 2", second), Kymo::eOk);
  KyDbOpenGuard<QorDbRailingStyle> style(otherStyle, KyDbOpenMode::eForRead);
  EXPECT_EQ(style->railComponent(kQorRailingGuardrail)->profileId(), second);
}

TEST_F(QorRailingProfileEditTest, WhatCantBeEditedIsRefusedAndNothingBegins)
{
  KyDbObjectId editorId;
  // Component indexes run from 0 to 5; 6 and -1 lie just outside either end.
  EXPECT_EQ(qorBeginRailingProfileEdit(railingId, 6, editorId), Kymo::eInvalidInput);
  EXPECT_EQ(qorBeginRailingProfileEdit(railingId, -1, editorId), Kymo::eInvalidInput);
  // The railing has no bottom rail.
  EXPECT_EQ(qorBeginRailingProfileEdit(railingId, kQorRailingBottomRail, editorId),
            Kymo::eNotApplicable);
  KyDbObjectId unstyled;
  ASSERT_EQ(qorAppendToModelSpace(std::make_unique<QorDbRailing>(), unstyled, &mDb), Kymo::eOk);
  EXPECT_EQ(qorBeginRailingProfileEdit(unstyled, kQorRailingGuardrail, editorId),
            Kymo::eNotApplicable);
  EXPECT_NE(qorBeginRailingProfileEdit(styleId, kQorRailingGuardrail, editorId), Kymo::eOk)
      << "a style is no railing";
  // The same variable went through every refused call, so it is null only if none of them handed
  // out an editor.
  EXPECT_TRUE(editorId.isNull());
  EXPECT_FALSE(qorHasInplaceEdits(&mDb));
  KyDbOpenGuard<QorDbRailingStyle> style(styleId, KyDbOpenMode::eForRead);
  // A begun edit would have put its component on a profile definition; the style's first rail is
  // still a plain rectangle.
  EXPECT_EQ(style->railComponent(0)->profileKind(), QorRailingPath::kRectangular);
}

TEST_F(QorRailingProfileEditTest, TheEditorsRecordFilesAndRefusesDamage)
{
  QorDbRailingProfileEditor editor;
  ASSERT_EQ(editor.setComponentIndex(kQorRailingBaluster), Kymo::eOk);
  ASSERT_EQ(editor.setComponentKind(QorDbRailing::kBalusterBit), Kymo::eOk);
  ASSERT_EQ(editor.setRailingStyleId(styleId), Kymo::eOk);
  // Both refused calls must leave the earlier values standing, which the read-back below confirms.
  EXPECT_EQ(editor.setComponentIndex(6), Kymo::eInvalidInput);
  EXPECT_EQ(editor.setRailingStyleId(railingId), Kymo::eNotThatKindOfClass);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(editor.dxfOutFields(&out), Kymo::eOk) << out.errorMessage();
  const std::vector<KyDbDxfItem> items = out.items();
  QorDbRailingProfileEditor read;
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &mDb, items);
  ASSERT_EQ(read.dxfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(read.componentIndex(), kQorRailingBaluster);
  EXPECT_EQ(read.componentKind(), QorDbRailing::kBalusterBit);
  EXPECT_EQ(read.railingStyleId(), styleId);
  std::vector<KyDbDxfItem> damaged = items;
  // The search for code 90 starts at this class's own marker, so a 90 written ahead of it isn't
  // damaged by mistake. With no marker, the second search starts at the end, finds nothing, and
  // the ASSERT stops the test.
  auto own = std::find_if(damaged.begin(), damaged.end(), [](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == "QorDbRailingProfileEditor";
  });
  auto index = std::find_if(own, damaged.end(), [](const KyDbDxfItem& i) { return i.code == 90; });
  ASSERT_NE(index, damaged.end());
  // 9 is beyond the last component, 5, so the reader has to reject the record.
  index->value = std::int64_t(9);
  KyDbDxfMemoryFiler bad(KyDb::kCopyFiler, &mDb, damaged);
  EXPECT_NE(read.dxfInFields(&bad), Kymo::eOk);
  // This object already holds the good record, so an unchanged index shows that the failed read
  // didn't store the 9.
  EXPECT_EQ(read.componentIndex(), kQorRailingBaluster);
}

} // namespace
