// QorToolDropMgrTest.cpp - objects, drawing files and styles dragged onto a
// tool: which specify it, and what the tool takes from them.
#include <gtest/gtest.h>

#include "KyAfxArchive.h"
#include "KyDbLine.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDict.h"
#include "QorPanelsServices.h"
#include "QorStyleDropData.h"
#include "QorStyleRegister.h"
#include "QorToolDropMgr.h"
#include "QorToolTestSupport.h"

namespace {

// Drives a drop in two ways. dropped() sends a drag through the palette, which lets the tool
// decide and ends with the drop manager reset, so just the effect and the tool's new texts can be
// checked. drops() talks to the manager directly, so what it holds between examineDragData and
// reset can be read; those tests have to reset it themselves. SetUp leaves a mass-element tool as
// palette entry 1 and one box in the drawing.
class QorToolDropMgrTest : public QorToolPaletteTest {
protected:
  void SetUp() override
  {
    QorToolPaletteTest::SetUp();
    std::string why;
    // A failed load ends SetUp here and GoogleTest then skips the test body, so the helpers below
    // may use entry 1 without a check.
    ASSERT_NE(loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why), nullptr) << why;
    addBox("0,0");
  }
  QorToolDropMgr& drops() const { return *services().toolDropMgr(); }
  QorToolBase* tool() const { return base(kytcPalette().entry(1)->tool); }
  static std::string textOf(const CComBSTR& text)
  {
    std::string out;
    kyUtf8FromUtf16(text.view(), out);
    return out;
  }
  std::string toolName() const
  {
    CComBSTR name;
    kytcPalette().entry(1)->item->GetName(&name);
    return textOf(name);
  }
  std::string toolDescription() const
  {
    CComBSTR text;
    kytcPalette().entry(1)->item->GetDescription(&text);
    return textOf(text);
  }
  /// Gives the drawing's "Standard" mass-element style a description.
  void describeStandardStyle(const char* text)
  {
    const QorStyleRegisterData* kind = massKind();
    ASSERT_NE(kind, nullptr);
    QorDict styles(kind->dictionaryName().c_str(), kind->recordClass(), nullptr, false,
                   mDocument->database());
    KyDbObjectId id;
    ASSERT_TRUE(styles.isValid(true));
    ASSERT_EQ(styles.getAt("Standard", id), Kymo::eOk);
    QorDbDictRecord* record = nullptr;
    ASSERT_EQ(qorOpenDictRecord(record, id, KyDbOpenMode::eForWrite), Kymo::eOk);
    EXPECT_EQ(record->recordImp()->setDescription(text), Kymo::eOk);
    // No guard holds this record, so it must be closed by hand. Left open, it would still be held
    // for writing when a drag comes to read the description.
    record->close();
  }
  /// The source the drop manager gives for the style "Standard" of the
  /// drawing; empty when it refused the drag.
  std::string styleSourceOf(KyDbDatabase* drawing)
  {
    QorStyleDropData data;
    data.addItem(QorStyleDropDataItem("c", drawing, massKind(), "Standard"));
    std::int32_t accepted = 0;
    // EXPECT is used because an ASSERT needs a function that returns void. After a failure source
    // simply stays empty and the caller's comparison reports it.
    EXPECT_EQ(drops().examineDragData(tool(), data.toDataObject(), accepted), S_OK);
    std::string name;
    std::string source;
    const KyRxClass* cls = nullptr;
    EXPECT_EQ(drops().getDropResult(name, source, cls), S_OK);
    // Lets go of this drag, so the next call in the same test starts with nothing held.
    drops().reset();
    return source;
  }
  static const QorStyleRegisterData* massKind()
  {
    // Searches by dictionary name, so it doesn't depend on the order of registration. The result
    // is null when no kind has that name, and a caller that reads through it must check first.
    for (std::size_t i = 0; i < qorStyleRegister().registrationCount(); ++i) {
      const QorStyleRegisterData* kind = nullptr;
      qorStyleRegister().getRegistration(i, kind);
      if (kind->dictionaryName() == "QOR_MASS_ELEM_STYLES")
        return kind;
    }
    return nullptr;
  }
  /// A drag of the block's bytes in the style format.
  static CComPtr<IDataObject> styleDrag(std::vector<BYTE> bytes)
  {
    auto drag = CComObject<KyWinDataObject>::create();
    // The bytes go in as they are, with no check of their form, so that a cut or altered block can
    // reach the manager.
    drag->set(QorStyleDropData::clipboardFormat(), std::move(bytes));
    // The returned pointer takes its own reference before the local one is let go.
    return drag.p;
  }
  /// The drop's outcome: the effect, and whether the tool took a new name.
  DROPEFFECT dropped(IDataObject* drag)
  {
    // Starting at NONE means that a palette which leaves the effect alone reads as a refusal.
    DROPEFFECT effect = DROPEFFECT_NONE;
    kytcPalette().drop(1, drag, effect);
    return effect;
  }
  /// The current drawing saved with a second box and a line, as `name`.
  std::string savedDrawing(const char* name)
  {
    // The box goes into the open drawing itself, so with the one from SetUp both the drawing and
    // the file hold two, and the drawing keeps it after the save.
    addBox("10,0");
    const std::string file = (folder() / name).string();
    // The folder has to exist before saveAs can write into it.
    std::filesystem::create_directories(folder());
    EXPECT_EQ(mDocument->database()->saveAs(file), Kymo::eOk);
    return file;
  }
};

TEST_F(QorToolDropMgrTest, AStyleOfARegisteredKindInItsOwnDrawingNamesTheTool)
{
  std::string why;
  CComPtr<IDataObject> drag = kytcStyleDrag("Standard", why);
  ASSERT_TRUE(drag) << why;
  EXPECT_EQ(dropped(drag), DROPEFFECT_COPY);
  EXPECT_EQ(toolName(), "Standard");
  EXPECT_EQ(drops().state(), QorToolDropMgr::kNone) << "reset after the drop";
  // A name the drawing lacks gives no drag object at all, and the reason text carries the missing
  // name.
  EXPECT_FALSE(kytcStyleDrag("Missing", why));
  EXPECT_NE(why.find("Missing"), std::string::npos);
}

TEST_F(QorToolDropMgrTest, StyleBlocksThatNameNothingOpenAreRefusedWithTheToolUnchanged)
{
  const QorStyleRegisterData* kind = massKind();
  ASSERT_NE(kind, nullptr);
  // This database belongs to no open document, so its address matches none of the open drawings
  // although the object itself is alive.
  KyDbDatabase closed;
  // Carries the registered kind's dictionary name but is an object of its own outside the
  // register. Its refusal shows that an equal name is not enough to count as registered.
  const QorStyleRegisterData unknown("Styles", "QOR_MASS_ELEM_STYLES", QorDbMassElem::desc(),
                                     QorDbMassElemStyle::desc(), QorDictMassElemStyle::desc(), 0);
  KyDbDatabase* open = mDocument->database();
  const auto block = [](KyDbDatabase* db, const QorStyleRegisterData* k) {
    QorStyleDropData data;
    data.addItem(QorStyleDropDataItem("c", db, k, "Standard"));
    return data.toBlock();
  };
  std::vector<BYTE> foreign;
  {
    // A one-item block written field by field so that its last value can be made wrong. The
    // drawing and the kind are good ones; just the module instance is off, by 8. The block carries
    // raw addresses, which have a meaning only in the process that wrote them, so this value has
    // to match before they are followed.
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    // The order and width of these fields are the block's format. Another integer type here would
    // shift what follows, and the case would then fail for a different reason than its name says.
    ar << std::string() << std::uint64_t(0) << DWORD(1) << std::string("c")
       << std::uint64_t(reinterpret_cast<std::uintptr_t>(open))
       << std::uint64_t(reinterpret_cast<std::uintptr_t>(kind)) << std::string("Standard")
       << std::uint64_t(QorStyleDropData::currentModuleInstance() + 8);
    foreign = file.Bytes();
  }
  std::vector<BYTE> shortBlock = block(open, kind);
  // Three bytes less cuts into the eight-byte value that ends the block, so the fields before it
  // are still whole.
  shortBlock.resize(shortBlock.size() - 3);
  // Both items are good and equal, so it is their number that gets the block refused.
  QorStyleDropData two;
  two.addItem(QorStyleDropDataItem("c", open, kind, "Standard"));
  two.addItem(QorStyleDropDataItem("c", open, kind, "Standard"));
  const struct {
    const char* name;
    std::vector<BYTE> bytes;
  } cases[] = {
      {"closedDrawing", block(&closed, kind)},
      {"unknownKind", block(open, &unknown)},
      {"noKind", block(open, nullptr)},
      {"shortBlock", shortBlock},
      {"otherModuleInstance", foreign},
      {"twoItems", two.toBlock()},
      {"empty", {}},
  };
  // "Box" is the name the tool had before any drag. The state is checked after each case too, so
  // nothing held from one refused block can influence the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(dropped(styleDrag(c.bytes)), DROPEFFECT_NONE);
    EXPECT_EQ(toolName(), "Box");
    EXPECT_EQ(drops().state(), QorToolDropMgr::kNone);
  }
}

TEST_F(QorToolDropMgrTest, AStyleForAnotherClassDoesNotSpecifyTheTool)
{
  const QorStyleRegisterData* other = nullptr;
  qorStyleRegister().getRegistration(0, other);
  // Makes sure that the first registration really is another kind; with the mass-element kind
  // there the test would prove nothing. The rest of the item is valid, so the class alone causes
  // the refusal.
  ASSERT_NE(other, massKind());
  QorStyleDropData data;
  data.addItem(QorStyleDropDataItem("c", mDocument->database(), other, "Standard"));
  EXPECT_EQ(dropped(data.toDataObject()), DROPEFFECT_NONE);
}

TEST_F(QorToolDropMgrTest, ADrawingFileGivesItsFirstEntityOnly)
{
  const std::string file = savedDrawing("two.qdf");
  std::int32_t accepted = 0;
  // The manager is asked directly because a full drop would reset it before the ids and the file
  // could be read. The file holds two boxes, yet one id is expected.
  ASSERT_EQ(drops().examineDragData(tool(), kytcFileDrag(file), accepted), S_OK);
  EXPECT_EQ(accepted, 1);
  bool isFile = false;
  drops().isDrawingFileDrop(isFile);
  EXPECT_TRUE(isFile);
  KyDbObjectIdArray ids;
  ASSERT_EQ(drops().droppedEntityIds(ids), S_OK);
  EXPECT_EQ(ids.size(), 1u);
  // This string hides the fixture's dropped() for the rest of the test.
  std::string dropped;
  EXPECT_EQ(drops().droppedFile(dropped), S_OK);
  EXPECT_EQ(dropped, file);
  drops().reset();
  EXPECT_EQ(drops().droppedFile(dropped), E_FAIL);
}

TEST_F(QorToolDropMgrTest, FilesOfKindsOneAndTwelveFallBackToTheSelection)
{
  const std::string drawing = savedDrawing("two.qdf");
  for (const char* name : {"template.qdt", "notes.txt"}) {
    SCOPED_TRACE(name);
    const std::string file = (folder() / name).string();
    // Both files are copies of a readable drawing, so it is the extension and not the content that
    // keeps them from being taken as one. The manager then looks at the drawing's selection, which
    // is empty, and fails.
    std::filesystem::copy_file(drawing, file, std::filesystem::copy_options::overwrite_existing);
    // Starts at 1 so that the 0 checked below must have been written by the call, even though the
    // call fails.
    std::int32_t accepted = 1;
    EXPECT_EQ(drops().examineDragData(tool(), kytcFileDrag(file), accepted), E_FAIL)
        << "nothing is selected";
    EXPECT_EQ(accepted, 0);
    EXPECT_EQ(drops().state(), QorToolDropMgr::kNone);
  }
  // The kind comes from the name alone: neither file exists, and the case of the extension doesn't
  // matter.
  EXPECT_EQ(kytcFileKind("a.QDF"), 2);
  EXPECT_EQ(kytcFileKind("a.dxf"), 3);
}

TEST_F(QorToolDropMgrTest, DraggedObjectsSpecifyTheToolOnlyOneAtATimeAndOfItsClass)
{
  const KyDbObjectId second = addBox("10,0");
  KyDbObjectId line;
  {
    // The inner block closes the model space for writing before it is opened again for reading
    // further down.
    KyDbOpenGuard<KyDbBlockTableRecord> space =
        qorOpenModelSpace(KyDbOpenMode::eForWrite, mDocument->database());
    ASSERT_EQ(space->appendKyDbEntity(
                  line, std::make_unique<KyDbLine>(KyGePoint3d(), KyGePoint3d(1, 1, 0))),
              Kymo::eOk);
  }
  KyDbObjectIdArray all;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space =
        qorOpenModelSpace(KyDbOpenMode::eForRead, mDocument->database());
    // Collects the ids in the order of the model space: the box from SetUp, the second box, the
    // line. That is why all[0] is the first box below.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      all.push_back(it.objectId());
  }
  ASSERT_EQ(all.size(), 3u);
  std::int32_t accepted = 0;
  // Examining and specifying are separate steps. Of the three objects the manager keeps the two
  // boxes and answers S_OK, while the same drag through the palette is refused, since a tool can
  // be specified by one object.
  ASSERT_EQ(drops().examineDragData(tool(), kytcObjectDrag(mDocument->database(), all), accepted),
            S_OK);
  KyDbObjectIdArray ids;
  drops().droppedEntityIds(ids);
  EXPECT_EQ(ids, (KyDbObjectIdArray{all[0], second})) << "the line has no tool class";
  drops().reset();
  // The three drops narrow the reason: two usable objects are refused, a line alone is refused for
  // its class, and one box is taken.
  EXPECT_EQ(dropped(kytcObjectDrag(mDocument->database(), all)), DROPEFFECT_NONE)
      << "two objects can't specify one tool";
  EXPECT_EQ(dropped(kytcObjectDrag(mDocument->database(), {line})), DROPEFFECT_NONE);
  EXPECT_EQ(dropped(kytcObjectDrag(mDocument->database(), {second})), DROPEFFECT_COPY);
  EXPECT_EQ(toolName(), "Box") << "objects give no name";
  KyDbObjectId found;
  // The box dropped last would be found here if the palette had left the drag in the manager.
  EXPECT_FALSE(tool()->findSelectedEntityOfClass(QorDbMassElem::desc(), found)) << "reset";
}

TEST_F(QorToolDropMgrTest, TheToolFindsADraggedObjectOfAClassUntilTheDragLeaves)
{
  const KyDbObjectId box = addBox("10,0");
  std::int32_t accepted = 0;
  ASSERT_EQ(drops().examineDragData(tool(), kytcObjectDrag(mDocument->database(), {box}), accepted),
            S_OK);
  KyDbObjectId found;
  // A dragged object matches a class it is derived from, so a mass element answers to KyDbEntity
  // but not to the sibling class KyDbLine.
  EXPECT_TRUE(tool()->findSelectedEntityOfClass(KyDbEntity::desc(), found)) << "a parent class";
  EXPECT_EQ(found, box);
  EXPECT_FALSE(tool()->findSelectedEntityOfClass(KyDbLine::desc(), found));
  EXPECT_EQ(tool()->DragLeave(), S_OK);
  // Starts as true so that the false below must come from the manager.
  bool has = true;
  drops().hasDropData(has);
  EXPECT_FALSE(has) << "the drag left the tool";
}

TEST_F(QorToolDropMgrTest, AnOutsideDropKeepsItsFileThroughAReset)
{
  // The flag has to be set before reset is called, as it is what makes reset keep the file name.
  drops().setOutsideDrop(true);
  drops().setDroppedFile("D:\\x.qdf");
  drops().reset();
  std::string file;
  EXPECT_EQ(drops().droppedFile(file), S_OK);
  EXPECT_EQ(file, "D:\\x.qdf");
  bool has = false;
  drops().hasDropData(has);
  EXPECT_TRUE(has);
  std::int32_t accepted = 0;
  // An outside drop counts as one accepted item by its flag and file alone, so even a null data
  // object is accepted.
  EXPECT_EQ(drops().examineDragData(tool(), nullptr, accepted), S_OK);
  EXPECT_EQ(accepted, 1);
  // The flag is taken back first; a reset with it still set would keep the file, and later tests
  // would find drop data that isn't theirs.
  drops().setOutsideDrop(false);
  drops().reset();
  EXPECT_EQ(drops().droppedFile(file), E_FAIL);
}

TEST_F(QorToolDropMgrTest, AStyleDragKeepsNameDescriptionAndSource)
{
  const std::string file = (folder() / "styles.qdf").string();
  std::filesystem::create_directories(folder());
  // Saving gives the drawing a file name, which is what the manager reports as the style's source.
  ASSERT_EQ(mDocument->database()->saveAs(file), Kymo::eOk);
  std::string why;
  std::int32_t accepted = 0;
  ASSERT_EQ(drops().examineDragData(tool(), kytcStyleDrag("Standard", why), accepted), S_OK);
  std::string name;
  std::string source;
  const KyRxClass* cls = nullptr;
  ASSERT_EQ(drops().getDropResult(name, source, cls), S_OK);
  EXPECT_EQ(name, "Standard");
  EXPECT_EQ(source, std::filesystem::absolute(file).string());
  // The class is that of the objects the style is for, not the class of the style record.
  EXPECT_EQ(cls, QorDbMassElem::desc());
  std::string description = "x";
  EXPECT_EQ(drops().getDropDescription(description), S_OK);
  drops().reset();
  EXPECT_EQ(drops().getDropResult(name, source, cls), E_FAIL);
  // A failed call also clears the class pointer, so the value from the earlier successful call
  // doesn't linger.
  EXPECT_EQ(cls, nullptr);
}

TEST_F(QorToolDropMgrTest, ADroppedStyleGivesTheToolItsDescription)
{
  // The description has to be in the drawing before the drag is examined, because the manager
  // takes it from the style's record.
  describeStandardStyle("A plain block");
  std::string why;
  CComPtr<IDataObject> drag = kytcStyleDrag("Standard", why);
  ASSERT_TRUE(drag) << why;
  std::int32_t accepted = 0;
  ASSERT_EQ(drops().examineDragData(tool(), drag, accepted), S_OK);
  std::string description;
  ASSERT_EQ(drops().getDropDescription(description), S_OK);
  EXPECT_EQ(description, "A plain block");
  // Resets the manager but leaves the data object as it was, so the same drag can then go through
  // the palette as a full drop.
  drops().reset();
  EXPECT_EQ(dropped(drag), DROPEFFECT_COPY);
  EXPECT_EQ(toolDescription(), "A plain block");
}

TEST_F(QorToolDropMgrTest, AStyleIsFetchedAgainFromTheDrawingItCameFrom)
{
  std::filesystem::create_directories(folder());
  const std::string current = (folder() / "current.qdf").string();
  ASSERT_EQ(mDocument->database()->saveAs(current), Kymo::eOk);
  KyApDocument* other = kyDocManagerPtr()->newDocument();
  ASSERT_NE(other, nullptr);
  // Closes the second drawing on each way out, including an ASSERT that returns early, so it
  // doesn't stay open for later tests.
  struct Closer {
    KyApDocument* document;
    ~Closer() { kyDocManagerPtr()->closeDocument(document); }
  } closer{other};
  // The saved drawing is made the current one again after the second was created. The last check
  // depends on it, since an automatic save is traced to the current drawing.
  ASSERT_EQ(kyDocManagerPtr()->setCurDocument(mDocument), Kymo::eOk);
  EXPECT_EQ(styleSourceOf(other->database()), "") << "an untitled drawing has no file";
  EXPECT_EQ(styleSourceOf(mDocument->database()), std::filesystem::absolute(current).string());
  // A drawing recovered from an automatic save is named by that file.
  const std::string recovered = (folder() / "recovered.sv$").string();
  std::filesystem::copy_file(current, recovered);
  // The second drawing now bears the name recovered.sv$. The source expected for its style is
  // current.qdf, the file of the drawing that is current, and not the .sv$ file itself.
  ASSERT_EQ(other->database()->readQdfFile(recovered), Kymo::eOk);
  EXPECT_EQ(styleSourceOf(other->database()), std::filesystem::absolute(current).string())
      << "an automatic save stands for the current drawing's file";
}

} // namespace
