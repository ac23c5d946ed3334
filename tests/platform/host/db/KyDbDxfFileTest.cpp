// KyDbDxfFileTest.cpp - the DXF file: round trip, proxies of classes that refuse
// DXF or aren't loaded, damaged files, and files of other programs.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

#include <gtest/gtest.h>

#include "KyDbAccess.h"
#include "KyDbCircle.h"
#include "KyDbDictionary.h"
#include "KyDbMaterial.h"
#include "KyDbPlaceHolder.h"
#include "KyDbProxy.h"
#include "KyDbQdfFiler.h"
#include "KyDbSampleDrawing.h"
#include "KyDbTestEntities.h"
#include "KyDbTestUtil.h"
#include "KyDbText.h"
#include "KyRxClass.h"

namespace {
// Binary mode keeps the bytes as given, so line ends stay single '\n' and cases with bytes beyond
// ASCII reach the reader unchanged. The temporary stream is destroyed at the end of the statement,
// which flushes and closes the file before a test opens it for reading.
void writeText(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}
// Ids come in the order the block record iterates its entities. The guard opens model space for
// read and gives it up on return, so a caller must not hold that record open for write.
std::vector<KyDbObjectId> modelSpaceEntities(const KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  std::vector<KyDbObjectId> ids;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    ids.push_back(it.objectId());
  return ids;
}

/// The record of the handle: from its group 0 to the next.
std::string recordOf(const std::string& text, KyDbHandle handle)
{
  // The newline in front pins the group code to the start of a line, and the one behind ends the
  // handle, so a search for 4 doesn't stop at 42. Only group 5 counts: a pointer to the same
  // handle, such as 330 or 350, isn't taken for the record itself.
  const std::string key = "\n  5\n" + handle.text() + "\n";
  const std::size_t at = text.find(key);
  // An empty string means that no record has the handle. Callers that compare two results first
  // check that one isn't empty, since two missing records would compare equal.
  if (at == std::string::npos)
    return {};
  // Searching backwards from the handle finds the nearest group 0 before it, which opens the
  // record whatever groups stand between the two.
  const std::size_t start = text.rfind("  0\n", at);
  // The + 1 keeps the newline that ends the last value and leaves out the next record's group 0.
  // The result is made of whole lines, so it can be cut from one section and put into another. It
  // relies on a later group 0, which the closing EOF record gives at the latest.
  return text.substr(start, text.find("\n  0\n", at) + 1 - start);
}

/// A class of an application that refuses DXF filing, with a pointer to a layer.
class KyDbTestDxfRefuser : public KyDbObject {
public:
  KYRX_DECLARE_MEMBERS(KyDbTestDxfRefuser)
  double value = 0;
  // Filed as a hard pointer and not as a plain number, so that reading can turn it into an id of
  // the drawing read into. SaveAndReopenKeepsTheDrawing compares it with the id of that drawing's
  // own layer.
  KyDbObjectId layer;
  // The order here is the format: base fields, a 16-bit version, the double, then the pointer.
  // qdfInFields must read the same sequence, so a field added to one has to be added to the other
  // at the same place.
  Kymo::ErrorStatus qdfOutFields(KyDbQdfFiler* filer) const override
  {
    KyDbObject::qdfOutFields(filer);
    filer->writeInt16(40);
    filer->writeDouble(value);
    return filer->writeHardPointerId(layer);
  }
  Kymo::ErrorStatus qdfInFields(KyDbQdfFiler* filer) override
  {
    KyDbObject::qdfInFields(filer);
    std::int16_t version = 0;
    filer->readInt16(&version);
    // A version above the 40 written here means fields this class doesn't know, so it gives up
    // before reading the value and asks to be kept as a proxy. Version 40 or less reads on.
    if (version > 40)
      return Kymo::eMakeMeProxy;
    filer->readDouble(&value);
    return filer->readHardPointerId(&layer);
  }
  Kymo::ErrorStatus dxfOutFields(KyDbDxfFiler* filer) const override
  {
    // Only the file filer is refused; with other filer types the class files its base part as
    // usual. The refusal is what makes a saved DXF hold a KYMO_PROXY_OBJECT record for this object
    // in place of a record of its own.
    return filer->filerType() == KyDb::kFileFiler ? Kymo::eNotImplemented
                                                  : KyDbObject::dxfOutFields(filer);
  }
  Kymo::ErrorStatus dxfInFields(KyDbDxfFiler* filer) override
  {
    // Mirrors dxfOutFields: the file filer is refused here too, with a different status, so the
    // value can come back only through the image that qdfOutFields wrote.
    return filer->filerType() == KyDb::kFileFiler ? Kymo::eDxfNotSupported
                                                  : KyDbObject::dxfInFields(filer);
  }
};
// The class record in the file is made of these values: the tests look for TEST_REFUSER, the class
// name, KyDbTestApp and the 129, which a proxy later reports as its proxyFlags. Changing one here
// means changing those expectations.
KYRX_DEFINE_MEMBERS_DXF(KyDbTestDxfRefuser, KyDbObject, 25, 0, 129,
                        KYDB_CREATOR(KyDbTestDxfRefuser), "TEST_REFUSER", "KyDbTestApp")

struct Sample : KyDbSample {
  // Belongs to the database the sample was built in. To find the object in a reopened drawing,
  // take the handle and ask that drawing for its own id.
  KyDbObjectId refuser;
};

/// The sample drawing with an object that refuses the DXF file filer.
Sample buildSample(KyDbDatabase& db)
{
  // Aggregate initialization: the first value fills the KyDbSample base, the empty braces leave
  // the refuser id at its default until setAt fills it.
  Sample s{kydbBuildSample(db), {}};
  KyDbOpenGuard<KyDbDictionary> settings(s.settings, KyDbOpenMode::eForWrite);
  auto refuser = std::make_unique<KyDbTestDxfRefuser>();
  refuser->value = 42.5;
  refuser->layer = s.layer;
  // The dictionary takes over the object, so the value and the layer are set before this line. The
  // new id is returned through the last argument.
  settings->setAt("Refuser", std::move(refuser), s.refuser);
  return s;
}

// Saves and hands back the bytes on disk, so tests can compare two files character by character. A
// failed save is recorded with the drawing's message but doesn't stop the test, because the fatal
// ASSERT macros can't be used in a function that returns a value.
std::string dxfOf(KyDbDatabase& db, const std::string& path)
{
  EXPECT_EQ(db.dxfOut(path), Kymo::eOk) << db.lastFileMessage();
  return readText(path);
}

/// An external reference block of the drawing, an overlay or attached.
KyDbObjectId addXrefBlock(KyDbDatabase& db, const std::string& name, bool overlaid)
{
  auto block = std::make_unique<KyDbBlockTableRecord>();
  block->setName(name);
  block->setPathName("/plans/" + name + ".qdf");
  block->setOverlaid(overlaid);
  KyDbObjectId id;
  // The table is opened for write only for the add, which takes the record over and fills the id.
  // The name, path and overlay flag are already set by then, so the record enters the table
  // complete.
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
  blocks->add(std::move(block), id);
  return id;
}

/// Another program's names for what the host names its own way: its prefix in
/// place of the host's.
std::string withOtherProgramsNames(std::string text)
{
  // The "\nKyDb" and "\nKYDB" pairs carry the newline, so they change only values that begin a
  // line, such as subclass markers and record names, and leave the same letters in the middle of a
  // value alone.
  const std::pair<std::string, std::string> names[] = {
      {"$KYMOVER", "$OTHERVER"},
      {"\nKyDb", "\nOtDb"},
      {"\nKYDB", "\nOTDB"},
      {"KYMO_PROXY_", "OTHER_PROXY_"},
      {"KYMO_PLOTSTYLENAME", "OTHER_PLOTSTYLENAME"},
      {"KYMO_MATERIAL", "OTHER_MATERIAL"},
      {"{KYMO_XDICTIONARY", "{OTHER_XDICTIONARY"}};
  // The search goes on behind the replacement just made, at + other.size(), so replaced text isn't
  // looked at again. The pairs run one after another over the whole text, so a new pair must not
  // match what an earlier one has written.
  for (const auto& [host, other] : names)
    for (std::size_t at = text.find(host); at != std::string::npos;
         at = text.find(host, at + other.size()))
      text.replace(at, host.size(), other);
  return text;
}

// "OTHER" catches header variables, proxy records and dictionary keys in one go. The last two
// names are the prefix of the host's earlier files, matched only at the start of a value or of a
// "{" group. Failures don't stop the loop, so one run reports each name that got through.
void expectNoOtherProgramsNames(const std::string& text)
{
  for (const char* name : {"OTHER", "OtDb", "OTDB", "\nKY_", "{KY_"})
    EXPECT_EQ(text.find(name), std::string::npos) << name;
}
} // namespace

// Shared by the plain tests and, through derived fixtures, by the parameterized ones for streams,
// damage, misfits and plot styles. It supplies the registered test class and the paths for
// temporary files.
class KyDbDxfFile : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Done before each test and not once for the suite, because one test removes the class from
    // the runtime. The hierarchy is built after the class is registered so that it takes the class
    // in.
    KyDbTestDxfRefuser::rxInit();
    kyrxBuildClassHierarchy();
  }
  // Initialized while the fixture is constructed, when GoogleTest already has the running test
  // set, so the name is available and sets one test's temporary paths apart from another's.
  KyDbTempFile mTemp{::testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Goes round twice: drawing to a.dxf, a.dxf to a second drawing, that drawing to b.dxf. Equal
// files show that nothing written was lost or reordered on reading; the checks on single objects
// then show that the values also mean the same to the program.
TEST_F(KyDbDxfFile, SaveAndReopenKeepsTheDrawing)
{
  KyDbDatabase db;
  const Sample s = buildSample(db);
  db.setInsunits(6);
  db.setFillmode(0);
  const std::string first = dxfOf(db, mTemp.path("a.dxf"));
  EXPECT_NE(first.find("$INSUNITS\n 70\n6\n"), std::string::npos);
  EXPECT_NE(first.find("$FILLMODE\n 70\n0\n"), std::string::npos);
  // The class list must describe the refuser, or a reader without the class could not tell what
  // its proxy stands for: record name, then class name, application and flags under groups 2, 3
  // and 90.
  EXPECT_NE(first.find("TEST_REFUSER\n  2\nKyDbTestDxfRefuser\n  3\nKyDbTestApp\n 90\n129\n"),
            std::string::npos);
  EXPECT_NE(first.find("KYMO_PROXY_OBJECT"), std::string::npos);

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(mTemp.path("a.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  // Compared before the objects below are opened, while the drawing is still just as the reader
  // left it.
  EXPECT_EQ(dxfOf(reopened, mTemp.path("b.dxf")), first);
  EXPECT_EQ(reopened.insunits(), 6);
  EXPECT_EQ(reopened.fillmode(), 0);

  KyDbObjectId id;
  // Ids belong to one database, so those in the sample can't be used here. The handle is what the
  // file carries, and each lookup below goes from the old id's handle to the new drawing's id.
  ASSERT_EQ(reopened.getKyDbObjectId(id, s.line.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->layer(), "Walls");
  EXPECT_EQ(line->colorIndex(), 3);
  EXPECT_EQ(line->endPoint(), KyGePoint3d(10, 5, 0.125));
  EXPECT_FALSE(line->extensionDictionary().isNull());
  KyResBufPtr xdata = line->xData("QORCORE");
  ASSERT_NE(xdata, nullptr);
  // The string is in the second node of the chain, hence rbnext; the head of extended data holds
  // the application's name.
  EXPECT_STREQ(xdata->rbnext->resval.rstring, "wall");
  ASSERT_EQ(reopened.getKyDbObjectId(id, s.text.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbText> text(id, KyDbOpenMode::eForRead);
  // A caret and a line break are the characters that can't go into a one-line DXF value as they
  // stand, so this string shows that both are escaped and restored.
  EXPECT_EQ(text->textString(), "Kitchen ^2\n");
  // DXF holds angles in degrees while the program works in radians. The conversion there and back
  // can change the last digits, so angles are compared with a tolerance where the line's end point
  // is compared exactly.
  EXPECT_NEAR(text->rotation(), 0.3, 1e-12);
  ASSERT_EQ(reopened.getKyDbObjectId(id, s.arc.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbArc> arc(id, KyDbOpenMode::eForRead);
  EXPECT_NEAR(arc->startAngle(), 0.5, 1e-12);
  EXPECT_NEAR(arc->endAngle(), 2, 1e-12);
  ASSERT_EQ(reopened.getKyDbObjectId(id, s.block.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> door(id, KyDbOpenMode::eForRead);
  EXPECT_EQ(door->origin(), KyGePoint3d(1, 2, 0));
  EXPECT_EQ(door->numEntities(), 1u);
  ASSERT_EQ(reopened.getKyDbObjectId(id, s.layer.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbLayerTableRecord> walls(id, KyDbOpenMode::eForRead);
  EXPECT_TRUE(walls->isOff());
  EXPECT_EQ(walls->color().red(), 200);
  // The refusing class came back from its image, its pointer in the new drawing.
  ASSERT_EQ(reopened.getKyDbObjectId(id, s.refuser.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbTestDxfRefuser> refuser(id, KyDbOpenMode::eForRead);
  ASSERT_EQ(refuser.status(), Kymo::eOk);
  EXPECT_EQ(refuser->value, 42.5);
  // Equality with the id just opened in this drawing shows that the pointer inside the binary
  // image was translated and doesn't still lead to the drawing that was saved.
  EXPECT_EQ(refuser->layer, walls->objectId());
  KyDbOpenGuard<KyDbBlockTableRecord> space(reopened.modelSpaceId(), KyDbOpenMode::eForRead);
  EXPECT_EQ(space->numEntities(), 4u);
}

TEST_F(KyDbDxfFile, EveryEntityKindComesBackEqual)
{
  KyDbDatabase db;
  buildSample(db);
  // The braced list needs one type for all its elements, so a helper added here must have the same
  // signature as the others. The entities come on top of those of the sample.
  for (auto add : {addPoint, addFace, addPolyline, addEllipse, addSpline, addReference,
                   add2dPolyline, add3dPolyline, addHatch, addSolid, addMInsert})
    add(db);
  // Taken before the save, so it would also show a write that changed the drawing. The snapshot
  // compares contents and the second file compares the text, and a fault could show in one without
  // the other.
  const auto before = kydbSnapshot(db);
  const std::string first = dxfOf(db, mTemp.path("a.dxf"));
  // Owned entities follow their owner up to a SEQEND.
  for (const char* sequence :
       {"  0\nINSERT\n", "  0\nATTRIB\n", "  0\nPOLYLINE\n", "  0\nVERTEX\n", "  0\nSEQEND\n"})
    EXPECT_NE(first.find(sequence), std::string::npos) << sequence;

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(mTemp.path("a.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(kydbSnapshot(reopened), before);
  EXPECT_EQ(dxfOf(reopened, mTemp.path("b.dxf")), first);
}

/// How a source hands the text over: in pieces of this size, or ending early.
struct StreamCase {
  const char* name;
  // An upper limit for each call: the source gives the least of this, the room offered and what is
  // left. SIZE_MAX drops the limit, so that the reader's own room decides.
  std::size_t piece;
  // Cuts the text inside the entities. Reading must then fail, and fail in the same way whether
  // the text came whole or in pieces.
  bool truncated;
};

class KyDbDxfStream : public KyDbDxfFile, public ::testing::WithParamInterface<StreamCase> {};

// Text that comes in pieces reads as the whole text does: groups and points
// split across pieces, push-back over a piece's start, a window filled many
// times, a line longer than the window, and the same refusal where the text ends early.
TEST_P(KyDbDxfStream, ReadsAsTheWholeText)
{
  const StreamCase& c = GetParam();
  std::string text, message;
  {
    // The source drawing lives only in this scope: once the text is made, what the two readers
    // build can come from nothing but the text.
    KyDbDatabase db;
    buildSample(db);
    for (auto add : {addPolyline, add2dPolyline, addReference, addHatch, addSpline})
      add(db);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    for (int i = 0; i < 2000; ++i)
      space->appendKyDbEntity(id, std::make_unique<KyDbCircle>(KyGePoint3d(i, 0.5 * i, 0),
                                                               KyGeVector3d(0, 0, 1), 1.25));
    // Closed by hand because the guard's scope runs to the end of the block, and it would
    // otherwise still hold model space open for write while the text is made from it.
    space.close();
    ASSERT_EQ(kydbDxfText(db, text, message), Kymo::eOk) << message;
  }
  // The drawing fills the window many times over before the long line at its end.
  text.insert(text.rfind("  0\nEOF"), "999\n" + std::string(3 << 20, 'x') + "\n");
  // Keeps 5000 characters after the last "ENTITIES". The 2000 circles run well past that, so the
  // cut lands among the entity records and also removes the long line inserted above.
  if (c.truncated)
    text.resize(text.rfind("ENTITIES") + 5000);

  KyDbDatabase whole(false), streamed(false);
  std::string wholeMessage, streamedMessage;
  // Reading from one string gives the reference: its status, message and drawing are what the
  // stream must reproduce.
  const Kymo::ErrorStatus es = kydbReadDxf(whole, text, wholeMessage);
  std::size_t at = 0;
  EXPECT_EQ(kydbReadDxfStream(
                streamed,
                [&](char* into, std::size_t room) {
                  // At the end text.size() - at is 0, so the source returns 0, which tells the
                  // reader that there is no more. The three values share one type because std::min
                  // over a braced list needs it.
                  const std::size_t n = std::min({room, c.piece, text.size() - at});
                  std::memcpy(into, text.data() + at, n);
                  at += n;
                  return n;
                },
                streamedMessage),
            es);
  // The messages must match too, and as they name a line, this also shows that lines are counted
  // correctly across pieces.
  EXPECT_EQ(streamedMessage, wholeMessage);
  // With a truncated text there is no drawing to compare, only the refusal. The inequality is
  // still needed: two reads that both wrongly succeeded would pass the checks above.
  if (c.truncated) {
    EXPECT_NE(es, Kymo::eOk);
    return;
  }
  ASSERT_EQ(es, Kymo::eOk) << wholeMessage;
  std::string fromWhole, fromStreamed;
  ASSERT_EQ(kydbDxfText(whole, fromWhole, message), Kymo::eOk);
  ASSERT_EQ(kydbDxfText(streamed, fromStreamed, message), Kymo::eOk);
  EXPECT_EQ(fromStreamed, fromWhole);
}

// Saving streams the text through a buffer: what reaches the stream is the
// whole text, across many buffers, and a stream that fails fails the write.
TEST_F(KyDbDxfFile, StreamedOutIsTheWholeTextAndAFailingStreamIsRefused)
{
  // Writes one drawing twice, once into a string and once into a stream, and expects the same
  // text. The number of circles is chosen for size and not for what they are.
  KyDbDatabase db;
  buildSample(db);
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    for (int i = 0; i < 20000; ++i)
      space->appendKyDbEntity(id, std::make_unique<KyDbCircle>(KyGePoint3d(i, 0.5 * i, 0),
                                                               KyGeVector3d(0, 0, 1), 1.25));
  }
  std::string whole, message;
  ASSERT_EQ(kydbDxfText(db, whole, message), Kymo::eOk) << message;
  // Guards the test itself: a text under 2 MiB (2097152 bytes) might go out in few buffers and
  // prove little. With 20000 circles that takes about 105 bytes a circle.
  ASSERT_GT(whole.size(), std::size_t(2) << 20);
  std::ostringstream out;
  ASSERT_EQ(kydbWriteDxf(db, out, message), Kymo::eOk) << message;
  EXPECT_EQ(out.str(), whole);

  std::ostringstream failing;
  // With badbit set beforehand, output to the stream fails from the first byte, which stands in
  // for a disk that can't be written without needing one.
  failing.setstate(std::ios::badbit);
  EXPECT_EQ(kydbWriteDxf(db, failing, message), Kymo::eCantOpenFile);
  EXPECT_EQ(message, "the file can't be written");
}

// One byte at a time splits each group in every place it can be split; 7 shifts against the line
// lengths; 4096 is an ordinary block. The lambda makes the case name part of the test name, so
// names must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Pieces, KyDbDxfStream,
                         ::testing::Values(StreamCase{"OneByte", 1, false},
                                           StreamCase{"Seven", 7, false},
                                           StreamCase{"Page", 4096, false},
                                           StreamCase{"AsMuchAsFits", SIZE_MAX, false},
                                           StreamCase{"EndsEarly", 4096, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyDbDxfFile, SequencesOfOtherProgramsAttachToTheirOwner)
{
  // Owner handles left out: the records' order says whose they are.
  const std::string vertex3d = "  0\nVERTEX\n100\nOtDbEntity\n  8\n0\n100\nOtDbVertex\n"
                               "100\nOtDb3dPolylineVertex\n 10\n1\n 20\n2\n 30\n3\n 70\n32\n";
  const std::string text = "  0\nSECTION\n  2\nENTITIES\n"
                           "  0\nPOLYLINE\n100\nOtDbEntity\n  8\n0\n100\nOtDb3dPolyline\n"
                           " 66\n1\n 70\n9\n" +
                           vertex3d + vertex3d + vertex3d +
                           "  0\nSEQEND\n  8\n0\n"
                           "  0\nPOLYLINE\n  5\n60\n100\nOtDbEntity\n  8\n0\n"
                           "100\nOtDb2dPolyline\n 66\n1\n 70\n0\n"
                           "  0\nVERTEX\n100\nOtDbEntity\n  8\n0\n100\nOtDbVertex\n"
                           "100\nOtDb2dVertex\n 10\n0\n 20\n0\n 42\n1\n"
                           "  0\nVERTEX\n100\nOtDbEntity\n  8\n0\n100\nOtDbVertex\n"
                           "100\nOtDb2dVertex\n 10\n2\n 20\n0\n"
                           "  0\nSEQEND\n  8\n0\n"
                           "  0\nENDSEC\n  0\nEOF\n";
  // In the first polyline the 9 in group 70 is 8 + 1, a 3D polyline that is closed, which isClosed
  // checks below. Its three vertices come before its SEQEND, and the second polyline begins a new
  // sequence.
  writeText(mTemp.path("other.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("other.dxf")), Kymo::eOk) << db.lastFileMessage();
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  // Two and not seven: the five vertices must go to their polylines and not be counted as entities
  // of model space.
  EXPECT_EQ(space->numEntities(), 2u);
  std::vector<KyDbObjectId> polylines;
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
    polylines.push_back(it.objectId());
  ASSERT_EQ(polylines.size(), 2u);
  // Indexes follow the order of the file. The first polyline has no handle there, so its position
  // is the only way to find it.
  KyDbOpenGuard<KyDb3dPolyline> spatial(polylines[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(spatial);
  EXPECT_TRUE(spatial->isClosed());
  EXPECT_EQ(spatial->numVertices(), 3u);
  KyDbOpenGuard<KyDb2dPolyline> flat(polylines[1], KyDbOpenMode::eForRead);
  ASSERT_TRUE(flat);
  ASSERT_EQ(flat->numVertices(), 2u);
  double length = 0;
  // Parameter 1 is the second vertex. A bulge is the tangent of a quarter of the arc's angle, so 1
  // means 180 degrees; the chord from (0,0) to (2,0) gives radius 1, and the half circle has
  // length pi.
  ASSERT_EQ(flat->getDistAtParam(1.0, length), Kymo::eOk);
  EXPECT_NEAR(length, std::numbers::pi, 1e-9); // the half circle of bulge 1
}

TEST_F(KyDbDxfFile, UnloadedClassStaysAProxyAndIsWrittenBackUnchanged)
{
  KyDbObjectId refuserId;
  std::string first;
  {
    // The scope destroys this drawing before the class is removed below, so that no object of the
    // class outlives its description.
    KyDbDatabase db;
    refuserId = buildSample(db).refuser;
    first = dxfOf(db, mTemp.path("a.dxf"));
  }
  // From here a reader finds the class named in the file but not in the runtime, as in a program
  // that hasn't loaded the application.
  deleteKyRxClass(KyDbTestDxfRefuser::desc());
  std::string second;
  {
    KyDbDatabase db(false);
    ASSERT_EQ(db.readDxfFile(mTemp.path("a.dxf")), Kymo::eOk) << db.lastFileMessage();
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, refuserId.handle()), Kymo::eOk);
    KyDbOpenGuard<KyDbProxyObject> proxy(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(proxy.status(), Kymo::eOk);
    // The proxy has to remember what it stands for, because the class record is written again from
    // this when the drawing is saved.
    EXPECT_EQ(proxy->originalClass().className, "KyDbTestDxfRefuser");
    EXPECT_EQ(proxy->originalClass().proxyFlags, 129);
    // Closed before the save, so that the proxy isn't held open while it is written.
    proxy.close();
    second = dxfOf(db, mTemp.path("b.dxf"));
    // Native files keep the proxy too.
    ASSERT_EQ(db.saveAs(mTemp.path("b.qdf")), Kymo::eOk);
  }
  // Without this check the next line would also pass if neither file had the record, since
  // recordOf gives an empty string for both.
  ASSERT_FALSE(recordOf(first, refuserId.handle()).empty());
  EXPECT_EQ(recordOf(second, refuserId.handle()), recordOf(first, refuserId.handle()));

  // With the class back, a proxy that went through a program without it must turn into the real
  // object again. Both files were written while the class was missing.
  KyDbTestDxfRefuser::rxInit();
  kyrxBuildClassHierarchy();
  for (const char* file : {"b.dxf", "b.qdf"}) {
    SCOPED_TRACE(file);
    KyDbDatabase db(false);
    const std::string path = mTemp.path(file);
    // The ending of the name picks the reader, so one loop body covers both formats.
    ASSERT_EQ(path.ends_with("dxf") ? db.readDxfFile(path) : db.readQdfFile(path), Kymo::eOk)
        << db.lastFileMessage();
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, refuserId.handle()), Kymo::eOk);
    KyDbOpenGuard<KyDbTestDxfRefuser> refuser(id, KyDbOpenMode::eForRead);
    ASSERT_EQ(refuser.status(), Kymo::eOk);
    EXPECT_EQ(refuser->value, 42.5);
  }
}

// A proxy record's data size comes from the file: one no record can have is
// refused before anything is read for it, and the drawing read into stays.
TEST_F(KyDbDxfFile, AProxyOfASizeNoRecordCanHaveIsRefused)
{
  std::string text;
  {
    KyDbDatabase source;
    buildSample(source);
    text = dxfOf(source, mTemp.path("good.dxf"));
  }
  // The refuser is saved as a proxy, so the text has this marker. Searching for group 93 from
  // there on reaches the proxy's size and not a 93 of some earlier record.
  const std::size_t proxy = text.find("KyDbProxyObject\n");
  ASSERT_NE(proxy, std::string::npos);
  const std::size_t size = text.find("\n 93\n", proxy);
  ASSERT_NE(size, std::string::npos);
  // "\n 93\n" is 5 characters long, so this is where the value starts. Only the digits up to the
  // next line end are replaced, and the rest of the file stays well formed.
  const std::size_t value = size + 5;
  const std::size_t valueEnd = text.find('\n', value);
  // One size is negative. The other is 2^34 + 16, whose low 32 bits are just 16, so a reader that
  // cut it to 32 bits would take it for a small, believable size.
  for (const char* bits : {"-80", "17179869200"}) {
    SCOPED_TRACE(bits);
    writeText(mTemp.path("bad.dxf"), text.substr(0, value) + bits + text.substr(valueEnd));
    KyDbDatabase target;
    const KyDbObjectId line = addLine(target, {0, 0, 0}, {1, 1, 1});
    EXPECT_NE(target.readDxfFile(mTemp.path("bad.dxf")), Kymo::eOk);
    EXPECT_NE(target.lastFileMessage().find("proxy data size"), std::string::npos)
        << target.lastFileMessage();
    // The line was in the target before the read. That its id still leads to the same database
    // shows that the refused file didn't replace the contents.
    EXPECT_EQ(line.database(), &target);
  }
}

// An edit to a good file: the first place that matches from is replaced by to, or, when to is
// null, the text is cut off there. The last field is a piece of the message the reader must give.
struct DamageCase {
  const char* name;
  const char* from;
  const char* to;
  const char* line;
};

class KyDbDxfDamage : public KyDbDxfFile, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(KyDbDxfDamage, IsRefusedWithTheLineAndTheDrawingStays)
{
  const DamageCase& c = GetParam();
  std::string text;
  {
    // A real saved drawing is damaged and not a small handmade text, so the reader has already
    // taken in valid records when it meets the fault.
    KyDbDatabase source;
    buildSample(source);
    text = dxfOf(source, mTemp.path("good.dxf"));
  }
  const std::size_t at = text.find(c.from);
  // Stops the test if the file no longer has the text to damage; otherwise a good file would be
  // read and the failure would point at the reader.
  ASSERT_NE(at, std::string::npos);
  text = c.to ? text.replace(at, std::strlen(c.from), c.to) : text.substr(0, at);
  writeText(mTemp.path("bad.dxf"), text);

  KyDbDatabase target;
  const KyDbObjectId line = addLine(target, {0, 0, 0}, {1, 1, 1});
  EXPECT_NE(target.readDxfFile(mTemp.path("bad.dxf")), Kymo::eOk);
  EXPECT_NE(target.lastFileMessage().find(c.line), std::string::npos) << target.lastFileMessage();
  // A refused file must leave the drawing as it was, so the line added before the read is still
  // valid and still belongs to the target.
  EXPECT_TRUE(line.isValid());
  EXPECT_EQ(line.database(), &target);
}

// Truncated cuts within a section's opening, before its name, while NoEndRecord removes only the
// closing record after complete sections, which must be refused too. BadHex puts two letters that
// aren't hex digits in front of the first line of binary data.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyDbDxfDamage,
    ::testing::Values(DamageCase{"BadCode", "\n 40\n", "\nforty\n", "line "},
                      DamageCase{"Truncated", "ENTITIES", nullptr, "ends"},
                      DamageCase{"NoEndRecord", "  0\nEOF\n", nullptr, "ends before EOF"},
                      DamageCase{"UnknownSection", "\nBLOCKS\n", "\nBLOCKZ\n", "unknown section"},
                      DamageCase{"BadHex", "\n310\n", "\n310\nZZ", "hex"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two layers of one handle: the second takes a new one. A header seed beyond
// any handle is damaged and gives way to the records' handles; only when the
// file has taken the last handle is there none left, and the file is refused.
TEST_F(KyDbDxfFile, RecordOfATakenHandleGetsAFreeOneOrTheFileIsRefused)
{
  // Seeds and handles are hexadecimal. 10000000000 is 2^40, far beyond 32 bits. 100000000 is 2^32,
  // one past the handle FFFFFFFF that both layers of the last case claim, so the second layer has
  // nowhere to go.
  const struct {
    const char* seed;
    const char* handle;
    bool opens;
  } cases[] = {{"30", "1A", true}, {"10000000000", "1A", true}, {"100000000", "FFFFFFFF", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.seed) + " " + c.handle);
    std::string text = "  0\nSECTION\n  2\nHEADER\n  9\n$HANDSEED\n  5\n" + std::string(c.seed) +
                       "\n  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n";
    // Both layers get the same handle on purpose, so the clash occurs in each case and only the
    // seed and the handle decide whether it can be resolved.
    for (const char* name : {"A", "B"})
      text += "  0\nLAYER\n  5\n" + std::string(c.handle) + "\n  2\n" + name + "\n 62\n1\n";
    text += "  0\nENDTAB\n  0\nENDSEC\n  0\nEOF\n";
    KyDbDatabase db(false);
    std::string message;
    const Kymo::ErrorStatus es = kydbReadDxf(db, text, message);
    // Here the refusal itself is the expected result, so the message is checked and the checks on
    // the opened drawing are skipped.
    if (!c.opens) {
      EXPECT_NE(es, Kymo::eOk);
      EXPECT_NE(message.find("no handle is left"), std::string::npos) << message;
      continue;
    }
    ASSERT_EQ(es, Kymo::eOk) << message;
    KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForRead);
    // Neither layer may be lost: the one whose handle was taken has to be in the table under its
    // own name as well as the first.
    EXPECT_TRUE(layers->has("A"));
    EXPECT_TRUE(layers->has("B"));
    EXPECT_TRUE(addLine(db, {0, 0, 0}, {1, 1, 0}).isValid()); // new objects still get handles
  }
}

// A file without the header's seed: a record the reader gives a handle never
// takes the one a later record carries, whether the text is whole or read
// from disk, and whatever the header says of a seed it lacks or damages.
TEST_F(KyDbDxfFile, InventedHandleLeavesLaterRecordsTheirOwn)
{
  // The line has no group 5, so the reader must give it a handle. The circle comes after it and
  // states the handle passed in; an empty one leaves the circle out.
  const auto file = [](const std::string& header, const std::string& circleHandle) {
    return header +
           "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n0\n 10\n0\n 20\n0\n"
           " 11\n1\n 21\n1\n" +
           (circleHandle.empty()
                ? ""
                : "  0\nCIRCLE\n  5\n" + circleHandle + "\n  8\n0\n 10\n5\n 20\n5\n 40\n2\n") +
           "  0\nENDSEC\n  0\nEOF\n";
  };
  // A first read without the circle shows which handle the reader picks for the line. Giving that
  // same handle to the circle below sets up the clash without writing down how handles are chosen.
  KyDbDatabase probe(false);
  std::string message;
  ASSERT_EQ(kydbReadDxf(probe, file("", ""), message), Kymo::eOk) << message;
  std::string lineHandle;
  // The probe's model space holds just the line, so the last id the loop sees is the line's.
  for (KyDbObjectId id : modelSpaceEntities(probe))
    lineHandle = id.handle().text();
  ASSERT_FALSE(lineHandle.empty());

  const std::string damagedSeed = "  0\nSECTION\n  2\nHEADER\n  9\n$HANDSEED\n  5\n10000000000\n"
                                  "  0\nENDSEC\n";
  for (const std::string& header : {std::string(), damagedSeed})
    for (const bool fromDisk : {false, true}) {
      SCOPED_TRACE((header.empty() ? "no seed" : "damaged seed") +
                   std::string(fromDisk ? ", from disk" : ", whole text"));
      const std::string text = file(header, lineHandle);
      KyDbDatabase db(false);
      if (fromDisk) {
        writeText(mTemp.path("seedless.dxf"), text);
        ASSERT_EQ(db.readDxfFile(mTemp.path("seedless.dxf")), Kymo::eOk) << db.lastFileMessage();
      } else {
        ASSERT_EQ(kydbReadDxf(db, text, message), Kymo::eOk) << message;
      }
      KyDbObjectId id;
      // Handle text is hexadecimal, hence base 16: read as decimal, a handle such as 2F would stop
      // at 2.
      ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(std::stoull(lineHandle, nullptr, 16))),
                Kymo::eOk);
      // The handle must lead to the circle that stated it. The count of two then shows that the
      // line is still there under another handle and wasn't replaced.
      EXPECT_TRUE(KyDbOpenGuard<KyDbCircle>(id, KyDbOpenMode::eForRead));
      EXPECT_EQ(modelSpaceEntities(db).size(), 2u);
    }
}

// A dimension style carries its handle in group 105: a seedless file's
// invented handles keep clear of it too, and the file is scanned once however
// many records need a handle.
TEST_F(KyDbDxfFile, SeedlessFileIsScannedOnceAndKeepsDimensionStyleHandles)
{
  // The style claims handle 1, the lowest above zero, and the two points have none. A scan that
  // looked only at group 5 would miss the claim in group 105.
  const std::string text = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nDIMSTYLE\n"
                           "  0\nDIMSTYLE\n105\n1\n  2\nMine\n  0\nENDTAB\n  0\nENDSEC\n"
                           "  0\nSECTION\n  2\nENTITIES\n"
                           "  0\nPOINT\n  8\n0\n 10\n0\n 20\n0\n"
                           "  0\nPOINT\n  8\n0\n 10\n1\n 20\n1\n  0\nENDSEC\n  0\nEOF\n";
  // Each call gives a new source with its own position, starting at 0, over the same text. That is
  // what a restart needs: the reader can go through the text ahead of time and still read it from
  // the beginning. The inner lambda is mutable because it moves its position.
  const auto sourceOf = [&text] {
    return [&text, at = std::size_t(0)](char* into, std::size_t room) mutable {
      const std::size_t n = std::min(room, text.size() - at);
      std::memcpy(into, text.data() + at, n);
      at += n;
      return n;
    };
  };
  int restarts = 0;
  KyDbDatabase db(false);
  std::string message;
  ASSERT_EQ(kydbReadDxfStream(db, sourceOf(), message,
                              [&] {
                                ++restarts;
                                return sourceOf();
                              }),
            Kymo::eOk)
      << message;
  // Two records need a handle, yet the source is asked for again only once, so what the scan found
  // is kept and used for the second.
  EXPECT_EQ(restarts, 1);
  KyDbObjectId id;
  ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(1)), Kymo::eOk);
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->getName(), "Mine");
  EXPECT_EQ(modelSpaceEntities(db).size(), 2u);
}

TEST_F(KyDbDxfFile, FilesOfOtherProgramsOpen)
{
  // No tables, foreign markers, an unknown header variable, unknown records.
  const std::string text = "999\nwritten elsewhere\n"
                           "  0\nSECTION\n  2\nHEADER\n  9\n$OTHERVER\n  1\nAC1009\n"
                           "  9\n$SOMETHING\n 70\n3\n  9\n$CLAYER\n  8\nWalls\n  0\nENDSEC\n"
                           "  0\nSECTION\n  2\nENTITIES\n"
                           "  0\nLINE\n  5\n2F\n100\nOtDbEntity\n 67\n0\n  8\nWalls\n 62\n1\n"
                           "100\nOtDbLine\n 10\n1.0\n 20\n2.0\n 11\n3.0\n 21\n4.0\n"
                           "  0\nCIRCLE\n  8\n0\n 10\n5\n 20\n5\n 30\n0\n 40\n2\n"
                           "  0\nWIDGET\n  8\nParts\n 10\n1\n 20\n1\n"
                           "  0\nENDSEC\n"
                           "  0\nSECTION\n  2\nOBJECTS\n  0\nGADGET\n  5\n40\n  1\nkept\n"
                           "  0\nENDSEC\n  0\nEOF\n";
  // The LINE states a handle, a layer and a color but no Z values, the CIRCLE has no handle, and
  // WIDGET and GADGET are records the reader has no class for.
  writeText(mTemp.path("other.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("other.dxf")), Kymo::eOk) << db.lastFileMessage();
  KyDbObjectId id;
  ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(0x2F)), Kymo::eOk);
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(line);
  EXPECT_EQ(line->layer(), "Walls");
  // Groups 11 and 21 give (3, 4); group 31 is missing and has to read as 0.
  EXPECT_EQ(line->endPoint(), KyGePoint3d(3, 4, 0));
  EXPECT_EQ(line->colorIndex(), 1);
  // The file has no layer table, so "Walls" is known only from the header variable and the line. A
  // layer must have been made for it, and the current layer must point there.
  KyDbOpenGuard<KyDbLayerTableRecord> clayer(db.clayer(), KyDbOpenMode::eForRead);
  EXPECT_EQ(clayer->getName(), "Walls");
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  // The line, the circle and the unknown WIDGET: an entity that can't be understood still keeps
  // its place in model space.
  EXPECT_EQ(space->numEntities(), 3u);
  // The unknown object is kept as it stands and written back.
  const std::string again = dxfOf(db, mTemp.path("again.dxf"));
  EXPECT_NE(again.find("  0\nGADGET\n  5\n40\n  1\nkept\n"), std::string::npos);
  EXPECT_NE(again.find("  0\nWIDGET\n"), std::string::npos);
  // Closes the circle: what was kept unread must also go out in a form that the reader accepts
  // again.
  KyDbDatabase reread(false);
  EXPECT_EQ(reread.readDxfFile(mTemp.path("again.dxf")), Kymo::eOk) << reread.lastFileMessage();
}

// Records a file gives no owner group belong to the dictionary that lists
// them, and go out with it as their owner; a file without a VPORT table
// gets the active viewport's record all the same.
TEST_F(KyDbDxfFile, OwnerlessRecordsBelongToTheirDictionary)
{
  // The dictionaries list their entries as a name in group 3 and a handle in group 350. C lists 40
  // and 41, and 40 lists 42, and none of the four records says who owns it.
  const std::string text = "  0\nSECTION\n  2\nOBJECTS\n"
                           "  0\nDICTIONARY\n  5\nC\n  3\nPARTS\n350\n40\n  3\nNOTES\n350\n41\n"
                           "  0\nDICTIONARY\n  5\n40\n  3\nBOLT\n350\n42\n"
                           "  0\nXRECORD\n  5\n41\n  1\nkept\n"
                           "  0\nGADGET\n  5\n42\n  1\nkept\n"
                           "  0\nENDSEC\n  0\nEOF\n";
  writeText(mTemp.path("owners.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("owners.dxf")), Kymo::eOk) << db.lastFileMessage();
  // Record handle first, expected owner second. 0x42 must belong to 0x40, the dictionary that
  // names it, and not to the outer 0xC.
  const std::pair<std::uint64_t, std::uint64_t> owners[] = {{0x40, 0xC}, {0x41, 0xC}, {0x42, 0x40}};
  for (const auto& [handle, owner] : owners) {
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(handle)), Kymo::eOk) << handle;
    KyDbOpenGuard<KyDbObject> object(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(object->ownerId().handle().value(), owner) << handle;
  }
  const std::string again = dxfOf(db, mTemp.path("again.dxf"));
  // GADGET is unknown and kept unread, yet its written record must now have the owner group 330
  // with handle 40, which the file never stated.
  EXPECT_NE(recordOf(again, KyDbHandle(0x42)).find("330\n40\n"), std::string::npos) << again;
  KyDbOpenGuard<KyDbViewportTable> viewports(db.viewportTableId(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(viewports->has("*Active"));
}

// Extended data stays with its record: a block's does not pass to the entity after it.
TEST_F(KyDbDxfFile, ExtendedDataStaysWithItsRecord)
{
  // The block's note stands directly before the LINE record, with no group of the block between
  // them, so a reader that kept collected data across group 0 would give it to the line.
  const std::string text = "  0\nSECTION\n  2\nBLOCKS\n"
                           "  0\nBLOCK\n  2\nPart\n 70\n0\n 10\n0\n 20\n0\n1001\nKYMO\n1000\nnote\n"
                           "  0\nLINE\n  5\n2F\n  8\n0\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n"
                           "  0\nENDBLK\n  0\nENDSEC\n  0\nEOF\n";
  writeText(mTemp.path("xdata.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("xdata.dxf")), Kymo::eOk) << db.lastFileMessage();
  KyDbObjectId id;
  ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(0x2F)), Kymo::eOk);
  KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(line);
  // The line has no extended data in the file; an entry here could only be the block's.
  EXPECT_TRUE(line->xDataItems().empty());
}

struct MisfitCase {
  const char* name;
  const char* record;   // the damaged record, from its group 0
  const char* group;    // its damaged group
  std::size_t line;     // of the group's code
  const char* noted;    // what the message says became of it
  std::size_t entities; // in model space once read
};

class KyDbDxfMisfit : public KyDbDxfFile, public ::testing::WithParamInterface<MisfitCase> {};

// Text where a number belongs costs that one record: it is kept unread and
// goes out again as it came, through both formats; the message names its line.
TEST_P(KyDbDxfMisfit, MakesOneRecordOpaqueAndNamesItsLine)
{
  const MisfitCase& c = GetParam();
  const std::string text = std::string("  0\nSECTION\n  2\nHEADER\n  9\n$LUNITS\n 70\n") +
                           (c.entities ? "4" : "nan") +
                           "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                           "  0\nLINE\n  5\n2F\n  8\n0\n 10\n1\n 20\n2\n 11\n3\n 21\n4\n" +
                           c.record +
                           "  0\nCIRCLE\n  5\n31\n  8\n0\n 10\n5\n 20\n5\n 40\n2\n"
                           "  0\nENDSEC\n  0\nEOF\n";
  writeText(mTemp.path("misfit.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("misfit.dxf")), Kymo::eOk) << db.lastFileMessage();
  EXPECT_NE(db.lastFileMessage().find("line " + std::to_string(c.line) + ":"), std::string::npos)
      << db.lastFileMessage();
  EXPECT_NE(db.lastFileMessage().find(c.noted), std::string::npos) << db.lastFileMessage();
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
    // The two are the intact LINE and CIRCLE around the damaged record. With a damaged entity it
    // makes 3, because the record stays in model space as a proxy.
    EXPECT_EQ(space->numEntities(), c.entities + 2);
  }
  KyDbObjectId circle;
  ASSERT_EQ(db.getKyDbObjectId(circle, KyDbHandle(0x31)), Kymo::eOk);
  // The circle follows the damaged record, so its radius shows that the reader found its way to
  // the next group 0 and read on from there.
  EXPECT_EQ(KyDbOpenGuard<KyDbCircle>(circle, KyDbOpenMode::eForRead)->radius(), 2);
  // The header case has no damaged record to look for; its variable just keeps its default.
  if (!c.entities)
    return;
  KyDbObjectId damaged;
  ASSERT_EQ(db.getKyDbObjectId(damaged, KyDbHandle(0x30)), Kymo::eOk);
  // Handle 30 was read although a group of the record was wrong, so references to the record would
  // still find it.
  EXPECT_TRUE(KyDbOpenGuard<KyDbProxyEntity>(damaged, KyDbOpenMode::eForRead));
  // Saved natively and back to DXF, the damaged group is there as it was.
  ASSERT_EQ(db.saveAs(mTemp.path("misfit.qdf")), Kymo::eOk) << db.lastFileMessage();
  // A second database reads the native file, so the groups found in again.dxf must have been
  // stored in that format and aren't left over from the first read.
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(mTemp.path("misfit.qdf")), Kymo::eOk) << native.lastFileMessage();
  const std::string again = dxfOf(native, mTemp.path("again.dxf"));
  EXPECT_NE(recordOf(again, KyDbHandle(0x30)).find(c.group), std::string::npos) << again;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KyDbDxfMisfit,
    ::testing::Values(
        MisfitCase{"IntegerNan",
                   "  0\nLWPOLYLINE\n  5\n30\n  8\n0\n 90\n2\n 70\nnan\n"
                   " 10\n0\n 20\n0\n 10\n1\n 20\n1\n",
                   " 70\nnan\n", 37, "LWPOLYLINE is kept unread", 1},
        MisfitCase{"RealWord",
                   "  0\nARC\n  5\n30\n  8\n0\n 10\n0\n 20\n0\n 40\ntwo\n 50\n0\n 51\n90\n",
                   " 40\ntwo\n", 39, "ARC is kept unread", 1},
        MisfitCase{"CoordinateX", "  0\nPOINT\n  5\n30\n  8\n0\n 10\ntwo\n 20\n0\n 30\n0\n",
                   " 10\ntwo\n 20\n0", 35, "POINT is kept unread", 1},
        MisfitCase{"CoordinateY", "  0\nPOINT\n  5\n30\n  8\n0\n 10\n1\n 20\ntwo\n 30\n0\n",
                   " 20\ntwo\n 30\n0", 37, "POINT is kept unread", 1},
        MisfitCase{"CoordinateZ", "  0\nPOINT\n  5\n30\n  8\n0\n 10\n1\n 20\n2\n 30\nthree\n",
                   " 30\nthree\n", 39, "POINT is kept unread", 1},
        MisfitCase{"InXdata",
                   "  0\nPOINT\n  5\n30\n  8\n0\n 10\n0\n 20\n0\n1001\nACME\n1070\n1.5\n",
                   "1070\n1.5\n", 41, "POINT is kept unread", 1},
        MisfitCase{"HeaderVariable", "", "", 7, "keep their defaults", 0},
        // A number past the coordinate range costs its record alike.
        MisfitCase{"LineEndPastTheRange",
                   "  0\nLINE\n  5\n30\n  8\n0\n 10\n0\n 20\n0\n 11\n1e300\n 21\n0\n",
                   " 11\n1e+300\n", 29, "LINE is kept unread and saved as it came: it lies outside",
                   1},
        MisfitCase{"CircleRadiusPastTheRange",
                   "  0\nCIRCLE\n  5\n30\n  8\n0\n 10\n0\n 20\n0\n 40\n2e15\n", " 40\n2e+15\n", 29,
                   "CIRCLE is kept unread and saved as it came: it lies outside", 1},
        MisfitCase{"TextPositionPastTheRange",
                   "  0\nTEXT\n  5\n30\n  8\n0\n 10\n1e300\n 20\n0\n 40\n1\n  1\nhi\n",
                   " 10\n1e+300\n", 29, "TEXT is kept unread and saved as it came: it lies outside",
                   1},
        MisfitCase{"PointPastTheRange", "  0\nPOINT\n  5\n30\n  8\n0\n 10\n0\n 20\n-3e15\n",
                   " 20\n-3e+15\n", 29,
                   "POINT is kept unread and saved as it came: it lies outside", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// A message about a damaged file names the line and what is wrong there, never
// the file's own bytes: they may be the user's private text, or binary.
TEST_F(KyDbDxfFile, AMessageAboutADamagedFileNeverQuotesItsBytes)
{
  // The texts include the word "private" close to the damage, so a message that quoted the line
  // would contain it. Each entry also gives the words that the message must have in place of a
  // quote.
  const struct {
    const char* name;
    std::string text;
    const char* said;
  } cases[] = {
      {"PrivateTextForACode", "private notes\n  0\nEOF\n", "line 1: no group code"},
      {"BinaryForACode",
       std::string("\x7f"
                   "ELF\x02\x01private\n  0\nEOF\n"),
       "line 1: no group code"},
      {"TextWhereANumberBelongs",
       "  0\nSECTION\n  2\nENTITIES\n  0\nPOINT\n  5\n30\n  8\n0\n 10\nprivate notes\n"
       " 20\n0\n 30\n0\n  0\nENDSEC\n  0\nEOF\n",
       "line 11: group 10 holds text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    writeText(mTemp.path("damaged.dxf"), c.text);
    KyDbDatabase db(false);
    // The status isn't checked, because the cases differ: text in a coordinate costs only its
    // record and the file may still open. What counts is the message, which is there in either
    // case.
    db.readDxfFile(mTemp.path("damaged.dxf"));
    EXPECT_NE(db.lastFileMessage().find(c.said), std::string::npos) << db.lastFileMessage();
    EXPECT_EQ(db.lastFileMessage().find("private"), std::string::npos) << db.lastFileMessage();
  }
}

// Names in the file find their record as the tables answer them, whatever
// their case and whether the record was in the file or made for it; a layer
// and a linetype of one name stay apart.
TEST_F(KyDbDxfFile, EntitiesFindTheirLayerAndLinetypeByNameInAnyCase)
{
  // The file has no tables, so layers and linetypes exist only as names on the lines, and the
  // first spelling met is the one that stays.
  std::string text = "  0\nSECTION\n  2\nENTITIES\n";
  const std::pair<const char*, const char*> rows[] = {{"Walls", "Dashed"}, {"Doors", "Doors"},
                                                      {"WALLS", "DASHED"}, {"walls", ""},
                                                      {"doors", "dashed"}, {"Doors", "DOORS"}};
  // Handles are 100, 200 and so on in hexadecimal, so that the check below can find each line from
  // its index. An empty linetype leaves group 6 out and doesn't write an empty value.
  for (std::size_t i = 0; i < std::size(rows); ++i)
    text += "  0\nLINE\n  5\n" + KyDbHandle(0x100 * (i + 1)).text() + "\n  8\n" + rows[i].first +
            (*rows[i].second ? std::string("\n  6\n") + rows[i].second : std::string()) +
            "\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n";
  writeText(mTemp.path("names.dxf"), text + "  0\nENDSEC\n  0\nEOF\n");
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("names.dxf")), Kymo::eOk) << db.lastFileMessage();
  // Row 2 writes WALLS and DASHED but gets the records made for row 0, Walls and Dashed. Row 3 has
  // no group 6 and so answers ByLayer.
  const std::pair<const char*, const char*> expected[] = {{"Walls", "Dashed"}, {"Doors", "Doors"},
                                                          {"Walls", "Dashed"}, {"Walls", "ByLayer"},
                                                          {"Doors", "Dashed"}, {"Doors", "Doors"}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(0x100 * (i + 1))), Kymo::eOk);
    KyDbOpenGuard<KyDbLine> line(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(line) << i;
    EXPECT_EQ(line->layer(), expected[i].first) << i;
    EXPECT_EQ(line->linetype(), expected[i].second) << i;
    // Matters most for rows 1 and 5, where both names are "Doors": a lookup by name alone, without
    // the kind of table, would give the same record for both.
    EXPECT_NE(line->layerId(), line->linetypeId()) << i;
  }
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForRead);
  int count = 0;
  for (KyDbIdIterator it = layers->newIterator(); !it.done(); it.step())
    ++count;
  EXPECT_EQ(count, 3); // "0" and the two the file named
}

// A text finds its style as the style table answers the name in any case; a
// name no style has (though a layer has it) gives the standard style, and a
// layer and a style of one name stay apart.
TEST_F(KyDbDxfFile, TextsFindTheirStyleByNameInAnyCase)
{
  struct Row {
    const char* layer;
    const char* style; // empty: no group 7
    const char* found;
  };
  // Notes is both a layer and a style. Walls and Missing are no styles, so texts that name them
  // get Standard, also when a layer of that name exists. The rows mix spellings and repeat names
  // in changed order, so an answer remembered from one text can't go unnoticed on another.
  const Row rows[] = {{"Notes", "Notes", "Notes"},      {"0", "NOTES", "Notes"},
                      {"0", "titles", "Titles"},        {"Walls", "Walls", "Standard"},
                      {"Notes", "Missing", "Standard"}, {"0", "", "Standard"},
                      {"notes", "notes", "Notes"},      {"Notes", "Titles", "Titles"}};
  std::string text = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n"
                     "  0\nLAYER\n  2\nNotes\n 70\n0\n 62\n3\n  0\nENDTAB\n"
                     "  0\nTABLE\n  2\nSTYLE\n";
  // Only these two styles are in the file. Standard isn't, so the drawing must have it of its own
  // for the rows that fall back to it.
  for (const char* style : {"Notes", "Titles"})
    text += std::string("  0\nSTYLE\n  2\n") + style + "\n 70\n0\n 40\n0.0\n 41\n1.0\n";
  text += "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n";
  for (std::size_t i = 0; i < std::size(rows); ++i)
    text += "  0\nTEXT\n  5\n" + KyDbHandle(0x100 * (i + 1)).text() + "\n  8\n" + rows[i].layer +
            "\n 10\n0\n 20\n0\n 40\n1\n  1\nText\n" +
            (*rows[i].style ? std::string("  7\n") + rows[i].style + "\n" : std::string());
  writeText(mTemp.path("styles.dxf"), text + "  0\nENDSEC\n  0\nEOF\n");
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("styles.dxf")), Kymo::eOk) << db.lastFileMessage();
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(i);
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(0x100 * (i + 1))), Kymo::eOk);
    KyDbOpenGuard<KyDbText> entity(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(entity);
    KyDbOpenGuard<KyDbTextStyleTableRecord> style(entity->textStyle(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->getName(), rows[i].found);
    // In the first row the layer and the style are both "Notes", so only the ids can tell whether
    // the text got the style.
    EXPECT_NE(entity->textStyle(), entity->layerId());
  }
}

TEST_F(KyDbDxfFile, HostWritesOnlyItsOwnNames)
{
  KyDbDatabase db;
  buildSample(db);
  for (auto add : {addPoint, addPolyline, add2dPolyline, addReference, addHatch, addMInsert})
    add(db);
  // An external reference isn't part of the sample; adding one brings its block record into the
  // text that is searched.
  addXrefBlock(db, "Site", true);
  KyDbObjectId materials;
  ASSERT_EQ(kydbMaterialDictionaryId(&db, materials, true), Kymo::eOk);
  const std::string text = dxfOf(db, mTemp.path("a.dxf"));
  EXPECT_NE(text.find("  9\n$KYMOVER\n"), std::string::npos);
  // These names must be present, or the search below for foreign names would prove nothing: the
  // records that could carry such a name have to be in the file.
  for (const char* name : {"KYMO_PROXY_OBJECT", "KYDBDICTIONARYWDFLT", "KYDBPLACEHOLDER",
                           "KYMO_PLOTSTYLENAME", "KYMO_MATERIAL", "{KYMO_XDICTIONARY"})
    EXPECT_NE(text.find(name), std::string::npos) << name;
  expectNoOtherProgramsNames(text);
}

TEST_F(KyDbDxfFile, OtherProgramsNamesReadAsTheHosts)
{
  KyDbDatabase db;
  buildSample(db);
  for (auto add : {add2dPolyline, addReference})
    add(db);
  KyDbObjectId materials;
  ASSERT_EQ(kydbMaterialDictionaryId(&db, materials, true), Kymo::eOk);
  const auto before = kydbSnapshot(db);
  // The host's own text serves twice: as the source of the renamed file and as what must come out
  // again in the end.
  const std::string host = dxfOf(db, mTemp.path("host.dxf"));
  const std::string other = withOtherProgramsNames(host);
  // Makes sure that the renaming took hold. If it had changed nothing, the host would just be
  // reading its own file.
  ASSERT_NE(other.find("  0\nOTDBPLACEHOLDER\n"), std::string::npos);
  ASSERT_NE(other.find("  0\nOTHER_PROXY_OBJECT\n"), std::string::npos);
  writeText(mTemp.path("other.dxf"), other);

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(mTemp.path("other.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(kydbSnapshot(reopened), before);
  // The names of the other program must not survive the read: the saved text is the host's again,
  // character for character.
  EXPECT_EQ(dxfOf(reopened, mTemp.path("again.dxf")), host);
  KyDbObjectId found;
  // This time the dictionary is only looked up, without the argument that was passed when it was
  // set up. Finding the same handle shows that the renamed key was recognized and no second
  // dictionary took its place.
  EXPECT_EQ(kydbMaterialDictionaryId(&reopened, found), Kymo::eOk);
  EXPECT_EQ(found.handle(), materials.handle());
}

TEST_F(KyDbDxfFile, CorpusFilesReadAndGoOutWithTheHostsNames)
{
  // One keeps the name of earlier files of the host: "KY_PLOTSTYLENAME".
  for (const char* name : {"classes.dxf", "drawing.dxf", "meshes.dxf", "other.dxf"}) {
    SCOPED_TRACE(name);
    KyDbDatabase db(false);
    ASSERT_EQ(db.readDxfFile(std::string(KYDB_TEST_CORPUS) + "/KyDbDxfFuzz/" + name), Kymo::eOk)
        << db.lastFileMessage();
    // The saved text isn't compared with the corpus file, which has other names and layout; the
    // snapshots of the two drawings below are compared instead.
    const std::string text = dxfOf(db, mTemp.path(name));
    expectNoOtherProgramsNames(text);
    KyDbDatabase reopened(false);
    EXPECT_EQ(reopened.readDxfFile(mTemp.path(name)), Kymo::eOk) << reopened.lastFileMessage();
    EXPECT_EQ(kydbSnapshot(reopened), kydbSnapshot(db));
  }
}

TEST_F(KyDbDxfFile, OverlayReferenceKeepsItsFlag)
{
  KyDbDatabase db;
  const KyDbObjectId overlay = addXrefBlock(db, "Site", true);
  const KyDbObjectId attached = addXrefBlock(db, "Frame", false);
  const std::string text = dxfOf(db, mTemp.path("a.dxf"));
  // Group 70 is a sum of bits: 4 marks an external reference and 8 an overlay, so the overlay has
  // 12 and the attached block 4. Each pattern includes the name, which ties the flags to the right
  // block.
  EXPECT_NE(text.find("  2\nSite\n 70\n12\n"), std::string::npos);
  EXPECT_NE(text.find("  2\nFrame\n 70\n4\n"), std::string::npos);

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(mTemp.path("a.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  for (const auto& [block, overlaid] : {std::pair{overlay, true}, std::pair{attached, false}}) {
    KyDbObjectId id;
    ASSERT_EQ(reopened.getKyDbObjectId(id, block.handle()), Kymo::eOk);
    KyDbOpenGuard<KyDbBlockTableRecord> record(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(record);
    SCOPED_TRACE(record->getName());
    // Both blocks must still be external references; only the overlay flag differs. Checking the
    // attached one too would show a reader that sets the flag on each reference.
    EXPECT_TRUE(record->isFromExternalReference());
    EXPECT_EQ(record->isFromOverlayReference(), overlaid);
  }
  EXPECT_EQ(dxfOf(reopened, mTemp.path("b.dxf")), text);
}

struct PlotStyleCase {
  const char* name;
  const char* objects; // the OBJECTS section's records
  // Compared with the dictionary's entries in their own order, so a name too many or a changed
  // order fails as well as a missing one.
  std::vector<std::string> names;
  const char* linePlotStyle; // of a line that names "Thick" when the file has it
};

class KyDbDxfPlotStyles : public KyDbDxfFile,
                          public ::testing::WithParamInterface<PlotStyleCase> {};

TEST_P(KyDbDxfPlotStyles, DrawingGetsNormalAsTheDefault)
{
  const PlotStyleCase& c = GetParam();
  // Only a case whose objects include handle 42 may let the line refer to it. That reference,
  // group 390, comes before the OBJECTS section, so the reader must keep the handle and resolve it
  // later.
  const bool thick = std::string(c.linePlotStyle) == "Thick";
  const std::string text = std::string("  0\nSECTION\n  2\nENTITIES\n"
                                       "  0\nLINE\n  5\n30\n100\nOtDbEntity\n  8\n0\n") +
                           (thick ? "390\n42\n" : "") +
                           "100\nOtDbLine\n 10\n0\n 20\n0\n 11\n1\n 21\n1\n  0\nENDSEC\n"
                           "  0\nSECTION\n  2\nOBJECTS\n" +
                           c.objects + "  0\nENDSEC\n  0\nEOF\n";
  writeText(mTemp.path("styles.dxf"), text);
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("styles.dxf")), Kymo::eOk) << db.lastFileMessage();
  KyDbOpenGuard<KyDbDictionaryWithDefault> styles(db.plotStyleNameDictionaryId(),
                                                  KyDbOpenMode::eForRead);
  // The guard opens only an object of this class, so the test also holds for the case where the
  // file has a plain dictionary: the drawing must end up with one that has a default.
  ASSERT_TRUE(styles);
  std::vector<std::string> names;
  for (const auto& [key, id] : styles->entries())
    names.push_back(key);
  EXPECT_EQ(names, c.names);
  KyDbObjectId normal;
  // The same id must come from three sides: the entry under its name, the dictionary's default and
  // the drawing's own function.
  ASSERT_EQ(styles->getAt("Normal", normal), Kymo::eOk);
  EXPECT_EQ(styles->defaultId(), normal);
  EXPECT_EQ(kydbDefaultPlotStyleNameId(&db), normal);
  // Names the file had keep their objects, so what refers to them still does.
  KyDbObjectId line;
  ASSERT_EQ(db.getKyDbObjectId(line, KyDbHandle(0x30)), Kymo::eOk);
  KyDbOpenGuard<KyDbEntity> entity(line, KyDbOpenMode::eForRead);
  EXPECT_EQ(entity->plotStyleName(), c.linePlotStyle);
}

// The three cases are no objects at all, an outer dictionary with nothing in it, and a plain
// dictionary under the earlier key "KY_PLOTSTYLENAME" that has Thick but no Normal. In the last
// one Normal must be added beside Thick.
INSTANTIATE_TEST_SUITE_P(
    Cases, KyDbDxfPlotStyles,
    ::testing::Values(PlotStyleCase{"NoNamedObjects", "", {"Normal"}, "ByLayer"},
                      PlotStyleCase{"NoPlotStyleNames",
                                    "  0\nDICTIONARY\n  5\n40\n330\n0\n100\nOtDbDictionary\n",
                                    {"Normal"},
                                    "ByLayer"},
                      PlotStyleCase{"PlainDictionaryOfEarlierFiles",
                                    "  0\nDICTIONARY\n  5\n40\n330\n0\n100\nKyDbDictionary\n"
                                    "  3\nKY_PLOTSTYLENAME\n350\n41\n"
                                    "  0\nDICTIONARY\n  5\n41\n330\n40\n100\nKyDbDictionary\n"
                                    "  3\nThick\n350\n42\n"
                                    "  0\nKYDBPLACEHOLDER\n  5\n42\n330\n41\n",
                                    {"Normal", "Thick"},
                                    "Thick"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyDbDxfFile, ObjectRecordAmongTheEntitiesGoesWithTheObjects)
{
  KyDbObjectId refuserId;
  std::string text;
  {
    KyDbDatabase db;
    refuserId = buildSample(db).refuser;
    text = dxfOf(db, mTemp.path("a.dxf"));
  }
  // The refusing object's proxy record moved into the ENTITIES section.
  const std::string record = recordOf(text, refuserId.handle());
  // Makes sure that the record found is the proxy, so that it really is an object's record that is
  // moved among the entities.
  ASSERT_NE(record.find("KYMO_PROXY_OBJECT"), std::string::npos);
  text.erase(text.find(record), record.size());
  // "ENTITIES\n" has 9 characters, so the record lands directly after the section's name, in front
  // of the first entity. It is made of whole lines, so the groups on both sides stay intact.
  text.insert(text.find("ENTITIES\n") + 9, record);
  writeText(mTemp.path("moved.dxf"), text);

  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(mTemp.path("moved.dxf")), Kymo::eOk) << db.lastFileMessage();
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
    // Still the four entities of the sample: the moved record must not become a fifth, though it
    // stood in their section.
    EXPECT_EQ(space->numEntities(), 4u);
  }
  KyDbObjectId id;
  ASSERT_EQ(db.getKyDbObjectId(id, refuserId.handle()), Kymo::eOk);
  EXPECT_EQ(KyDbOpenGuard<KyDbTestDxfRefuser>(id, KyDbOpenMode::eForRead)->value, 42.5);
  const std::string again = dxfOf(db, mTemp.path("again.dxf"));
  // The save must not leave its temporary file beside the finished one.
  EXPECT_FALSE(std::filesystem::exists(mTemp.path("again.dxf.tmp")));
  // On the next save the record is back behind the start of the OBJECTS section, so the wrong
  // place isn't carried on.
  EXPECT_GT(again.find(recordOf(again, refuserId.handle())), again.find("OBJECTS\n"));
}

TEST_F(KyDbDxfFile, AuditTakesAnObjectOffAnEntityListOfAnEarlierFile)
{
  KyDbDatabase db;
  const Sample s = buildSample(db);
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    // Puts a dictionary's handle straight on the list of model space through the test access,
    // which makes a drawing like the one an earlier file could hold. The dictionary stays in its
    // own place as well.
    KyDbAccess::appendEntity(*space.get(), s.settings.handle().value());
  }
  ASSERT_EQ(db.saveAs(mTemp.path("old.qdf")), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(mTemp.path("old.qdf")), Kymo::eOk);
  // Saving before the audit leaves the object out of the entities, and doesn't fail.
  const std::string text = dxfOf(reopened, mTemp.path("before.dxf"));
  // The first ENDSEC after "ENTITIES" ends that section, so a record with a greater position lies
  // behind it.
  EXPECT_LT(text.find("  0\nENDSEC\n", text.find("ENTITIES\n")),
            text.find("\n  5\n" + s.settings.handle().text() + "\n"));

  // Without an argument the audit info only counts what is wrong. The second one, made with true,
  // also repairs, and the third counts again to show that nothing is left.
  KyDbAuditInfo check;
  ASSERT_EQ(reopened.audit(&check), Kymo::eOk);
  EXPECT_EQ(check.numErrors(), 1);
  KyDbAuditInfo fix(true);
  ASSERT_EQ(reopened.audit(&fix), Kymo::eOk);
  EXPECT_EQ(fix.numFixes(), 1);
  KyDbAuditInfo after;
  reopened.audit(&after);
  EXPECT_EQ(after.numErrors(), 0);
  KyDbOpenGuard<KyDbBlockTableRecord> space(reopened.modelSpaceId(), KyDbOpenMode::eForRead);
  // Five list entries went in, and the repair takes off just the wrong one.
  EXPECT_EQ(space->numEntities(), 4u);
  KyDbObjectId settings;
  ASSERT_EQ(reopened.getKyDbObjectId(settings, s.settings.handle()), Kymo::eOk);
  KyDbOpenGuard<KyDbDictionary> dictionary(settings, KyDbOpenMode::eForRead);
  ASSERT_TRUE(dictionary);
  // The repair takes the dictionary off the list but must not erase it or cut it from its owner,
  // so it still opens and still has one.
  EXPECT_FALSE(dictionary->ownerId().isNull());
}

TEST_F(KyDbDxfFile, TextGoesOutAsOneLineOfAsciiAndComesBackWhole)
{
  struct Case {
    std::string written, read;
  };
  // NUL, line breaks, a caret, characters beyond ASCII and beyond 16 bits, and
  // a byte of no valid sequence (it comes back as the character of its value).
  const Case cases[] = {
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"one\r\ntwo\x1b", "one\r\ntwo\x1b"},
      {"^J", "^J"},
      {"caf\xC3\xA9 \xE2\x88\x85 \xF0\x9F\x8F\xA0", "caf\xC3\xA9 \xE2\x88\x85 \xF0\x9F\x8F\xA0"},
      {"bad \xFF\xC3", "bad \xC3\xBF\xC3\x83"}};
  KyDbDatabase db;
  std::vector<KyDbObjectId> ids;
  for (const Case& c : cases) {
    auto text = std::make_unique<KyDbText>();
    text->setTextString(c.written);
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    // emplace_back returns a reference to the new id, which the append then fills. The ids
    // therefore stand in the order of the cases, and the index links the two below.
    space->appendKyDbEntity(ids.emplace_back(), std::move(text));
  }
  const std::string file = dxfOf(db, mTemp.path("texts.dxf"));
  // The only control character allowed is the newline that ends a line, so a raw carriage return
  // or NUL from the cases would fail here, as would a byte of 128 or more.
  EXPECT_TRUE(std::all_of(file.begin(), file.end(), [](char c) {
    return c == '\n' ||
           (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) < 128);
  }));
  // A character beyond 16 bits goes out as two escapes. U+1F3E0 less 10000 is F3E0 in hexadecimal;
  // its upper bits give D83C and its low ten bits DFE0.
  EXPECT_NE(file.find("\n  1\ncaf\\U+00E9 \\U+2205 \\U+D83C\\U+DFE0\n"), std::string::npos);

  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readDxfFile(mTemp.path("texts.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  for (std::size_t i = 0; i < ids.size(); ++i) {
    KyDbObjectId id;
    ASSERT_EQ(reopened.getKyDbObjectId(id, ids[i].handle()), Kymo::eOk);
    EXPECT_EQ(KyDbOpenGuard<KyDbText>(id, KyDbOpenMode::eForRead)->textString(), cases[i].read)
        << i;
  }
}

TEST_F(KyDbDxfFile, TextBeyondAsciiReadsInTheFilesCodePage)
{
  struct Case {
    const char* name;
    const char* version;
    const char* codePage; // null: none declared
    std::string value, expected;
  };
  // The same bytes read differently by version and page: E9 is é in page 1252, while C4 E0 in page
  // 1251 are two Cyrillic letters. AC1021 is UTF-8 even with a page declared. Without a page,
  // valid UTF-8 is taken as such, and a lone E9 still reads as é.
  const Case cases[] = {
      {"DeclaredPage", "AC1018", "ANSI_1252", "caf\xE9 \x80", "caf\xC3\xA9 \xE2\x82\xAC"},
      {"OtherPage", "AC1015", "ANSI_1251", "\xC4\xE0", "\xD0\x94\xD0\xB0"},
      {"Escapes", "AC1018", "ANSI_1252", "\\U+00E9\\U+D83C\\U+DFE0", "\xC3\xA9\xF0\x9F\x8F\xA0"},
      {"LaterVersionsAreUtf8", "AC1021", "ANSI_1252", "caf\xC3\xA9", "caf\xC3\xA9"},
      {"NoPageUtf8", "AC1018", nullptr, "caf\xC3\xA9", "caf\xC3\xA9"},
      {"NoPageNotUtf8", "AC1018", nullptr, "caf\xE9", "caf\xC3\xA9"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string header =
        std::string("  0\nSECTION\n  2\nHEADER\n  9\n$OTHERVER\n  1\n") + c.version + "\n";
    // With a null page the variable is left out altogether, which is a different case from one
    // declared but empty.
    if (c.codePage)
      header += std::string("  9\n$OTHERCODEPAGE\n  3\n") + c.codePage + "\n";
    // The value goes into the file as raw bytes. Version and page come in the header before it, so
    // the reader knows both when it reaches the text.
    writeText(mTemp.path("page.dxf"),
              header +
                  "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
                  "  0\nTEXT\n  5\n30\n  8\n0\n 10\n0\n 20\n0\n 40\n1\n  1\n" +
                  c.value + "\n  0\nENDSEC\n  0\nEOF\n");
    KyDbDatabase db(false);
    ASSERT_EQ(db.readDxfFile(mTemp.path("page.dxf")), Kymo::eOk) << db.lastFileMessage();
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(0x30)), Kymo::eOk);
    KyDbOpenGuard<KyDbText> text(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textString(), c.expected);
  }
}
