// KyDbDxfExchangeTest.cpp - DXF exchanged with other programs: their files of
// every version open whole and save back with every entity kind, and what the
// host writes keeps the format's usual group order per record.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <numbers>
#include <sstream>
#include <tuple>

#include <gtest/gtest.h>

#include "KyDbAccess.h"
#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbDimension.h"
#include "KyDbEllipse.h"
#include "KyDbFcf.h"
#include "KyDbForeignDxf.h"
#include "KyDbHatch.h"
#include "KyDbImage.h"
#include "KyDbLayout.h"
#include "KyDbLeader.h"
#include "KyDbLine.h"
#include "KyDbMText.h"
#include "KyDbMaterial.h"
#include "KyDbMline.h"
#include "KyDbPolyline.h"
#include "KyDbProxy.h"
#include "KyDbShape.h"
#include "KyDbSpline.h"
#include "KyDbSymbolTable.h"
#include "KyDbTestEntities.h"
#include "KyDbTestUtil.h"
#include "KyDbText.h"
#include "KyRxClass.h"

namespace {
/// Model space's entities by record type; entities kept as they stood by the
/// type they had.
std::map<std::string, int> countsByType(KyDbDatabase& db)
{
  std::map<std::string, int> counts;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    const KyDbProxyClassInfo* proxy = kydbProxyClassOf(*entity.get());
    ++counts[proxy ? proxy->dxfName : entity->isA()->dxfName()];
  }
  return counts;
}

/// The objects (by handle and class) that differ between two snapshots.
std::vector<std::string> differences(KyDbDatabase& a, KyDbDatabase& b)
{
  auto one = kydbSnapshot(a), two = kydbSnapshot(b);
  std::vector<std::string> differing;
  for (const auto& [handle, object] : one)
    if (auto found = two.find(handle); found == two.end() || found->second != object)
      differing.push_back(KyDbHandle(handle).text() + " " + object.first);
  for (const auto& [handle, object] : two)
    if (!one.count(handle))
      differing.push_back(KyDbHandle(handle).text() + " " + object.first + " (new)");
  return differing;
}

/// The first model-space entity of the class.
template <class T> KyDbObjectId firstOf(KyDbDatabase& db, int skip = 0)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbEntity> entity(it.objectId(), KyDbOpenMode::eForRead);
    if (entity->isA() == T::desc() && skip-- == 0)
      return it.objectId();
  }
  return {};
}

using Groups = std::vector<std::pair<int, std::string>>;

/// The groups of each record of the type, from its handle on.
std::vector<Groups> recordsOf(const std::string& text, const std::string& type)
{
  std::istringstream in(text);
  std::string code, value;
  std::vector<Groups> records;
  bool inside = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    const int number = std::stoi(code);
    if (number == 0) {
      inside = value == type;
      if (inside)
        records.emplace_back();
    } else if (inside) {
      records.back().emplace_back(number, value);
    }
  }
  return records;
}

/// The groups of each record of the type after its last subclass marker:
/// what the record's own class read and wrote back.
std::vector<Groups> ownGroupsOf(const std::string& text, const std::string& type)
{
  std::vector<Groups> records = recordsOf(text, type);
  for (Groups& record : records) {
    const auto marker = std::find_if(record.rbegin(), record.rend(),
                                     [](const auto& group) { return group.first == 100; });
    record.erase(record.begin(), marker.base());
  }
  return records;
}

/// The group codes of the nth record of the type, from its handle on.
std::string codesOf(const std::string& text, const std::string& type, int nth = 0)
{
  const std::vector<Groups> records = recordsOf(text, type);
  std::string codes;
  if (nth < int(records.size()))
    for (const auto& [code, value] : records[std::size_t(nth)])
      codes += (codes.empty() ? "" : " ") + std::to_string(code);
  return codes;
}

/// The last value of the group in the record (empty when it has none).
std::string valueOf(const Groups& record, int code)
{
  std::string found;
  for (const auto& [number, value] : record)
    if (number == code)
      found = value;
  return found;
}

/// What breaks the file's structure, one line per fault: each record past the
/// header with one handle of its own, an owner outside the reactor and
/// extension groups that is a record of the file (none only for tables and
/// the root dictionary), table records under both markers and owned by their
/// table, and blocks paired BLOCK/ENDBLK and owned by their block record.
std::vector<std::string> structuralFaults(const std::string& text)
{
  struct Record {
    std::string section, type;
    Groups groups;
  };
  std::vector<Record> records;
  {
    std::istringstream in(text);
    std::string code, value, section;
    bool named = false;
    while (std::getline(in, code) && std::getline(in, value)) {
      const int number = std::stoi(code);
      if (named) {
        section = value, named = false;
      } else if (number == 0) {
        named = value == "SECTION";
        if (!named && value != "ENDSEC" && value != "EOF" && section != "HEADER" &&
            section != "CLASSES" && value != "ENDTAB")
          records.push_back({section, value, {}});
      } else if (!records.empty()) {
        records.back().groups.emplace_back(number, value);
      }
    }
  }
  std::vector<std::string> faults;
  std::map<std::string, const Record*> byHandle;
  for (const Record& record : records) {
    const int handleCode = record.type == "DIMSTYLE" ? 105 : 5;
    const auto handles = std::ranges::count_if(
        record.groups, [&](const auto& group) { return group.first == handleCode; });
    const std::string handle = valueOf(record.groups, handleCode);
    if (handles != 1 || handle.empty() || !byHandle.emplace(handle, &record).second)
      faults.push_back(record.type + " " + handle + ": no handle of its own");
  }
  auto ownerOf = [](const Record& record) {
    int depth = 0;
    for (const auto& [code, value] : record.groups) {
      if (code == 102)
        depth += value.starts_with("{") ? 1 : -1;
      else if (code == 330 && depth == 0)
        return value;
    }
    return std::string();
  };
  const Record* table = nullptr;
  const Record* block = nullptr;
  bool rootSeen = false;
  for (const Record& record : records) {
    const std::string name = record.type + " " + valueOf(record.groups, 5);
    const std::string owner = ownerOf(record);
    const bool root = record.section == "OBJECTS" && !rootSeen;
    rootSeen |= record.section == "OBJECTS";
    if (record.type == "TABLE" || root) {
      if (owner != "0")
        faults.push_back(name + ": owner " + owner + " where none is");
      table = record.type == "TABLE" ? &record : table;
      continue;
    }
    const auto found = byHandle.find(owner);
    if (found == byHandle.end()) {
      faults.push_back(name + ": owner " + owner + " is no record of the file");
      continue;
    }
    if (record.section == "TABLES") {
      const auto markers = std::ranges::count(
          record.groups, std::pair<int, std::string>(100, "KyDbSymbolTableRecord"));
      if (found->second != table || markers != 1)
        faults.push_back(name + ": table record outside its table or its markers");
    }
    if (record.type == "BLOCK") {
      if (block)
        faults.push_back(name + ": block inside a block");
      block = &record;
      if (found->second->type != "BLOCK_RECORD" ||
          valueOf(found->second->groups, 2) != valueOf(record.groups, 2))
        faults.push_back(name + ": not owned by the record of its name");
    } else if (record.type == "ENDBLK") {
      if (!block || ownerOf(*block) != owner)
        faults.push_back(name + ": ends no block of its owner");
      block = nullptr;
    }
  }
  if (block)
    faults.push_back("a block without its ENDBLK");
  return faults;
}

// The check itself sees a block left open, a record without a handle and an owner the file lacks.
TEST(KyDbDxfStructure, CheckFindsBrokenRecords)
{
  const std::string text = "  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nBLOCK_RECORD\n  5\n1\n"
                           "330\n0\n  0\nBLOCK_RECORD\n  5\n2\n330\n1\n100\nKyDbSymbolTableRecord\n"
                           "  2\nBox\n  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nBLOCKS\n"
                           "  0\nBLOCK\n  5\n3\n330\n2\n  2\nBox\n  0\nLINE\n330\n2\n"
                           "  0\nCIRCLE\n  5\n4\n330\n9\n  0\nENDSEC\n  0\nEOF\n";
  EXPECT_EQ(structuralFaults(text),
            (std::vector<std::string>{"LINE : no handle of its own",
                                      "CIRCLE 4: owner 9 is no record of the file",
                                      "a block without its ENDBLK"}));
}

/// The drawing's layouts in tab order: their names and their spaces' names.
std::vector<std::pair<std::string, std::string>> layoutsOf(KyDbDatabase& db)
{
  std::map<int, std::pair<std::string, std::string>> byTab;
  KyDbOpenGuard<KyDbDictionary> layouts(kydbLayoutDictionaryId(&db), KyDbOpenMode::eForRead);
  if (!layouts)
    return {};
  for (const auto& [key, id] : layouts->entries()) {
    KyDbOpenGuard<KyDbLayout> layout(id, KyDbOpenMode::eForRead);
    if (!layout)
      continue;
    KyDbOpenGuard<KyDbBlockTableRecord> space(layout->getBlockTableRecordId(),
                                              KyDbOpenMode::eForRead);
    byTab[layout->getTabOrder()] = {layout->getLayoutName(), space ? space->getName() : ""};
  }
  std::vector<std::pair<std::string, std::string>> inOrder;
  for (const auto& [tab, layout] : byTab)
    inOrder.push_back(layout);
  return inOrder;
}
} // namespace

class KyDbDxfForeignFile : public ::testing::TestWithParam<const char*> {
protected:
  KyDbTempFile mTemp{std::string("foreign-") + GetParam()};
};

// Each version's file opens with every entity kind read natively (the unknown
// kind kept whole), its values as the file gives them, and saves back with the
// same entities by type.
TEST_P(KyDbDxfForeignFile, OpensWholeAndSavesBackEveryEntity)
{
  KyDbForeignDxf foreign(GetParam(), 1);
  const std::string path = mTemp.path("other.dxf");
  std::ofstream(path, std::ios::binary) << foreign.text();
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(path), Kymo::eOk) << db.lastFileMessage();
  std::map<std::string, int> expected;
  for (const auto& [type, count] : foreign.entityCounts())
    if (count > 0)
      expected[type] = count;
  EXPECT_EQ(countsByType(db), expected);
  {
    KyDbOpenGuard<KyDbText> text(firstOf<KyDbText>(db), KyDbOpenMode::eForRead);
    EXPECT_EQ(text->textString(), "Hall \xC3\x89t\xC3\xA9");
    KyDbOpenGuard<KyDbMText> longText(firstOf<KyDbMText>(db, 1), KyDbOpenMode::eForRead);
    EXPECT_EQ(longText->contents(), std::string(300, 'a') + std::string(300, 'b') + "end");
    KyDbOpenGuard<KyDbBlockReference> insert(firstOf<KyDbBlockReference>(db),
                                             KyDbOpenMode::eForRead);
    EXPECT_EQ(insert->scaleFactors().sz, 1.0);
    KyDbOpenGuard<KyDbAttribute> attribute(insert->attributeIterator().objectId(),
                                           KyDbOpenMode::eForRead);
    ASSERT_TRUE(attribute);
    EXPECT_EQ(attribute->tag(), "NUMBER");
    EXPECT_NEAR(attribute->rotation(), std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(attribute->horizontalMode(), KyDbText::kTextCenter);
    EXPECT_EQ(attribute->verticalMode(), KyDbText::kTextVertMid);
    EXPECT_EQ(attribute->alignmentPoint(), KyGePoint3d(1.0, 5.0, 0.0));
    KyDbOpenGuard<KyDbMInsertBlock> array(firstOf<KyDbMInsertBlock>(db), KyDbOpenMode::eForRead);
    EXPECT_EQ(array->rows(), 3);
    EXPECT_EQ(array->columnSpacing(), 1.5);
    KyDbOpenGuard<KyDbLayerTableRecord> walls(db.clayer(), KyDbOpenMode::eForRead);
    EXPECT_TRUE(walls->isLocked());
    EXPECT_TRUE(walls->isOff());
    // Each dimension measures between the points its groups name.
    double length = 0, angle = 0;
    KyDbOpenGuard<KyDbRotatedDimension> rotated(firstOf<KyDbRotatedDimension>(db),
                                                KyDbOpenMode::eForRead);
    ASSERT_TRUE(rotated);
    EXPECT_EQ(rotated->measurement(length), Kymo::eOk);
    EXPECT_DOUBLE_EQ(length, 3.0);
    EXPECT_EQ(rotated->dimLinePoint(), KyGePoint3d(0, 6, 0));
    KyDbOpenGuard<KyDb3PointAngularDimension> angular(firstOf<KyDb3PointAngularDimension>(db),
                                                      KyDbOpenMode::eForRead);
    ASSERT_TRUE(angular);
    EXPECT_EQ(angular->measurement(angle), Kymo::eOk);
    EXPECT_DOUBLE_EQ(angle, std::numbers::pi / 2);
    EXPECT_EQ(angular->arcPoint(), KyGePoint3d(1, 1, 0));
    KyDbOpenGuard<KyDbShape> shape(firstOf<KyDbShape>(db), KyDbOpenMode::eForRead);
    ASSERT_TRUE(shape);
    EXPECT_EQ(shape->widthFactor(), 1.5);
  }
  if (foreign.marked()) {
    KyDbOpenGuard<KyDbLeader> leader(firstOf<KyDbLeader>(db), KyDbOpenMode::eForRead);
    ASSERT_TRUE(leader);
    EXPECT_EQ(leader->numVertices(), 3);
    KyDbOpenGuard<KyDbMline> mline(firstOf<KyDbMline>(db), KyDbOpenMode::eForRead);
    ASSERT_TRUE(mline);
    EXPECT_EQ(mline->elementOffsets(), (std::vector<double>{0.5, -0.5}));
    KyDbOpenGuard<KyDbFcf> frame(firstOf<KyDbFcf>(db), KyDbOpenMode::eForRead);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->text(), "{\\Fgdt;j}%%v0.5%%vA");
    KyDbOpenGuard<KyDbEllipse> full(firstOf<KyDbEllipse>(db), KyDbOpenMode::eForRead);
    EXPECT_NEAR(full->endAngle() - full->startAngle(), 2 * std::numbers::pi, 1e-12);
    KyDbOpenGuard<KyDbSpline> fitted(firstOf<KyDbSpline>(db, 1), KyDbOpenMode::eForRead);
    EXPECT_EQ(fitted->fitData().points.size(), 3u);
    EXPECT_GE(fitted->numControlPoints(), 3);
  }
  if (std::string_view(GetParam()) >= "AC1015") {
    KyDbOpenGuard<KyDbPolyline> wide(firstOf<KyDbPolyline>(db), KyDbOpenMode::eForRead);
    double width = 0;
    EXPECT_EQ(wide->getConstantWidth(width), Kymo::eOk);
    EXPECT_EQ(width, 0.5);
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForRead);
    EXPECT_EQ(style->dimtxsty(), db.textstyle());
  }
  if (std::string_view(GetParam()) >= "AC1021") {
    KyDbObjectId materials, global;
    ASSERT_EQ(kydbMaterialDictionaryId(&db, materials), Kymo::eOk);
    KyDbOpenGuard<KyDbDictionary> dictionary(materials, KyDbOpenMode::eForRead);
    ASSERT_EQ(dictionary->getAt("Global", global), Kymo::eOk);
    KyDbOpenGuard<KyDbMaterial> material(global, KyDbOpenMode::eForRead);
    ASSERT_TRUE(material);
    KyDbMaterialColor color;
    KyDbMaterialMap map;
    material->diffuse(color, map);
    EXPECT_EQ(map.source, KyDbMaterialMap::kScene);
  }

  // The file's layouts are kept as they are; files without any get one per space.
  std::vector<std::pair<std::string, std::string>> layouts;
  for (int i = 0; i < std::max(foreign.layouts(), 2); ++i)
    layouts.emplace_back(KyDbForeignDxf::kLayoutNames[i], KyDbForeignDxf::kSpaceNames[i]);
  EXPECT_EQ(layoutsOf(db), layouts);

  const std::string again = mTemp.path("again.dxf");
  ASSERT_EQ(db.dxfOut(again), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase reread(false);
  ASSERT_EQ(reread.readDxfFile(again), Kymo::eOk) << reread.lastFileMessage();
  EXPECT_EQ(countsByType(reread), expected);
  EXPECT_EQ(differences(reread, db), std::vector<std::string>());
  EXPECT_EQ(layoutsOf(reread), layouts);
  const std::string text = readText(again);
  EXPECT_EQ(structuralFaults(text), std::vector<std::string>());
  if (std::string_view(GetParam()) >= "AC1015") {
    // The image keeps its clip boundary and its reactor, which names the image back.
    KyDbOpenGuard<KyDbImage> image(firstOf<KyDbImage>(reread), KyDbOpenMode::eForRead);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->clipBoundary().size(), 3u);
    const std::vector<Groups> reactors = recordsOf(text, "IMAGEDEF_REACTOR");
    ASSERT_EQ(reactors.size(), 1u);
    const Groups written = recordsOf(text, "IMAGE").at(0);
    EXPECT_EQ(valueOf(written, 360), valueOf(reactors[0], 5));
    EXPECT_EQ(valueOf(reactors[0], 330), valueOf(written, 5));
    // A spline edge without fit points ends at its control points, as the
    // written version's edges do; the boundary's own count follows.
    const std::string hatch = codesOf(text, "HATCH");
    EXPECT_NE(hatch.find("10 20 10 20 97 92"), std::string::npos) << hatch;
  }
  // Multileaders and their styles go out group for group as they came.
  const std::string original = foreign.text();
  for (const char* type : {"MULTILEADER", "MLEADERSTYLE"}) {
    EXPECT_EQ(ownGroupsOf(text, type), ownGroupsOf(original, type)) << type;
    EXPECT_EQ(ownGroupsOf(text, type).size(), original.find(type) == std::string::npos ? 0u : 1u);
  }
  if (foreign.layouts()) {
    // The second paper space keeps its line in its block.
    KyDbObjectId second;
    KyDbOpenGuard<KyDbBlockTable> blocks(reread.blockTableId(), KyDbOpenMode::eForRead);
    ASSERT_EQ(blocks->getAt(KyDbForeignDxf::kSpaceNames[2], second), Kymo::eOk);
    KyDbOpenGuard<KyDbBlockTableRecord> space(second, KyDbOpenMode::eForRead);
    EXPECT_EQ(space->numEntities(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Versions, KyDbDxfForeignFile,
                         ::testing::Values("AC1009", "AC1012", "AC1015", "AC1018", "AC1021",
                                           "AC1024", "AC1027", "AC1032"));

// A hatch of every boundary kind with its pattern lines, seeds and gradient
// comes back equal, and its parts stay apart (a seed is no edge's point).
TEST(KyDbDxfHatch, BoundariesPatternSeedsAndGradientComeBack)
{
  KyDbTempFile temp("hatch");
  KyDbForeignDxf foreign("AC1032", 1);
  std::ofstream(temp.path("other.dxf"), std::ios::binary) << foreign.text();
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(temp.path("other.dxf")), Kymo::eOk) << db.lastFileMessage();
  KyDbOpenGuard<KyDbHatch> patterned(firstOf<KyDbHatch>(db), KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbHatch> graded(firstOf<KyDbHatch>(db, 1), KyDbOpenMode::eForRead);
  ASSERT_TRUE(patterned && graded);
  KyDbHatch::Loop outer;
  ASSERT_EQ(patterned->getLoopAt(0, outer), Kymo::eOk);
  ASSERT_EQ(outer.edges.size(), 4u);
  EXPECT_EQ(outer.edges[0].end, KyGePoint2d(10, 0)); // not the seed
  EXPECT_EQ(outer.edges[2].kind, KyDbHatch::Edge::kEllipArc);
  EXPECT_EQ(outer.edges[2].ratio, 0.5);
  EXPECT_EQ(outer.edges[3].kind, KyDbHatch::Edge::kSpline);
  EXPECT_EQ(outer.edges[3].spline().controlPoints.size(), 4u);
  EXPECT_EQ(patterned->seedPoints(), std::vector<KyGePoint2d>{KyGePoint2d(1, 1)});
  ASSERT_EQ(patterned->patternLines().size(), 1u);
  EXPECT_EQ(patterned->patternLines()[0].dashes, (std::vector<double>{0.25, -0.125}));
  EXPECT_EQ(graded->gradient().name, "LINEAR");
  ASSERT_EQ(graded->gradient().colors.size(), 2u);
  EXPECT_EQ(graded->gradient().colors[1].rgb, 16776960);
  KyDbExtents extents;
  EXPECT_EQ(patterned->getGeomExtents(extents), Kymo::eOk);
  EXPECT_NEAR(extents.maxPoint().x, 15, 1e-9); // the arc's far side

  // Through the native file too.
  ASSERT_EQ(db.saveAs(temp.path("hatch.qdf")), Kymo::eOk);
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(temp.path("hatch.qdf")), Kymo::eOk);
  EXPECT_EQ(differences(reopened, db), std::vector<std::string>());
}

// A clockwise arc or elliptical arc of a boundary has its angles as seen from
// the plane's other side: a quarter from the top to the right-hand end closes
// a loop of two lines, drawn where the file means it, and goes out as it came.
TEST(KyDbDxfHatch, ClockwiseArcEdgesRunWhereTheFileMeansThem)
{
  const struct {
    const char* name;
    int kind;
    double height; // of the quarter's top
  } cases[] = {{"arc", 2, 5.0}, {"elliptical arc", 3, 2.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nHATCH\n8\n0\n100\nOtDbHatch\n"
                       "10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n3\n";
    text += "72\n1\n10\n5\n20\n0\n11\n0\n21\n0\n";
    text += "72\n1\n10\n0\n20\n0\n11\n0\n21\n" + std::to_string(c.height) + "\n";
    text += "72\n" + std::to_string(c.kind) + "\n10\n0\n20\n0\n";
    text += c.kind == 2 ? "40\n5\n" : "11\n5\n21\n0\n40\n0.5\n";
    text += "50\n270\n51\n360\n73\n0\n97\n0\n75\n1\n76\n1\n98\n0\n0\nENDSEC\n0\nEOF\n";
    KyDbTempFile temp("clockwise");
    std::ofstream(temp.path("cw.dxf"), std::ios::binary) << text;
    KyDbDatabase db(false);
    ASSERT_EQ(db.readDxfFile(temp.path("cw.dxf")), Kymo::eOk) << db.lastFileMessage();
    {
      KyDbOpenGuard<KyDbHatch> hatch(firstOf<KyDbHatch>(db), KyDbOpenMode::eForRead);
      ASSERT_TRUE(hatch);
      KyDbHatch::Loop loop;
      ASSERT_EQ(hatch->getLoopAt(0, loop), Kymo::eOk);
      const std::unique_ptr<KyGeCurve3d> quarter = loop.edges[2].planeCurve();
      ASSERT_TRUE(quarter);
      KyGePoint3d start, end;
      ASSERT_TRUE(quarter->hasStartPoint(start) && quarter->hasEndPoint(end));
      EXPECT_TRUE(start.isEqualTo({0, c.height, 0})) << start.x << " " << start.y;
      EXPECT_TRUE(end.isEqualTo({5, 0, 0})) << end.x << " " << end.y;
      KyDbExtents extents;
      ASSERT_EQ(hatch->getGeomExtents(extents), Kymo::eOk);
      EXPECT_NEAR(extents.minPoint().y, 0, 1e-4); // elliptical extents are a little wide
      EXPECT_NEAR(extents.maxPoint().y, c.height, 1e-4);
    }
    ASSERT_EQ(db.dxfOut(temp.path("again.dxf")), Kymo::eOk) << db.lastFileMessage();
    const Groups hatch = recordsOf(readText(temp.path("again.dxf")), "HATCH").at(0);
    EXPECT_EQ(std::stod(valueOf(hatch, 50)), 270);
    EXPECT_EQ(std::stod(valueOf(hatch, 51)), 360);
  }
}

// The counts before a boundary's vertices, edges and spline lists only make
// room: the lists are what their groups give, whatever the counts say.
TEST(KyDbDxfHatch, BoundaryCountsDontShapeTheLists)
{
  for (const char* count : {"-4", "1", "99999999999"}) {
    SCOPED_TRACE(count);
    const std::string announced = std::string(count) + "\n";
    std::string text = "0\nSECTION\n2\nENTITIES\n0\nHATCH\n8\n0\n100\nOtDbHatch\n"
                       "10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n2\n";
    text += "92\n3\n72\n0\n73\n1\n93\n" + announced;
    for (const char* corner :
         {"10\n0\n20\n0\n", "10\n4\n20\n0\n", "10\n4\n20\n4\n", "10\n0\n20\n4\n"})
      text += corner;
    text += "97\n0\n92\n0\n93\n" + announced;
    text += "72\n1\n10\n1\n20\n1\n11\n2\n21\n1\n";
    text += "72\n4\n94\n3\n73\n0\n74\n0\n95\n" + announced + "96\n" + announced;
    for (const char* knot : {"0", "0", "0", "0", "1", "1", "1", "1"})
      text += std::string("40\n") + knot + "\n";
    for (const char* point :
         {"10\n2\n20\n1\n", "10\n2\n20\n2\n", "10\n1\n20\n2\n", "10\n1\n20\n1\n"})
      text += point;
    text += "97\n" + announced + "75\n1\n76\n1\n98\n0\n0\nENDSEC\n0\nEOF\n";
    KyDbTempFile temp("counts");
    std::ofstream(temp.path("counts.dxf"), std::ios::binary) << text;
    KyDbDatabase db(false);
    ASSERT_EQ(db.readDxfFile(temp.path("counts.dxf")), Kymo::eOk) << db.lastFileMessage();
    KyDbOpenGuard<KyDbHatch> hatch(firstOf<KyDbHatch>(db), KyDbOpenMode::eForRead);
    ASSERT_TRUE(hatch);
    ASSERT_EQ(hatch->numLoops(), 2);
    KyDbHatch::Loop polyline, edges;
    ASSERT_EQ(hatch->getLoopAt(0, polyline), Kymo::eOk);
    ASSERT_EQ(hatch->getLoopAt(1, edges), Kymo::eOk);
    EXPECT_EQ(polyline.vertices.size(), 4u);
    ASSERT_EQ(edges.edges.size(), 2u);
    EXPECT_EQ(edges.edges[1].spline().knots.size(), 8u);
    EXPECT_EQ(edges.edges[1].spline().controlPoints.size(), 4u);
    EXPECT_TRUE(edges.edges[1].spline().fitPoints.empty());
  }
}

// An entity stands on the layer the file names wherever its common groups
// stand, and on layer 0 where the file names none; it goes out on it.
TEST(KyDbDxfCommonGroups, LayerBeforeTheMarkerOrNoneAtAll)
{
  const struct {
    const char* name;
    const char* before; // the groups between the handle and the marker
    const char* layer;
  } cases[] = {{"before the marker", "8\nWalls\n62\n1\n", "Walls"}, {"none", "", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text = std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n30\n") + c.before +
                             "100\nOtDbEntity\n100\nOtDbLine\n10\n0\n20\n0\n11\n1\n21\n1\n"
                             "0\nENDSEC\n0\nEOF\n";
    KyDbTempFile temp("common");
    std::ofstream(temp.path("a.dxf"), std::ios::binary) << text;
    KyDbDatabase db(false);
    ASSERT_EQ(db.readDxfFile(temp.path("a.dxf")), Kymo::eOk) << db.lastFileMessage();
    {
      KyDbOpenGuard<KyDbLine> line(firstOf<KyDbLine>(db), KyDbOpenMode::eForRead);
      ASSERT_TRUE(line);
      EXPECT_EQ(line->layer(), c.layer);
      EXPECT_EQ(line->colorIndex(), *c.before ? 1 : 256);
    }
    ASSERT_EQ(db.dxfOut(temp.path("again.dxf")), Kymo::eOk) << db.lastFileMessage();
    EXPECT_EQ(valueOf(recordsOf(readText(temp.path("again.dxf")), "LINE").at(0), 8), c.layer);
  }
}

// What the host writes stands in the usual order of each record type.
TEST(KyDbDxfGroupOrder, RecordsGoOutInTheUsualOrder)
{
  KyDbTempFile temp("order");
  KyDbDatabase db;
  for (auto add : {addPolyline, add2dPolyline, addReference, addHatch, addMInsert})
    add(db);
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    auto wide = std::make_unique<KyDbPolyline>();
    for (unsigned i = 0; i < 2; ++i)
      wide->addVertexAt(i, KyGePoint2d(i, 0), 0.0, 0.5, 0.5);
    space->appendKyDbEntity(id, std::move(wide));
    auto text = std::make_unique<KyDbMText>();
    text->setContents(std::string(600, 'x'));
    space->appendKyDbEntity(id, std::move(text));
    auto solid = std::make_unique<KyDbHatch>();
    solid->appendLoop(KyDbHatch::kExternal, {{0, 0}, {4, 0}, {4, 4}});
    space->appendKyDbEntity(id, std::move(solid));
    space->appendKyDbEntity(id, std::make_unique<KyDbRotatedDimension>());
    space->appendKyDbEntity(id, std::make_unique<KyDb3PointAngularDimension>());
    auto leader = std::make_unique<KyDbLeader>();
    leader->appendVertex({0, 0, 0});
    leader->appendVertex({2, 1, 0});
    space->appendKyDbEntity(id, std::move(leader));
    // A fit-point spline with no end tangents, then one with its start's only.
    for (const KyGeVector3d start : {KyGeVector3d(), KyGeVector3d(1, 0, 0)}) {
      auto spline = std::make_unique<KyDbSpline>();
      ASSERT_EQ(spline->setFitData({{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, start, {}, 0.0}), Kymo::eOk);
      space->appendKyDbEntity(id, std::move(spline));
    }
    // The other dimension kinds, each with a block of its own, and a multiline of its style.
    space->appendKyDbEntity(id, std::make_unique<KyDbAlignedDimension>());
    space->appendKyDbEntity(id, std::make_unique<KyDb2LineAngularDimension>());
    space->appendKyDbEntity(id, std::make_unique<KyDbRadialDimension>());
    space->appendKyDbEntity(id, std::make_unique<KyDbDiametricDimension>());
    space->appendKyDbEntity(id, std::make_unique<KyDbOrdinateDimension>());
    auto mline = std::make_unique<KyDbMline>();
    mline->setStyle("STANDARD", {0.5, -0.5});
    for (KyGePoint3d p : {KyGePoint3d(0, 0, 0), KyGePoint3d(4, 0, 0)})
      mline->appendSeg(p);
    space->appendKyDbEntity(id, std::move(mline));
    KyDbOpenGuard<KyDbBlockTableRecord> paper(db.paperSpaceId(), KyDbOpenMode::eForWrite);
    paper->appendKyDbEntity(id, std::make_unique<KyDbLine>());
    KyDbOpenGuard<KyDbLayerTable> layers(db.layerTableId(), KyDbOpenMode::eForWrite);
    auto layer = std::make_unique<KyDbLayerTableRecord>();
    layer->setName("New");
    layers->add(std::move(layer), id);
  }
  ASSERT_EQ(db.dxfOut(temp.path("a.dxf")), Kymo::eOk) << db.lastFileMessage();
  const std::string text = readText(temp.path("a.dxf"));
  EXPECT_EQ(structuralFaults(text), std::vector<std::string>());
  // The groups every entity has, after its layer.
  const std::string common = "5 330 100 8 6 62 48 370 60 100 ";
  const std::tuple<const char*, int, std::string> expected[] = {
      {"BLOCK", 0, "5 330 100 8 100 2 70 10 20 30 3 1"},
      {"ENDBLK", 0, "5 330 100 8 100"},
      {"SEQEND", 0, "5 330 100 8"},
      // One width for all before the vertices, which carry no Z.
      {"LWPOLYLINE", 1, common + "90 70 43 38 39 10 20 42 10 20 42 210 220 230"},
      {"MTEXT", 0, common + "10 20 30 40 41 71 3 3 1 7 210 220 230 11 21 31"},
      // A multiple insert's array stands before the normal, under its own marker alone.
      {"INSERT", 1, common + "2 10 20 30 41 42 43 50 70 71 44 45 210 220 230"},
      // A dimension's block, type and line point stand with the common
      // groups, the other points under its kind's marker.
      {"DIMENSION", 0, common + "2 10 20 30 70 1 3 210 220 230 100 13 23 33 14 24 34 50 100"},
      {"DIMENSION", 1, common + "2 10 20 30 70 1 3 210 220 230 100 13 23 33 14 24 34 15 25 35"},
      // An attribute's placement follows its own marker; a definition's stays with the text.
      {"ATTRIB", 0,
       common + "39 10 20 30 40 1 100 2 70 73 50 41 51 7 71 72 74 11 21 31 210 220 230"},
      {"ATTDEF", 0,
       common + "39 10 20 30 40 1 50 41 51 7 71 72 11 21 31 210 220 230 100 3 2 70 73 74"},
      // A leader names the dimension style it draws with before its flags.
      {"LEADER", 0, common + "3 71 76 10 20 30 10 20 30 210 220 230"},
      // A fit-point spline writes the end tangents it has, and none it hasn't.
      {"SPLINE", 0, common + "70 71 72 73 74 42 43 44 11 21 31 11 21 31 11 21 31"},
      {"SPLINE", 1, common + "70 71 72 73 74 42 43 44 12 22 32 11 21 31 11 21 31 11 21 31"},
      // A space's record points to its layout.
      {"BLOCK_RECORD", 0, "5 330 100 100 2 340"},
      {"LAYOUT", 0,
       "5 330 100 1 2 4 6 40 41 42 43 44 45 46 47 48 49 140 141 142 143 70 72 73 74 7 75 147 76 "
       "77 78 148 149 100 1 70 71 10 20 11 21 12 22 32 14 24 34 15 25 35 146 13 23 33 16 26 36 "
       "17 27 37 76 330"},
  };
  for (const auto& [type, nth, codes] : expected)
    EXPECT_EQ(codesOf(text, type, nth), codes) << type;
  // Each kind goes out under its type, which other programs read the kind by,
  // and names a block of the file, anonymous, that holds its graphics.
  EXPECT_EQ(valueOf(recordsOf(text, "DIMENSION").at(0), 70), "0");
  EXPECT_EQ(valueOf(recordsOf(text, "DIMENSION").at(1), 70), "5");
  for (const Groups& dimension : recordsOf(text, "DIMENSION")) {
    const std::string name = valueOf(dimension, 2);
    const auto blocks = recordsOf(text, "BLOCK");
    const auto block = std::ranges::find_if(
        blocks, [&](const Groups& record) { return valueOf(record, 2) == name; });
    ASSERT_NE(block, blocks.end()) << name;
    EXPECT_TRUE(name.starts_with("*D")) << name;
    EXPECT_EQ(valueOf(*block, 70), "1") << name;
  }
  EXPECT_EQ(recordsOf(text, "DIMENSION").size(), 7u);
  // The multiline points at its style's record.
  const Groups mline = recordsOf(text, "MLINE").at(0);
  EXPECT_EQ(valueOf(mline, 2), "STANDARD");
  EXPECT_EQ(valueOf(recordsOf(text, "MLINESTYLE").at(0), 5), valueOf(mline, 340));
  // An entity of a paper space says so before its layer; it goes out last.
  const std::string paper = codesOf(text, "LINE", int(recordsOf(text, "LINE").size()) - 1);
  EXPECT_TRUE(paper.starts_with("5 330 100 67 8 ")) << paper;
  // A new layer has a colour of the palette and draws solid lines.
  const Groups layer = recordsOf(text, "LAYER").at(1);
  ASSERT_EQ(valueOf(layer, 2), "New");
  EXPECT_EQ(valueOf(layer, 62), "7");
  EXPECT_EQ(valueOf(layer, 6), "Continuous");
  EXPECT_NE(text.find("100\nKyDbMInsertBlock\n  2\n"), std::string::npos);
  // A pattern writes its lines; a solid fill defines no pattern.
  const std::string pattern = codesOf(text, "HATCH"), solid = codesOf(text, "HATCH", 1);
  EXPECT_NE(pattern.find("75 76 52 41 77 78 53 43 44 45 46 79 98"), std::string::npos) << pattern;
  EXPECT_NE(solid.find("97 75 76 98"), std::string::npos) << solid;
  // Boundary vertices are 2d: no Z.
  EXPECT_EQ(solid.substr(solid.find(" 91 ")).find(" 30 "), std::string::npos) << solid;
  // Every record has a handle of its own.
  std::istringstream in(text);
  std::string code, value;
  int records = 0, handles = 0;
  while (std::getline(in, code) && std::getline(in, value)) {
    records += std::stoi(code) == 0 && value != "SECTION" && value != "ENDSEC" &&
               value != "ENDTAB" && value != "EOF" && value != "CLASS";
    handles += std::stoi(code) == 5 || std::stoi(code) == 105;
  }
  EXPECT_EQ(handles, records + 1); // and the header's seed
}

// A new drawing's file has a layout per space in the layout dictionary of the
// named objects; each space's record and its layout point to each other, and
// the file reads back with the same two layouts.
TEST(KyDbDxfLayouts, SpacesAndLayoutsPointToEachOther)
{
  KyDbTempFile temp("layouts");
  KyDbDatabase db;
  ASSERT_EQ(db.dxfOut(temp.path("a.dxf")), Kymo::eOk) << db.lastFileMessage();
  const std::string text = readText(temp.path("a.dxf"));
  const std::vector<Groups> dictionaries = recordsOf(text, "DICTIONARY");
  ASSERT_FALSE(dictionaries.empty());
  const Groups& named = dictionaries.front();
  const auto key = std::find(named.begin(), named.end(), Groups::value_type(3, "KYMO_LAYOUT"));
  ASSERT_NE(key, named.end()) << codesOf(text, "DICTIONARY");
  ASSERT_TRUE(std::next(key)->first == 350 || std::next(key)->first == 360);
  const std::string dictionary = std::next(key)->second;

  std::map<std::string, std::string> layoutOfSpace;
  for (const Groups& record : recordsOf(text, "BLOCK_RECORD"))
    if (valueOf(record, 2).starts_with('*'))
      layoutOfSpace[valueOf(record, 5)] = valueOf(record, 340);
  const std::vector<Groups> layouts = recordsOf(text, "LAYOUT");
  ASSERT_EQ(layouts.size(), 2u);
  ASSERT_EQ(layoutOfSpace.size(), 2u);
  for (const Groups& layout : layouts) {
    EXPECT_EQ(valueOf({layout[1]}, 330), dictionary); // owned by the dictionary
    EXPECT_EQ(layoutOfSpace[valueOf(layout, 330)], valueOf(layout, 5));
  }

  KyDbDatabase reread(false);
  ASSERT_EQ(reread.readDxfFile(temp.path("a.dxf")), Kymo::eOk) << reread.lastFileMessage();
  const std::vector<std::pair<std::string, std::string>> expected = {{"Model", "*Model_Space"},
                                                                     {"Layout1", "*Paper_Space"}};
  EXPECT_EQ(layoutsOf(db), expected);
  EXPECT_EQ(layoutsOf(reread), expected);
  EXPECT_EQ(differences(reread, db), std::vector<std::string>());
}

// Multileaders and their styles, kept as the other program wrote them, come
// back group for group after a round through the native file.
TEST(KyDbDxfKeptRecords, ComeBackThroughTheNativeFile)
{
  KyDbTempFile temp("kept");
  KyDbForeignDxf foreign("AC1032", 1);
  const std::string original = foreign.text();
  std::ofstream(temp.path("other.dxf"), std::ios::binary) << original;
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(temp.path("other.dxf")), Kymo::eOk) << db.lastFileMessage();
  ASSERT_EQ(db.saveAs(temp.path("kept.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase reopened(false);
  ASSERT_EQ(reopened.readQdfFile(temp.path("kept.qdf")), Kymo::eOk) << reopened.lastFileMessage();
  EXPECT_EQ(differences(reopened, db), std::vector<std::string>());
  ASSERT_EQ(reopened.dxfOut(temp.path("again.dxf")), Kymo::eOk) << reopened.lastFileMessage();
  const std::string text = readText(temp.path("again.dxf"));
  for (const char* type : {"MULTILEADER", "MLEADERSTYLE"}) {
    const std::vector<Groups> before = ownGroupsOf(original, type);
    ASSERT_EQ(before.size(), 1u) << type;
    EXPECT_EQ(ownGroupsOf(text, type), before) << type;
    // The file gave none an owner: each goes out with the one that holds it.
    EXPECT_FALSE(valueOf(recordsOf(text, type).at(0), 330).empty()) << type;
  }
}

namespace {
/// The names of the blocks of model space's dimensions, in their order.
std::vector<std::string> dimensionBlocksOf(KyDbDatabase& db)
{
  std::vector<std::string> names;
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step()) {
    KyDbOpenGuard<KyDbDimension> dimension(it.objectId(), KyDbOpenMode::eForRead);
    if (!dimension)
      continue;
    KyDbOpenGuard<KyDbBlockTableRecord> block(dimension->dimBlockId(), KyDbOpenMode::eForRead);
    names.push_back(block ? block->getName() : std::string());
  }
  return names;
}
} // namespace

// A dimension keeps the block of its graphics another program wrote, through
// the native file and back out to DXF, where it names it first; a kind with
// no points of its own keeps it when moved.
/// Each BLOCK record's name and flags (group 70) in DXF text.
std::map<std::string, std::int64_t> blockFlagsOf(const std::string& text)
{
  std::map<std::string, std::int64_t> flags;
  std::istringstream lines(text);
  std::string code, value, name;
  bool inBlock = false;
  while (std::getline(lines, code) && std::getline(lines, value)) {
    const int group = std::stoi(code);
    if (group == 0)
      inBlock = value == "BLOCK", name.clear();
    else if (inBlock && group == 2 && name.empty())
      name = value;
    else if (inBlock && group == 70)
      flags[name] = std::stoll(value);
  }
  return flags;
}

TEST(KyDbDxfBlockFlags, AttributesMarkTheBlocksListingALiveDefinition)
{
  KyDbDatabase db;
  addReference(db); // "Box" lists a tag definition
  const KyDbObjectId plain = addBlock(db, "Plain");
  append(plain, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  const KyDbObjectId gone = addBlock(db, "Gone");
  const KyDbObjectId erased = append(gone, std::make_unique<KyDbAttributeDefinition>());
  {
    KyDbOpenGuard<KyDbEntity> definition(erased, KyDbOpenMode::eForWrite);
    ASSERT_EQ(definition->erase(), Kymo::eOk);
  }
  std::string text, message;
  ASSERT_EQ(kydbDxfText(db, text, message), Kymo::eOk) << message;
  const auto flags = blockFlagsOf(text);
  EXPECT_EQ(flags.at("Box"), 2);
  EXPECT_EQ(flags.at("Plain"), 0);
  EXPECT_EQ(flags.at("Gone"), 0);
  EXPECT_EQ(flags.at("*Model_Space"), 0);
  // A definition in a space marks the space's block as well.
  append(db.modelSpaceId(), std::make_unique<KyDbAttributeDefinition>());
  ASSERT_EQ(kydbDxfText(db, text, message), Kymo::eOk) << message;
  EXPECT_EQ(blockFlagsOf(text).at("*Model_Space"), 2);
  EXPECT_EQ(blockFlagsOf(text).at("Plain"), 0);
}

TEST(KyDbDxfDimensionBlocks, KeptThroughBothFormats)
{
  KyDbTempFile temp("dimblocks");
  KyDbForeignDxf foreign("AC1032", 1);
  std::ofstream(temp.path("other.dxf"), std::ios::binary) << foreign.text();
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(temp.path("other.dxf")), Kymo::eOk) << db.lastFileMessage();
  const std::vector<std::string> expected = {"*D1", "*D2"};
  EXPECT_EQ(dimensionBlocksOf(db), expected);
  ASSERT_EQ(db.saveAs(temp.path("a.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(temp.path("a.qdf")), Kymo::eOk) << native.lastFileMessage();
  EXPECT_EQ(dimensionBlocksOf(native), expected);
  ASSERT_EQ(native.dxfOut(temp.path("again.dxf")), Kymo::eOk) << native.lastFileMessage();
  const std::string text = readText(temp.path("again.dxf"));
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(valueOf(recordsOf(text, "DIMENSION").at(i), 2), expected[i]);
    EXPECT_NE(codesOf(text, "DIMENSION", int(i)).find(" 100 2 10 20 30 70 "), std::string::npos)
        << codesOf(text, "DIMENSION", int(i));
  }
}

// A dimension kind with no points to draw from keeps its block when moved.
TEST(KyDbDxfDimensionBlocks, EveryKindDropsItsBlockWhenMoved)
{
  KyDbDatabase db;
  KyDbObjectId block;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    record->setName("*D1");
    ASSERT_EQ(blocks->add(std::move(record), block), Kymo::eOk);
  }
  KyDbObjectId radialId;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(radialId, std::make_unique<KyDbRadialDimension>()),
              Kymo::eOk);
  }
  KyDbOpenGuard<KyDbDimension> radial(radialId, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(radial);
  EXPECT_EQ(radial->setDimBlockId(db.layerZero()), Kymo::eWrongObjectType);
  ASSERT_EQ(radial->setDimBlockId(block), Kymo::eOk);
  ASSERT_EQ(radial->transformBy(KyGeMatrix3d::translation({1, 0, 0})), Kymo::eOk);
  EXPECT_TRUE(radial->dimBlockId().isNull());
}

// A dimension goes out without an elevation of its own: read back, its plane
// goes through its line's point; an elevation the host wrote earlier still holds.
TEST(KyDbDxfDimensionPlane, ElevationComesFromTheLinePoint)
{
  KyDbTempFile temp("dimplane");
  KyDbDatabase db;
  auto made = std::make_unique<KyDbRotatedDimension>();
  ASSERT_EQ(made->setXLine2Point({3, 0, 2}), Kymo::eOk);
  ASSERT_EQ(made->setDimLinePoint({0, 1, 2}), Kymo::eOk);
  ASSERT_EQ(made->setElevation(2.0), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    ASSERT_EQ(space->appendKyDbEntity(id, std::move(made)), Kymo::eOk);
  }
  ASSERT_EQ(db.dxfOut(temp.path("a.dxf")), Kymo::eOk) << db.lastFileMessage();
  std::string text = readText(temp.path("a.dxf"));
  EXPECT_EQ(codesOf(text, "DIMENSION").find(" 38 "), std::string::npos);
  const std::string normal = "210\n0.0\n220\n0.0\n230\n1.0\n";
  const std::size_t at = text.find(normal, text.find("\nDIMENSION\n"));
  ASSERT_NE(at, std::string::npos);
  for (const auto& [name, groups, elevation] :
       {std::tuple<const char*, std::string, double>{"from the line point", "", 2.0},
        {"an earlier file's", " 38\n5.0\n", 5.0}}) {
    SCOPED_TRACE(name);
    std::string file = text;
    file.insert(at, groups);
    std::ofstream(temp.path("b.dxf"), std::ios::binary) << file;
    KyDbDatabase again(false);
    ASSERT_EQ(again.readDxfFile(temp.path("b.dxf")), Kymo::eOk) << again.lastFileMessage();
    KyDbOpenGuard<KyDbBlockTableRecord> space(again.modelSpaceId(), KyDbOpenMode::eForRead);
    KyDbOpenGuard<KyDbRotatedDimension> dimension(space->newIterator().objectId(),
                                                  KyDbOpenMode::eForRead);
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->elevation(), elevation);
  }
}

// A dimension whose plane has no normal is no dimension the host can hold: the
// record is kept as it came, and the dimensions around it are read.
TEST(KyDbDxfDimensionPlane, RecordWithoutANormalIsKeptAsItCame)
{
  KyDbTempFile temp("dimnormal");
  const std::string dimension = "  0\nDIMENSION\n  5\n%s\n  8\n0\n 10\n0\n 20\n1\n 30\n0\n 70\n33\n"
                                "210\n0\n220\n0\n230\n%s\n";
  auto record = [&](const char* handle, const char* z) {
    char text[256];
    std::snprintf(text, sizeof text, dimension.c_str(), handle, z);
    return std::string(text);
  };
  std::ofstream(temp.path("a.dxf"), std::ios::binary) << "  0\nSECTION\n  2\nENTITIES\n" +
                                                             record("30", "0") + record("31", "1") +
                                                             "  0\nENDSEC\n  0\nEOF\n";
  KyDbDatabase db(false);
  ASSERT_EQ(db.readDxfFile(temp.path("a.dxf")), Kymo::eOk) << db.lastFileMessage();
  for (const auto& [handle, isDimension] : {std::pair(0x30, false), std::pair(0x31, true)}) {
    KyDbObjectId id;
    ASSERT_EQ(db.getKyDbObjectId(id, KyDbHandle(std::uint64_t(handle))), Kymo::eOk);
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    EXPECT_EQ(KyDbDimension::cast(entity.get()) != nullptr, isDimension) << handle;
  }
}

// A dimension's own scale and units ride in its extended data through both formats.
TEST(KyDbDxfDimensionOverrides, KeptThroughBothFormats)
{
  KyDbTempFile temp("dimoverrides");
  KyDbDatabase db;
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(id, std::make_unique<KyDbRotatedDimension>()), Kymo::eOk);
    KyDbOpenGuard<KyDbRotatedDimension> dimension(id, KyDbOpenMode::eForWrite);
    EXPECT_FALSE(dimension->dimscaleOverride().has_value());
    ASSERT_EQ(dimension->setDimscale(48.0), Kymo::eOk);
    ASSERT_EQ(dimension->setDimlunit(4), Kymo::eOk);
    ASSERT_EQ(dimension->setDimscale(96.0), Kymo::eOk); // replaced, not added
    for (int refused : {0, 7})
      EXPECT_EQ(dimension->setDimlunit(refused), Kymo::eInvalidInput);
    EXPECT_EQ(dimension->setDimaunit(5), Kymo::eInvalidInput);
    EXPECT_EQ(dimension->setDimscale(-1.0), Kymo::eInvalidInput);
  }
  ASSERT_EQ(db.saveAs(temp.path("a.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(temp.path("a.qdf")), Kymo::eOk) << native.lastFileMessage();
  ASSERT_EQ(native.dxfOut(temp.path("b.dxf")), Kymo::eOk) << native.lastFileMessage();
  KyDbDatabase dxf(false);
  ASSERT_EQ(dxf.readDxfFile(temp.path("b.dxf")), Kymo::eOk) << dxf.lastFileMessage();
  for (KyDbDatabase* read : {&native, &dxf}) {
    KyDbOpenGuard<KyDbBlockTableRecord> space(read->modelSpaceId(), KyDbOpenMode::eForRead);
    KyDbIdIterator it = space->newIterator();
    ASSERT_FALSE(it.done());
    KyDbOpenGuard<KyDbDimension> dimension(it.objectId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(dimension);
    EXPECT_EQ(dimension->dimscaleOverride(), 96.0);
    EXPECT_EQ(dimension->dimlunitOverride(), 4);
    EXPECT_FALSE(dimension->dimaunitOverride().has_value());
  }
}

// The measurement scale a length's text shows (DIMLFAC) rides in the
// dimension's list under its own group, 144; a drawing that never set one
// reads 1, and factors the text could not show are refused.
TEST(KyDbDxfDimensionOverrides, MeasurementScaleKeptThroughBothFormats)
{
  KyDbTempFile temp("dimlfac");
  KyDbDatabase db;
  KyDbObjectId scaled, plain;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(space->appendKyDbEntity(scaled, std::make_unique<KyDbAlignedDimension>()), Kymo::eOk);
    ASSERT_EQ(space->appendKyDbEntity(plain, std::make_unique<KyDbAlignedDimension>()), Kymo::eOk);
    KyDbOpenGuard<KyDbAlignedDimension> dimension(scaled, KyDbOpenMode::eForWrite);
    EXPECT_EQ(dimension->measurementScale(), 1.0);
    for (double refused : {0.0, std::nan(""), HUGE_VAL})
      EXPECT_EQ(dimension->setDimlfac(refused), Kymo::eInvalidInput) << refused;
    EXPECT_FALSE(dimension->dimlfacOverride().has_value());
    ASSERT_EQ(dimension->setDimlfac(0.001), Kymo::eOk);
    ASSERT_EQ(dimension->setDimlfac(-2.5), Kymo::eOk); // replaced; a negative factor shows as such
    for (int refused : {-1, 9})
      EXPECT_EQ(dimension->setDimdec(refused), Kymo::eInvalidInput) << refused;
    ASSERT_EQ(dimension->setDimdec(8), Kymo::eOk);
    EXPECT_EQ(dimension->measurementScale(), -2.5);
  }
  ASSERT_EQ(db.saveAs(temp.path("a.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(temp.path("a.qdf")), Kymo::eOk) << native.lastFileMessage();
  ASSERT_EQ(native.dxfOut(temp.path("b.dxf")), Kymo::eOk) << native.lastFileMessage();
  const Groups written = recordsOf(readText(temp.path("b.dxf")), "DIMENSION").at(0);
  const auto code = std::find(written.begin(), written.end(), std::pair(1070, std::string("144")));
  ASSERT_NE(code, written.end());
  ASSERT_NE(code + 1, written.end());
  EXPECT_EQ((code + 1)->first, 1040);
  EXPECT_EQ(std::stod((code + 1)->second), -2.5);
  KyDbDatabase dxf(false);
  ASSERT_EQ(dxf.readDxfFile(temp.path("b.dxf")), Kymo::eOk) << dxf.lastFileMessage();
  for (KyDbDatabase* read : {&native, &dxf}) {
    KyDbObjectId readScaled, readPlain;
    ASSERT_EQ(read->getKyDbObjectId(readScaled, scaled.handle()), Kymo::eOk);
    ASSERT_EQ(read->getKyDbObjectId(readPlain, plain.handle()), Kymo::eOk);
    KyDbOpenGuard<KyDbDimension> first(readScaled, KyDbOpenMode::eForRead);
    EXPECT_EQ(first->measurementScale(), -2.5);
    EXPECT_EQ(first->dimdecOverride(), 8);
    KyDbOpenGuard<KyDbDimension> second(readPlain, KyDbOpenMode::eForRead);
    EXPECT_EQ(second->measurementScale(), 1.0);
    EXPECT_FALSE(second->dimdecOverride().has_value());
  }
}

// A dimension style's tick size (DIMTSZ, group 142) and arrowhead block
// (DIMBLK, group 342) go through both formats; a tick size below zero or not
// finite, and an arrowhead that is no block, are refused.
TEST(KyDbDxfDimStyleEnds, TickSizeAndArrowheadKeptThroughBothFormats)
{
  KyDbTempFile temp("dimends");
  KyDbDatabase db;
  KyDbObjectId open;
  {
    KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    ASSERT_EQ(record->setName("_OPEN"), Kymo::eOk);
    ASSERT_EQ(blocks->add(std::move(record), open), Kymo::eOk);
  }
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(style->dimtsz(), 0.0);
    EXPECT_TRUE(style->dimblk().isNull()) << "closed filled";
    for (double refused : {-1.0, std::nan(""), HUGE_VAL})
      EXPECT_EQ(style->setDimtsz(refused), Kymo::eInvalidInput) << refused;
    EXPECT_EQ(style->setDimblk(db.layerZero()), Kymo::eWrongObjectType);
    ASSERT_EQ(style->setDimtsz(1.5), Kymo::eOk);
    ASSERT_EQ(style->setDimblk(open), Kymo::eOk);
  }
  ASSERT_EQ(db.saveAs(temp.path("a.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(temp.path("a.qdf")), Kymo::eOk) << native.lastFileMessage();
  ASSERT_EQ(native.dxfOut(temp.path("b.dxf")), Kymo::eOk) << native.lastFileMessage();
  const Groups written = recordsOf(readText(temp.path("b.dxf")), "DIMSTYLE").at(0);
  const auto tick = std::find_if(written.begin(), written.end(),
                                 [](const auto& group) { return group.first == 142; });
  ASSERT_NE(tick, written.end());
  EXPECT_EQ(std::stod(tick->second), 1.5);
  KyDbDatabase dxf(false);
  ASSERT_EQ(dxf.readDxfFile(temp.path("b.dxf")), Kymo::eOk) << dxf.lastFileMessage();
  for (KyDbDatabase* read : {&native, &dxf}) {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(read->dimstyle(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->dimtsz(), 1.5);
    KyDbOpenGuard<KyDbBlockTableRecord> block(style->dimblk(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->getName(), "_OPEN");
  }
}

namespace {
/// Reads the DXF text without the groups of the code, as a file written
/// before they were kept.
void readDxfWithout(const std::string& text, int dropped, const std::string& path,
                    KyDbDatabase& into)
{
  std::istringstream lines(text);
  std::string older, code, value;
  while (std::getline(lines, code) && std::getline(lines, value))
    if (std::stoi(code) != dropped)
      older += code + "\n" + value + "\n";
  std::ofstream(path, std::ios::binary) << older;
  ASSERT_EQ(into.readDxfFile(path), Kymo::eOk) << into.lastFileMessage();
}
} // namespace

// A dimension style's text movement (DIMTMOVE, group 279) goes through both
// formats; a text file without the group reads it as moving with the line.
TEST(KyDbDxfDimStyleEnds, TextMovementKeptThroughBothFormats)
{
  KyDbTempFile temp("dimtmove");
  KyDbDatabase db;
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForWrite);
    EXPECT_EQ(style->dimtmove(), 0);
    for (int refused : {-1, 3})
      EXPECT_EQ(style->setDimtmove(refused), Kymo::eInvalidInput) << refused;
    ASSERT_EQ(style->setDimtmove(2), Kymo::eOk);
  }
  ASSERT_EQ(db.saveAs(temp.path("a.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(temp.path("a.qdf")), Kymo::eOk) << native.lastFileMessage();
  ASSERT_EQ(native.dxfOut(temp.path("b.dxf")), Kymo::eOk) << native.lastFileMessage();
  const std::string text = readText(temp.path("b.dxf"));
  EXPECT_EQ(valueOf(recordsOf(text, "DIMSTYLE").at(0), 279), "2");
  KyDbDatabase dxf(false);
  ASSERT_EQ(dxf.readDxfFile(temp.path("b.dxf")), Kymo::eOk) << dxf.lastFileMessage();
  for (KyDbDatabase* read : {&native, &dxf}) {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(read->dimstyle(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->dimtmove(), 2);
  }
  // The same file as one written before the group was kept.
  KyDbDatabase old(false);
  readDxfWithout(text, 279, temp.path("older.dxf"), old);
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(old.dimstyle(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->dimtmove(), 0);
}

namespace {

KyCmColor indexColor(std::uint16_t index)
{
  KyCmColor color;
  color.setColorIndex(index);
  return color;
}

/// One colour or arrowhead setting of a dimension style: its group, what
/// the test sets, and how the record gives it back.
struct DimStyleFieldCase {
  const char* name;
  int code;
  std::function<Kymo::ErrorStatus(KyDbDimStyleTableRecord&, KyDbObjectId open, KyDbObjectId dot)>
      set;
  std::function<void(const KyDbDimStyleTableRecord&)> expectSet, expectDefault;
  const char* written; // the group's value in the DXF file
};

Kymo::ErrorStatus addBlockNamed(KyDbDatabase& db, const char* name, KyDbObjectId& id)
{
  KyDbOpenGuard<KyDbBlockTable> blocks(db.blockTableId(), KyDbOpenMode::eForWrite);
  auto record = std::make_unique<KyDbBlockTableRecord>();
  if (const Kymo::ErrorStatus es = record->setName(name); es != Kymo::eOk)
    return es;
  return blocks->add(std::move(record), id);
}

std::string blockNameOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbBlockTableRecord> block(id, KyDbOpenMode::eForRead);
  return block ? block->getName() : std::string();
}

std::vector<DimStyleFieldCase> dimStyleFieldCases()
{
  using Record = KyDbDimStyleTableRecord;
  const auto colorCase = [](const char* name, int code, std::uint16_t index,
                            Kymo::ErrorStatus (Record::*set)(const KyCmColor&),
                            const KyCmColor& (Record::*get)() const, const char* written) {
    return DimStyleFieldCase{
        name,
        code,
        [=](Record& r, KyDbObjectId, KyDbObjectId) { return (r.*set)(indexColor(index)); },
        [=](const Record& r) { EXPECT_EQ((r.*get)(), indexColor(index)); },
        [=](const Record& r) { EXPECT_TRUE((r.*get)().isByBlock()); },
        written};
  };
  return {
      colorCase("dimensionLineColourDIMCLRD", 176, 1, &Record::setDimclrd, &Record::dimclrd, "1"),
      colorCase("extensionLineColourDIMCLRE", 177, 256, &Record::setDimclre, &Record::dimclre,
                "256"),
      colorCase("textColourDIMCLRT", 178, 3, &Record::setDimclrt, &Record::dimclrt, "3"),
      {"separateArrowheadsDIMSAH", 173,
       [](Record& r, KyDbObjectId, KyDbObjectId) { return r.setDimsah(true); },
       [](const Record& r) { EXPECT_TRUE(r.dimsah()); },
       [](const Record& r) { EXPECT_FALSE(r.dimsah()); }, "1"},
      {"firstArrowheadDIMBLK1", 343,
       [](Record& r, KyDbObjectId open, KyDbObjectId) { return r.setDimblk1(open); },
       [](const Record& r) { EXPECT_EQ(blockNameOf(r.dimblk1()), "_OPEN"); },
       [](const Record& r) { EXPECT_TRUE(r.dimblk1().isNull()); }, nullptr},
      {"secondArrowheadDIMBLK2", 344,
       [](Record& r, KyDbObjectId, KyDbObjectId dot) { return r.setDimblk2(dot); },
       [](const Record& r) { EXPECT_EQ(blockNameOf(r.dimblk2()), "_DOT"); },
       [](const Record& r) { EXPECT_TRUE(r.dimblk2().isNull()); }, nullptr},
  };
}

class KyDbDimStyleFieldTest : public testing::TestWithParam<DimStyleFieldCase> {};

} // namespace

// Each colour and arrowhead setting goes through both formats and the
// record's copy on its own group, and leaves the others at their defaults;
// a text file without the group reads the default.
TEST_P(KyDbDimStyleFieldTest, KeptThroughBothFormatsAndTheCopy)
{
  const DimStyleFieldCase& c = GetParam();
  KyDbTempFile temp("dimfields");
  KyDbDatabase db;
  KyDbObjectId open, dot;
  ASSERT_EQ(addBlockNamed(db, "_OPEN", open), Kymo::eOk);
  ASSERT_EQ(addBlockNamed(db, "_DOT", dot), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForWrite);
    c.expectDefault(*style);
    ASSERT_EQ(c.set(*style, open, dot), Kymo::eOk);
  }
  ASSERT_EQ(db.saveAs(temp.path("a.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(temp.path("a.qdf")), Kymo::eOk) << native.lastFileMessage();
  ASSERT_EQ(native.dxfOut(temp.path("b.dxf")), Kymo::eOk) << native.lastFileMessage();
  const std::string text = readText(temp.path("b.dxf"));
  if (c.written)
    EXPECT_EQ(valueOf(recordsOf(text, "DIMSTYLE").at(0), c.code), c.written);
  KyDbDatabase dxf(false);
  ASSERT_EQ(dxf.readDxfFile(temp.path("b.dxf")), Kymo::eOk) << dxf.lastFileMessage();
  const auto expectOnlyThisSet = [&](const KyDbDimStyleTableRecord& style) {
    for (const DimStyleFieldCase& other : dimStyleFieldCases())
      if (other.code == c.code)
        c.expectSet(style);
      else
        other.expectDefault(style);
  };
  for (KyDbDatabase* read : {&db, &native, &dxf}) {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(read->dimstyle(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    expectOnlyThisSet(*style);
  }
  // A copy of the style added to its drawing beside it.
  std::unique_ptr<KyDbDimStyleTableRecord> copy(KyDbDimStyleTableRecord::cast(
      KyDbOpenGuard<KyDbDimStyleTableRecord>(db.dimstyle(), KyDbOpenMode::eForRead)->clone()));
  ASSERT_TRUE(copy);
  ASSERT_EQ(copy->setName("Copy"), Kymo::eOk);
  KyDbObjectId copied;
  {
    KyDbOpenGuard<KyDbSymbolTable> table(db.dimStyleTableId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(table->add(std::move(copy), copied), Kymo::eOk);
  }
  SCOPED_TRACE("the copy");
  expectOnlyThisSet(*KyDbOpenGuard<KyDbDimStyleTableRecord>(copied, KyDbOpenMode::eForRead));
  // The same file as one written before the group was kept.
  KyDbDatabase old(false);
  readDxfWithout(text, c.code, temp.path("older.dxf"), old);
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(old.dimstyle(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  c.expectDefault(*style);
}

INSTANTIATE_TEST_SUITE_P(KyDbDxfDimStyleEnds, KyDbDimStyleFieldTest,
                         testing::ValuesIn(dimStyleFieldCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// A true colour keeps its RGB in the native file; DXF keeps the nearest
// index. Colours of no method a dimension shows, and arrowheads that are no
// block, are refused.
TEST(KyDbDxfDimStyleEnds, TrueColoursAndRefusedSettings)
{
  KyDbTempFile temp("dimtrue");
  KyDbDatabase db;
  KyCmColor orange;
  ASSERT_EQ(orange.setRGB(250, 120, 10), Kymo::eOk);
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForWrite);
    KyCmColor none;
    none.setColorMethod(KyCm::kNone);
    EXPECT_EQ(style->setDimclrt(none), Kymo::eInvalidInput);
    EXPECT_TRUE(style->dimclrt().isByBlock());
    EXPECT_EQ(style->setDimblk1(db.layerZero()), Kymo::eWrongObjectType);
    EXPECT_EQ(style->setDimblk2(db.layerZero()), Kymo::eWrongObjectType);
    ASSERT_EQ(style->setDimclrt(orange), Kymo::eOk);
  }
  ASSERT_EQ(db.saveAs(temp.path("a.qdf")), Kymo::eOk) << db.lastFileMessage();
  KyDbDatabase native(false);
  ASSERT_EQ(native.readQdfFile(temp.path("a.qdf")), Kymo::eOk) << native.lastFileMessage();
  ASSERT_EQ(native.dxfOut(temp.path("b.dxf")), Kymo::eOk) << native.lastFileMessage();
  KyDbDatabase dxf(false);
  ASSERT_EQ(dxf.readDxfFile(temp.path("b.dxf")), Kymo::eOk) << dxf.lastFileMessage();
  EXPECT_EQ(
      KyDbOpenGuard<KyDbDimStyleTableRecord>(native.dimstyle(), KyDbOpenMode::eForRead)->dimclrt(),
      orange);
  EXPECT_EQ(
      KyDbOpenGuard<KyDbDimStyleTableRecord>(dxf.dimstyle(), KyDbOpenMode::eForRead)->dimclrt(),
      indexColor(orange.colorIndex()));
}

// Separate arrowheads draw the first and second blocks at their ends, else
// both ends draw the one arrowhead.
TEST(KyDbDxfDimStyleEnds, EachEndDrawsTheArrowheadTheSettingsGive)
{
  KyDbDatabase db;
  KyDbObjectId open, dot;
  ASSERT_EQ(addBlockNamed(db, "_OPEN", open), Kymo::eOk);
  ASSERT_EQ(addBlockNamed(db, "_DOT", dot), Kymo::eOk);
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(db.dimstyle(), KyDbOpenMode::eForWrite);
  ASSERT_EQ(style->setDimblk(open), Kymo::eOk);
  ASSERT_EQ(style->setDimblk2(dot), Kymo::eOk);
  EXPECT_EQ(style->arrowBlockOf(1), open);
  EXPECT_EQ(style->arrowBlockOf(2), open) << "not separate: the one arrowhead";
  ASSERT_EQ(style->setDimsah(true), Kymo::eOk);
  EXPECT_TRUE(style->arrowBlockOf(1).isNull()) << "the first is closed filled";
  EXPECT_EQ(style->arrowBlockOf(2), dot);
}
