// QorUiFvDivisionParameterEditorTest.cpp - the division pane as the user
// drives it: values typed into its boxes reach the style (and only they),
// refused values are said, kinds switch keeping the name, a division turns
// into manual gridlines, and the remainder and measuring controls follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "EdifexApp.h"
#include "QorGeNestedGridDivision.h"
#include "QorUiDlgGridAssemblyConvert.h"
#include "QorUiFvDivisionEditorFixture.h"
#include "QorUiFvDivisionParameterEditor.h"
#include "QorUiGaCompServices.h"

namespace {

// Drives the division pane through the window driver and checks each action from several sides:
// what the fields show, what the division stores and which hints the other views heard. A test
// makes a division through the document, shows it in the pane and then acts on it. Answers to
// message boxes, dialogs and menus are queued before the action that opens them, and the record of
// hints is cleared first so that its last entry belongs to that action. The closing tests compare
// the drawing's DXF text around a commit, down to the bytes of one field.
TEST_F(QorUiFvDivisionEditorTest, ADivideByCountIsTruncatedAndZeroIsRefusedAndSaid)
{
  auto* divideBy = dynamic_cast<QorGeNestedGridDivisionDivideBy*>(division(1));
  ASSERT_NE(divideBy, nullptr);
  ASSERT_EQ(divideBy->setCellCount(4), Kymo::eOk);
  DivisionEditor* editor = show(divideBy);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->shownKind(), 1);
  EXPECT_EQ(text(DivisionEditor::kCellLabel), qorEdifexText(6650));
  EXPECT_EQ(text(DivisionEditor::kCellBox), "4");
  // Truncation gives 3 where rounding would give 4, the count already stored, so the two cannot be
  // confused.
  type(DivisionEditor::kCellBox, "3.7");
  EXPECT_EQ(divideBy->cellCount(), 3);
  // The message box opens while Enter is being handled, so the answer must be waiting before the
  // text is typed.
  KyWinDriver::instance().queue({"answer", "ok"});
  // 0.4 truncates to 0, which is refused; the division keeps 3 and the box is filled from it
  // again.
  type(DivisionEditor::kCellBox, "0.4");
  EXPECT_EQ(divideBy->cellCount(), 3) << "0 cells are refused";
  EXPECT_EQ(text(DivisionEditor::kCellBox), "3") << "the box shows the stored count again";
  // Reads the fields into the pane once more. The box holds the stored 3 by now, so the refused
  // text cannot come back, and no second answer is queued for a message.
  editor->UpdateData(TRUE);
  EXPECT_EQ(divideBy->cellCount(), 3);
}

TEST_F(QorUiFvDivisionEditorTest, AKindSwitchKeepsTheNameAndSetsTheNewKindsDefaults)
{
  QorGeNestedGridDivision* repeat = division(2);
  ASSERT_NE(repeat, nullptr);
  ASSERT_EQ(doc.renameDivision(&sender, repeat, "Bays"), Kymo::eOk);
  ASSERT_EQ(repeat->setStartOffset(40), Kymo::eOk);
  DivisionEditor* editor = show(repeat);
  ASSERT_NE(editor, nullptr);
  // Taken before the switch, so the check further down can demand exactly one rebuild.
  const int rebuilds = editor->rebuilds();
  view.heard_.clear();
  act({"select", std::to_string(DivisionEditor::kKindCombo), qorEdifexText(3836)});
  // From here on the division is fetched from the document: the switch put a new object in place
  // of the repeat one, and the old pointer must not be used again.
  auto* divideBy = dynamic_cast<QorGeNestedGridDivisionDivideBy*>(doc.currentDivision());
  ASSERT_NE(divideBy, nullptr) << "the document holds a divide-by division now";
  EXPECT_EQ(editor->shownDivision(), divideBy);
  EXPECT_EQ(divideBy->name(), "Bays");
  EXPECT_EQ(text(DivisionEditor::kNameBox), "Bays");
  EXPECT_EQ(divideBy->startOffset(), 40.0) << "what both kinds have is kept";
  // The expected count comes from a separate division given the same database's defaults, so the
  // test does not depend on what the default count is.
  QorGeNestedGridDivisionDivideBy fresh;
  fresh.applyObjectDefaults(doc.database());
  EXPECT_EQ(divideBy->cellCount(), fresh.cellCount()) << "the new kind's own values are defaults";
  EXPECT_EQ(text(DivisionEditor::kCellBox), std::to_string(fresh.cellCount()));
  EXPECT_EQ(editor->rebuilds(), rebuilds + 1);
  EXPECT_TRUE(visible(DivisionEditor::kConvertButton));
  EXPECT_FALSE(visible(DivisionEditor::kRemainderCheck)) << "the repeat fields went";
  // An ASSERT, because back() on an empty record is undefined behaviour.
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintDivisionType);
  // A lookup by id in the set must lead to the new object, not just the document's notion of the
  // current division.
  EXPECT_EQ(set().divisionById(divideBy->id()), divideBy);
}

TEST_F(QorUiFvDivisionEditorTest, ADivisionAnotherPaneReplacesIsFollowedAndADeletedOneForgotten)
{
  QorGeNestedGridDivision* repeat = division(2);
  DivisionEditor* editor = show(repeat);
  ASSERT_NE(editor, nullptr);
  // This replaces the division behind the pane's back. The pane learns of it from the notification
  // that follows, which carries both the new and the old pointer.
  QorGeNestedGridDivision* made = doc.changeDivisionKind(repeat, 3);
  ASSERT_NE(made, repeat);
  doc.notifyDivisionTypeChange(&sender, made, repeat);
  EXPECT_EQ(editor->shownDivision(), made) << "never the division that went";
  EXPECT_EQ(editor->shownKind(), 3);
  // With the division gone the pane has to drop its pointer altogether; keeping it would leave it
  // dangling.
  ASSERT_TRUE(doc.deleteComponent(&sender, made, kQorGaCompDivision));
  EXPECT_EQ(editor->shownDivision(), nullptr);
}

TEST_F(QorUiFvDivisionEditorTest, ATakenNameIsRefusedInTheBoxAndAFreeOneRenames)
{
  QorGeNestedGridDivision* first = division(2);
  QorGeNestedGridDivision* second = division(2);
  ASSERT_TRUE(first && second);
  // Copied as strings, since the first division is renamed below and its old name is still needed
  // to check the hint.
  const std::string firstName = first->name();
  const std::string taken = second->name();
  DivisionEditor* editor = show(first);
  ASSERT_NE(editor, nullptr);
  view.heard_.clear();
  KyWinDriver::instance().queue({"answer", "ok"});
  type(DivisionEditor::kNameBox, taken);
  EXPECT_EQ(first->name(), firstName) << "the document keeps the old name";
  // A refused name must not be announced either, or other views would take up a rename that never
  // happened.
  EXPECT_TRUE(view.heard_.empty());
  // This time the box is left with Tab instead of Enter, so losing the focus is shown to commit a
  // name too.
  act({"set", std::to_string(DivisionEditor::kNameBox), "Wide Bays"});
  act({"key", "Tab"});
  // The comparison ignores case, so the test does not settle how the capitals of a new name are
  // stored.
  EXPECT_EQ(CString(first->name().c_str()).CompareNoCase("Wide Bays"), 0);
  ASSERT_FALSE(view.heard_.empty());
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintDivisionRenamed);
  EXPECT_EQ(view.heard_.back().oldName, firstName);
}

struct NameLimitCase {
  const char* name;
  bool longNames;
  // Without extended names a symbol name holds at most 31 characters, with them 255; the edit box
  // is expected to stop at the same length.
  UINT limit;
};

class QorUiFvDivisionNameLimitTest : public QorUiFvDivisionEditorTest,
                                     public ::testing::WithParamInterface<NameLimitCase> {};

TEST_P(QorUiFvDivisionNameLimitTest, TheNameBoxTakesWhatTheDrawingsNamesAllow)
{
  // The drawing's setting is in place before the pane is shown, so the box's limit can be taken
  // from it.
  drawing()->setExtnames(GetParam().longNames);
  DivisionEditor* editor = show(division(2));
  ASSERT_NE(editor, nullptr);
  auto* box = static_cast<CEdit*>(editor->GetDlgItem(DivisionEditor::kNameBox));
  EXPECT_EQ(box->GetLimitText(), GetParam().limit);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiFvDivisionNameLimitTest,
                         ::testing::Values(NameLimitCase{"ShortNames", false, 31},
                                           NameLimitCase{"ExtendedNames", true, 255}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiFvDivisionEditorTest, ConvertingFourCellsOver100GivesGridlinesAt25And50And75)
{
  auto* divideBy = dynamic_cast<QorGeNestedGridDivisionDivideBy*>(division(1));
  ASSERT_NE(divideBy, nullptr);
  ASSERT_EQ(divideBy->setCellCount(4), Kymo::eOk);
  // With both end offsets at zero the whole length of 100 is divided. Four cells of 100 / 4 = 25
  // have three gridlines between them, at 25, 50 and 75; the two ends get none.
  ASSERT_EQ(divideBy->setStartOffset(0), Kymo::eOk);
  ASSERT_EQ(divideBy->setEndOffset(0), Kymo::eOk);
  DivisionEditor* editor = show(divideBy);
  ASSERT_NE(editor, nullptr);
  KyWinScript().dialog(QorUiDlgGridAssemblyConvert::kTemplate).set(2101, "100").click(IDOK);
  act({"click", std::to_string(DivisionEditor::kConvertButton)});
  auto* manual = dynamic_cast<QorGeNestedGridDivisionManual*>(doc.currentDivision());
  ASSERT_NE(manual, nullptr);
  std::vector<double> offsets;
  for (int i = 0; i < manual->edgeDefCount(); ++i) {
    // An offset says where a gridline lies only together with its reference: 25 measured from the
    // end would be at 75.
    EXPECT_EQ(manual->edgeDefAt(i)->reference(), QorGeNestedGridDivisionManualEdgeDef::kStart);
    offsets.push_back(manual->edgeDefAt(i)->offset());
  }
  // Exact comparison of doubles works here because 25, 50 and 75 have exact binary values.
  EXPECT_EQ(offsets, (std::vector<double>{25, 50, 75}));
  EXPECT_EQ(editor->shownKind(), 3);
  EXPECT_EQ(editor->gridlines().getRowCount(), 3);
  EXPECT_TRUE(visible(DivisionEditor::kAddButton));
}

TEST_F(QorUiFvDivisionEditorTest, ACancelledConversionChangesNothing)
{
  QorGeNestedGridDivision* divideBy = division(1);
  DivisionEditor* editor = show(divideBy);
  ASSERT_NE(editor, nullptr);
  KyWinScript().dialog(QorUiDlgGridAssemblyConvert::kTemplate).click(IDCANCEL);
  act({"click", std::to_string(DivisionEditor::kConvertButton)});
  // The same pointer, not merely an equal division, shows that nothing was replaced.
  EXPECT_EQ(doc.currentDivision(), divideBy);
  EXPECT_EQ(editor->shownKind(), 1);
}

TEST_F(QorUiFvDivisionEditorTest, AtLeastHalfACellNeedsTwoPlacesOfSeparateCells)
{
  auto* repeat = dynamic_cast<QorGeNestedGridDivisionRepeat*>(division(2));
  ASSERT_NE(repeat, nullptr);
  ASSERT_EQ(repeat->setAdjustsRemainder(true), Kymo::eOk);
  // Separate cells with a single place is one step short of what the at-least-half check needs, so
  // the next click alone decides whether it is enabled.
  ASSERT_EQ(repeat->setRemainderFlags(QorGeNestedGridDivisionRepeat::kSeparateCells |
                                      QorGeNestedGridDivisionRepeat::kAtStart),
            Kymo::eOk);
  ASSERT_NE(show(repeat), nullptr);
  EXPECT_TRUE(visible(DivisionEditor::kAtLeastHalfCheck));
  EXPECT_FALSE(enabled(DivisionEditor::kAtLeastHalfCheck)) << "only the start";
  act({"click", std::to_string(DivisionEditor::kAtEndButton)});
  // Masked rather than compared whole, because the start and separate-cells bits are still set
  // alongside.
  EXPECT_TRUE(repeat->remainderFlags() & QorGeNestedGridDivisionRepeat::kAtEnd);
  EXPECT_TRUE(enabled(DivisionEditor::kAtLeastHalfCheck)) << "start and end";
  act({"click", std::to_string(DivisionEditor::kAtLeastHalfCheck)});
  EXPECT_TRUE(repeat->remainderFlags() & QorGeNestedGridDivisionRepeat::kAtLeastHalf);
  // Choosing the shared remainder clears the separate-cells bit. Start and end are both still
  // chosen, so the check is now disabled by the sharing alone.
  act({"select", std::to_string(DivisionEditor::kSharingCombo), qorEdifexText(3833)});
  EXPECT_FALSE(repeat->remainderFlags() & QorGeNestedGridDivisionRepeat::kSeparateCells);
  EXPECT_FALSE(enabled(DivisionEditor::kAtLeastHalfCheck)) << "the remainder is shared";
  // The adjustment was switched on at the top, so this click turns it off, and the place buttons
  // and the sharing combo are disabled with it.
  act({"click", std::to_string(DivisionEditor::kRemainderCheck)});
  EXPECT_FALSE(repeat->adjustsRemainder());
  EXPECT_FALSE(enabled(DivisionEditor::kAtStartButton)) << "the places wait for the switch";
  EXPECT_FALSE(enabled(DivisionEditor::kSharingCombo));
}

TEST_F(QorUiFvDivisionEditorTest, SwitchingTheMeasuringRecaptionsTheOffsetsAndKeepsTheirValues)
{
  QorGeNestedGridDivision* repeat = division(2);
  // Set explicitly, so that the click on the chord button below is a real change whatever a new
  // division starts with.
  ASSERT_EQ(repeat->setMeasuresAlongCurve(true), Kymo::eOk);
  ASSERT_EQ(repeat->setStartOffset(30), Kymo::eOk);
  DivisionEditor* editor = show(repeat);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(text(DivisionEditor::kStartLabel), qorEdifexText(7279));
  // The displayed text is kept to show that only the captions change: 30 stays 30 and is not
  // converted from one way of measuring to the other.
  const std::string start = text(DivisionEditor::kStartBox);
  view.heard_.clear();
  act({"click", std::to_string(DivisionEditor::kChordButton)});
  EXPECT_FALSE(repeat->measuresAlongCurve());
  EXPECT_EQ(editor->measuringChoice(), 1);
  EXPECT_EQ(text(DivisionEditor::kStartLabel), qorEdifexText(6653));
  EXPECT_EQ(text(DivisionEditor::kEndLabel), qorEdifexText(6651));
  EXPECT_EQ(text(DivisionEditor::kStartBox), start);
  EXPECT_EQ(repeat->startOffset(), 30.0);
  ASSERT_FALSE(view.heard_.empty());
  // A change of measuring is announced with the same hint as a change of kind, so views that
  // handle that hint hear of both.
  EXPECT_EQ(view.heard_.back().hint, QorUiDocGaCompBase::kHintDivisionType);
  // The tips for measuring along the curve lie three places after those for the chord: the start
  // goes from 0 to 3 and the end from 2 to 5.
  EXPECT_EQ(placeTip(DivisionEditor::kAtStartButton), doc.services().placeWord(0));
  EXPECT_EQ(placeTip(DivisionEditor::kAtEndButton), doc.services().placeWord(2));
  // Only the handle is kept; the last check asks that the button carry another icon, not which
  // one.
  const HICON chordIcon = placeIcon(DivisionEditor::kAtStartButton);
  act({"click", std::to_string(DivisionEditor::kAlongCurveButton)});
  EXPECT_TRUE(repeat->measuresAlongCurve());
  EXPECT_EQ(text(DivisionEditor::kStartLabel), qorEdifexText(7279));
  EXPECT_EQ(placeTip(DivisionEditor::kAtStartButton), doc.services().placeWord(3));
  EXPECT_EQ(placeTip(DivisionEditor::kAtEndButton), doc.services().placeWord(5));
  EXPECT_NE(placeIcon(DivisionEditor::kAtStartButton), chordIcon) << "the icons follow too";
}

TEST_F(QorUiFvDivisionEditorTest, ShowingTheShownDivisionAgainNeitherRebuildsNorReloads)
{
  QorGeNestedGridDivision* repeat = division(2);
  DivisionEditor* editor = show(repeat);
  ASSERT_NE(editor, nullptr);
  type(DivisionEditor::kStartBox, "77");
  const std::string shown = text(DivisionEditor::kStartBox);
  // Changes the division without telling the pane. A reload would replace the typed 77 in the box
  // with 12, so the unchanged text proves that none took place.
  ASSERT_EQ(repeat->setStartOffset(12), Kymo::eOk);
  const int rebuilds = editor->rebuilds();
  EXPECT_EQ(show(repeat), editor) << "the pane keeps its view";
  EXPECT_EQ(editor->rebuilds(), rebuilds);
  EXPECT_EQ(text(DivisionEditor::kStartBox), shown) << "no field reloaded";
  EXPECT_EQ(editor->shownDivision(), repeat);
  // Makes another division current, so a pane that wrongly acted on the hint would have something
  // different to switch to.
  doc.setCurrentDivision(division(1));
  // With a null sender MFC passes the hint to every view of the document, this pane included, so
  // the pane itself has to decide that it is not concerned.
  doc.UpdateAllViews(nullptr, QorUiDocGaCompBase::kHintViewKept, &sender);
  EXPECT_EQ(editor->shownDivision(), repeat) << "the hint was for another view";
  EXPECT_EQ(editor->rebuilds(), rebuilds);
}

TEST_F(QorUiFvDivisionEditorTest, TheGridlinesOfAManualDivisionAreAddedAndDeletedByButtonKeyAndMenu)
{
  auto* manual = dynamic_cast<QorGeNestedGridDivisionManual*>(division(3));
  ASSERT_NE(manual, nullptr);
  DivisionEditor* editor = show(manual);
  ASSERT_NE(editor, nullptr);
  // Counts are taken relative to this one, so the test holds whether or not a new manual division
  // already has gridlines. The steps below take it to +1, +2, +1, +2 and +1.
  const int before = manual->edgeDefCount();
  act({"click", std::to_string(DivisionEditor::kAddButton)});
  EXPECT_EQ(manual->edgeDefCount(), before + 1);
  EXPECT_EQ(editor->gridlines().getRowCount(), before + 1);
  EXPECT_TRUE(enabled(DivisionEditor::kDeleteButton));
  // Keys go to the window with the focus, which the click left on the button, so the list has to
  // take it first.
  editor->gridlines().SetFocus();
  act({"key", "Insert"});
  EXPECT_EQ(manual->edgeDefCount(), before + 2);
  act({"key", "Delete"});
  EXPECT_EQ(manual->edgeDefCount(), before + 1);
  // The popup menu opens inside the right click, hence its choice is queued first.
  KyWinDriver::instance().queue({"menu", std::to_string(DivisionEditor::kAddButton)});
  act({"mouse", std::to_string(DivisionEditor::kGridlineList), "60,30", "right"});
  EXPECT_EQ(manual->edgeDefCount(), before + 2) << "the list's menu adds";
  KyWinDriver::instance().queue({"menu", std::to_string(DivisionEditor::kDeleteButton)});
  act({"mouse", std::to_string(DivisionEditor::kGridlineList), "60,30", "right"});
  EXPECT_EQ(manual->edgeDefCount(), before + 1) << "and deletes";
}

/// The DXF lines that differ, before and after; the texts are of one length when only values
/// changed.
std::vector<std::pair<std::string, std::string>> changedLines(const std::string& before,
                                                              const std::string& after)
{
  std::istringstream a(before), b(after);
  std::vector<std::pair<std::string, std::string>> changed;
  std::string x, y;
  while (std::getline(a, x) && std::getline(b, y))
    if (x != y)
      changed.emplace_back(x, y);
  // When the first text runs out, && stops before reading the second, so its next line is still
  // there to be found. One entry stands for however many lines follow.
  if (std::getline(b, y))
    changed.emplace_back("", "(longer)");
  return changed;
}

// Two digits make one byte, so "41A0" gives 0x41 and 0xA0; a single digit left over at the end is
// dropped. std::stoi throws on a pair that does not begin as a hex number.
std::vector<unsigned char> bytesOfHex(const std::string& hex)
{
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<unsigned char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// Gives the value's bytes in the machine's own order, so a 16-bit 7 becomes 07 00 on Windows. T
// must be trivially copyable for the memcpy to be valid.
template <class T> std::vector<unsigned char> bytesOfValue(T value)
{
  std::vector<unsigned char> bytes(sizeof value);
  std::memcpy(bytes.data(), &value, sizeof value);
  return bytes;
}

/// Whether the two binary chunks differ only in one field at the same place,
/// holding `was` before and `now` after.
bool onlyTheField(const std::string& beforeHex, const std::string& afterHex,
                  const std::vector<unsigned char>& was, const std::vector<unsigned char>& now)
{
  const std::vector<unsigned char> a = bytesOfHex(beforeHex), b = bytesOfHex(afterHex);
  // Chunks of different length mean that something was inserted or removed, which is more than a
  // changed value.
  if (a.size() != b.size() || was.size() != now.size())
    return false;
  // Finds the first and last differing byte; first keeps the value a.size() when there is no
  // difference at all.
  std::size_t first = a.size(), last = 0;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != b[i]) {
      first = std::min(first, i);
      last = i;
    }
  // Equal chunks fail, and so does a difference wider than the field. For 8 bytes, differences
  // from 10 to 17 fit, from 10 to 18 they do not.
  if (first == a.size() || last - first >= now.size())
    return false;
  // Old and new values can share bytes, so the field may begin before the first difference. Each
  // start that covers both ends is tried: if only bytes 16 and 17 of an 8-byte field differ, these
  // are 10 to 16. The conditional keeps the unsigned subtraction from wrapping near the start of
  // the chunk.
  for (std::size_t at = last + 1 >= now.size() ? last + 1 - now.size() : 0;
       at <= first && at + now.size() <= a.size(); ++at)
    if (std::equal(now.begin(), now.end(), b.begin() + long(at)) &&
        std::equal(was.begin(), was.end(), a.begin() + long(at)))
      return true;
  return false;
}

struct CommittedValueCase {
  const char* name;
  int kind;
  int box;
  const char* typed;
  // The number the typed text should be stored as; the test turns it into bytes to look for in the
  // file.
  double stored;
  /// The field's bytes as the division files it.
  std::vector<unsigned char> (*bytes)(const QorGeNestedGridDivision&, double);
};

// NaN asks for the size the division holds now, and a number for the bytes of that number. The
// unchecked cast makes this valid for repeat divisions only, so a case using it must have kind 2.
std::vector<unsigned char> cellSizeBytes(const QorGeNestedGridDivision& d, double value)
{
  return bytesOfValue(std::isnan(value)
                          ? static_cast<const QorGeNestedGridDivisionRepeat&>(d).fixedCellSize()
                          : value);
}
// Follows the same NaN convention, but needs no cast because the offsets belong to the base class.
std::vector<unsigned char> startBytes(const QorGeNestedGridDivision& d, double value)
{
  return bytesOfValue(std::isnan(value) ? d.startOffset() : value);
}
std::vector<unsigned char> endBytes(const QorGeNestedGridDivision& d, double value)
{
  return bytesOfValue(std::isnan(value) ? d.endOffset() : value);
}
// The conditional gives both arms one type, so the bytes before and after have equal length, as
// onlyTheField demands. The cast limits it to cases of kind 1.
std::vector<unsigned char> countBytes(const QorGeNestedGridDivision& d, double value)
{
  return bytesOfValue(std::isnan(value)
                          ? static_cast<const QorGeNestedGridDivisionDivideBy&>(d).cellCount()
                          : static_cast<std::uint16_t>(value));
}

class QorUiFvDivisionCommitTest : public QorUiFvDivisionEditorTest,
                                  public ::testing::WithParamInterface<CommittedValueCase> {};

TEST_P(QorUiFvDivisionCommitTest, ACommittedValueReachesTheStyleAndNothingElseChanges)
{
  const CommittedValueCase& c = GetParam();
  // The wall takes a grid of its own: a style's change lays the walls that
  // follow it out again, and only the style's record is to change here.
  {
    // The guard lives in a block of its own, so the wall is closed again before the style is
    // committed and edited.
    KyDbOpenGuard<QorDbGridAssembly> wall(wallId, KyDbOpenMode::eForWrite);
    ASSERT_TRUE(wall);
    ASSERT_EQ(wall->setUsesStyleDefinition(false), Kymo::eOk);
  }
  QorGeNestedGridDivision* shown = nullptr;
  // Prefers the first division of this kind that the style already has; a new one is made only if
  // the loop finds none.
  for (int i = 0; i < set().divisionCount() && !shown; ++i)
    if (QorUiGaCompServices::divisionKind(set().divisionAt(i)) == c.kind)
      shown = set().divisionAt(i);
  if (!shown)
    shown = division(c.kind);
  ASSERT_NE(shown, nullptr);
  // Commits before the first snapshot, so a division made just above is already in the text and
  // the typed value is the only difference left.
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  const std::string before = dxfText();
  // NaN reads the field as it stands. This has to happen before typing, because the pane changes
  // this same object.
  const std::vector<unsigned char> was = c.bytes(*shown, std::nan(""));
  ASSERT_NE(show(shown), nullptr);
  type(c.box, c.typed);
  ASSERT_EQ(doc.commit(), Kymo::eOk);
  const auto changed = changedLines(before, dxfText());
  // An ASSERT, because changed[0] is read next. A second line would mean that the edit reached
  // something besides this field's record.
  ASSERT_EQ(changed.size(), 1u) << "one line of the style's components";
  EXPECT_TRUE(onlyTheField(changed[0].first, changed[0].second, was, c.bytes(*shown, c.stored)))
      << "exactly the field, now " << c.stored;
}

// The three repeat cases file doubles and the last one a count, so both kinds of field are
// covered; "1234.5" also checks that a fraction survives the way from box to file.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiFvDivisionCommitTest,
    ::testing::Values(
        CommittedValueCase{"RepeatCellSize", 2, DivisionEditor::kCellBox, "1234.5", 1234.5,
                           cellSizeBytes},
        CommittedValueCase{"StartOffset", 2, DivisionEditor::kStartBox, "65", 65, startBytes},
        CommittedValueCase{"EndOffset", 2, DivisionEditor::kEndBox, "35", 35, endBytes},
        CommittedValueCase{"CellCount", 1, DivisionEditor::kCellBox, "7", 7, countBytes}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
