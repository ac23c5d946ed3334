// QorWallModifierEditTest.cpp - a wall's modifiers edited in place in plan:
// what an outline drag and a save do to the style and every wall using it,
// a crossing drag, a discard and an undo of a save, the end and location
// grips and typed locations, finding, replacing and removing a modifier,
// and adding and removing outline vertices.
#include "QorWallModifierEditTest.h"

// The drag changes only the edit's working copy. The save writes that into the style, and since
// walls refer to the style by id, a wall that was never in the edit changes with it.
TEST_F(QorWallModifierEditTest, AnOutlineVertexDraggedAndSavedReshapesTheStyleOfEveryWall)
{
  const KyDbObjectId other = addWall({0, 2000, 0}, {3000, 2000, 0});
  addModifier(other, rib());
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The rib stretched to 400: its far corner stands at 1400 along, 100 out of the face.
  std::shared_ptr<QorGrip> corner =
      gripAt<QorGripInPlaceEditWallModifierVertex>(shown.front(), {1400, 200, 0});
  ASSERT_TRUE(corner);
  // Moves the corner from (1400, 200) to (1400, 300). Less the rib's start on the face, (1000,
  // 100), that is (400, 200) in the saved outline.
  EXPECT_EQ(drag(shown.front(), *corner, {0, 100, 0}), Kymo::eOk);
  EXPECT_TRUE(sameOutline(profileOf(mStyle), kRib)) << "the style waits for the save";
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  const std::vector<KyGePoint2d> saved = {{0, 0}, {0, 100}, {400, 200}, {400, 0}};
  EXPECT_TRUE(sameOutline(profileOf(mStyle), saved));
  // This wall's first face lies at y = 2100, so the saved corner (400, 200) is expected at (1400,
  // 2300).
  EXPECT_TRUE(
      sameOutline(planOutline(other), {{1000, 2100}, {1000, 2200}, {1400, 2300}, {1400, 2100}}))
      << "the other wall of the style shows the new profile too";
  // Read after the save: a single "Rib" shows that the style was changed in place and not entered
  // a second time.
  const std::vector<std::string> names = styleNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "Rib"), 1);
  EXPECT_EQ(names.size(), 2u) << "Standard and Rib: the working copy went with the edit";
}

// The corner would go from (1000, 200) to (1600, 200). The near side, then running from (1000,
// 100) to (1600, 200), would cut the far side x = 1400 at a height of about 167, between its ends
// at 100 and 200.
TEST_F(QorWallModifierEditTest, ACrossingDragIsRefusedAndTheDragCopyShowsItRefused)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  std::shared_ptr<QorGrip> corner =
      gripAt<QorGripInPlaceEditWallModifierVertex>(shown.front(), {1000, 200, 0});
  ASSERT_TRUE(corner);
  // Past the far side the near side's edge crosses it.
  const KyGeVector3d across(600, 0, 0);
  std::unique_ptr<QorDbEditInPlaceProfile> copy;
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(shown.front(), KyDbOpenMode::eForRead);
    copy.reset(QorDbEditInPlaceProfile::cast(profile->clone()));
  }
  ASSERT_TRUE(copy);
  // A refused outline is not an error status: the move answers eOk on the copy and on the entity
  // alike. The refusal has to be read from rejectedProfile() or from the grips that didn't move.
  EXPECT_EQ(corner->applyGripMove(copy.get(), across), Kymo::eOk);
  EXPECT_NE(copy->rejectedProfile(), nullptr) << "the host's drag copy shows the refused outline";
  EXPECT_EQ(drag(shown.front(), *corner, across), Kymo::eOk);
  EXPECT_TRUE(gripAt<QorGripInPlaceEditWallModifierVertex>(shown.front(), {1000, 200, 0}))
      << "the outline stays as it was";
  // Saving after the refusal shows that the crossing outline did not reach the working copy
  // either, where the edit profile alone would not tell.
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  EXPECT_TRUE(sameOutline(profileOf(mStyle), kRib))
      << "a save after the refused drag leaves the style";
}

// A drag is checked against the edges as earlier drags left them, and the
// outlines the drags leave to the save survive a rebuild of the profile.
TEST_F(QorWallModifierEditTest, DragsFollowEarlierDragsAndAMoveAlongKeepsTheirOutline)
{
  using Vertex = QorGripInPlaceEditWallModifierVertex;
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The far corner goes in to 1100: its edge now runs down to (1400, 100).
  std::shared_ptr<QorGrip> far = gripAt<Vertex>(shown.front(), {1400, 200, 0});
  ASSERT_TRUE(far);
  EXPECT_EQ(drag(shown.front(), *far, {-300, 0, 0}), Kymo::eOk);
  ASSERT_TRUE(gripAt<Vertex>(shown.front(), {1100, 200, 0}));
  // The near corner dragged to (1300, 180) would cross that edge, though
  // not where it ran before.
  std::shared_ptr<QorGrip> near = gripAt<Vertex>(shown.front(), {1000, 200, 0});
  ASSERT_TRUE(near);
  std::unique_ptr<QorDbEditInPlaceProfile> copy = dragCopy(shown.front());
  ASSERT_TRUE(copy);
  // The near side would run from (1000, 100) to (1300, 180) and meet the far edge, now from (1100,
  // 200) to (1400, 100), near (1222, 159). Against the former far edge at x = 1400 the same drag
  // would have passed, as 1300 is short of it.
  EXPECT_EQ(near->applyGripMove(copy.get(), {300, -20, 0}), Kymo::eOk);
  EXPECT_NE(copy->rejectedProfile(), nullptr) << "the host's drag copy judges it as its entity";
  EXPECT_EQ(drag(shown.front(), *near, {300, -20, 0}), Kymo::eOk);
  EXPECT_TRUE(gripAt<Vertex>(shown.front(), {1000, 200, 0})) << "the crossing drag is refused";
  // The location grip stands at the rib's middle, 1000 + 400 / 2.
  std::shared_ptr<QorGrip> along =
      gripAt<QorGripInPlaceEditWallModifierLocation>(shown.front(), {1200, 100, 0});
  ASSERT_TRUE(along);
  // Sliding the modifier makes the profile anew from the working outline, so a drag that lived
  // only in the edit profile would be lost here. The corner at 1100 is expected at 1600.
  EXPECT_EQ(drag(shown.front(), *along, {500, 0, 0}), Kymo::eOk);
  EXPECT_TRUE(gripAt<Vertex>(shown.front(), {1600, 200, 0})) << "the dragged corner moved along";
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  // Outline points count from the modifier's start, so the slide of 500 doesn't show in them: the
  // corner is 1600 - 1500 = 100 along. The slide itself is in the start offset.
  EXPECT_TRUE(samePoints(profileOf(mStyle), {{0, 0}, {0, 100}, {100, 100}, {400, 0}}));
  EXPECT_NEAR(modifierAt(0).startOffset, 1500, 1e-6);
}

// Two ribs of one profile: an outline may come near the other's, not cross it.
TEST_F(QorWallModifierEditTest, AnOutlineDraggedIntoTheNextModifiersIsRefused)
{
  using Vertex = QorGripInPlaceEditWallModifierVertex;
  // The second rib runs from 1500 to 1900 and shares the edit profile with the first. The first
  // rib's far corner stands at 1400: a drag of 50 stops at 1450, while one of 200 reaches 1600 and
  // crosses the edge at 1500.
  addModifier(mWall, rib(1500));
  const struct {
    const char* name;
    double dx;
    bool kept;
  } cases[] = {
      {"short of the next rib", 50, true},
      {"across the next rib's near edge", 200, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    std::shared_ptr<QorGrip> far = gripAt<Vertex>(shown.front(), {1400, 200, 0});
    ASSERT_TRUE(far);
    EXPECT_EQ(drag(shown.front(), *far, {c.dx, 0, 0}), Kymo::eOk);
    // The two checks go together: the corner has a grip either at its new place or at its old one,
    // never at both or at neither.
    EXPECT_EQ(gripAt<Vertex>(shown.front(), {1400 + c.dx, 200, 0}) != nullptr, c.kept);
    EXPECT_EQ(gripAt<Vertex>(shown.front(), {1400, 200, 0}) != nullptr, !c.kept);
    // Discarded, so that the next case finds the corner at 1400 again.
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

// The discarded pass has to match the first drawing by itself, while the saved one is undone as a
// single group before the comparison.
TEST_F(QorWallModifierEditTest, ADiscardAndAnUndoOfASaveEachLeaveTheDrawingAsItWas)
{
  KyDbUndoController& undo = *drawing()->undoController();
  // The first edit profile sets up the drawing's display records and the
  // wall's editor dictionary, which any in-place edit leaves: one edit first.
  beginEdit();
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  // The handle seed is left out of the comparison, as objects made during an edit use up handles
  // even when the objects are gone again.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved, then undone" : "discarded");
    // The group opens before the edit begins, so that one undo also covers what beginning the edit
    // adds to the drawing, not just the save.
    undo.beginGroup();
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    std::shared_ptr<QorGrip> corner =
        gripAt<QorGripInPlaceEditWallModifierVertex>(shown.front(), {1400, 200, 0});
    ASSERT_TRUE(corner);
    EXPECT_EQ(drag(shown.front(), *corner, {0, 100, 0}), Kymo::eOk);
    EXPECT_EQ(qorEndInplaceEdits(drawing(), save), Kymo::eOk);
    undo.endGroup();
    // Checked before the undo: it makes sure that the save really changed the style, without which
    // the undo would prove nothing.
    EXPECT_EQ(sameOutline(profileOf(mStyle), kRib), !save);
    if (save)
      ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
  }
}

TEST_F(QorWallModifierEditTest, TheEndAndLocationGripsMoveTheModifierAlongItsFace)
{
  using Location = QorGripInPlaceEditWallModifierLocation;
  // Offsets are signed from the modifier's own reference. rib(-1000, 1) starts at 3000 - 1000 =
  // 2000 and has its middle at 2200. Slid by 500 it starts at 2500, which is stored as -500.
  const struct {
    const char* name;
    QorWallModifier modifier;
    bool location;
    /// Where the dragged grip stands: the modifier's start, end or middle.
    KyGePoint3d grip;
    double dx;
    // What the wall must hold after the drag. The start grip changes both values so that the far
    // end stays: from 1000 to 1400, a drag of -300 gives offset 700 and length 700.
    double offset, length;
  } cases[] = {
      // From the wall's end: the start lies 1000 before it, at 2000.
      {"a location drag of 500 of one counted from the end gives l - L",
       rib(-1000, 1),
       true,
       {2200, 100, 0},
       500,
       2500 - 3000,
       400},
      {"the end grip keeps the offset and changes the length",
       rib(),
       false,
       {1400, 100, 0},
       200,
       1000,
       600},
      {"the start grip changes the length and the offset",
       rib(),
       false,
       {1000, 100, 0},
       -300,
       700,
       700},
      {"the start grip of one counted from the end keeps its end",
       rib(-1000, 1),
       false,
       {2000, 100, 0},
       100,
       -900,
       300},
      {"a location drag past the wall's end stops the anchor there",
       rib(),
       true,
       {1200, 100, 0},
       5000,
       3000,
       400},
      // From the wall's middle, at 1500: the start lies 300 before it.
      {"a location drag of 500 of one counted from the middle gives l - H",
       rib(-300, QorWallModifier::kFromMiddle),
       true,
       {1400, 100, 0},
       500,
       1700 - 1500,
       400},
      {"the start grip of one counted from the middle keeps its end",
       rib(-300, QorWallModifier::kFromMiddle),
       false,
       {1200, 100, 0},
       -200,
       -500,
       600},
      {"the end grip of one counted from the middle keeps the offset",
       rib(-300, QorWallModifier::kFromMiddle),
       false,
       {1600, 100, 0},
       100,
       -300,
       500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The modifier is exchanged before the edit begins, so that the edit profile and its grips
      // are made from this case's modifier.
      KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->removeWallModifier(0), Kymo::eOk);
      ASSERT_EQ(wall->addWallModifier(c.modifier), Kymo::eOk);
    }
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    std::shared_ptr<QorGrip> grip = alongGripAt(shown.front(), c.location, c.grip);
    ASSERT_TRUE(grip);
    EXPECT_EQ(drag(shown.front(), *grip, {c.dx, 0, 0}), Kymo::eOk);
    // Read while the edit is still running: the end and location grips write to the wall at the
    // final move, unlike an outline drag, which waits for the save.
    EXPECT_NEAR(modifierAt(0).startOffset, c.offset, 1e-6);
    EXPECT_NEAR(modifierAt(0).length, c.length, 1e-6);
    // The edit follows: the grips stand where the modifier now is, counted
    // from the wall's start, end or middle.
    const double from[] = {0, 3000, 1500};
    // The array is indexed by the start reference. For the start grip counted from the middle,
    // 1500 - 500 = 1000 and the new middle is 1000 + 600 / 2 = 1300. In the case stopped at the
    // wall's end the grip stands at 3200, past the wall.
    const double start = from[c.modifier.startReference] + c.offset;
    EXPECT_TRUE(gripAt<Location>(shown.front(), {start + c.length / 2, 100, 0}));
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

TEST_F(QorWallModifierEditTest, ADragCopyOfAnEndOrLocationGripChangesNothing)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  for (auto& grip : gripsOf(shown.front())) {
    const auto* vertex = QorGripInPlaceEditWallModifierVertex::cast(grip.get());
    // Outline vertices are passed over; all the other grips, elevation grips among them, go
    // through the check below.
    if (vertex && vertex->kind() == QorGripInPlaceEditWallModifierVertex::kOutline)
      continue;
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(shown.front(), KyDbOpenMode::eForRead);
    // The copy belongs to this test and is in no drawing. A grip has to tell from this that the
    // move is a preview and must not reach the wall.
    std::unique_ptr<KyDbEntity> copy(KyDbEntity::cast(profile->clone()));
    EXPECT_EQ(grip->applyGripMove(copy.get(), {300, 0, 0}), Kymo::eOk);
    // With no entity to move, the grip must answer with an error before it touches the modifier.
    EXPECT_EQ(grip->applyGripMove(nullptr, {300, 0, 0}), Kymo::eWrongObjectType);
  }
  EXPECT_EQ(modifierAt(0), rib());
}

// The host drags a copy of the edit profile: it shows the modifier where the
// grip takes it, and only the final move changes the wall.
TEST_F(QorWallModifierEditTest, ADragCopyShowsTheEndOrLocationMoveBeforeTheWallTakesIt)
{
  const struct {
    const char* name;
    bool location;
    /// Where the dragged grip stands on the rib from 1000 to 1400.
    KyGePoint3d grip;
    double dx;
    // The lowest and highest x the copy's outline is expected to reach. The start grip dragged by
    // -300 takes the rib from 1000 to 700 and leaves its end at 1400.
    double from, to;
  } cases[] = {
      {"the location grip slides the whole outline", true, {1200, 100, 0}, 300, 1300, 1700},
      {"the end grip stretches it past its end", false, {1400, 100, 0}, 200, 1000, 1600},
      {"the start grip stretches it before its start", false, {1000, 100, 0}, -300, 700, 1400},
  };
  // One edit serves all the cases, which works only because no case changes the wall or the edit
  // profile. The checks at the end of the loop hold that up.
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<QorGrip> grip = alongGripAt(shown.front(), c.location, c.grip);
    ASSERT_TRUE(grip);
    std::unique_ptr<QorDbEditInPlaceProfile> copy = dragCopy(shown.front());
    ASSERT_TRUE(copy);
    EXPECT_EQ(grip->applyGripMove(copy.get(), {c.dx, 0, 0}), Kymo::eOk);
    const auto [from, to] = outlineReach(*copy);
    EXPECT_NEAR(from, c.from, 1e-6);
    EXPECT_NEAR(to, c.to, 1e-6);
    EXPECT_EQ(modifierAt(0), rib()) << "the wall waits for the final move";
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(shown.front(), KyDbOpenMode::eForRead);
    EXPECT_NEAR(outlineReach(*profile).second, 1400, 1e-6) << "and so does the edit profile";
  }
}

// Two equal modifiers on one wall: each one's grips move that one.
TEST_F(QorWallModifierEditTest, TheGripsOfTheSecondOfTwoEqualModifiersMoveTheSecond)
{
  using Vertex = QorGripInPlaceEditWallModifierVertex;
  using Elevation = QorGripInPlaceEditWallModifierElevation;
  // Equal modifiers stand on the same place, so their grips can't be told apart by position or
  // value. Only the record number a grip carries says which modifier it moves.
  const struct {
    const char* name;
    std::function<bool(const QorGrip&)> is;
    KyGeVector3d offset;
    std::function<bool(const QorWallModifier&)> moved;
  } cases[] = {
      {"its location grip slides it",
       [](const QorGrip& g) { return QorGripInPlaceEditWallModifierLocation::cast(&g); },
       {300, 0, 0},
       [](const QorWallModifier& m) { return std::abs(m.startOffset - 1300) < 1e-6; }},
      {"its end grip lengthens it",
       [](const QorGrip& g) {
         const auto* v = Vertex::cast(&g);
         // Edge grips are ruled out by class and the start and outline vertices by kind, which
         // leaves the grip at the modifier's end.
         return v && !QorGripInPlaceEditWallModifierEdge::cast(&g) && v->kind() == Vertex::kEnd;
       },
       {200, 0, 0},
       [](const QorWallModifier& m) { return std::abs(m.length - 600) < 1e-6; }},
      {"its top elevation grip raises it",
       [](const QorGrip& g) {
         const auto* e = Elevation::cast(&g);
         return e && e->kind() == 1;
       },
       {0, 0, 200},
       [top = rib().top.offset()](const QorWallModifier& m) {
         // The top's offset before the drag is captured when the table is built, so the check is
         // for a rise of exactly 200 whatever height rib() starts with.
         return std::abs(m.top.offset() - top - 200) < 1e-6;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
      // Index 0 is removed until none is left, since removing a modifier moves the later ones
      // down.
      while (wall->wallModifiers().count() > 0)
        ASSERT_EQ(wall->removeWallModifier(0), Kymo::eOk);
      for (int twice = 0; twice < 2; ++twice)
        ASSERT_EQ(wall->addWallModifier(rib()), Kymo::eOk);
    }
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    // Stays empty if no grip of record 1 matches, which the assertion after the loop catches.
    // Record numbers count from 0, so 1 is the second modifier.
    std::shared_ptr<QorGrip> grip;
    for (auto& made : gripsOf(shown.front()))
      if (const auto* own = QorGripInPlaceEditWallModifier::cast(made.get());
          own && own->recordNumber == 1 && c.is(*made))
        grip = made;
    ASSERT_TRUE(grip);
    EXPECT_EQ(drag(shown.front(), *grip, c.offset), Kymo::eOk);
    // Compared as a whole modifier, so that a change to any compared value of the first one shows,
    // not only to the one dragged.
    EXPECT_EQ(modifierAt(0), rib()) << "the first stays";
    EXPECT_TRUE(c.moved(modifierAt(1)));
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

// The cases build on each other within one edit: the refused 0 leaves the offset at 1000, the
// change of 250 makes it 1250, and the typed location puts the middle at 1000 and so the start at
// 800. Their order can't be changed without new numbers.
TEST_F(QorWallModifierEditTest, TypedLocationsSetTheAnchorAndAChangeOfNothingIsRefused)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const struct {
    const char* name;
    bool change;
    double value;
    Kymo::ErrorStatus status;
    double offset;
  } cases[] = {
      {"a change of 0 answers 3", true, 0.0, Kymo::eInvalidInput, 1000},
      {"a change of 250 moves the anchor by it", true, 250.0, Kymo::eOk, 1250},
      // The grip stands at the middle, 200 past the anchor.
      {"a new location puts the grip at that distance along", false, 1000.0, Kymo::eOk, 800},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Found again for each case, because the case before may have moved the modifier and the grip
    // holds the position it was made with.
    std::shared_ptr<QorGrip> grip;
    for (auto& made : gripsOf(shown.front()))
      if (QorGripInPlaceEditWallModifierLocation::cast(made.get()))
        grip = made;
    ASSERT_TRUE(grip);
    KyDbOpenGuard<KyDbEntity> profile(shown.front(), KyDbOpenMode::eForWrite);
    Kymo::ErrorStatus status = Kymo::eOk;
    if (c.change)
      status = QorGripDimSetValueInPlaceEditWallModifierLocationDelta(grip.get())
                   .setValue(profile.get(), c.value);
    else
      status = QorGripDimSetValueInPlaceEditWallModifierLocationNew(grip.get())
                   .setValue(profile.get(), c.value);
    EXPECT_EQ(status, c.status);
    EXPECT_NEAR(modifierAt(0).startOffset, c.offset, 1e-6);
  }
  // The setter has to refuse a grip of another class. The entity is null here as well, so the
  // refusal can't depend on one being open.
  QorGripInPlaceEditWallModifierVertex notLocation;
  EXPECT_EQ(
      QorGripDimSetValueInPlaceEditWallModifierLocationDelta(&notLocation).setValue(nullptr, 5),
      Kymo::eInvalidInput);
}

TEST(QorInplaceModifierMarkerTest, AMarkerNamesTheKthModifierOfItsFaceOrNone)
{
  // The last two digits of a marker are the modifier's place on its face, counted from 1, and the
  // hundreds digit is 2 for the first face and 3 for the second. 2203 loses its thousands to give
  // 203, hence the third modifier. A place of 0 means none.
  const struct {
    const char* name;
    int marker, k;
  } cases[] = {
      {"203 on the first face: the third", 203, 3},
      {"303 on the second face: the third as well", 303, 3},
      {"200 names none", 200, 0},
      {"300 names none", 300, 0},
      {"a component's thousands do not count", 2203, 3},
      {"399: the 99th", 399, 99},
      {"400 names none", 400, 0},
      {"an unmarked segment names none", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qorInplaceModifierOrdinal(c.marker), c.k);
  }
  // A marker built by the counterpart function must read back as the place it was built from, so
  // the two have to be changed together.
  EXPECT_EQ(qorInplaceModifierOrdinal(qorInplaceModifierMarker(1, 7)), 7);
}

// The profile stands for both ribs of its style, so the search by wall component 0 has two matches
// and answers with the last, index 1. Component 5 has no modifier, and the search answers false.
TEST_F(QorWallModifierEditTest, AProfileOfOneStyleFindsTheLaterModifierOfIt)
{
  addModifier(mWall, rib(2000));
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  int index = -1;
  EXPECT_TRUE(qorFindModifierOfRecord(mWall, shown.front(), editorId(), 0, index));
  EXPECT_EQ(index, 1) << "the walk goes on to the last modifier of the style";
  EXPECT_FALSE(qorFindModifierOfRecord(mWall, shown.front(), editorId(), 5, index))
      << "no modifier of that wall component";
}

// Which modifier is meant comes from the marker on the edge nearest the pick. The ribs cover 1000
// to 1400 and 2000 to 2400 along, so the pick at (2200, 200) falls on the second rib's outer edge.
TEST_F(QorWallModifierEditTest, APickOnASharedProfileNamesTheModifierOfTheEdgePicked)
{
  addModifier(mWall, rib(2000));
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const struct {
    const char* name;
    std::string pick;
    int index;
    // A null text means the pick succeeds and no message is looked for.
    const char* said;
  } cases[] = {
      {"the second rib's outer edge", at(2200, 200), 1, nullptr},
      {"the first rib's side", at(1000, 150), 0, nullptr},
      {"the face under the first rib carries no marker", at(1200, 100), -1,
       "belongs to no wall modifier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The index is -1 when the edge picked belongs to no modifier, as on the face line at y = 100.
    EXPECT_EQ(modifierPicked(shown.front(), c.pick), c.index);
    const std::string said = mOutput.take();
    if (c.said)
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
  }
  // Removing the picked one (the edit left its profile selected): the wall
  // loses it at the save, not before.
  const std::string said = runCommand("QorInplaceEditRemoveModifier", {at(2200, 200)});
  EXPECT_EQ(modifierCount(), 2) << said;
  EXPECT_FALSE(gripAt<QorGripInPlaceEditWallModifierLocation>(shown.front(), {2200, 100, 0}))
      << "the profile no longer shows it: " << said;
  // The save is what takes the removed modifier off the wall. That the one left starts at 1000
  // shows the second rib went, not the first of the same style.
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  ASSERT_EQ(modifierCount(), 1);
  EXPECT_EQ(modifierAt(0).startOffset, 1000);
}

TEST_F(QorWallModifierEditTest, RemovedModifiersLeaveTheWallAtTheSaveEachItsOwn)
{
  // Each removal takes the selected profile and, while it shows more than
  // one modifier, a point of its outline: equal modifiers stand on one
  // place, so a pick there falls on their overlapping rings.
  const std::string firstRib = at(1200, 200), secondRib = at(2200, 200);
  const struct {
    const char* name;
    std::vector<QorWallModifier> modifiers;
    // One inner list for each run of the command, holding the picks it will ask for. The empty
    // list stands for a run on a profile that shows a single modifier, where a pick would be an
    // answer nobody asked for.
    std::vector<std::vector<std::string>> removals;
    std::vector<QorWallModifier> saved;
  } cases[] = {
      {"both of two equal ribs with another between",
       {rib(), rib(2000), rib()},
       {{firstRib}, {firstRib}},
       {rib(2000)}},
      {"an equal rib and the other", {rib(), rib(2000), rib()}, {{firstRib}, {secondRib}}, {rib()}},
      {"the later of one style, then the one the profile still shows",
       {rib(), rib(2000)},
       {{secondRib}, {}},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
      while (wall->wallModifiers().count() > 0)
        ASSERT_EQ(wall->removeWallModifier(0), Kymo::eOk);
      for (const QorWallModifier& modifier : c.modifiers)
        ASSERT_EQ(wall->addWallModifier(modifier), Kymo::eOk);
    }
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    for (const auto& picks : c.removals) {
      // Selected afresh before each run, as the command works on the profile selected beforehand
      // and the earlier run may have left another selection.
      ASSERT_TRUE(qorSetPickfirst(shown.front()));
      const std::string said =
          runCommand("QorInplaceEditRemoveModifier", {picks.begin(), picks.end()});
      // Removals are only noted in the edit, so the wall keeps its full count through all of them.
      // Indices into its modifiers therefore stay valid from one removal to the next.
      EXPECT_EQ(modifierCount(), int(c.modifiers.size())) << "not before the save: " << said;
    }
    EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
    std::vector<QorWallModifier> saved;
    for (int i = 0; i < modifierCount(); ++i)
      saved.push_back(modifierAt(i));
    // Compares values in order. Which of two equal ribs went can't be seen and doesn't matter, but
    // the rib at 2000 must survive between them in the first case.
    EXPECT_TRUE(saved == c.saved) << saved.size() << " modifiers left";
    qorEndInplaceEdits(drawing(), false);
  }
}

// The removal lives in the edit alone, so a discard has nothing to put back on the wall: the
// modifier must still be there with every compared value unchanged.
TEST_F(QorWallModifierEditTest, ARemovedModifierStaysOnADiscard)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The edit left its profile selected: the command takes it.
  runCommand("QorInplaceEditRemoveModifier", {});
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  EXPECT_EQ(modifierCount(), 1);
  EXPECT_EQ(modifierAt(0), rib());
}

// A polyline may start at either end. The one drawn from 1400 back to 1000 is reversed and then
// measured from (1000, 100), so its peak (1300, 250) becomes (300, 150). Without the reversal the
// outline would run backwards.
TEST_F(QorWallModifierEditTest, AReplacingPolylineDrawnEitherWayBecomesTheOutline)
{
  const struct {
    const char* name;
    std::vector<KyGePoint2d> drawn;
    // Null where the replacement goes through; otherwise part of the refusal's message.
    const char* said;
    std::vector<KyGePoint2d> saved;
  } cases[] = {
      {"drawn along the wall",
       {{1000, 100}, {1200, 300}, {1400, 100}},
       nullptr,
       {{0, 0}, {200, 200}, {400, 0}}},
      {"drawn against it: turned end for end",
       {{1400, 100}, {1300, 250}, {1000, 100}},
       nullptr,
       {{0, 0}, {300, 150}, {400, 0}}},
      {"starting on the other face", {{1000, -100}, {1200, -300}, {1400, -100}}, "other face", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectId drawn;
    const std::string said = replaceByPolyline(c.drawn, "Yes", drawn);
    if (c.said)
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    // Saved in the refused case too, to show that the refusal left the working copy as it was: the
    // wall must still draw its old rib afterwards.
    EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
    if (c.said)
      EXPECT_TRUE(
          sameOutline(planOutline(mWall), {{1000, 100}, {1000, 200}, {1400, 200}, {1400, 100}}))
          << "the wall keeps its rib";
    else
      EXPECT_TRUE(sameOutline(profileOf(mStyle), c.saved));
    KyDbOpenGuard<KyDbPolyline> kept(drawn, KyDbOpenMode::eForRead);
    // The polyline is kept exactly when the replacement was refused, although the answer was "Yes"
    // each time.
    EXPECT_EQ(bool(kept), c.said != nullptr) << "yes erases the polyline of a replacement";
    // The next case starts from the rib again.
    kept.close();
    restoreRib();
  }
}

// The steps share one edit and each starts from the outline the one before left. The vertex added
// at 200 along by the first is what makes the third ambiguous: (1300, 200) is 100 from both (1200,
// 200) and (1400, 200).
TEST_F(QorWallModifierEditTest, VerticesAreAddedAndRemovedOnModifierEdgesOnly)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const struct {
    const char* name;
    bool adds;
    std::string pick;
    const char* said;
    std::vector<KyGePoint2d> saved;
  } cases[] = {
      {"a vertex on the outer edge",
       true,
       at(1200, 200),
       nullptr,
       {{0, 0}, {0, 100}, {200, 100}, {400, 100}, {400, 0}}},
      {"none on the face",
       true,
       at(1200, 100),
       "no vertex added",
       {{0, 0}, {0, 100}, {200, 100}, {400, 100}, {400, 0}}},
      // The picked point lies as near the added vertex as the far corner,
      // which starts the earlier segment of the ring (run anticlockwise
      // from the far end): the corner goes.
      {"of two as near, the earlier one",
       false,
       at(1300, 200),
       nullptr,
       {{0, 0}, {0, 100}, {200, 100}, {400, 0}}},
      {"a vertex on the face is no modifier's",
       false,
       at(1000, 100),
       "none removed",
       {{0, 0}, {0, 100}, {200, 100}, {400, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The pick is followed by an empty answer, which ends the command's loop; the commands go on
      // asking for points until then.
      QorPromptTestInput input({c.pick, ""});
      (c.adds ? qorAddModifierProfileVertices : qorRemoveModifierProfileVertices)(shown.front(),
                                                                                  mWall);
    }
    const std::string said = mOutput.take();
    if (c.said)
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    else
      EXPECT_EQ(said.find("wall modifier"), std::string::npos) << said;
    // The outline is read from the edit's working copy, as these changes are not in the style
    // before a save.
    KyDbObjectId working;
    {
      KyDbOpenGuard<QorDbWallModifierEditor> editor(editorId(), KyDbOpenMode::eForRead);
      working = editor->modifierComponentAt(0)->entryAt(0)->editedStyleId;
    }
    // Checked after refused picks as well, so that a message given together with a change to the
    // outline would still fail.
    EXPECT_TRUE(sameOutline(profileOf(working), c.saved));
  }
}

// Saving as new leaves the edited style alone, puts the working outline into a style under the
// typed name and points the wall's modifier to that one. The edit ends with it.
TEST_F(QorWallModifierEditTest, ASaveAsANewStyleNamesItOnTheWallAndLeavesTheOldOne)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  std::shared_ptr<QorGrip> corner =
      gripAt<QorGripInPlaceEditWallModifierVertex>(shown.front(), {1400, 200, 0});
  ASSERT_TRUE(corner);
  EXPECT_EQ(drag(shown.front(), *corner, {0, 100, 0}), Kymo::eOk);
  // The dialog opens while the handler runs, so its name and its OK are scripted beforehand.
  KyWinScript()
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Tall Rib")
      .click(IDOK);
  EXPECT_TRUE(qorRunModifierEditorHandler(mWall, QorUiWallModifierEditorCmdHandler::kSaveAsNew));
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall));
  QorDictWallModStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId made;
  ASSERT_EQ(styles.getAt("Tall Rib", made), Kymo::eOk);
  EXPECT_EQ(modifierAt(0).styleId, made);
  EXPECT_TRUE(sameOutline(profileOf(made), {{0, 0}, {0, 100}, {400, 200}, {400, 0}}));
  EXPECT_TRUE(sameOutline(profileOf(mStyle), kRib)) << "the old style stays";
  // The exact count shows that no working copy of the edit stays behind in the dictionary.
  EXPECT_EQ(styleNames().size(), 3u) << "Standard, Rib and Tall Rib";
}

// Two separate refusals: first a second wall with a modifier of its own, turned away because the
// drawing already has an edit, then a wall without modifiers once no edit is running.
TEST_F(QorWallModifierEditTest, TheEditDoesNothingWhileTheDrawingIsInAnEdit)
{
  ASSERT_EQ(beginEdit().size(), 1u) << mSaid;
  const KyDbObjectId editor = editorId();
  const KyDbObjectId other = addWall({0, 2000, 0}, {3000, 2000, 0});
  addModifier(other, rib());
  runCommand("QorWallModifierEdit", {at(500, 2000)});
  KyDbObjectId none;
  EXPECT_FALSE(qorGetInplaceEditorForObject(other, none));
  // The first edit must come through the refused command with the same editor, not be ended and
  // begun again.
  EXPECT_EQ(editorId(), editor);
  const KyDbObjectId bare = addWall({0, 4000, 0}, {3000, 4000, 0});
  // The first edit has to end before the bare wall is tried. Otherwise the running edit could be
  // the reason nothing begins, and the message about missing modifiers would not be tested.
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  const std::string said = runCommand("QorWallModifierEdit", {at(500, 4000)});
  EXPECT_NE(said.find("no wall modifier"), std::string::npos) << said;
  EXPECT_FALSE(qorHasInplaceEditsFor(bare)) << "no edit runs in the drawing";
}

TEST_F(QorWallModifierEditTest, ElevationGripsRaiseAndLowerTheModifierAndRefuseOneHeight)
{
  {
    // The top is lifted to 1000 so that the two elevation grips stand well apart and the top is
    // off the height it counts from, which decides its dimensions below.
    QorWallModifier tall = rib();
    ASSERT_EQ(tall.top.setOffset(1000), Kymo::eOk);
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->removeWallModifier(0), Kymo::eOk);
    ASSERT_EQ(wall->addWallModifier(tall), Kymo::eOk);
  }
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  using Elevation = QorGripInPlaceEditWallModifierElevation;
  // Makes the grips anew on every call. The top's grip is fetched again after each drag, since one
  // made earlier still stands at the former height.
  const auto elevationGrip = [&](int kind) {
    std::shared_ptr<QorGrip> found;
    for (auto& grip : gripsOf(shown.front()))
      if (const auto* elevation = Elevation::cast(grip.get());
          elevation && elevation->kind() == kind)
        found = grip;
    return found;
  };
  // The bottom stands on the baseline it counts from, the top 1000 above it.
  const struct {
    const char* name;
    int kind;
    KyGePoint3d point;
    bool delta;
  } places[] = {
      {"the bottom, on its reference: a plain length", 0, {1200, 100, 0}, false},
      {"the top, off its reference: a length and its change", 1, {1200, 100, 1000}, true},
  };
  for (const auto& c : places) {
    SCOPED_TRACE(c.name);
    std::shared_ptr<QorGrip> grip = elevationGrip(c.kind);
    ASSERT_TRUE(grip);
    EXPECT_TRUE(grip->gripPoint().isEqualTo(c.point));
    ASSERT_EQ(grip->numDimensions(), 1);
    // A grip on its reference has no change to show, so it offers the plain length only. The kind
    // with a change passes both casts, as it can be used as a plain length too.
    EXPECT_EQ(QorGripDimensionsLengthDelta::cast(grip->firstDimensions()) != nullptr, c.delta);
    EXPECT_NE(QorGripDimensionsLength::cast(grip->firstDimensions()), nullptr);
  }
  // A drag of the host's copy changes nothing; the final move raises the top.
  std::shared_ptr<QorGrip> top = elevationGrip(1);
  {
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(shown.front(), KyDbOpenMode::eForRead);
    std::unique_ptr<KyDbEntity> copy(KyDbEntity::cast(profile->clone()));
    EXPECT_EQ(top->applyGripMove(copy.get(), {0, 0, 500}), Kymo::eOk);
  }
  EXPECT_EQ(modifierAt(0).top.offset(), 1000);
  // A drop of 300 from 1000 gives 700. The later drags keep to round numbers from there: 800 after
  // 100 up, and 700 again after 100 down.
  EXPECT_EQ(drag(shown.front(), *top, {0, 0, -300}), Kymo::eOk);
  EXPECT_EQ(modifierAt(0).top.offset(), 700);
  // Only the drag's height counts: along the wall or across it, the top stays.
  top = elevationGrip(1);
  EXPECT_EQ(drag(shown.front(), *top, {300, 0, 0}), Kymo::eOk);
  EXPECT_EQ(modifierAt(0).top.offset(), 700) << "a drag along the wall";
  top = elevationGrip(1);
  EXPECT_EQ(drag(shown.front(), *top, {-400, 0, 100}), Kymo::eOk);
  EXPECT_EQ(modifierAt(0).top.offset(), 800) << "a drag up and back";
  top = elevationGrip(1);
  EXPECT_EQ(drag(shown.front(), *top, {0, 0, -100}), Kymo::eOk);
  top = elevationGrip(1);
  KyDbOpenGuard<KyDbEntity> profile(shown.front(), KyDbOpenMode::eForWrite);
  // A new value counts from the reference, where the bottom stands, so 0 would leave the modifier
  // without height. It is refused and the top stays at 700.
  QorGripDimSetValueInPlaceEditWallModifierElevationNew typed(top.get());
  EXPECT_EQ(typed.setValue(profile.get(), 0.0), Kymo::eInvalidInput)
      << "the top typed at the bottom's height";
  EXPECT_EQ(modifierAt(0).top.offset(), 700);
  QorGripDimSetValueInPlaceEditWallModifierElevationDelta raised(top.get());
  // The typed change adds to the present height, 700 + 100 = 800, and the same grip is good for it
  // because the refused value moved nothing.
  EXPECT_EQ(raised.setValue(profile.get(), 100.0), Kymo::eOk);
  EXPECT_EQ(modifierAt(0).top.offset(), 800);
}

// The straight case has to come first: the arc set for the second is not taken back, so the wall
// remains curved from then on.
TEST_F(QorWallModifierEditTest, OnlyAStraightWallsLocationGripHasDimensions)
{
  const struct {
    const char* name;
    bool curved;
    bool dimensioned;
  } cases[] = {{"a straight wall", false, true}, {"a curved wall", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.curved) {
      KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
      ASSERT_EQ(wall->setArc({0, 0, 0}, {1500, -600, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis),
                Kymo::eOk);
    }
    // The pick follows the wall's line, which on the arc passes through (1500, -600) and no longer
    // through (500, 0).
    const KyDbObjectIdArray shown = beginEdit(c.curved ? at(1500, -600) : at(500, 0));
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    int locations = 0;
    for (auto& grip : gripsOf(shown.front()))
      if (QorGripInPlaceEditWallModifierLocation::cast(grip.get())) {
        ++locations;
        EXPECT_EQ(grip->numDimensions() > 0, c.dimensioned);
        EXPECT_NE(grip->constraint(), nullptr) << "it slides along the face all the same";
      }
    // Counted so that the checks in the loop can't pass by finding no location grip.
    EXPECT_EQ(locations, 1);
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

TEST_F(QorWallModifierEditTest, EndAndLocationGripsKeepToTheFaceWithinTheModifiersReach)
{
  // The first face runs along y = 100 from x = 0 to x = 3000; the rib is 400 long.
  const struct {
    const char* name;
    double offset;
    bool location;
    KyGePoint3d grip;
    // The stretch of the face the grip may slide on. Half the rib is 200, so its middle keeps
    // between 0 + 200 and 3000 - 200, while an end grip stops at the rib's other end.
    double low, high;
  } cases[] = {
      {"the start runs from the face's start to the rib's end",
       1000,
       false,
       {1000, 100, 0},
       0,
       1400},
      {"the end runs from the rib's start to the face's end",
       1000,
       false,
       {1400, 100, 0},
       1000,
       3000},
      {"the middle stays half the rib inside each end of the face",
       1000,
       true,
       {1200, 100, 0},
       200,
       2800},
      {"a start on the face's start keeps to its own side", 0, false, {0, 100, 0}, 0, 400},
      {"an end on the face's end keeps to its own side", 2600, false, {3000, 100, 0}, 2600, 3000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setOnlyModifier(rib(c.offset));
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    std::shared_ptr<QorGrip> grip = alongGripAt(shown.front(), c.location, c.grip);
    ASSERT_TRUE(grip);
    // The cast gives null for a constraint of another kind, so it is asserted before the segment's
    // ends are read.
    const auto* segment = QorGripConstrainToLineSegment::cast(grip->constraint().get());
    ASSERT_NE(segment, nullptr);
    EXPECT_TRUE(segment->startPoint().isEqualTo({c.low, 100, 0})) << segment->startPoint().x;
    EXPECT_TRUE(segment->endPoint().isEqualTo({c.high, 100, 0})) << segment->endPoint().x;
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

// A point of the arc is as far from the centre as any other: 1500 squared plus 1575 squared is
// 2175 squared, and the middle point lies 1575 + 600 = 2175 below. That radius is what the grips
// must keep to.
TEST_F(QorWallModifierEditTest, OnACurvedWallTheEndGripsPointAlongTheArcAndKeepToIt)
{
  {
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setArc({0, 0, 0}, {1500, -600, 0}, {3000, 0, 0}, KyGeVector3d::kZAxis),
              Kymo::eOk);
  }
  const KyDbObjectIdArray shown = beginEdit(at(1500, -600));
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The arc through the three points is centred here.
  const KyGePoint3d centre(1500, 1575, 0);
  // Indexed by the grip's kind, 0 for the start and 1 for the end. Outline vertices are left out
  // in the loop because their kind is no index into these two.
  std::shared_ptr<QorGrip> ends[2];
  for (auto& grip : gripsOf(shown.front()))
    if (const auto* vertex = QorGripInPlaceEditWallModifierVertex::cast(grip.get());
        vertex && vertex->kind() != QorGripInPlaceEditWallModifierVertex::kOutline)
      ends[vertex->kind()] = grip;
  ASSERT_TRUE(ends[0] && ends[1]);
  const KyGeVector3d along = ends[1]->gripPoint() - ends[0]->gripPoint();
  const struct {
    const char* name;
    int kind;
    double sense;
  } cases[] = {{"the start points back along the wall", 0, -1.0},
               {"the end points on along the wall", 1, 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorGrip& grip = *ends[c.kind];
    const KyGeVector3d radial = grip.gripPoint() - centre;
    // A tangent is square to the radius at the grip, so the product is zero. The chord between the
    // rib's ends would give a value clearly off zero at either of them.
    EXPECT_NEAR(grip.xAxis().dotProduct(radial.normal()), 0.0, 1e-9) << "a tangent, not the chord";
    // The start's axis has to run against the direction from start to end, and the end's axis with
    // it; the sign turns both into one check.
    EXPECT_GT(grip.xAxis().dotProduct(along) * c.sense, 0.0);
    auto* arc = QorGripConstrainToCircleSegment::cast(grip.constraint().get());
    ASSERT_NE(arc, nullptr);
    // Pushed 50 out along the radius, the point has to be brought back to its former distance from
    // the centre.
    KyGePoint3d point = grip.gripPoint() + radial.normal() * 50.0;
    ASSERT_EQ(arc->constrainPoint(point), Kymo::eOk);
    EXPECT_NEAR(point.distanceTo(centre), radial.length(), 1e-6) << "it stays on the face";
  }
}

// Both grips belong to one edit profile, so a move handled grip by grip could slide everything
// twice. With 300 given to both, the second rib must end at 2300 and not at 2600.
TEST_F(QorWallModifierEditTest, LocationGripsDraggedTogetherSlideEveryModifierOnce)
{
  addModifier(mWall, rib(2000));
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  using Location = QorGripInPlaceEditWallModifierLocation;
  std::shared_ptr<QorGrip> first = gripAt<Location>(shown.front(), {1200, 100, 0});
  std::shared_ptr<QorGrip> second = gripAt<Location>(shown.front(), {2200, 100, 0});
  ASSERT_TRUE(first && second);
  const std::vector<void*> both = {first.get(), second.get()};
  {
    // The host's drag copy shows the slide but changes no modifier, and no entity is refused.
    KyDbOpenGuard<QorDbEditInPlaceProfile> profile(shown.front(), KyDbOpenMode::eForRead);
    std::unique_ptr<KyDbEntity> copy(KyDbEntity::cast(profile->clone()));
    // The copy's outline is expected from 1000 + 300 to 2400 + 300, while the wall's modifiers
    // keep their offsets.
    EXPECT_EQ(mFactory->moveGripPointsAt(copy.get(), both, {300, 0, 0}), Kymo::eOk);
    EXPECT_EQ(mFactory->moveGripPointsAt(nullptr, both, {300, 0, 0}), Kymo::eWrongObjectType);
    const auto [from, to] = outlineReach(*QorDbEditInPlaceProfile::cast(copy.get()));
    EXPECT_NEAR(from, 1300, 1e-6) << "the drag copy shows both slid";
    EXPECT_NEAR(to, 2700, 1e-6);
  }
  EXPECT_EQ(modifierAt(0).startOffset, 1000);
  EXPECT_EQ(modifierAt(1).startOffset, 2000);
  {
    KyDbOpenGuard<KyDbEntity> profile(shown.front(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(mFactory->moveGripPointsAt(profile.get(), both, {300, 0, 0}), Kymo::eOk);
  }
  EXPECT_NEAR(modifierAt(0).startOffset, 1300, 1e-6);
  EXPECT_NEAR(modifierAt(1).startOffset, 2300, 1e-6);
  EXPECT_TRUE(gripAt<Location>(shown.front(), {1500, 100, 0})) << "the profile shows both moved";
  EXPECT_TRUE(gripAt<Location>(shown.front(), {2500, 100, 0}));
  // A location grip with another kind of grip: each moves by itself.
  std::shared_ptr<QorGrip> location = gripAt<Location>(shown.front(), {1500, 100, 0});
  // The top grip is taken from the second modifier, record 1, and the location grip from the
  // first, so that each one's effect shows on a modifier of its own.
  std::shared_ptr<QorGrip> top;
  for (auto& grip : gripsOf(shown.front()))
    if (const auto* elevation = QorGripInPlaceEditWallModifierElevation::cast(grip.get());
        elevation && elevation->kind() == 1 && elevation->recordNumber == 1)
      top = grip;
  ASSERT_TRUE(location && top);
  const double topBefore = modifierAt(1).top.offset();
  // Each grip moves to where its own constraint took the cursor.
  top->setDraggedPoint(top->gripPoint() + KyGeVector3d(0, 0, 200));
  {
    KyDbOpenGuard<KyDbEntity> profile(shown.front(), KyDbOpenMode::eForWrite);
    // The shared offset is straight up. The location grip finds nothing along the face in it and
    // stays at 1300, while the top rises by 200.
    EXPECT_EQ(mFactory->moveGripPointsAt(profile.get(), {location.get(), top.get()}, {0, 0, 200}),
              Kymo::eOk);
  }
  EXPECT_NEAR(modifierAt(0).startOffset, 1300, 1e-6) << "a move up does not slide it along";
  EXPECT_NEAR(modifierAt(1).top.offset(), topBefore + 200, 1e-6);
}

TEST_F(QorWallModifierEditTest, ElevationGripsNameTheElevationTheyMove)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const char* names[] = {"Bottom elevation", "Top elevation"};
  int seen = 0;
  for (auto& grip : gripsOf(shown.front()))
    if (const auto* elevation = QorGripInPlaceEditWallModifierElevation::cast(grip.get())) {
      SCOPED_TRACE(elevation->kind());
      EXPECT_STREQ(grip->toolTip(nullptr), names[elevation->kind()]);
      ++seen;
    }
  // One bottom and one top: with no elevation grips the loop would check nothing and still pass.
  EXPECT_EQ(seen, 2);
}

// Only the modifier picked takes the new style. The first rib used the same one and keeps it, so
// the two no longer share a style after the save.
TEST_F(QorWallModifierEditTest, ASaveAsNewOfAProfileOfTwoCopiesTheModifierPicked)
{
  addModifier(mWall, rib(2000));
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  using Handler = QorUiWallModifierEditorCmdHandler;
  {
    // The first pick falls on the face line under the first rib, so the handler gives up before
    // asking for a name. The dialog is scripted only for the second try for that reason.
    QorPromptTestInput input({at(1200, 100)});
    EXPECT_FALSE(qorRunModifierEditorHandlerForProfile(mWall, shown.front(), Handler::kSaveAsNew))
        << "the face carries no modifier";
  }
  EXPECT_TRUE(qorHasInplaceEditsFor(mWall)) << "nothing ended";
  KyWinScript()
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Second Rib")
      .click(IDOK);
  {
    QorPromptTestInput input({at(2200, 200)});
    EXPECT_TRUE(qorRunModifierEditorHandlerForProfile(mWall, shown.front(), Handler::kSaveAsNew));
  }
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall));
  QorDictWallModStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId made;
  ASSERT_EQ(styles.getAt("Second Rib", made), Kymo::eOk);
  EXPECT_EQ(modifierAt(1).styleId, made) << "the rib picked";
  EXPECT_EQ(modifierAt(0).styleId, mStyle);
}

TEST_F(QorWallModifierEditTest,
       AModifierEdgeHiddenInTheEditIsSavedIntoItsStyleAndOneUndoTakesItBack)
{
  KyDbUndoController& undo = *drawing()->undoController();
  // An edit begun and discarded first puts in place what any in-place edit leaves in the drawing,
  // so that the text taken next can be matched after the undo.
  beginEdit();
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  // One flag for each segment of the style's profile, in order: the near side, the outer edge and
  // the far side. Hiding the outer edge therefore gives {true, false, true}.
  const auto styleEdgesShown = [&] {
    KyDbOpenGuard<QorDbWallModStyle> style(mStyle, KyDbOpenMode::eForRead);
    std::vector<bool> shown;
    for (int s = 0; style && style->profile() && s < style->profile()->numSegments(); ++s)
      shown.push_back(style->profile()->segmentAt(s)->isVisible());
    return shown;
  };
  QorUiCmdWall group;
  // The wall group's edit operations 11 (show) and 12 (hide) on the rib's outer edge.
  const struct {
    const char* name;
    int action;
    const char* said;
    std::vector<bool> saved;
  } cases[] = {
      {"showing an edge shown already changes nothing", 11, "shown already", {true, true, true}},
      {"hiding the outer edge hides it in the style", 12, nullptr, {true, false, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Begins before the edit and ends after the save, so that a single undo takes back everything
    // in between.
    undo.beginGroup();
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    KyDbObjectId component = shown.front(), editor = editorId();
    {
      QorPromptTestInput input({at(1200, 200), ""});
      // The operation takes the addresses of the three ids as integers, so the component and the
      // editor are held in locals that outlive the call.
      EXPECT_TRUE(group.handleClassAction(QorDbWallModifierEditor::desc(), QorDbWall::desc(),
                                          c.action, reinterpret_cast<std::intptr_t>(&component),
                                          reinterpret_cast<std::intptr_t>(&editor),
                                          reinterpret_cast<std::intptr_t>(&mWall)));
    }
    const std::string said = mOutput.take();
    if (c.said)
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
    undo.endGroup();
    EXPECT_EQ(styleEdgesShown(), c.saved);
    // Undone in both cases, so the one that hides the edge also starts from the first drawing, and
    // the style is no different for whatever follows.
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
  }
}

// Each case may erase the edit profile or the wall itself, so nothing of it can be used again.
TEST_F(QorWallModifierEditTest, AnErasedEditProfileEndsTheEditOnlyWhenNoneStands)
{
  for (const QorWallErasedEditCase& c : kQorWallErasedEditCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    qorCheckWallErasedEditCase(c, QorDbWallModifierEditor::desc(), mWall, editorId(),
                               shown.front());
    // A fresh wall for the next case.
    qorEndInplaceEdits(drawing(), false);
    // The case may have erased the wall already, and only one still standing is erased here. The
    // new wall goes on the same place, where beginEdit() makes its pick.
    if (!mWall.isErased())
      qorEraseForTest(mWall);
    mWall = addWall({0, 0, 0}, {3000, 0, 0});
    addModifier(mWall, rib());
  }
}

// The second face lies at y = -100 and the rib stands out towards lower y, so along and out are
// measured the other way round from the first face. Neither drawing direction may turn the outline
// over or end for end.
TEST_F(QorWallModifierEditTest, OnTheSecondFaceAReplacingPolylineIsTakenAsDrawnEitherWay)
{
  QorWallModifier second = rib();
  second.edge = 1;
  // On the second face (y = -100), standing out of the wall.
  second.mirrored = 1;
  setOnlyModifier(second);
  ASSERT_TRUE(
      sameOutline(planOutline(mWall), {{1000, -100}, {1000, -200}, {1400, -200}, {1400, -100}}));
  const struct {
    const char* name;
    std::vector<KyGePoint2d> drawn;
    std::vector<KyGePoint2d> saved;
  } cases[] = {
      {"drawn along the wall",
       {{1000, -100}, {1200, -300}, {1400, -100}},
       {{0, 0}, {200, 200}, {400, 0}}},
      {"drawn against it",
       {{1400, -100}, {1300, -250}, {1000, -100}},
       {{0, 0}, {300, 150}, {400, 0}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyDbObjectId drawn;
    // "No" keeps the polyline in the drawing; the outline is replaced all the same.
    const std::string said = replaceByPolyline(c.drawn, "No", drawn);
    EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
    EXPECT_TRUE(sameOutline(profileOf(mStyle), c.saved)) << said;
    std::vector<KyGePoint2d> expected;
    // Turns the saved outline back into plan: along from 1000 and out from -100 downwards. The
    // point (200, 200) gives (1200, -300), the peak as it was drawn.
    for (const KyGePoint2d& point : c.saved)
      expected.emplace_back(1000 + point.x, -100 - point.y);
    EXPECT_TRUE(sameOutline(planOutline(mWall), expected))
        << "the wall shows it where it was drawn";
    restoreRib();
  }
}
