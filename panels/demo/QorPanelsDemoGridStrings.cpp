// QorPanelsDemoGridStrings.cpp - the grid length strings on the grips of a
// grid edit: equal bays for a divide-by division, the hand-placed string
// for a manual one and the repeating string for cells of one size. The
// range's start and end grips edit the offsets, the line grips add a bay,
// move their line or set the bay size; the bay grips preview a bay more or fewer.
#include "QorPanelsDemoGridStrings.h"

#include <memory>
#include <string>
#include <vector>

#include "QorDbGridAssemblyGridEditor.h"
#include "QorGeNestedGridDivision.h"
#include "QorGridAssemblyEditGrips.h"
#include "QorGripDimensionsGridLengthString.h"
#include "QorGripDimensionsGridLengthStringManual.h"
#include "QorGripDimensionsGridLengthStringRepeat.h"
#include "QorResourceManager.h"

namespace {

enum GridStringsText : unsigned { kGridStringsShown = 140 };

/// The grid line through the middle of the edited range, from its start
/// over the start offset's point, the division's lines and the end offset's
/// point to its end, and how the strings stand beside it.
struct EditedLine {
  std::vector<KyGePoint3d> points;
  KyGeVector3d along;
  KyGeVector3d across;
  KyGeVector3d normal;
  double offset = 0.0;
};

EditedLine editedLine(const QorImpGridAssemblyGridEditor& editor)
{
  const QorImpGridAssemblyGridEditor::Frame& frame = editor.frame();
  const KyGeVector3d half = frame[3] - frame[0];
  const std::vector<KyGePoint3d> grips = editor.gripPoints();
  EditedLine line;
  line.points = {frame[0] + half, grips[0]};
  line.points.insert(line.points.end(), grips.begin() + 2, grips.end());
  line.points.push_back(grips[1]);
  line.points.push_back(frame[2] + half);
  line.along = editor.divisionDirection();
  line.across = half.isZeroLength() ? line.along.perpVector() : half.normal();
  line.normal = line.along.crossProduct(line.across);
  // Clear of the grips, inside the range.
  line.offset = half.length() / 4.0;
  return line;
}

/// Refuses a negative length; otherwise the grip moves as the dimension
/// typed into says, and the grip's move changes the division.
class QorDemoGridStringSetter : public QorGripDimSetValue {
public:
  using QorGripDimSetValue::QorGripDimSetValue;
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& moved) override
  {
    if (!(value >= 0.0))
      return Kymo::eInvalidInput;
    moved = offsetForValue(entity, value, moved);
    return Kymo::eOk;
  }
};

QorRefPtr<QorGripDimSetValue> setterFor(QorGrip& grip)
{
  return std::make_shared<QorDemoGridStringSetter>(&grip);
}

/// The setter of a repeat division's grip, keeping the string's analysis
/// over a copy of the division: a typed offset goes to the copy and the
/// grip moves as its dimension says; a typed bay size (a line's grip) goes
/// to the copy, which refuses what the edit's division would, and the grip
/// moves so that the edit's division takes the same size.
class QorDemoRepeatSetter : public QorGripDimSetValue {
public:
  QorDemoRepeatSetter(QorGrip& grip, const QorGeNestedGridDivisionRepeat& division,
                      const EditedLine& line, int index, int editableEnd)
      : QorGripDimSetValue(&grip), mDivision(copyOf(division)),
        mData(mDivision.get(), line.points.front().distanceTo(line.points.back()), 0.0),
        mAlong(line.along), mIndex(index), mEditableEnd(editableEnd),
        mPosition(line.points.front().distanceTo(line.points[std::size_t(index)]))
  {
  }
  QorGripDimensionsGridLengthStringRepeatTData* data() { return &mData; }
  void setString(QorGripDimensionsGridLengthStringRepeat* string) { mString = string; }
  Kymo::ErrorStatus applyValue(KyDbEntity* entity, double value, KyGeVector3d& moved) override
  {
    if (!mString || !(value >= 0.0))
      return Kymo::eInvalidInput;
    if (mEditableEnd != 0) {
      if (mEditableEnd == QorGripDimensionsGridLengthString::kStartEnd)
        mString->setStartOffset(value);
      else
        mString->setEndOffset(value);
      moved = offsetForValue(entity, value, moved);
      return Kymo::eOk;
    }
    mString->setBaySize(value);
    if (mData.cellSize() != value)
      return Kymo::eInvalidInput;
    // The edit sizes the cells before a dragged line so that it lands where it goes.
    moved = mAlong * (double(mIndex - 1) * value + mData.startOffset() - mPosition);
    return Kymo::eOk;
  }

private:
  static std::unique_ptr<QorGeNestedGridDivisionRepeat>
  copyOf(const QorGeNestedGridDivisionRepeat& division)
  {
    auto copy = std::make_unique<QorGeNestedGridDivisionRepeat>();
    copy->copyFrom(&division);
    return copy;
  }

  std::unique_ptr<QorGeNestedGridDivisionRepeat> mDivision;
  QorGripDimensionsGridLengthStringRepeatTData mData;
  KyGeVector3d mAlong;
  int mIndex;
  int mEditableEnd;
  double mPosition;
  QorGripDimensionsGridLengthStringRepeat* mString = nullptr;
};

/// The repeat string of the grip: the setter keeps its analysis alive.
std::unique_ptr<QorGripDimensionsGridLengthString>
repeatString(QorGrip& grip, int index, int editableEnd,
             const QorGeNestedGridDivisionRepeat& division, EditedLine& line)
{
  auto setter = std::make_shared<QorDemoRepeatSetter>(grip, division, line, index, editableEnd);
  QorGripDimensionsGridLengthStringRepeatTData* data = setter->data();
  auto string = std::make_unique<QorGripDimensionsGridLengthStringRepeat>(
      &grip, setter, std::move(line.points), editableEnd, line.across, line.normal, line.normal,
      line.offset, data);
  setter->setString(string.get());
  return string;
}

/// The string of the grip of the index: 0 the range's start, 1 its end,
/// then the division's lines, whose points follow the start offset's, then
/// the bay grips, which preview the division with a bay more or fewer.
void equip(QorGrip& grip, int index, const QorImpGridAssemblyGridEditor& editor)
{
  const QorGeNestedGridDivision* division = editor.workingDivision();
  const int lineGrips = int(editor.gripPoints().size());
  if (!division || lineGrips < 2)
    return;
  EditedLine line = editedLine(editor);
  const int editableEnd = index == 0   ? QorGripDimensionsGridLengthString::kStartEnd
                          : index == 1 ? QorGripDimensionsGridLengthString::kEndEnd
                                       : 0;
  std::unique_ptr<QorGripDimensionsGridLengthString> string;
  if (index >= lineGrips) {
    string = std::make_unique<QorGripDimensionsGridLengthStringDivideBy>(
        &grip, QorRefPtr<QorGripDimSetValue>(), std::move(line.points), 0, line.across, line.normal,
        line.normal, line.offset, index - lineGrips == QorGripGridEditBay::kRemoveBay);
  } else if (QorGeNestedGridDivisionManual::cast(division)) {
    if (editableEnd != 0)
      string = std::make_unique<QorGripDimensionsGridLengthStringManual>(
          &grip, setterFor(grip), std::move(line.points), editableEnd, line.across, line.normal,
          line.normal, line.offset);
    else
      string = std::make_unique<QorGripDimensionsGridLengthStringManual>(
          &grip, setterFor(grip), setterFor(grip), setterFor(grip), std::move(line.points), index,
          line.across, line.normal, line.normal, line.offset);
  } else if (QorGeNestedGridDivisionDivideBy::cast(division)) {
    string = std::make_unique<QorGripDimensionsGridLengthStringDivideBy>(
        &grip, setterFor(grip), std::move(line.points), editableEnd, line.across, line.normal,
        line.normal, line.offset, false);
  } else if (const auto* repeat = QorGeNestedGridDivisionRepeat::cast(division)) {
    string = repeatString(grip, index, editableEnd, *repeat, line);
  } else {
    return;
  }
  string->setPositiveDirection(line.along);
  grip.addDimensions(std::move(string));
}

} // namespace

void qorDemoShowGridStrings()
{
  QorGripFactoryGridEdit::setGripEquip(&equip);
  std::string text;
  QorResourceManager::loadString(text, "QorPanelsDemo", kGridStringsShown);
  kyutPrintf("%s", text.c_str());
}

void qorDemoUnregisterGridStrings()
{
  QorGripFactoryGridEdit::setGripEquip({});
}
