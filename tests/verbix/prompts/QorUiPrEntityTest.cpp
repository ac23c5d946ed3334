// QorUiPrEntityTest.cpp - object prompts: class and locked-layer refusals,
// Enter with and without allow none, filtered selection sets, objects
// selected before the command, and a pick through two references.
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "KyApDocManager.h"
#include "KyApLongTransaction.h"
#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbIdMapping.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyEdSelection.h"
#include "KyEdTestInput.h"
#include "QorDbDictRecord.h"
#include "QorDbMassElem.h"
#include "QorEdUtils.h"
#include "QorImpDictRecord.h"
#include "QorPromptDrawingTest.h"
#include "QorUiPrEntity.h"

namespace {

using QorUiPrEntityTest = QorPromptDrawingTest;

// The classification test puts this text after "#" in a scripted answer, which picks the object by
// its handle instead of by a point.
std::string handleOf(KyDbObjectId id)
{
  return id.handle().text();
}

/// A classification of one system, filed as a drawing keeps it.
KyDbObjectId classification(KyDbDatabase& db, const char* name)
{
  KyDbObjectId at = db.namedObjectsDictionaryId();
  // Walks down from the named objects dictionary and makes the levels that are missing. The first
  // call in a drawing makes them; a second call, as for "Door" after "Wall", finds them and files
  // its record in the same GROUP.
  for (const char* key : {"SYSTEM", "GROUPS", "GROUP"}) {
    // Opened for write because the level may have to take a new child. The guard lives for one
    // pass of the loop, so this level is closed before the next one is opened.
    KyDbOpenGuard<KyDbDictionary> dictionary(at, KyDbOpenMode::eForWrite);
    // Filled by getAt when the key exists, otherwise by setAt, so it holds the child's id on both
    // ways to the line that moves on.
    KyDbObjectId next;
    if (dictionary->getAt(key, next) != Kymo::eOk)
      dictionary->setAt(key, std::make_unique<KyDbDictionary>(), next);
    at = next;
  }
  KyDbOpenGuard<KyDbDictionary> group(at, KyDbOpenMode::eForWrite);
  KyDbObjectId id;
  group->setAt(name, std::make_unique<QorDbDictRecord>(), id);
  return id;
}

TEST_F(QorUiPrEntityTest, APickPassesTheClassAndLockedLayerTests)
{
  // The results are 3 for an object taken, 2 for a keyword, 1 for an Enter that was allowed and 0
  // for a cancel or an Enter that was not. A refused pick asks again: in "circleRefused" the point
  // (2,5.5) hits the ring, the class test turns it down, and (2,0) then takes the wall.
  const struct {
    const char* name;
    std::vector<std::string> answers;
    int allowNone;
    int result;
    KyDbObjectId want;
    const char* said;
  } cases[] = {
      {"line", {"2,0"}, 0, 3, mWall, ""},
      {"circleRefused", {"2,5.5", "2,0"}, 0, 3, mWall, "Select an object of these classes: Line."},
      {"lockedRefused", {"2,2", "2,0"}, 0, 3, mWall, "on a locked layer"},
      {"enterAllowed", {""}, 1, 1, {}, ""},
      {"enterRefused", {""}, 0, 0, {}, ""},
      {"keyword", {"Undo"}, 0, 2, {}, ""},
      {"cancel", {"^C"}, 0, 0, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    QorUiPrEntity prompt("Select a wall", "Undo _ Undo");
    prompt.addClass(KyDbLine::desc(), 1);
    // A class can be listed once. The second call gets 23 even though its flag differs from the
    // first, so adding a class again is no way to change how exactly it is matched.
    EXPECT_EQ(prompt.addClass(KyDbLine::desc(), 0), 23);
    prompt.setRejectLockedLayers(1);
    prompt.setAllowNone(c.allowNone);
    EXPECT_EQ(prompt.acquire(), c.result);
    EXPECT_EQ(prompt.objectId(), c.want);
    // An empty text is found at position 0 of whatever was printed, so rows with an empty said
    // make no demand on the output.
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
    // The prompt adds ": " to the message it was given. The front of the log is the first question
    // asked, so the check also holds in rows where a refused pick made the prompt ask again.
    EXPECT_EQ(kyedPromptLog().front().text, "Select a wall: ");
  }
}

TEST_F(QorUiPrEntityTest, SelectionSetsKeepClassesLayersAndUnlockedOnes)
{
  // An empty answer ends the selection. The fence needs two, one to end its points and one to end
  // the selecting. Its line x=1 crosses the wall, the locked line and the beam but not the ring;
  // "A-WALL" must match a whole layer name, so the locked line drops out and "S-*" lets the beam
  // in.
  const struct {
    const char* name;
    std::vector<std::string> answers;
    bool lines, rejectLocked;
    const char* wildcard;
    int result;
    std::vector<KyDbObjectId> want;
  } cases[] = {
      {"windowEverything",
       {"W", "-1,-1", "5,7", ""},
       false,
       false,
       "*",
       3,
       {mWall, mLocked, mBeam, mRing}},
      {"windowLines", {"W", "-1,-1", "5,7", ""}, true, false, "*", 3, {mWall, mLocked, mBeam}},
      {"crossingUnlockedLines", {"C", "1,-1", "3,7", ""}, true, true, "", 3, {mWall, mBeam}},
      {"fenceTwoLayers",
       {"F", "1,-1", "1,7", "", ""},
       false,
       false,
       "A-WALL,S-*",
       3,
       {mWall, mBeam}},
      {"allUnlocked", {"ALL", ""}, false, true, "*", 3, {mWall, mBeam, mRing}},
      {"allUnlockedLines", {"ALL", ""}, true, true, "*", 3, {mWall, mBeam}},
      {"nothing", {""}, false, false, "*", 1, {}},
      {"filterListedThenPick", {"FIlter", "2,6.5", ""}, false, false, "*", 3, {mRing}},
      {"cancel", {"^C"}, false, false, "*", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    QorUiPrEntitySetLayerWildcard prompt("Select walls");
    // Derived classes are let in here (flag 0). Without a class the prompt takes objects of every
    // kind, which is why the ring turns up in the rows that leave lines false.
    if (c.lines)
      prompt.addClass(KyDbLine::desc(), 0);
    prompt.setRejectLockedLayers(c.rejectLocked);
    // An empty wildcard and "*" both keep every layer: "crossingUnlockedLines" uses the empty one
    // and still gets the wall and the beam, which lie on different layers.
    prompt.setLayerWildcard(c.wildcard);
    // Enter with nothing selected gives 1 here without a setting to allow it, unlike the prompt
    // for one object, where setAllowNone decides between 1 and 0.
    EXPECT_EQ(prompt.acquire(), c.result);
    EXPECT_EQ(prompt.objectIds(), c.want);
    EXPECT_EQ(kyedPromptLog().front().text, "Select walls: ");
  }
}

TEST_F(QorUiPrEntityTest, FiltersNameClassesAndWildcardParts)
{
  QorUiPrEntitySetLayerWildcard prompt("Walls");
  EXPECT_EQ(prompt.buildFilter(), nullptr) << "no classes, every layer";
  prompt.setLayerWildcard("A-*,S-*");
  // The "FIlter" answer prints what the prompt accepts and leaves it asking, so a second answer is
  // needed; the cancel ends it with 0 once the listing is in the output.
  KyEdTestInput input({"FIlter", "^C"});
  prompt.addClass(KyDbLine::desc(), 1);
  EXPECT_EQ(prompt.acquire(), 0);
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("Layers kept:\n    A-*\n    S-*\n"), std::string::npos) << said;
  EXPECT_NE(said.find("(KyDbLine)"), std::string::npos) << said;
  const KyResBufPtr filter = prompt.buildFilter();
  std::vector<std::string> texts;
  // Reading each link as a string holds only while the filter is made of text entries: the group
  // marks, the class names and the layer wildcard. An entry of another kind would need its type
  // looked at first.
  for (const resbuf* link = filter.get(); link; link = link->rbnext)
    texts.emplace_back(link->resval.rstring);
  // Even a single class is wrapped in an or-group. The filter names it "LINE", as the drawing
  // does, while the listing shown to the user says KyDbLine. The layer wildcard goes in whole,
  // though the listing splits it at the comma.
  EXPECT_EQ(texts, (std::vector<std::string>{"<or", "LINE", "or>", "A-*,S-*"}));
}

TEST_F(QorUiPrEntityTest, ObjectsSelectedBeforeTheCommandAreTakenOnce)
{
  const auto pickfirst = [](std::vector<KyDbObjectId> ids) {
    ads_name set;
    // Called without an entity or a set, this makes a new empty set, which the loop then adds to
    // under the same name.
    kyedSSAdd(nullptr, nullptr, set);
    for (KyDbObjectId id : ids) {
      ads_name entity;
      kydbGetAdsName(entity, id);
      kyedSSAdd(entity, set, set);
    }
    kyedSSSetFirst(set, set);
    // The set is let go at once, and the selection made from it stays in place for the prompt to
    // find.
    kyedSSFree(set);
  };
  pickfirst({mWall, mLocked, mRing});
  QorUiPrEntitySet lines("Lines");
  lines.addClass(KyDbLine::desc(), 0);
  lines.setRejectLockedLayers(1);
  // No answers are scripted yet, so the result comes from the earlier selection alone. Of its
  // three objects the wall passes, the ring fails the class test and the locked line fails the
  // layer test, which gives one message of each kind in the singular.
  EXPECT_EQ(lines.acquire(), 3);
  EXPECT_EQ(lines.objectIds(), std::vector<KyDbObjectId>{mWall});
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("One object selected before the command is of the wrong type."),
            std::string::npos);
  EXPECT_NE(said.find("One object selected before the command is on a locked layer."),
            std::string::npos);
  std::vector<KyDbObjectId> left;
  kyedGetCurrentSelectionSet(left);
  EXPECT_TRUE(left.empty()) << "the selection made before is used up";

  pickfirst({mWall, mRing});
  // A prompt for one object can't choose between the two selected before, so it says so and asks.
  // The answer (2,6.5) hits the ring, which shows the result came from the new pick and not from
  // the first of the two.
  KyEdTestInput input({"2,6.5"});
  QorUiPrEntitySetSingle single("One");
  EXPECT_EQ(single.acquire(), 3);
  EXPECT_EQ(single.objectId(), mRing);
  EXPECT_NE(mOutput.take().find("More than one object was selected"), std::string::npos);
}

/// Makes the objects the selection made before the command.
void selectBefore(const std::vector<KyDbObjectId>& ids)
{
  ads_name set;
  kyedSSAdd(nullptr, nullptr, set);
  for (KyDbObjectId id : ids) {
    ads_name entity;
    kydbGetAdsName(entity, id);
    kyedSSAdd(entity, set, set);
  }
  kyedSSSetFirst(set, set);
  kyedSSFree(set);
}

std::vector<KyDbObjectId> selectedNow()
{
  std::vector<KyDbObjectId> ids;
  kyedGetCurrentSelectionSet(ids);
  return ids;
}

// Several refused objects are counted; none usable falls back to selecting.
TEST_F(QorUiPrEntityTest, ObjectsSelectedBeforeTheCommandAreCountedWhenRefused)
{
  // A second object on the locked layer, so that the messages reach their plural form.
  const KyDbObjectId alsoLocked =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 3, 0), KyGePoint3d(4, 3, 0)), "A-WALL-LOCKED");
  selectBefore({mWall, mBeam, mLocked, alsoLocked});
  // The one empty answer is for the selecting that follows when no earlier object can be used.
  // That it is read, with none left at the end, proves that the prompt did ask.
  KyEdTestInput input({""});
  QorUiPrEntitySet rings("Rings");
  rings.addClass(KyDbCircle::desc(), 1);
  rings.setRejectLockedLayers(1);
  EXPECT_EQ(rings.acquire(), 1) << "nothing taken, nothing selected";
  const std::string said = mOutput.take();
  // The count is 4 and not 2, although two of the lines are also on the locked layer: the class
  // test comes first, and an object it refuses is not counted again under the layer.
  EXPECT_NE(said.find("4 objects selected before the command are of the wrong type."),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("None of the objects selected before the command can be used."),
            std::string::npos)
      << said;
  EXPECT_EQ(input.left(), 0u);

  selectBefore({mWall, mLocked, alsoLocked});
  QorUiPrEntitySet lines("Lines");
  lines.addClass(KyDbLine::desc(), 0);
  lines.setRejectLockedLayers(1);
  // The script above has no answers left, so this has to be settled by the earlier selection:
  // three lines, two refused for their layer, the wall taken.
  EXPECT_EQ(lines.acquire(), 3);
  EXPECT_EQ(lines.objectIds(), std::vector<KyDbObjectId>{mWall});
  EXPECT_NE(mOutput.take().find("2 objects selected before the command are on locked layers."),
            std::string::npos);
}

// Whether the selection made before is used, and whether it is kept.
TEST_F(QorUiPrEntityTest, ObjectsSelectedBeforeAreIgnoredOrKeptWhenAsked)
{
  // The wall is selected beforehand but the scripted pick hits the ring, so the result tells which
  // of the two the prompt used.
  selectBefore({mWall});
  {
    // The block ends this script before the second half, which has to get its answer from the
    // earlier selection with no input at all.
    KyEdTestInput input({"2,5.5", ""});
    QorUiPrEntitySet prompt("Select");
    prompt.setIgnorePickfirst(1);
    EXPECT_EQ(prompt.acquire(), 3);
    EXPECT_EQ(prompt.objectIds(), std::vector<KyDbObjectId>{mRing});
    EXPECT_TRUE(selectedNow().empty()) << "ignored, and let go";
  }
  selectBefore({mWall});
  QorUiPrEntitySet prompt("Select");
  prompt.setKeepPickfirst(1);
  EXPECT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(prompt.objectIds(), std::vector<KyDbObjectId>{mWall});
  EXPECT_EQ(selectedNow(), std::vector<KyDbObjectId>{mWall});
  // The prompt above left the wall selected as asked, so the selection is cleared by hand at the
  // end.
  selectBefore({});
}

// A class asked for with derived ones takes them; asked for exactly it doesn't.
TEST_F(QorUiPrEntityTest, APickOfADerivedClassPassesOnlyWhenDerivedOnesAreAsked)
{
  // The wall is a line, derived from the curve class. With exact 0 it passes at once and "^C"
  // stays unread; with exact 1 it is refused, the prompt asks again and reads "^C", which gives 0.
  for (const auto& [exact, result] : {std::pair{0, 3}, std::pair{1, 0}}) {
    SCOPED_TRACE(exact);
    KyEdTestInput input({"2,0", "^C"});
    QorUiPrEntity prompt("Select a curve", nullptr);
    prompt.addClass(KyDbCurve::desc(), exact);
    EXPECT_EQ(prompt.acquire(), result);
    EXPECT_EQ(prompt.objectId(), result == 3 ? mWall : KyDbObjectId());
  }
}

// A modeless interruption asks again in place unless the prompt stops on
// them; the selection-set prompt always stops.
TEST_F(QorUiPrEntityTest, AModelessInterruptionAsksAgainOrEndsThePrompt)
{
  for (const auto& [stops, result] : {std::pair{0, 3}, std::pair{1, 4}}) {
    SCOPED_TRACE(stops);
    KyEdTestInput input({"^MODELESS", "2,0"});
    QorUiPrEntity prompt("Select a wall", nullptr);
    prompt.mStopsOnModeless = stops;
    EXPECT_EQ(prompt.acquire(), result);
    // When the prompt asks again it reads both answers. When it stops it returns 4 with "2,0"
    // still waiting, so the one answer left shows that it did not go on to the pick.
    EXPECT_EQ(input.left(), stops ? 1u : 0u);
  }
  KyEdTestInput input({"^MODELESS"});
  QorUiPrEntitySet prompt("Select");
  EXPECT_EQ(prompt.acquire(), 4);
}

TEST_F(QorUiPrEntityTest, ANestedPickGivesThePathAndTheProductOfTheTransforms)
{
  // A leaf line in "LEAF", referenced in "FRAME" moved by (10,0), itself
  // referenced in the model turned a quarter and moved by (0,20).
  const KyDbObjectId leafBlock = block("LEAF"), frameBlock = block("FRAME");
  const KyDbObjectId leaf =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), "0", leafBlock);
  auto inner = std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), leafBlock);
  const KyDbObjectId frame = add(std::move(inner), "0", frameBlock);
  auto outer = std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 20, 0), frameBlock);
  outer->setRotation(std::numbers::pi / 2);
  const KyDbObjectId placed = add(std::move(outer), "0");
  // The leaf's (0.5,0) lies at (10.5,0) in FRAME, then at (0,30.5) in the model.
  KyEdTestInput input({"0,30.5"});
  QorUiPrNestedEntity prompt("Select a nested object", nullptr);
  ASSERT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(prompt.objectId(), leaf);
  // Containers run from the outermost inward: first the reference in the model, then the one
  // inside FRAME. The picked object itself is not among them.
  EXPECT_EQ(prompt.containers(), (std::vector<KyDbObjectId>{placed, frame}));
  EXPECT_EQ(prompt.kind(), 1);
  // This transform leads from the model to the leaf's own block: (0,30.5) less the move is
  // (0,10.5), turned back it is (10.5,0), and less the inner move it is (0.5,0). The nested set
  // prompt differs, as its transformAt leads from the block to the world and inverseTransformAt
  // goes this way.
  const KyGePoint3d local = KyGePoint3d(0, 30.5, 0).transformBy(prompt.transform());
  EXPECT_TRUE(local.isEqualTo(KyGePoint3d(0.5, 0, 0))) << local.x << "," << local.y;

  // The same prompt is used again on an object outside any block, so containers, kind and
  // transform left over from the nested pick have to be reset.
  KyEdTestInput flat({"2,0"});
  ASSERT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(prompt.objectId(), mWall);
  EXPECT_TRUE(prompt.containers().empty());
  EXPECT_EQ(prompt.kind(), 0);
  EXPECT_TRUE(prompt.transform().isEqualTo(KyGeMatrix3d::kIdentity));
}

/// Counts what the prompt highlights and lets go of.
class CountingSubentity : public QorUiPrSubentity {
public:
  using QorUiPrSubentity::QorUiPrSubentity;
  // Notes how many markers the prompt holds at the moment it highlights, then lets the base class
  // do its work, so the prompt behaves as it would without the counting.
  int highlightMarkers(KyDbObjectId id) override
  {
    highlighted = markerCount();
    return QorUiPrSubentity::highlightMarkers(id);
  }
  // Starts at -1 so that a prompt that did not highlight can be told from one that highlighted
  // with no markers.
  int highlighted = -1;
};

TEST_F(QorUiPrEntityTest, PartsArePickedOnOneObjectAndLetGoWhenPickedAgain)
{
  // With keepPicking 0 the first good pick ends the prompt; with 1 it goes on until Enter. In
  // "pickedAgainLetGo" the points (2,5.5) and (2,6.5) are both on the ring and stand for the same
  // marker, so the second pick removes the first: the result is still 3 with the ring as object,
  // but 0 markers.
  const struct {
    const char* name;
    std::vector<std::string> answers;
    int keepPicking, allowNone;
    int result;
    KyDbObjectId object;
    int markers;
    const char* said;
  } cases[] = {
      {"onePickEnds", {"2,5.5"}, 0, 0, 3, mRing, 1, ""},
      {"pickedAgainLetGo", {"2,5.5", "2,6.5", ""}, 1, 0, 3, mRing, 0, ""},
      {"anotherObjectRefused", {"2,5.5", "2,0", ""}, 1, 0, 3, mRing, 1, "object picked first"},
      {"missThenPick", {"9,9", "2,5.5"}, 0, 0, 3, mRing, 1, ""},
      {"enterAllowed", {""}, 0, 1, 1, {}, 0, ""},
      {"windowIsNoPick", {"W", "-1,-1", "5,7", "^C"}, 0, 0, 0, {}, 0, "not a pick of one object"},
      {"cancel", {"^C"}, 0, 0, 0, {}, 0, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    CountingSubentity prompt("Select edges");
    prompt.setKeepPicking(c.keepPicking);
    prompt.setAllowNone(c.allowNone);
    EXPECT_EQ(prompt.acquire(), c.result);
    EXPECT_EQ(prompt.objectId(), c.object);
    EXPECT_EQ(prompt.markerCount(), c.markers);
    // Follows the object and not the markers: after a part was picked and let go again it is still
    // 1, though markerCount is 0.
    EXPECT_EQ(prompt.picked(), c.object.isNull() ? 0 : 1);
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
    EXPECT_EQ(kyedPromptLog().front().text, "Select edges: ");
    // Only rows that end with a marker have an entry 0 to ask about. In those rows the pick that
    // counted was (2,5.5), whatever was tried before or after it.
    if (c.markers) {
      EXPECT_EQ(prompt.highlighted, c.markers);
      EXPECT_EQ(prompt.markerAt(0), 0) << "the host's picks carry no markers";
      EXPECT_TRUE(prompt.pickPointAt(0).isEqualTo(KyGePoint3d(2, 5.5, 0)));
      EXPECT_TRUE(prompt.viewDirectionAt(0).isEqualTo(KyGeVector3d::kZAxis));
    }
  }
}

TEST_F(QorUiPrEntityTest, ASubentityPromptKeepsTheObjectSetFirst)
{
  KyEdTestInput input({"2,0", ""});
  QorUiPrSubentity prompt("Select edges");
  EXPECT_EQ(prompt.setEntity(mRing), 0);
  // The first object stays: a second one is refused with 3, which is an error code here and not
  // the 3 that acquire gives for success. The later pick on the wall is refused for the same
  // reason.
  EXPECT_EQ(prompt.setEntity(mWall), 3);
  // Selects the beam beforehand to show that this prompt takes no parts from it; the checks at the
  // end find the selection gone all the same.
  ASSERT_TRUE(qorSetPickfirst(mBeam));
  EXPECT_EQ(prompt.acquire(), 3) << "Enter with an object chosen ends well";
  EXPECT_EQ(prompt.markerCount(), 0);
  EXPECT_NE(mOutput.take().find("object picked first"), std::string::npos);
  std::vector<KyDbObjectId> left;
  kyedGetCurrentSelectionSet(left);
  EXPECT_TRUE(left.empty()) << "parts are picked afresh, not from a selection made before";
}

TEST_F(QorUiPrEntityTest, ASingleObjectOnWildcardLayers)
{
  // A pick on a layer outside the wildcard is refused and asked again. In "emptyAllowed" the beam
  // fails "A-*" and the Enter after it gives 1, as allowEmpty is set.
  const struct {
    const char* name;
    std::vector<std::string> answers;
    const char* wildcard;
    int allowEmpty;
    int result;
    KyDbObjectId want;
  } cases[] = {
      {"everyLayer", {"2,4"}, "", 0, 3, mBeam},
      {"otherLayerAskedAgain", {"2,4", "2,0"}, "A-*", 0, 3, mWall},
      {"emptyAllowed", {"2,4", ""}, "A-*", 1, 1, {}},
      {"cancel", {"^C"}, "", 0, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    QorUiPrEntitySetSingleLayerWildcard prompt("Select one");
    prompt.setLayerWildcard(c.wildcard);
    prompt.setAllowEmpty(c.allowEmpty);
    EXPECT_EQ(prompt.acquire(), c.result);
    EXPECT_EQ(prompt.objectId(), c.want);
  }
  QorUiPrEntitySetSingleLayerWildcard curve("Select one");
  curve.addClass(KyDbCurve::desc(), 0);
  // Lines are already covered by the curve class with its derived ones, so listing them again puts
  // the same name forward twice; the count below wants it in the filter once.
  curve.addClass(KyDbLine::desc(), 1);
  KyEdTestInput once({"^C"});
  EXPECT_EQ(curve.acquire(), 0);
  const KyResBufPtr curves = curve.buildFilter();
  int lines = 0, circles = 0;
  for (const resbuf* link = curves.get(); link; link = link->rbnext) {
    // The comparison adds 1 for a matching link and 0 otherwise. Circles were not listed by name,
    // so finding one shows that the filter spells out the classes derived from the curve.
    lines += std::string(link->resval.rstring) == "LINE";
    circles += std::string(link->resval.rstring) == "CIRCLE";
  }
  EXPECT_EQ(lines, 1) << "a class listed and derived counts once";
  EXPECT_EQ(circles, 1);
  QorUiPrEntitySetSingleLayerWildcard kept("Select one");
  EXPECT_EQ(kept.buildFilter(), nullptr) << "an empty wildcard keeps every layer";
  // "FIlter" lists the classes and each part of the wildcard, then the pick goes on.
  QorUiPrEntitySetSingleLayerWildcard listed("Select one");
  listed.addClass(KyDbLine::desc(), 0);
  listed.setLayerWildcard("A-*,S-*");
  KyEdTestInput filterFirst({"FIlter", "2,0"});
  // Drops what the earlier prompts printed, so that the search below sees the listing of this
  // prompt alone.
  mOutput.take();
  EXPECT_EQ(listed.acquire(), 3);
  EXPECT_EQ(listed.objectId(), mWall);
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("(KyDbLine)"), std::string::npos) << said;
  EXPECT_NE(said.find("Layers kept:\n    A-*\n    S-*\n"), std::string::npos) << said;
}

TEST_F(QorUiPrEntityTest, ClassificationsKeepObjectsWhoseStyleCarriesOne)
{
  const KyDbObjectId wall = classification(*mDb, "Wall"), door = classification(*mDb, "Door");
  const KyDbObjectId mass = add(std::make_unique<QorDbMassElem>(), "A-WALL");
  KyDbObjectId style;
  {
    // The guard sits in its own block so that the element is closed again before its style is
    // opened for write.
    KyDbOpenGuard<QorDbMassElem> element(mass, KyDbOpenMode::eForRead);
    style = element->styleId();
  }
  // The classification goes on the style and not on the element, since the prompt judges an object
  // by its style. The guard is a temporary, so the style is closed when the statement ends, before
  // a prompt reads it.
  KyDbOpenGuard<QorDbDictRecord>(style, KyDbOpenMode::eForWrite)
      ->recordImp()
      ->addClassificationId(wall);
  // "ALL" reaches five objects, and only the mass element's style carries "Wall". With door and
  // wall asked for, one match is enough, so four are refused and one is kept. With door alone all
  // five are refused, and the empty set gives 1, the same as an Enter with nothing selected.
  const struct {
    const char* name;
    std::vector<KyDbObjectId> classifications;
    int result;
    std::vector<KyDbObjectId> want;
    const char* said;
  } cases[] = {
      {"none", {}, 3, {mWall, mLocked, mBeam, mRing, mass}, ""},
      {"wall", {door, wall}, 3, {mass}, "4 selected objects carry none"},
      {"door", {door}, 1, {}, "5 selected objects carry none"},
  };
  {
    // The mass element is picked by its handle next to a plain pick of the wall. One of the two is
    // refused, which brings out the singular message.
    KyEdTestInput twoPicked({"2,0", "#" + handleOf(mass), ""});
    QorUiPrEntitySet prompt("Select");
    prompt.addClassifications({wall});
    EXPECT_EQ(prompt.acquire(), 3);
    EXPECT_EQ(prompt.objectIds(), std::vector<KyDbObjectId>{mass});
    EXPECT_NE(mOutput.take().find("One selected object carries none"), std::string::npos);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({"ALL", ""});
    QorUiPrEntitySet prompt("Select");
    EXPECT_EQ(prompt.addClassifications(c.classifications), 0);
    // Adding an empty list succeeds with 0, but it has no first entry to add again, so the check
    // for a repeated classification (23) is skipped there.
    if (!c.classifications.empty()) {
      EXPECT_EQ(prompt.addClassifications({c.classifications.front()}), 23);
    }
    EXPECT_EQ(prompt.acquire(), c.result);
    EXPECT_EQ(prompt.objectIds(), c.want);
    EXPECT_NE(mOutput.take().find(c.said), std::string::npos);
  }
}

TEST_F(QorUiPrEntityTest, ALevelChosenInTheNestingIsTheResult)
{
  const KyDbObjectId leafBlock = block("LEAF"), frameBlock = block("FRAME");
  const KyDbObjectId leaf =
      add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), "0", leafBlock);
  const KyDbObjectId frame =
      add(std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), leafBlock), "0", frameBlock);
  const KyDbObjectId placed =
      add(std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 20, 0), frameBlock), "0");
  // Level 1 is the reference in the model, 2 the one in FRAME and 3 the line itself. The line's
  // middle (0.5,0) moves by (10,0) and (0,20) to the pick point (10.5,20). Enter takes level 2,
  // the innermost reference, and 4 is past the end and gives 0. The containers are those outside
  // the chosen level, so level 1 has none.
  const struct {
    const char* name;
    std::vector<std::string> answers;
    bool references;
    int result;
    KyDbObjectId want;
    std::vector<KyDbObjectId> containers;
  } cases[] = {
      {"outermost", {"10.5,20", "1"}, false, 3, placed, {}},
      {"middle", {"10.5,20", "2"}, false, 3, frame, {placed}},
      {"pickedObject", {"10.5,20", "3"}, false, 3, leaf, {placed, frame}},
      {"defaultInnermostReference", {"10.5,20", ""}, false, 3, frame, {placed}},
      {"pastThePickedObject", {"10.5,20", "4"}, false, 0, {}, {}},
      {"referencesAskedForNoChoice", {"10.5,20"}, true, 3, placed, {}},
      {"notNestedNoChoice", {"2,0"}, false, 3, mWall, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KyEdTestInput input({c.answers.begin(), c.answers.end()});
    QorUiPrNestedEntity prompt("Select a nested object", nullptr);
    prompt.setChooseLevel(!c.references);
    // Both references and lines are listed, and the pick meets both kinds. The outermost reference
    // is the one returned, so a listed reference wins over the line inside it.
    if (c.references) {
      prompt.addClass(KyDbBlockReference::desc(), 1);
      prompt.addClass(KyDbLine::desc(), 1);
    }
    EXPECT_EQ(prompt.acquire(), c.result);
    EXPECT_EQ(prompt.objectId(), c.want);
    EXPECT_EQ(prompt.containers(), c.containers);
    // Shows that the question about the level came just where the script answers it: rows with a
    // single answer end after the pick, the others read their second answer too.
    EXPECT_EQ(input.left(), 0u);
  }
  // The output is not taken inside the loop, so the listings and the refusal of several rows are
  // searched together here.
  const std::string said = mOutput.take();
  EXPECT_NE(said.find("1: Block Reference FRAME"), std::string::npos) << said;
  EXPECT_NE(said.find("3: Line (the object picked)"), std::string::npos) << said;
  EXPECT_NE(said.find("No such level"), std::string::npos) << said;
}

TEST_F(QorUiPrEntityTest, ANestedPickRefusedByClassEndsThePrompt)
{
  // The ring fails the class test and the prompt ends with 0, leaving "2,0" unread. The plain
  // object prompt asks again in that case; this one does so for a locked layer, as the second
  // script shows.
  KyEdTestInput input({"2,6.5", "2,0"});
  QorUiPrNestedEntity prompt("Select a line", nullptr);
  prompt.addClass(KyDbLine::desc(), 0);
  EXPECT_EQ(prompt.acquire(), 0);
  EXPECT_EQ(input.left(), 1u);
  KyEdTestInput locked({"2,2", "2,0"});
  prompt.setRejectLockedLayers(1);
  EXPECT_EQ(prompt.acquire(), 3) << "a locked layer asks again";
  EXPECT_EQ(prompt.objectId(), mWall);
}

/// A block "PAIR" of a line on "A-WALL", (0,0)-(1,0), and one on the locked
/// layer, (0,1)-(1,1), placed at (10,10) and at (20,10); a block "EDIT" for
/// the copies of a reference edit.
class QorUiPrNestedSetTest : public QorPromptDrawingTest {
protected:
  // The base class has to run first, since the blocks and references are added to the drawing it
  // sets up. mEdit stays empty until an edit copies objects into it.
  void SetUp() override
  {
    QorPromptDrawingTest::SetUp();
    const KyDbObjectId pair = block("PAIR");
    mLower =
        add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), "A-WALL", pair);
    mUpper = add(std::make_unique<KyDbLine>(KyGePoint3d(0, 1, 0), KyGePoint3d(1, 1, 0)),
                 "A-WALL-LOCKED", pair);
    mFirst = add(std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 10, 0), pair), "0");
    mSecond = add(std::make_unique<KyDbBlockReference>(KyGePoint3d(20, 10, 0), pair), "0");
    mEdit = block("EDIT");
  }
  void TearDown() override
  {
    // An edit still running is ended while the drawing is there, before the base class takes it
    // down.
    abortEdit();
    QorPromptDrawingTest::TearDown();
  }
  /// Starts a reference edit of the objects of model space.
  void edit(const KyDbObjectIdArray& ids)
  {
    KyDbIdMapping map;
    // Fills mEditing with the id of the edit, which abortEdit needs. A failed ASSERT leaves this
    // helper only, so the test that called it goes on.
    ASSERT_EQ(kyapLongTransactionManagerPtr()->checkOut(mEditing, ids, mEdit, map), Kymo::eOk);
  }
  void abortEdit()
  {
    // Makes a second call harmless: a test may end its edit itself, and TearDown then calls this
    // again with a null id. A test that starts a second edit has to end the first one here, or its
    // id is overwritten.
    if (!mEditing.isNull())
      kyapLongTransactionManagerPtr()->abortLongTransaction(mEditing);
    mEditing = KyDbObjectId();
  }
  /// Each entry as its object's letter, then "<" and its containers' letters
  /// outermost first: L lower line, U upper line, W wall, B beam, 1 and 2 the references.
  std::vector<std::string> entries(const QorUiPrNestedEntitySet& prompt) const
  {
    const auto letter = [&](KyDbObjectId id) {
      return id == mLower    ? 'L'
             : id == mUpper  ? 'U'
             : id == mWall   ? 'W'
             : id == mBeam   ? 'B'
             : id == mFirst  ? '1'
             : id == mSecond ? '2'
                             : '?';
    };
    std::vector<std::string> all;
    for (int i = 0; i < prompt.pathCount(); ++i) {
      std::string entry(1, letter(prompt.objectIdAt(i)));
      std::vector<KyDbObjectId> containers;
      EXPECT_EQ(prompt.pathAt(i, containers), 0);
      if (!containers.empty())
        entry += '<';
      for (KyDbObjectId id : containers)
        entry += letter(id);
      all.push_back(entry);
    }
    return all;
  }

  KyDbObjectId mLower, mUpper, mFirst, mSecond, mEdit, mEditing;
};

// One row of the nested selection table. The kinds run in step with want, one for each expected
// entry: 1 for an object inside a reference, 0 for one directly in the model.
struct NestedSetCase {
  const char* name;
  std::vector<std::string> answers;
  bool rejectLocked;
  bool circlesOnly;
  /// The model-space objects a running reference edit holds: 'W' wall, '1' first reference.
  std::string editing;
  int result;
  std::vector<std::string> want;
  std::vector<int> kinds;
};

// PAIR placed at (10,10) puts its lines at y=10 and y=11, x from 10 to 11, inside the window (9,9)
// to (12,12). An entry is a duplicate only if its containers match too, so the lower line counts
// once per reference. The last row runs out of answers after a good pick, which acts as a cancel
// and drops that pick.
const NestedSetCase kNestedSetCases[] = {
    {"windowTakesBothLinesOfTheReference",
     {"W", "9,9", "12,12", ""},
     false,
     false,
     "",
     3,
     {"L<1", "U<1"},
     {1, 1}},
    {"sameNestedObjectPickedTwiceLeavesOne",
     {"10.5,10", "10.5,10", ""},
     false,
     false,
     "",
     3,
     {"L<1"},
     {1}},
    {"sameWindowTwiceLeavesOneEach",
     {"W", "9,9", "12,12", "W", "9,9", "12,12", ""},
     false,
     false,
     "",
     3,
     {"L<1", "U<1"},
     {1, 1}},
    {"oneObjectThroughTwoReferencesCountsTwice",
     {"10.5,10", "20.5,10", ""},
     false,
     false,
     "",
     3,
     {"L<1", "L<2"},
     {1, 1}},
    {"objectNotInAnyBlockHasNoContainers", {"2,0", ""}, false, false, "", 3, {"W"}, {0}},
    {"lockedLayerRefusedWhenAsked", {"W", "9,9", "12,12", ""}, true, false, "", 3, {"L<1"}, {1}},
    {"classTestRefusesEveryLineWhenOnlyCirclesAreAsked",
     {"W", "9,9", "12,12", ""},
     false,
     true,
     "",
     1,
     {},
     {}},
    {"referenceEditKeepsItsWorkingSet",
     {"W", "9,9", "22,12", ""},
     false,
     false,
     "1",
     3,
     {"L<1", "U<1"},
     {1, 1}},
    {"referenceEditRefusesObjectsOutsideIt",
     {"2,0", "10.5,10", ""},
     false,
     false,
     "W",
     3,
     {"W"},
     {0}},
    {"enterAtOnceIsEmpty", {""}, false, false, "", 1, {}, {}},
    {"cancelledSelectionFails", {"10.5,10"}, false, false, "", 0, {}, {}},
};

class QorUiPrNestedSet : public QorUiPrNestedSetTest,
                         public ::testing::WithParamInterface<NestedSetCase> {};

TEST_P(QorUiPrNestedSet, EntriesKindsAndResult)
{
  const NestedSetCase& c = GetParam();
  KyDbObjectIdArray editing;
  // Any letter but 'W' stands for the first reference, so a new letter in the table needs a branch
  // here.
  for (char object : c.editing)
    editing.push_back(object == 'W' ? mWall : mFirst);
  // An empty string means no edit at all, which leaves every object of the model free to be
  // selected, so nothing is checked out.
  if (!editing.empty())
    edit(editing);
  KyEdTestInput input({c.answers.begin(), c.answers.end()});
  QorUiPrNestedEntitySet prompt("Select nested objects", nullptr);
  prompt.setRejectLockedLayers(c.rejectLocked);
  if (c.circlesOnly)
    prompt.addClass(KyDbCircle::desc(), 0);
  EXPECT_EQ(prompt.acquire(), c.result);
  EXPECT_EQ(entries(prompt), c.want);
  std::vector<int> kinds;
  for (int i = 0; i < prompt.pathCount(); ++i)
    kinds.push_back(prompt.kindAt(i));
  EXPECT_EQ(kinds, c.kinds);
  EXPECT_EQ(input.left(), 0u);
  // The selection's settings last only as long as the selection.
  KyEdInputPointManager* points = kyDocManagerPtr()->curDocument()->inputPointManager();
  EXPECT_FALSE(points->duplicateSelectionAllowed());
  EXPECT_FALSE(points->subentityWindowSelection());
}

// Names each test after its row. The test framework wants such names unique and free of blanks and
// punctuation, so the row names have to stay plain words.
INSTANTIATE_TEST_SUITE_P(Cases, QorUiPrNestedSet, ::testing::ValuesIn(kNestedSetCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPrNestedSetTest, TransformsTakeEachEntryFromItsBlockToTheWorld)
{
  // "LEAF" has its origin at (5,0): its line (5,0)-(6,0) shows from (0,0) of
  // each reference. "FRAME" places it at (10,0) turned a quarter; the model
  // places FRAME at (0,30).
  const KyDbObjectId leafBlock = block("LEAF"), frameBlock = block("FRAME");
  // A block's origin is the point that lands on the reference's position, so it has to be
  // subtracted before the turn and the move. The temporary guard closes the block before anything
  // is added to it.
  KyDbOpenGuard<KyDbBlockTableRecord>(leafBlock, KyDbOpenMode::eForWrite)->setOrigin({5, 0, 0});
  const KyDbObjectId leaf =
      add(std::make_unique<KyDbLine>(KyGePoint3d(5, 0, 0), KyGePoint3d(6, 0, 0)), "0", leafBlock);
  auto inner = std::make_unique<KyDbBlockReference>(KyGePoint3d(10, 0, 0), leafBlock);
  inner->setRotation(std::numbers::pi / 2);
  const KyDbObjectId frame = add(std::move(inner), "0", frameBlock);
  const KyDbObjectId placed =
      add(std::make_unique<KyDbBlockReference>(KyGePoint3d(0, 30, 0), frameBlock), "0");
  // The leaf's (5.5,0) lies 0.5 up from (10,0) in FRAME, so at (10,30.5).
  KyEdTestInput input({"10,30.5", ""});
  QorUiPrNestedEntitySet prompt("Select nested objects", nullptr);
  ASSERT_EQ(prompt.acquire(), 3);
  ASSERT_EQ(prompt.pathCount(), 1);
  EXPECT_EQ(prompt.objectIdAt(0), leaf);
  std::vector<KyDbObjectId> containers;
  prompt.pathAt(0, containers);
  EXPECT_EQ(containers, (std::vector<KyDbObjectId>{placed, frame}));
  // (5.5,0) less the origin is (0.5,0), turned it is (0,0.5), moved it is (10,0.5) and then
  // (10,30.5). If the origin were left out the result would be (10,35.5), so this check covers the
  // origin as well as the order of the steps.
  const KyGePoint3d world = KyGePoint3d(5.5, 0, 0).transformBy(prompt.transformAt(0));
  EXPECT_TRUE(world.isEqualTo({10, 30.5, 0})) << world.x << "," << world.y;
  const KyGePoint3d back = KyGePoint3d(world).transformBy(prompt.inverseTransformAt(0));
  EXPECT_TRUE(back.isEqualTo({5.5, 0, 0})) << back.x << "," << back.y;

  // Past the entries: nothing, kind 0, identity.
  EXPECT_TRUE(prompt.objectIdAt(1).isNull());
  // With one entry, index 0 is the valid one. An index past either end gives 3, where 0 means the
  // path was found.
  EXPECT_EQ(prompt.pathAt(1, containers), 3);
  EXPECT_EQ(prompt.pathAt(-1, containers), 3);
  EXPECT_EQ(prompt.kindAt(1), 0);
  EXPECT_TRUE(prompt.transformAt(1).isEqualTo(KyGeMatrix3d::kIdentity));
  EXPECT_TRUE(prompt.inverseTransformAt(-1).isEqualTo(KyGeMatrix3d::kIdentity));

  // An object not in any block: kind 0 and identity.
  KyEdTestInput flat({"2,0", ""});
  ASSERT_EQ(prompt.acquire(), 3);
  ASSERT_EQ(prompt.pathCount(), 1);
  EXPECT_EQ(prompt.kindAt(0), 0);
  EXPECT_TRUE(prompt.transformAt(0).isEqualTo(KyGeMatrix3d::kIdentity));
}

// During a reference edit only what the edit holds can be picked, unless asked otherwise.
TEST_F(QorUiPrNestedSetTest, ANestedPickOutsideTheRunningEditEndsThePrompt)
{
  edit({mWall});
  QorUiPrNestedEntity prompt("Select a nested object", nullptr);
  // The pick hits a line in the first reference, which the edit does not hold. That ends the
  // prompt with 0 and leaves "2,0" unread, whereas the nested set prompt skips such a pick and
  // goes on selecting.
  KyEdTestInput outside({"10.5,10", "2,0"});
  EXPECT_EQ(prompt.acquire(), 0);
  EXPECT_EQ(outside.left(), 1u) << "not asked again";
  KyEdTestInput inside({"2,0"});
  ASSERT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(prompt.objectId(), mWall);
  // The edit is still running; this setting alone lets the same point through, now with the line
  // and its container as the result.
  prompt.setWorkingSetOnly(false);
  KyEdTestInput any({"10.5,10"});
  ASSERT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(prompt.objectId(), mLower);
  EXPECT_EQ(prompt.containers(), std::vector<KyDbObjectId>{mFirst});
}

TEST_F(QorUiPrNestedSetTest, AKeywordEndsTheSelectionAndIsKept)
{
  // The pick comes before the keyword and is given up with it: the result is 2, the keyword is
  // kept and there are no entries.
  KyEdTestInput input({"10.5,10", "Undo"});
  QorUiPrNestedEntitySet prompt("Select nested objects", "Undo _ Undo");
  EXPECT_EQ(prompt.acquire(), 2);
  EXPECT_STREQ(prompt.keyword(), "Undo");
  EXPECT_EQ(prompt.pathCount(), 0);
  EXPECT_EQ(input.left(), 0u);

  KyEdTestInput first({"Undo"});
  EXPECT_EQ(prompt.acquire(), 2) << "a keyword before anything was selected";
  EXPECT_STREQ(prompt.keyword(), "Undo");

  KyEdTestInput plain({"10.5,10", ""});
  EXPECT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(entries(prompt), std::vector<std::string>{"L<1"}) << "the keyword of before is gone";
  // Accepts either a null or an empty keyword, as building a string from a null pointer is not
  // allowed.
  EXPECT_EQ(prompt.keyword() ? std::string(prompt.keyword()) : "", "");
}

TEST_F(QorUiPrNestedSetTest, ObjectsSelectedBeforeTheCommandAreVetted)
{
  const auto pickfirst = [](std::vector<KyDbObjectId> ids) {
    ads_name set;
    kyedSSAdd(nullptr, nullptr, set);
    for (KyDbObjectId id : ids) {
      ads_name entity;
      kydbGetAdsName(entity, id);
      kyedSSAdd(entity, set, set);
    }
    kyedSSSetFirst(set, set);
    kyedSSFree(set);
  };
  edit({mBeam, mRing});
  // Each refused object is counted under one reason, tested in the order class, layer, edit. The
  // ring fails its class, the locked line its layer although it is outside the edit as well, and
  // the wall the edit. The beam passes all three.
  pickfirst({mWall, mLocked, mRing, mBeam});
  QorUiPrNestedEntitySet prompt("Lines", nullptr);
  prompt.addClass(KyDbLine::desc(), 0);
  prompt.setRejectLockedLayers(1);
  prompt.setKeepPickfirst(1);
  EXPECT_EQ(prompt.acquire(), 3);
  EXPECT_EQ(entries(prompt), std::vector<std::string>{"B"});
  EXPECT_EQ(prompt.kindAt(0), 0);
  const std::string said = mOutput.take();
  for (const char* why : {"One object selected before the command is of the wrong type.",
                          "One object selected before the command is on a locked layer.",
                          "One object selected before the command lies outside the reference"})
    EXPECT_NE(said.find(why), std::string::npos) << why << " in " << said;
  std::vector<KyDbObjectId> left;
  kyedGetCurrentSelectionSet(left);
  // Keeping the selection keeps it whole, with the three refused objects still in it.
  EXPECT_EQ(left.size(), 4u) << "kept as asked";

  // The running edit has to end before the next one starts, as the fixture remembers just one id.
  abortEdit();
  edit({mBeam});
  prompt.setKeepPickfirst(0);
  // With the layer test off the locked line is judged by the edit instead, so it joins the wall as
  // the second object outside and the message turns plural.
  prompt.setRejectLockedLayers(0);
  pickfirst({mWall, mLocked, mBeam});
  EXPECT_EQ(prompt.acquire(), 3);
  EXPECT_NE(mOutput.take().find("2 objects selected before the command lie outside"),
            std::string::npos);
  kyedGetCurrentSelectionSet(left);
  EXPECT_TRUE(left.empty()) << "used up";

  // The edit holds only the beam, so the wall is refused and nothing remains. The prompt then
  // asks, and the scripted Enter ends it with 1.
  pickfirst({mWall});
  KyEdTestInput input({""});
  EXPECT_EQ(prompt.acquire(), 1);
  EXPECT_NE(mOutput.take().find("None of the objects selected before the command"),
            std::string::npos);
  EXPECT_EQ(input.left(), 0u) << "the selection asks when none could be used";
}

} // namespace
