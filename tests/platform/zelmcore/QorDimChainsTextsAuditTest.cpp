// QorDimChainsTextsAuditTest.cpp - what a dimension group's texts show and
// where they stand, their overrides through the override editor and both
// file formats, how a group draws (extension lines, dimension lines, texts,
// underlines, point markers), and the chain helpers the grips call.
#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "KyDbBlockReference.h"
#include "KyDbDictionary.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "QorDbDimensionGroup.h"
#include "QorDbDimensionStyle.h"
#include "QorDbDispPropsDimGroup.h"
#include "QorDimChains.h"
#include "QorSpaces.h"
#include "QorStreamKymo.h"
#include "QorZelmDatabaseData.h"
#include "QorZelmTestDrawing.h"

namespace {

/// A group 1000 below the X axis with points of its own at 0, 2000 and 5000
/// on the axis in both chains: chain 1 draws at -1500, chain 2 at -2000, and
/// each measures 2000 and 3000.
class QorDimTextsAuditTest : public QorZelmTestDrawing {
protected:
  // The base fixture has to run first, because everything below works in its drawing. ASSERT is
  // used throughout, so a failed step ends the setup at once and the later steps never run on a
  // half-built group.
  void SetUp() override
  {
    QorZelmTestDrawing::SetUp();
    auto group = std::make_unique<QorDbDimensionGroup>();
    ASSERT_EQ(group->setStyle(qorDefaultDimensionStyle(&mDb)), Kymo::eOk);
    // The chains are made before points go into them by index 0 and 1.
    ASSERT_EQ(group->setChainCount(2), Kymo::eOk);
    // The location carries the lines: with the default style the first chain lies 500 below -1000
    // and the second another 500 below that, which gives the -1500 and -2000 used all through the
    // tests.
    ASSERT_EQ(group->setLocation({0, -1000, 0}), Kymo::eOk);
    // The three positions of a chain point coincide here, so a test that expects y = 0 sees the
    // object's own point and not one already moved towards the line. Each chain gets three points
    // and therefore two dimensions.
    for (int chain = 0; chain < 2; ++chain)
      for (double x : {0.0, 2000.0, 5000.0})
        ASSERT_EQ(group->addPoint(chain, {{x, 0, 0}, {x, 0, 0}, {x, 0, 0}}), Kymo::eOk);
    // Ownership passes to the drawing here, and from now on the group is reached only by opening
    // mGroup.
    ASSERT_EQ(qorAppendToModelSpace(std::move(group), mGroup, &mDb), Kymo::eOk);
  }

  // Opens the group for reading just long enough to build the records, which are returned by value
  // and so outlive the guard. Tests that change the group close their own write guard before they
  // call this. A precision of -1 asks for the drawing's own places, 0 and up for that many.
  QorDimTextRecords texts(int chain, int precision = 0)
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
    return QorDimGroupUpdater(*group).textRecords(chain, precision);
  }

  KyDbObjectId mGroup;
};

// One override and what the text record must then say. The name becomes part of the test's name,
// so it has to be unique and made of letters and digits only. The fields shows and shown are apart
// on purpose: a hidden text still has its words in the record.
struct OverrideCase {
  const char* name;
  QorDimensionTextOverride text;
  std::string shows;
  bool shown;
  bool underline;
};
// GoogleTest finds this by the argument's namespace and prints the case by name in failure
// messages instead of dumping its bytes.
void PrintTo(const OverrideCase& c, std::ostream* os)
{
  *os << c.name;
}

// Builds an override with every field given, so that a case leaves none to a default. The flags
// visible and underline are ints, 1 or 0, as in the override itself.
QorDimensionTextOverride auditOverride(int visible, int kind, double number, std::string text,
                                       std::string prefix, std::string suffix, int underline)
{
  QorDimensionTextOverride made;
  made.visible = visible;
  made.kind = kind;
  made.number = number;
  made.text = std::move(text);
  made.prefix = std::move(prefix);
  made.suffix = std::move(suffix);
  made.underline = underline;
  return made;
}

// Every case is set on the first dimension of chain 1, which measures 2000. That is why the cases
// without a number or text of their own expect "2000", with or without a prefix and suffix around
// it.
const OverrideCase kOverrideCases[] = {
    {"APrefixAndSuffixWrapTheMeasuredValue",
     auditOverride(1, QorDimensionTextOverride::kNone, 0, "", "ca. ", " mm", 0), "ca. 2000 mm",
     true, false},
    {"ANumberShowsAtThePrecisionAsked",
     auditOverride(1, QorDimensionTextOverride::kNumber, 1234.5, "", "", "", 0), "1234.5", true,
     false},
    {"ATextTakesThePlaceOfTheValue",
     auditOverride(1, QorDimensionTextOverride::kText, 0, "axis", "", "", 0), "axis", true, false},
    {"AnUnderlinedTextIsShownUnderlined",
     auditOverride(1, QorDimensionTextOverride::kNone, 0, "", "", "", 1), "2000", true, true},
    {"AHiddenUnderlinedTextStaysUnderlinedForWhenItShowsAgain",
     auditOverride(0, QorDimensionTextOverride::kText, 0, "axis", "", "", 1), "axis", false, true},
    {"AHiddenTextKeepsItsMeasuredValue",
     auditOverride(0, QorDimensionTextOverride::kNone, 0, "", "", "", 0), "2000", false, false},
};

class QorDimOverrideCaseTest : public QorDimTextsAuditTest,
                               public ::testing::WithParamInterface<OverrideCase> {};

// Sets the override on one dimension and reads both records of the chain, so that it shows the
// change and also that the neighbour is untouched.
TEST_P(QorDimOverrideCaseTest, TheTextRecordShowsTheOverride)
{
  const OverrideCase& c = GetParam();
  {
    // The inner scope closes the write guard before texts() opens the same group for reading.
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(group->setTextOverride(0, 0, c.text), Kymo::eOk);
  }
  // The number case needs one place to show 1234.5 unrounded; the others ask for none. The
  // precision holds for the whole chain, so the untouched neighbour reads "3000.0" in that one
  // case and "3000" in the rest.
  const QorDimTextRecords records = texts(0, GetParam().text.kind == 1 ? 1 : 0);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text, c.shows);
  EXPECT_EQ(records[0].shown, c.shown);
  EXPECT_EQ(records[0].underline, c.underline);
  EXPECT_EQ(records[1].text, GetParam().text.kind == 1 ? "3000.0" : "3000")
      << "the other dimension keeps its measured text";
  EXPECT_TRUE(records[1].shown);
  EXPECT_FALSE(records[1].underline);
}

INSTANTIATE_TEST_SUITE_P(Overrides, QorDimOverrideCaseTest, ::testing::ValuesIn(kOverrideCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDimTextsAuditTest, ATextStandsMidwayBetweenItsPointsOnItsChainsLine)
{
  const QorDimTextRecords chain1 = texts(0), chain2 = texts(1);
  ASSERT_EQ(chain1.size(), 2u);
  ASSERT_EQ(chain2.size(), 2u);
  // Keys count from zero, chain first and then the dimension within it, so {1, 1} is the second
  // dimension of what the tests call chain 2.
  EXPECT_EQ(chain1[0].key, (QorDimTextKey{0, 0}));
  EXPECT_EQ(chain1[1].key, (QorDimTextKey{0, 1}));
  EXPECT_EQ(chain2[1].key, (QorDimTextKey{1, 1}));
  // The second dimension runs from 2000 to 5000, so its middle is (2000 + 5000) / 2 = 3500, on
  // chain 1's line at -1500. The first one of chain 2 has its middle at 1000, on -2000.
  EXPECT_TRUE(chain1[1].measuredPosition.isEqualTo({3500, -1500, 0}));
  EXPECT_TRUE(chain2[0].measuredPosition.isEqualTo({1000, -2000, 0}));
  // The position includes a user's move and measuredPosition does not; they agree as long as
  // nothing was moved.
  EXPECT_TRUE(chain1[1].position.isEqualTo(chain1[1].measuredPosition)) << "not moved";
}

TEST_F(QorDimTextsAuditTest, TextsTakeTheDrawingsUnitsAndItsPlacesUnlessTold)
{
  ASSERT_EQ(mDb.setLuprec(1), Kymo::eOk);
  // With -1 the one place just set on the drawing applies; the 3 in the next call overrides it.
  EXPECT_EQ(texts(0, -1)[1].text, "3000.0") << "the drawing's places";
  EXPECT_EQ(texts(0, 3)[1].text, "3000.000");
  ASSERT_EQ(mDb.setLunits(4), Kymo::eOk);
  // Architectural units read the length as inches: 166 feet are 1992 inches, and the 8 left over
  // of 2000 make 166'-8".
  EXPECT_EQ(texts(0, 0)[0].text, "166'-8\"") << "architectural";
}

// A group draws in its own drawing's units and places, whichever drawing
// the user works in.
TEST_F(QorDimTextsAuditTest, TextsTakeTheGroupsDrawingsUnitsNotTheWorkingOnes)
{
  ASSERT_EQ(mDb.setLunits(4), Kymo::eOk);
  // The second drawing differs in both units and places, so taking its settings by mistake would
  // give "2000.000" and not feet and inches.
  KyDbDatabase other;
  ASSERT_EQ(other.setLunits(2), Kymo::eOk);
  ASSERT_EQ(other.setLuprec(3), Kymo::eOk);
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(&other);
  const QorDimTextRecords records = texts(0, -1);
  // The working database is put back before the first assertion. A failing ASSERT returns at once,
  // and would otherwise leave the host pointing at the local drawing after it is destroyed.
  hostApplicationServices()->setWorkingDatabase(working);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text, "166'-8\"");
}

TEST_F(QorDimTextsAuditTest, ExtensionLinesAreNamedByTheirChainAndPoint)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
  const QorDimExtensionLines lines = QorDimGroupUpdater(*group).extensionLines(1);
  // There is one extension line for each point, so three here, against two texts for the same
  // chain. Keys, starts and ends run in parallel: index 2 is the line at x = 5000 in all of them.
  EXPECT_EQ(lines.keys, (std::vector<QorDimExtensionLineKey>{{1, 0}, {1, 1}, {1, 2}}));
  ASSERT_EQ(lines.starts.size(), 3u);
  EXPECT_TRUE(lines.starts[2].isEqualTo({5000, 0, 0})) << "from the object";
  EXPECT_TRUE(lines.ends[2].isEqualTo({5000, -2000, 0})) << "to the chain's line";
}

TEST_F(QorDimTextsAuditTest, HidingAnOverriddenTextKeepsItsOverrideForWhenItShowsAgain)
{
  KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
  // The editor works on the group opened above, so the write guard has to stay open as long as the
  // editor is used.
  QorDimOverrideEditor editor(*group);
  const QorDimTextKey key{1, 1};
  // Every field differs from a plain measured text, so losing any one of them while hiding or
  // showing would make the comparisons below fail.
  const QorDimensionTextOverride axis =
      auditOverride(1, QorDimensionTextOverride::kText, 0, "axis", "(", ")", 1);
  ASSERT_EQ(editor.setTextOverride(key, axis), Kymo::eOk);
  ASSERT_EQ(editor.setTextShown(key, false), Kymo::eOk);
  QorDimensionTextOverride text;
  ASSERT_TRUE(editor.textOverride(key, text));
  // Hiding may change the visible flag and nothing else; the expected value is therefore the
  // original with that one field at 0.
  QorDimensionTextOverride hidden = axis;
  hidden.visible = 0;
  EXPECT_EQ(text, hidden);
  ASSERT_EQ(editor.setTextShown(key, true), Kymo::eOk);
  ASSERT_TRUE(editor.textOverride(key, text));
  EXPECT_EQ(text, axis);
}

TEST_F(QorDimTextsAuditTest, PuttingBackOneChainLeavesTheOthersMovesAlone)
{
  // Each chain takes its turn at being put back, so the test does not depend on which of the two
  // comes first. The group is opened anew in each pass.
  for (int chain : {0, 1}) {
    SCOPED_TRACE(chain);
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    QorDimOverrideEditor editor(*group);
    // Both chains get the same two moves, a text shifted by 300 and an extension line with a
    // length of its own, so what differs afterwards comes from removeMoved alone.
    for (int c : {0, 1}) {
      ASSERT_EQ(editor.moveText({c, 1}, {0, -300, 0}), Kymo::eOk);
      ASSERT_EQ(editor.moveExtensionLine({c, 2}, 250), Kymo::eOk);
    }
    ASSERT_EQ(editor.removeMoved(chain), Kymo::eOk);
    const int other = 1 - chain;
    double length = 0;
    EXPECT_EQ(editor.textOffset({chain, 1}), KyGeVector3d());
    // False means the point has no extension line length of its own, so length is read only after
    // a call that returned true.
    EXPECT_FALSE(group->extensionLineLength(chain, 2, length));
    EXPECT_EQ(editor.textOffset({other, 1}), KyGeVector3d(0, -300, 0));
    ASSERT_TRUE(group->extensionLineLength(other, 2, length));
    EXPECT_EQ(length, 250);
    // Without a chain the call puts back all of them. It also leaves the group unmoved for the
    // second pass of the loop.
    ASSERT_EQ(editor.removeMoved(), Kymo::eOk);
    EXPECT_EQ(editor.textOffset({other, 1}), KyGeVector3d());
    EXPECT_FALSE(group->extensionLineLength(other, 2, length));
  }
}

TEST_F(QorDimTextsAuditTest, ANumberOverrideHiddenAndUnderlinedSurvivesBothFormats)
{
  const QorDimensionTextOverride number =
      auditOverride(0, QorDimensionTextOverride::kNumber, 1234.5, "", "<", ">", 1);
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(group->setTextOverride(1, 0, number), Kymo::eOk);
    // This length goes on the other chain, so the file must keep an override of a text and one of
    // an extension line in separate places.
    ASSERT_EQ(group->setExtensionLineLength(0, 1, 200), Kymo::eOk);
  }
  // The same group is written in each format in turn and read into a fresh database, so neither
  // pass can see what the other one read.
  for (const char* name : {"QorDimTextsAudit.qdf", "QorDimTextsAudit.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    KyDbObjectId readGroup;
    // Object ids belong to one database, so the group is found again in the other by its handle,
    // which the file keeps.
    ASSERT_EQ(read.getKyDbObjectId(readGroup, mGroup.handle()), Kymo::eOk);
    KyDbOpenGuard<QorDbDimensionGroup> group(readGroup, KyDbOpenMode::eForRead);
    QorDimensionTextOverride text;
    ASSERT_TRUE(group->textOverride(1, 0, text));
    EXPECT_EQ(text, number);
    const QorDimGroupUpdater updater(*group);
    // One place is asked for so that the half of 1234.5 can be seen; prefix and suffix then make
    // "<1234.5>". The text is still built although the record is hidden.
    const QorDimTextRecord record = updater.textRecords(1, 1)[0];
    EXPECT_EQ(record.text, "<1234.5>");
    EXPECT_FALSE(record.shown);
    // The line of chain 1 is at -1500 and the stored length is 200, so the extension line starts
    // at -1300 instead of at the object.
    EXPECT_TRUE(updater.extensionLines(0).starts[1].isEqualTo({2000, -1300, 0}));
  }
}

/// What a group draws, each part with the selection marker it stood under.
class QorDimAuditRecorder : public QorStreamKymo {
public:
  // Ignored on purpose: the tests look at lines drawn as polylines, and a line that arrives here
  // leaves no trace in the record.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  // The marker comes as an argument here, while the other calls take the one on top of the marker
  // stack.
  void polyline(std::uint32_t count, const KyGePoint3d* points, const KyGeVector3d*,
                std::intptr_t marker) override
  {
    // The points are copied because the array is the caller's. The colour is kept as it stands at
    // this moment, since the drawing changes it from part to part.
    lines.push_back({std::vector<KyGePoint3d>(points, points + count), marker, currentColor()});
  }
  void textWithHeight(const KyGePoint3d& position, const KyGeVector3d&, const KyGeVector3d&, double,
                      double, double, const char* message) override
  {
    texts.push_back({message, position, current(), currentColor()});
  }
  void circle(const KyGePoint3d& center, double, const KyGeVector3d&) override
  {
    circles.push_back({center, current()});
  }
  // Polygons are stored in the same form as lines, so one filter serves both.
  void polygon(std::uint32_t count, const KyGePoint3d* points) override
  {
    polygons.push_back(
        {std::vector<KyGePoint3d>(points, points + count), current(), currentColor()});
  }
  // Markers nest: a part drawn now belongs to the marker pushed last. Each pop must match an
  // earlier push, as popping an empty stack is undefined.
  bool pushSelectionMarker(std::intptr_t marker) override
  {
    markers.push_back(marker);
    return true;
  }
  void popSelectionMarker() override { markers.pop_back(); }

  struct Line {
    std::vector<KyGePoint3d> points;
    std::intptr_t marker;
    KyCmColor color;
  };
  struct Text {
    std::string text;
    KyGePoint3d at;
    std::intptr_t marker;
    KyCmColor color;
  };
  struct Circle {
    KyGePoint3d center;
    std::intptr_t marker;
  };
  std::vector<Line> lines;
  std::vector<Text> texts;
  std::vector<Circle> circles;
  std::vector<Line> polygons;
  std::vector<std::intptr_t> markers;

  std::vector<Line> linesUnder(int chain, int point, QorDimPart part) const
  {
    return under(lines, chain, point, part);
  }
  std::vector<Line> polygonsUnder(int chain, int point, QorDimPart part) const
  {
    return under(polygons, chain, point, part);
  }

private:
  // With no marker pushed, -1 stands for none.
  std::intptr_t current() const { return markers.empty() ? -1 : markers.back(); }
  // Picks the shapes whose marker encodes exactly this chain, point and part. They stay in the
  // order in which they were drawn, and the tick test relies on that when it takes the first one.
  static std::vector<Line> under(const std::vector<Line>& drawn, int chain, int point,
                                 QorDimPart part)
  {
    std::vector<Line> found;
    std::ranges::copy_if(drawn, std::back_inserter(found), [&](const Line& line) {
      return line.marker == qorDimMarker(chain, point, part);
    });
    return found;
  }
};

class QorDimDrawAuditTest : public QorDimTextsAuditTest {
protected:
  // Draws the group as it stands now into the recorder. The object is pushed on the stream before
  // drawing and popped after it, and the read guard spans both, so callers close their own write
  // guards first. Drawing twice into one recorder would add to what it holds, hence a new one for
  // each drawing.
  void draw(QorDimAuditRecorder& stream)
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForRead);
    QorDbDispRepDimGroupPlan rep;
    stream.pushObject(group.get());
    EXPECT_EQ(rep.drawGeometry(&stream, nullptr), 1);
    stream.popObject();
  }
  void setPointMarkers(bool on)
  {
    QorZelmDatabaseData* data = QorZelmDatabaseData::openForDatabase(KyDbOpenMode::eForWrite, &mDb);
    ASSERT_NE(data, nullptr);
    // The settings are a copy: changing them has no effect until setSettings writes them back.
    QorZelmDrawingSettings settings = data->settings();
    settings.pointMarkers = on ? 1 : 0;
    // EXPECT and not ASSERT, so that the object is still closed below if the call fails.
    EXPECT_EQ(data->setSettings(settings), Kymo::eOk);
    data->close();
  }
  double dimStyleExtension()
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForRead);
    // A scale of zero counts as 1; multiplying by it would make the extension vanish.
    const double scale = style->dimscale() > 0.0 ? style->dimscale() : 1.0;
    return style->dimexe() * scale;
  }
};

TEST_F(QorDimDrawAuditTest, EachChainsDimensionLineRunsAtItsOffsetFromFirstToLastPoint)
{
  QorDimAuditRecorder stream;
  draw(stream);
  for (int chain : {0, 1}) {
    SCOPED_TRACE(chain);
    const double y = -1500 - 500.0 * chain;
    // The whole dimension line is filed under point 0, together with whatever is drawn at that
    // point. The search therefore asks for one matching line of two points rather than for exactly
    // one line.
    const auto under = stream.linesUnder(chain, 0, QorDimPart::kDimensionLine);
    EXPECT_TRUE(std::ranges::any_of(under, [&](const QorDimAuditRecorder::Line& line) {
      return line.points.size() == 2 && line.points[0].isEqualTo({0, y, 0}) &&
             line.points[1].isEqualTo({5000, y, 0});
    })) << "the dimension line";
  }
}

TEST_F(QorDimDrawAuditTest, AnExtensionLineRunsFromItsStartToJustBeyondItsDimensionLine)
{
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    // Chain 2's line is at -2000, so a length of 200 moves the start of this extension line up to
    // -1800. Its neighbour at 5000 keeps starting at the object, which the test checks alongside.
    ASSERT_EQ(group->setExtensionLineLength(1, 1, 200), Kymo::eOk);
  }
  QorDimAuditRecorder stream;
  draw(stream);
  // The far end passes the dimension line by the host style's extension times its scale, and is
  // the same for both lines because the length only sets where a line starts.
  const double beyond = dimStyleExtension();
  const auto own = stream.linesUnder(1, 2, QorDimPart::kExtensionLine);
  ASSERT_EQ(own.size(), 1u);
  EXPECT_TRUE(own[0].points.front().isEqualTo({5000, 0, 0}));
  EXPECT_TRUE(own[0].points.back().isEqualTo({5000, -2000 - beyond, 0}));
  const auto moved = stream.linesUnder(1, 1, QorDimPart::kExtensionLine);
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_TRUE(moved[0].points.front().isEqualTo({2000, -1800, 0})) << "200 from its line";
  EXPECT_TRUE(moved[0].points.back().isEqualTo({2000, -2000 - beyond, 0}));
}

TEST_F(QorDimDrawAuditTest, TextsTakeTheHostStylesPlacesAndStandWhereTheyWereMoved)
{
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    // One place in the host style must show up in all four texts, as "2000.0" and "3000.0".
    ASSERT_EQ(style->setDimdec(1), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(QorDimOverrideEditor(*group).moveText({1, 0}, {0, -700, 0}), Kymo::eOk);
  }
  QorDimAuditRecorder stream;
  draw(stream);
  std::vector<std::string> shown;
  for (const auto& text : stream.texts)
    shown.push_back(text.text);
  EXPECT_EQ(shown, (std::vector<std::string>{"2000.0", "3000.0", "2000.0", "3000.0"}));
  // Finds the text by its marker, since the same words appear in both chains.
  const auto moved = std::ranges::find(stream.texts, qorDimMarker(1, 0, QorDimPart::kText),
                                       &QorDimAuditRecorder::Text::marker);
  ASSERT_NE(moved, stream.texts.end());
  // The move takes the text from -2000 down to -2700. The limit of -2600 leaves room for the gap
  // between that place and where the letters are put.
  EXPECT_LT(moved->at.y, -2600) << "below the chain's line, where it was moved";
  const auto unmoved = std::ranges::find(stream.texts, qorDimMarker(0, 0, QorDimPart::kText),
                                         &QorDimAuditRecorder::Text::marker);
  ASSERT_NE(unmoved, stream.texts.end());
  EXPECT_GT(unmoved->at.y, -1500) << "above its line";
  EXPECT_LT(unmoved->at.y, -1000);
}

TEST_F(QorDimDrawAuditTest, AnUnderlinedTextDrawsALineBelowItAndNoOtherTextDoes)
{
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(group->setTextOverride(
                  0, 1, auditOverride(1, QorDimensionTextOverride::kText, 0, "axis", "", "", 1)),
              Kymo::eOk);
    // This text is overridden too but not underlined, which shows that the line comes from the
    // underline flag and not from having an override.
    ASSERT_EQ(group->setTextOverride(
                  1, 1, auditOverride(1, QorDimensionTextOverride::kText, 0, "plain", "", "", 0)),
              Kymo::eOk);
  }
  QorDimAuditRecorder stream;
  draw(stream);
  // The underline is a polyline under the text's own marker, so any line found under kText is an
  // underline.
  const auto underline = stream.linesUnder(0, 1, QorDimPart::kText);
  ASSERT_EQ(underline.size(), 1u);
  const auto text =
      std::ranges::find(stream.texts, std::string("axis"), &QorDimAuditRecorder::Text::text);
  ASSERT_NE(text, stream.texts.end());
  EXPECT_LT(underline[0].points.front().y, text->at.y);
  EXPECT_GT(underline[0].points.front().y, -1500) << "between the text and its line";
  for (int index : {0, 1})
    EXPECT_TRUE(stream.linesUnder(1, index, QorDimPart::kText).empty());
  EXPECT_TRUE(stream.linesUnder(0, 0, QorDimPart::kText).empty());
}

TEST_F(QorDimDrawAuditTest, PointMarkersShowAtTheObjectsPointsOnlyWhenTheDrawingAsks)
{
  // Markers are switched off explicitly first, so the test does not depend on the drawing's
  // default.
  setPointMarkers(false);
  QorDimAuditRecorder off;
  draw(off);
  EXPECT_TRUE(off.circles.empty());
  setPointMarkers(true);
  QorDimAuditRecorder stream;
  draw(stream);
  // Two chains of three points give six circles, one for each chain even where both have a point
  // at the same place.
  ASSERT_EQ(stream.circles.size(), 6u);
  for (int chain : {0, 1})
    for (int point = 0; point < 3; ++point) {
      const auto circle =
          std::ranges::find(stream.circles, qorDimMarker(chain, point, QorDimPart::kMarker),
                            &QorDimAuditRecorder::Circle::marker);
      ASSERT_NE(circle, stream.circles.end()) << chain << " " << point;
      // The centres lie at y = 0, on the object, and not on the chain's line at -1500 or -2000.
      EXPECT_TRUE(circle->center.isEqualTo({std::vector<double>{0, 2000, 5000}[point], 0, 0}));
    }
}

TEST_F(QorDimDrawAuditTest, EveryPointHasATickOfTheHostStylesTickSizeThroughIt)
{
  double tick = 0;
  {
    // A tick size of its own, apart from the arrow size, the text height and the extension.
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimtsz(4.0), Kymo::eOk);
    tick = 4.0 * (style->dimscale() > 0.0 ? style->dimscale() : 1.0);
  }
  QorDimAuditRecorder stream;
  draw(stream);
  // Point 0 is left out because the dimension line is filed under it as well; at the other points
  // the tick is the only line.
  for (int point : {1, 2}) {
    SCOPED_TRACE(point);
    const auto under = stream.linesUnder(1, point, QorDimPart::kDimensionLine);
    ASSERT_EQ(under.size(), 1u);
    const KyGePoint3d from = under[0].points.front(), to = under[0].points.back();
    // Halfway between its ends the tick must meet the chain's line exactly at the point.
    EXPECT_TRUE((from + (to - from) / 2.0).isEqualTo({point == 1 ? 2000.0 : 5000.0, -2000, 0}));
    EXPECT_NEAR(from.distanceTo(to), tick, 1e-9);
    EXPECT_NEAR(std::abs(to.x - from.x), std::abs(to.y - from.y), 1e-9) << "at 45 degrees";
  }
}

struct DimEndCase {
  const char* name;
  double tickSize;       // DIMTSZ
  const char* arrowhead; // the DIMBLK block's name; null for none
  const char* drawn;     // "tick", "filled" or "open"
  char sizeBy;           // 't' the tick size or 'a' the arrow size, times DIMSCALE
};

class QorDimDrawEnds : public QorDimDrawAuditTest,
                       public ::testing::WithParamInterface<DimEndCase> {
protected:
  // The size comes back through a reference because ASSERT needs a function that returns void. The
  // block stays a null id when the case names no arrowhead.
  void setEnds(const DimEndCase& c, double& size)
  {
    KyDbObjectId block;
    if (c.arrowhead) {
      KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
      // The block has a name and no contents: the drawing is expected to go by the name alone.
      auto record = std::make_unique<KyDbBlockTableRecord>();
      ASSERT_EQ(record->setName(c.arrowhead), Kymo::eOk);
      ASSERT_EQ(blocks->add(std::move(record), block), Kymo::eOk);
    }
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimtsz(c.tickSize), Kymo::eOk);
    // The arrow size of 3 differs from the tick size of 1.5, so a shape sized by the wrong
    // variable is noticed.
    ASSERT_EQ(style->setDimasz(3.0), Kymo::eOk);
    ASSERT_EQ(style->setDimblk(block), Kymo::eOk);
    const double scale = style->dimscale() > 0.0 ? style->dimscale() : 1.0;
    size = (c.sizeBy == 't' ? c.tickSize : 3.0) * scale;
  }
};

// Chain 2's points lie at x = 0, 2000 and 5000 on y = -2000: a tick through
// each, or an arrowhead at each end of every dimension with its tip on the
// point and its back the size along the line into the dimension.
TEST_P(QorDimDrawEnds, TheHostStyleChoosesTicksOrArrowheads)
{
  const DimEndCase& c = GetParam();
  double size = 0;
  setEnds(c, size);
  QorDimAuditRecorder stream;
  draw(stream);
  const std::string drawn = c.drawn;
  const double xs[] = {0, 2000, 5000};
  for (int point : {0, 1, 2}) {
    SCOPED_TRACE(point);
    const KyGePoint3d at(xs[point], -2000, 0);
    const auto lines = stream.linesUnder(1, point, QorDimPart::kDimensionLine);
    const auto polygons = stream.polygonsUnder(1, point, QorDimPart::kDimensionLine);
    if (drawn == "tick") {
      EXPECT_TRUE(polygons.empty());
      ASSERT_EQ(lines.size(), 1u + (point == 0 ? 1u : 0u)) << "and the dimension line at 0";
      // The test needs the tick to come before the dimension line at point 0, where both share a
      // marker.
      const auto& tick = lines.front().points; // drawn before the dimension line
      EXPECT_TRUE((tick.front() + (tick.back() - tick.front()) / 2.0).isEqualTo(at));
      EXPECT_NEAR(tick.front().distanceTo(tick.back()), size, 1e-9);
      continue;
    }
    // The ends of the chain have one dimension beside them, the middle two.
    const std::size_t heads = point == 1 ? 2u : 1u;
    // A closed arrowhead is drawn as a polygon, an open one as a polyline, so the expected kind
    // decides which list is searched.
    const auto& shapes = drawn == "filled" ? polygons : lines;
    std::vector<double> backs;
    for (const auto& shape : shapes) {
      if (shape.points.size() != 3)
        continue; // the dimension line
      // The tip sits at a different index in each form: a filled head starts at its tip, an open
      // one has it in the middle between two backs.
      const KyGePoint3d tip = drawn == "filled" ? shape.points[0] : shape.points[1];
      const KyGePoint3d back = drawn == "filled" ? shape.points[1] : shape.points[0];
      EXPECT_TRUE(tip.isEqualTo(at));
      EXPECT_NEAR(std::abs(back.x - at.x), size, 1e-9);
      // Each back lies a sixth of the size off the line, so a head of size 3 is 0.5 to each side
      // and 1 wide in all, a third of its length.
      EXPECT_NEAR(std::abs(back.y - at.y), size / 6.0, 1e-9);
      backs.push_back(back.x);
    }
    ASSERT_EQ(backs.size(), heads);
    // At the first and last point only one direction leads into the chain. A head at x = 0 that
    // pointed the wrong way would have its back at a negative x.
    for (double x : backs)
      EXPECT_TRUE(x > xs[0] && x < xs[2]) << "pointing out of the dimension";
    if (drawn == "filled")
      EXPECT_EQ(lines.size(), point == 0 ? 1u : 0u) << "only the dimension line";
    else
      EXPECT_TRUE(polygons.empty());
  }
}

// The first case names an arrowhead as well, and so shows that a tick size above zero wins over
// it. "_Open" beside "_OPEN" shows that case does not matter, "_ARCHTICK" gives a tick sized by
// the arrow size, and an unknown block falls back to the closed filled head.
INSTANTIATE_TEST_SUITE_P(
    Styles, QorDimDrawEnds,
    ::testing::Values(DimEndCase{"TickSizeSet", 1.5, "_OPEN", "tick", 't'},
                      DimEndCase{"ClosedFilledByDefault", 0.0, nullptr, "filled", 'a'},
                      DimEndCase{"OpenArrows", 0.0, "_Open", "open", 'a'},
                      DimEndCase{"ArchitecturalTickBlock", 0.0, "_ARCHTICK", "tick", 'a'},
                      DimEndCase{"UserBlockDrawnClosedFilled", 0.0, "MYARROW", "filled", 'a'}),
    [](const auto& info) { return std::string(info.param.name); });

// Separate arrowheads: every dimension of chain 2 starts in a closed filled
// arrowhead (DIMBLK1 none) and ends in an open one (DIMBLK2 "_OPEN"), so the
// middle point has one of each, the open one pointing out of the dimension before it.
TEST_F(QorDimDrawAuditTest, SeparateArrowheadsDrawEachDimensionsStartAndEnd)
{
  {
    KyDbObjectId open;
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    ASSERT_EQ(record->setName("_OPEN"), Kymo::eOk);
    ASSERT_EQ(blocks->add(std::move(record), open), Kymo::eOk);
    // The block table is closed by hand here because it shares its scope with the style opened
    // next.
    blocks.close();
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimblk(open), Kymo::eOk) << "not drawn while the ends are separate";
    ASSERT_EQ(style->setDimblk2(open), Kymo::eOk);
    ASSERT_EQ(style->setDimsah(true), Kymo::eOk);
  }
  QorDimAuditRecorder stream;
  draw(stream);
  // A 1 means the back lies to the right of the point, so the head belongs to the dimension that
  // starts there; -1 means left, the dimension that ends there. The points at 0 and 5000 each
  // touch one dimension and so have one head.
  const struct {
    int point;
    double x;
    std::vector<double> filledBacks, openBacks; // which side of the point each back lies
  } cases[] = {{0, 0, {1}, {}}, {1, 2000, {1}, {-1}}, {2, 5000, {}, {-1}}};
  // Filled heads are judged by the corner after the tip and open ones by their first point, as
  // both are backs. Lines without three points are dimension lines and are passed over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.point);
    std::vector<double> filled, open;
    for (const auto& polygon : stream.polygonsUnder(1, c.point, QorDimPart::kDimensionLine))
      filled.push_back(polygon.points[1].x > c.x ? 1 : -1);
    for (const auto& line : stream.linesUnder(1, c.point, QorDimPart::kDimensionLine))
      if (line.points.size() == 3)
        open.push_back(line.points[0].x > c.x ? 1 : -1);
    EXPECT_EQ(filled, c.filledBacks);
    EXPECT_EQ(open, c.openBacks);
  }
}

// The host style's colours draw the parts they are for: the dimension lines
// with their arrowheads, the extension lines and the texts; a colour by
// block leaves a part in the group's colour.
TEST_F(QorDimDrawAuditTest, TheHostStylesColoursDrawTheirParts)
{
  // Only the colours of the dimension and extension lines are set. The text colour is left as it
  // is, by block, so the texts must come out in the stream's own colour.
  KyCmColor red, green;
  red.setColorIndex(1);
  green.setColorIndex(3);
  {
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimclrd(red), Kymo::eOk);
    ASSERT_EQ(style->setDimclre(green), Kymo::eOk);
  }
  QorDimAuditRecorder stream;
  // Read before drawing, so it can be compared both with the texts and with the stream's colour
  // afterwards.
  const KyCmColor own = stream.currentColor();
  draw(stream);
  const struct {
    const char* name;
    QorDimPart part;
    KyCmColor color;
  } cases[] = {{"dimension lines", QorDimPart::kDimensionLine, red},
               {"extension lines", QorDimPart::kExtensionLine, green},
               {"texts, by block", QorDimPart::kText, own}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int seen = 0;
    // Shapes of other parts are skipped, and seen counts those that were compared. Without the
    // check that it is above zero, a part that was not drawn at all would pass.
    const auto check = [&](std::intptr_t marker, const KyCmColor& color) {
      int chain = -1, point = -1;
      QorDimPart part{};
      if (qorDimMarkerParts(marker, chain, point, part) && part == c.part) {
        EXPECT_EQ(color, c.color);
        ++seen;
      }
    };
    for (const auto& line : stream.lines)
      check(line.marker, line.color);
    for (const auto& polygon : stream.polygons)
      check(polygon.marker, polygon.color);
    for (const auto& text : stream.texts)
      check(text.marker, text.color);
    EXPECT_GT(seen, 0);
  }
  EXPECT_FALSE(stream.polygons.empty()) << "the arrowheads are among the dimension lines";
  EXPECT_EQ(stream.currentColor(), own) << "the stream's colour is given back";
}

// With the arrowhead "_NONE" only the dimension lines are drawn at the points.
TEST_F(QorDimDrawAuditTest, NoArrowheadDrawsNothingAtThePoints)
{
  {
    KyDbObjectId block;
    KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
    auto record = std::make_unique<KyDbBlockTableRecord>();
    ASSERT_EQ(record->setName("_NONE"), Kymo::eOk);
    ASSERT_EQ(blocks->add(std::move(record), block), Kymo::eOk);
    blocks.close();
    KyDbOpenGuard<KyDbDimStyleTableRecord> style(mDb.dimstyle(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setDimblk(block), Kymo::eOk);
  }
  QorDimAuditRecorder stream;
  draw(stream);
  // This covers the whole group, so a filled head in chain 1 would be caught as well.
  EXPECT_TRUE(stream.polygons.empty());
  // Point 0 is left out since chain 2's dimension line itself is filed under it.
  for (int point : {1, 2})
    EXPECT_TRUE(stream.linesUnder(1, point, QorDimPart::kDimensionLine).empty()) << point;
}

TEST_F(QorDimDrawAuditTest, AChainOfOnePointDrawsNothing)
{
  {
    KyDbOpenGuard<QorDbDimensionGroup> group(mGroup, KyDbOpenMode::eForWrite);
    ASSERT_EQ(group->setChainCount(3), Kymo::eOk);
    // One point gives nothing to measure, so the third chain has no dimension.
    ASSERT_EQ(group->addPoint(2, {{1000, 0, 0}, {1000, 0, 0}, {1000, 0, 0}}), Kymo::eOk);
  }
  QorDimAuditRecorder stream;
  draw(stream);
  for (const auto& line : stream.lines) {
    int chain = -1, point = -1;
    QorDimPart part{};
    // Every line must carry a marker that decodes; otherwise its chain could not be told and the
    // check after this would mean nothing.
    ASSERT_TRUE(qorDimMarkerParts(line.marker, chain, point, part));
    EXPECT_NE(chain, 2);
  }
  EXPECT_EQ(stream.texts.size(), 4u) << "two texts of each chain with two dimensions";
}

/// The group drawn with display properties of its style that give every
/// extension line a fixed length.
TEST_F(QorDimDrawAuditTest, FixedLengthExtensionLinesAreDrawnAtTheirLength)
{
  auto props = std::make_unique<QorDbDispPropsDimGroup>();
  ASSERT_EQ(props->setChainCount(2), Kymo::eOk);
  // Mode 1 makes the length set next apply; the expected starts below show that it then counts
  // from the dimension line and not from the object.
  ASSERT_EQ(props->setExtensionLineMode(1), Kymo::eOk);
  ASSERT_EQ(props->setExtensionLineLength(300), Kymo::eOk);
  KyDbObjectId propsId;
  {
    KyDbOpenGuard<KyDbDictionary> named(mDb.namedObjectsDictionaryId(), KyDbOpenMode::eForWrite);
    // The dictionary takes over the properties and hands back their id, which is how the style
    // refers to them.
    ASSERT_EQ(named->setAt("QOR_TEST_AUDIT_PROPS", std::move(props), propsId), Kymo::eOk);
  }
  {
    KyDbOpenGuard<QorDbDimensionStyle> style(qorDefaultDimensionStyle(&mDb),
                                             KyDbOpenMode::eForWrite);
    // The group uses this default style, so the change reaches it without the group being touched.
    ASSERT_EQ(style->setDispPropsId(propsId), Kymo::eOk);
  }
  QorDimAuditRecorder stream;
  draw(stream);
  const double beyond = dimStyleExtension();
  for (int chain : {0, 1}) {
    SCOPED_TRACE(chain);
    const double line = -1500 - 500.0 * chain;
    const auto under = stream.linesUnder(chain, 1, QorDimPart::kExtensionLine);
    ASSERT_EQ(under.size(), 1u);
    // The starts are at -1500 + 300 = -1200 and -2000 + 300 = -1700, although the object is at y =
    // 0. The far ends still pass the line by the usual extension.
    EXPECT_TRUE(under[0].points.front().isEqualTo({2000, line + 300, 0}));
    EXPECT_TRUE(under[0].points.back().isEqualTo({2000, line - beyond, 0}));
  }
}

// The move by (5, 7) is applied in place to every position: (10, -100) becomes (15, -93). Both
// points are compared, so stopping after the first one would be noticed.
TEST(QorDimChainHelpersAuditTest, TransformingPointsMovesAllThreeOfEach)
{
  std::vector<QorDimChainPoint> points = {{{0, 0, 0}, {0, -100, 0}, {0, -200, 0}},
                                          {{10, 0, 0}, {10, -100, 0}, {10, -200, 0}}};
  qorDimTransformPoints(points, KyGeMatrix3d::translation({5, 7, 0}));
  EXPECT_EQ(points[1], (QorDimChainPoint{{15, 7, 0}, {15, -93, 0}, {15, -193, 0}}));
  EXPECT_EQ(points[0], (QorDimChainPoint{{5, 7, 0}, {5, -93, 0}, {5, -193, 0}}));
}

// The index is kept between calls, outside any object. Going from 3 back to 0 shows that the
// latest value wins even when it is smaller or zero.
TEST(QorDimChainHelpersAuditTest, TheChainIndexHookKeepsTheLastChainNamed)
{
  qorDimChainIndexHook(3);
  EXPECT_EQ(qorDimLastChainIndex(), 3);
  qorDimChainIndexHook(0);
  EXPECT_EQ(qorDimLastChainIndex(), 0);
}

// An empty path and a path that holds only the group contain no block reference to take a
// transform from, so both must give the identity matrix.
TEST_F(QorDimTextsAuditTest, APathThatIsNoBlockReferenceTransformsNothing)
{
  EXPECT_EQ(qorDimPathTransform({}), KyGeMatrix3d());
  EXPECT_EQ(qorDimPathTransform(mGroup), KyGeMatrix3d());
}

} // namespace
