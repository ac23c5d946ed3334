// QorDbOpeningShapeProfileEditorTest.cpp - where an element's custom shape
// comes from (a plain opening's own profile, a door's or window's style's),
// the editor a custom-shape edit begins with, and the editor record's filing.
#include <memory>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorDbOpeningShapeProfileEditor.h"
#include "QorDbOpenings.h"
#include "QorDbProfileDef.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorEditInPlaceProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorInplaceEditor.h"
#include "QorOpeningStyles.h"
#include "QorSpaces.h"

namespace {

// Builds a small drawing of profiles, door styles, doors and openings, then checks which profile
// and style a custom-shape edit finds for an element, where the edit places that profile, and how
// the editor record is filed. The fixture's helpers are called in order of dependency: a profile
// definition is stored first, a style may refer to it, a door refers to the style, and the element
// goes into model space last, because the calls under test start from an object id. The helpers
// report failures through EXPECT, so a failed step lets the test run on.
class QorOpeningShapeProfileSourceTest : public QorEdifexTestDrawing {
protected:
  KyDbObjectId addProfile(const char* name)
  {
    QorGeProfile shape;
    EXPECT_EQ(qorAddRectangleRing(900, 2100, 0.0, KyGeVector2d(), shape), Kymo::eOk);
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(&mDb);
    // The insertion point is the ring's centroid, not a corner, so the placement test below has an
    // offset of half the box, 450 by 1050, to make good.
    EXPECT_EQ(definition->setProfile(shape, true, shape.averageRingCentroid()), Kymo::eOk);
    QorDictProfileDef definitions(&mDb);
    EXPECT_TRUE(definitions.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(definitions.setAt(name, std::move(definition), &id), Kymo::eOk);
    return id;
  }
  /// A door style of the shape; `profile` set first when given.
  KyDbObjectId addDoorStyle(const char* name, KyDbObjectId profile, int shape)
  {
    auto style = std::make_unique<QorDbDoorStyle>();
    // A style refuses the custom shape code while it holds no profile, so the profile has to go in
    // before the shape code.
    if (!profile.isNull())
      EXPECT_EQ(style->setProfileId(profile), Kymo::eOk);
    EXPECT_EQ(style->setShapeCode(shape), Kymo::eOk);
    QorDictDoorStyle styles(&mDb);
    EXPECT_TRUE(styles.isValid(false));
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt(name, std::move(style), &id), Kymo::eOk);
    return id;
  }
  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &mDb), Kymo::eOk);
    return id;
  }
  KyDbObjectId addDoor(KyDbObjectId style, const KyGeMatrix3d& at = KyGeMatrix3d())
  {
    auto door = std::make_unique<QorDbDoor>();
    EXPECT_EQ(door->setStyleId(style), Kymo::eOk);
    EXPECT_EQ(door->transformBy(at), Kymo::eOk);
    return append(std::move(door));
  }
};

TEST_F(QorOpeningShapeProfileSourceTest, TheShapeComesFromTheOpeningOrTheStyleOnlyWhenCustom)
{
  const KyDbObjectId profile = addProfile("Arch");
  auto own = std::make_unique<QorDbOpening>();
  ASSERT_EQ(own->setProfileId(profile), Kymo::eOk);
  const KyDbObjectId opening = append(std::move(own));
  // Both styles hold the same profile and differ in the shape code alone, so a different answer
  // for their doors can come from nothing but the shape.
  const KyDbObjectId custom = addDoorStyle("Custom", profile, QorOpeningShape::kCustom);
  const KyDbObjectId holding = addDoorStyle("Holding", profile, QorOpeningShape::kRectangle);
  struct SourceCase {
    const char* name;
    KyDbObjectId element;
    Kymo::ErrorStatus status;
    KyDbObjectId profile, style;
  };
  const SourceCase cases[] = {
      {"APlainOpeningsOwnProfile", opening, Kymo::eOk, profile, {}},
      {"ADoorOfACustomStyle", addDoor(custom), Kymo::eOk, profile, custom},
      {"AStyleThatHoldsAProfileButDrawsARectangle", addDoor(holding), Kymo::eNotApplicable, {}, {}},
      {"APlainOpeningOfAnotherShape",
       append(std::make_unique<QorDbOpening>()),
       Kymo::eNotApplicable,
       {},
       {}},
      {"AStyleIsNoElement", custom, Kymo::eNotApplicable, {}, {}},
  };
  for (const SourceCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh source for each case: the null ids expected in the refused rows show that nothing
    // was filled in on the way to the refusal.
    QorOpeningShapeProfileSource source;
    EXPECT_EQ(qorOpeningShapeProfileSource(c.element, source), c.status);
    EXPECT_EQ(source.profileId, c.profile);
    EXPECT_EQ(source.styleId, c.style);
  }
}

TEST_F(QorOpeningShapeProfileSourceTest, TheEditShowsTheProfileUprightWithItsBoxCornerAtTheDoor)
{
  const KyDbObjectId profile = addProfile("Shown");
  const KyDbObjectId style = addDoorStyle("Shown", profile, QorOpeningShape::kCustom);
  // Three different distances, so that a placement with two axes swapped cannot pass.
  const KyDbObjectId door = addDoor(style, KyGeMatrix3d::translation({1000, 2000, 300}));
  QorDbOpeningShapeProfileEditor editor;
  ASSERT_EQ(qorPrepareOpeningShapeProfileEditor(door, editor), Kymo::eOk);
  EXPECT_EQ(editor.styleId(), style);
  ASSERT_EQ(editor.editor()->componentCount(), 1);
  const auto* shown = QorProfileDefEditorComponent::cast(editor.editor()->componentAt(0));
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->profileDefId(), profile);
  EXPECT_FALSE(shown->workingCopyId().isNull());
  // The shown profile lies about its insertion point, the rectangle's centre.
  KyGePoint2d first, second;
  shown->shownProfile()->getExtents(first, second);
  // The corners are put in order first, so the check does not depend on which one getExtents
  // reports first. The placement then turns profile x into drawing x and profile y into drawing z:
  // 1000 + 900 = 1900 and 300 + 2100 = 2400, while y stays at 2000.
  KyGePoint3d lowCorner(std::min(first.x, second.x), std::min(first.y, second.y), 0.0);
  KyGePoint3d highCorner(std::max(first.x, second.x), std::max(first.y, second.y), 0.0);
  lowCorner.transformBy(shown->placement());
  highCorner.transformBy(shown->placement());
  EXPECT_TRUE(lowCorner.isEqualTo({1000, 2000, 300})) << "the box starts at the door's origin";
  EXPECT_TRUE(highCorner.isEqualTo({1900, 2000, 2400})) << "x along the door, y up";
  QorDbOpeningShapeProfileEditor none;
  // Shape code 0 without a profile gives nothing to edit, and the editor must come back without a
  // component.
  EXPECT_EQ(qorPrepareOpeningShapeProfileEditor(addDoor(addDoorStyle("Plain", {}, 0)), none),
            Kymo::eNotApplicable);
  EXPECT_EQ(none.editor()->componentCount(), 0);
}

TEST_F(QorOpeningShapeProfileSourceTest, TheEditorRecordFilesItsStyleInBothFormats)
{
  const KyDbObjectId style = addDoorStyle("Filed", {}, 0);
  QorDbOpeningShapeProfileEditor editor;
  ASSERT_EQ(editor.setStyleId(style), Kymo::eOk);
  // The refused id must leave the first style in place, since the round trips below compare with
  // it.
  EXPECT_EQ(editor.setStyleId(addProfile("No style")), Kymo::eNotThatKindOfClass);
  for (bool dxf : {false, true}) {
    SCOPED_TRACE(dxf ? "dxf" : "qdf");
    QorDbOpeningShapeProfileEditor read;
    if (dxf) {
      KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
      ASSERT_EQ(editor.dxfOutFields(&filer), Kymo::eOk);
      // One memory filer is both written and read, so it has to go back to its start before the
      // fields are read.
      filer.rewind();
      ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    } else {
      KyDbQdfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
      ASSERT_EQ(editor.qdfOutFields(&filer), Kymo::eOk);
      filer.rewind();
      ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    }
    EXPECT_EQ(read.styleId(), style);
  }
}

} // namespace
