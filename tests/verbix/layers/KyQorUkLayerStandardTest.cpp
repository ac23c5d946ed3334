// KyQorUkLayerStandardTest.cpp - layer names parsed into fields and built
// back, descriptions composed from them, and the standard's archive and text
// forms read back byte for byte.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "KyWinDriver.h"
#include "QorLayerTestFixture.h"

namespace {

// Opened in binary mode so that line ends reach the byte-for-byte comparisons untranslated. A file
// that can't be opened reads as an empty string.
std::string readAll(const std::filesystem::path& path)
{
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Gives each test a fresh list holding one standard, XYZ, so a test may change its fields freely.
// As the tests use it, it has three component fields, X, Y and Z, all covered by the descriptive
// field "Discipline", whose tree holds A > -WALL > -N.
class LayerStandardTest : public QorLayerTestFixture {
protected:
  void SetUp() override
  {
    QorLayerTestFixture::SetUp();
    mList = std::make_unique<KyQorUkLayerStandardsList>(drawing());
    buildXyz(*mList->appendNew("XYZ"));
  }
  // Found in lower case although it was added as "XYZ". The reference is to the list's own
  // standard, so changes made through it are seen by the parsers that are given mList.
  KyQorUkLayerStandard& xyz() { return *mList->find("xyz"); }

  std::unique_ptr<KyQorUkLayerStandardsList> mList;
};

struct ParseCase {
  const char* name;
  const char* layer;
  bool valid;
  // One value for each field, delimiter included, with "" for an optional field left off. It stays
  // empty for invalid names, whose values aren't looked at.
  std::vector<std::string> values;
};

// WithParamInterface is used instead of TestWithParam because the fixture already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class LayerNameParseTest : public LayerStandardTest,
                           public ::testing::WithParamInterface<ParseCase> {};

TEST_P(LayerNameParseTest, SplitsIntoFieldsAndBuildsBack)
{
  const ParseCase& c = GetParam();
  const LayerNameParser parser(mList.get(), c.layer, "xyz");
  ASSERT_EQ(parser.isValid(), c.valid);
  if (!c.valid)
    return;
  std::string rebuilt;
  for (std::size_t i = 0; i < c.values.size(); ++i) {
    EXPECT_EQ(parser.valueAt(static_cast<int>(i)), c.values[i]) << i;
    rebuilt += parser.valueAt(static_cast<int>(i));
  }
  const std::string layer = c.layer;
  // Only the part after '|' is parsed. For "REF|A-WALL" find() gives 3 and substr(4) is "A-WALL".
  // Without a '|' it gives npos, and npos + 1 wraps to 0, so the whole name is compared.
  EXPECT_EQ(rebuilt, layer.substr(layer.find('|') + 1));
}

// "B-DR-E" is valid although "B" isn't in the tree: codes are checked against the tree only where
// a field is set to must match. "A" alone fails because the second field is required, whereas
// "A-WALL" passes because the third is optional.
INSTANTIATE_TEST_SUITE_P(
    Names, LayerNameParseTest,
    ::testing::Values(ParseCase{"AllThree", "A-WALL-N", true, {"A", "-WALL", "-N"}},
                      ParseCase{"OptionalLeftOff", "A-WALL", true, {"A", "-WALL", ""}},
                      ParseCase{"ShortSecond", "B-DR-E", true, {"B", "-DR", "-E"}},
                      ParseCase{"ExternalReferenceLayer", "REF|A-WALL", true, {"A", "-WALL", ""}},
                      ParseCase{"SecondTooLong", "A-WALLPAPER", false, {}},
                      ParseCase{"MissingDelimiter", "AWALL", false, {}},
                      ParseCase{"LastTooLong", "A-WALL-NN", false, {}},
                      ParseCase{"OnlyTheFirst", "A", false, {}}, ParseCase{"Empty", "", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerStandardTest, AMissingStandardTakesEveryName)
{
  // A standard that isn't in the list turns checking off, so isValid() alone doesn't prove that
  // the standard exists. standard() is null then and has to be tested before use.
  const LayerNameParser parser(mList.get(), "anything at all", "NoSuchStandard");
  EXPECT_TRUE(parser.isValid());
  EXPECT_EQ(parser.standard(), nullptr);
}

TEST_F(LayerStandardTest, OnlyADelimiterIsNoted)
{
  // The last field has its delimiter but no value behind it. The name still counts as valid, and
  // onlyDelimiter() is the one thing that tells it from a complete name.
  const LayerNameParser parser(mList.get(), "A-WALL-", "XYZ");
  ASSERT_TRUE(parser.isValid());
  EXPECT_TRUE(parser.onlyDelimiter());
  EXPECT_FALSE(LayerNameParser(mList.get(), "A-WALL-N", "XYZ").onlyDelimiter());
}

TEST_F(LayerStandardTest, MustMatchTakesOnlyCodesOfTheTree)
{
  // "B-WALL" fits the first field's width and pattern and fails only because the tree has no "B"
  // at its top level.
  xyz().componentFieldAt(0)->setMustMatch(true);
  EXPECT_TRUE(LayerNameParser(mList.get(), "A-WALL", "XYZ").isValid());
  EXPECT_FALSE(LayerNameParser(mList.get(), "B-WALL", "XYZ").isValid());
}

TEST_F(LayerStandardTest, CodesOfAFieldDelimitedByAFullStopAreFound)
{
  KyQorUkLayerComponentField* z = xyz().componentFieldAt(2);
  z->setDelimiter('.');
  LayerFieldDescription* wall = xyz().descriptiveFieldAt(0)->root().child("A")->child("-WALL");
  ASSERT_NE(wall, nullptr);
  // The code goes in through canonical() so that the tree holds it in the form under which the
  // name's ".E" is found.
  wall->addChild(z->canonical("E"), "Existing walls");
  EXPECT_EQ(describeLayerName(drawing(), "A-WALL.E", "XYZ", mList.get()), "Existing walls");
  z->setMustMatch(true);
  const LayerCodeLookup cut(&xyz(), 0, "A-WALL.E");
  EXPECT_TRUE(cut.succeeded()) << cut.message();
}

TEST_F(LayerStandardTest, OptionalFieldsInTheMiddleAreTriedLeftOut)
{
  // X, optional W (plus, one character), Y, Z: the first parse gives Y's
  // value to W and fails; the subset without W wins.
  KyQorUkLayerComponentField* w = xyz().insertComponentField(3);
  w->setName("W");
  w->setDelimiter('+');
  w->setMaxWidth(1);
  w->setOptional(true);
  w->setFixed(false);
  // In the standard W is component 3, the last, but it goes in at position 1 here, giving 0, 3, 1,
  // 2. Names are parsed in the order of this list, not in that of the standard's indices.
  xyz().descriptiveFieldAt(0)->insertComponent(1, 3, nullptr);
  const LayerNameParser parser(mList.get(), "A-WALL-N", "XYZ");
  ASSERT_TRUE(parser.isValid());
  // A field left out still counts and keeps its place with an empty value and an empty name, so
  // the positions of the fields after it don't shift.
  EXPECT_EQ(parser.count(), 4);
  EXPECT_EQ(parser.valueAt(1), "");
  EXPECT_EQ(parser.nameAt(1), "");
  EXPECT_EQ(parser.valueAt(2), "-WALL");
  EXPECT_EQ(parser.nameAt(3), "Z");
  // With W present the same fields are read in full: "A", "+Q", "-WALL", and the optional Z is
  // left off.
  EXPECT_TRUE(LayerNameParser(mList.get(), "A+Q-WALL", "XYZ").isValid());
}

TEST_F(LayerStandardTest, DescriptionsComeFromTheTreeOrTheName)
{
  EXPECT_EQ(describeLayerName(drawing(), "A-WALL-N", "XYZ", mList.get()), "New walls");
  EXPECT_EQ(describeLayerName(drawing(), "A-WALL", "XYZ", mList.get()), "Walls");
  // A name that doesn't parse describes itself. So does one under an unknown standard in the next
  // line, even though the parser takes every name when the standard is missing.
  EXPECT_EQ(describeLayerName(drawing(), "A-WALLPAPER", "XYZ", mList.get()), "A-WALLPAPER");
  EXPECT_EQ(describeLayerName(drawing(), "A-WALL", "Other", mList.get()), "A-WALL");
  EXPECT_EQ(findStandardForName(drawing(), "A-WALL", mList.get()), "XYZ");
  EXPECT_EQ(findStandardForName(drawing(), "A-WALLPAPER", mList.get()), "");
  // Without a list the drawing's own is read: saved, it describes as well.
  ASSERT_EQ(mList->saveToDrawing(), Kymo::eOk);
  EXPECT_EQ(describeLayerName(drawing(), "A-WALL", "XYZ"), "Walls");
  EXPECT_EQ(findStandardForName(drawing(), "A-WALL"), "XYZ");
}

TEST_F(LayerStandardTest, DescriptionsJoinFieldsByTheDescriptionOrderOrByCommas)
{
  // Three descriptive fields: one without components, one over Y, one over Z.
  KyQorUkLayerStandard& standard = xyz();
  KyQorUkLayerDescriptiveField* first = standard.descriptiveFieldAt(0);
  // Position 0 is removed again and again because the remaining components move up after each
  // removal.
  while (first->componentCount() > 0)
    first->removeComponentAt(0, nullptr);
  standard.insertDescriptiveField(1)->insertComponent(0, 1, nullptr);
  standard.descriptiveFieldAt(1)->root().addChild("-WALL", "X");
  standard.insertDescriptiveField(2)->insertComponent(0, 2, nullptr);
  standard.descriptiveFieldAt(2)->root().addChild("-N", "Y");
  // The values are dealt out in the order of the descriptive fields. The first has no components
  // and takes none, the second takes "-WALL" and the third "-N". The joined texts are "", "X" and
  // "Y", so the empty first one still leaves its comma in front.
  EXPECT_EQ(standard.composeDescription({"-WALL", "-N"}), ", X, Y");
  // Once the order has entries, they alone decide: each gives its text and then its field's
  // description. Field 2 gives "[Y" and field 1 "/X"; field 0 has no entry and drops out, and no
  // commas are added.
  standard.descriptionOrder().append(2, "[");
  standard.descriptionOrder().append(1, "/");
  EXPECT_EQ(standard.composeDescription({"-WALL", "-N"}), "[Y/X");
}

TEST_F(LayerStandardTest, CodeLookupCutsACodeIntoItsComponents)
{
  const LayerCodeLookup whole(&xyz(), 0, "A-WALL-N");
  ASSERT_TRUE(whole.succeeded());
  EXPECT_EQ(whole.values(), (std::vector<std::string>{"A", "-WALL", "-N"}));
  EXPECT_TRUE(LayerCodeLookup(&xyz(), 0, "A-WALL").succeeded());
  // The number tells which check stopped the cut: 11540 for an empty code, 11541 for a descriptive
  // field that isn't there, 11542 for characters left over once each component has been cut, here
  // the "+".
  EXPECT_EQ(LayerCodeLookup(&xyz(), 0, "").message(), 11540u);
  EXPECT_EQ(LayerCodeLookup(&xyz(), 5, "A").message(), 11541u);
  EXPECT_EQ(LayerCodeLookup(&xyz(), 0, "A-WALL-N+").message(), 11542u);
  // Without a standard only the empty code succeeds.
  EXPECT_TRUE(LayerCodeLookup(nullptr, 0, "").succeeded());
  EXPECT_FALSE(LayerCodeLookup(nullptr, 0, "A").succeeded());
}

// One change to the standard, the code cut after it, and the outcome. A message of 0 stands for
// success; the values are compared after a failure too.
struct LookupCase {
  const char* name;
  std::function<void(KyQorUkLayerStandard&)> change;
  const char* code;
  unsigned message;
  std::vector<std::string> values;
};

class LayerCodeLookupTest : public LayerStandardTest,
                            public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LayerCodeLookupTest, CutsOrSaysWhyNot)
{
  const LookupCase& c = GetParam();
  c.change(xyz());
  const LayerCodeLookup cut(&xyz(), 0, c.code);
  EXPECT_EQ(cut.succeeded(), c.message == 0);
  EXPECT_EQ(cut.message(), c.message);
  EXPECT_EQ(cut.values(), c.values);
}

// A refused value stops the cut with 11538 if its field is required. If the field is optional, it
// is recorded as "" and the cut goes on: "-Q" is then left over, which gives 11542 with the three
// values still there. Under a width of 2 the one-character "A" is too short for a fixed field and
// gives 11539.
INSTANTIATE_TEST_SUITE_P(
    Codes, LayerCodeLookupTest,
    ::testing::Values(LookupCase{"FixedNeedsItsWidth",
                                 [](auto& s) { s.componentFieldAt(0)->setMaxWidth(2); },
                                 "A",
                                 11539,
                                 {}},
                      LookupCase{"ARefusedValue",
                                 [](auto& s) { s.componentFieldAt(0)->setWcmatch("B"); },
                                 "A-WALL",
                                 11538,
                                 {}},
                      LookupCase{"ARefusedOptionalValueIsLeftOut",
                                 [](auto& s) { s.componentFieldAt(2)->setWcmatch("N"); },
                                 "A-WALL-Q",
                                 11542,
                                 {"A", "-WALL", ""}},
                      LookupCase{
                          "AMissingOptionalValue", [](auto&) {}, "A-WALL", 0, {"A", "-WALL", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayerStandardTest, ACodeIsDelimitedForItsFirstComponentWhenAsked)
{
  KyQorUkLayerDescriptiveField* yz = xyz().insertDescriptiveField(1);
  yz->insertComponent(0, 1, nullptr);
  yz->insertComponent(1, 2, nullptr);
  // The last argument allows the first component's delimiter to be missing: "WALL-N" is read as
  // "-WALL-N". Without it the same code fails, as Y's value must start with '-'.
  const LayerCodeLookup delimited(&xyz(), 1, "WALL-N", true);
  ASSERT_TRUE(delimited.succeeded()) << delimited.message();
  EXPECT_EQ(delimited.values(), (std::vector<std::string>{"-WALL", "-N"}));
  EXPECT_FALSE(LayerCodeLookup(&xyz(), 1, "WALL-N").succeeded());
}

TEST_F(LayerStandardTest, CodeLookupTakesTheFirstCharacterOfAFieldOfNoWidth)
{
  // Not of fixed width, and checked against the description tree, which knows "A".
  KyQorUkLayerComponentField& x = *xyz().componentFieldAt(0);
  x.setFixed(false);
  x.setMustMatch(true);
  // With a width of 0 there is no length to cut by, so one character is taken. It is "A", which
  // the tree knows, and "-WALL-N" is left for Y and Z.
  x.setMaxWidth(0);
  const LayerCodeLookup cut(&xyz(), 0, "A-WALL-N");
  ASSERT_TRUE(cut.succeeded()) << cut.message();
  EXPECT_EQ(cut.values(), (std::vector<std::string>{"A", "-WALL", "-N"}));
}

TEST_F(LayerStandardTest, TheFieldAfterTheLastOfADescriptiveFieldIsTheNextFieldsFirst)
{
  KyQorUkLayerStandard& standard = xyz();
  // Y and Z move to a field of their own after an empty one.
  KyQorUkLayerDescriptiveField* first = standard.descriptiveFieldAt(0);
  // Removed from the back, since taking out position 1 first would move the component at position
  // 2 into its place.
  first->removeComponentAt(2, nullptr);
  first->removeComponentAt(1, nullptr);
  standard.insertDescriptiveField(1);
  KyQorUkLayerDescriptiveField* third = standard.insertDescriptiveField(2);
  third->insertComponent(0, 1, nullptr);
  third->insertComponent(1, 2, nullptr);
  // The arguments are a descriptive field and a position in it. Position 0 is the last of field 0,
  // and field 1 is empty, so the search goes on to the first component of field 2. At the very
  // end, or for a field that isn't there, the answer is -1.
  EXPECT_EQ(standard.componentAfter(0, 0), 1);
  EXPECT_EQ(standard.componentAfter(2, 0), 2);
  EXPECT_EQ(standard.componentAfter(2, 1), -1);
  EXPECT_EQ(standard.componentAfter(7, 0), -1);
  // The cut of X stops before Y's delimiter found that way.
  EXPECT_TRUE(LayerCodeLookup(&standard, 0, "A").succeeded());
  EXPECT_TRUE(LayerNameParser(mList.get(), "A-WALL-N", "XYZ").isValid());
}

TEST_F(LayerStandardTest, TheOnlyFieldsCannotBeRemoved)
{
  KyQorUkLayerStandard lone;
  EXPECT_FALSE(lone.removeComponentField(0));
  KyWinScript().answer("ok");
  EXPECT_FALSE(lone.removeDescriptiveField(0));
  EXPECT_EQ(lone.componentFieldCount(), 1);
  EXPECT_EQ(lone.descriptiveFieldCount(), 1);
}

TEST_F(LayerStandardTest, RemovingAComponentKeepsItsDefaultCodeInTheTree)
{
  // The list 0, 1, 2 loses component 1, and Z's index goes from 2 to 1. In the tree the level of
  // "-WALL" disappears and its child moves up: A > -WALL > -N becomes A > -N.
  ASSERT_TRUE(xyz().removeComponentField(1));
  const KyQorUkLayerDescriptiveField& field = *xyz().descriptiveFieldAt(0);
  ASSERT_EQ(field.componentCount(), 2);
  EXPECT_EQ(field.componentAt(1), 1);
  ASSERT_TRUE(field.root().child("A"));
  EXPECT_TRUE(field.root().child("A")->hasChild("-N"));
}

TEST_F(LayerStandardTest, ArchiveFileReadsBackByteForByte)
{
  xyz().descriptionOrder().append(0, "Use: ");
  const auto folder = std::filesystem::current_path();
  // writeArchiveFile() takes no path and writes XYZ.ldf to the current folder, so the test moves
  // to its own folder for the two writes and back afterwards.
  std::filesystem::current_path(mFolder);
  ASSERT_TRUE(xyz().writeArchiveFile());
  const std::string first = readAll(mFolder / "XYZ.ldf");
  KyQorUkLayerStandardsList other(drawing());
  ASSERT_TRUE(other.loadFile((mFolder / "XYZ.ldf").string()));
  // The second write uses the same file name. With the first file moved away, the comparison below
  // can only read a newly written one.
  std::filesystem::rename(mFolder / "XYZ.ldf", mFolder / "first.ldf");
  ASSERT_TRUE(other.find("XYZ")->writeArchiveFile());
  std::filesystem::current_path(folder);
  EXPECT_EQ(readAll(mFolder / "XYZ.ldf"), first);
  // The order entry's text "Use: " comes before the description, which shows that the description
  // order went through the file as well.
  EXPECT_EQ(describeLayerName(drawing(), "A-WALL-N", "XYZ", &other), "Use: New walls");
}

TEST_F(LayerStandardTest, TextFileReadsBackByteForByte)
{
  xyz().descriptionOrder().append(0, "Use: ");
  const auto path = mFolder / "xyz.txt";
  ASSERT_TRUE(xyz().writeTextFile(path.string()));
  KyQorUkLayerStandardsList other(drawing());
  ASSERT_TRUE(other.readTextFile(path.string()));
  ASSERT_EQ(other.count(), 1);
  const auto again = mFolder / "again.txt";
  ASSERT_TRUE(other.standardAt(0)->writeTextFile(again.string()));
  EXPECT_EQ(readAll(again), readAll(path));
  // The first field has no delimiter, but its line is written all the same, with nothing but
  // blanks after the word.
  EXPECT_NE(readAll(path).find("Delimiter  \n"), std::string::npos);
  // Each node is written as its code, four blanks and its description. "*+" opens the level of the
  // children of the node just written and "*-" closes it.
  EXPECT_NE(readAll(path).find("-WALL    Walls\n*+\n-N    New walls\n*-\n"), std::string::npos);
  EXPECT_TRUE(LayerNameParser(&other, "A-WALL-N", "XYZ").isValid());
}

// A field's name is the module's text for a new field; an unnamed field
// given another's rules takes that name too.
TEST_F(LayerStandardTest, FieldsWithoutANameTakeTheModulesOne)
{
  const KyQorUkLayerComponentField fresh;
  EXPECT_EQ(fresh.name(), "Field");
  KyQorUkLayerComponentField unnamed;
  unnamed.setName("");
  // The assignment copies the rules, such as the delimiter '-', but not the source's name "Y". The
  // empty name becomes the default one instead.
  unnamed = *xyz().componentFieldAt(1);
  EXPECT_EQ(unnamed.name(), "Field");
  EXPECT_EQ(unnamed.delimiter(), '-');
}

TEST_F(LayerStandardTest, DescriptiveFieldsAreFoundByNameInAnyCase)
{
  xyz().insertDescriptiveField(1)->setName("Status");
  EXPECT_EQ(xyz().descriptiveFieldIndex("discipline"), 0);
  EXPECT_EQ(xyz().descriptiveFieldIndex("STATUS"), 1);
  // The whole name has to match; the beginning of "Status" isn't enough, and -1 stands for not
  // found.
  EXPECT_EQ(xyz().descriptiveFieldIndex("Stat"), -1);
}

// With two optional fields that may each be left out, the one nearer the end
// goes first: Y keeps the value and Z is the field left empty.
TEST_F(LayerStandardTest, TheLaterOptionalFieldIsLeftOutFirst)
{
  KyQorUkLayerStandard& standard = xyz();
  standard.componentFieldAt(1)->setOptional(true);
  // A width of 4 lets Z hold "WALL" as well. Without it "-WALL" could only be Y's, and there would
  // be no choice to test.
  standard.componentFieldAt(2)->setMaxWidth(4);
  KyQorUkLayerComponentField* v = standard.insertComponentField(3);
  v->setName("V");
  v->setDelimiter('+');
  v->setMaxWidth(1);
  standard.descriptiveFieldAt(0)->insertComponent(3, 3, nullptr);
  const LayerNameParser parser(mList.get(), "A-WALL+B", "XYZ");
  ASSERT_TRUE(parser.isValid());
  EXPECT_EQ(parser.count(), 4);
  EXPECT_EQ(parser.valueAt(1), "-WALL");
  EXPECT_EQ(parser.nameAt(1), "Y");
  EXPECT_EQ(parser.valueAt(2), "");
  EXPECT_EQ(parser.valueAt(3), "+B");
}

// A field of free width followed by one without a delimiter ends where the
// shortest code of its tree ends.
TEST_F(LayerStandardTest, AFreeFieldBeforeAnUndelimitedOneTakesTheShortestCode)
{
  // X alone describes the discipline; Y, without a delimiter, and Z follow.
  KyQorUkLayerStandard& standard = xyz();
  KyQorUkLayerDescriptiveField* first = standard.descriptiveFieldAt(0);
  first->removeComponentAt(2, nullptr);
  first->removeComponentAt(1, nullptr);
  KyQorUkLayerDescriptiveField* second = standard.insertDescriptiveField(1);
  second->insertComponent(0, 1, nullptr);
  second->insertComponent(1, 2, nullptr);
  KyQorUkLayerComponentField& x = *standard.componentFieldAt(0);
  x.setFixed(false);
  x.setMustMatch(true);
  x.setMaxWidth(2);
  standard.componentFieldAt(1)->setDelimiter(0);
  const LayerNameParser parser(mList.get(), "AWALL-N", "XYZ");
  ASSERT_TRUE(parser.isValid());
  // Nothing marks the end of X: its width of 2 would also allow "AW". The tree's code "A" ends it
  // after one character and leaves "WALL" for Y. "BWALL-N" fails below because no code of the tree
  // starts it.
  EXPECT_EQ(parser.valueAt(0), "A");
  EXPECT_EQ(parser.valueAt(1), "WALL");
  EXPECT_EQ(parser.valueAt(2), "-N");
  EXPECT_FALSE(LayerNameParser(mList.get(), "BWALL-N", "XYZ").isValid());
}

// Older standards gave each field the delimiter that follows it: each field
// takes the one of the field before it, and the first has none.
TEST_F(LayerStandardTest, OlderDelimitersMoveToTheFollowingField)
{
  KyQorUkLayerStandard standard;
  KyQorUkLayerComponentField* x = standard.componentFieldAt(0);
  x->setDelimiter('_');
  x->setMaxWidth(1);
  KyQorUkLayerComponentField* y = standard.insertComponentField(1);
  y->setDelimiter('-');
  y->setMaxWidth(4);
  y->setDefaultValue("WALL");
  KyQorUkLayerComponentField* z = standard.insertComponentField(2);
  z->setDefaultValue("N");
  // '_' moves from X to Y and '-' from Y to Z, so each field's old delimiter has to reach its
  // follower before it is replaced. Defaults and patterns get the new delimiter in front: "WALL"
  // becomes "_WALL".
  standard.convertOlderDelimiters();
  EXPECT_EQ(x->delimiter(), 0);
  EXPECT_EQ(x->width(), 2) << "one more for the delimiter it had";
  EXPECT_EQ(x->wcmatch(), "*");
  EXPECT_EQ(x->defaultValue(), "A");
  EXPECT_EQ(y->delimiter(), '_');
  // Y gives up '-' and gets '_', so the one more and the one less cancel out: four characters and
  // a delimiter make 5.
  EXPECT_EQ(y->width(), 5);
  EXPECT_EQ(y->wcmatch(), "_*");
  EXPECT_EQ(y->defaultValue(), "_WALL");
  EXPECT_EQ(z->delimiter(), '-');
  EXPECT_EQ(z->width(), 1) << "one less for the delimiter it got";
  EXPECT_EQ(z->wcmatch(), "-*");
  EXPECT_EQ(z->defaultValue(), "-N");
}

/// Every setting of a standard, one line each, to compare two standards by.
std::string settingsOf(const KyQorUkLayerStandard& standard)
{
  std::ostringstream out;
  for (int i = 0; i < standard.componentFieldCount(); ++i) {
    const KyQorUkLayerComponentField& f = *standard.componentFieldAt(i);
    // The delimiter is written as a number, since a field without one has 0, which as a character
    // would put a null into the text.
    out << f.name() << " width " << f.maxWidth() << " delimiter " << int(f.delimiter())
        << " pattern " << f.wcmatch() << " optional " << f.optional() << " fixed " << f.fixed()
        << " default " << f.defaultValue() << " must " << f.mustMatch() << '\n';
  }
  // A std::function because the lambda calls itself by name for each child, which it couldn't do
  // if it were declared with auto.
  const std::function<void(const LayerFieldDescription&, int)> tree =
      [&](const LayerFieldDescription& node, int depth) {
        for (const auto& [code, child] : node.children()) {
          out << std::string(depth, ' ') << code << '=' << child->description() << '\n';
          tree(*child, depth + 1);
        }
      };
  for (int d = 0; d < standard.descriptiveFieldCount(); ++d) {
    const KyQorUkLayerDescriptiveField& f = *standard.descriptiveFieldAt(d);
    out << f.name() << ':';
    for (int i = 0; i < f.componentCount(); ++i)
      out << ' ' << f.componentAt(i);
    out << '\n';
    tree(f.root(), 1);
  }
  const auto& order = standard.descriptionOrder();
  for (int i = 0; i < order.count(); ++i)
    out << "order " << order.fieldIndexAt(i) << " [" << order.textAt(i) << "]\n";
  return out.str();
}

// Each field's flags set apart from the others', so a flag written or read
// into the wrong one shows.
TEST_F(LayerStandardTest, TheTextFormKeepsEverySetting)
{
  KyQorUkLayerStandard& standard = xyz();
  standard.componentFieldAt(0)->setWcmatch("[A-C]");
  standard.componentFieldAt(1)->setMustMatch(true);
  standard.componentFieldAt(1)->setWcmatch("W*");
  standard.componentFieldAt(2)->setDefaultValue("E");
  KyQorUkLayerDescriptiveField* second = standard.insertDescriptiveField(1);
  second->setName("Status");
  // Component 2 now belongs to both descriptive fields, so the text form has to keep it in each
  // list.
  ASSERT_TRUE(second->insertComponent(0, 2, nullptr));
  second->root().addChild("-E", "Existing");
  // The entries go in with field 1 before field 0, so a form that put them back in the fields'
  // order would show in the comparison.
  standard.descriptionOrder().append(1, "Status ");
  standard.descriptionOrder().append(0, "of ");
  const auto path = mFolder / "all.txt";
  ASSERT_TRUE(standard.writeTextFile(path.string()));
  KyQorUkLayerStandardsList other(drawing());
  ASSERT_TRUE(other.readTextFile(path.string()));
  ASSERT_EQ(other.count(), 1);
  // The standard's own name isn't part of settingsOf(), so it is compared separately.
  EXPECT_EQ(other.standardAt(0)->name(), "XYZ");
  EXPECT_EQ(settingsOf(*other.standardAt(0)), settingsOf(standard));
  EXPECT_NE(readAll(path).find("Wcmatch    W*\n"), std::string::npos) << "without its delimiter";
}

TEST_F(LayerStandardTest, AStandardThatCannotBeWrittenSaysSo)
{
  // The folder "missing" is never created, so the file can't be opened for writing.
  const std::string path = (mFolder / "missing" / "x.txt").string();
  // Takes out whatever was printed before, so the message found below can only come from this
  // write.
  mOutput.take();
  EXPECT_FALSE(xyz().writeTextFile(path));
  EXPECT_NE(mOutput.take().find("The layer standard file " + path + " can't be written."),
            std::string::npos);
}

} // namespace
