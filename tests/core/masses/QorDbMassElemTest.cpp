// QorDbMassElemTest.cpp - the mass element: its shape, shape switches,
// drawings saved and opened again, the non-file filers and listing.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "FormixBody.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyRxClass.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbMaterialDef.h"
#include "QorDbVarsQdfSetup.h"
#include "QorImpMassElemBox.h"
#include "QorImpMassElemRoofed.h"
#include "QorImpMassElemRound.h"
#include "QorMassesTestEnv.h"
#include "QorUnitType.h"

/// A box whose shape level is written as a newer release would write it.
class QorTestNewerBox : public QorImpMassElemBox {
public:
  KYRX_DECLARE_MEMBERS(QorTestNewerBox)
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    // The call goes to the mass-element level and skips the box level, because the lines below
    // write that level in its place: a version of 41 followed by the three sizes.
    QorImpMassElem::qdfOutFields(filer);
    filer->writeInt16(41);
    for (const double size : {width(), depth(), height()})
      filer->writeDouble(size);
    return filer->filerStatus();
  }
};
// Registration gives the test class a descriptor and a way to create it. It still takes effect
// only once rxInit has run, which the test that uses it does first.
KYRX_DEFINE_MEMBERS(QorTestNewerBox, QorImpMassElemBox, 40,
                    []() -> KyRxObject* { return new QorTestNewerBox; })

/// A box that counts how often its body is dropped.
class QorTestBodyDropCountingBox : public QorImpMassElemBox {
public:
  void invalidateBody() override
  {
    // The count goes up before the real drop, which still runs, so the element behaves as with an
    // ordinary box.
    ++drops;
    QorImpMassElemBox::invalidateBody();
  }
  int drops = 0;
};

namespace {

using QorDbMassElemTest = QorMassesTest;

// Gives back an element that is in no drawing yet, so the sizes can be set without opening it. The
// kind must be one that create has a class for and that has a width, a depth and a height.
std::unique_ptr<QorDbMassElem> makeElement(int shapeType, double w, double d, double h)
{
  std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(shapeType);
  EXPECT_EQ(element->setWidth(w), Kymo::eOk);
  EXPECT_EQ(element->setDepth(d), Kymo::eOk);
  EXPECT_EQ(element->setHeight(h), Kymo::eOk);
  return element;
}

double dimension(const QorDbMassElem& element,
                 Kymo::ErrorStatus (QorDbMassElem::*get)(double&) const)
{
  // If the shape lacks the dimension, the expectation fails and the caller gets 0.0, so use this
  // for dimensions the shape has.
  double value = 0.0;
  EXPECT_EQ((element.*get)(value), Kymo::eOk);
  return value;
}

TEST(QorDbMassElemCreate, NewElementsAndTheClassesOfShapeKinds)
{
  QorDbMassElem plain;
  EXPECT_EQ(plain.shapeType(), kQorMassElemBox);
  // A newly constructed element has a width of 0.0. Default sizes are not part of construction.
  EXPECT_EQ(dimension(plain, &QorDbMassElem::getWidth), 0.0);
  for (const int type : {0, 8, 9, 10}) {
    const std::unique_ptr<QorDbMassElem> element = QorDbMassElem::create(type);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->shapeType(), type);
  }
  // Extrusions and revolutions need a profile; kinds beyond the table have no class.
  for (const int type : {-1, 12, 13, 15})
    EXPECT_EQ(QorDbMassElem::create(type), nullptr);
  EXPECT_EQ(QorDbMassElem::classForShapeType(10), QorImpMassElemPyramid::desc());
  // The 7.0 is a marker: a getter for a dimension the shape lacks must report that and leave the
  // caller's variable as it was.
  double radius = 7.0;
  EXPECT_EQ(plain.getRadius(radius), Kymo::eDimensionNotApplicable);
  EXPECT_EQ(radius, 7.0);
  std::string key;
  EXPECT_EQ(plain.defaultLayerKey(key), "MASSELEM");
}

TEST_F(QorDbMassElemTest, OpeningInATransactionTakesOnlyMassElements)
{
  const KyDbObjectId id = append(QorDbMassElem::create(kQorMassElemBox));
  QorDbMassElem* element = nullptr;
  // The null id is tried before a transaction has started, and the answer names the null id rather
  // than the absence of a transaction.
  EXPECT_EQ(QorDbMassElem::openInTransaction(element, KyDbObjectId(), KyDbOpenMode::eForRead),
            Kymo::eNullObjectId);
  KyDbTransactionManager* transactions = mDb.transactionManager();
  ASSERT_NE(transactions, nullptr);
  transactions->startTransaction();
  EXPECT_EQ(QorDbMassElem::openInTransaction(element, id, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_NE(element, nullptr);
  EXPECT_EQ(QorDbMassElem::openInTransaction(element, mDb.layerZero(), KyDbOpenMode::eForRead),
            Kymo::eNotThatKindOfClass);
  // The element opened above is not closed by hand; ending the transaction takes the place of
  // close().
  transactions->endTransaction();
}

TEST_F(QorDbMassElemTest, ASwitchedShapeKeepsPlacementStyleAndSize)
{
  auto box = makeElement(kQorMassElemBox, 2, 3, 4);
  box->setLocation(KyGePoint3d(5, 6, 0));
  box->setText("tower");
  const KyDbObjectId id = append(std::move(box));
  QorDbMassElem* element = nullptr;
  ASSERT_EQ(QorDbMassElem::open(element, id, KyDbOpenMode::eForRead), Kymo::eOk);
  // The same kind changes nothing, so it needs no write access.
  EXPECT_EQ(element->setShapeType(kQorMassElemBox), Kymo::eOk);
  ASSERT_EQ(element->upgradeOpen(), Kymo::eOk);
  // The style id is kept from before the switch, since afterwards there would be nothing to
  // compare with.
  const KyDbObjectId style = element->styleId();
  ASSERT_EQ(element->setShapeType(kQorMassElemPyramid), Kymo::eOk);
  EXPECT_EQ(element->shapeType(), kQorMassElemPyramid);
  EXPECT_EQ(dimension(*element, &QorDbMassElem::getWidth), 2.0);
  EXPECT_EQ(dimension(*element, &QorDbMassElem::getDepth), 3.0);
  EXPECT_EQ(dimension(*element, &QorDbMassElem::getHeight), 4.0);
  EXPECT_EQ(element->location(), KyGePoint3d(5, 6, 0));
  EXPECT_EQ(element->text(), "tower");
  EXPECT_EQ(element->styleId(), style);
  // A pyramid holds a third of its box: 2 * 3 * 4 / 3 = 8. The volume shows that the new shape
  // took over the sizes and also builds its own body from them.
  EXPECT_NEAR(element->volume(), 8.0, 1e-12);
  // A kind without a class leaves the shape as it is.
  EXPECT_EQ(element->setShapeType(15), Kymo::eInvalidInput);
  // The descriptor passed is that of the element class itself, which is no shape class, so the
  // present shape must stay in place.
  EXPECT_EQ(element->replaceImp(QorDbMassElem::desc()), Kymo::eInvalidInput);
  EXPECT_EQ(element->shapeType(), kQorMassElemPyramid);
  element->close();
}

TEST_F(QorDbMassElemTest, TextAndValueNeedWriteAccessAndAreUndone)
{
  // A row pairs one change with a test for the value before it. The loop uses the pair three
  // times: after a refused change, after a real one and after the undo.
  struct Case {
    const char* name;
    std::function<Kymo::ErrorStatus(QorDbMassElem&)> change;
    std::function<bool(const QorDbMassElem&)> isOld;
  };
  const auto valueIs = [](double wanted) {
    return [wanted](const QorDbMassElem& element) {
      // Starting at -1.0 keeps a call that writes nothing from passing as the wanted value, which
      // matters for the row that clears the value.
      double value = -1.0;
      element.value(value);
      return value == wanted;
    };
  };
  const Case cases[] = {
      {"text", [](QorDbMassElem& e) { return e.setText("annex"); },
       [](const QorDbMassElem& e) { return e.text() == "tower"; }},
      {"value", [](QorDbMassElem& e) { return e.setValue(9.0); }, valueIs(4.0)},
      {"value cleared", [](QorDbMassElem& e) { return e.setValue(0.0); }, valueIs(4.0)},
  };
  KyDbUndoController* undo = mDb.undoController();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new element for each row keeps one row's undo from touching the state another row starts
    // from.
    auto box = makeElement(kQorMassElemBox, 2, 3, 4);
    box->setText("tower");
    box->setValue(4.0);
    const KyDbObjectId id = append(std::move(box));
    {
      // The inner block closes the reader before the same element is opened for write further
      // down.
      KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
      ASSERT_TRUE(element);
      EXPECT_EQ(c.change(*element), Kymo::eWasOpenForRead);
      EXPECT_TRUE(c.isOld(*element));
    }
    // The group starts after the append and ends after the writer has closed, so undo() takes back
    // this one change and leaves the element in the drawing.
    undo->beginGroup();
    {
      KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForWrite);
      ASSERT_EQ(c.change(*element), Kymo::eOk);
      EXPECT_FALSE(c.isOld(*element));
    }
    undo->endGroup();
    ASSERT_EQ(undo->undo(), Kymo::eOk);
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(element);
    EXPECT_TRUE(c.isOld(*element));
  }
}

TEST_F(QorDbMassElemTest, SavedAndOpenedAgainTheBoxesShareOneBodyAndThePyramidHasItsOwn)
{
  KyDbObjectId ids[3];
  ids[0] = append(makeElement(kQorMassElemBox, 2, 3, 4));
  ids[1] = append(makeElement(kQorMassElemBox, 2, 3, 4));
  ids[2] = append(makeElement(kQorMassElemPyramid, 2, 3, 4));
  const std::string file = path("masses.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  // The second database is separate from mDb, so the ids in the array mean nothing in it. The
  // handles are saved with the drawing and are used to find the same objects again.
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  QorDbMassElem* elements[3] = {};
  for (int i = 0; i < 3; ++i) {
    KyDbObjectId found;
    ASSERT_EQ(read.getKyDbObjectId(found, ids[i].handle()), Kymo::eOk);
    // The elements are opened for write because the first one gets a new height further down.
    ASSERT_EQ(QorDbMassElem::open(elements[i], found, KyDbOpenMode::eForWrite), Kymo::eOk);
    EXPECT_EQ(dimension(*elements[i], &QorDbMassElem::getWidth), 2.0);
    EXPECT_EQ(dimension(*elements[i], &QorDbMassElem::getHeight), 4.0);
  }
  EXPECT_EQ(elements[0]->shapeType(), kQorMassElemBox);
  EXPECT_EQ(elements[2]->shapeType(), kQorMassElemPyramid);
  // All three keep the standard style, and it its standard material.
  const KyDbObjectId style = qorStandardMassElemStyleId(&read);
  const KyDbObjectId material = qorStandardMaterialDefId(&read);
  ASSERT_FALSE(material.isNull());
  for (QorDbMassElem* element : elements)
    EXPECT_EQ(element->styleId(), style);
  {
    KyDbOpenGuard<QorDbMassElemStyle> record(style, KyDbOpenMode::eForRead);
    ASSERT_TRUE(record);
    std::string name;
    ASSERT_EQ(record->getEntryName(name), Kymo::eOk);
    EXPECT_EQ(name, QorDict::standardName());
    EXPECT_EQ(record->materialId(), material);
  }
  KyDbOpenGuard<QorDbMaterialDef> standardMaterial(material, KyDbOpenMode::eForRead);
  ASSERT_TRUE(standardMaterial);
  std::string name;
  ASSERT_EQ(standardMaterial->getEntryName(name), Kymo::eOk);
  EXPECT_EQ(name, QorDict::standardName());
  // Equal kind and sizes lead to the same body object, compared here by what body() returns. The
  // pyramid has the same three sizes but must not share with the boxes.
  EXPECT_EQ(elements[0]->body(), elements[1]->body());
  EXPECT_NE(elements[2]->body(), elements[0]->body());
  EXPECT_DOUBLE_EQ(elements[1]->volume(), 24.0);
  // Changing one of two elements that share a body must not change the other. The first box goes
  // to 2 * 3 * 5 = 30 while the second stays at 2 * 3 * 4 = 24.
  ASSERT_EQ(elements[0]->setHeight(5), Kymo::eOk);
  EXPECT_DOUBLE_EQ(elements[0]->volume(), 30.0);
  EXPECT_DOUBLE_EQ(elements[1]->volume(), 24.0);
  for (QorDbMassElem* element : elements)
    element->close();
}

TEST_F(QorDbMassElemTest, ANewerRecordIsKeptAsAProxyAndTheRestOfTheDrawingOpens)
{
  // The class has to be registered and the hierarchy built before an object of it is filed, hence
  // these two calls come first.
  QorTestNewerBox::rxInit();
  kyrxBuildClassHierarchy();
  // This element is given its shape by hand through setImp, because create() picks a shape by its
  // kind and would make an ordinary box.
  auto newer = std::make_unique<QorDbMassElem>(true);
  auto imp = std::make_unique<QorTestNewerBox>();
  imp->setWidth(1);
  imp->setDepth(1);
  imp->setHeight(1);
  newer->setImp(std::move(imp));
  const KyDbObjectId newerId = append(std::move(newer));
  const KyDbObjectId keptId = append(makeElement(kQorMassElemBox, 2, 3, 4));
  const std::string file = path("newer.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId found;
  ASSERT_EQ(read.getKyDbObjectId(found, newerId.handle()), Kymo::eOk);
  // The guard is for the base class KyDbObject, since the record did not come back as a mass
  // element. The cast below must therefore give null.
  KyDbOpenGuard<KyDbObject> proxy(found, KyDbOpenMode::eForRead);
  ASSERT_TRUE(proxy);
  EXPECT_EQ(QorDbMassElem::cast(proxy.get()), nullptr);
  ASSERT_EQ(read.getKyDbObjectId(found, keptId.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbMassElem> kept(found, KyDbOpenMode::eForRead);
  ASSERT_TRUE(kept);
  // The ordinary box was added after the newer one, so its volume of 24 shows that the refused
  // record did not upset the reading of what follows.
  EXPECT_DOUBLE_EQ(kept->volume(), 24.0);
}

TEST_F(QorDbMassElemTest, CopyUndoAndBagFilersCarryTheShapeAndADxfFileIsRefused)
{
  // A right triangle is used because a new element is a box: a reader that carried nothing over
  // would still show a box and fail.
  auto made = makeElement(kQorMassElemRightTriangle, 2, 3, 4);
  made->setLocation(KyGePoint3d(1, 2, 3));
  KyDbOpenGuard<QorDbMassElem> source(append(std::move(made)), KyDbOpenMode::eForRead);
  ASSERT_TRUE(source);
  for (const KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler out(type, &mDb);
    ASSERT_EQ(source->dxfOutFields(&out), Kymo::eOk);
    // Writing leaves the filer at its end, so it has to go back to the start before the same filer
    // is read.
    out.rewind();
    KyDbOpenGuard<QorDbMassElem> read(append(std::make_unique<QorDbMassElem>()),
                                      KyDbOpenMode::eForWrite);
    ASSERT_EQ(read->dxfInFields(&out), Kymo::eOk) << out.errorMessage();
    EXPECT_EQ(read->shapeType(), kQorMassElemRightTriangle);
    EXPECT_EQ(dimension(*read.get(), &QorDbMassElem::getDepth), 3.0);
    EXPECT_EQ(read->location(), KyGePoint3d(1, 2, 3));
  }
  for (const KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    KyDbQdfMemoryFiler out(type, &mDb);
    ASSERT_EQ(source->qdfOutFields(&out), Kymo::eOk);
    KyDbQdfMemoryFiler in(type, &mDb, out.buffer());
    // For this filer the target need not be in a drawing, while the DXF loop above reads into an
    // added element opened for write.
    QorDbMassElem read;
    ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
    EXPECT_EQ(read.shapeType(), kQorMassElemRightTriangle);
    EXPECT_EQ(dimension(read, &QorDbMassElem::getHeight), 4.0);
  }
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  // A file filer is refused in both directions, but with different answers: eNotImplemented when
  // writing and eDxfNotSupported when reading.
  EXPECT_EQ(source->dxfOutFields(&file), Kymo::eNotImplemented);
  KyDbDxfMemoryFiler in(KyDb::kFileFiler, &mDb, {{100, std::string("QorDbEntity")}});
  QorDbMassElem read;
  EXPECT_EQ(read.dxfInFields(&in), Kymo::eDxfNotSupported);
}

TEST(QorDbMassElemFiling, NewerRecordsAreRefusedAndEveryCutRecordLeavesAUsableElement)
{
  auto source = makeElement(kQorMassElemBox, 2, 3, 4);
  // Both the element and the filer do without a database here, so filing must not depend on one.
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(source->qdfOutFields(&out), Kymo::eOk);
  std::vector<std::uint8_t> bytes = out.buffer();
  // The element's own version is the record's last Int16.
  const std::int16_t newer = 41;
  // The patch goes into a copy of the record. The loop below needs the unchanged buffer, so that
  // its failures come from the cut and not from the version.
  std::memcpy(&bytes[bytes.size() - 2], &newer, 2);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, bytes);
  QorDbMassElem read;
  EXPECT_EQ(read.qdfInFields(&in), Kymo::eMakeMeProxy);
  // The cuts are at 0, 7, 14 and so on, always short of the full record. Seven is odd, so cuts
  // fall inside multi-byte values as well as between them.
  for (std::size_t length = 0; length < out.buffer().size(); length += 7) {
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, nullptr, {out.buffer().data(), length});
    QorDbMassElem target;
    target.qdfInFields(&cut);
    // The test looks at the filer for the error and does not check what qdfInFields returns. What
    // counts after it is the element: it must still hold a shape, and asking for its volume must
    // not throw.
    EXPECT_NE(cut.filerStatus(), Kymo::eOk);
    ASSERT_NE(QorImpMassElem::cast(target.imp()), nullptr);
    EXPECT_NO_THROW(target.volume());
  }
}

TEST_F(QorDbMassElemTest, ListShowsShapeSizesAndVolume)
{
  // The volume is half the box: 2 * 3 * 4 / 2 = 12 cubic inches. Divided by 1728 that is about
  // 0.0069 cubic feet, which prints as 0.01.
  const KyDbObjectId id = append(makeElement(kQorMassElemIsoc, 2, 3, 4));
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(element);
  // The capture has to exist before list() is called, because the text is read from it afterwards.
  QorPrintedText printed;
  element->list();
  const std::string& text = printed.text();
  EXPECT_NE(text.find("Isosceles Triangle"), std::string::npos) << text;
  EXPECT_NE(text.find("Width"), std::string::npos);
  // 12 cubic inches in the set-up's volume unit.
  EXPECT_NE(text.find("Volume: 0.01cu.ft."), std::string::npos) << text;
}

// readers is the number of openings for read made before the call, and forWrite adds one for
// write. A row needs at least one opening, because the test uses the first of them.
struct QorStyleChangeCase {
  const char* name;
  int readers;
  bool forWrite;
  Kymo::ErrorStatus status;
  int drops;
};

// A single reader can be raised to write access, so its body is dropped. With two readers open
// neither can be raised, so the call reports eWasOpenForRead and the body stays.
const QorStyleChangeCase kStyleChanges[] = {
    {"OneReaderIsRaisedForTheDrop", 1, false, Kymo::eOk, 1},
    {"AWriterDropsItAsItIs", 0, true, Kymo::eOk, 1},
    {"TwoReadersKeepTheBody", 2, false, Kymo::eWasOpenForRead, 0},
};

class QorMassElemStyleChange : public QorDbMassElemTest,
                               public ::testing::WithParamInterface<QorStyleChangeCase> {};

// A changed style reaches the element through the relation graph while it may
// be open in any mode; the body is dropped only when it can be made writable.
TEST_P(QorMassElemStyleChange, DropsTheBodyOnlyWithWriteAccess)
{
  auto element = std::make_unique<QorDbMassElem>(true);
  auto imp = std::make_unique<QorTestBodyDropCountingBox>();
  // The element owns the box. This plain pointer is kept to read the counter and stays good while
  // the element keeps that shape.
  QorTestBodyDropCountingBox* counter = imp.get();
  element->setImp(std::move(imp));
  const KyDbObjectId id = append(std::move(element));
  // Adding the element may already have dropped the body, so the test counts from here and
  // compares differences.
  const int before = counter->drops;
  // The guards are held in the vector to the end of the test, so that every opening is still in
  // force when the change arrives.
  std::vector<std::unique_ptr<KyDbOpenGuard<QorDbMassElem>>> opened;
  for (int i = 0; i < GetParam().readers; ++i)
    opened.push_back(std::make_unique<KyDbOpenGuard<QorDbMassElem>>(id, KyDbOpenMode::eForRead));
  if (GetParam().forWrite)
    opened.push_back(std::make_unique<KyDbOpenGuard<QorDbMassElem>>(id, KyDbOpenMode::eForWrite));
  QorDbMassElem* open = opened.front()->get();
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->relatedObjectModified(nullptr), GetParam().status);
  EXPECT_EQ(counter->drops - before, GetParam().drops);
  // The open mode is given back as it was.
  EXPECT_EQ(open->isWriteEnabled(), GetParam().forWrite);
}

INSTANTIATE_TEST_SUITE_P(OpenModes, QorMassElemStyleChange, ::testing::ValuesIn(kStyleChanges),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbMassElemTest, AnErasedElementKeepsItsBodyOnAStyleChange)
{
  auto element = std::make_unique<QorDbMassElem>(true);
  auto imp = std::make_unique<QorTestBodyDropCountingBox>();
  QorTestBodyDropCountingBox* counter = imp.get();
  element->setImp(std::move(imp));
  KyDbOpenGuard<QorDbMassElem> open(append(std::move(element)), KyDbOpenMode::eForWrite);
  ASSERT_TRUE(open);
  // Erasing goes through the open writer. Write access is there, so the refusal below is due to
  // the erased state and not to the open mode.
  ASSERT_EQ(open->erase(), Kymo::eOk);
  // The count is taken after the erase, so a drop made by the erase itself would not be charged to
  // the style change.
  const int before = counter->drops;
  EXPECT_EQ(open->relatedObjectModified(nullptr), Kymo::eNotImplemented);
  EXPECT_EQ(counter->drops, before);
}

// change runs while the element is open in the given mode, and drops is the number expected once
// it has closed again.
struct QorCloseCase {
  const char* name;
  KyDbOpenMode mode;
  std::function<void(QorDbMassElem&)> change;
  int drops;
  // GoogleTest finds this function through the type of its argument and prints the row's name in
  // messages instead of the raw bytes of the struct.
  friend void PrintTo(const QorCloseCase& c, std::ostream* out) { *out << c.name; }
};

// The rows separate having write access from using it: two writers keep the body, one because it
// records a graphics-only change and one because it does nothing.
const QorCloseCase kCloses[] = {
    {"ASizeChangeDropsTheBody", KyDbOpenMode::eForWrite,
     [](QorDbMassElem& element) { EXPECT_EQ(element.setWidth(7), Kymo::eOk); }, 1},
    {"AGraphicsOnlyChangeKeepsIt", KyDbOpenMode::eForWrite,
     [](QorDbMassElem& element) { EXPECT_EQ(element.recordGraphicsOnlyModified(), Kymo::eOk); }, 0},
    {"AWriterThatChangesNothingKeepsIt", KyDbOpenMode::eForWrite, [](QorDbMassElem&) {}, 0},
    {"AReaderKeepsIt", KyDbOpenMode::eForRead, [](QorDbMassElem&) {}, 0},
};

class QorMassElemClose : public QorDbMassElemTest,
                         public ::testing::WithParamInterface<QorCloseCase> {};

// A box finds its body by its sizes and never drops it itself: the element
// lets go of the body it holds when it is closed after anything but a redraw.
TEST_P(QorMassElemClose, DropsTheBodyOnlyAfterAChangeToTheShape)
{
  auto element = std::make_unique<QorDbMassElem>(true);
  auto imp = std::make_unique<QorTestBodyDropCountingBox>();
  QorTestBodyDropCountingBox* counter = imp.get();
  element->setImp(std::move(imp));
  const KyDbObjectId id = append(std::move(element));
  const int before = counter->drops;
  {
    // The guard lives in its own block because the drop happens on closing. Reading the counter
    // while the element was still open would miss it.
    KyDbOpenGuard<QorDbMassElem> open(id, GetParam().mode);
    ASSERT_TRUE(open);
    GetParam().change(*open.get());
  }
  EXPECT_EQ(counter->drops - before, GetParam().drops);
}

// The row names become part of the test names, so they may hold letters, digits and underscores
// but no spaces.
INSTANTIATE_TEST_SUITE_P(Changes, QorMassElemClose, ::testing::ValuesIn(kCloses),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

namespace {

/// The five registry defaults a new shape takes, in the drawing's unit.
struct DefaultSizes {
  // The order of the members matters, because the expected rows further down fill them by
  // position.
  double width, depth, height, rise, radius;
};

class QorMassElemDefaultsTest : public QorMassesTest {
protected:
  // The drawing's unit reaches tolerances other tests of the program share.
  void SetUp() override
  {
    // The base set-up comes first, since the unit is read from the drawing it prepares.
    QorMassesTest::SetUp();
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForRead, &mDb);
    ASSERT_NE(setUp, nullptr);
    mUnit = setUp->linearUnit();
    setUp->close();
  }
  void TearDown() override
  {
    // The unit goes back before the base class tears down, while the drawing can still be opened
    // for write.
    setUnit(mUnit);
    QorMassesTest::TearDown();
  }
  void setUnit(int unit)
  {
    QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
    // The set-up record is closed at once, so that the next reader or writer of it can open it.
    setUp->close();
  }
  /// Each size read from the shape of the three that has it.
  DefaultSizes defaults()
  {
    // No single shape has all five sizes. A box has no radius, for example, so the rise is taken
    // from a gable and the radius from a cylinder.
    QorImpMassElemBox box;
    QorImpMassElemGable gable;
    QorImpMassElemCylinder cylinder;
    for (QorImpMassElem* shape : std::initializer_list<QorImpMassElem*>{&box, &gable, &cylinder})
      shape->applyObjectDefaults(&mDb);
    // Starting from zero makes a getter that writes nothing show up, because no expected size is
    // 0.
    DefaultSizes sizes{};
    box.getWidth(sizes.width);
    box.getDepth(sizes.depth);
    box.getHeight(sizes.height);
    gable.getRise(sizes.rise);
    cylinder.getRadius(sizes.radius);
    return sizes;
  }
  // The unit found in SetUp, kept so that TearDown can restore it.
  int mUnit = 0;
};

TEST_F(QorMassElemDefaultsTest, NewShapesTakeTheImperialOrMetricSizesInTheDrawingsUnit)
{
  struct Case {
    const char* name;
    int unit;
    DefaultSizes expected;
  };
  // There are two sets of sizes, not one converted: 120 inches are 10 feet, and 1000 millimetres
  // are 1 metre, but 10 feet are not 1 metre. In both sets the rise is a quarter of the height and
  // the radius half the width.
  const Case cases[] = {
      {"inches", QorUnitCode::kInch, {120, 120, 120, 30, 60}},
      {"feet", QorUnitCode::kFoot, {10, 10, 10, 2.5, 5}},
      {"millimetres", QorUnitCode::kMillimeter, {1000, 1000, 1000, 250, 500}},
      {"metres", QorUnitCode::kMeter, {1, 1, 1, 0.25, 0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unit must be set before the defaults are taken, because the shapes read it from the
    // drawing at that moment.
    setUnit(c.unit);
    const DefaultSizes got = defaults();
    // The sizes may go through a unit conversion, so they are compared within a small tolerance
    // and not for exact equality.
    EXPECT_NEAR(got.width, c.expected.width, 1e-9);
    EXPECT_NEAR(got.depth, c.expected.depth, 1e-9);
    EXPECT_NEAR(got.height, c.expected.height, 1e-9);
    EXPECT_NEAR(got.rise, c.expected.rise, 1e-9);
    EXPECT_NEAR(got.radius, c.expected.radius, 1e-9);
  }
}

} // namespace
