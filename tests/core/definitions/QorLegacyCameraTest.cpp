// QorLegacyCameraTest.cpp - cameras of the older release: read from a file
// they become cameras; saving for an older format writes them in their
// older form; identifiers in the compact alphabet.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyDbSaveVersion.h"
#include "KyDbSymbolTable.h"
#include "KyQorCamera.h"
#include "QorClassificationTestEnv.h"
#include "QorDbCamera.h"

namespace {

using QorLegacyCameraTest = QorClassificationTest;

/// The model-space entities of the drawing.
KyDbObjectIdArray entitiesOf(KyDbDatabase& db)
{
  // The ids are copied out while the block is open, and the guard closes it on return. Callers
  // depend on that: a block still held open for reading makes qorConvertLegacyCamera fail, as the
  // busy-block test below shows.
  KyDbObjectIdArray ids;
  KyDbOpenGuard<KyDbBlockTableRecord> model(db.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = model->newIterator(); !it.done(); it.step())
    ids.push_back(it.objectId());
  return ids;
}

/// Adds a layer of the name to the drawing.
void addLayer(KyDbDatabase& db, const char* name)
{
  KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
  auto layer = std::make_unique<KyDbLayerTableRecord>();
  layer->setName(name);
  KyDbObjectId layerId;
  // ASSERT_EQ is allowed here because the function returns void. A failure leaves this function
  // only; the calling test runs on.
  ASSERT_EQ(layers->add(std::move(layer), layerId), Kymo::eOk);
}

/// Saves the drawing in the format the file's extension names and reads it into `read`.
::testing::AssertionResult saveAndRead(KyDbDatabase& db, const std::string& file,
                                       KyDbDatabase& read)
{
  // The one flag picks both writer and reader, so the two always match. The comparison minds case,
  // and a name without ".dxf" at its end, such as "older.qdf", takes the native pair saveAs and
  // readDrawingFile.
  const bool dxf = file.ends_with(".dxf");
  if ((dxf ? db.dxfOut(file) : db.saveAs(file)) != Kymo::eOk)
    return ::testing::AssertionFailure() << "not saved: " << db.lastFileMessage();
  // The result goes into a second database, so what a test finds in `read` came through the file
  // and not from objects still in memory.
  if ((dxf ? read.readDxfFile(file) : read.readDrawingFile(file)) != Kymo::eOk)
    return ::testing::AssertionFailure() << "not read: " << read.lastFileMessage();
  return ::testing::AssertionSuccess();
}

// `lens` is set on the older camera before saving; `convertedLens` is what the new camera must
// report after the conversion. They differ where the conversion limits the value.
struct OlderCase {
  const char* name;
  double lens;
  double convertedLens;
};

class QorLegacyCameraConversionTest : public QorLegacyCameraTest,
                                      public ::testing::WithParamInterface<OlderCase> {};

// The older camera is saved and read back in both formats, then converted in place. One pass uses
// the conversion of a whole drawing and the other that of a single id, so both ways in are
// covered.
TEST_P(QorLegacyCameraConversionTest, AnOlderCameraReadFromAFileBecomesAGlyphOnlyCamera)
{
  addLayer(mDb, "Views");
  auto older = std::make_unique<KyQorCamera>();
  // The vector is not of unit length on purpose: its length carries the distance to the target.
  // (10, 0, 0) must come back as the x direction (1, 0, 0) and a target distance of 10.
  older->direction = KyGeVector3d(10, 0, 0);
  older->lensLength = GetParam().lens;
  older->name = "Porch";
  const KyDbObjectId id = append(std::move(older));
  // The unnamed guard lives until the end of the statement, so the camera is closed again before
  // the drawing is saved.
  KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->setLayer("Views");
  for (const char* name : {"older.qdf", "older.dxf"}) {
    SCOPED_TRACE(name);
    const bool dxf = std::string(name).ends_with(".dxf");
    KyDbDatabase read(false);
    ASSERT_TRUE(saveAndRead(mDb, path(name), read));
    const KyDbObjectIdArray before = entitiesOf(read);
    ASSERT_EQ(before.size(), 1u);
    // qorConvertLegacyCameras takes no ids: it works on the cameras noted while the file was read.
    // The DXF pass names the camera itself and so also checks the returned success.
    if (!dxf) {
      qorConvertLegacyCameras(&read);
    } else {
      EXPECT_TRUE(qorConvertLegacyCamera(before[0]));
    }
    const KyDbObjectIdArray after = entitiesOf(read);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0], before[0]) << "the camera takes the older one's id";
    KyDbOpenGuard<QorDbCamera> camera(after[0], KyDbOpenMode::eForRead);
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->name(), "Porch");
    EXPECT_TRUE(camera->xDirection().isEqualTo(KyGeVector3d::kXAxis));
    EXPECT_NEAR(camera->targetDistance(), 10.0, 1e-12);
    EXPECT_EQ(camera->lensLength(), GetParam().convertedLens);
    EXPECT_TRUE(camera->isGlyphOnly());
    // The read drawing has a layer record of its own, so the layer is compared by its name and not
    // by an id from mDb.
    KyDbOpenGuard<KyDbSymbolTableRecord> onLayer(camera->layerId(), KyDbOpenMode::eForRead);
    EXPECT_EQ(onLayer->getName(), "Views");
  }
}

// 50 passes through unchanged, while 600 comes back as 500.
INSTANTIATE_TEST_SUITE_P(Lenses, QorLegacyCameraConversionTest,
                         ::testing::Values(OlderCase{"Fifty", 50, 50},
                                           OlderCase{"TooLong", 600, 500}),
                         [](const auto& info) { return std::string(info.param.name); });

/// The kinds of persistent reactor an older camera may carry.
enum class Reactor { kCamera, kOther };

// For two camera reactors `attached` is {kCamera, kCamera} and `kept` is {1}: the one at place 0
// goes, the one at place 1 stays.
struct ReactorCase {
  const char* name;
  std::vector<Reactor> attached;
  /// Those the camera keeps after its conversion, by their place in `attached`.
  std::vector<std::size_t> kept;
};

class QorLegacyCameraReactorTest : public QorLegacyCameraTest,
                                   public ::testing::WithParamInterface<ReactorCase> {
protected:
  /// An older camera carrying reactors of the kinds given, in order, and their ids.
  KyDbObjectId addWatchedCamera(KyDbObjectIdArray& reactors)
  {
    // The camera enters the drawing first, because its id is needed to add each reactor and to
    // open the camera again for the link.
    const KyDbObjectId camera = append(std::make_unique<KyQorCamera>());
    for (Reactor kind : GetParam().attached) {
      std::unique_ptr<KyDbObject> reactor;
      if (kind == Reactor::kCamera)
        reactor = std::make_unique<KyQorCameraReactor>();
      else
        reactor = std::make_unique<KyDbXrecord>();
      KyDbObjectId id;
      // EXPECT_EQ is used since the ASSERT macros do not compile in a function that returns a
      // value.
      EXPECT_EQ(mDb.addObject(std::move(reactor), id, camera), Kymo::eOk);
      // Adding the object to the drawing does not make it a reactor; this call puts its id in the
      // camera's list. The unnamed guard closes the camera at the end of the statement, so the
      // next round can open it for writing again.
      EXPECT_EQ(
          KyDbOpenGuard<KyDbObject>(camera, KyDbOpenMode::eForWrite)->addPersistentReactor(id),
          Kymo::eOk);
      // The ids keep the order of `attached`, so the places in `kept` index this array too.
      reactors.push_back(id);
    }
    return camera;
  }
};

// The converted camera receives the older one's reactors; the first older
// camera reactor among them is detached and erased, the others stay.
TEST_P(QorLegacyCameraReactorTest, TheFirstCameraReactorIsDetachedAndErased)
{
  const ReactorCase& c = GetParam();
  KyDbObjectIdArray attached;
  const KyDbObjectId older = addWatchedCamera(attached);
  for (const char* name : {"older.qdf", "older.dxf"}) {
    SCOPED_TRACE(name);
    KyDbDatabase read(false);
    ASSERT_TRUE(saveAndRead(mDb, path(name), read));
    // An object id belongs to one open database, but the handle is saved with the object. The
    // lambda therefore goes from an id of mDb to its handle and from there to the id in `read`;
    // when the lookup fails the id stays null and the expectation reports it.
    auto inRead = [&read](KyDbObjectId id) {
      KyDbObjectId there;
      EXPECT_EQ(read.getKyDbObjectId(there, id.handle()), Kymo::eOk);
      return there;
    };
    qorConvertLegacyCameras(&read);
    // The converted camera is found through the older camera's handle, so this also checks that
    // the handle carries over.
    KyDbOpenGuard<QorDbCamera> camera(inRead(older), KyDbOpenMode::eForRead);
    ASSERT_TRUE(camera);
    KyDbObjectIdArray kept;
    for (std::size_t at : c.kept)
      kept.push_back(inRead(attached[at]));
    // The arrays are compared whole, so a missing reactor, an extra one or a changed order fails.
    EXPECT_EQ(camera->getPersistentReactors(), kept);
    for (std::size_t at = 0; at < attached.size(); ++at) {
      const bool stays = std::find(c.kept.begin(), c.kept.end(), at) != c.kept.end();
      // The handle lookup has to succeed for the erased reactor as well: it stays known to the
      // drawing, marked as erased. With `kept` {1}, place 0 must be erased and place 1 must not.
      EXPECT_EQ(inRead(attached[at]).isErased(), !stays) << at;
    }
  }
}

// In the case with another object first, the search has to pass over place 0 and take the camera
// reactor at place 1.
INSTANTIATE_TEST_SUITE_P(
    Reactors, QorLegacyCameraReactorTest,
    ::testing::Values(
        ReactorCase{"None", {}, {}}, ReactorCase{"OneCameraReactor", {Reactor::kCamera}, {}},
        ReactorCase{"AnOtherObjectThenACameraReactor", {Reactor::kOther, Reactor::kCamera}, {0}},
        ReactorCase{"TwoCameraReactors", {Reactor::kCamera, Reactor::kCamera}, {1}}),
    [](const auto& info) { return std::string(info.param.name); });

// A camera its block won't take is no conversion: the older one stays as it was.
TEST_F(QorLegacyCameraTest, AnOlderCameraWhoseBlockIsBusyStaysAsItWas)
{
  auto older = std::make_unique<KyQorCamera>();
  older->name = "Porch";
  const KyDbObjectId id = append(std::move(older));
  {
    // Holding the block open during the call is what makes the conversion fail. The inner scope
    // then closes it before entitiesOf opens the block again.
    KyDbOpenGuard<KyDbBlockTableRecord> busy(mDb.modelSpaceId(), KyDbOpenMode::eForRead);
    EXPECT_FALSE(qorConvertLegacyCamera(id));
  }
  // The same id must still open as the older class, and the block must list nothing else: a failed
  // conversion leaves neither a half-made camera nor a second entity.
  KyDbOpenGuard<KyQorCamera> kept(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->name, "Porch");
  EXPECT_EQ(entitiesOf(mDb), KyDbObjectIdArray{id});
}

TEST_F(QorLegacyCameraTest, OnlyCamerasReadFromAFileAreNotedAndOtherObjectsAreNotConverted)
{
  auto older = std::make_unique<KyQorCamera>();
  older->direction = KyGeVector3d(0, 5, 0);
  const KyDbObjectId id = append(std::move(older));
  KyDbOpenGuard<KyQorCamera> source(id, KyDbOpenMode::eForRead);
  // A memory filer of the copy kind stands against reading from a file: the same fields pass
  // through qdfInFields, yet the camera must not be noted for conversion.
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(source->qdfOutFields(&out), Kymo::eOk);
  // The same object is opened for writing next, so the reading guard has to let go of it first.
  source.close();
  KyDbOpenGuard<KyQorCamera> copy(id, KyDbOpenMode::eForWrite);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, &mDb, out.buffer());
  ASSERT_EQ(copy->qdfInFields(&in), Kymo::eOk);
  copy.close();
  qorConvertLegacyCameras(&mDb);
  EXPECT_TRUE(KyDbOpenGuard<KyQorCamera>(id, KyDbOpenMode::eForRead)) << "not noted";
  // The layer's id is valid but names no older camera, so the call must return false.
  EXPECT_FALSE(qorConvertLegacyCamera(mDb.layerZero()));
}

TEST_F(QorLegacyCameraTest, SavingForFormat21WritesTheOlderFormWithTheTargetAsDirection)
{
  auto camera = std::make_unique<QorDbCamera>();
  camera->setLocation(KyGePoint3d(1, 2, 3));
  // The target lies 12 along y from the location, (1, 14, 3) - (1, 2, 3) = (0, 12, 0). That
  // difference, not brought to unit length, is the direction expected below.
  camera->setTarget(KyGePoint3d(1, 14, 3));
  camera->setName("Stair");
  camera->setLensLength(50);
  KyDbObject* replacement = nullptr;
  KyDbObjectId replaceId;
  // This starts as true so that the later check for false proves the call for format 21 set it.
  bool exchange = true;
  ASSERT_EQ(camera->decomposeForSave(22, replacement, replaceId, exchange), Kymo::eOk);
  EXPECT_EQ(replacement, nullptr) << "newer formats keep the camera";
  ASSERT_EQ(camera->decomposeForSave(21, replacement, replaceId, exchange), Kymo::eOk);
  // The caller owns the replacement. It is taken over before the next ASSERT, which could
  // otherwise leave the test without deleting it.
  std::unique_ptr<KyDbObject> owned(replacement);
  const auto* older = KyQorCamera::cast(replacement);
  ASSERT_NE(older, nullptr);
  EXPECT_FALSE(exchange);
  EXPECT_TRUE(older->position.isEqualTo(KyGePoint3d(1, 2, 3)));
  EXPECT_TRUE(older->direction.isEqualTo(KyGeVector3d(0, 12, 0)));
  EXPECT_EQ(older->name, "Stair");
  EXPECT_EQ(older->lensLength, 50.0);
  EXPECT_EQ(older->firstNumber, 23);
  EXPECT_EQ(older->numbers[0], 4);
  EXPECT_EQ(older->numbers[1], 5);
  EXPECT_EQ(older->numbers[2], 1);
  // 25 digits of five bits and a last one of three bits, hence 0 to 7, make 125 + 3 = 128 bits.
  EXPECT_TRUE(std::regex_match(older->identifier, std::regex("[0-9A-V]{25}[0-7]")))
      << older->identifier;
}

// Saved for format 21 a camera goes out in its older form, on its layer and
// with its description; read back it is a glyph-only camera again.
TEST_F(QorLegacyCameraTest, ACameraSavedForFormat21ComesBackAsAGlyphOnlyCamera)
{
  addLayer(mDb, "Views");
  auto camera = std::make_unique<QorDbCamera>();
  camera->setLocation(KyGePoint3d(1, 2, 3));
  camera->setTarget(KyGePoint3d(1, 14, 3));
  camera->setName("Stair");
  camera->setLensLength(50);
  camera->setDescription("landing");
  const KyDbObjectId id = append(std::move(camera));
  KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForWrite)->setLayer("Views");
  const std::string file = path("older.qdf");
  ASSERT_EQ(kydbSaveAs(mDb, file, false, 21), Kymo::eOk) << mDb.lastFileMessage();
  // The older form replaces the camera in the file alone; in the open drawing the id still leads
  // to the new class.
  EXPECT_TRUE(KyDbOpenGuard<QorDbCamera>(id, KyDbOpenMode::eForRead)) << "the drawing keeps it";

  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  const KyDbObjectIdArray saved = entitiesOf(read);
  ASSERT_EQ(saved.size(), 1u);
  {
    // The scope closes the older camera before the conversion, which puts the new one under the
    // same id.
    KyDbOpenGuard<KyQorCamera> older(saved[0], KyDbOpenMode::eForRead);
    ASSERT_TRUE(older);
    EXPECT_EQ(older->name, "Stair");
    EXPECT_EQ(older->description, "landing");
    EXPECT_EQ(older->layer(), "Views");
  }
  qorConvertLegacyCameras(&read);
  KyDbOpenGuard<QorDbCamera> converted(saved[0], KyDbOpenMode::eForRead);
  ASSERT_TRUE(converted);
  EXPECT_EQ(converted->name(), "Stair");
  EXPECT_TRUE(converted->isGlyphOnly());
  EXPECT_NEAR(converted->targetDistance(), 12.0, 1e-12);
  EXPECT_TRUE(converted->xDirection().isEqualTo(KyGeVector3d::kYAxis));
  EXPECT_EQ(converted->lensLength(), 50.0);
  EXPECT_EQ(converted->layer(), "Views");
}

TEST_F(QorLegacyCameraTest, CompactIdentifiersAreNewEachTime)
{
  const std::string first = qorMakeCompactUniqueId();
  EXPECT_NE(first, qorMakeCompactUniqueId());
}

/// The 32 hexadecimal digits a compact identifier was made of, read back from
/// its base-32 digits; empty when one is not such a digit.
std::vector<int> hexDigitsOf(const std::string& id)
{
  // A character's place in this string is its value: '0' is 0, 'A' is 10 and 'V' is 31.
  static const std::string kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUV";
  std::vector<int> values;
  for (char c : id) {
    const std::size_t value = kDigits.find(c);
    if (value == std::string::npos)
      return {};
    values.push_back(static_cast<int>(value));
  }
  std::vector<int> hex;
  // Four base-32 digits hold 20 bits, the same as five hexadecimal digits. Six such groups use up
  // 24 of the 26 characters and give 30 of the 32 digits.
  for (int k = 0; k < 6; ++k) {
    int bits = 0;
    for (int i = 0; i < 4; ++i)
      bits = bits * 32 + values[4 * k + i];
    for (int shift = 16; shift >= 0; shift -= 4)
      hex.push_back((bits >> shift) & 15);
  }
  // The last two characters hold the remaining eight bits, five and three. With values 21 and 6,
  // 21 / 2 gives the digit 10, and the odd bit left over gives 1 * 8 + 6 = 14. The function counts
  // on 26 characters, which its caller asserts first.
  hex.push_back(values[24] / 2);
  hex.push_back((values[24] % 2) * 8 + values[25]);
  return hex;
}

// Each identifier carries its random GUID's 128 bits five at a time: read
// back, the GUID's version digit is 4 and its variant digit 8 to B.
TEST_F(QorLegacyCameraTest, CompactIdentifiersHoldTheirGuidsBitsInBase32)
{
  // One random digit would be 4 in one case of sixteen, so a single identifier would prove little;
  // 64 of them do.
  for (int n = 0; n < 64; ++n) {
    const std::string id = qorMakeCompactUniqueId();
    SCOPED_TRACE(id);
    ASSERT_EQ(id.size(), 26u);
    EXPECT_GE(id.back(), '0');
    EXPECT_LE(id.back(), '7');
    const std::vector<int> hex = hexDigitsOf(id);
    ASSERT_EQ(hex.size(), 32u);
    // Counted from 0, place 12 holds the version digit and place 16 the variant digit.
    EXPECT_EQ(hex[12], 4);
    EXPECT_GE(hex[16], 8);
    EXPECT_LE(hex[16], 11);
  }
}

} // namespace
