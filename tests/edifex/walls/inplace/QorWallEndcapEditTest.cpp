// QorWallEndcapEditTest.cpp - a wall's endcap edited in place: where its
// grips stand on the outline's marked segments, what a drag and a save do to
// the style, a save as a new style, hiding and showing edges, removing and
// replacing an outline, and what a discard and an undo leave.
#include "QorWallEndcapEditTest.h"

namespace {

/// The module loaded, so that the segments' classes are known.
using QorEndcapGripPlacesTest = QorEdifexDocumentTest;

// Indices count vertices and edges in turn round the ring: vertex i has 2i, and the edge after it
// 2i + 1. A vertex gets a grip when the segments on both sides of it are marked, and an edge when
// both its ends have one. With {0, 1, 1, 1, 0} segments 1 to 3 are marked, so vertices 2 and 3
// give 4 and 6, and the edge between them gives 5.
TEST_F(QorEndcapGripPlacesTest, GripsStandOnlyWhereMarkedSegmentsMeet)
{
  const struct {
    const char* name;
    std::vector<std::vector<int>> rings;
    std::vector<int> vertices, edges;
  } cases[] = {
      {"every segment unmarked", {{0, 0, 0, 0}}, {}, {}},
      {"one marked between unmarked ones", {{0, 1, 0, 0}}, {}, {}},
      {"two marked in a row: one vertex where they meet", {{0, 1, 1, 0, 0}}, {4}, {}},
      {"three in a row: two vertices and the middle one's edge", {{0, 1, 1, 1, 0}}, {4, 6}, {5}},
      {"the markers' values do not matter, only that they are set", {{0, 7, 2, 0}}, {4}, {}},
      {"a ring marked all round: every vertex and edge", {{1, 1, 1}}, {0, 2, 4}, {1, 3, 5}},
      {"the second ring's indices run on from the first ring's",
       {{1, 1, 1, 1}, {1, 1, 1, 1, 1}},
       {0, 2, 4, 6, 8, 10, 12, 14, 16},
       {1, 3, 5, 7, 9, 11, 13, 15, 17}},
      {"a second ring after an unmarked first ring", {{0, 0, 0, 0}, {0, 1, 1, 0, 0}}, {12}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGeProfile profile;
    double shift = 0.0;
    // A ring of n segments uses up 2n indices before the next begins, marked or not. After an
    // unmarked ring of four, the second ring starts at 8, and its vertex 2 has index 8 + 4 = 12.
    for (const auto& markers : c.rings) {
      ASSERT_EQ(profile.addRing(markedRing(markers, shift)), Kymo::eOk);
      shift += 3.0;
    }
    QorEndcapGripPlaces places;
    places.collect(profile);
    EXPECT_EQ(places.vertexIndices, c.vertices);
    EXPECT_EQ(places.edgeIndices, c.edges);
    // Points and indices are parallel lists: the point at a position belongs to the index at the
    // same position, so their lengths must agree.
    EXPECT_EQ(places.vertexPoints.size(), c.vertices.size());
    EXPECT_EQ(places.edgePoints.size(), c.edges.size());
  }
}

TEST_F(QorEndcapGripPlacesTest, AnEditRingKeepsTheOutlineAndItsHiddenEdgesBackAndForth)
{
  QorGePolyline2d outline;
  outline.addSegment(std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(50, 100))));
  auto hidden = std::make_unique<QorGeSegment2d>(
      std::make_unique<KyGeLineSeg2d>(KyGePoint2d(50, 100), KyGePoint2d(0, 200)));
  // The flag has to be set before the segment is handed to the outline, because the move leaves
  // `hidden` empty.
  hidden->setVisible(false);
  outline.addSegment(std::move(hidden));
  std::unique_ptr<QorGeProfile> ring = qorEndcapEditProfile(outline);
  ASSERT_TRUE(ring);
  // Two outline segments and three closing ones make five. The outline's two meet at vertex 1,
  // whose index is 2; neither of them has a grip at both ends, so there is no edge grip.
  ASSERT_EQ(ring->ringAt(0)->numSegments(), 5) << "the outline and three closing segments";
  QorEndcapGripPlaces places;
  places.collect(*ring);
  // The outline's ends stay on the wall's faces: only the middle vertex has a grip.
  EXPECT_EQ(places.vertexIndices, std::vector<int>{2});
  EXPECT_TRUE(places.edgeIndices.empty());
  std::unique_ptr<QorGePolyline2d> back = qorEndcapOutlineOfProfile(*ring);
  ASSERT_TRUE(back);
  // On the way back the closing segments are dropped, which leaves the outline's two. The hidden
  // one must still be hidden, and the outline must end at (0, 200), where it ended before.
  ASSERT_EQ(back->numSegments(), 2);
  EXPECT_TRUE(back->segmentAt(0)->isVisible());
  EXPECT_FALSE(back->segmentAt(1)->isVisible());
  EXPECT_TRUE(back->endPoint().isEqualTo({0, 200}));
}

TEST_F(QorWallEndcapEditTest, TheCapsTipHasTheOneGripAndTheGripsRefuseWhatIsNoEdit)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  const QorGripPointArray2 grips = gripsOf(shown.front());
  ASSERT_EQ(grips.size(), 1u);
  const auto* vertex = QorGripInPlaceEditWallEndcapVertex::cast(grips.front().get());
  ASSERT_NE(vertex, nullptr);
  // The same index as in the ring test above: the nib too has two edges that meet in one vertex,
  // and 2 is the index of that vertex.
  EXPECT_EQ(vertex->profileGripIndex(), 2);
  // The cap stands back by its reach: its tip is where the wall ends.
  EXPECT_TRUE(vertex->gripPoint().isEqualTo({3000, 0, 0})) << vertex->gripPoint().x;
  QorGripPointArray2 none;
  {
    KyDbOpenGuard<KyDbEntity> wall(mWall, KyDbOpenMode::eForRead);
    // The two refusals differ: an object that is no edit profile at all gives kWrongObjectType,
    // while a true edit profile that belongs to no edit gives kInvalidInput. Neither may add a
    // grip to the list.
    EXPECT_EQ(mFactory->createGrips(wall.get(), 10.0, -KyGeVector3d::kZAxis, none),
              Kymo::eWrongObjectType);
  }
  KyDbObjectId loose;
  QorGeProfile square;
  square.addRing(markedRing({1, 1, 1, 1}));
  ASSERT_EQ(qorCreateEditInPlaceProfile(&square, drawing(), KyGeMatrix3d(), loose), Kymo::eOk);
  KyDbOpenGuard<KyDbEntity> profile(loose, KyDbOpenMode::eForRead);
  EXPECT_EQ(mFactory->createGrips(profile.get(), 10.0, -KyGeVector3d::kZAxis, none),
            Kymo::eInvalidInput)
      << "a profile no edit holds";
  EXPECT_TRUE(none.empty());
}

TEST_F(QorWallEndcapEditTest, AGripClassSwitchedOffInTheSettingsGivesNoneOfItsGrips)
{
  // A flat-topped nib of three edges: two vertex grips and the middle edge's grip.
  {
    // The outline is changed before the edit begins, since the edit works on a copy of the style.
    // The block also closes the style, so that the edit can open it.
    KyDbOpenGuard<QorDbEndcapStyle> style(mStyle, KyDbOpenMode::eForWrite);
    auto outline = std::make_unique<QorGePolyline2d>();
    ASSERT_EQ(outline->addPoints({{0, 0}, {100, 50}, {100, 150}, {0, 200}}), Kymo::eOk);
    ASSERT_EQ(style->setComponentAt(0, std::move(outline)), Kymo::eOk);
  }
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  QorGripManager& settings = *qorGripManager();
  const KyRxClass* vertexClass = QorGripInPlaceEditWallEndcapVertex::desc();
  const KyRxClass* edgeClass = QorGripInPlaceEditWallEndcapEdge::desc();
  // With three outline edges, vertices 1 and 2 get grips at (100, 50) and (100, 150), and the edge
  // between them has a grip at both ends, so it gets its own. Switching vertex grips off must not
  // take the edge grip along, though the edge's place depends on those vertices.
  const struct {
    const char* name;
    const KyRxClass* off;
    int vertices, edges;
  } cases[] = {
      {"both on", nullptr, 2, 1},
      {"vertex grips off", vertexClass, 0, 1},
      {"edge grips off", edgeClass, 2, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.off)
      settings.setGripEnabled(c.off, QorDbEditInPlaceProfile::desc(), false, false);
    int vertices = 0, edges = 0;
    for (const auto& grip : gripsOf(shown.front())) {
      vertices += QorGripInPlaceEditWallEndcapVertex::cast(grip.get()) != nullptr;
      edges += QorGripInPlaceEditWallEndcapEdge::cast(grip.get()) != nullptr;
    }
    // The grip settings don't belong to this test's drawing or fixture, so the class is switched
    // on again before the checks. Otherwise it would stay off for the next row and for later
    // tests.
    if (c.off)
      settings.setGripEnabled(c.off, QorDbEditInPlaceProfile::desc(), true, false);
    EXPECT_EQ(vertices, c.vertices);
    EXPECT_EQ(edges, c.edges);
  }
}

TEST_F(QorWallEndcapEditTest, AZeroDragLeavesTheProfileAndADraggedTipSavedReshapesTheStyle)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // A drag by nothing must leave the tip at (3000, 0, 0). The next drag then moves it by 200 from
  // there, and the saved outline is compared with one that is 200 longer.
  drag(shown.front(), KyGeVector3d(0, 0, 0));
  EXPECT_EQ(gripsOf(shown.front()).front()->gripPoint(), KyGePoint3d(3000, 0, 0));
  drag(shown.front(), KyGeVector3d(200, 0, 0));
  EXPECT_TRUE(samePoints(outlineOf(mStyle), kNib)) << "the style waits for the save";
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  EXPECT_TRUE(samePoints(outlineOf(mStyle), kLongNib));
  // A plain save writes into the same style, so the wall's end still names it and no second one
  // appears under that name.
  EXPECT_EQ(styleAtEnd(), mStyle);
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  std::vector<std::string> names;
  styles.getNames(names);
  EXPECT_EQ(std::count(names.begin(), names.end(), "Nib"), 1);
  EXPECT_EQ(names.size(), 2u) << "Standard and Nib: the working copy went with the edit";
}

TEST_F(QorWallEndcapEditTest, ADiscardAndAnUndoOfASaveEachLeaveTheDrawingAsItWas)
{
  KyDbUndoController& undo = *drawing()->undoController();
  // The first edit profile sets up the drawing's display records and the
  // wall's editor dictionary, which any in-place edit leaves: one edit first.
  beginEdit();
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  // The whole drawing is compared as DXF text. The handle seed is left out because it moves on
  // with each object that is made and doesn't go back when the object goes away.
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved, then undone" : "discarded");
    // Begin, drag and save fall into one undo group, so a single undo has to take all three back.
    undo.beginGroup();
    const KyDbObjectIdArray shown = beginEdit();
    ASSERT_EQ(shown.size(), 1u) << mSaid;
    drag(shown.front(), KyGeVector3d(200, 0, 0));
    EXPECT_EQ(qorEndInplaceEdits(drawing(), save), Kymo::eOk);
    undo.endGroup();
    // Checked before the undo, so that the comparison with `before` can't pass just because the
    // save changed nothing.
    EXPECT_TRUE(samePoints(outlineOf(mStyle), save ? kLongNib : kNib));
    if (save)
      ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
  }
}

// Here the edit is still running when its begin is undone. The undo takes the editor away without
// the edit being ended, and the wall must not go on counting as edited, or the next begin would be
// refused.
TEST_F(QorWallEndcapEditTest, AnUndoOfTheBeginEndsTheEditSoThatTheNextOneBegins)
{
  KyDbUndoController& undo = *drawing()->undoController();
  beginEdit();
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  const std::string before = qorDxfWithoutHandleSeed(dxf());
  undo.beginGroup();
  ASSERT_EQ(beginEdit().size(), 1u) << mSaid;
  undo.endGroup();
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall)) << "the wall is edited no more";
  EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The edit begun after the undo is carried through to a save, which shows that it works in full
  // and has not merely begun.
  drag(shown.front(), KyGeVector3d(200, 0, 0));
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  EXPECT_TRUE(samePoints(outlineOf(mStyle), kLongNib));
}

TEST_F(QorWallEndcapEditTest, AnEndedEditLeavesNoneOfItsObjectsSelected)
{
  // The first edit is saved or discarded, and a second is begun at once. If an object erased with
  // the first edit were still selected, the second command would meet it and say that it can't be
  // read.
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "saved" : "discarded");
    ASSERT_EQ(beginEdit().size(), 1u) << mSaid;
    EXPECT_EQ(qorEndInplaceEdits(drawing(), save), Kymo::eOk);
    const KyDbObjectIdArray shown = beginEdit();
    EXPECT_EQ(mSaid.find("can't be read"), std::string::npos) << mSaid;
    EXPECT_EQ(shown.size(), 1u) << mSaid;
    EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  }
}

TEST_F(QorWallEndcapEditTest, AStandardStyleSavesAsANewOneThatTheWallsEndNamesAndFilesKeep)
{
  // The end takes the drawing's standard style, given the nib's outline.
  {
    // The standard style gets its outline and the wall's end gets the style before the edit
    // begins. mStyle now means the standard style, so the helper calls below speak of it.
    QorDictEndcapStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.getAt("Standard", mStyle), Kymo::eOk);
    KyDbOpenGuard<QorDbEndcapStyle> standard(mStyle, KyDbOpenMode::eForWrite);
    ASSERT_EQ(standard->addComponent(nibOutline(), 0), Kymo::eOk);
    KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForWrite);
    // The override is copied, changed and set back in the same place, so its other values, such as
    // the end it belongs to, stay as they were.
    QorWallComponentOverride cap = *wall->overrides().at(0);
    cap.endcapStyleId = mStyle;
    ASSERT_EQ(wall->setOverride(0, cap), Kymo::eOk);
  }
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  drag(shown.front(), KyGeVector3d(200, 0, 0));
  KyWinScript()
      .dialog(QorUiDlgSymbolName::kTemplate)
      .set(QorUiDlgSymbolName::kNameBox, "Long Nib")
      .click(IDOK)
      .answer("yes");
  // A plain save is asked for, yet the name dialog comes up: the standard style isn't written
  // over, and the change goes into a new style. "yes" then gives that style to this wall's end.
  EXPECT_TRUE(qorRunEndcapEditorCommand(editorId(), QorUiInplaceEditorCommandHandler::kSave));
  EXPECT_FALSE(qorHasInplaceEditsFor(mWall));
  QorDictEndcapStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId made;
  ASSERT_EQ(styles.getAt("Long Nib", made), Kymo::eOk);
  EXPECT_TRUE(samePoints(outlineOf(made), kLongNib));
  EXPECT_TRUE(samePoints(outlineOf(mStyle), kNib)) << "the standard style stays";
  EXPECT_EQ(styleAtEnd(), made);
  const char* folder = std::getenv("TEST_TMPDIR");
  // The folder comes from the environment when the variable is set and not empty, otherwise from
  // the system's own temporary folder.
  const std::filesystem::path dir =
      (folder && *folder) ? std::filesystem::path(folder) : std::filesystem::temp_directory_path();
  for (const char* name : {"endcap-edit.qdf", "endcap-edit.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = (dir / name).string();
    // The ending chooses both the writer and the reader, so each format makes its own round trip.
    const bool asDxf = file.ends_with(".dxf");
    ASSERT_EQ(asDxf ? drawing()->dxfOut(file) : drawing()->saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(asDxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk);
    // The file is removed as soon as it has been read, so a check that fails further down leaves
    // nothing behind.
    std::filesystem::remove(file);
    KyDbObjectId wallId;
    // Object ids belong to one database, but handles are kept in the file. The wall is therefore
    // looked up in the new database by its handle, and the styles are compared by handle too.
    ASSERT_EQ(read.getKyDbObjectId(wallId, mWall.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbWall> wall(wallId, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall);
    const KyDbObjectId named = qorWallEndcapStyleAt(*wall, nullptr, kQorWallEnd);
    EXPECT_EQ(named.handle(), made.handle());
    EXPECT_TRUE(samePoints(outlineOf(named), kLongNib));
  }
}

TEST_F(QorWallEndcapEditTest, ASaveAsNewThatIsCancelledKeepsTheEditRunning)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  KyWinScript().dialog(QorUiDlgSymbolName::kTemplate).click(IDCANCEL);
  // A cancelled name dialog makes the command answer false. The edit goes on with its changes, so
  // the user can save or discard it later.
  EXPECT_FALSE(
      qorRunEndcapEditorCommand(editorId(), QorUiWallEndcapPlineEditorCmdHandler::kSaveAsNew));
  EXPECT_TRUE(qorHasInplaceEditsFor(mWall));
}

TEST_F(QorWallEndcapEditTest, EdgesAreHiddenAndShownOnceAndTheClosingOnesNever)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The edit runs in the profile's own coordinates: the outline's second
  // edge runs from the tip (100,100) to (0,200), the closing edge behind
  // the cap's line stands at x -50.
  const std::string onEdge = at(50, 150), behind = at(-50, 100);
  // The rows build on each other: the second needs the edge hidden by the first, and the fourth
  // needs it shown by the third. Their order must stay as it is.
  const struct {
    const char* name;
    bool visible;
    std::string pick;
    const char* said;
  } cases[] = {
      {"hiding a shown edge says nothing", false, onEdge, nullptr},
      {"hiding it again", false, onEdge, "The edge is hidden already."},
      {"showing it", true, onEdge, nullptr},
      {"showing it again", true, onEdge, "The edge is shown already."},
      {"an edge through the wall", false, behind, "can't be hidden or shown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The empty answer after the pick ends the command, which asks for a further edge after each
      // one. The block takes the test input away before the output is read.
      QorPromptTestInput input({c.pick, ""});
      qorSetEndcapEdgeVisibility(shown.front(), c.visible);
    }
    // Taking the output also empties it. Otherwise the third row, which must say nothing about the
    // edge, would still find the second row's message.
    const std::string said = mOutput.take();
    if (c.said)
      EXPECT_NE(said.find(c.said), std::string::npos) << said;
    else
      EXPECT_EQ(said.find("The edge"), std::string::npos) << said;
  }
  // The hidden and shown again edge saves as it is.
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  KyDbOpenGuard<QorDbEndcapStyle> style(mStyle, KyDbOpenMode::eForRead);
  EXPECT_TRUE(style->componentAt(0)->segmentAt(1)->isVisible());
}

TEST_F(QorWallEndcapEditTest, AReplacingPolylineIsRefusedClosedOrInANewerDrawingAndKeptOnNo)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // "No" answers the erase question if it comes. A closed polyline is refused before that matters,
  // so the message is what the first run is judged by.
  const KyDbObjectId closed = addPolyline({{5000, 0}, {5100, 100}, {5000, 200}}, true);
  std::string said = runCommand("QorInplaceEditReplaceEndcap",
                                {shown.front().handle().text(), closed.handle().text(), "No"});
  EXPECT_NE(said.find("closed or ends where it starts"), std::string::npos) << said;
  const KyDbObjectId square = addPolyline({{5000, 0}, {5050, 0}, {5050, 300}, {5000, 300}}, false);
  said = runCommand("QorInplaceEditReplaceEndcap",
                    {shown.front().handle().text(), square.handle().text(), "No"});
  EXPECT_EQ(said.find("could not replace"), std::string::npos) << said;
  {
    KyDbOpenGuard<KyDbPolyline> kept(square, KyDbOpenMode::eForRead);
    EXPECT_TRUE(kept) << "No to the erase question keeps the polyline";
  }
  // The drawing is marked as newer after the replacement has gone through. The command is then
  // given no answers at all, as it must refuse before it asks for anything.
  markNewer();
  said = runCommand("QorInplaceEditReplaceEndcap", {});
  EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  EXPECT_EQ(qorEndInplaceEdits(drawing(), true), Kymo::eOk);
  KyDbOpenGuard<QorDbEndcapStyle> style(mStyle, KyDbOpenMode::eForRead);
  ASSERT_EQ(style->componentCount(), 1);
  // The three sides come from the replacement made before the mark, so the refused command took
  // nothing back and the edit could still be saved.
  EXPECT_EQ(style->componentAt(0)->numSegments(), 3) << "the square's three sides";
}

TEST_F(QorWallEndcapEditTest, RemovingRunsInANewerDrawingAndADiscardGivesTheOutlineBack)
{
  const KyDbObjectIdArray shown = beginEdit();
  ASSERT_EQ(shown.size(), 1u) << mSaid;
  // The working style's id has to be read while the outline is still there, as the edit's own copy
  // is what the removal changes. The drawing's style in mStyle is a different object.
  KyDbObjectId working;
  {
    KyDbOpenGuard<QorDbWallEndcapEditor> editor(editorId(), KyDbOpenMode::eForRead);
    working = editor->workingEndcapStyleId();
  }
  markNewer();
  // Unlike the replacement, the removal also runs in a drawing saved by a newer release, so it is
  // called after the mark.
  runCommand("QorInplaceEditRemoveEndcap", {shown.front().handle().text()});
  {
    KyDbOpenGuard<KyDbEntity> gone(shown.front(), KyDbOpenMode::eForRead);
    EXPECT_FALSE(gone) << "the outline's edit profile goes";
    KyDbOpenGuard<QorDbEndcapStyle> copy(working, KyDbOpenMode::eForRead);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->componentCount(), 0) << "the working style loses the outline";
  }
  // The removal touched just the working copy. Discarding the edit drops that copy, and the style
  // itself still has the nib's outline.
  EXPECT_EQ(qorEndInplaceEdits(drawing(), false), Kymo::eOk);
  EXPECT_TRUE(samePoints(outlineOf(mStyle), kNib));
}

} // namespace
