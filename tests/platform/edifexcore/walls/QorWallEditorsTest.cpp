// QorWallEditorsTest.cpp - the wall editor records keep what the edit
// commands hand them through a save, a copy and undo, and refuse what is out
// of range without a change.
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorDbWall.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorSpaces.h"
#include "QorWallEditors.h"

namespace {

// Holds one drawing with a wall and three styles, and builds editors whose values are fixed. Those
// values are repeated in expectEndcapEditor and expectModifierEditor below, so a number changed in
// addEndcapEditor or addModifierEditor must be changed in the matching check too.
class QorWallEditorsTest : public QorEdifexTestDrawing {
protected:
  void SetUp() override
  {
    // The base call comes first because the steps after it add objects to mDb. A fatal failure of
    // an ASSERT here makes GoogleTest skip the test body, so no test runs without its wall.
    QorEdifexTestDrawing::SetUp();
    auto wall = std::make_unique<QorDbWall>();
    ASSERT_EQ(wall->setLine({0, 0, 0}, {4000, 0, 0}, {0, 0, 1}), Kymo::eOk);
    ASSERT_EQ(qorAppendToModelSpace(std::move(wall), mWallId, &mDb), Kymo::eOk);
    mEndcapStyleId = addStyle<QorDictEndcapStyle>(std::make_unique<QorDbEndcapStyle>(), "Working");
    mModStyleId = addStyle<QorDictWallModStyle>(std::make_unique<QorDbWallModStyle>(), "Niche");
    mOesId =
        addStyle<QorDictOpeningEndcapStyle>(std::make_unique<QorDbOpeningEndcapStyle>(), "Jambs");
  }

  // Checks with EXPECT rather than ASSERT, because ASSERT can only be used in a function that
  // returns void. After a failure the id is still returned, and the tests that use it then fail in
  // turn.
  template <class Dictionary, class Record>
  KyDbObjectId addStyle(std::unique_ptr<Record> record, const char* name)
  {
    Dictionary dictionary(&mDb);
    EXPECT_TRUE(dictionary.isValid());
    KyDbObjectId id;
    EXPECT_EQ(dictionary.setAt(name, std::move(record), &id), Kymo::eOk);
    return id;
  }

  /// Files the editor for the wall and answers its id.
  KyDbObjectId file(std::unique_ptr<QorDbInplaceEditor> editor)
  {
    // The edited object is set before the editor is moved into the drawing, since the local
    // pointer is empty after std::move. The wall is open for write only until this function
    // returns, so callers may open it again.
    editor->editor()->setEditedObjectId(mWallId);
    KyDbOpenGuard<QorDbWall> wall(mWallId, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(qorAddInplaceEditorRecord(wall.get(), std::move(editor), id), Kymo::eOk);
    return id;
  }

  /// An endcap edit of an opening's second edge, as the edit command starts it.
  KyDbObjectId addEndcapEditor()
  {
    auto editor = std::make_unique<QorDbWallEndcapEditor>();
    EXPECT_EQ(editor->setLength(250), Kymo::eOk);
    // The three settings get different values, 2, 3 and 7, so that two of them swapped on filing
    // or copying would show.
    EXPECT_EQ(editor->setSetting(0, 2), Kymo::eOk);
    EXPECT_EQ(editor->setSetting(1, 3), Kymo::eOk);
    EXPECT_EQ(editor->setSetting(2, 7), Kymo::eOk);
    EXPECT_EQ(editor->setEndcapStyleId(mEndcapStyleId), Kymo::eOk);
    EXPECT_EQ(editor->setWorkingEndcapStyleId(mEndcapStyleId), Kymo::eOk);
    EXPECT_EQ(editor->setOpeningEndcapStyleId(mOesId), Kymo::eOk);
    // The wall's id serves as the opening id and is expected to be accepted. The style setters, by
    // contrast, answer eNotThatKindOfClass for this same id.
    EXPECT_EQ(editor->setOpeningId(mWallId), Kymo::eOk);
    EXPECT_EQ(editor->setPoint({120, -40, 15}), Kymo::eOk);
    EXPECT_EQ(editor->setSide(3), Kymo::eOk);
    EXPECT_EQ(editor->setConfirmed(true), Kymo::eOk);
    EXPECT_EQ(editor->setFixedTarget(true), Kymo::eOk);
    return file(std::move(editor));
  }

  /// A modifier edit of wall component 2 with two modifiers, the second inactive.
  KyDbObjectId addModifierEditor()
  {
    auto editor = std::make_unique<QorDbWallModifierEditor>();
    EXPECT_EQ(editor->addFirstStyleId(mModStyleId), Kymo::eOk);
    EXPECT_EQ(editor->addSecondStyleId(mModStyleId), Kymo::eOk);
    auto component = std::make_unique<QorWallModifierEditorComponent>();
    EXPECT_EQ(component->setWallComponentIndex(2), Kymo::eOk);
    QorWallModifierEditorEntry entry;
    entry.modifier.styleId = mModStyleId;
    entry.modifier.startOffset = 300;
    entry.editedStyleId = mModStyleId;
    EXPECT_EQ(component->addEntry(entry), Kymo::eOk);
    // The same local entry is added twice with only the offset changed, so entry 0 starts at 300
    // and entry 1 at 900. Both rely on an entry being active by default.
    entry.modifier.startOffset = 900;
    EXPECT_EQ(component->addEntry(entry), Kymo::eOk);
    // Only the second entry is switched off, which leaves entry 0 as the first active one that
    // expectModifierEditor looks for.
    EXPECT_EQ(component->setEntryActive(1, false), Kymo::eOk);
    EXPECT_EQ(editor->editor()->addComponent(std::move(component)), Kymo::eOk);
    return file(std::move(editor));
  }

  // mWallId has two uses: it owns the editors that file() adds, and it is the id of the wrong
  // class that the refusal tests hand to the style setters.
  KyDbObjectId mWallId, mEndcapStyleId, mModStyleId, mOesId;
};

// Compares styles by handle and not by id, because the same check also runs on an editor read into
// another database, where the handles are kept but the ids belong to that database.
void expectEndcapEditor(const QorDbWallEndcapEditor& editor, const KyDbObjectId& styleId,
                        const KyDbObjectId& oesId)
{
  EXPECT_EQ(editor.length(), 250);
  EXPECT_EQ(editor.setting(0), 2);
  EXPECT_EQ(editor.setting(1), 3);
  EXPECT_EQ(editor.setting(2), 7);
  // Settings have the indexes 0 to 2. Reading past them gives 0 rather than an error, while
  // setSetting(3, 1) is refused with eInvalidIndex.
  EXPECT_EQ(editor.setting(3), 0);
  EXPECT_EQ(editor.endcapStyleId().handle(), styleId.handle());
  EXPECT_EQ(editor.workingEndcapStyleId().handle(), styleId.handle());
  EXPECT_EQ(editor.openingEndcapStyleId().handle(), oesId.handle());
  EXPECT_TRUE(editor.comesFromOpeningEndcapStyle());
  EXPECT_EQ(editor.point(), KyGePoint3d(120, -40, 15));
  EXPECT_EQ(editor.side(), 3);
  EXPECT_TRUE(editor.isConfirmed());
  EXPECT_TRUE(editor.hasFixedTarget());
}

// The ASSERT lines guard the indexing and pointer use after them. A failed one leaves only this
// helper, and the calling test goes on.
void expectModifierEditor(const QorDbWallModifierEditor& editor, const KyDbObjectId& styleId)
{
  ASSERT_EQ(editor.firstStyleIds().size(), 1u);
  EXPECT_EQ(editor.firstStyleIds()[0].handle(), styleId.handle());
  ASSERT_EQ(editor.secondStyleIds().size(), 1u);
  const QorWallModifierEditorComponent* component = editor.modifierComponentAt(0);
  ASSERT_NE(component, nullptr);
  EXPECT_EQ(component->wallComponentIndex(), 2);
  ASSERT_EQ(component->entryCount(), 2);
  EXPECT_EQ(component->entryAt(1)->modifier.startOffset, 900);
  EXPECT_FALSE(component->entryAt(1)->active);
  EXPECT_EQ(component->entryAt(0)->editedStyleId.handle(), styleId.handle());
  // Compares addresses, so firstActiveEntry has to return the entry held by the component and not
  // a copy of it.
  EXPECT_EQ(component->firstActiveEntry(), component->entryAt(0));
}

TEST_F(QorWallEditorsTest, EditorsKeepTheirDataThroughASaveAndReopen)
{
  const KyDbObjectId endcapId = addEndcapEditor();
  const KyDbObjectId modifierId = addModifierEditor();
  const std::string file = path("QorWallEditors.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  // The file is read into a second database, so what is checked below comes from the file and not
  // from objects still open in mDb. It is declared before the guards, which are therefore
  // destroyed first and close their objects while the database still exists.
  KyDbDatabase read(false);
  ASSERT_EQ(read.readQdfFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId id;
  // The id from mDb means nothing in the other database, so the editor is looked up there by its
  // handle.
  ASSERT_EQ(read.getKyDbObjectId(id, endcapId.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbWallEndcapEditor> endcap(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(endcap.status(), Kymo::eOk);
  expectEndcapEditor(*endcap, mEndcapStyleId, mOesId);
  ASSERT_EQ(read.getKyDbObjectId(id, modifierId.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbWallModifierEditor> modifier(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(modifier.status(), Kymo::eOk);
  expectModifierEditor(*modifier, mModStyleId);
  // The roof and floor line editor is an editor of its own class.
  EXPECT_TRUE(QorDbCutLineEditor::desc()->isDerivedFrom(QorDbInplaceEditor::desc()));
}

TEST_F(QorWallEditorsTest, ACopyKeepsTheEditorsDataAndUndoRestoresIt)
{
  const KyDbObjectId endcapId = addEndcapEditor();
  const KyDbObjectId modifierId = addModifierEditor();
  {
    // The inner block closes both read guards before the same endcap editor is opened for write
    // further down.
    KyDbOpenGuard<QorDbWallEndcapEditor> endcap(endcapId, KyDbOpenMode::eForRead);
    std::unique_ptr<QorDbWallEndcapEditor> copy(QorDbWallEndcapEditor::cast(endcap->clone()));
    ASSERT_NE(copy, nullptr);
    expectEndcapEditor(*copy, mEndcapStyleId, mOesId);
    KyDbOpenGuard<QorDbWallModifierEditor> modifier(modifierId, KyDbOpenMode::eForRead);
    std::unique_ptr<QorDbWallModifierEditor> modifierCopy(
        QorDbWallModifierEditor::cast(modifier->clone()));
    ASSERT_NE(modifierCopy, nullptr);
    expectModifierEditor(*modifierCopy, mModStyleId);
  }
  KyDbUndoController* undo = mDb.undoController();
  // The group begins after both editors are filed, so a single undo takes back the three changes
  // below and leaves the editors themselves in the drawing.
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbWallEndcapEditor> endcap(endcapId, KyDbOpenMode::eForWrite);
    ASSERT_EQ(endcap->setSide(0), Kymo::eOk);
    ASSERT_EQ(endcap->setLength(10), Kymo::eOk);
    // A null id is accepted here and clears the style, which also turns
    // comesFromOpeningEndcapStyle to false. Undo has to bring back both.
    ASSERT_EQ(endcap->setOpeningEndcapStyleId(KyDbObjectId()), Kymo::eOk);
    EXPECT_FALSE(endcap->comesFromOpeningEndcapStyle());
  }
  undo->endGroup();
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  KyDbOpenGuard<QorDbWallEndcapEditor> endcap(endcapId, KyDbOpenMode::eForRead);
  expectEndcapEditor(*endcap, mEndcapStyleId, mOesId);
}

// One refused change: the call to make and the status it must answer. The name becomes part of the
// test's name, so it must be unique in the table and hold only letters, digits or underscores.
struct EditorRefusal {
  const char* name;
  // The wall's id is passed in when the test runs, because the table is built before any fixture
  // has made a drawing.
  std::function<Kymo::ErrorStatus(QorDbWallEndcapEditor&, KyDbObjectId wallId)> change;
  Kymo::ErrorStatus status;
};

class QorWallEndcapEditorRefusalTest : public QorWallEditorsTest,
                                       public testing::WithParamInterface<EditorRefusal> {};

// Checks the whole editor after the refused call, not just the field concerned, so a setter that
// stores first and validates afterwards fails here.
TEST_P(QorWallEndcapEditorRefusalTest, IsRefusedWithAStatusAndChangesNothing)
{
  const KyDbObjectId id = addEndcapEditor();
  KyDbOpenGuard<QorDbWallEndcapEditor> editor(id, KyDbOpenMode::eForWrite);
  EXPECT_EQ(GetParam().change(*editor, mWallId), GetParam().status);
  expectEndcapEditor(*editor, mEndcapStyleId, mOesId);
}

using EE = QorDbWallEndcapEditor;

// The index and side cases lie one step outside the valid range: settings run from 0 to 2, so -1
// and 3 are tried, and sides from 0 to 5, so -1 and 6. The wall cases use an id that is valid but
// of the wrong class.
const EditorRefusal kEditorRefusals[] = {
    {"LengthNotFinite", [](EE& e, KyDbObjectId) { return e.setLength(kNaN); }, Kymo::eInvalidInput},
    {"SettingFour", [](EE& e, KyDbObjectId) { return e.setSetting(3, 1); }, Kymo::eInvalidIndex},
    {"SettingBeforeTheFirst", [](EE& e, KyDbObjectId) { return e.setSetting(-1, 1); },
     Kymo::eInvalidIndex},
    {"SideSix", [](EE& e, KyDbObjectId) { return e.setSide(6); }, Kymo::eInvalidInput},
    {"SideNegative", [](EE& e, KyDbObjectId) { return e.setSide(-1); }, Kymo::eInvalidInput},
    {"PointNotFinite",
     [](EE& e, KyDbObjectId) {
       // A single NaN coordinate among finite ones is enough to have the whole point refused.
       return e.setPoint({0, kNaN, 0});
     },
     Kymo::eInvalidInput},
    {"EndcapStyleThatIsAWall", [](EE& e, KyDbObjectId wall) { return e.setEndcapStyleId(wall); },
     Kymo::eNotThatKindOfClass},
    {"WorkingStyleThatIsAWall",
     [](EE& e, KyDbObjectId wall) { return e.setWorkingEndcapStyleId(wall); },
     Kymo::eNotThatKindOfClass},
    {"OpeningEndcapStyleThatIsAWall",
     [](EE& e, KyDbObjectId wall) { return e.setOpeningEndcapStyleId(wall); },
     Kymo::eNotThatKindOfClass},
};

INSTANTIATE_TEST_SUITE_P(EndcapEditor, QorWallEndcapEditorRefusalTest,
                         testing::ValuesIn(kEditorRefusals),
                         [](const testing::TestParamInfo<EditorRefusal>& info) {
                           return std::string(info.param.name);
                         });

TEST_F(QorWallEditorsTest, TheModifierEditorRefusesWhatIsNoModifierOrStyle)
{
  const KyDbObjectId id = addModifierEditor();
  KyDbOpenGuard<QorDbWallModifierEditor> editor(id, KyDbOpenMode::eForWrite);
  // An endcap style is a real style in the same drawing but no wall modifier style, so being some
  // style is not enough.
  EXPECT_EQ(editor->addFirstStyleId(mEndcapStyleId), Kymo::eNotThatKindOfClass);
  // The style lists refuse a null id, unlike setOpeningEndcapStyleId, where null clears the value.
  EXPECT_EQ(editor->addSecondStyleId(KyDbObjectId()), Kymo::eNotThatKindOfClass);
  // A style listed already is listed once.
  EXPECT_EQ(editor->addFirstStyleId(mModStyleId), Kymo::eOk);
  QorWallModifierEditorComponent* component = editor->modifierComponentAt(0);
  EXPECT_EQ(component->setWallComponentIndex(-1), Kymo::eInvalidInput);
  QorWallModifierEditorEntry bad;
  bad.modifier.startReference = 3;
  EXPECT_EQ(component->addEntry(bad), Kymo::eInvalidInput);
  // The component has two entries, at 0 and 1, so 2 is the first index past the end.
  EXPECT_EQ(component->setEntryActive(2, true), Kymo::eInvalidIndex);
  // Still one style in each list and two entries: the refused calls added nothing, and neither did
  // the repeated style that was answered with eOk.
  expectModifierEditor(*editor, mModStyleId);
  EXPECT_EQ(editor->modifierComponentAt(1), nullptr);
}

TEST_F(QorWallEditorsTest, TheFirstAndLastValuesOfARangeAreTakenAndRead)
{
  const KyDbObjectId id = addEndcapEditor();
  KyDbOpenGuard<QorDbWallEndcapEditor> editor(id, KyDbOpenMode::eForWrite);
  // 0 and 5 are the ends of the side range. Each must pass both the setter and the check made when
  // a record is read.
  for (int side : {0, 5}) {
    SCOPED_TRACE(side);
    ASSERT_EQ(editor->setSide(side), Kymo::eOk);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
    ASSERT_EQ(editor->qdfOutFields(&filer), Kymo::eOk);
    // Writing leaves the filer at the end of its data, so it has to be rewound before the record
    // can be read back.
    filer.rewind();
    QorDbWallEndcapEditor read;
    EXPECT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(read.side(), side);
  }
  QorWallModifierEditorComponent component;
  EXPECT_EQ(component.setWallComponentIndex(0), Kymo::eOk);
  QorWallModifierEditorEntry entry;
  // With its only entry inactive, the component has no active entry to return, and
  // firstActiveEntry answers null.
  entry.active = 0;
  ASSERT_EQ(component.addEntry(entry), Kymo::eOk);
  EXPECT_EQ(component.firstActiveEntry(), nullptr);
}

TEST_F(QorWallEditorsTest, AModifierComponentCopiesOnlyFromItsOwnKind)
{
  const KyDbObjectId id = addModifierEditor();
  KyDbOpenGuard<QorDbWallModifierEditor> editor(id, KyDbOpenMode::eForRead);
  QorWallModifierEditorComponent copy;
  ASSERT_EQ(copy.copyFrom(editor->modifierComponentAt(0)), Kymo::eOk);
  EXPECT_EQ(copy.wallComponentIndex(), 2);
  ASSERT_EQ(copy.entryCount(), 2);
  EXPECT_EQ(copy.entryAt(1)->modifier.startOffset, 900);
  // A component of the base class fits copyFrom's parameter, so the kind can only be checked at
  // run time. The refusal must leave the two entries copied before.
  QorInplaceEditorComponent plain;
  EXPECT_EQ(copy.copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_EQ(copy.entryCount(), 2);
}

/// Which subclass markers a component's DXF record carries, in order.
std::vector<std::string> markersOf(const KyDbDxfMemoryFiler& filer)
{
  std::vector<std::string> markers;
  // Group code 100 is the DXF subclass marker. Each class level writes its own after that of its
  // base, so the last marker names the most derived class.
  for (const KyDbDxfItem& item : filer.items())
    if (item.code == 100)
      markers.push_back(item.asString());
  return markers;
}

// Components file DXF only through copies (a file filer is refused).
TEST_F(QorWallEditorsTest, EachComponentFilesItsDxfLevelUnderItsOwnClassName)
{
  const KyDbObjectId id = addModifierEditor();
  KyDbOpenGuard<QorDbWallModifierEditor> editor(id, KyDbOpenMode::eForRead);
  KyDbDxfMemoryFiler modifier(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(editor->modifierComponentAt(0)->dxfOutFields(&modifier), Kymo::eOk);
  // Makes sure there is a marker at all, since back() on an empty vector is undefined behaviour.
  ASSERT_FALSE(markersOf(modifier).empty());
  EXPECT_EQ(markersOf(modifier).back(), "QorWallModifierEditorComponent");
  modifier.rewind();
  QorWallModifierEditorComponent read;
  ASSERT_EQ(read.dxfInFields(&modifier), Kymo::eOk);
  ASSERT_EQ(read.entryCount(), 2);
  EXPECT_EQ(read.entryAt(1)->modifier.startOffset, 900);
  EXPECT_EQ(read.wallComponentIndex(), 2);

  KyDbDxfMemoryFiler cutLine(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(QorCutLineEditorComponent().dxfOutFields(&cutLine), Kymo::eOk);
  ASSERT_FALSE(markersOf(cutLine).empty());
  EXPECT_EQ(markersOf(cutLine).back(), "QorCutLineEditorComponent");
  cutLine.rewind();
  // The component doing the reading already holds a valid modifier record, and any error status
  // will do. What matters is that a record of a sibling class is not taken for its own.
  EXPECT_NE(read.dxfInFields(&cutLine), Kymo::eOk) << "a cut-line record is no modifier record";
}

TEST_F(QorWallEditorsTest, ADamagedEditorRecordIsRefusedAndTheEditorKept)
{
  const KyDbObjectId id = addEndcapEditor();
  KyDbOpenGuard<QorDbWallEndcapEditor> editor(id, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(editor->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // The half record breaks off in the middle, while the other lacks only the last byte of its
  // final word. The second case shows that the end of the record is checked too.
  for (std::size_t length : {bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &mDb, {bytes.data(), length});
    EXPECT_NE(editor->qdfInFields(&cut), Kymo::eOk);
    // The same open editor is used for every damaged record, so a failed read must not leave some
    // fields replaced and others not.
    expectEndcapEditor(*editor, mEndcapStyleId, mOesId);
  }
  // A side out of range: the side is the third of the three words the record ends with.
  std::vector<std::uint8_t> sideNine = bytes;
  // Three words of four bytes make 12, so the side's lowest byte is 12 from the end. Finding the 3
  // set by addEndcapEditor there confirms the layout before the byte is changed to 9, beyond the
  // highest side, 5.
  ASSERT_EQ(sideNine[sideNine.size() - 12], 3);
  sideNine[sideNine.size() - 12] = 9;
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &mDb, sideNine);
  EXPECT_NE(editor->qdfInFields(&in), Kymo::eOk);
  expectEndcapEditor(*editor, mEndcapStyleId, mOesId);
  // The undamaged bytes are read last into the same editor, which shows that the refusals above
  // came from the damage and not from the way the record is read.
  KyDbQdfMemoryFiler intact(KyDb::kFileFiler, &mDb, bytes);
  EXPECT_EQ(editor->qdfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  expectEndcapEditor(*editor, mEndcapStyleId, mOesId);
}

} // namespace
